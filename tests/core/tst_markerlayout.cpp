/*
 * Checks where line markers are placed at the chart's edges and which date labels a wave gets, by
 * comparing the results with hand-worked pixel numbers. The marker tests feed heights and picture
 * sizes to LayoutMarkers and read back heights, indices and columns in the order it returns them.
 * The label tests go through LabelFixture, whose wave is derived from its line and view and must
 * be derived again after either changes. Apart from one constant chart geometry the tests share
 * nothing, so their order does not matter.
 */
#include "DateLabels.h"
#include "LanguageKit.h"
#include "Line.h"
#include "MarkerLayout.h"

#include <QTest>

namespace {
// The right edge is the left plus the width: 40 + 920 = 960. The lowest marker height the tests
// compute from it is 251 + 230 + 10 = 491.
const TChartGeometry Chart{251, 230, 40, 920, 960};  // a 1000 × 532 window

// Each input's index is its position in ys, so an index in the result tells which height it came
// from, even after sorting.
std::vector<TMarkerInput> AtHeights(const QList<int>& ys, QSize picture = QSize(16, 16))
{
    std::vector<TMarkerInput> lines;
    for (int i = 0; i < ys.size(); ++i)
        lines.push_back({ys[i], picture, i});
    return lines;
}

// Keeps the order of the layout, which is that of the sorted keys and not that of the input.
QList<int> PlacedHeights(const std::vector<TMarkerPlace>& places)
{
    QList<int> ys;
    for (const TMarkerPlace& p : places)
        ys << p.Y;
    return ys;
}

QList<int> PlacedIndices(const std::vector<TMarkerPlace>& places)
{
    QList<int> indices;
    for (const TMarkerPlace& p : places)
        indices << p.Index;
    return indices;
}

// A line with a quarter degree per pixel at 64 pixels a day, its maximum 19 pixels in: 7:07:30.
struct LabelFixture {
    TChartView View;
    TLineDef Line;
    TWavePhase Wave;
    // SetStart comes last because it reads the period, the scale and the chart's width set before
    // it.
    LabelFixture()
    {
        View.Geometry = Chart;
        View.Mashtab = 64;
        View.CurrentDate.Year = 2001;
        View.CurrentDate.Month = 3;
        View.CurrentDate.Day = 5;
        Line.Name = QStringLiteral("Марс");
        // 360 / 0.25 / 64 is 22.5 days a turn, so that 64 pixels a day give a step of 0.25
        // degrees.
        Line.Period = 360.0 / 0.25 / 64;
        Line.Visible = true;
        // The maximum lies at 90 degrees: (90 - 85.25) / 0.25 = 19 pixels. At 64 pixels a day that
        // is 19 x 22.5 minutes, or 427.5 minutes.
        SetStart(85.25);
    }
    // The wave at the line's step with this phase at the chart's left edge.
    void SetStart(double angle)
    {
        // The step is stored in the wave, so a test that changes the period or the width must call
        // this again before Labels.
        Wave.Step = PhaseStep(Line, View.Mashtab);
        Wave.StartAngle = angle;
        // With the default chart the end is 920 x 0.25 + 85.25 = 315.25 degrees, which takes in
        // 90, 180 and 270 but not 360.
        Wave.EndAngle = View.Geometry.ChartWidth * Wave.Step + angle;
    }
    std::vector<TDateLabel> Labels(int format) const { return CreateDateLabels(Line, Wave, View, format); }
};
}  // namespace

// Qt Test calls a slot once for each row that the slot of the same name with _data adds.
class TestMarkerLayout : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void spreading_data();
    void spreading();
    void equalHeightsOrderByIndexText();
    void keysOfEveryHeightOrderAsText();
    void heldOnLowerLimit_data();
    void heldOnLowerLimit();
    void placeMarker_data();
    void placeMarker();
    void dropPlace();
    void labelTexts_data();
    void labelTexts();
    void labelOnLeftEdgeIsEmpty();
    void shortPeriodLabelsOncePerColumn_data();
    void shortPeriodLabelsOncePerColumn();
    void noLabelAtEndAngle();
    void hiddenLineHasNoLabels();
    void maximumLabelOnTopWhenInverted();
};

// The height is padded to four digits and cut after five characters, so a longer one loses its
// last digits: 1234567 becomes 12345.
void TestMarkerLayout::keys_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::newRow("padded") << 7 << 3 << "0007=3";
    QTest::newRow("four digits") << 1234 << 10 << "1234=10";
    QTest::newRow("five digits") << 12345 << 1 << "12345=1";
    QTest::newRow("cut after five") << 1234567 << 2 << "12345=2";
}

void TestMarkerLayout::keys()
{
    QFETCH(int, y);
    QFETCH(int, index);
    QFETCH(QString, key);
    QCOMPARE(MarkerKey(y, index), key);
}

// The pictures are 16 high. Of two that overlap the upper gives way: 100 and 105 overlap by 11, so
// 100 goes up to 89. Of three the middle one stays and its neighbours move to 101 - 16 = 85 and
// 101 + 16 = 117. At 10 and 10 going up would end at -6, so the second goes down to 26.
void TestMarkerLayout::spreading_data()
{
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<QList<int>>("placed");
    QTest::newRow("one line") << QList<int>{120} << QList<int>{120};
    QTest::newRow("two at the same height") << QList<int>{100, 100} << QList<int>{84, 100};
    QTest::newRow("100, 105, 200") << QList<int>{100, 105, 200} << QList<int>{89, 105, 200};
    QTest::newRow("100, 101, 102") << QList<int>{100, 101, 102} << QList<int>{85, 101, 117};
    QTest::newRow("near the top the second moves down") << QList<int>{10, 10} << QList<int>{10, 26};
    QTest::newRow("apart") << QList<int>{50, 300} << QList<int>{50, 300};
}

void TestMarkerLayout::spreading()
{
    QFETCH(QList<int>, heights);
    QFETCH(QList<int>, placed);
    QCOMPARE(PlacedHeights(LayoutMarkers(AtHeights(heights), LeftEdge, Chart)), placed);
}

void TestMarkerLayout::equalHeightsOrderByIndexText()
{
    std::vector<TMarkerInput> lines;
    for (int i = 0; i <= 10; ++i)
        lines.push_back({50 + 40 * (i == 9 || i == 10 ? 0 : i + 2), QSize(16, 16), i});
    const QList<int> order = PlacedIndices(LayoutMarkers(lines, LeftEdge, Chart));
    // Keys compare as text, so index 10 comes before index 9.
    QCOMPARE(order.mid(0, 2), (QList<int>{10, 9}));
}

void TestMarkerLayout::keysOfEveryHeightOrderAsText()
{
    // Keys "10000=0", "99999=1", "10000=2", "9999=3", "0007=4", "-123=5", "00-5=6": the last reads back as 0.
    const auto places =
        LayoutMarkers(AtHeights({100000, 99999, 10000, 9999, 7, -123, -5}, QSize(1, 1)), LeftEdge, Chart);
    // As text a minus sign sorts before the digits, and a digit before the equals sign, which is
    // why 99999 comes before 9999. Pictures one pixel in size keep spreading out of the result.
    QCOMPARE(PlacedIndices(places), (QList<int>{5, 6, 4, 0, 2, 1, 3}));
    const int limit = Chart.ChartMidY + Chart.Amplitude + 10;
    // The placed height is what the key's text reads back as, and then no more than the limit.
    QCOMPARE(PlacedHeights(places), (QList<int>{-123, 0, 7, limit, limit, limit, limit}));
}

void TestMarkerLayout::heldOnLowerLimit_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("x");
    const int width = 20;
    // The step inwards is the picture's width and one pixel: 40 - 3 + 21 = 58 on the left, 960 + 1
    // - 21 = 940 on the right.
    QTest::newRow("left edge moves right") << int(LeftEdge) << Chart.ChartLeft - 3 + width + 1;
    QTest::newRow("right edge moves left") << int(RightEdge) << Chart.ChartRight + 1 - (width + 1);
}

void TestMarkerLayout::heldOnLowerLimit()
{
    QFETCH(int, edge);
    QFETCH(int, x);
    const int limit = Chart.ChartMidY + Chart.Amplitude + 10;
    const auto places = LayoutMarkers(AtHeights({limit + 1, limit + 500}, QSize(20, 12)), edge, Chart);
    QCOMPARE(places[0].Y, limit);
    QCOMPARE(places[0].X, x);
    QCOMPARE(places[1].Y, limit);
    // Both markers end at the same height, so they are told apart sideways, again by 20 + 1
    // pixels.
    QCOMPARE(std::abs(places[1].X - places[0].X), 21);
    // A marker above the limit stays at its edge.
    const auto single = LayoutMarkers(AtHeights({limit}), edge, Chart);
    // Exactly on the limit does not count as past it, so the marker keeps column 37 or 961.
    QCOMPARE(single[0].X, edge == LeftEdge ? Chart.ChartLeft - 3 : Chart.ChartRight + 1);
}

void TestMarkerLayout::placeMarker_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("left: right side at x") << int(LeftEdge) << QPoint(37 - 30, 100 - 7);
    QTest::newRow("right: left side at x") << int(RightEdge) << QPoint(37, 100 - 7);
}

void TestMarkerLayout::placeMarker()
{
    QFETCH(int, edge);
    QFETCH(QPoint, topLeft);
    QCOMPARE(PlaceMarker(37, 100, edge, QSize(30, 15), QSize(30, 15)), std::optional<QPoint>(topLeft));
    // An edge that is neither left nor right gives no place at all.
    QVERIFY(!PlaceMarker(37, 100, 3, QSize(30, 15), QSize(30, 15)));
}

void TestMarkerLayout::dropPlace()
{
    // The picture's corner lies a third of its size up and left of the point: 30 / 3 = 10 and 15 /
    // 3 = 5.
    QCOMPARE(DropPlace(QPoint(300, 200), QSize(30, 15)), QPoint(290, 195));
}

// The format is a sum of bits: 1 the name, 2 the kind of point, 4 the date, 8 the time, 16 the
// line's colour. Date and time bring their own leading space, even when they stand first, and
// minutes are not padded.
void TestMarkerLayout::labelTexts_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lineColour");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("language");
    const int ru = int(TLanguage::Russian);
    const int en = int(TLanguage::English);
    const QString mars = QStringLiteral("Марс");
    QTest::newRow("15") << 15 << "Марс-мак. 5.3.2001 7:7" << false << mars << ru;
    QTest::newRow("4") << 4 << " 5.3.2001" << false << mars << ru;
    QTest::newRow("2") << 2 << "мак." << false << mars << ru;
    QTest::newRow("none: empty but present") << 0 << "" << false << mars << ru;
    QTest::newRow("line colour") << 16 + 8 << " 7:7" << true << mars << ru;
    // The name cannot turn the point and the date after it around.
    QTest::newRow("override in the name") << 15 << "Марс-мак. 5.3.2001 7:7" << false << "\u202EМарс" << ru;
    QTest::newRow("Hebrew name") << 15 << "\u2068מאדים\u2069-мак. 5.3.2001 7:7" << false << "מאדים" << ru;
    // English names the kind in English and puts the month first; the line's name is the user's.
    QTest::newRow("English") << 15 << "Марс-max 3/5/2001 7:7" << false << mars << en;
    QTest::newRow("English, the point alone") << 2 << "max" << false << mars << en;
}

void TestMarkerLayout::labelTexts()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(bool, lineColour);
    QFETCH(QString, name);
    QFETCH(int, language);
    // A named object lives to the end of the function, so the language still holds when the labels
    // are made below.
    const TShownLanguageScope shown{TLanguage(language)};
    LabelFixture f;
    f.Line.Name = name;
    const auto labels = f.Labels(format);
    QCOMPARE(labels.size(), size_t(3));  // мак. at 19, мин. at 739, 0- at 180 degrees
    QCOMPARE(labels[0].Text, text);
    QCOMPARE(labels[0].LineColour, lineColour);
    QCOMPARE(labels[0].Column, Chart.ChartLeft + 19);
    QCOMPARE(labels[0].Top, WaveYAt(f.Wave, f.View.Geometry, 19) + 3);
}

void TestMarkerLayout::labelOnLeftEdgeIsEmpty()
{
    LabelFixture f;
    // The maximum now falls on column 0. Its label stays in the list, but without text and without
    // the line's colour, although format 31 asks for both.
    f.SetStart(90);
    const auto labels = f.Labels(31);
    QCOMPARE(labels.front().Column, Chart.ChartLeft);
    QCOMPARE(labels.front().Text, QString());
    QVERIFY(!labels.front().LineColour);
}

void TestMarkerLayout::shortPeriodLabelsOncePerColumn_data()
{
    QTest::addColumn<double>("period");
    QTest::newRow("two and a half turns a pixel") << 360.0 / 900 / 64;
    // At 64 pixels a day this period gives a step of 900 degrees, so each pixel passes every angle
    // at least twice.
    QTest::newRow("the shortest period") << MinPeriod;
}

void TestMarkerLayout::shortPeriodLabelsOncePerColumn()
{
    QFETCH(double, period);
    LabelFixture f;
    f.Line.Period = period;
    f.Line.flDopLine_8 = f.Line.flDopLine_16 = f.Line.flDopLine_32 = true;
    f.SetStart(0.5);
    const std::vector<TDateLabel> labels = f.Labels(31);
    // Every kind of point falls on every column; one label of each kind per column is all there is to see.
    const int kinds = 2 + 2 + 4 + 8 + 16;
    // Both end columns count, hence 921 columns and 32 x 921 = 29472 labels.
    QCOMPARE(labels.size(), size_t(kinds * (Chart.ChartWidth + 1)));
    // Within one angle the columns only grow; each new angle starts again from the left.
    int restarts = 0;
    for (size_t i = 1; i < labels.size(); ++i)
        restarts += labels[i].Column <= labels[i - 1].Column ? 1 : 0;
    // The first angle needs no restart, so 32 kinds give 31.
    QCOMPARE(restarts, kinds - 1);
}

void TestMarkerLayout::noLabelAtEndAngle()
{
    LabelFixture f;
    f.View.Geometry.ChartWidth = 720;  // from the maximum at 90 to the minimum exactly at the end
    f.SetStart(90);
    // 720 x 0.25 + 90 is exact in binary floating point, so the minimum really lies on the end and
    // not beside it.
    QCOMPARE(f.Wave.EndAngle, 270.0);
    const auto labels = f.Labels(2);
    QStringList texts;
    for (const auto& label : labels)
        texts << label.Text;
    // The maximum on the left edge has no text, 180 degrees gives the zero point, and the minimum
    // at 270 is left out because the end itself is excluded.
    QCOMPARE(texts, (QStringList{"", "0-"}));
}

void TestMarkerLayout::hiddenLineHasNoLabels()
{
    LabelFixture f;
    f.Line.Visible = false;
    QVERIFY(f.Labels(15).empty());
}

void TestMarkerLayout::maximumLabelOnTopWhenInverted()
{
    LabelFixture f;
    f.Line.Pol_popr[0] = 180;
    // Replaces the wave from the constructor, which knew nothing of the correction of 180 degrees.
    f.Wave = WaveAfter(f.Line, 0, 1.3, f.View.Mashtab, f.View.Geometry.ChartWidth);
    for (const auto& label : f.Labels(2)) {
        // A label hangs 3 pixels below the wave. Heights grow downwards, so a maximum must have
        // the small one; a pixel either way is left for rounding.
        const int wave = label.Top - 3;
        if (label.Text == QStringLiteral("мак."))
            QVERIFY(wave <= Chart.ChartMidY - Chart.Amplitude + 1);
        if (label.Text == QStringLiteral("мин."))
            QVERIFY(wave >= Chart.ChartMidY + Chart.Amplitude - 1);
    }
}

QTEST_GUILESS_MAIN(TestMarkerLayout)
#include "tst_markerlayout.moc"
