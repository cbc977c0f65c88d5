/*
 * Tests of the chart model against small working directories: each test that loads data writes
 * kelvora.ini and pictures, or copies the delivered data, into its own TempWorkDir, then loads a
 * TChartModel from that path and checks its lines, settings, messages and phases. Loading has to
 * come before anything that looks at lines, and a view changed by direct assignment reaches the
 * shown waves only after UpdatePhases or a setter that recomputes them. The helpers at the top
 * turn points, lists, streams and values into plain texts, so that results reached by different
 * routes can be compared directly. The two-person tests use them to show that one set of line
 * definitions serves several persons unchanged.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "DateKit.h"
#include "KritPointList.h"
#include "KritPointStream.h"
#include "KritPoints.h"
#include "LineValues.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
// A complete section that names no picture, so it loads only where default.bmp exists. Tests put
// it after a faulty section to show that loading goes on past the fault.
const QByteArray MarsSection = "[Line_11]\r\nName=Марс\r\nPeriod=686.98\r\nColor=255\r\n";

// Comparing the texts as a whole list checks their number and order too, and a failed comparison
// shows the unexpected text instead of a bare false.
QStringList Texts(const MessageRecorder& recorder)
{
    QStringList texts;
    for (const MessageRequest& m : recorder.Messages)
        texts << m.Text;
    return texts;
}

// One person's waves and critical points of a month, computed from the definitions alone.
struct TPersonChart {
    std::vector<TWavePhase> Waves;
    QStringList Points;
    QStringList Values;  // at the current date
    QImage Drawn;
};

// Both sides of a drawing comparison start from this image. QImage leaves new pixels
// uninitialized, so without the white fill two equal drawings could differ in the untouched
// background.
QImage BlankChart(const TChartView& view)
{
    // The extra pixel makes the column at ChartRight itself part of the image; the height puts
    // ChartMidY on the middle row, with as many rows above it as below.
    QImage image(view.Geometry.ChartRight + 1, 2 * view.Geometry.ChartMidY + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The notes key is joined to the visible line so that two points that read the same but lead to
// different notes still compare as different.
QStringList PointTexts(const std::vector<KritPointEntry>& entries)
{
    QStringList texts;
    for (const KritPointEntry& entry : entries)
        texts << KritPointLine(entry) + entry.InfoKey();
    return texts;
}

// Works from the definitions and the given person only and never reads ShownWave or DayOffset, so
// its result is independent of whom the model currently shows. twoPersonsFromOneSetOfLines
// compares it with what the model itself shows.
TPersonChart ChartFor(const TChartModel& model, const TChartPerson& person)
{
    TPersonChart chart;
    // The start comes from the same view as the waves, so the points cover the 30 days from the
    // chart's left edge, not from the current date.
    const double S = ComputeDayOffset(person, model.View);
    std::vector<KritPointEntry> entries;
    for (const auto& line : model.LineList) {
        const TLineDef& definition = line->Data;
        chart.Waves.push_back(WavePhase(definition, person, model.View));
        ListKritPoints(definition, line->Number, person, entries, S, S + 30);
    }
    chart.Points = PointTexts(entries);
    chart.Values = LineValuesTextLines(ComputeLineValues(model, person, DateToJD(model.View.CurrentDate)));
    chart.Drawn = BlankChart(model.View);
    QPainter canvas(&chart.Drawn);
    // Waves was filled in LineList order, so index i pairs each definition with its own wave.
    for (size_t i = 0; i < model.LineList.size(); ++i)
        DrawWave(canvas, model.LineList[i]->Data, chart.Waves[i], model.View.Geometry, 1, 1);
    canvas.end();
    return chart;
}

// Each entry of a built list as the list shows it, with the key of its notes.
QStringList ListTexts(const TKritPointList& list)
{
    QStringList texts;
    for (size_t i = 0; i < list.size(); ++i)
        texts << list.Line(i) + list.LabelOf(i).InfoKey();
    return texts;
}

// Builds each text in the same form as ListTexts, line followed by notes key, so that the streamed
// and the built list can be compared entry by entry. It reads the stream to its end, so a stream
// can be listed only once.
QStringList StreamTexts(TKritPointStream& stream)
{
    QStringList texts;
    TKritPoint point;
    while (stream.Next(point)) {
        const TKritPointLabel& label = stream.LabelOf(point);
        // AppendKritPointLine adds to the text it is given, so every point needs a fresh string.
        QString text;
        AppendKritPointLine(text, UnpackMoment(point.Moment), label.LineName, label.PointName);
        texts << text + label.InfoKey();
    }
    return texts;
}

// What the chart, the list window, the values panel and the coincidence bands show of one person over a year from
// the current date.
struct TPersonLists {
    std::vector<TWavePhase> Waves;
    QStringList List;
    QStringList Streamed;
    qint64 Counted = 0;
    QStringList Coincident;
    QStringList Values;
    QStringList Bands;  // where each coincidence band stands on the chart, and its hint
};

// Gathers the results for one person by passing that person explicitly, so the same call works for
// a model shared by several persons and for a model of that person alone.
TPersonLists ListsFor(const TChartModel& model, const TChartPerson& person)
{
    TPersonLists lists;
    for (const auto& line : model.LineList)
        lists.Waves.push_back(WavePhase(line->Data, person, model.View));
    const double birthJD = DateToJD(person.Birth);
    // S and E count days from the birth, not calendar dates. For a birth on 5 March 1960 and the
    // current date 1 March 2024, S is about 23372 and E lies 365 days later.
    const double S = DateToJD(model.View.CurrentDate) - birthJD;
    const double E = S + 365;
    // The built list is a temporary that lives to the end of this statement; ListTexts copies the
    // texts out before it goes.
    lists.List = ListTexts(*BuildKritPointList(model, person, S, E));
    TKritPointStream stream(model, person, S, E);
    lists.Streamed = StreamTexts(stream);
    // The count is taken by its own function rather than from the list above, so the test can
    // check that the two agree.
    lists.Counted = CountKritPointList(model, person, S, E);
    const TCoincidenceRule rule{48, 3};
    lists.Coincident = CoincidenceLines(model, person, S, E, TKritPointFilter(), rule, nullptr);
    // A quarter of a day past the current date, that is six hours on, so that values at a moment
    // within the day are covered as well.
    lists.Values = LineValuesTextLines(ComputeLineValues(model, person, DateToJD(model.View.CurrentDate) + 0.25));
    for (const TChartCoincidence& band : ChartCoincidences(model, person, TKritPointFilter(), rule))
        lists.Bands << QStringLiteral("%1-%2 %3").arg(band.FirstX).arg(band.LastX).arg(band.Hint);
    // The bands are written with their pixel columns, so a band with the right hint at the wrong
    // place on the chart still shows as a difference.
    return lists;
}

// Keeps the order of LineList, so comparing with this result checks the order of the lines as well
// as which ones were loaded.
std::vector<int> Numbers(const TChartModel& model)
{
    std::vector<int> numbers;
    for (const auto& line : model.LineList)
        numbers.push_back(line->Number);
    return numbers;
}
}  // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data is not a test itself
// but fills the rows for the slot of the same name without the ending. No state is kept between
// tests, so they can run alone or in any order.
class TestChartModel : public QObject {
    Q_OBJECT
private slots:
    void emptyWorkingDirectory();
    void deliveredDataLoadsEveryPlanet();
    void missingColorToldOnce();
    void sectionNamesWithoutNumberIgnored();
    void sameNumberTwiceGivesOneLine();
    void sharedPicturesReadPerFile();
    void findLineFollowsTheList_data();
    void findLineFollowsTheList();
    void unusablePeriodToldAndSkipped();
    void badPictureSkippedSilently();
    void scaleSetting_data();
    void scaleSetting();
    void displaySettings();
    void additionalObjectsCounted();
    void phasesFollowDates();
    void twoPersonsFromOneSetOfLines();
    void twoPersonsListedAsTheirOwnCharts_data();
    void twoPersonsListedAsTheirOwnCharts();
    void initialDataModifiedRule_data();
    void initialDataModifiedRule();
    void scaleChange();
    void newSizeMovesPhases_data();
    void newSizeMovesPhases();
    void lineNumberFromSection_data();
    void lineNumberFromSection();
};

// With no kelvora.ini and no pictures, each reading step has to fall back to defaults without a
// message.
void TestChartModel::emptyWorkingDirectory()
{
    TempWorkDir dir;
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    QVERIFY(model.LoadLines().empty());
    model.ReadDisplaySettings();
    model.LoadInfoPoints();
    QVERIFY(model.LineList.empty());
    QCOMPARE(model.View.Mashtab, 50);
    QVERIFY(model.View.CurrentDatePos);
    QCOMPARE(model.FontName, QStringLiteral("Times New Roman"));
    QCOMPARE(model.FontSize, 8);
    QCOMPARE(model.FontCharset, 204);
    QCOMPARE(model.FontDataSize, 8);
    QVERIFY(!model.flData);
    QCOMPARE(model.FormatData, 0);
    QVERIFY(model.InfoPoints.Lines.isEmpty());
    QVERIFY(recorder.Messages.isEmpty());
    // Reading must not create the settings file as a side effect.
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("kelvora.ini"))));
}

void TestChartModel::deliveredDataLoadsEveryPlanet()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    const std::vector<int> appended = model.LoadLines();
    QCOMPARE(Texts(recorder), QStringList());
    std::vector<int> expected;
    for (int n = 0; n <= 18; ++n)
        expected.push_back(n);
    QCOMPARE(appended, expected);
    QCOMPARE(Numbers(model), expected);
    QCOMPARE(model.LastLineNumber, 18);
    QCOMPARE(model.CountAddObjects(), 0);
    QCOMPARE(model.FindLine(6)->Data.Name, QStringLiteral("Солнце"));
    // Pol_popr is indexed by the person's Pol, so these two lines are shifted by half a turn for
    // opposite values of it.
    QCOMPARE(model.FindLine(7)->Data.Pol_popr[1], 180);
    QCOMPARE(model.FindLine(8)->Data.Pol_popr[0], 180);
    for (const auto& line : model.LineList) {
        QVERIFY(!line->Picture.isNull());
        QVERIFY(line->Data.Visible);
        QVERIFY(line->Data.flDopLine_8);
        QVERIFY(!line->Data.flDopLine_16);
    }
}

// Section 3 has a name and a usable period, so the missing Color alone makes it count as not
// existing. It is reported once and left out, and the next section still loads.
void TestChartModel::missingColorToldOnce()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_3]\r\nName=Без цвета\r\nPeriod=10\r\n" + MarsSection);
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    model.LoadLines();
    QCOMPARE(Texts(recorder), QStringList{QStringLiteral("Линии под номером 3 не существует в файле описания!")});
    QCOMPARE(recorder.Messages.first().HelpContext, 0);
    QCOMPARE(recorder.Messages.first().Icon, MsgIcon::Error);
    QCOMPARE(recorder.Messages.first().Buttons, MsgButtons::OkHelp);
    QCOMPARE(Numbers(model), std::vector<int>{11});
    QCOMPARE(model.LastLineNumber, 11);
}

// Several of these sections hold a Color, so only their names keep them from being taken for
// lines. If one were taken, there would be a message or an extra number in the list.
void TestChartModel::sectionNamesWithoutNumberIgnored()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\r\nMashtab=50\r\n[Notes]\r\nColor=1\r\n[Line_x]\r\nColor=1\r\n[Line_1_2]\r\nColor=1\r\n"
            + MarsSection);
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    model.LoadLines();
    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(Numbers(model), std::vector<int>{11});
}

// All three section names yield 7. The repeats hold no keys, so treating them as lines of their
// own would bring a message or a second entry; instead the number is appended once, with the data
// of [Line_7].
void TestChartModel::sameNumberTwiceGivesOneLine()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_7]\r\nName=Луна\r\nPeriod=27.3217\r\nColor=5\r\n[line_07]\r\n[Foo_7]\r\n");
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    QCOMPARE(model.LoadLines(), std::vector<int>{7});
    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(Numbers(model), std::vector<int>{7});
    QCOMPARE(model.FindLine(7)->Data.Name, QStringLiteral("Луна"));
}

// Lines that name the same file, or none and so use default.bmp, get equal pictures, yet each
// holds one it can change alone. The two files differ in size, which tells the lines apart by
// their source.
void TestChartModel::sharedPicturesReadPerFile()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"), 16, 12);
    dir.WritePicture(QStringLiteral("wide.bmp"), 20, 10);
    QByteArray ini;
    for (const char* picture : {"", "wide.bmp", "", "missing.bmp", "wide.bmp"}) {
        // The next number comes from the sections written so far: with two sections already in the
        // text, the count of 2 gives Line_3.
        const QByteArray n = QByteArray::number(ini.count("[Line_") + 1);
        ini += "[Line_" + n + "]\r\nName=L" + n + "\r\nPeriod=10\r\nColor=1\r\n";
        if (*picture)
            ini += QByteArray("BitmapName=") + picture + "\r\n";
    }
    dir.Write(QStringLiteral("kelvora.ini"), ini);
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    QCOMPARE(model.LoadLines(), (std::vector<int>{1, 2, 3, 5}));
    QCOMPARE(model.FindLine(1)->Picture.size(), QSize(16, 12));
    QCOMPARE(model.FindLine(2)->Picture.size(), QSize(20, 10));
    QCOMPARE(model.FindLine(3)->Picture.size(), QSize(16, 12));
    QCOMPARE(model.FindLine(5)->Picture.size(), QSize(20, 10));
    // A line's picture is its own to change: the others keep theirs.
    model.FindLine(5)->Picture.fill(Qt::black);
    QCOMPARE(model.FindLine(2)->Picture.pixelColor(0, 0), QColor(Qt::white));
}

// The rows cover changes made through the model and changes made straight to LineList, of which
// the model gets no notice.
void TestChartModel::findLineFollowsTheList_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("loaded") << QString();
    QTest::newRow("removed in the middle") << QStringLiteral("remove");
    QTest::newRow("removed and loaded again") << QStringLiteral("reload");
    QTest::newRow("appended without the model") << QStringLiteral("append");
    // This change leaves the list as long as before, so an index that compared only the length
    // would not notice it.
    QTest::newRow("last replaced without the model") << QStringLiteral("replace");
    QTest::newRow("shrunk without the model") << QStringLiteral("shrink");
    QTest::newRow("reordered without the model") << QStringLiteral("reverse");
}

// FindLine has to agree with a plain search of LineList after every kind of change, so any index
// behind it must detect that the list was altered from outside.
void TestChartModel::findLineFollowsTheList()
{
    QFETCH(QString, change);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    model.LoadLines();
    // Every line looked up once, so that a stale answer would show.
    for (int n = 0; n <= 18; ++n)
        QVERIFY(model.FindLine(n));
    if (change == u"remove")
        model.RemoveLine(5);
    if (change == u"reload") {
        model.RemoveLine(5);
        QCOMPARE(model.CreateLineFromSection(5), TChartModel::LineLoad::Created);
    }
    if (change == u"append")
        model.LineList.push_back(std::make_unique<TLine>(40));
    if (change == u"replace") {
        model.LineList.pop_back();
        model.LineList.push_back(std::make_unique<TLine>(41));
    }
    if (change == u"shrink") {
        model.LineList.pop_back();
        model.LineList.pop_back();
    }
    if (change == u"reverse")
        std::reverse(model.LineList.begin(), model.LineList.end());
    // The newest numbers first: they are the ones a stale index would miss.
    for (int n = 42; n >= -1; --n) {
        // The search is the reference answer. The range from 42 down to -1 goes past both ends of
        // the numbers in use, so a null result for unknown numbers is checked too.
        const auto it = std::find_if(
            model.LineList.begin(), model.LineList.end(), [n](const auto& line) { return line->Number == n; });
        TLine* expected = it == model.LineList.end() ? nullptr : it->get();
        QVERIFY2(model.FindLine(n) == expected, qPrintable(QStringLiteral("line %1").arg(n)));
    }
}

// A zero period cannot give a step per day, so the line is reported and left out, under a
// different text than a missing Color.
void TestChartModel::unusablePeriodToldAndSkipped()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_20]\r\nName=Ноль\r\nPeriod=0\r\nColor=1\r\n" + MarsSection);
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    model.LoadLines();
    QCOMPARE(
        Texts(recorder), QStringList{QStringLiteral("Линия под номером 20 имеет неверный период в файле описания!")});
    QCOMPARE(Numbers(model), std::vector<int>{11});
    // The skipped line still counts here: 11 is the only line loaded, but its number is below 20.
    QCOMPARE(model.LastLineNumber, 20);
}

void TestChartModel::badPictureSkippedSilently()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(
        QStringLiteral("kelvora.ini"), "[Line_20]\r\nPeriod=5\r\nColor=1\r\nBitMapName=absent.bmp\r\n" + MarsSection);
    MessageRecorder recorder;
    TChartModel model(dir.Path());
    QCOMPARE(model.LoadLines(), std::vector<int>{11});
    QVERIFY(recorder.Messages.isEmpty());
}

// A scale that is not a positive number falls back to 50, and a missing CurrentDatePos means the
// current date stands at the start. The value 0x20 is read as hexadecimal, giving 32, and 2000
// passes without being cut down.
void TestChartModel::scaleSetting_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<bool>("atStart");
    QTest::newRow("hexadecimal") << QByteArray("Mashtab=0x20\r\nCurrentDatePos=0\r\n") << 32 << false;
    QTest::newRow("not a number") << QByteArray("Mashtab=abc\r\n") << 50 << true;
    QTest::newRow("zero") << QByteArray("Mashtab=0\r\n") << 50 << true;
    QTest::newRow("negative") << QByteArray("Mashtab=-4\r\n") << 50 << true;
    QTest::newRow("large") << QByteArray("Mashtab=2000\r\nCurrentDatePos=1\r\n") << 2000 << true;
}

void TestChartModel::scaleSetting()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, mashtab);
    QFETCH(bool, atStart);
    TempWorkDir dir;
    dir.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\n" + lines);
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    QCOMPARE(model.View.Mashtab, mashtab);
    QCOMPARE(model.View.CurrentDatePos, atStart);
}

// The section and the first key differ in case from the spelling used elsewhere, so this also
// checks that names are matched regardless of case.
void TestChartModel::displaySettings()
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("kelvora.ini"),
        "[lines]\r\nformatData=13\r\nflData=1\r\nFontDataSize=11\r\nFontName=Liberation Serif\r\nFontSize=12\r\n"
        "FontCharset=0\r\n");
    TChartModel model(dir.Path());
    model.ReadDisplaySettings();
    QCOMPARE(model.FormatData, 13);
    QVERIFY(model.flData);
    QCOMPARE(model.FontDataSize, 11);
    // Modified is already true after the settings are read, with nothing edited, so it cannot be
    // taken as false just after loading.
    QVERIFY(model.Modified);
    QCOMPARE(model.FontName, QStringLiteral("Liberation Serif"));
    QCOMPARE(model.FontSize, 12);
    QCOMPARE(model.FontCharset, 0);
}

// The lines are out of order on purpose: the list keeps the order of the file, while
// LastLineNumber is the highest number. Only 19 and 42 are counted as additional; 18 still belongs
// to the basic set.
void TestChartModel::additionalObjectsCounted()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_19]\r\nPeriod=5\r\nColor=1\r\n[Line_18]\r\nPeriod=5\r\nColor=1\r\n[Line_42]\r\nPeriod=5\r\nColor=1\r\n");
    TChartModel model(dir.Path());
    model.LoadLines();
    QCOMPARE(Numbers(model), (std::vector<int>{19, 18, 42}));
    QCOMPARE(model.CountAddObjects(), 2);
    QCOMPARE(model.LastLineNumber, 42);
}

// With both dates set to now, no days lie between them and the wave starts at angle 0, so the
// whole 180 seen afterwards comes from the correction Pol_popr_g.
void TestChartModel::phasesFollowDates()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_6]\r\nPeriod=365.2422\r\nColor=1\r\nPol_popr_g=180\r\n");
    TChartModel model(dir.Path());
    model.View.Geometry = ComputeGeometry(1000, 532, 30);
    model.LoadLines();
    model.SetDatesToNow();
    model.UpdatePhases();
    QCOMPARE(model.DayOffset, 0.0);
    QCOMPARE(model.FindLine(6)->ShownWave().StartAngle, 0.0);
    model.Person().Pol = 1;
    // Changing the person does not move the waves by itself; they follow at the next UpdatePhases.
    model.UpdatePhases();
    QCOMPARE(model.FindLine(6)->ShownWave().StartAngle, 180.0);
}

// Each person's waves, drawing, list and values come from the same definitions as the chart shows them with that
// person first; computing them changes no definition.
void TestChartModel::twoPersonsFromOneSetOfLines()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TChartModel model(dir.Path());
    model.View.Geometry = ComputeGeometry(1000, 532, 30);
    model.LoadLines();
    model.View.CurrentDate = Date(2024, 3, 1);
    model.Persons = {{QStringLiteral("Иван"), DateTime(1960, 3, 5, 7, 30), 0},
        {QStringLiteral("Мария"), DateTime(1985, 11, 20, 18), 1}};
    // Copies taken before any computation, so the comparisons in the loop would catch a definition
    // altered by ChartFor or UpdatePhases.
    std::vector<TLineDef> definitions;
    for (const auto& line : model.LineList)
        definitions.push_back(line->Data);
    const TPersonChart first = ChartFor(model, model.Persons[0]);
    const TPersonChart second = ChartFor(model, model.Persons[1]);
    // The two persons have to differ in every result; otherwise the comparisons below would also
    // pass if the person were ignored.
    QVERIFY(!first.Points.isEmpty());
    QVERIFY(first.Points != second.Points);
    QVERIFY(first.Waves.front().StartAngle != second.Waves.front().StartAngle);
    QVERIFY(first.Values != second.Values);
    QVERIFY(first.Drawn != second.Drawn);
    // The first pass checks the model as filled. The swap at the end of the pass puts the other
    // person first, so the second pass expects that person's results.
    for (const TPersonChart* expected : {&first, &second}) {
        // Needed in each pass, because DayOffset and the shown waves still belong to the person
        // who was first before the swap.
        model.UpdatePhases();
        const double S = model.DayOffset;
        std::vector<KritPointEntry> shown;
        for (size_t i = 0; i < model.LineList.size(); ++i) {
            const TLine& line = *model.LineList[i];
            QCOMPARE(line.Data, definitions[i]);
            QCOMPARE(line.ShownWave().StartAngle, expected->Waves[i].StartAngle);
            QCOMPARE(line.ShownWave().Step, expected->Waves[i].Step);
            QCOMPARE(line.ShownWave().EndAngle, expected->Waves[i].EndAngle);
            ListKritPoints(line.Data, line.Number, model.Person(), shown, S, S + 30);
        }
        QCOMPARE(PointTexts(shown), expected->Points);
        QCOMPARE(
            LineValuesTextLines(ComputeLineValues(model, model.Person(), model.View.CurrentDate)), expected->Values);
        QImage drawn = BlankChart(model.View);
        QPainter canvas(&drawn);
        for (const auto& line : model.LineList)
            line->Draw(canvas, model.View.Geometry, 1, 1);
        canvas.end();
        QCOMPARE(drawn, expected->Drawn);
        std::swap(model.Persons[0], model.Persons[1]);
    }
}

void TestChartModel::twoPersonsListedAsTheirOwnCharts_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("scale");
    QTest::newRow("current date at the start") << true << 50;
    QTest::newRow("current date in the middle, 7 pixels a day") << false << 7;
}

// One model's definitions listed for each of two persons give what a model of that person alone shows: the waves,
// the list built and streamed, its count, the coincidences and the values. The shared model is left as it was.
void TestChartModel::twoPersonsListedAsTheirOwnCharts()
{
    QFETCH(bool, atStart);
    QFETCH(int, scale);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const TChartGeometry geometry = ComputeGeometry(1000, 532, 30);
    const TDateDan current = Date(2024, 3, 1);
    const std::vector<TChartPerson> persons{{QStringLiteral("Иван"), DateTime(1960, 3, 5, 7, 30), 0},
        {QStringLiteral("Мария"), DateTime(1985, 11, 20, 18), 1}};
    TChartModel shared(dir.Path());
    shared.LoadLines();
    shared.SetGeometry(geometry);
    shared.SetMashtab(scale);
    // SetInitialData fills in the first person and places the waves for him. The second is only
    // added to the list, so the shown waves stay his.
    shared.SetInitialData({persons[0].Name, persons[0].Birth, current, persons[0].Pol, atStart});
    shared.Persons.push_back(persons[1]);

    std::vector<TPersonLists> found;
    for (const TChartPerson& person : shared.Persons) {
        // The reference is a fresh model from the same directory with the same geometry, scale and
        // dates, holding this person alone, so any difference comes from sharing the lines.
        TChartModel own(dir.Path());
        own.LoadLines();
        own.SetGeometry(geometry);
        own.SetMashtab(scale);
        own.SetInitialData({person.Name, person.Birth, current, person.Pol, atStart});
        QCOMPARE(own.Persons.size(), size_t(1));
        const TPersonLists lists = ListsFor(shared, person);
        const TPersonLists expected = ListsFor(own, own.Person());
        QCOMPARE(lists.Waves.size(), own.LineList.size());
        for (size_t i = 0; i < own.LineList.size(); ++i) {
            QCOMPARE(shared.LineList[i]->Data, own.LineList[i]->Data);
            QCOMPARE(lists.Waves[i], own.LineList[i]->ShownWave());
        }
        QVERIFY(!lists.List.isEmpty());
        QCOMPARE(lists.List, expected.List);
        // The stream and the count are checked against the list of the same model, the rest
        // against the person's own model, so the three ways of going through the points have to
        // agree as well.
        QCOMPARE(lists.Streamed, lists.List);
        QCOMPARE(lists.Counted, qint64(lists.List.size()));
        QCOMPARE(lists.Coincident, expected.Coincident);
        QCOMPARE(lists.Values, expected.Values);
        // Two empty lists would compare equal and prove nothing, so at least one band must exist.
        QVERIFY(!expected.Bands.isEmpty());
        QCOMPARE(lists.Bands, expected.Bands);
        found.push_back(lists);
    }
    // If the person were ignored, both models could still agree in the loop; different results for
    // the two persons rule that out.
    QVERIFY(found[0].List != found[1].List);
    QVERIFY(found[0].Values != found[1].Values);
    QVERIFY(found[0].Waves != found[1].Waves);
    // The chart still shows the first person.
    for (size_t i = 0; i < shared.LineList.size(); ++i)
        QCOMPARE(shared.LineList[i]->ShownWave(), found[0].Waves[i]);
}

// Only a change of the current date's position on the chart counts as a modification; new names
// and dates alone do not.
void TestChartModel::initialDataModifiedRule_data()
{
    QTest::addColumn<bool>("wasAtStart");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("modified");
    QTest::newRow("same position, new dates") << true << true << false;
    QTest::newRow("start to middle") << true << false << true;
    QTest::newRow("middle to start") << false << true << true;
}

void TestChartModel::initialDataModifiedRule()
{
    QFETCH(bool, wasAtStart);
    QFETCH(bool, atStart);
    QFETCH(bool, modified);
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_6]\r\nPeriod=365.2422\r\nColor=1\r\nPol_popr_g=180\r\n");
    TChartModel model(dir.Path());
    model.View.Geometry = ComputeGeometry(1000, 532, 30);
    model.View.CurrentDatePos = wasAtStart;
    model.LoadLines();
    TDateDan birth;
    birth.Year = 1960;
    birth.Month = 3;
    birth.Day = 5;
    birth.Hour = 7;
    birth.Min = 30;
    // FracHours holds the time as hours with a fraction, 7.5 for 7:30. It is set here because the
    // expected offset below is computed from this birth directly.
    SetFracHours(birth);
    TDateDan current;
    current.Year = 2001;
    current.Month = 3;
    current.Day = 1;
    current.Hour = 15;  // the current date always stands at midnight
    current.FracHours = 15;
    model.SetInitialData({QStringLiteral("Иванов  05.3.1960  7:30:0"), birth, current, 1, atStart});
    QCOMPARE(model.Modified, modified);
    QCOMPARE(model.View.CurrentDatePos, atStart);
    QCOMPARE(model.View.CurrentDate.FracHours, 0.0);
    QCOMPARE(model.Person().Pol, 1);
    // The line's wave is placed for the woman.
    QCOMPARE(model.FindLine(6)->ShownWave(), WavePhase(model.FindLine(6)->Data, model.Person(), model.View));
    QCOMPARE(model.Person().Name, QStringLiteral("Иванов  05.3.1960  7:30:0"));
    // With the current date in the middle, the chart at this width and a scale of 50 begins 9 days
    // earlier, so the offset from the birth is 9 days smaller.
    const double expected = DateToJD(model.View.CurrentDate) - DateToJD(birth) - (atStart ? 0 : 9);
    QCOMPARE(model.DayOffset, expected);
    TLine& sun = *model.FindLine(6);
    // Recomputes the angle by hand. At the start position the offset is about 14970.69 days, or
    // 40.988 periods; the fraction gives 355.8 degrees, and the correction for Pol 1 makes it
    // 535.8, which NormAngle brings to about 175.8.
    double start = std::fmod(expected / 365.2422, 1.0) * 360 + 180;
    NormAngle(start);
    // The order of the arithmetic may differ from the model's, so the comparison allows for
    // rounding.
    QVERIFY(std::abs(sun.ShownWave().StartAngle - start) < 1e-9);
}

// Setting the scale already in use changes nothing and leaves Modified false; a new one sets it
// and recomputes the step and the offset at once, with no call of UpdatePhases.
void TestChartModel::scaleChange()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_6]\r\nPeriod=360\r\nColor=1\r\n");
    TChartModel model(dir.Path());
    model.View.Geometry = ComputeGeometry(1000, 532, 30);
    model.ReadScaleSettings();
    model.View.CurrentDatePos = false;
    model.LoadLines();
    model.SetMashtab(50);
    QVERIFY(!model.Modified);
    model.SetMashtab(100);
    QVERIFY(model.Modified);
    // Degrees per pixel: a full turn over the period of 360 days is 1 degree a day, and at 100
    // pixels a day that is 0.01.
    QCOMPARE(model.FindLine(6)->ShownWave().Step, 360.0 / 360 / 100);
    // A larger scale brings the left edge closer to the current date.
    QCOMPARE(LeftShift(model.View), 4);
    QCOMPARE(model.DayOffset, ComputeDayOffset(model.Person(), model.View));
}

void TestChartModel::newSizeMovesPhases_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("shift");  // days before the current date at the chart's left edge, 1500 pixels at 50
    QTest::newRow("current date at the start") << true << 0;
    QTest::newRow("current date in the middle") << false << 15;
}

// With a period of 360 days one day is one degree, so the expected angles can be read straight off
// the shift in days.
void TestChartModel::newSizeMovesPhases()
{
    QFETCH(bool, atStart);
    QFETCH(int, shift);
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_6]\r\nPeriod=360\r\nColor=1\r\n");
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    model.View.CurrentDatePos = atStart;
    model.SetGeometry(ComputeGeometry(1000, 532, 30));
    model.LoadLines();
    model.SetDatesToNow();
    // The reference is taken before the size changes and read after it, so the model has to update
    // the line in place and not replace it.
    const TLine& line = *model.FindLine(6);
    QCOMPARE(model.DayOffset, atStart ? 0.0 : -9.0);
    model.SetGeometry(ComputeGeometry(1631, 532, 30));
    QCOMPARE(model.View.Geometry.ChartWidth, 1500);
    QCOMPARE(model.DayOffset, -double(shift));
    // A shift of 15 days before the birth gives 360 - 15 = 345 degrees.
    double start = 360.0 - shift;
    NormAngle(start);
    QCOMPARE(line.ShownWave().StartAngle, start);
    // The end is not brought back into one turn: 1500 pixels at 0.02 degrees each put it 30
    // degrees past the start, at 375 when the start is 345.
    QVERIFY(std::abs(line.ShownWave().EndAngle - (start + 1500 * line.ShownWave().Step)) < 1e-9);
}

void TestChartModel::lineNumberFromSection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");  // -1: no number
    QTest::newRow("canonical") << "Line_7" << 7;
    QTest::newRow("leading zero") << "line_07" << 7;
    QTest::newRow("other prefix") << "Foo_7" << 7;
    QTest::newRow("no underscore") << "Lines" << -1;
    QTest::newRow("not a number") << "Line_x" << -1;
    QTest::newRow("two underscores") << "Line_1_2" << -1;
    QTest::newRow("empty number") << "Line_" << -1;
    // The name is cut to 50 characters before the number is read: 47 letters and the underscore
    // leave room for two digits, so 123 becomes 12.
    QTest::newRow("number past 50 characters") << QString(47, u'a') + "_123" << 12;
}

// A section name gives a number only if it has exactly one underscore with digits after it; the
// text before the underscore does not matter.
void TestChartModel::lineNumberFromSection()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    const auto n = LineNumberFromSection(name);
    QCOMPARE(n.has_value(), number >= 0);
    if (n)
        QCOMPARE(*n, number);
}

// Runs without a GUI application object, which is enough because pictures and drawings here are
// QImage; QPixmap would need one. The moc file has to be included below because the Q_OBJECT class
// is declared in a source file.
QTEST_GUILESS_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
