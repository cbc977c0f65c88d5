#include "Metafile.h"

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/ipa.h>
}

#include <QList>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableBytes = 22;
constexpr int HeaderWords = 9;
constexpr int PixelsPerInch = 96;
constexpr double PointsPerInch = 72;  // libwmf's device unit for a placeable metafile
constexpr int MaxObjects = 256;
constexpr int MaxSavedStates = 64;

// Record functions the check lets through.
enum : uint16_t {
    Eof = 0x0000,
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
};

// The little-endian words of the file, read only where the caller has checked there are bytes.
struct TWords {
    const QByteArray& Bytes;
    uint16_t Word(qsizetype at) const { return uint16_t(uint8_t(Bytes[at]) | uint8_t(Bytes[at + 1]) << 8); }
    int16_t Signed(qsizetype at) const { return int16_t(Word(at)); }
    uint32_t Long(qsizetype at) const { return uint32_t(Word(at)) | uint32_t(Word(at + 2)) << 16; }
};

// The number of parameter words a record has at least; a polygon's first word is its count of points or polygons.
int FixedParams(uint16_t function)
{
    switch (function) {
    case SaveDc:
        return 0;
    case SetBkMode:
    case SetRop2:
    case SetPolyFillMode:
    case RestoreDc:
    case SelectObject:
    case SetTextAlign:
    case DeleteObject:
        return 1;
    case SetBkColor:
    case SetTextColor:
    case SetWindowOrg:
    case SetWindowExt:
    case LineTo:
    case MoveTo:
        return 2;
    case CreateBrushIndirect:
    case Ellipse:
    case Rectangle:
    case SetPixel:
        return 4;
    case CreatePenIndirect:
        return 5;
    case RoundRect:
        return 6;
    case Arc:
    case Pie:
    case Chord:
        return 8;
    case Polygon:
    case Polyline:
    case PolyPolygon:
        return 1;
    default:
        return -2;  // not let through
    }
}

// The placeable frame in the metafile's own units, and how many pixels one unit is.
struct TFrame {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    double PixelsPerUnit = 1;
};

// The renderer's loops are not clipped to the picture and their work grows with the area a shape covers,
// the height of a polygon times its points, and a line's length times its pen's area. Shapes must stay
// within the frame and the frame's size again around it, and the work of all of them within this.
constexpr double MaxDrawingWork = double(1 << 26);

// Walks the records after the headers; the walk stops at the end record or at the first fault.
class TRecordWalk {
public:
    TRecordWalk(const TWords& words, int objects, const TFrame& frame) : W(words), Slots(objects, false), F(frame) {}

    bool Walk(qsizetype from, qsizetype end, uint32_t maxRecord)
    {
        int count = 0;
        for (qsizetype at = from; at + 6 <= end; ++count) {
            if (count >= MaxMetafileRecords)
                return false;
            const uint32_t size = W.Long(at);
            const uint16_t function = W.Word(at + 4);
            // A size under 3 words would stand still or walk back.
            if (size < 3 || size > maxRecord || qint64(size) * 2 > end - at)
                return false;
            if (function == Eof)
                return size == 3;
            if (!Record(function, at + 6, int(size - 3)) || Work > MaxDrawingWork)
                return false;
            at += qsizetype(size) * 2;
        }
        return false;  // no end record
    }

    QPointF WindowOrigin;

private:
    bool InFrame(int x, int y) const
    {
        return x >= F.Left - F.Width && x <= F.Left + 2 * F.Width && y >= F.Top - F.Height && y <= F.Top + 2 * F.Height;
    }
    double Pixels(int units) const { return std::abs(units) * F.PixelsPerUnit + 1; }
    double PenArea() const { return double(WidestPen) * WidestPen; }

    // A shape given by its box, as the records give it: bottom, right, top, left from the first word.
    bool Box(qsizetype at)
    {
        const int bottom = W.Signed(at);
        const int right = W.Signed(at + 2);
        const int top = W.Signed(at + 4);
        const int left = W.Signed(at + 6);
        if (!InFrame(left, top) || !InFrame(right, bottom))
            return false;
        const double w = Pixels(right - left);
        const double h = Pixels(bottom - top);
        // Ellipses and chords go to the renderer as polygons of some hundred points.
        Work += w * h + 2 * (w + h) * PenArea() + h * 100;
        return true;
    }

    // Points as x, y pairs from the given word on.
    bool Points(qsizetype at, int count)
    {
        if (count == 0)
            return true;
        int minX = W.Signed(at), maxX = minX, minY = W.Signed(at + 2), maxY = minY;
        double outline = 0;
        for (int i = 0; i < count; ++i) {
            const int x = W.Signed(at + 4 * i);
            const int y = W.Signed(at + 4 * i + 2);
            if (!InFrame(x, y))
                return false;
            if (i > 0)
                outline += Pixels(x - W.Signed(at + 4 * i - 4)) + Pixels(y - W.Signed(at + 4 * i - 2));
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        const double h = Pixels(maxY - minY);
        Work += Pixels(maxX - minX) * h + h * count + outline * PenArea();
        return true;
    }

    bool Record(uint16_t function, qsizetype params, int words)
    {
        const int fixed = FixedParams(function);
        if (fixed == -2 || words < fixed)
            return false;
        switch (function) {
        case Polygon:
        case Polyline: {
            Drawn = true;
            const int count = W.Word(params);
            return 1 + 2 * qint64(count) <= words && Points(params + 2, count);
        }
        case PolyPolygon: {
            Drawn = true;
            const int polygons = W.Word(params);
            if (polygons < 1 || 1 + qint64(polygons) > words)
                return false;
            qint64 points = 0;
            for (int i = 0; i < polygons; ++i)
                points += W.Word(params + 2 + 2 * i);
            return 1 + polygons + 2 * points <= words && Points(params + 2 + 2 * polygons, int(points));
        }
        case Rectangle:
        case Ellipse:
            Drawn = true;
            return Box(params);
        case RoundRect:
            Drawn = true;
            return InFrame(F.Left + W.Signed(params + 2), F.Top + W.Signed(params)) && Box(params + 4);
        case Arc:
        case Pie:
        case Chord:
            Drawn = true;
            return InFrame(W.Signed(params + 2), W.Signed(params))
                && InFrame(W.Signed(params + 6), W.Signed(params + 4)) && Box(params + 8);
        case MoveTo:
        case LineTo:
            Drawn = true;
            Work += 3 * Pixels(std::max(F.Width, F.Height)) * PenArea();
            return InFrame(W.Signed(params + 2), W.Signed(params));
        case SetPixel:
            Drawn = true;
            Work += 1;
            return InFrame(W.Signed(params + 6), W.Signed(params + 4));
        case SetWindowOrg:
            // The origin places the frame; one that moves once drawing has begun would move the shapes out of it.
            if (Drawn)
                return false;
            WindowOrigin = QPointF(W.Signed(params + 2), W.Signed(params));
            return true;
        case SetWindowExt:
            return W.Signed(params) != 0 && W.Signed(params + 2) != 0;
        case SaveDc:
            return ++Saved <= MaxSavedStates;
        case RestoreDc:
            // Only the state saved last: other depths have no meaning to the renderer.
            return W.Signed(params) == -1 && Saved-- > 0;
        case CreatePenIndirect: {
            const int style = W.Word(params) & 0xFF;
            // The renderer reads both numbers of the pen's size unsigned: -1 is 65535 units wide.
            const double width = std::max(W.Word(params + 2), W.Word(params + 4)) * F.PixelsPerUnit;
            WidestPen = std::max(WidestPen, int(std::ceil(width)));
            return style <= 8 && width <= MaxMetafilePen && Take();
        }
        case CreateBrushIndirect: {
            const int style = W.Word(params);
            const int hatch = W.Word(params + 6);
            // Solid, hollow and hatched brushes; pattern brushes carry bitmaps, which are not let through.
            return (style <= 1 || (style == 2 && hatch <= 5)) && Take();
        }
        case SelectObject:
            return W.Word(params) < Slots.size() && Slots[W.Word(params)];
        case DeleteObject:
            if (W.Word(params) >= Slots.size() || !Slots[W.Word(params)])
                return false;
            Slots[W.Word(params)] = false;
            return true;
        default:
            return true;
        }
    }

    // A new object takes the first free slot of the table, as the renderer does; a full table is a fault.
    bool Take()
    {
        for (qsizetype i = 0; i < Slots.size(); ++i) {
            if (!Slots[i]) {
                Slots[i] = true;
                return true;
            }
        }
        return false;
    }

    const TWords& W;
    QList<bool> Slots;
    TFrame F;
    int Saved = 0;
    int WidestPen = 1;
    bool Drawn = false;
    double Work = 0;
};
}  // namespace

bool LooksLikeMetafile(const QByteArray& head)
{
    if (head.size() < 4)
        return false;
    const TWords w{head};
    return w.Long(0) == PlaceableKey || (w.Word(0) <= 2 && w.Word(0) >= 1 && w.Word(2) == HeaderWords);
}

std::optional<TMetafileFacts> CheckMetafile(const QByteArray& bytes)
{
    const TWords w{bytes};
    if (bytes.size() > MaxMetafileBytes || bytes.size() < PlaceableBytes + 2 * HeaderWords + 6)
        return std::nullopt;
    // Without the placeable header a metafile has no size of its own.
    if (w.Long(0) != PlaceableKey)
        return std::nullopt;
    const int left = w.Signed(6);
    const int top = w.Signed(8);
    const int right = w.Signed(10);
    const int bottom = w.Signed(12);
    const int inch = w.Word(14);
    if (inch == 0)
        return std::nullopt;
    const int width = std::abs(right - left);
    const int height = std::abs(bottom - top);
    const QSize pixels(width * PixelsPerInch / inch, height * PixelsPerInch / inch);
    if (pixels.width() < 1 || pixels.height() < 1 || pixels.width() > MaxMetafileSide
        || pixels.height() > MaxMetafileSide)
        return std::nullopt;

    const qsizetype header = PlaceableBytes;
    const uint16_t type = w.Word(header);
    const uint16_t version = w.Word(header + 4);
    const qint64 fileWords = w.Long(header + 6);
    const int objects = w.Word(header + 10);
    const uint32_t maxRecord = w.Long(header + 12);
    if ((type != 1 && type != 2) || w.Word(header + 2) != HeaderWords || (version != 0x100 && version != 0x300))
        return std::nullopt;
    // The header's own sizes must agree with the file: its length in words, the largest record.
    if (fileWords < HeaderWords + 3 || fileWords * 2 > bytes.size() - header || objects > MaxObjects)
        return std::nullopt;
    if (maxRecord < 3 || maxRecord > fileWords)
        return std::nullopt;

    const TFrame frame{std::min(left, right), std::min(top, bottom), width, height, double(PixelsPerInch) / inch};
    TRecordWalk walk(w, objects, frame);
    if (!walk.Walk(header + 2 * HeaderWords, header + fileWords * 2, maxRecord))
        return std::nullopt;
    const double scale = PointsPerInch / inch;
    const QPointF corner(std::min(left, right), std::min(top, bottom));
    return TMetafileFacts{pixels, (corner - walk.WindowOrigin) * scale, QSizeF(width * scale, height * scale)};
}

namespace {
int AppendPng(void* context, char* buffer, int length)
{
    static_cast<QByteArray*>(context)->append(buffer, length);
    return length;
}

struct TApiDeleter {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

// The renderer leaves ellipses and chords unfilled: they are drawn as the polygon of their outline instead,
// an ellipse all round, a chord along its arc the way the renderer draws the arc (angles growing from the
// start point to the end point) and back along the chord.
void DrawOutlinePolygon(wmfAPI* api, wmfDrawArc_t* arc, double from, double to)
{
    constexpr int Points = 96;
    const double cx = (arc->TL.x + arc->BR.x) / 2;
    const double cy = (arc->TL.y + arc->BR.y) / 2;
    const double rx = (arc->BR.x - arc->TL.x) / 2;
    const double ry = (arc->BR.y - arc->TL.y) / 2;
    std::vector<wmfD_Coord> points(Points + 1);
    for (int i = 0; i <= Points; ++i) {
        const double angle = from + (to - from) * i / Points;
        points[size_t(i)] = {float(cx + rx * std::cos(angle)), float(cy + ry * std::sin(angle))};
    }
    wmfPolyLine_t polygon{arc->dc, points.data(), uint16_t(points.size())};
    static_cast<wmfFunctionReference*>(api->function_reference)->draw_polygon(api, &polygon);
}

void EllipseAsPolygon(wmfAPI* api, wmfDrawArc_t* arc)
{
    DrawOutlinePolygon(api, arc, 0, 2 * M_PI);
}

void ChordAsPolygon(wmfAPI* api, wmfDrawArc_t* arc)
{
    // The start and end points are given from the centre.
    const double from = std::atan2(arc->start.y, arc->start.x);
    double to = std::atan2(arc->end.y, arc->end.x);
    if (to <= from)
        to += 2 * M_PI;
    DrawOutlinePolygon(api, arc, from, to);
}
}  // namespace

QImage RenderMetafile(const QByteArray& bytes)
{
    const std::optional<TMetafileFacts> facts = CheckMetafile(bytes);
    if (!facts)
        return QImage();
    wmfAPI* created = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&created, flags, &options) != wmf_E_None) {
        if (created)
            wmf_api_destroy(created);
        return QImage();
    }
    const std::unique_ptr<wmfAPI, TApiDeleter> api(created);
    auto* functions = static_cast<wmfFunctionReference*>(api->function_reference);
    functions->draw_ellipse = EllipseAsPolygon;
    functions->draw_chord = ChordAsPolygon;
    // The drawing comes back as PNG through our sink: a picture the renderer keeps for its caller
    // (wmf_gd_image) has no public way to be freed.
    QByteArray png;
    wmf_gd_t* device = WMF_GD_GetData(api.get());
    if (!(device->flags & WMF_GD_SUPPORTS_PNG))
        return QImage();
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = AppendPng;
    // libwmf reads the buffer only; its interface takes it without const.
    QByteArray copy = bytes;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) != wmf_E_None)
        return QImage();
    wmfD_Rect box;
    if (wmf_scan(api.get(), 0, &box) != wmf_E_None)
        return QImage();
    // The frame of the placeable header, not the extent of what is drawn, fills the picture.
    box.TL = {float(facts->DeviceOrigin.x()), float(facts->DeviceOrigin.y())};
    box.BR = {float(facts->DeviceOrigin.x() + facts->DeviceSize.width()),
        float(facts->DeviceOrigin.y() + facts->DeviceSize.height())};
    device->bbox = box;
    device->width = unsigned(facts->Pixels.width());
    device->height = unsigned(facts->Pixels.height());
    const bool played = wmf_play(api.get(), 0, &box) == wmf_E_None;
    wmf_mem_close(api.get());
    if (!played)
        return QImage();
    const QImage image = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    if (image.size() != facts->Pixels)
        return QImage();
    return image;
}
