#pragma once

// Windows metafiles (.wmf) as marker pictures. The file is checked by our own reader first: only a
// placeable metafile of plain shapes, whose sizes all agree, reaches libwmf, which then draws it at the
// picture's own size at 96 pixels per inch.

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <optional>

// A metafile larger than this is no marker.
constexpr qint64 MaxMetafileBytes = 1024 * 1024;
// The largest side of a drawn metafile, in pixels, and the most records one may hold.
constexpr int MaxMetafileSide = 1024;
constexpr int MaxMetafileRecords = 4096;
// The widest pen a metafile may use, in pixels: the renderer stamps a wide pen at every point of a line.
constexpr int MaxMetafilePen = 64;

// What the check learns of a metafile that passes it.
struct TMetafileFacts {
    QSize Pixels;          // the picture's own size
    QPointF DeviceOrigin;  // the frame's top-left corner in the renderer's units (points)
    QSizeF DeviceSize;     // the frame's size in those units
};

// Whether the file begins like a metafile, placeable or not; such a file is read as one, whatever its name.
bool LooksLikeMetafile(const QByteArray& head);

// The facts of a metafile that passes every check; nothing for one that does not (no placeable header,
// sizes that disagree, a record that runs past the end or back, an unknown or unsafe record, no end record).
std::optional<TMetafileFacts> CheckMetafile(const QByteArray& bytes);

// The metafile drawn at its own size on white; a null image when the check or the renderer refuses it.
QImage RenderMetafile(const QByteArray& bytes);
