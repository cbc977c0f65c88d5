// Loading a metafile marker (our check, then libwmf in a drawer child) against loading the very same picture
// as a bitmap, and the drawing alone, in this process, to show what the child costs.
#include "BenchTable.h"
#include "Line.h"
#include "Metafile.h"
#include "tools/WmfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <string>

namespace {
// A large metafile: shapes of several kinds over the whole frame.
QByteArray Crowded()
{
    Wmf::Writer w(QRect(0, 0, 1024, 1024), 96);
    w.Window();
    w.Pen(Wmf::Colour(255, 255, 255));
    w.Brush(Wmf::Colour(255, 255, 255));
    w.FillRect(QRect(0, 0, 1024, 1024));
    for (int i = 0; i < 60; ++i) {
        const QRect box((i * 37) % 900, (i * 53) % 900, 60 + i % 70, 40 + i % 90);
        w.Delete(0);
        w.Delete(1);
        w.Pen(Wmf::Colour(i * 4, 0, 255 - i * 4));
        w.Brush(Wmf::Colour(0, i * 4, 128));
        if (i % 3 == 0)
            w.FillEllipse(box);
        else if (i % 3 == 1)
            w.FillRect(box);
        else
            w.Record(
                Wmf::Polygon, {3, box.left(), box.bottom(), box.center().x(), box.top(), box.right(), box.bottom()});
    }
    return w.Bytes();
}

bool Measure(const char* what, const QByteArray& metafile, const QTemporaryDir& dir, int repeats)
{
    const QString wmf = dir.filePath(QStringLiteral("marker.wmf"));
    const QString bmp = dir.filePath(QStringLiteral("marker.bmp"));
    QFile file(wmf);
    if (!file.open(QIODevice::WriteOnly) || file.write(metafile) != metafile.size())
        return false;
    file.close();
    const QImage drawn = LoadMarkerPicture(wmf);
    if (drawn.isNull() || !drawn.save(bmp, "BMP"))
        return false;
    // The two loads must give the same picture, or the comparison means nothing.
    if (LoadMarkerPicture(bmp).convertToFormat(QImage::Format_RGB32) != drawn)
        return false;
    const double metafileMs = MedianMs([&] { LoadMarkerPicture(wmf); }, repeats);
    const double bitmapMs = MedianMs([&] { LoadMarkerPicture(bmp); }, repeats);
    PrintRow(what, metafileMs, "the same picture as a 24-bit bitmap", bitmapMs);
    const double inProcessMs = MedianMs([&] { DrawMetafilePng(metafile); }, repeats);
    PrintRow((std::string(what) + ", in its drawer child").c_str(), metafileMs, "libwmf drawing it in this process",
        inProcessMs);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    SetMetafileDrawer(QStringLiteral(KELVORA_BINARY));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    bool ok = Measure("LoadMarkerPicture, metafile marker 24 x 16", Wmf::SampleMarker(), dir, 201);
    ok = Measure("LoadMarkerPicture, metafile 1024 x 1024, 60 shapes", Crowded(), dir, 21) && ok;
    ok =
        Measure("LoadMarkerPicture, metafile as an office suite writes it", Wmf::AsOfficeSuiteWrites(), dir, 101) && ok;
    return ok ? 0 : 1;
}
