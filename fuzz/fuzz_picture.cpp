// The input bytes as a marker picture: loaded directly, then through a line section naming it.
#include "FuzzDir.h"
#include "IniFile.h"
#include "KelvoraError.h"
#include "Line.h"
#include "Metafile.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
const QString PictureName = QStringLiteral("marker.bmp");
}  // namespace

// The image plugins are found through the application object, as in the program. Metafiles are drawn by
// this same binary started with the drawer's option, as the program draws them (libFuzzer ignores flags
// that begin with two dashes).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (*argc == 2 && std::strcmp((*argv)[1], DrawMetafileOption) == 0)
        std::_Exit(ServeMetafileDrawing());
    SetMetafileDrawer(RunningProgram());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    const FuzzDir& dir = FuzzDir::Get();
    const QByteArray ini = "[Line_1]\r\nName=Fuzz\r\nPeriod=27.3\r\nColor=255\r\nBitmapName=marker.bmp\r\n";
    dir.Write(QStringLiteral("kelvora.ini"), ini.constData(), size_t(ini.size()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzDir& dir = FuzzDir::Get();
    dir.Write(PictureName, reinterpret_cast<const char*>(data), size);

    bool direct = false;
    try {
        const QImage image = LoadMarkerPicture(dir.FilePath(PictureName));
        if (image.isNull() || image.width() > 4096 || image.height() > 4096)
            FuzzDir::Fail("a picture of a size no marker may have");
        direct = true;
    } catch (const EPictureError&) {
    }

    TLine line(1);
    const IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    try {
        line.LoadFromIni(ini);
        if (!direct || line.Picture.isNull())
            FuzzDir::Fail("the line loaded a picture the direct load refused");
    } catch (const EPictureError&) {
        if (direct)
            FuzzDir::Fail("the line refused a picture the direct load took");
    }
    return 0;
}
