#include "Metafile.h"

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/ipa.h>
}

#include <QRectF>

#include <algorithm>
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
constexpr double PointsPerInch = 72;  // the renderer's device unit for a placeable metafile
constexpr size_t MaxSavedStates = 1024;

// The records that move the renderer's mapping from the file's units to its device units.
enum : uint16_t {
    Eof = 0x0000,
    SaveDc = 0x001E,
    SetMapMode = 0x0103,
    RestoreDc = 0x0127,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    OffsetViewportOrg = 0x0211,
    ScaleWindowExt = 0x0410,
    ScaleViewportExt = 0x0412,
};

// Whether a record draws: the frame is placed by the mapping as it stands at the first one.
bool Draws(uint16_t function)
{
    switch (function) {
    case 0x012A:  // invert region
    case 0x012B:  // paint region
    case 0x0213:  // line to
    case 0x0228:  // fill region
    case 0x0324:  // polygon
    case 0x0325:  // polyline
    case 0x0418:  // ellipse
    case 0x0419:  // flood fill
    case 0x041B:  // rectangle
    case 0x041F:  // set pixel
    case 0x0429:  // frame region
    case 0x0521:  // text out
    case 0x0538:  // poly-polygon
    case 0x0548:  // extended flood fill
    case 0x061C:  // round rectangle
    case 0x061D:  // pattern blit
    case 0x0817:  // arc
    case 0x081A:  // pie
    case 0x0830:  // chord
    case 0x0922:  // bit blit
    case 0x0940:  // bitmap bit blit
    case 0x0A32:  // extended text out
    case 0x0B23:  // stretch blit
    case 0x0B41:  // bitmap stretch blit
    case 0x0D33:  // bitmap to device
    case 0x0F43:  // stretch bitmap
        return true;
    default:
        return false;
    }
}

// The little-endian words of the file, read only where the caller has checked there are bytes.
struct TWords {
    const QByteArray& Bytes;
    uint16_t Word(qsizetype at) const { return uint16_t(uint8_t(Bytes[at]) | uint8_t(Bytes[at + 1]) << 8); }
    int16_t Signed(qsizetype at) const { return int16_t(Word(at)); }
    uint32_t Long(qsizetype at) const { return uint32_t(Word(at)) | uint32_t(Word(at + 2)) << 16; }
};

// The renderer's mapping as it follows the mapping records: a file unit is (Scale) device units, counted
// from the window origin, less the viewport origin. The window and the map mode are saved with the state,
// the viewport is not. As in the renderer, map modes scaled by window and viewport fail on an extent of 0,
// and so does restoring a state never saved.
class TMapping {
public:
    explicit TMapping(int inch)
        : DpiScale(PointsPerInch / inch, PointsPerInch / inch), Dc{Dpi, DpiScale, {}, {1024, 1024}}
    {
    }

    bool Apply(uint16_t function, const TWords& w, qsizetype params, int words)
    {
        // The renderer reads the x of a pair after its y.
        const auto pair = [&](int index) {
            return QPointF(w.Signed(params + 2 * index + 2), w.Signed(params + 2 * index));
        };
        if (words < ParamsNeeded(function))
            return false;
        switch (function) {
        case SetMapMode:
            return SetMode(w.Word(params));
        case SaveDc:
            // The renderer's own limit of saved states.
            if (Saved.size() >= MaxSavedStates)
                return false;
            Saved.push_back(Dc);
            return true;
        case RestoreDc:
            if (Saved.empty())
                return false;
            Dc = Saved.back();
            Saved.pop_back();
            return true;
        case SetWindowOrg:
            Dc.WindowOrigin = pair(0);
            return true;
        case OffsetWindowOrg:
            Dc.WindowOrigin += pair(0);
            return true;
        case SetViewportOrg:
            ViewportOrigin = Scaled(pair(0));
            return true;
        case OffsetViewportOrg:
            ViewportOrigin += Scaled(pair(0));
            return true;
        case SetWindowExt:
            Dc.WindowExtent = pair(0);
            return Rescale();
        case SetViewportExt:
            ViewportExtent = pair(0);
            return Rescale();
        case ScaleWindowExt:
        case ScaleViewportExt: {
            const QPointF by = pair(2);
            const QPointF over = pair(0);
            if (over.x() == 0 || over.y() == 0)
                return false;
            QPointF& extent = function == ScaleWindowExt ? Dc.WindowExtent : ViewportExtent;
            extent = QPointF(std::trunc(extent.x() * by.x() / over.x()), std::trunc(extent.y() * by.y() / over.y()));
            return Rescale();
        }
        default:
            return true;
        }
    }

    QPointF Device(QPointF units) const
    {
        return QPointF((units.x() - Dc.WindowOrigin.x()) * Dc.Scale.x() - ViewportOrigin.x(),
            (units.y() - Dc.WindowOrigin.y()) * Dc.Scale.y() - ViewportOrigin.y());
    }

private:
    enum { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic, Dpi };
    struct TDc {
        int Mode;
        QPointF Scale;
        QPointF WindowOrigin;
        QPointF WindowExtent;
    };

    static int ParamsNeeded(uint16_t function)
    {
        switch (function) {
        case SetMapMode:
            return 1;
        case SetWindowOrg:
        case SetWindowExt:
        case SetViewportOrg:
        case SetViewportExt:
        case OffsetWindowOrg:
        case OffsetViewportOrg:
            return 2;
        case ScaleWindowExt:
        case ScaleViewportExt:
            return 4;
        default:
            return 0;
        }
    }

    QPointF Scaled(QPointF units) const { return QPointF(units.x() * Dc.Scale.x(), units.y() * Dc.Scale.y()); }

    bool SetMode(int mode)
    {
        constexpr double MmPoints = PointsPerInch / 25.4;
        static const double PointsPerUnit[] = {0, 1, 0.1 * MmPoints, 0.01 * MmPoints, 0.72, 0.072, 0.05};
        if (mode >= Text && mode <= Twips)
            Dc.Scale = QPointF(PointsPerUnit[mode], PointsPerUnit[mode]);
        else if (mode != Isotropic && mode != Anisotropic)
            mode = Dpi;  // the placeable header's own unit
        if (mode == Dpi)
            Dc.Scale = DpiScale;
        Dc.Mode = mode;
        return Rescale();
    }

    bool Rescale()
    {
        if (Dc.Mode != Isotropic && Dc.Mode != Anisotropic)
            return true;
        if (Dc.WindowExtent.x() == 0 || Dc.WindowExtent.y() == 0 || ViewportExtent.x() == 0 || ViewportExtent.y() == 0)
            return false;
        Dc.Scale = QPointF(ViewportExtent.x() / Dc.WindowExtent.x(), ViewportExtent.y() / Dc.WindowExtent.y());
        return true;
    }

    const QPointF DpiScale;
    TDc Dc;
    std::vector<TDc> Saved;
    QPointF ViewportOrigin;
    QPointF ViewportExtent{1024, 1024};
};

// Walks the records after the headers to the end record: each at least 3 words, within the file and the
// header's largest; the frame's place in device units is taken as the mapping stands at the first drawing.
class TRecordWalk {
public:
    TRecordWalk(const TWords& words, int inch) : W(words), Mapping(inch) {}

    bool Walk(qsizetype from, qsizetype end, uint32_t maxRecord, QRectF frame)
    {
        bool placed = false;
        for (qsizetype at = from; at + 6 <= end;) {
            const uint32_t size = W.Long(at);
            const uint16_t function = W.Word(at + 4);
            // A size under 3 words would stand still or walk back; the renderer takes a record no larger
            // than the header's largest past its own 3 words.
            if (size < 3 || size - 3 > maxRecord || qint64(size) * 2 > end - at)
                return false;
            if (function == Eof && size == 3) {
                if (!placed)
                    Place(frame);
                return true;
            }
            if (!placed && Draws(function)) {
                Place(frame);
                placed = true;
            }
            if (!Mapping.Apply(function, W, at + 6, int(size - 3)))
                return false;
            at += qsizetype(size) * 2;
        }
        return false;  // no end record
    }

    QRectF DeviceFrame;

private:
    void Place(QRectF frame)
    {
        DeviceFrame = QRectF(Mapping.Device(frame.topLeft()), Mapping.Device(frame.bottomRight())).normalized();
    }

    const TWords& W;
    TMapping Mapping;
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
    const uint32_t maxRecord = w.Long(header + 12);
    if ((type != 1 && type != 2) || w.Word(header + 2) != HeaderWords || (version != 0x100 && version != 0x300))
        return std::nullopt;
    // The header's own sizes must agree with the file: its length in words (which some writers count with
    // the placeable header), the largest record.
    if (fileWords < HeaderWords + 3 || fileWords * 2 > bytes.size())
        return std::nullopt;
    if (maxRecord < 3 || maxRecord > fileWords)
        return std::nullopt;

    const QRectF frame(std::min(left, right), std::min(top, bottom), width, height);
    TRecordWalk walk(w, inch);
    if (!walk.Walk(
            header + 2 * HeaderWords, std::min<qsizetype>(header + fileWords * 2, bytes.size()), maxRecord, frame))
        return std::nullopt;
    const QRectF device = walk.DeviceFrame;
    // A frame the mapping flattens, or sends out of any number, has nothing to show.
    if (!std::isfinite(device.width()) || !std::isfinite(device.height()) || device.width() <= 0 || device.height() <= 0
        || !std::isfinite(device.left()) || !std::isfinite(device.top()))
        return std::nullopt;
    return TMetafileFacts{pixels, device.topLeft(), device.size()};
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

QSize MetafileDrawnSize(QSize own, double scale)
{
    if (!(scale >= 1))  // also a scale that is no number
        scale = 1;
    const int side = std::max(own.width(), own.height());
    scale = std::min({scale, MaxMetafileScale, side > 0 ? double(MaxMetafileSide) / side : 1.0});
    scale = std::max(scale, 1.0);
    return QSize(
        std::max(1, int(std::lround(own.width() * scale))), std::max(1, int(std::lround(own.height() * scale))));
}

QByteArray DrawMetafilePng(const QByteArray& bytes, double scale)
{
    const std::optional<TMetafileFacts> facts = CheckMetafile(bytes);
    if (!facts)
        return {};
    wmfAPI* created = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&created, flags, &options) != wmf_E_None) {
        if (created)
            wmf_api_destroy(created);
        return {};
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
        return {};
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = AppendPng;
    // libwmf reads the buffer only; its interface takes it without const.
    QByteArray copy = bytes;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) != wmf_E_None)
        return {};
    wmfD_Rect box;
    if (wmf_scan(api.get(), 0, &box) != wmf_E_None)
        return {};
    // The frame of the placeable header, not the extent of what is drawn, fills the picture.
    box.TL = {float(facts->DeviceOrigin.x()), float(facts->DeviceOrigin.y())};
    box.BR = {float(facts->DeviceOrigin.x() + facts->DeviceSize.width()),
        float(facts->DeviceOrigin.y() + facts->DeviceSize.height())};
    device->bbox = box;
    const QSize drawn = MetafileDrawnSize(facts->Pixels, scale);
    device->width = unsigned(drawn.width());
    device->height = unsigned(drawn.height());
    const bool played = wmf_play(api.get(), 0, &box) == wmf_E_None;
    wmf_mem_close(api.get());
    return played ? png : QByteArray();
}
