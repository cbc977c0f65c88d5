/*
 * Checks the texts shown for the pointer's place on the chart: the panel's date and time, and the
 * name of the line under the pointer with the kind of point hit. The date tests turn a pointer x
 * into a moment with DateUnderPointer and then into the two panel texts. The wave tests use lines
 * whose phase can be read off the pixel offset, and ask HitWave about one line or LineUnderPointer
 * about a whole model. Pixels are measured from ChartLeft, so the geometry is computed before
 * anything else.
 */
#include "ChartModel.h"
#include "LanguageKit.h"
#include "PointerTrack.h"
#include "TempWorkDir.h"

#include <QTest>

namespace {
// The scale is 50 pixels a day, so 25 pixels are 12 hours and one pixel is 28.8 minutes. With
// atStart the current date stands at the chart's left edge, otherwise further in. The year is
// signed, which lets rows use years before year 1.
TChartView State(bool atStart, int outerWidth, int year, int month, int day)
{
    TChartView state;
    state.Geometry = ComputeGeometry(outerWidth, 532, 30);
    state.CurrentDatePos = atStart;
    state.Mashtab = 50;
    state.CurrentDate.Year = static_cast<int16_t>(year);
    state.CurrentDate.Month = static_cast<uint16_t>(month);
    state.CurrentDate.Day = static_cast<uint16_t>(day);
    return state;
}

// A visible line with one degree of displayed phase per pixel, so that the phase at offset x is x.
std::unique_ptr<TLine> DegreeLine(const TChartGeometry& g, int number, const QString& name, int correction = 0)
{
    auto line = std::make_unique<TLine>(number);
    // A turn of 360 days at one day a pixel gives one degree a pixel. The correction shifts the
    // displayed phase: with 180, offset 270 shows (270 + 180) mod 360 = 90.
    line->Data.Period = 360;
    line->Data.Name = name;
    line->Data.Pol_popr[0] = correction;
    line->Data.flDopLine_8 = true;
    line->Data.flDopLine_16 = true;
    line->SetVisible(true);
    // One pixel a day, for a man born on the current date at the chart's left edge.
    TChartView view;
    // Place works from this geometry and scale, so both are set before the call; the tests then
    // read the result through ShownWave.
    view.Geometry = g;
    view.Mashtab = 1;
    line->Place(TChartPerson{QString(), view.CurrentDate, 0}, view);
    return line;
}
}  // namespace

// Each _data slot fills the table for the slot it is named after, which Qt Test runs once per row.
// QFETCH finds a column by its name and type, so a column and its fetch must change together.
class TestPointerTrack : public QObject {
    Q_OBJECT
private slots:
    void panelTexts_data();
    void panelTexts();
    void leftOfChartChangesNothing_data();
    void leftOfChartChangesNothing();
    void pointTexts_data();
    void pointTexts();
    void firstVisibleLineNamed();
    void offTheWaveNamesNothing();
};

void TestPointerTrack::panelTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    const int ru = int(TLanguage::Russian);
    const int en = int(TLanguage::English);
    // 25 / 50 of a day is 12 hours. Hours and minutes are not padded, hence 12:0.
    QTest::newRow("half a day") << ru << true << 1000 << 2001 << 25 << " Дата: 1.3.2001"
                                << " Время: 12:0";
    QTest::newRow("one day") << ru << true << 1000 << 2001 << 50 << " Дата: 2.3.2001"
                             << " Время: 0:0";
    // 1000 / 50 is 20 days, and 1 March plus 20 days is 21 March: a pointer past the right edge
    // still gets a date.
    QTest::newRow("right of the chart") << ru << true << 1000 << 2001 << 1000 << " Дата: 21.3.2001"
                                        << " Время: 0:0";
    // Here the left edge lies five days before 1 March, on 24 February. One pixel adds 28.8
    // minutes, which is cut to 28 and not rounded to 29.
    QTest::newRow("middle: five days before") << ru << false << 600 << 2001 << 1 << " Дата: 24.2.2001"
                                              << " Время: 0:28";
    // 5 / 50 of a day is 2.4 hours, told as 2:24.
    QTest::newRow("year before year 1") << ru << true << 1000 << -500 << 5 << " Дата: 1.3.-500"
                                        << " Время: 2:24";
    // English puts the month first, as its dates do everywhere.
    QTest::newRow("English") << en << true << 1000 << 2001 << 25 << " Date: 3/1/2001"
                             << " Time: 12:0";
    QTest::newRow("English, year before year 1") << en << true << 1000 << -500 << 1000 << " Date: 3/21/-500"
                                                 << " Time: 0:0";
}

void TestPointerTrack::panelTexts()
{
    QFETCH(int, language);
    QFETCH(bool, atStart);
    QFETCH(int, outerWidth);
    QFETCH(int, year);
    QFETCH(int, offset);
    QFETCH(QString, date);
    QFETCH(QString, time);
    const TChartView state = State(atStart, outerWidth, year, 3, 1);
    const auto moment = DateUnderPointer(state, state.Geometry.ChartLeft + offset);
    QVERIFY(moment);
    // The text functions get only the moment, so the language reaches them from outside. The scope
    // needs a name: an unnamed object would be gone before the texts are made.
    const TShownLanguageScope shown{TLanguage(language)};
    QCOMPARE(PanelDateText(*moment), date);
    QCOMPARE(PanelTimeText(*moment), time);
}

void TestPointerTrack::leftOfChartChangesNothing_data()
{
    QTest::addColumn<int>("offset");
    // The edge itself has no date either; offset 1 is the first that does.
    QTest::newRow("at the left edge") << 0;
    QTest::newRow("left of it") << -10;
}

void TestPointerTrack::leftOfChartChangesNothing()
{
    QFETCH(int, offset);
    const TChartView state = State(true, 1000, 2001, 3, 1);
    QVERIFY(!DateUnderPointer(state, state.Geometry.ChartLeft + offset));
}

void TestPointerTrack::pointTexts_data()
{
    QTest::addColumn<int>("correction");
    QTest::addColumn<bool>("eighths");
    QTest::addColumn<bool>("sixteenths");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    // A point is named within one degree of its phase: offset 1 still counts as the zero at 0,
    // offset 2 does not. The maximum at 90 is tried at 91, the minimum at 270 at 269.
    QTest::newRow("first zero") << 0 << true << true << 1 << " - Первая нулевая точка";
    QTest::newRow("just off the first zero") << 0 << true << true << 2 << "";
    QTest::newRow("second zero") << 0 << true << true << 180 << " - Вторая нулевая точка";
    QTest::newRow("maximum") << 0 << true << true << 91 << " - Точка максимума";
    QTest::newRow("minimum") << 0 << true << true << 269 << " - Точка минимума";
    QTest::newRow("1/8") << 0 << true << true << 135 << " - 1/8";
    // 225 is 5/8 of the turn. Eighths are named even with both flags off; only the finer fractions
    // depend on them.
    QTest::newRow("1/8 without its flag") << 0 << false << false << 225 << " - 1/8";
    // 3/16 of 360 is 67.5, half a degree from offset 68.
    QTest::newRow("1/16") << 0 << true << true << 68 << " - 1/16";
    QTest::newRow("1/16 needs the 1/8 flag") << 0 << false << true << 68 << "";
    // 1/32 of 360 is 11.25, which is 0.75 from offset 12.
    QTest::newRow("1/32") << 0 << true << true << 12 << " - 1/32";
    QTest::newRow("1/32 needs the 1/16 flag") << 0 << true << false << 12 << "";
    // With a correction of 180 the two zero points trade names, while the maximum goes by the
    // displayed phase alone.
    QTest::newRow("180: first zero at displayed 180") << 180 << true << true << 0 << " - Первая нулевая точка";
    QTest::newRow("180: second zero at displayed 0") << 180 << true << true << 180 << " - Вторая нулевая точка";
    QTest::newRow("180: maximum stays at 90") << 180 << true << true << 270 << " - Точка максимума";
}

void TestPointerTrack::pointTexts()
{
    QFETCH(int, correction);
    QFETCH(bool, eighths);
    QFETCH(bool, sixteenths);
    QFETCH(int, x);
    QFETCH(QString, text);
    const TChartGeometry g = ComputeGeometry(1000, 532, 30);
    const auto line = DegreeLine(g, 6, QStringLiteral("Солнце"), correction);
    line->Data.flDopLine_8 = eighths;
    line->Data.flDopLine_16 = sixteenths;
    QString got;
    // One pixel off the wave in y is still a hit. HitWave returns true even where no point is near
    // and the text stays empty, so the hit and the text are checked apart.
    QVERIFY(HitWave(
        line->Data, TChartPerson{}, line->ShownWave(), g, g.ChartLeft + x, WaveYAt(line->ShownWave(), g, x) + 1, got));
    QCOMPARE(got, text);
}

void TestPointerTrack::firstVisibleLineNamed()
{
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.View.Geometry = ComputeGeometry(1000, 532, 30);
    const TChartGeometry& g = model.View.Geometry;
    // The three lines share one wave, so only visibility and list order decide which is named: the
    // hidden first is passed over and the second wins over the third.
    model.LineList.push_back(DegreeLine(g, 5, QStringLiteral("Скрытая")));
    model.LineList.push_back(DegreeLine(g, 6, QStringLiteral("Солнце")));
    model.LineList.push_back(DegreeLine(g, 9, QStringLiteral("Меркурий")));
    model.LineList.front()->SetVisible(false);
    const int x = 90;
    const auto named = LineUnderPointer(model, g.ChartLeft + x, WaveYAt(model.LineList[1]->ShownWave(), g, x));
    QCOMPARE(named, std::optional<QString>(QStringLiteral(" Солнце - Точка максимума")));
    // A name's own override cannot turn the kind of point after it around.
    model.LineList[1]->Data.Name = QStringLiteral("\u202EСолнце");
    // U+202E is the right-to-left override. The result must equal the one for the plain name, so
    // the character may not reach the text.
    QCOMPARE(LineUnderPointer(model, g.ChartLeft + x, WaveYAt(model.LineList[1]->ShownWave(), g, x)), named);
}

void TestPointerTrack::offTheWaveNamesNothing()
{
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.View.Geometry = ComputeGeometry(1000, 532, 30);
    const TChartGeometry& g = model.View.Geometry;
    model.LineList.push_back(DegreeLine(g, 6, QStringLiteral("Солнце")));
    // Two pixels off is past the tolerance, where pointTexts still hits at one.
    QVERIFY(!LineUnderPointer(model, g.ChartLeft + 40, WaveYAt(model.LineList[0]->ShownWave(), g, 40) + 2));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, as
// below.
QTEST_GUILESS_MAIN(TestPointerTrack)
#include "tst_pointertrack.moc"
