// The drawer child of metafile markers: started by the program for each metafile, the same binary in its
// hidden mode, limited in CPU time, memory and wall time, so that libwmf never runs inside the program.
#include "Metafile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Sanitized builds reserve far more address space than any limit a drawer could be given.
#if defined(__SANITIZE_ADDRESS__)
#define KELVORA_LIMIT_ADDRESS_SPACE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVORA_LIMIT_ADDRESS_SPACE 0
#endif
#endif
#ifndef KELVORA_LIMIT_ADDRESS_SPACE
#define KELVORA_LIMIT_ADDRESS_SPACE 1
#endif

namespace {
// More than a PNG of the largest picture, uncompressed, could take.
constexpr qint64 MaxDrawingBytes = 4 * MaxMetafileSide * MaxMetafileSide + 1024 * 1024;

QString& Drawer()
{
    static QString program;
    return program;
}

// Runs in the child between fork and exec: only calls that are safe there. A limit that cannot be set
// ends the child, which then counts as a failed drawing.
void LimitDrawer()
{
    const rlimit cpu{rlim_t(MetafileCpuSeconds), rlim_t(MetafileCpuSeconds + 1)};
    const rlimit nothing{0, 0};
    bool limited = setrlimit(RLIMIT_CPU, &cpu) == 0 && setrlimit(RLIMIT_CORE, &nothing) == 0
        && setrlimit(RLIMIT_FSIZE, &nothing) == 0;
#if KELVORA_LIMIT_ADDRESS_SPACE
    const rlimit memory{rlim_t(MetafileMemoryBytes), rlim_t(MetafileMemoryBytes)};
    limited = limited && setrlimit(RLIMIT_AS, &memory) == 0;
#endif
    if (!limited)
        _exit(125);
}

// The drawer's output: the PNG it wrote, or nothing when it failed in any way or ran out of time.
QByteArray DrawInChild(const QByteArray& bytes, double scale)
{
    QProcess child;
    child.setProgram(Drawer());
    child.setArguments({QString::fromLatin1(DrawMetafileOption), QString::number(scale, 'g', 17)});
    child.setStandardErrorFile(QProcess::nullDevice());
    child.setChildProcessModifier(LimitDrawer);
    child.start();
    if (!child.waitForStarted(MetafileTimeoutMs))
        return {};
    child.write(bytes);
    child.closeWriteChannel();
    // Read as it comes, so that a child that writes without end is stopped at the size no drawing reaches.
    const QDeadlineTimer deadline(MetafileTimeoutMs);
    QByteArray png;
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired() && png.size() <= MaxDrawingBytes) {
        if (!child.waitForReadyRead(int(deadline.remainingTime())))
            child.waitForFinished(int(deadline.remainingTime()));
        png += child.readAllStandardOutput();
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(MetafileTimeoutMs);
        return {};
    }
    png += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || png.size() > MaxDrawingBytes)
        return {};
    return png;
}
}  // namespace

void SetMetafileDrawer(const QString& program)
{
    Drawer() = program;
}

QString RunningProgram()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

QImage RenderMetafile(const QByteArray& bytes, double scale)
{
    const std::optional<TMetafileFacts> facts = CheckMetafile(bytes);
    if (!facts || Drawer().isEmpty())
        return QImage();
    const QSize drawn = MetafileDrawnSize(facts->Pixels, scale);
    QImage image = QImage::fromData(DrawInChild(bytes, scale), "PNG");
    if (image.size() != drawn)
        return QImage();
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(double(drawn.width()) / facts->Pixels.width());
    return image;
}

int ServeMetafileDrawing(const char* scale)
{
    QByteArray bytes;
    char buffer[64 * 1024];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        bytes.append(buffer, qsizetype(read));
        if (bytes.size() > MaxMetafileBytes)
            return 2;
    }
    const QByteArray png = DrawMetafilePng(bytes, scale ? std::strtod(scale, nullptr) : 1);
    if (png.isEmpty())
        return 1;
    const bool written = std::fwrite(png.constData(), 1, size_t(png.size()), stdout) == size_t(png.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
