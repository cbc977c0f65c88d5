// SaveSettings of 1,000 lines (one replacement of the settings file) against writing the same bytes
// with one bare atomic replacement.
#include "BenchTable.h"
#include "ChartModel.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(QDir(dir.path()).filePath(QStringLiteral("default.bmp")), "BMP");
    QByteArray ini = "[Lines]\r\nMashtab=50\r\n";
    for (int n = 0; n < 1000; ++n)
        ini += QStringLiteral("[Line_%1]\r\nName=Объект %1\r\nPeriod=%2\r\nColor=%3\r\nVisible=1\r\n")
                   .arg(n)
                   .arg(10 + n * 0.37)
                   .arg(n * 977 % 16777216)
                   .toUtf8();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kelvora.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(ini);
    file.close();

    TChartModel model(dir.path());
    model.ReadScaleSettings();
    model.LoadLines();
    int flip = 0;
    const double save = MedianMs(
        [&] {
            model.View.Mashtab = 40 + (flip++ % 2);  // a real change each time, so the file is rewritten
            model.SaveSettings();
        },
        50);
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    QByteArray bytes = saved.readAll();
    saved.close();
    const double bare = MedianMs(
        [&] {
            bytes[bytes.size() - 3] = static_cast<char>('0' + flip++ % 2);
            WriteFileAtomically(path, bytes);
        },
        50);
    // Every line's data changed since the last save: each section is written key by key.
    const double everyLine = MedianMs(
        [&] {
            ++flip;
            for (const auto& line : model.LineList)
                line->Data.Color = flip % 2;
            model.SaveSettings();
        },
        50);
    const QString what =
        QStringLiteral("SaveSettings, %1 lines, %2 KB").arg(model.LineList.size()).arg(bytes.size() / 1024);
    PrintRow(qPrintable(what + QStringLiteral(", the scale changed")), save, "one atomic replacement of the same bytes",
        bare);
    PrintRow(qPrintable(what + QStringLiteral(", every line changed")), everyLine,
        "one atomic replacement of the same bytes", bare);
    return 0;
}
