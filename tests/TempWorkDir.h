#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// A throw-away working directory for one test, with helpers to put files into it.
class TempWorkDir {
public:
    TempWorkDir() { QVERIFY(Dir.isValid()); }

    QString Path() const { return Dir.path(); }
    QString FilePath(const QString& name) const { return QDir(Dir.path()).filePath(name); }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(FilePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(FilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A small marker picture of the given size.
    void WritePicture(const QString& name, int width = 16, int height = 12) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(FilePath(name), "BMP"));
    }

    // Copies the delivered data into the directory.
    void CopyDeliveredData() const
    {
        const QDir data(QStringLiteral(KELVORA_DATA));
        for (const QString& name : data.entryList(QDir::Files))
            QVERIFY(QFile::copy(data.filePath(name), FilePath(name)));
    }

private:
    QTemporaryDir Dir;
};
