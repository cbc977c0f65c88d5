/*
 * Paints a model with two persons and checks the recorded lines, polylines and texts against the
 * chart's geometry. TwoPersons builds the model, Record paints it on a RecordingDevice, and Waves
 * and Drawn pick out what a test asks about. Layout and axis are read from the model's view, so a
 * change to the model shows only in a recording made after it. Other tests skip the painting and
 * call the functions for ages, pointer texts, labels and markers directly.
 */
#include "ChartModel.h"
#include "ChartPaint.h"
#include "ChartPicture.h"
#include "Comparison.h"
#include "DateKit.h"
#include "DateLabels.h"
#include "PointerTrack.h"
#include "RecordingDevice.h"
#include "TempWorkDir.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

Q_DECLARE_METATYPE(TCompareLayout)
Q_DECLARE_METATYPE(TCompareAxis)

namespace {
const QFont ChartFont(QStringLiteral("Liberation Serif"), 8);

TChartPerson Person(const QString& name, const TDateDan& birth, uint8_t pen)
{
    TChartPerson person;
    // Two spaces part the name from the birth text. The tests look for "Борис" alone, so the chart
    // has to cut the tail off "Борис  2010".
    person.Name = name + QStringLiteral("  ") + QString::number(birth.Year);
    person.Birth = birth;
    person.Pen = pen;
    return person;
}

// Two persons over three lines: Анна shown, Борис compared; the current date 1.3.2001 at the left edge.
struct TwoPersons {
    // Declared before Model, which takes the path in its initializer: members are built in this
    // order and destroyed in the reverse, so Dir outlives Model.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    explicit TwoPersons(TCompareLayout layout = TCompareLayout::Bands, TCompareAxis axis = TCompareAxis::ByDate)
    {
        Model.View.Geometry = {251, 230, 40, 700, 740};
        // None of the colours is black, which Waves needs to tell a wave from the frame. The order
        // matters too: the pointer test presses the first line's wave, and the overlay test looks
        // for the third line's colour.
        for (const auto& [number, period, color] : std::vector<std::tuple<int, double, int>>{
                 {6, 365.2422, 0x0000FF}, {7, 27.3217, 0x00FF00}, {12, 686.98, 0xFF0000}}) {
            auto line = std::make_unique<TLine>(number);
            line->Data.Name = QStringLiteral("Линия %1").arg(number);
            line->Data.Period = period;
            line->Data.Color = color;
            line->SetVisible(true);
            Model.LineList.push_back(std::move(line));
        }
        Model.SetMashtab(10);
        Model.SetInitialData({QStringLiteral("Анна  1.1.2000"), Date(2000, 1, 1), Date(2001, 3, 1), 0, true});
        Model.View.Layout = layout;
        Model.View.Axis = axis;
        // Борис becomes Persons[1], an index the tests use directly. The lines' own style is
        // solid, so a dashed wave is his.
        Model.SetComparedPersons({Person(QStringLiteral("Борис"), Date(2010, 1, 1), StyleDash)});
    }
    RecordingDevice::Drawing Record() const
    {
        RecordingDevice device;
        QPainter painter(&device);
        PaintChart(painter, Model, ChartFont, 15, QRect(), 1, 1);
        painter.end();
        return device.Drawn;
    }
};

// The waves' polylines: those drawn in a line's colour rather than the frame's black.
std::vector<RecordingDevice::Polyline> Waves(const RecordingDevice::Drawing& drawn)
{
    // The drawing order is kept, and byAgeBandsRepeatTheFirstPersonsWave pairs the waves by it.
    // Only the colour decides, so a wave without a pen style stays in the list while its pen
    // carries the line's colour.
    std::vector<RecordingDevice::Polyline> waves;
    for (const auto& polyline : drawn.Polylines)
        if (polyline.Pen.color() != QColor(Qt::black))
            waves.push_back(polyline);
    return waves;
}

bool Drawn(const RecordingDevice::Drawing& drawn, const QString& text)
{
    return std::any_of(drawn.Texts.begin(), drawn.Texts.end(), [&](const auto& t) { return t.Content == text; });
}
}  // namespace

class TestComparisonChart : public QObject {
    Q_OBJECT
private slots:
    void bandsHoldEachPersonWithZeroLineAndName();
    void overlayDrawsEachPersonsPen();
    void byAgeBandsRepeatTheFirstPersonsWave_data();
    void byAgeBandsRepeatTheFirstPersonsWave();
    void ageTextsAndSteps_data();
    void ageTextsAndSteps();
    void ageAxisTicksOnDaysLived();
    void pointerReadsAgeAndEachPersonsLine();
    void labelsAndMarkersByLayout();
    void pictureCarriesTheLegend_data();
    void pictureCarriesTheLegend();
    void onePersonIgnoresLayoutAndAxis();
};

void TestComparisonChart::bandsHoldEachPersonWithZeroLineAndName()
{
    const TwoPersons chart;
    const RecordingDevice::Drawing drawn = chart.Record();
    const TChartGeometry& g = chart.Model.View.Geometry;
    std::vector<int> perBand(2, 0);
    // A wave belongs to a band only if its whole bounding box lies within that band's amplitude
    // around its midline; one that fits neither band leaves -1 and fails. The box ends on the
    // polygon's lowest point, so no extra pixel is needed.
    for (const auto& wave : Waves(drawn)) {
        const QRect box = wave.Points.boundingRect();
        int band = -1;
        for (int i = 0; i < 2; ++i) {
            const TChartGeometry b = BandGeometry(g, i, 2);
            if (box.top() >= b.ChartMidY - b.Amplitude && box.bottom() <= b.ChartMidY + b.Amplitude)
                band = i;
        }
        QVERIFY2(band >= 0, "a wave crosses out of its band");
        ++perBand[static_cast<size_t>(band)];
    }
    // Every line for each person, in polylines of the same count.
    QVERIFY(perBand[0] > 0);
    QCOMPARE(perBand[1], perBand[0]);
    for (int i = 0; i < 2; ++i) {
        const int midY = BandGeometry(g, i, 2).ChartMidY;
        QVERIFY(std::any_of(drawn.Lines.begin(), drawn.Lines.end(),
            [&](const auto& line) { return line.At == QLine(g.ChartLeft, midY, g.ChartRight - 1, midY); }));
    }
    // No zero line across the whole chart's middle, which lies between the bands.
    QVERIFY(std::none_of(drawn.Lines.begin(), drawn.Lines.end(),
        [&](const auto& line) { return line.At.y1() == g.ChartMidY && line.At.y2() == g.ChartMidY; }));
    // Each name at the left of its band; the day numbers once, on the first band.
    for (const auto& [name, band] : {std::pair{QStringLiteral("Анна"), 0}, std::pair{QStringLiteral("Борис"), 1}}) {
        // Two bands share a height of 2 * Amplitude, so a band reaches at most about g.Amplitude
        // below its top, and a name found there is not the other band's.
        const int top = BandTop(g, band, 2);
        QVERIFY(std::any_of(drawn.Texts.begin(), drawn.Texts.end(), [&](const auto& t) {
            return t.Content == name && t.At.x() == g.ChartLeft + 3 && t.At.y() > top && t.At.y() < top + g.Amplitude;
        }));
    }
    const int firstDays = static_cast<int>(std::count_if(
        drawn.Texts.begin(), drawn.Texts.end(), [](const auto& t) { return t.Content == QStringLiteral("1"); }));
    QVERIFY(firstDays >= 1);
    // Day numbers repeated for the second band would lie below this limit, a quarter amplitude
    // under the first band's midline.
    for (const auto& text : drawn.Texts)
        if (text.Content == QStringLiteral("1"))
            QVERIFY(text.At.y() < BandGeometry(g, 0, 2).ChartMidY + g.Amplitude / 4);
}

void TestComparisonChart::overlayDrawsEachPersonsPen()
{
    TwoPersons chart(TCompareLayout::Overlay);
    // This is the line with colour 0xFF0000. Its style is cleared before recording, so the loop
    // meets waves without a pen beside the solid and dashed ones.
    chart.Model.LineList[2]->Data.Style = StyleClear;
    const RecordingDevice::Drawing drawn = chart.Record();
    const TChartGeometry& g = chart.Model.View.Geometry;
    int solid = 0;
    int dashed = 0;
    for (const auto& wave : Waves(drawn)) {
        const QRect box = wave.Points.boundingRect();
        QVERIFY(box.top() >= g.ChartMidY - g.Amplitude && box.bottom() <= g.ChartMidY + g.Amplitude);
        if (wave.Pen.color() == WinColor(0xFF0000)) {
            // A line drawn without a pen stays so for everyone.
            QCOMPARE(wave.Pen.style(), Qt::NoPen);
            continue;
        }
        // Each comparison adds 0 or 1. The two lines that have a pen are drawn solid for Анна and
        // dashed for Борис, so the totals must agree.
        solid += wave.Pen.style() == Qt::SolidLine;
        dashed += wave.Pen.style() == Qt::DashLine;
    }
    QVERIFY(solid > 0);
    QCOMPARE(dashed, solid);
    // One zero line across the whole chart.
    QVERIFY(std::any_of(drawn.Lines.begin(), drawn.Lines.end(),
        [&](const auto& line) { return line.At == QLine(g.ChartLeft, g.ChartMidY, g.ChartRight - 1, g.ChartMidY); }));
    // The model's own definitions keep their styles.
    QCOMPARE(chart.Model.LineList[0]->Data.Style, StyleSolid);
    // A pen from a damaged book that would draw nothing draws solid.
    TChartPerson unseen = chart.Model.Persons[1];
    unseen.Pen = StyleClear;
    QCOMPARE(PersonPenLine(chart.Model.LineList[0]->Data, unseen).Style, StyleSolid);
}

void TestComparisonChart::byAgeBandsRepeatTheFirstPersonsWave_data()
{
    QTest::addColumn<TCompareAxis>("axis");
    QTest::addColumn<bool>("same");
    // On 1.3.2001 Анна has lived 425 days, while the birth of Борис is still 3228 days ahead. By
    // age both bands start at 425 days; by date each starts at its own person's age.
    QTest::newRow("by age") << TCompareAxis::ByAge << true;
    QTest::newRow("by date") << TCompareAxis::ByDate << false;
}

void TestComparisonChart::byAgeBandsRepeatTheFirstPersonsWave()
{
    QFETCH(TCompareAxis, axis);
    QFETCH(bool, same);
    const TwoPersons chart(TCompareLayout::Bands, axis);
    const TChartGeometry& g = chart.Model.View.Geometry;
    const int shift = BandGeometry(g, 1, 2).ChartMidY - BandGeometry(g, 0, 2).ChartMidY;
    const auto waves = Waves(chart.Record());
    // The chart draws the first person's polylines before the second's, so waves[half + i] is the
    // counterpart of waves[i]. An odd count fails the next check, since the division would have
    // dropped one.
    const size_t half = waves.size() / 2;
    QCOMPARE(waves.size(), 2 * half);
    // The largest difference over all waves, since one wave alone may hardly move. The births lie
    // 3653 days apart: only 0.6 day more than ten turns of 365.2422 days, but 19.2 days more than
    // 133 turns of 27.3217.
    int farthest = 0;
    for (size_t i = 0; i < half; ++i) {
        const QPolygon& first = waves[i].Points;
        const QPolygon& second = waves[half + i].Points;
        QCOMPARE(second.size(), first.size());
        for (qsizetype p = 0; p < first.size(); ++p) {
            QCOMPARE(second[p].x(), first[p].x());
            farthest = std::max(farthest, std::abs(second[p].y() - shift - first[p].y()));
        }
    }
    // As old at every x, the same sex: the same wave, a band lower (a pixel of rounding spared).
    if (same)
        QVERIFY(farthest <= 1);
    else
        QVERIFY(farthest > 10);
}

void TestComparisonChart::ageTextsAndSteps_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 425.7 << QStringLiteral("425");
    QTest::newRow("thousands") << 12000.0 << QStringLiteral("12 000");
    QTest::newRow("millions") << 1234567.0 << QStringLiteral("1 234 567");
    // Rounded down and not towards zero: half a day before birth is day -1, just as 425.7 is day
    // 425.
    QTest::newRow("before birth") << -0.5 << QStringLiteral("-1");
    QTest::newRow("long before") << -4500.0 << QStringLiteral("-4 500");
}

void TestComparisonChart::ageTextsAndSteps()
{
    QFETCH(double, days);
    QFETCH(QString, text);
    QCOMPARE(AgeDaysText(days), text);
    // The tick step gives a label its room with the least round number of days.
    QCOMPARE(AgeTickStep(40, 50), 1);
    // At 10 pixels a day a 40-pixel label needs 4 days, and the step becomes 5. A 60-pixel label
    // needs 8.6 days at 7 pixels a day, so 10, and 60 days at one pixel, so 100.
    QCOMPARE(AgeTickStep(40, 10), 5);
    QCOMPARE(AgeTickStep(60, 7), 10);
    QCOMPARE(AgeTickStep(60, 1), 100);
}

void TestComparisonChart::ageAxisTicksOnDaysLived()
{
    const TwoPersons chart(TCompareLayout::Overlay, TCompareAxis::ByAge);
    const RecordingDevice::Drawing drawn = chart.Record();
    const TChartView& view = chart.Model.View;
    // 1.1.2000 to 1.3.2001: 366 + 31 + 28 days lived.
    QVERIFY(Drawn(drawn, QStringLiteral("день 425")));
    QVERIFY(!Drawn(drawn, QStringLiteral("3")));  // no month numbers
    // Gathers the axis numbers: texts above the midline that begin with a digit, which leaves
    // "день 425" out. The grouping space is removed so that toInt can read "1 000".
    QStringList labels;
    for (const auto& text : drawn.Texts)
        if (text.At.y() < view.Geometry.ChartMidY && text.Content.front().isDigit()) {
            QVERIFY(text.At.x() >= view.Geometry.ChartLeft);
            labels << QString(text.Content).remove(u' ');
        }
    QVERIFY(labels.size() >= 3);
    const int step = labels[1].toInt() - labels[0].toInt();
    QVERIFY(step > 0);
    const double ageAtLeft = 425;
    int ticks = 0;
    // A vertical line starting above the midline counts as a tick; the others are passed over.
    for (const auto& line : drawn.Lines) {
        if (line.At.x1() != line.At.x2() || line.At.y1() >= view.Geometry.ChartMidY)
            continue;
        ++ticks;
        // Mashtab is the number of pixels a day takes: at 10, a tick 50 pixels from the left edge
        // stands for an age of 430.
        const double age = ageAtLeft + static_cast<double>(line.At.x1() - view.Geometry.ChartLeft) / view.Mashtab;
        // The distance in days to the nearest multiple of the step must stay under a pixel's
        // worth, 0.1 day here, with 1e-9 for floating-point error. With a step of 5, an age of 430
        // is 86 steps and the distance 0.
        QVERIFY2(std::abs(age / step - std::round(age / step)) * step < 1.0 / view.Mashtab + 1e-9,
            qPrintable(QString::number(age)));
    }
    // A label reaching past the chart's ends is left out, its tick kept.
    QVERIFY(ticks >= static_cast<int>(labels.size()) && ticks <= static_cast<int>(labels.size()) + 2);
    // An even step between all neighbours also shows that no label was dropped in the middle.
    for (qsizetype i = 1; i < labels.size(); ++i)
        QCOMPARE(labels[i].toInt() - labels[i - 1].toInt(), step);
}

void TestComparisonChart::pointerReadsAgeAndEachPersonsLine()
{
    const TwoPersons chart(TCompareLayout::Bands, TCompareAxis::ByAge);
    const TChartModel& model = chart.Model;
    const int X = model.View.Geometry.ChartLeft + 10;  // a day after the current date at ten pixels a day
    QCOMPARE(PanelAgeText(*AgeUnderPointer(model.View, model.Person(), X)), QStringLiteral(" День: 426"));
    // Both are 426 days old here. The first year of Анна, 2000, has 366 days and that of Борис,
    // 2010, has 365, so his date falls a day later in March.
    QCOMPARE(*PersonDatesUnderPointer(model, X), QStringLiteral(" Анна: 2.3.2001  Борис: 3.3.2011"));
    QVERIFY(!AgeUnderPointer(model.View, model.Person(), model.View.Geometry.ChartLeft));
    QVERIFY(!PersonDatesUnderPointer(model, model.View.Geometry.ChartLeft));
    // A press on a wave in the second band names the second person and the line.
    const TChartView own = ShownPersonView(model.View, model.Persons, 1);
    const TLine& line = *model.LineList[0];
    const int x = 300;
    const int y = WaveYAt(WavePhase(line.Data, model.Persons[1], own), own.Geometry, x);
    const auto text = LineUnderPointer(model, own.Geometry.ChartLeft + x, y);
    QVERIFY(text);
    QVERIFY2(text->startsWith(QStringLiteral(" Борис: Линия 6")), qPrintable(*text));
}

void TestComparisonChart::labelsAndMarkersByLayout()
{
    TwoPersons bands;
    bands.Model.flData = true;
    bands.Model.FormatData = LabelDate;
    const QFontMetrics metrics(ChartFont);
    const auto banded = ChartLabels(bands.Model, metrics);
    const TChartGeometry& g = bands.Model.View.Geometry;
    int inSecond = 0;
    for (const TChartLabel& label : banded) {
        // Three pixels below a wave of its band.
        const bool second = label.Rect.top() > BandTop(g, 1, 2);
        inSecond += second;
        const TChartGeometry band = BandGeometry(g, second ? 1 : 0, 2);
        QVERIFY(label.Rect.top() <= band.ChartMidY + band.Amplitude + 3);
    }
    QVERIFY(inSecond > 0);
    QVERIFY(inSecond < static_cast<int>(banded.size()));
    // Overlaid, the labels are the first person's alone, as the single chart has them.
    TwoPersons overlay(TCompareLayout::Overlay);
    overlay.Model.flData = true;
    overlay.Model.FormatData = LabelDate;
    const auto overlaid = ChartLabels(overlay.Model, metrics);
    // Reusing the same model leaves the number of persons as the only difference between the two
    // lists.
    overlay.Model.ShowOnePerson();
    const auto single = ChartLabels(overlay.Model, metrics);
    QCOMPARE(overlaid.size(), single.size());
    for (size_t i = 0; i < single.size(); ++i) {
        QCOMPARE(overlaid[i].Text, single[i].Text);
        QCOMPARE(overlaid[i].Rect, single[i].Rect);
    }
    // The markers stand at the first person's waves in the first band.
    for (const auto& line : bands.Model.LineList)
        line->Picture = QImage(8, 8, QImage::Format_RGB32);
    const auto markers = ChartMarkers(bands.Model);
    QVERIFY(!markers.empty());
    // Half of an 8-pixel picture is 4, which is how far a marker's centre may lie below the band.
    const TChartGeometry first = BandGeometry(g, 0, 2);
    for (const TChartMarker& marker : markers)
        QVERIFY(marker.Rect.center().y() <= first.ChartMidY + first.Amplitude + 4);
}

void TestComparisonChart::pictureCarriesTheLegend_data()
{
    QTest::addColumn<TCompareLayout>("layout");
    QTest::addColumn<bool>("vector");
    QTest::newRow("bands, picture") << TCompareLayout::Bands << false;
    QTest::newRow("overlay, vector") << TCompareLayout::Overlay << true;
}

void TestComparisonChart::pictureCarriesTheLegend()
{
    QFETCH(TCompareLayout, layout);
    QFETCH(bool, vector);
    const TwoPersons chart(layout);
    // The device is 800 by 500 at a ratio of 2, so recorded coordinates are twice those of
    // ComputeGeometry. That is why chartTop and the stroke's length are multiplied by the ratio.
    RecordingDevice device(1600, 1000);
    QPainter painter(&device);
    const double ratio = 2;
    PaintChartPicture(painter, chart.Model, ChartFont, {QSize(800, 500), ratio, 96}, {std::nullopt, vector});
    painter.end();
    const TChartGeometry g = ComputeGeometry(800, 500, 0);
    const double chartTop = (g.ChartMidY - g.Amplitude) * ratio;
    // A short stroke in each person's pen, and the name beside it, in the margin above the chart.
    std::vector<Qt::PenStyle> strokes;
    // A legend stroke is known by being horizontal, above the chart and exactly PersonLegendStroke
    // long. The strokes are gathered in drawing order, so the comparison below also checks that
    // Анна comes before Борис.
    for (const auto& line : device.Drawn.Lines)
        if (line.At.y1() == line.At.y2() && line.At.y1() < chartTop
            && line.At.x2() - line.At.x1() == static_cast<int>(PersonLegendStroke * ratio))
            strokes.push_back(line.Pen.style());
    QCOMPARE(strokes, (std::vector<Qt::PenStyle>{Qt::SolidLine, Qt::DashLine}));
    for (const QString& name : {QStringLiteral("Анна"), QStringLiteral("Борис")})
        QVERIFY(std::any_of(device.Drawn.Texts.begin(), device.Drawn.Texts.end(),
            [&](const auto& t) { return t.Content == name && t.At.y() < chartTop; }));
    // The title stays the first person's, whole.
    QVERIFY(Drawn(device.Drawn, QStringLiteral("Анна  1.1.2000")));
}

void TestComparisonChart::onePersonIgnoresLayoutAndAxis()
{
    TwoPersons chart;
    chart.Model.ShowOnePerson();
    const auto plain = chart.Record();
    chart.Model.View.Layout = TCompareLayout::Overlay;
    chart.Model.View.Axis = TCompareAxis::ByAge;
    const auto set = chart.Record();
    // Polylines are compared by points and pen, texts by content and straight lines by count.
    // Sizes are compared first because the loops index both recordings by the size of the first.
    QCOMPARE(set.Polylines.size(), plain.Polylines.size());
    for (size_t i = 0; i < plain.Polylines.size(); ++i) {
        QCOMPARE(set.Polylines[i].Points, plain.Polylines[i].Points);
        QCOMPARE(set.Polylines[i].Pen, plain.Polylines[i].Pen);
    }
    QCOMPARE(set.Texts.size(), plain.Texts.size());
    for (size_t i = 0; i < plain.Texts.size(); ++i)
        QCOMPARE(set.Texts[i].Content, plain.Texts[i].Content);
    QCOMPARE(set.Lines.size(), plain.Lines.size());
}

QTEST_MAIN(TestComparisonChart)
#include "tst_comparisonchart.moc"
