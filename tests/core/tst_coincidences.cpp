/*
 * Checks the search for coincidences: runs of chart points in which the gap between neighbours
 * stays within a window of hours and enough different lines take part. Small texts are turned into
 * point lists by EntryOf and ListOf, searched, and the result is put back into short strings by
 * Describe, so that a test table can hold input and expected output side by side. Other tests
 * build a real model through Chart and compare rows, pixel positions and hints, for one person or
 * two. The last test keeps one search object across many moves of the view and requires the same
 * bands as a search from scratch.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "DateKit.h"
#include "InfoPoints.h"
#include "KritPointFilter.h"
#include "Line.h"
#include "TempWorkDir.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <set>

namespace {
// "2001-03-05 12:00:00 #7 макс." : an entry of line 7 (named "L7") with its point name; the type follows the name.
KritPointEntry EntryOf(const QString& text)
{
    // The year may be negative, for the cases before the year 0. The last group is optional and
    // takes no spaces, so a point name here has to be a single word.
    static const QRegularExpression form(
        QStringLiteral("^(-?\\d+)-(\\d+)-(\\d+) (\\d+):(\\d+):(\\d+) #(\\d+)(?: (\\S+))?$"));
    const QRegularExpressionMatch m = form.match(text);
    // A malformed text is a mistake in the test data, so the program stops here instead of going
    // on with a half-filled entry.
    if (!m.hasMatch())
        qFatal("bad entry text");
    KritPointEntry e;
    e.Moment = DateTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
        m.captured(5).toInt(), m.captured(6).toInt());
    e.LineNumber = m.captured(7).toInt();
    e.LineName = QStringLiteral("L") + m.captured(7);
    e.PointName = m.captured(8).isEmpty() ? QStringLiteral("начало") : m.captured(8);
    const auto& names = PointTypeNames();
    const auto type = std::find(names.begin(), names.end(), e.PointName);
    // The type is the position of the name in PointTypeNames. A name that is not found there gets
    // 4, which kindOfEveryPointType expects to be an eighth.
    e.PointType = type == names.end() ? 4 : static_cast<int>(type - names.begin());
    return e;
}

// The texts are written in time order, so a position printed by Describe can be read as the
// position of a text in the test's list.
TKritPointList ListOf(const QStringList& texts)
{
    std::vector<KritPointEntry> entries;
    for (const QString& text : texts)
        entries.push_back(EntryOf(text));
    return TKritPointList::FromEntries(entries);
}

// "0-2:3" per coincidence: its first and last entry and its lines.
QStringList Describe(const std::vector<TCoincidence>& found)
{
    QStringList out;
    for (const TCoincidence& c : found)
        out << QStringLiteral("%1-%2:%3").arg(c.First).arg(c.Last).arg(c.Lines);
    return out;
}

// What a test has to say about one line. The defaults make it visible and without fractions, so
// {"A", 1, 10} is enough for a plain line with a period of ten days.
struct LineSetup {
    QString Name;
    int Number;
    double Period;
    bool Visible = true;
    bool Fractions = false;
};

// A model with its own working directory. Dir has to stay declared before Model: members are built
// in this order, so the path exists when Model takes it, and destroyed in reverse, so the
// directory outlives the model.
struct Chart {
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    explicit Chart(const std::vector<LineSetup>& lines)
    {
        // Birth at midnight on 1 January 2000 is day 0 of the expected values: day 10 is 11
        // January, day 100 is 10 April and day 200 is 19 July.
        Model.Person().Birth = DateTime(2000, 1, 1, 0, 0, 0);
        Model.View.CurrentDate = Date(2000, 1, 1);
        for (const LineSetup& setup : lines) {
            auto line = std::make_unique<TLine>(setup.Number);
            line->Data.Name = setup.Name;
            line->Data.Period = setup.Period;
            line->Data.Visible = setup.Visible;
            // One flag switches all three kinds of fraction points, the eighths, sixteenths and
            // thirty-seconds, on or off together.
            line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = setup.Fractions;
            Model.LineList.push_back(std::move(line));
        }
    }
};
// Ten pixels a day from 11 January 2000 06:00 on the chart's left edge; the filter of starts alone.
TKritPointFilter ShowTenPixelsADay(Chart& chart)
{
    chart.Model.View.Mashtab = 10;
    chart.Model.View.Geometry = ComputeGeometry(1000, 500, 30);
    // This moment is day 10.25 after birth, so a point of day d is expected at ChartLeft + (d -
    // 10.25) * 10. The pixel values in the tests that call this function come from that formula.
    chart.Model.View.CurrentDate = DateTime(2000, 1, 11, 6);
    // The phases are brought up to date after the date has been set; a test that moves the date
    // later has to call this again.
    chart.Model.UpdatePhases();
    TKritPointFilter filter;
    filter.Kinds = KindBit(TPointKind::Start);
    return filter;
}
}  // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data
// fills the table for the slot of the same name without the ending, which then runs once per row,
// so both names have to change together.
class TestCoincidences : public QObject {
    Q_OBJECT
private slots:
    void clusterRule_data();
    void clusterRule();
    void momentSecondsAreContinuous_data();
    void momentSecondsAreContinuous();
    void kindOfEveryPointType();
    void parseKindList_data();
    void parseKindList();
    void kindListRoundTrip();
    void filterNarrowsByLineAndKind_data();
    void filterNarrowsByLineAndKind();
    void rowsWithAndWithoutNotes();
    void coincidenceLinesOfAChart();
    void chartCoincidencesCrossingTheEdge();
    void clusterRuleAcrossPersons_data();
    void clusterRuleAcrossPersons();
    void onePersonOfTwoFindsThatPersonsCoincidences();
    void chartBandsOfTwoPersons();
    void spanFollowsMovesAsAFreshSearch_data();
    void spanFollowsMovesAsAFreshSearch();
};

void TestCoincidences::clusterRule_data()
{
    QTest::addColumn<QStringList>("entries");
    // Hours is the window W between neighbouring points, and lines is the least number of
    // different lines that makes a run a coincidence.
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("expected");
    // Both gaps are exactly 24 hours, and the limit itself still counts as within the window, so
    // all three entries form one run.
    QTest::newRow("exactly W apart belong together") << QStringList{"2001-03-05 12:00:00 #1", "2001-03-06 12:00:00 #2",
        "2001-03-07 12:00:00 #3"} << 24 << 3 << QStringList{"0-2:3"};
    // The second gap is 24 hours and one second, which ends the run after entry 1. What remains
    // has two lines where three are asked for, so nothing is found.
    QTest::newRow("W plus a second apart do not") << QStringList{"2001-03-05 12:00:00 #1", "2001-03-06 12:00:00 #2",
        "2001-03-07 12:00:01 #3"} << 24 << 3 << QStringList{};
    // The same break, but with two lines enough and a fourth entry an hour after the third, so
    // both sides of the break count.
    QTest::newRow("W plus a second splits into two runs") << QStringList{"2001-03-05 12:00:00 #1",
        "2001-03-06 12:00:00 #2", "2001-03-07 12:00:01 #3", "2001-03-07 13:00:00 #4"}
                                                          << 24 << 2 << QStringList{"0-1:2", "2-3:2"};
    QTest::newRow("a line counted once however many points") << QStringList{"2001-03-05 00:00:00 #1",
        "2001-03-05 01:00:00 #1 макс.", "2001-03-05 02:00:00 #1 1/8", "2001-03-05 03:00:00 #2"}
                                                             << 1 << 3 << QStringList{};
    QTest::newRow("the same line's points, then a second line") << QStringList{"2001-03-05 00:00:00 #1",
        "2001-03-05 01:00:00 #1 макс.", "2001-03-05 02:00:00 #1 1/8", "2001-03-05 03:00:00 #2"}
                                                                << 1 << 2 << QStringList{"0-3:2"};
    // The window limits each gap, not the length of the run: four gaps of 20 hours make a run of
    // 80 hours.
    QTest::newRow("a chain longer than W is one run") << QStringList{"2001-03-01 00:00:00 #1", "2001-03-01 20:00:00 #2",
        "2001-03-02 16:00:00 #3", "2001-03-03 12:00:00 #4", "2001-03-04 08:00:00 #5"}
                                                      << 20 << 5 << QStringList{"0-4:5"};
    QTest::newRow("across the year's end")
        << QStringList{"2000-12-31 12:00:00 #1", "2001-01-01 12:00:00 #2"} << 24 << 2 << QStringList{"0-1:2"};
    // 2000 has a 29 February, so these moments are 25 hours apart and not one. The next row widens
    // the window by an hour and finds them.
    QTest::newRow("across a leap day") << QStringList{"2000-02-28 23:00:00 #1", "2000-03-01 00:00:00 #2"} << 24 << 2
                                       << QStringList{};
    QTest::newRow("across a leap day, within 25 hours")
        << QStringList{"2000-02-28 23:00:00 #1", "2000-03-01 00:00:00 #2"} << 25 << 2 << QStringList{"0-1:2"};
    // 4 October 1582 is followed by 15 October.
    QTest::newRow("across the calendar reform")
        << QStringList{"1582-10-04 12:00:00 #1", "1582-10-15 12:00:00 #2"} << 24 << 2 << QStringList{"0-1:2"};
    // Negative years count upwards, so -499 follows -500. The gaps are 1:59:59 and 1:00:01, both
    // within two hours.
    QTest::newRow("before the year 0") << QStringList{"-500-12-31 23:00:00 #1", "-499-01-01 00:59:59 #2",
        "-499-01-01 02:00:00 #3"} << 2 << 3
                                       << QStringList{"0-2:3"};
    QTest::newRow("one entry") << QStringList{"2001-03-05 12:00:00 #1"} << 24 << 2 << QStringList{};
    QTest::newRow("nothing") << QStringList{} << 24 << 2 << QStringList{};
    // The window of 240 hours is ten days. The first gap is exactly that long, the second a second
    // longer, so the last entry stays alone and is not reported.
    QTest::newRow("the widest window") << QStringList{"2001-03-01 00:00:00 #1", "2001-03-11 00:00:00 #2",
        "2001-03-21 00:00:01 #3"} << 240
                                       << 2 << QStringList{"0-1:2"};
}

void TestCoincidences::clusterRule()
{
    QFETCH(QStringList, entries);
    QFETCH(int, hours);
    QFETCH(int, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(Describe(FindCoincidences(ListOf(entries), {hours, lines})), expected);
}

void TestCoincidences::momentSecondsAreContinuous_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("a second") << "2001-03-05 23:59:59 #1"
                              << "2001-03-06 00:00:00 #1" << qint64(1);
    // The year 2000 is a leap year, so the distance is 366 days of 86400 seconds.
    QTest::newRow("a leap year") << "2000-01-01 00:00:00 #1"
                                 << "2001-01-01 00:00:00 #1" << qint64(366 * 86400);
    // The ten dates left out by the reform take no time: 4 and 15 October 1582 are one day apart.
    QTest::newRow("the reform") << "1582-10-04 00:00:00 #1"
                                << "1582-10-15 00:00:00 #1" << qint64(86400);
    // A year 0 is counted between -1 and 1, and it is a leap year. One day leads into it and 366
    // days pass through it, which makes 367.
    QTest::newRow("the year 0") << "-1-12-31 00:00:00 #1"
                                << "1-01-01 00:00:00 #1" << qint64(367 * 86400);
}

void TestCoincidences::momentSecondsAreContinuous()
{
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    QFETCH(qint64, seconds);
    // EntryOf needs a line number to accept the text, but only the moment is used. Comparing a
    // difference keeps the test independent of the moment from which MomentSeconds counts.
    const auto packed = [](const QString& text) { return PackMoment(EntryOf(text).Moment); };
    QCOMPARE(MomentSeconds(packed(later)) - MomentSeconds(packed(earlier)), seconds);
}

void TestCoincidences::kindOfEveryPointType()
{
    // Indexed by point type. From 4 on, two neighbouring types share a kind, so a filter for
    // eighths lets both 4 and 5 through.
    const std::vector<TPointKind> expected{TPointKind::Start, TPointKind::Middle, TPointKind::Min, TPointKind::Max,
        TPointKind::Eighth, TPointKind::Eighth, TPointKind::Sixteenth, TPointKind::Sixteenth, TPointKind::ThirtySecond,
        TPointKind::ThirtySecond};
    for (int type = 0; type < 10; ++type) {
        QCOMPARE(KindOfPointType(type), expected[static_cast<size_t>(type)]);
        // The note editor's name of the type begins with the filter's name, dots aside.
        QVERIFY(PointTypeNames()[static_cast<size_t>(type)].startsWith(KindName(KindOfPointType(type))));
    }
}

void TestCoincidences::parseKindList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kinds");  // -1: refused
    // For a refused text, the part that the error message must contain; empty when the text is
    // accepted.
    QTest::addColumn<QString>("named");
    const auto bits = [](std::initializer_list<TPointKind> kinds) {
        int set = 0;
        for (TPointKind k : kinds)
            set |= KindBit(k);
        return set;
    };
    QTest::newRow("list names") << "начало,макс.,1/8" << bits({TPointKind::Start, TPointKind::Max, TPointKind::Eighth})
                                << QString();
    QTest::newRow("case and no dots") << "МАКС Мин" << bits({TPointKind::Max, TPointKind::Min}) << QString();
    // Semicolons, commas and spaces all separate words, and several in a row count as one
    // separator.
    QTest::newRow("latin words") << "start;middle, max  min"
                                 << bits({TPointKind::Start, TPointKind::Middle, TPointKind::Max, TPointKind::Min})
                                 << QString();
    // Naming a kind twice changes nothing, since it sets the same bit again.
    QTest::newRow("fractions, repeated") << "1/16,1/32,1/16" << bits({TPointKind::Sixteenth, TPointKind::ThirtySecond})
                                         << QString();
    // One unknown word refuses the whole list, even though "макс." before it is known, and the
    // message quotes the word that failed.
    QTest::newRow("an unknown word") << "макс.,1/4" << -1 << "«1/4»";
    // The space splits this into two words. "1/8" is accepted, so the message names only the rest.
    QTest::newRow("a note editor's name") << "1/8 (верх)" << -1 << "«(верх)»";
    // Separators alone contain no word. That is refused with a message of its own and is not read
    // as an empty set.
    QTest::newRow("empty") << " , " << -1 << "Не задан";
}

void TestCoincidences::parseKindList()
{
    QFETCH(QString, text);
    QFETCH(int, kinds);
    QFETCH(QString, named);
    QString error;
    const auto parsed = ParseKindList(text, &error);
    if (kinds < 0) {
        QVERIFY(!parsed);
        QVERIFY2(error.contains(named), qPrintable(error));
        // Whatever the reason for the refusal, the message also lists the names that can be used.
        QVERIFY(error.contains(QStringLiteral("начало, макс., середина, мин., 1/8, 1/16, 1/32")));
    } else {
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(int(*parsed), kinds);
    }
}

void TestCoincidences::kindListRoundTrip()
{
    QCOMPARE(KindListText(AllKinds), QStringLiteral("начало,макс.,середина,мин.,1/8,1/16,1/32"));
    // Every number from 1 to AllKinds is tried as a set of bits. Zero is left out of the loop, so
    // the 0 that stands for a refused list can never equal the set and pass unnoticed.
    for (int set = 1; set <= AllKinds; ++set)
        QCOMPARE(int(ParseKindList(KindListText(static_cast<TKindSet>(set))).value_or(0)), set);
}

void TestCoincidences::filterNarrowsByLineAndKind_data()
{
    QTest::addColumn<int>("lines");
    // The numbers of the lines left out when the choice is Chosen. The set names exclusions, so a
    // line that it doesn't mention is kept.
    QTest::addColumn<QList<int>>("unchosen");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QStringList>("kept");  // "line point" of the kept entries, in order
    QTest::newRow("all") << int(TLineChoice::All) << QList<int>{} << int(AllKinds)
                         << QStringList{"A начало", "B начало", "A 1/8", "B макс.", "A 3/8"};
    // Line B is set up as hidden in the test's chart, so only the points of line A remain.
    QTest::newRow("visible only") << int(TLineChoice::Visible) << QList<int>{} << int(AllKinds)
                                  << QStringList{"A начало", "A 1/8", "A 3/8"};
    QTest::newRow("chosen") << int(TLineChoice::Chosen) << QList<int>{1} << int(AllKinds)
                            << QStringList{"B начало", "B макс."};
    QTest::newRow("a line gone from the chart is kept when chosen") << int(
        TLineChoice::Chosen) << QList<int>{2} << int(AllKinds) << QStringList{"A начало", "A 1/8", "A 3/8", "C начало"};
    QTest::newRow("kinds") << int(TLineChoice::All) << QList<int>{} << int(KindBit(TPointKind::Eighth))
                           << QStringList{"A 1/8", "A 3/8"};
    // Both conditions apply together: line A also has a start, but it is dropped because its line
    // is not chosen.
    QTest::newRow("kinds and lines") << int(TLineChoice::Chosen) << QList<int>{1}
                                     << int(KindBit(TPointKind::Max) | KindBit(TPointKind::Start))
                                     << QStringList{"B начало", "B макс."};
    QTest::newRow("no kind") << int(TLineChoice::All) << QList<int>{} << 0 << QStringList{};
}

void TestCoincidences::filterNarrowsByLineAndKind()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, unchosen);
    QFETCH(int, kinds);
    QFETCH(QStringList, kept);
    Chart chart({{"A", 1, 100, true}, {"B", 2, 100, false}});
    std::vector<KritPointEntry> entries;
    // The values are given by position, so their order has to follow the fields of KritPointEntry:
    // moment, line name, point name, line number, type.
    const auto add = [&entries](int day, const QString& line, int number, const QString& point, int type) {
        entries.push_back({Date(2001, 3, day), line, point, number, type});
    };
    add(1, "A", 1, "начало", 0);
    add(2, "B", 2, "начало", 0);
    add(3, "A", 1, "1/8", 4);
    add(4, "B", 2, "макс.", 3);
    // The text "3/8" only shows up in the output. The filter goes by type 5, which is an eighth,
    // so the row for that kind expects this point too.
    add(5, "A", 1, "3/8", 5);
    // Line 3 was on the chart when the list was built and has been deleted since.
    if (lines == int(TLineChoice::Chosen) && unchosen == QList<int>{2})
        add(6, "C", 3, "начало", 0);
    if (!(lines == int(TLineChoice::Chosen) && unchosen == QList<int>{2}))
        kept.removeAll("C начало");
    const TKritPointList list = TKritPointList::FromEntries(entries);
    TKritPointFilter filter;
    filter.Lines = static_cast<TLineChoice>(lines);
    filter.Unchosen = std::set<int>(unchosen.begin(), unchosen.end());
    filter.Kinds = static_cast<TKindSet>(kinds);
    std::vector<size_t> fullIndex;
    // Filtering takes two steps: KeptLabels decides for each label, then NarrowList takes the
    // points with kept labels and records in fullIndex where each stood in the full list.
    const TKritPointList narrowed = NarrowList(list, KeptLabels(list, filter, chart.Model), &fullIndex);
    QStringList got;
    for (size_t i = 0; i < narrowed.size(); ++i) {
        got << narrowed.LabelOf(i).LineName + u' ' + narrowed.LabelOf(i).PointName;
        QCOMPARE(narrowed.Points[i].Moment, list.Points[fullIndex[i]].Moment);
        // The label number is the same in both lists, so a label found through the narrowed list
        // can be used with the full one.
        QCOMPARE(narrowed.Points[i].Label, list.Points[fullIndex[i]].Label);
    }
    QCOMPARE(got, kept);
    QCOMPARE(fullIndex.size(), narrowed.size());
    // Both conditions have to hold: the row without any kind also takes all lines, yet it keeps
    // nothing.
    QCOMPARE(filter.KeepsAll(), lines == int(TLineChoice::All) && kinds == AllKinds);
}

void TestCoincidences::rowsWithAndWithoutNotes()
{
    // With 24 hours and two lines, entries 0 and 1 form one run and 3 to 5 another, whose last gap
    // is exactly 24 hours. Entry 2 is alone and appears in no row.
    const TKritPointList list =
        ListOf({"2001-03-05 12:00:00 #1 макс.", "2001-03-05 13:00:00 #2", "2001-03-09 00:00:00 #1",
            "2001-03-20 07:08:09 #3", "2001-03-20 08:00:00 #1 макс.", "2001-03-21 08:00:00 #2 мин."});
    TInfoPoints notes;
    notes.Lines = QStringList{"13=2", "first note of 13", "second note of 13", "20=1", "note of 20"};
    const QStringList expectedPlain{"Совпадение: 05.03.2001  12:00:00 – 05.03.2001  13:00:00, линий: 2", list.Line(0),
        list.Line(1), "", "Совпадение: 20.03.2001  07:08:09 – 21.03.2001  08:00:00, линий: 3", list.Line(3),
        list.Line(4), list.Line(5), ""};
    const QStringList expectedNotes{"Совпадение: 05.03.2001  12:00:00 – 05.03.2001  13:00:00, линий: 2", list.Line(0),
        "first note of 13", "second note of 13", list.Line(1), "note of 20", "",
        "Совпадение: 20.03.2001  07:08:09 – 21.03.2001  08:00:00, линий: 3", list.Line(3), list.Line(4),
        "first note of 13", "second note of 13", list.Line(5), ""};
    // The expected rows are built with list.Line, so a change in its format would go unnoticed
    // there. This comparison pins the format down, including the two spaces at the end.
    QCOMPARE(list.Line(0), QStringLiteral("05.03.2001  12:00:00  L1 макс.  "));
    for (const bool withNotes : {false, true}) {
        TKritPointRows entries;
        // A null pointer leaves the notes out. The coincidence rows are assigned from these rows,
        // so this call has to come first.
        entries.Assign(list, withNotes ? &notes : nullptr);
        TCoincidenceRows rows;
        rows.Assign(entries, {24, 2});
        const QStringList& expected = withNotes ? expectedNotes : expectedPlain;
        QCOMPARE(rows.Count(), qint64(expected.size()));
        QCOMPARE(rows.Lines(), expected);
        // A row number outside the range, below 0 or equal to the count, gives an empty text.
        QCOMPARE(rows.Text(-1), QString());
        QCOMPARE(rows.Text(rows.Count()), QString());
        // Rows tell the entry they show, so edits can follow the entry.
        const auto place = rows.PlaceOf(withNotes ? 4 : 2);
        QCOMPARE(place.Kind, TCoincidenceRows::TRowKind::Entry);
        QCOMPARE(place.Entry, size_t(1));
        if (withNotes) {
            QCOMPARE(rows.PlaceOf(3).Kind, TCoincidenceRows::TRowKind::Note);
            // The position of "second note of 13" in notes.Lines, counted from 0. Its row still
            // names entry 0, the entry that the note belongs to.
            QCOMPARE(rows.PlaceOf(3).Note, qsizetype(2));
            QCOMPARE(rows.PlaceOf(3).Entry, size_t(0));
        }
        // The blank row that closes a coincidence belongs to it, so the last row names coincidence
        // 1 and not one past the end.
        QCOMPARE(rows.PlaceOf(rows.Count() - 1).Kind, TCoincidenceRows::TRowKind::Empty);
        QCOMPARE(rows.PlaceOf(rows.Count() - 1).Coincidence, size_t(1));
    }
}

void TestCoincidences::coincidenceLinesOfAChart()
{
    // Every 100 days the three lines start together; the 50-day line's middles fall between.
    Chart chart({{"Сто", 1, 100}, {"Пятьдесят", 2, 50, false}, {"Двадцать пять", 3, 25}});
    TKritPointFilter filter;
    filter.Kinds = KindBit(TPointKind::Start);
    const QStringList lines = CoincidenceLines(chart.Model, chart.Model.Person(), 0, 300, filter, {1, 3}, nullptr);
    // The expected days are 0, 100 and 200; day 300, the end of the range, is not included. On day
    // 50 the lines of 50 and 25 days start together as well, but two lines are too few here.
    const QStringList expected{"Совпадение: 01.01.2000  00:00:00 – 01.01.2000  00:00:00, линий: 3",
        "01.01.2000  00:00:00  Двадцать пять начало  ", "01.01.2000  00:00:00  Пятьдесят начало  ",
        "01.01.2000  00:00:00  Сто начало  ", "", "Совпадение: 10.04.2000  00:00:00 – 10.04.2000  00:00:00, линий: 3",
        "10.04.2000  00:00:00  Двадцать пять начало  ", "10.04.2000  00:00:00  Пятьдесят начало  ",
        "10.04.2000  00:00:00  Сто начало  ", "", "Совпадение: 19.07.2000  00:00:00 – 19.07.2000  00:00:00, линий: 3",
        "19.07.2000  00:00:00  Двадцать пять начало  ", "19.07.2000  00:00:00  Пятьдесят начало  ",
        "19.07.2000  00:00:00  Сто начало  ", ""};
    QCOMPARE(lines, expected);
    // Without the hidden line, only two lines meet: no coincidence of three.
    filter.Lines = TLineChoice::Visible;
    QCOMPARE(CoincidenceLines(chart.Model, chart.Model.Person(), 0, 300, filter, {1, 3}, nullptr), QStringList());
    // Three meetings of the two visible lines, each with four rows: the heading, two entries and a
    // blank one.
    QCOMPARE(CoincidenceLines(chart.Model, chart.Model.Person(), 0, 300, filter, {1, 2}, nullptr).size(), 3 * 4);
}

void TestCoincidences::chartCoincidencesCrossingTheEdge()
{
    // Both lines start at the birth moment; line 2, of 10.5 days, drifts half a day away from line 1 each turn.
    Chart chart({{"A", 1, 10}, {"B", 2, 10.5}});
    // The chart begins a quarter day after line 1's start of day 10 and shows 92 days.
    TKritPointFilter filter = ShowTenPixelsADay(chart);
    const auto found = ChartCoincidences(chart.Model, chart.Model.Person(), filter, {12, 2});
    QCOMPARE(found.size(), size_t(1));
    const double left = chart.Model.View.Geometry.ChartLeft;
    // Day 10 lies before the chart's left edge, and the band keeps that position instead of being
    // cut at the edge. QCOMPARE allows for rounding when it compares doubles.
    QCOMPARE(found[0].FirstX, left - 2.5);
    QCOMPARE(found[0].LastX, left + 2.5);
    QCOMPARE(found[0].Lines, 2);
    QCOMPARE(found[0].Hint, QStringLiteral("Совпадение: 11.01.2000  00:00:00 – 11.01.2000  12:00:00, линий: 2"));
    // Half a day apart is more than a window of 11 hours.
    QVERIFY(ChartCoincidences(chart.Model, chart.Model.Person(), filter, {11, 2}).empty());
    // With the middles, line 1 turns every 5 days: line 2's start of day 94.5 and its middle of day 99.75 meet
    // line 1 too; the pair of days 5 and 5.25 lies before the chart.
    filter.Kinds |= KindBit(TPointKind::Middle);
    const auto withMiddles = ChartCoincidences(chart.Model, chart.Model.Person(), filter, {12, 2});
    // The band at the edge and the two near the end. On day 105 both lines turn together again,
    // but the chart ends at day 102.25.
    QCOMPARE(withMiddles.size(), size_t(3));
    QCOMPARE(withMiddles[1].FirstX, left + (94.5 - 10.25) * 10);
    QCOMPARE(withMiddles[2].LastX, left + (100 - 10.25) * 10);
    // The last argument limits the number of points. When one is allowed, the result is empty
    // rather than a part of the three bands found above.
    QVERIFY(ChartCoincidences(chart.Model, chart.Model.Person(), filter, {12, 2}, 1).empty());
}

void TestCoincidences::clusterRuleAcrossPersons_data()
{
    QTest::addColumn<QStringList>("entries");  // each entry's person's place after "@"
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("persons");
    QTest::addColumn<QStringList>("expected");
    // The same line number in two persons counts as two lines.
    QTest::newRow("one line of each of two persons")
        << QStringList{"2001-03-05 12:00:00 #1@0", "2001-03-05 18:00:00 #1@1"} << 2 << 2 << QStringList{"0-1:2"};
    // The first three entries would satisfy the rule on lines, but all belong to person 0. The
    // point of person 1 comes four days later, outside the window.
    QTest::newRow("one person's lines alone are no coincidence") << QStringList{"2001-03-05 12:00:00 #1@0",
        "2001-03-05 13:00:00 #2@0", "2001-03-05 14:00:00 #3@0", "2001-03-09 12:00:00 #1@1"}
                                                                 << 2 << 2 << QStringList{};
    QTest::newRow("a person's line counts once")
        << QStringList{"2001-03-05 12:00:00 #1@0", "2001-03-05 13:00:00 #1@0 макс.", "2001-03-05 14:00:00 #1@1"} << 3
        << 2 << QStringList{};
    // Four persons are asked for and the list has two, so the demand drops to two and the pair is
    // found.
    QTest::newRow("more persons asked than listed: all of them")
        << QStringList{"2001-03-05 12:00:00 #1@0", "2001-03-05 18:00:00 #2@1"} << 2 << 4 << QStringList{"0-1:2"};
    // The list holds three persons, so the demand for three stands. The run has three lines but
    // only persons 0 and 1, and the third comes two weeks later.
    QTest::newRow("three persons asked, two met") << QStringList{"2001-03-05 12:00:00 #1@0", "2001-03-05 13:00:00 #2@1",
        "2001-03-05 14:00:00 #3@1", "2001-03-20 12:00:00 #1@2"}
                                                  << 2 << 3 << QStringList{};
    QTest::newRow("three persons asked, three met") << QStringList{"2001-03-05 12:00:00 #1@0",
        "2001-03-05 13:00:00 #2@1", "2001-03-05 14:00:00 #3@2", "2001-03-20 12:00:00 #1@2"}
                                                    << 3 << 3 << QStringList{"0-2:3"};
}

void TestCoincidences::clusterRuleAcrossPersons()
{
    QFETCH(QStringList, entries);
    QFETCH(int, lines);
    QFETCH(int, persons);
    QFETCH(QStringList, expected);
    std::vector<KritPointEntry> parsed;
    std::vector<int> personOf;
    for (const QString& text : entries) {
        const qsizetype at = text.indexOf(u'@');
        // The person's number ends at the next space or at the end of the text. Cutting it out
        // with its "@" leaves a form that EntryOf accepts: "#1@0 макс." becomes "#1 макс."
        const QString person = text.mid(at + 1).section(u' ', 0, 0);
        parsed.push_back(EntryOf(text.left(at) + text.mid(at + 1 + person.size())));
        // Each person's labels apart, as a merged list has them.
        parsed.back().LineName += u'@' + person;
        personOf.push_back(person.toInt());
    }
    TKritPointList list = TKritPointList::FromEntries(parsed);
    // One index runs over the points of the list and over personOf, so the entries in the table
    // have to be in time order. The person is stored in the label, which is why two persons must
    // not share one.
    for (size_t i = 0; i < list.size(); ++i) {
        TKritPointLabel& label = list.Labels[list.Points[i].Label];
        label.Person = personOf[i];
        label.PersonName = QStringLiteral("P%1").arg(personOf[i]);
    }
    // The rule starts with the window and the number of lines; the number of persons is set
    // separately, since most rules in these tests leave it at its default.
    TCoincidenceRule rule{24, lines};
    rule.MinPersons = persons;
    QCOMPARE(Describe(FindCoincidences(list, rule)), expected);
}

// The person filter leaves one person's points: their coincidences are that person's own, by the one-person rule.
void TestCoincidences::onePersonOfTwoFindsThatPersonsCoincidences()
{
    // Periods of 3.1, 4.7 and 11.3 days let points meet often within the 120 days, alone and
    // between the persons. The checks for non-empty results below depend on that.
    Chart chart({{"Быстрая", 1, 3.1}, {"Средняя", 2, 4.7}, {"Медленная", 3, 11.3}});
    chart.Model.Person().Name = QStringLiteral("Анна");
    TChartPerson boris;
    boris.Name = QStringLiteral("Борис");
    boris.Birth = DateTime(1990, 5, 5, 5, 0, 0);
    chart.Model.SetComparedPersons({boris});
    const auto merged = BuildShownKritPointList(chart.Model, 0, 120);
    QVERIFY(merged);
    const TCoincidenceRule rule{24, 2};
    std::vector<TCoincidence> both = FindCoincidences(*merged, rule);
    QVERIFY(!both.empty());
    for (const TCoincidence& c : both) {
        // The rule doesn't mention persons, yet with two in the list each coincidence has to
        // include both. The count is checked against the labels of all entries from First to Last.
        QCOMPARE(c.Persons, 2);
        std::set<int32_t> persons;
        for (size_t i = c.First; i <= c.Last; ++i)
            persons.insert(merged->LabelOf(i).Person);
        QCOMPARE(int(persons.size()), 2);
    }
    for (int p = 0; p < 2; ++p) {
        TKritPointFilter filter;
        filter.Person = p;
        const TKritPointList narrowed = NarrowList(*merged, KeptLabels(*merged, filter, chart.Model));
        const TChartPerson& person = chart.Model.Persons[size_t(p)];
        // The range of 0 to 120 days is given against the chart's own person. It has to be
        // converted into the days of the person examined, or the two lists would cover different
        // stretches of time.
        const TDayInterval days = PersonDays(chart.Model.View, chart.Model.Person(), person, 0, 120);
        const auto own = BuildKritPointList(chart.Model, person, days.S, days.E);
        QVERIFY(own);
        QCOMPARE(narrowed.size(), own->size());
        // Describe prints positions in the list, which can be compared only because both lists
        // have the same points; the check of the sizes comes first for that reason.
        QCOMPARE(Describe(FindCoincidences(narrowed, rule)), Describe(FindCoincidences(*own, rule)));
        // Without this, two empty results would agree and the comparison above would prove
        // nothing.
        QVERIFY(!FindCoincidences(*own, rule).empty());
    }
}

// Two persons by date: a band where both persons' points meet, at the first person's place on the axis.
void TestCoincidences::chartBandsOfTwoPersons()
{
    Chart chart({{"A", 1, 10}});
    const TKritPointFilter filter = ShowTenPixelsADay(chart);
    const TCoincidenceRule rule{12, 2};
    // One person with one line has no coincidence; the shown persons' bands are that person's.
    QVERIFY(ShownChartCoincidences(chart.Model, filter, rule).empty());
    // Born three hours after the first person: every start of line A meets the other's three hours later.
    TChartPerson boris;
    boris.Name = QStringLiteral("Борис");
    boris.Birth = DateTime(2000, 1, 1, 3, 0, 0);
    chart.Model.SetComparedPersons({boris});
    const auto bands = ShownChartCoincidences(chart.Model, filter, rule);
    // The chart shows days 10.25 to 102.25: the pair of day 10 ends before it, those of days 20 to 100 are in view.
    QCOMPARE(bands.size(), size_t(9));
    const double left = chart.Model.View.Geometry.ChartLeft;
    // The pair of day 20: (20 - 10.25) * 10 is 97.5 pixels. Three hours are an eighth of a day, so
    // the band is 1.25 pixels wide.
    QCOMPARE(bands[0].FirstX, left + 97.5);
    QCOMPARE(bands[0].LastX, left + 97.5 + 1.25);
    QCOMPARE(bands[0].Lines, 2);
    QCOMPARE(bands[0].Hint, QStringLiteral("Совпадение: 21.01.2000  00:00:00 – 21.01.2000  03:00:00, линий: 2"));
    // A window shorter than the three hours separates them.
    QVERIFY(ShownChartCoincidences(chart.Model, filter, {2, 2}).empty());
    // Along the axis of age no bands are expected, although the same persons, filter and rule gave
    // nine by date.
    chart.Model.View.Axis = TCompareAxis::ByAge;
    QVERIFY(ShownChartCoincidences(chart.Model, filter, rule).empty());
}

void TestCoincidences::spanFollowsMovesAsAFreshSearch_data()
{
    QTest::addColumn<bool>("fractions");  // with the Moon's 1/32 points every run of 24 hours or more never ends
    QTest::addColumn<bool>("byWindows");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("persons");
    QTest::addColumn<qint64>("maxEntries");
    QTest::addColumn<QList<double>>("moves");  // days the current date moves before each search
    QTest::addColumn<QList<int>>("scales");    // the scale at each search
    // Single days forth and back overlap the stretch searched before, while 30, -60 and 2000 days
    // leave it altogether. The two zeros change only the scale.
    const QList<double> moves{0, 1, 1, 1, -1, -1, -1, -1, 30, -60, 0, 0, 3, 2000, -1999, 0.5};
    // Pixels per day, one for each move, so both lists must have the same length. The chart is 920
    // pixels wide and shows 18.4 days at 50 but 920 days at 1.
    const QList<int> scales{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 10, 1, 1, 1, 1, 3};
    const qint64 all = 5'000'000;
    QTest::newRow("W 24 h") << false << false << 24 << 1 << all << moves << scales;
    // A 32nd of the Moon's 27.3217 days is about 20.5 hours, less than the window, so no gap ever
    // ends the run.
    QTest::newRow("W 24 h, one endless run") << true << false << 24 << 1 << all << moves << scales;
    QTest::newRow("W 240 h") << false << false << 240 << 1 << all << moves << scales;
    QTest::newRow("by windows") << false << true << 24 << 1 << all << moves << scales;
    QTest::newRow("by windows, all fractions") << true << true << 24 << 1 << all << moves << scales;
    QTest::newRow("two persons by date") << false << false << 24 << 2 << all << moves << scales;
    QTest::newRow("two persons by windows") << true << true << 24 << 2 << all << moves << scales;
    // Where the limit stops the fresh search, the kept search has to stop as well and not answer
    // from points it already holds.
    QTest::newRow("few points allowed") << true << false << 24 << 1 << qint64(3000) << moves << scales;
}

void TestCoincidences::spanFollowsMovesAsAFreshSearch()
{
    QFETCH(bool, fractions);
    QFETCH(bool, byWindows);
    QFETCH(int, hours);
    QFETCH(int, persons);
    QFETCH(qint64, maxEntries);
    QFETCH(QList<double>, moves);
    QFETCH(QList<int>, scales);
    Chart chart({{"Луна", 8, 27.3217, true, fractions}, {"Солнце", 7, 365.2422, true, true}, {"Марс", 10, 686.98},
        {"Венера", 9, 224.701, true, true}, {"Юпитер", 11, 4332.59, true, true}, {"Сатурн", 12, 10759.2}});
    chart.Model.Person().Birth = DateTime(1970, 5, 5, 7, 8, 9);
    chart.Model.View.Geometry = ComputeGeometry(1000, 500, 30);
    if (persons > 1) {
        TChartPerson other;
        other.Name = QStringLiteral("Борис");
        other.Birth = DateTime(1981, 2, 3, 4, 5, 6);
        other.Pol = 1;
        chart.Model.SetComparedPersons({other});
    }
    const TKritPointFilter filter;
    TCoincidenceRule rule{hours, 3};
    rule.ByWindows = byWindows;
    // The date is kept as a Julian day number, so that whole and half days can simply be added;
    // JDToDate writes it back into the view.
    double jd = DateToJD(Date(2024, 3, 1));
    // Declared outside the loop on purpose: what it keeps from one search to the next is what the
    // test examines. Inside the loop each search would be a first one.
    TChartCoincidenceSpan span;
    size_t bands = 0;
    for (qsizetype i = 0; i < moves.size(); ++i) {
        jd += moves[i];
        JDToDate(chart.Model.View.CurrentDate, jd);
        chart.Model.View.Mashtab = scales[i];
        chart.Model.UpdatePhases();
        const auto kept = span.Search(chart.Model, filter, rule, maxEntries);
        // The reference starts from nothing each time, on the same model, filter, rule and limit,
        // so any difference comes from what the span has kept.
        const auto fresh = ShownChartCoincidences(chart.Model, filter, rule, maxEntries);
        QCOMPARE(kept.size(), fresh.size());
        for (size_t b = 0; b < kept.size(); ++b) {
            QCOMPARE(kept[b].FirstX, fresh[b].FirstX);
            QCOMPARE(kept[b].LastX, fresh[b].LastX);
            QCOMPARE(kept[b].Lines, fresh[b].Lines);
            QCOMPARE(kept[b].Hint, fresh[b].Hint);
        }
        bands += kept.size();
    }
    // A walk without bands would compare nothing.
    QVERIFY(bands >= size_t(moves.size()));
    // The kept points follow a change of the lines as a fresh search does.
    chart.Model.LineList.front()->Data.Period = 29.5306;
    chart.Model.UpdatePhases();
    const auto kept = span.Search(chart.Model, filter, rule, maxEntries);
    const auto fresh = ShownChartCoincidences(chart.Model, filter, rule, maxEntries);
    QCOMPARE(kept.size(), fresh.size());
    for (size_t b = 0; b < kept.size(); ++b)
        QCOMPARE(kept[b].Hint, fresh[b].Hint);
}

// Runs with a core application only, so no display is needed. The generated file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestCoincidences)
#include "tst_coincidences.moc"
