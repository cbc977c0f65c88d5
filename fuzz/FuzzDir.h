#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// One working directory for the whole run: every input is written into it afresh.
class FuzzDir {
public:
    static FuzzDir& Get()
    {
        static FuzzDir dir;
        return dir;
    }

    QString FilePath(const QString& name) const { return QDir(Dir.path()).filePath(name); }

    void Write(const QString& name, const char* data, size_t size) const
    {
        QFile file(FilePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, qint64(size)) != qint64(size))
            Fail("cannot write the input file");
        // A file changed within the last clock tick is compared byte by byte on every read; an older
        // one is not, which keeps each run on the parsing instead of on rereading the file.
        file.close();
        Age(name);
    }

    // A file changed within the last clock tick is compared byte by byte on every read; an older
    // one is not, which keeps each run on the parsing instead of on rereading the file.
    void Age(const QString& name) const
    {
        QFile file(FilePath(name));
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }

    void Remove(const QString& name) const { QFile::remove(FilePath(name)); }

    // A broken invariant is a finding: libFuzzer keeps the input that led here.
    [[noreturn]] static void Fail(const char* what)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }

private:
    FuzzDir()
    {
        if (!Dir.isValid())
            Fail("no temporary directory");
    }
    QTemporaryDir Dir;
};
