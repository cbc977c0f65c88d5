// One paint of the 19 delivered lines on a 1920-pixel chart, against a bare QPainter drawing the very
// figures that paint draws (lines, polylines, dots, texts with their pens), recorded once beforehand.
#include "BenchTable.h"
#include "ChartModel.h"
#include "ChartPaint.h"
#include "Comparison.h"
#include "Line.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <QTemporaryDir>
#include <variant>
#include <vector>

namespace {
// One drawing call with the painter state it was made in.
struct TFigure {
    QPen Pen;
    QBrush Brush;
    QFont Font;
    std::variant<QLine, QPolygon, std::pair<QPoint, QString>> Shape;
    // Only the polygon shape reads this flag. Lines and texts store false.
    bool Filled = false;
};

// Records the figures a paint draws, so that the baseline draws them without computing anything.
class TFigureRecorder : public QPaintDevice {
public:
    std::vector<TFigure> Figures;
    // QPainter needs a non-const engine pointer from a const method, which is why Engine is
    // mutable.
    QPaintEngine* paintEngine() const override { return &Engine; }

protected:
    // QPainter and the font code ask the device for its size and resolution here. The width and
    // height repeat those of the image in main, so the chart is recorded for a surface of the same
    // size as the one it is replayed on.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2100;
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects the ratio multiplied by its fixed-point scale here. The bare scale
            // therefore means a ratio of 1, in agreement with the case above.
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        explicit TEngine(TFigureRecorder& owner) : Owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Qt hands over only what changed since the last call, so a value may be read only when
        // its dirty flag is set. The copies in Pen, Brush and Font last until the next change, and
        // Add attaches them to each figure.
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen)
                Pen = state.pen();
            if (state.state() & DirtyBrush)
                Brush = state.brush();
            if (state.state() & DirtyFont)
                Font = state.font();
        }
        // The base class demands this method. With an empty body, a pixmap leaves no figure and is
        // missing from the replay.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // A batch of lines is split, so that each becomes a figure of its own and is replayed by
        // its own drawLine call.
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                Add(lines[i], false);
        }
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
        {
            // The points are copied because the array is the caller's and need not outlive this
            // call. Every mode except PolylineMode counts as filled.
            Add(QPolygon(QList<QPoint>(points, points + count)), mode != PolylineMode);
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
        {
            // toPolygon rounds the coordinates to whole pixels, since Shape holds integer polygons
            // only.
            Add(QPolygonF(QList<QPointF>(points, points + count)).toPolygon(), mode != PolylineMode);
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            // The position is rounded to whole pixels and serves as the starting point of the
            // baseline, as drawText takes it in DrawFigures.
            Add(std::pair<QPoint, QString>(at.toPoint(), item.text()), false);
        }
        Type type() const override { return User; }

    private:
        // Stores the shape with the pen, brush and font last seen by updateState. The type of the
        // shape selects the alternative of the variant.
        template <class T> void Add(T shape, bool filled)
        {
            Owner.Figures.push_back({Pen, Brush, Font, std::move(shape), filled});
        }
        TFigureRecorder& Owner;
        QPen Pen;
        QBrush Brush;
        QFont Font;
    };
    mutable TEngine Engine{*this};
};

// A recording sees every column of a wave; on an image a run of columns at one height is drawn as one segment,
// the same pixels for less work, and the baseline draws what the paint draws.
void JoinHorizontalRuns(std::vector<TFigure>& figures)
{
    for (TFigure& f : figures)
        if (auto* polygon = std::get_if<QPolygon>(&f.Shape); polygon && !f.Filled) {
            QPolygon joined;
            for (qsizetype i = 0; i < polygon->size(); ++i)
                if (i == 0 || i + 1 == polygon->size() || polygon->at(i - 1).y() != polygon->at(i).y()
                    || polygon->at(i + 1).y() != polygon->at(i).y())
                    joined << polygon->at(i);
            *polygon = joined;
        }
}

// Replays the figures in the order they were recorded, which matters where later ones cover
// earlier ones. Pen and brush are set for each figure, because neighbouring figures may differ in
// them.
void DrawFigures(QPainter& painter, const std::vector<TFigure>& figures)
{
    for (const TFigure& f : figures) {
        painter.setPen(f.Pen);
        painter.setBrush(f.Brush);
        if (const auto* line = std::get_if<QLine>(&f.Shape)) {
            painter.drawLine(*line);
        } else if (const auto* polygon = std::get_if<QPolygon>(&f.Shape)) {
            if (f.Filled)
                painter.drawPolygon(*polygon);
            else
                painter.drawPolyline(*polygon);
        } else if (const auto* text = std::get_if<std::pair<QPoint, QString>>(&f.Shape)) {
            // Only texts depend on the font, so the other shapes are spared the cost of setting
            // it.
            painter.setFont(f.Font);
            painter.drawText(text->first, text->second);
        }
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir.path()).filePath(name));
    TChartModel model(dir.path());
    model.View.Geometry = ComputeGeometry(2087, 1000, 30);  // a 1920-pixel chart
    model.ReadScaleSettings();
    model.LoadLines();
    model.SetDatesToNow();
    model.Person().Birth.Year = 1970;
    model.UpdatePhases();

    QImage image(2100, 1000, QImage::Format_ARGB32_Premultiplied);
    const QFont font(QStringLiteral("Times New Roman"), 8);
    const int stepTextWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("25."));
    TFigureRecorder recorded;
    {
        QPainter recorder(&recorded);
        PaintChart(recorder, model, font, stepTextWidth, image.rect(), 1, 1);
    }
    JoinHorizontalRuns(recorded.Figures);
    const int repeats = 200;
    const double paint = MedianMs(
        [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            PaintChart(painter, model, font, stepTextWidth, image.rect(), 1, 1);
        },
        repeats);
    const double baseline = MedianMs(
        [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            DrawFigures(painter, recorded.Figures);
        },
        repeats);
    // The baseline must draw the very same picture, or its figure means nothing.
    const QImage drawn = image.copy();
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintChart(painter, model, font, stepTextWidth, image.rect(), 1, 1);
    }
    const bool same = image == drawn;
    if (!same)
        std::fprintf(stderr, "bench_paint: the baseline draws another picture\n");
    // A paint after the chart changed computes every wave anew: the current date moves a day each time.
    const TDateDan today = model.View.CurrentDate;
    int day = 0;
    const auto paintMoved = [&] {
        model.View.CurrentDate = today;
        model.View.CurrentDate.Day = static_cast<uint16_t>(1 + day++ % 28);
        model.UpdatePhases();
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintChart(painter, model, font, stepTextWidth, image.rect(), 1, 1);
    };
    // Every moved wave must keep the very points a fresh computation gives.
    int differing = 0;
    const auto sameAsFresh = [&] {
        for (const auto& line : model.LineList)
            if (line->Data.Visible && line->KeptPoints() != WavePoints(line->ShownWave(), model.View.Geometry, 1, 1))
                ++differing;
    };
    const double changed = MedianMs(paintMoved, repeats, sameAsFresh);
    PrintRow("PaintChart, 19 delivered lines, 1920 px, repainted", paint, "bare QPainter, same figures precomputed",
        baseline);
    PrintRow("PaintChart, 19 delivered lines, 1920 px, after the date moved", changed,
        "bare QPainter, same figures precomputed", baseline);
    // The points' windows shown: every wave's halos, found from the phases in view, under the waves.
    model.PointWindows.Shown = true;
    const double haloed = MedianMs(paintMoved, repeats);
    model.PointWindows.Shown = false;
    PrintRow("PaintChart, 19 delivered lines with the points' windows, after the date moved", haloed,
        "without windows, after the date moved", changed);
    // Four persons over the same lines, each layout by age, against the one person's paint after a move.
    std::vector<TChartPerson> others(MaxComparedPersons - 1, model.Person());
    for (size_t i = 0; i < others.size(); ++i) {
        others[i].Birth.Year = static_cast<int16_t>(1975 + 7 * static_cast<int>(i));
        others[i].Pen = DefaultComparePen(static_cast<int>(i) + 1);
    }
    model.SetComparedPersons(others);
    model.View.Axis = TCompareAxis::ByAge;
    for (const TCompareLayout layout : {TCompareLayout::Bands, TCompareLayout::Overlay}) {
        model.View.Layout = layout;
        const double compared = MedianMs(paintMoved, repeats);
        PrintRow(layout == TCompareLayout::Bands ? "PaintChart, 4 persons in bands by age, after the date moved"
                                                 : "PaintChart, 4 persons overlaid by age, after the date moved",
            compared, "one person, after the date moved", changed);
    }
    if (differing > 0)
        std::fprintf(stderr, "bench_paint: %d moved waves differ from a fresh computation\n", differing);
    return same && differing == 0 ? 0 : 1;
}
