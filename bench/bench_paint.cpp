// One paint of the 19 delivered lines on a 1920-pixel chart, against a bare QPainter drawing the
// same polylines and dots from precomputed points.
#include "BenchTable.h"
#include "ChartModel.h"
#include "ChartPaint.h"
#include "Line12.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {
struct Precomputed {
    QPen Pen;
    std::vector<QPolygon> Polylines;
    QPolygon Dots;
};

// The same figures the lines draw, computed once, outside the timed part.
std::vector<Precomputed> Precompute(const TChartModel& model)
{
    std::vector<Precomputed> all;
    for (const auto& line : model.LineList) {
        Precomputed p;
        p.Pen = QPen(WinColor(line->Data.Color));
        const int width = model.State.Geometry.ChartWidth;
        for (int o = 0; o < width; o += 100) {
            QPolygon polyline;
            for (int x = o; x <= std::min(o + 100, width); ++x)
                polyline << QPoint(model.State.Geometry.ChartLeft + x, line->YAt(x));
            p.Polylines.push_back(polyline);
        }
        for (double a : {90.0, 270.0, 45.0, 135.0, 225.0, 315.0})
            for (double angle = a < line->StartAngle ? a + 360 : a; angle < line->EndAngle; angle += 360) {
                const int x = static_cast<int>((angle - line->StartAngle) / line->Step + 0.5);
                p.Dots << QPoint(model.State.Geometry.ChartLeft + x, line->YAt(x));
            }
        all.push_back(p);
    }
    return all;
}

void PaintBaseline(QPainter& painter, const std::vector<Precomputed>& all)
{
    for (const Precomputed& p : all) {
        painter.setPen(p.Pen);
        for (const QPolygon& polyline : p.Polylines)
            painter.drawPolyline(polyline);
        QPen dot = p.Pen;
        dot.setWidth(5);
        dot.setCapStyle(Qt::RoundCap);
        painter.setPen(dot);
        painter.drawPoints(p.Dots);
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
    model.State.Geometry = ComputeGeometry(2087, 1000, 30);  // a 1920-pixel chart
    model.ReadScaleSettings();
    model.LoadLines();
    model.SetDatesToNow();
    model.State.BirthDate.Year = 1970;
    model.UpdatePhases();

    QImage image(2100, 1000, QImage::Format_ARGB32_Premultiplied);
    const QFont font(QStringLiteral("Times New Roman"), 8);
    const int stepTextWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("25."));
    const std::vector<Precomputed> precomputed = Precompute(model);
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
            PaintBaseline(painter, precomputed);
        },
        repeats);
    PrintRow("PaintChart, 19 delivered lines, 1920 px", paint, "bare QPainter, same figures precomputed", baseline);
    return 0;
}
