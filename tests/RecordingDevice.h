/*
 * A QPainter opened on the device sends its calls to one engine, which notes them as data where a
 * raster engine would set pixels. The painter first reports changed state, and the engine keeps
 * its own copies of pen, brush and transform. The drawing calls then map their points through that
 * transform and append to lists sorted by kind, so the order between, say, a line and a text is
 * not kept. Pixmaps and painter paths leave no record.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygon>
#include <QTextItem>
#include <QTransform>

#include <vector>

// A paint device that records what is drawn on it, in device coordinates, with the pen each call was drawn with.
class RecordingDevice : public QPaintDevice {
public:
    struct Polyline {
        QPolygon Points;
        QPen Pen;
    };
    // A filled figure, as the dots are drawn: the pixel at its middle and its extent across.
    struct Dot {
        QPoint At;
        int Across = 0;
        QPen Pen;
        QBrush Brush;
    };
    struct Line {
        QLine At;
        QPen Pen;
    };
    struct Text {
        QPoint At;
        QString Content;
    };

    struct Drawing {
        std::vector<Polyline> Polylines;
        std::vector<Dot> Dots;
        std::vector<Line> Lines;
        std::vector<Text> Texts;
    };

    RecordingDevice(int width = 1920, int height = 1080, int dpi = 96) : Width(width), Height(height), Dpi(dpi) {}
    ~RecordingDevice() override = default;

    // Nothing here empties it: a second painter on the same device adds to what the first one
    // left.
    Drawing Drawn;

    QPaintEngine* paintEngine() const override { return &Engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return Width;
        case PdmHeight:
            return Height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return Dpi;
        case PdmWidthMM:
            // Millimetres from pixels in whole numbers, 25.4 to the inch: 1920 * 254 / (10 * 96) =
            // 508. The fraction is dropped, and Dpi must not be zero.
            return Width * 254 / (10 * Dpi);
        case PdmHeightMM:
            return Height * 254 / (10 * Dpi);
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Recorder : public QPaintEngine {
    public:
        // With AllFeatures claimed, QPainter emulates nothing and leaves the transform to the
        // engine, which is why the drawing methods below map their points themselves.
        explicit Recorder(RecordingDevice& device) : QPaintEngine(QPaintEngine::AllFeatures), Device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState& state) override
        {
            // Only the parts flagged as changed are taken; the others keep their values from
            // earlier calls.
            if (state.state() & QPaintEngine::DirtyPen)
                Pen = state.pen();
            if (state.state() & QPaintEngine::DirtyBrush)
                Brush = state.brush();
            if (state.state() & QPaintEngine::DirtyTransform)
                Transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
        {
            const QPolygon polygon = Transform.map(QPolygon(QList<QPoint>(points, points + count)));
            if (mode == PolylineMode) {
                Device.Drawn.Polylines.push_back({polygon, Pen});
                return;
            }
            // The corners lie on pixel edges: the figure spans from left up to, not including, right.
            const QRect edges = polygon.boundingRect();
            // QPolygon's bounding rectangle has its right() at the largest x itself, so corners at
            // x 10 and 15 give 5 across, covering pixels 10 to 14, with the middle at 10 + 5 / 2 =
            // 12. The middle's y uses the same width, which fits figures as tall as they are wide.
            const int across = edges.right() - edges.left();
            Device.Drawn.Dots.push_back(
                {QPoint(edges.left() + across / 2, edges.top() + across / 2), across, Pen, Brush});
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
        {
            QPolygon polygon;
            // Rounded after mapping, not before: 10.4 at scale 2 becomes 21, not 20.
            for (int i = 0; i < count; ++i)
                polygon << Transform.map(points[i]).toPoint();
            if (mode == PolylineMode)
                Device.Drawn.Polylines.push_back({polygon, Pen});
        }
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                Device.Drawn.Lines.push_back({Transform.map(lines[i]), Pen});
        }
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                Device.Drawn.Lines.push_back({Transform.map(lines[i]).toLine(), Pen});
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // The position is where the text's baseline starts, not its top left corner.
            Device.Drawn.Texts.push_back({Transform.map(p).toPoint(), item.text()});
        }

    private:
        RecordingDevice& Device;
        QPen Pen;
        QBrush Brush;
        QTransform Transform;
    };

    int Width;
    int Height;
    int Dpi;
    // Mutable because paintEngine() is const yet must return a pointer through which the engine
    // records.
    mutable Recorder Engine{*this};
};
