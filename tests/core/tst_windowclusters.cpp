/*
 * Checks how dated points of several lines are grouped into coincidences when their time windows
 * overlap. ListOf turns small tables of days into a point list, FindCoincidences groups it, and
 * CompareWithDirect holds the result against DirectClusters, a slow reference that tries every
 * pair. Fixed and random rows go through that comparison, while further tests pin the common span,
 * the heading text and the count of persons. The last two follow the choice of windows through the
 * settings store and the command line.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "CommandLineKit.h"
#include "DateKit.h"
#include "KritPointFilterStore.h"
#include "Registry.h"
#include "TempWorkDir.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <set>

namespace {
// Points of lines 1..lines, each line's windows of its own half width, at the given Julian days.
struct TRow {
    double JD;
    int Line;
};

// TRow::Line counts from 1 and becomes the label index Line - 1, so every row needs an entry in
// halfDays. Rows may come in any order; the points are sorted here.
TKritPointList ListOf(std::vector<TRow> rows, const std::vector<double>& halfDays)
{
    TKritPointList list;
    for (size_t line = 0; line < halfDays.size(); ++line) {
        TKritPointLabel label{QStringLiteral("L%1").arg(line + 1), QStringLiteral("макс."), int(line + 1), 3};
        label.WindowDays = halfDays[line];
        list.Labels.push_back(label);
    }
    std::vector<std::pair<quint64, quint32>> points;
    for (const TRow& row : rows) {
        TDateDan d;
        JDToDate(d, row.JD);
        points.push_back({PackMoment(d), quint32(row.Line - 1)});
    }
    // Pairs compare by moment first and by label index next, so points at the same moment stand in
    // the order of their lines.
    std::stable_sort(points.begin(), points.end());
    for (const auto& [moment, label] : points)
        list.Points.push_back({moment, label});
    return list;
}

// The clusters by the plain definition: every two entries whose windows overlap are joined, then each group of at
// least minLines lines, with the span where all its windows overlap.
struct TDirectCluster {
    size_t First;
    size_t Last;
    int Lines;
    // The latest window start and the earliest window end; CoreFrom lies after CoreTo when the
    // windows only chain and share no span.
    double CoreFrom;
    double CoreTo;
};
// Joins overlapping entries with a disjoint-set forest over all pairs, so the cost grows with the
// square of the list, which the few dozen points used here allow. The minimum counts distinct line
// numbers, so two points of one line add only one.
std::vector<TDirectCluster> DirectClusters(const TKritPointList& list, int minLines)
{
    const size_t n = list.size();
    std::vector<double> at(n), half(n);
    for (size_t i = 0; i < n; ++i) {
        at[i] = DateToJD(list.MomentOf(i));
        half[i] = list.LabelOf(i).WindowDays;
    }
    std::vector<size_t> group(n);
    std::iota(group.begin(), group.end(), 0);
    // Follows parents to the group's root and shortens the path on the way back. It is a
    // std::function because a lambda held in auto cannot call itself by name.
    const std::function<size_t(size_t)> root = [&](size_t i) { return group[i] == i ? i : group[i] = root(group[i]); };
    // The 1e-9 day, about 0.09 ms, lets windows that merely touch count as overlapping: near
    // 2451545 a double moves in steps of about 4.7e-10, so equal edges can come out slightly
    // apart.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (at[j] - half[j] <= at[i] + half[i] + 1e-9 && at[i] - half[i] <= at[j] + half[j] + 1e-9)
                group[root(i)] = root(j);
    std::map<size_t, std::vector<size_t>> members;
    for (size_t i = 0; i < n; ++i)
        members[root(i)].push_back(i);
    std::vector<TDirectCluster> found;
    // Indexes were added in rising order, so front and back are the group's first and last
    // entries. With windows of non-negative width, an entry between them lies inside the covered
    // span and belongs to the group too, so the two indexes describe it whole.
    for (const auto& [r, m] : members) {
        std::set<int> lines;
        double from = -1e300, to = 1e300;
        for (size_t i : m) {
            lines.insert(list.LabelOf(i).LineNumber);
            from = std::max(from, at[i] - half[i]);
            to = std::min(to, at[i] + half[i]);
        }
        if (int(lines.size()) >= minLines)
            found.push_back({m.front(), m.back(), int(lines.size()), from, to});
    }
    // The map is ordered by root index, which need not be the group's first entry, so the groups
    // are put in list order before they are compared one by one.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.First < b.First; });
    return found;
}

// A failed check returns from this helper only, so the caller goes on unless it asks
// QTest::currentTestFailed. Sizes are compared first because the loop indexes both vectors.
void CompareWithDirect(const TKritPointList& list, int minLines)
{
    TCoincidenceRule rule;
    rule.ByWindows = true;
    rule.MinLines = minLines;
    const std::vector<TCoincidence> found = FindCoincidences(list, rule);
    const std::vector<TDirectCluster> direct = DirectClusters(list, minLines);
    QCOMPARE(found.size(), direct.size());
    for (size_t c = 0; c < found.size(); ++c) {
        QCOMPARE(found[c].First, direct[c].First);
        QCOMPARE(found[c].Last, direct[c].Last);
        QCOMPARE(found[c].Lines, direct[c].Lines);
        QVERIFY(found[c].Windows);
        QVERIFY(std::abs(found[c].Windows->CoreFrom - direct[c].CoreFrom) < 1e-6);
        QVERIFY(std::abs(found[c].Windows->CoreTo - direct[c].CoreTo) < 1e-6);
    }
}

const double Day0 = 2451545.0;  // 1 January 2000, noon
}  // namespace

class TestWindowClusters : public QObject {
    Q_OBJECT
private slots:
    void clustersOfAFixture_data();
    void clustersOfAFixture();
    void clustersOfRandomRows();
    void coreOrNone();
    void severalPersons();
    void storeKeepsTheChoice();
    void commandLineByWindows();
};

void TestWindowClusters::clustersOfAFixture_data()
{
    QTest::addColumn<std::vector<TRow>>("rows");
    QTest::addColumn<std::vector<double>>("halves");
    QTest::addColumn<int>("clusters");
    // The third point's long window reaches back over the gap between the first two: time order alone would split
    // them.
    QTest::newRow("a long window reaches back")
        << std::vector<TRow>{{Day0, 1}, {Day0 + 10, 2}, {Day0 + 11, 3}} << std::vector<double>{0.5, 0.5, 20} << 1;
    QTest::newRow("touching windows chain")
        << std::vector<TRow>{{Day0, 1}, {Day0 + 1, 2}, {Day0 + 2, 3}} << std::vector<double>{0.5, 0.5, 0.5} << 1;
    QTest::newRow("apart by a second") << std::vector<TRow>{{Day0, 1}, {Day0 + 1 + 1.0 / 86400, 2}, {Day0 + 2, 3}}
                                       << std::vector<double>{0.5, 0.5, 0.5} << 0;
    QTest::newRow("two clusters") << std::vector<TRow>{{Day0, 1}, {Day0 + 0.2, 2}, {Day0 + 0.3, 3}, {Day0 + 10, 1},
        {Day0 + 10.1, 2}, {Day0 + 10.2, 3}}
                                  << std::vector<double>{0.25, 0.25, 0.25} << 2;
}

void TestWindowClusters::clustersOfAFixture()
{
    QFETCH(std::vector<TRow>, rows);
    QFETCH(std::vector<double>, halves);
    QFETCH(int, clusters);
    const TKritPointList list = ListOf(rows, halves);
    TCoincidenceRule rule;
    rule.ByWindows = true;
    rule.MinLines = 3;
    QCOMPARE(int(FindCoincidences(list, rule).size()), clusters);
    CompareWithDirect(list, 3);
    CompareWithDirect(list, 2);
}

void TestWindowClusters::clustersOfRandomRows()
{
    // The fixed seed gives the same rows on every run, so a failing round can be repeated.
    QRandomGenerator random(25);
    for (int round = 0; round < 60; ++round) {
        const int lines = 2 + int(random.bounded(5));
        std::vector<double> halves;
        for (int l = 0; l < lines; ++l)
            halves.push_back(random.bounded(round % 3 == 0 ? 20.0 : 2.0));
        std::vector<TRow> rows;
        const int count = 1 + int(random.bounded(60));
        for (int i = 0; i < count; ++i)
            rows.push_back({Day0 + std::floor(random.bounded(200.0) * 86400) / 86400, 1 + int(random.bounded(lines))});
        const TKritPointList list = ListOf(rows, halves);
        CompareWithDirect(list, 2);
        // With two lines a minimum of 3 could never be met, so the minimum drops to the number of
        // lines.
        CompareWithDirect(list, std::min(lines, 3));
        if (QTest::currentTestFailed())
            return;
    }
}

void TestWindowClusters::coreOrNone()
{
    // Three windows that all overlap from day 1.5 to day 2.
    const TKritPointList list = ListOf({{Day0, 1}, {Day0 + 1, 2}, {Day0 + 2, 3}}, {2, 1, 0.5});
    TCoincidenceRule rule;
    rule.ByWindows = true;
    const std::vector<TCoincidence> found = FindCoincidences(list, rule);
    QCOMPARE(found.size(), size_t(1));
    const TClusterWindows& w = *found[0].Windows;
    QVERIFY(w.HasCore());
    // The windows are -2 to 2, 0 to 2 and 1.5 to 2.5: the outer span runs from -2 to 2.5, the core
    // from the latest start, 1.5, to the earliest end, 2.
    QVERIFY(std::abs(w.From - (Day0 - 2)) < 1e-6 && std::abs(w.To - (Day0 + 2.5)) < 1e-6);
    QVERIFY(std::abs(w.CoreFrom - (Day0 + 1.5)) < 1e-6 && std::abs(w.CoreTo - (Day0 + 2)) < 1e-6);
    QCOMPARE(CoincidenceHeader(list, found[0]),
        QStringLiteral("Совпадение по окнам: 30.12.1999  12:00:00 – 04.01.2000  00:00:00, линий: 3, общее окно: "
                       "03.01.2000  00:00:00 – 03.01.2000  12:00:00"));

    // With half a day each, the latest start is 1.5 and the earliest end 0.5, so the chain is a
    // cluster without a core.
    const TKritPointList chained = ListOf({{Day0, 1}, {Day0 + 1, 2}, {Day0 + 2, 3}}, {0.5, 0.5, 0.5});
    const std::vector<TCoincidence> only = FindCoincidences(chained, rule);
    QCOMPARE(only.size(), size_t(1));
    QVERIFY(!only[0].Windows->HasCore());
    QVERIFY(CoincidenceHeader(chained, only[0]).endsWith(QStringLiteral(", линий: 3, общего окна нет")));
    // By the hours the same rows give no heading of windows.
    rule.ByWindows = false;
    QVERIFY(!FindCoincidences(chained, rule).front().Windows);
}

void TestWindowClusters::severalPersons()
{
    // Lines 1 and 2 are the first person's, line 3 the second's: only the cluster that holds both persons counts.
    TKritPointList list = ListOf({{Day0, 1}, {Day0 + 0.5, 2}, {Day0 + 10, 1}, {Day0 + 10.5, 3}}, {1, 1, 1});
    list.Labels[2].Person = 1;
    TCoincidenceRule rule;
    rule.ByWindows = true;
    rule.MinLines = 2;
    rule.MinPersons = 2;
    const std::vector<TCoincidence> found = FindCoincidences(list, rule);
    QCOMPARE(found.size(), size_t(1));
    // Entries 0 and 1 have two lines but one person; entries 2 and 3 belong to different persons,
    // so the cluster that counts starts at index 2.
    QCOMPARE(found[0].First, size_t(2));
    QCOMPARE(found[0].Persons, 2);
}

void TestWindowClusters::storeKeepsTheChoice()
{
    TempWorkDir dir;
    const QString path = dir.FilePath(QStringLiteral("store"));
    dir.Write(QStringLiteral("store"), "KritPointMode=1\n");
    Registry store(path);
    QVERIFY(store.OpenKey());
    TListFilterSettings settings = ReadListFilterSettings(store);
    QVERIFY(!settings.Rule.ByWindows);
    // A store whose user never chose the windows gets no key.
    WriteListFilterSettings(store, settings);
    QVERIFY(!dir.Read(QStringLiteral("store")).contains("KritPointByWindows"));
    settings.Rule.ByWindows = true;
    WriteListFilterSettings(store, settings);
    QVERIFY(dir.Read(QStringLiteral("store")).contains("KritPointByWindows=1"));
    Registry again(path);
    QVERIFY(again.OpenKey());
    QVERIFY(ReadListFilterSettings(again).Rule.ByWindows);
    // Once the key exists, switching off is written as 0 and the key is not left out.
    settings.Rule.ByWindows = false;
    WriteListFilterSettings(again, settings);
    QVERIFY(dir.Read(QStringLiteral("store")).contains("KritPointByWindows=0"));
}

void TestWindowClusters::commandLineByWindows()
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\nWindowStart=20\nWindowMax=20\nWindowMiddle=20\nWindowMin=20\n[Line_21]\nName=Десять\nPeriod=10\n"
        "Visible=1\nColor=255\nflDopLine_8=0\nflDopLine_16=0\nflDopLine_32=0\n[Line_22]\nName=Тридцать\n"
        "Period=30\nVisible=1\nColor=65280\nflDopLine_8=0\nflDopLine_16=0\nflDopLine_32=0\n");
    dir.WritePicture(QStringLiteral("default.bmp"));
    const QStringList common{QStringLiteral("coincidences"), QStringLiteral("--workdir"), dir.Path(),
        QStringLiteral("--birth"), QStringLiteral("2000-1-1"), QStringLiteral("--sex"), QStringLiteral("m"),
        QStringLiteral("--from"), QStringLiteral("2000-1-1"), QStringLiteral("--to"), QStringLiteral("2000-3-1"),
        QStringLiteral("--lines"), QStringLiteral("2")};
    const CliRun byWindows = RunCommandLineIn(dir.Path(), common + QStringList{QStringLiteral("--by-windows")});
    QCOMPARE(byWindows.Status, 0);
    const QString text = byWindows.Out;
    QVERIFY2(text.startsWith(QStringLiteral("Совпадение по окнам: ")), qPrintable(text));
    // The same as the window's rows of the list built whole.
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    model.LoadLines();
    model.ReadDisplaySettings();
    model.Person().Birth = Date(2000, 1, 1);
    TCoincidenceRule rule;
    rule.ByWindows = true;
    rule.MinLines = 2;
    // 1 January to 1 March 2000 is 31 + 29 = 60 days, which matches the command's --from and --to.
    const QStringList rows = CoincidenceLines(model, model.Person(), 0, 60, TKritPointFilter(), rule, nullptr);
    QCOMPARE(text, rows.join(u'\n') + u'\n');
    const CliRun byHours = RunCommandLineIn(dir.Path(), common);
    QVERIFY(!byHours.Out.isEmpty());
    QVERIFY(!byHours.Out.contains(QStringLiteral("по окнам")));
    // The points command has to refuse --by-windows with a non-zero status.
    QVERIFY(RunCommandLineIn(dir.Path(),
                [&common] {
                    QStringList args = common;
                    args[0] = QStringLiteral("points");
                    return args << QStringLiteral("--by-windows");
                }())
                .Status
        != 0);
}

QTEST_MAIN(TestWindowClusters)
#include "tst_windowclusters.moc"
