#pragma once

// Windows metafiles (.wmf) as marker pictures. Our own check reads only the headers and the records'
// sizes; libwmf then draws the file at the picture's own size at 96 pixels per inch, in a short-lived
// child of the program (the same binary in a hidden mode) under a CPU-time and memory limit and a time-out,
// so that what a hostile file does to libwmf ends with that child.

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// A metafile larger than this is no marker.
constexpr qint64 MaxMetafileBytes = 1024 * 1024;
// The largest side of a drawn metafile, in pixels, at its own size and at a screen's finer resolution.
constexpr int MaxMetafileSide = 1024;
// The finest a screen's resolution asks a metafile to be drawn, in device pixels per own pixel.
constexpr double MaxMetafileScale = 4;
// What the child that draws one metafile may take: CPU seconds, address space, and time until it is killed.
constexpr int MetafileCpuSeconds = 2;
constexpr qint64 MetafileMemoryBytes = qint64(256) << 20;
constexpr int MetafileTimeoutMs = 5000;

// The first argument that makes the program a metafile drawer: the file's bytes on standard input, the
// drawing as PNG on standard output; a second argument, when given, is the scale it is drawn at.
inline constexpr char DrawMetafileOption[] = "--draw-metafile";

// What the check learns of a metafile that passes it.
struct TMetafileFacts {
    QSize Pixels;          // the picture's own size
    QPointF DeviceOrigin;  // the frame's top-left corner in the renderer's device units
    QSizeF DeviceSize;     // the frame's size in those units
};

// Whether the file begins like a metafile, placeable or not; such a file is read as one, whatever its name.
bool LooksLikeMetafile(const QByteArray& head);

// The facts of a metafile whose headers and record sizes hold together; nothing for one that does not (no
// placeable header, a frame of no size or too large, sizes that disagree, a record that runs past the end or
// stands still, no end record, a mapping the renderer cannot divide by).
std::optional<TMetafileFacts> CheckMetafile(const QByteArray& bytes);

// The program started, with DrawMetafileOption, to draw each metafile. The program sets itself at start;
// tests set the built program. With none set every metafile is refused.
void SetMetafileDrawer(const QString& program);
// The file of the running program, for SetMetafileDrawer.
QString RunningProgram();

// The pixels a picture of that own size is drawn at for a scale (a screen's device pixel ratio): the scale
// kept within 1 and MaxMetafileScale, and lowered so that no side passes MaxMetafileSide.
QSize MetafileDrawnSize(QSize own, double scale);

// The metafile drawn on white by a drawer child at its own size times the scale (MetafileDrawnSize), its
// device pixel ratio the scale it was drawn at; a null image when the check refuses it or the child fails,
// takes too long or gives back anything but a picture of that size.
QImage RenderMetafile(const QByteArray& bytes, double scale = 1);

// Inside the drawer: the metafile drawn by libwmf in this process, as PNG; empty when it is refused.
QByteArray DrawMetafilePng(const QByteArray& bytes, double scale = 1);
// The drawer's whole work on standard input and output, drawing at the scale its argument gives (none: 1);
// the exit status.
int ServeMetafileDrawing(const char* scale = nullptr);
