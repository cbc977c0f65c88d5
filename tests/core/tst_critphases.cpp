/*
 * Checks the arithmetic that places marked points on a periodic line, where a turn is cut into
 * TurnParts equal parts and a point is known by its turn and part. The first tests cover the
 * tables of angles, types, names and words. TurnsIn, which finds a phase's turns within an
 * interval, then serves as the measure for FirstMarkedPointFrom, and that search in turn as the
 * measure for MarkedSpanFrom and SpanHolds. A mistake in the earlier steps therefore shows up in
 * the later tests as well.
 */
#include "CritPhases.h"
#include "KritPointFilter.h"
#include "LanguageKit.h"
#include "Line.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

Q_DECLARE_METATYPE(TPointKind)

namespace {
QList<double> AnglesOf(TPointKind kind)
{
    QList<double> angles;
    // A part is 1/32 of a turn, or 11.25 degrees, so part 8 gives 90.
    for (int part : PartsOf(kind))
        angles << PhaseAngle(part);
    return angles;
}

// The line a row of firstMarkedPointIsTheEarliestOfEveryPhase_data describes.
TLineDef LineOfRow()
{
    // QFETCH reads the current data row by column name, so this works only inside a test whose
    // rows have these four columns. The two tests that call it share one data function.
    QFETCH(double, period);
    QFETCH(bool, eighths);
    QFETCH(bool, sixteenths);
    QFETCH(bool, thirtySeconds);
    TLineDef line;
    line.Period = period;
    line.flDopLine_8 = eighths;
    line.flDopLine_16 = sixteenths;
    line.flDopLine_32 = thirtySeconds;
    return line;
}
}  // namespace

class TestCritPhases : public QObject {
    Q_OBJECT
private slots:
    void firstMarkedPointIsTheEarliestOfEveryPhase_data();
    void firstMarkedPointIsTheEarliestOfEveryPhase();
    void spanHoldsWhereItsPointIsFirst_data() { firstMarkedPointIsTheEarliestOfEveryPhase_data(); }
    void spanHoldsWhereItsPointIsFirst();
    void angles_data();
    void angles();
    void typesAndNames_data();
    void typesAndNames();
    void placesCoverATurnOnce();
    void tableOrdersArePermutations();
    void wordsReadBack_data();
    void wordsReadBack();
    void turnsIn_data();
    void turnsIn();
    void columnsOfChart_data();
    void columnsOfChart();
    void kindsShowTheirNamesInTheShownLanguage_data();
    void kindsShowTheirNamesInTheShownLanguage();
};

void TestCritPhases::angles_data()
{
    QTest::addColumn<TPointKind>("kind");
    QTest::addColumn<QList<double>>("angles");
    QTest::newRow("start") << TPointKind::Start << QList<double>{0};
    QTest::newRow("middle") << TPointKind::Middle << QList<double>{180};
    QTest::newRow("maximum") << TPointKind::Max << QList<double>{90};
    QTest::newRow("minimum") << TPointKind::Min << QList<double>{270};
    // Each finer kind takes the places halfway between the coarser ones: eighths are parts 4, 12,
    // 20 and 28, sixteenths start at part 2 and go by 4, and thirty-seconds are the odd parts.
    QTest::newRow("1/8") << TPointKind::Eighth << QList<double>{45, 135, 225, 315};
    QTest::newRow("1/16") << TPointKind::Sixteenth
                          << QList<double>{22.5, 67.5, 112.5, 157.5, 202.5, 247.5, 292.5, 337.5};
    QTest::newRow("1/32") << TPointKind::ThirtySecond
                          << QList<double>{11.25, 33.75, 56.25, 78.75, 101.25, 123.75, 146.25, 168.75, 191.25, 213.75,
                                 236.25, 258.75, 281.25, 303.75, 326.25, 348.75};
}

// Exact degrees: the dots, the hit test and the labels compare and add them without tolerance of their own.
void TestCritPhases::angles()
{
    QFETCH(TPointKind, kind);
    QFETCH(QList<double>, angles);
    QCOMPARE(AnglesOf(kind), angles);
}

void TestCritPhases::typesAndNames_data()
{
    QTest::addColumn<TPointKind>("kind");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // Upside down, a crest takes the type of a trough and an upper eighth that of a lower one,
    // while the start, the middle and the finer fractions keep theirs. Maximum and minimum swap
    // names too, but a fraction is named by its place: part 20 is 20/32, so 5/8 either way.
    QTest::newRow("start") << TPointKind::Start << 0 << false << 0 << "начало";
    QTest::newRow("start inverted") << TPointKind::Start << 0 << true << 0 << "начало";
    QTest::newRow("middle inverted") << TPointKind::Middle << 16 << true << 1 << "середина";
    QTest::newRow("crest") << TPointKind::Max << 8 << false << 3 << "макс.";
    QTest::newRow("crest inverted") << TPointKind::Max << 8 << true << 2 << "мин.";
    QTest::newRow("trough") << TPointKind::Min << 24 << false << 2 << "мин.";
    QTest::newRow("trough inverted") << TPointKind::Min << 24 << true << 3 << "макс.";
    QTest::newRow("1/8") << TPointKind::Eighth << 4 << false << 4 << "1/8";
    QTest::newRow("5/8") << TPointKind::Eighth << 20 << false << 5 << "5/8";
    QTest::newRow("5/8 inverted") << TPointKind::Eighth << 20 << true << 4 << "5/8";
    QTest::newRow("7/16") << TPointKind::Sixteenth << 14 << false << 6 << "7/16";
    QTest::newRow("9/16 inverted") << TPointKind::Sixteenth << 18 << true << 6 << "9/16";
    QTest::newRow("1/32 inverted") << TPointKind::ThirtySecond << 1 << true << 9 << "1/32";
    QTest::newRow("31/32") << TPointKind::ThirtySecond << 31 << false << 9 << "31/32";
}

void TestCritPhases::typesAndNames()
{
    QFETCH(TPointKind, kind);
    QFETCH(int, part);
    QFETCH(bool, inverted);
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(PointTypeOf(kind, part, inverted), type);
    QCOMPARE(PointNameOf(kind, part, inverted), name);
}

void TestCritPhases::placesCoverATurnOnce()
{
    // Counting the uses shows a gap as 0 and an overlap as 2, so one comparison finds both.
    std::vector<int> seen(TurnParts, 0);
    for (TPointKind kind : PointKinds)
        for (int part : PartsOf(kind)) {
            QVERIFY(part >= 0 && part < TurnParts);
            ++seen[static_cast<size_t>(part)];
        }
    QCOMPARE(seen, std::vector<int>(TurnParts, 1));
}

// The filter places, the note types and the upside-down kinds each name every kind once.
void TestCritPhases::tableOrdersArePermutations()
{
    std::set<TPointKind> filtered(FilterKinds.begin(), FilterKinds.end());
    QCOMPARE(filtered.size(), PointKinds.size());
    // Counts how often each note type comes up, so that the last loop can find a type that no part
    // ever gets.
    std::vector<int> typeUses(PointTypeNames().size(), 0);
    for (TPointKind kind : PointKinds) {
        const TPointKindRow& row = KindRow(kind);
        QCOMPARE(row.Kind, kind);
        QCOMPARE(FilterKinds[static_cast<size_t>(row.FilterPlace)], kind);
        QCOMPARE(KindRow(row.Mirror).Mirror, kind);
        for (bool inverted : {false, true})
            for (int part : PartsOf(kind)) {
                const int type = PointTypeOf(kind, part, inverted);
                // An inverted point's type belongs to the mirrored kind: the crest at part 8 has
                // type 2 when inverted, which reads back as Min.
                QCOMPARE(KindOfPointType(type), inverted ? row.Mirror : kind);
                ++typeUses[static_cast<size_t>(type)];
            }
    }
    for (size_t type = 0; type < typeUses.size(); ++type)
        QVERIFY2(typeUses[type] > 0, qPrintable(PointTypeNames()[type]));
}

void TestCritPhases::wordsReadBack_data()
{
    QTest::addColumn<TPointKind>("kind");
    for (TPointKind kind : PointKinds)
        QTest::newRow(qPrintable(KindToken(kind))) << kind;
}

// Each word the command line and the files carry for a kind reads back as that kind alone.
void TestCritPhases::wordsReadBack()
{
    QFETCH(TPointKind, kind);
    const TPointKindRow& row = KindRow(kind);
    // Upper case must be read as well, and so must the text KindListText writes. The full stop of
    // a word such as "макс." may be left off.
    QStringList words{row.Token.toString(), row.Token.toString().toUpper(), KindListText(KindBit(kind))};
    if (row.Token.endsWith(u'.'))
        words << row.Token.chopped(1).toString();
    if (!row.Latin.isEmpty())
        words << QString(row.Latin);
    for (const QString& word : words)
        QCOMPARE(ParseKindList(word), std::optional<TKindSet>(KindBit(kind)));
    // A word has to match whole: a known name with a letter added is refused.
    QVERIFY(!ParseKindList(KindName(kind) + u'x'));
}

void TestCritPhases::turnsIn_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("part");
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("E");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("end");
    // Maxima of a 30-day cycle at 7.5, 37.5, 67.5 ... days.
    QTest::newRow("point on S is in") << 30.0 << 8 << 7.5 << 37.5 << qint64(0) << qint64(1);
    QTest::newRow("point on E is out") << 30.0 << 8 << 7.0 << 37.5 << qint64(0) << qint64(1);
    QTest::newRow("just after S") << 30.0 << 8 << 7.500001 << 67.5 << qint64(1) << qint64(2);
    // Turns before birth are negative: turn -1 has its maximum at 7.5 - 30 = -22.5.
    QTest::newRow("before birth") << 30.0 << 8 << -30.0 << 0.0 << qint64(-1) << qint64(0);
    // 0.1 has no exact double, yet points that fall on both edges are told exactly.
    QTest::newRow("inexact period on both edges") << 0.1 << 0 << 0.1 * 4 << 0.1 * 8 << qint64(4) << qint64(8);
    // With nothing to count, or more turns than can be told exactly, First and End are both 0 and
    // a loop over them does not run.
    QTest::newRow("empty interval") << 30.0 << 0 << 10.0 << 10.0 << qint64(0) << qint64(0);
    QTest::newRow("reversed interval") << 30.0 << 0 << 100.0 << 10.0 << qint64(0) << qint64(0);
    QTest::newRow("beyond exact turns") << 1.0 << 0 << 0.0 << 1e300 << qint64(0) << qint64(0);
}

void TestCritPhases::turnsIn()
{
    QFETCH(double, period);
    QFETCH(int, part);
    QFETCH(double, S);
    QFETCH(double, E);
    QFETCH(qint64, first);
    QFETCH(qint64, end);
    const TTurns turns = TurnsIn(period, part, S, E);
    QCOMPARE(turns.First, first);
    QCOMPARE(turns.End, end);
    for (qint64 turn = turns.First; turn < turns.End; ++turn) {
        // The small margin at S allows for rounding of the offset. E has none, since a point on E
        // is already outside.
        const long double offset = PointOffset(period, turn, part);
        QVERIFY(offset >= S - 1e-9 && offset < E);
    }
}

void TestCritPhases::columnsOfChart_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("days");
    QTest::addColumn<QList<int>>("columns");
    // 12 degrees a pixel: the maxima at 7.5, 37.5, 67.5, 97.5 pixels round up.
    QTest::newRow("30 days, one pixel a day") << 30.0 << 1 << 0.0 << QList<int>{8, 38, 68, 98};
    // Started at phase 135: the first maximum is a turn minus 45 degrees away.
    QTest::newRow("started past the maximum") << 30.0 << 1 << 11.25 << QList<int>{26, 56, 86};
    QTest::newRow("exactly on the left edge") << 30.0 << 1 << 7.5 << QList<int>{0, 30, 60, 90};
    // Thousands of turns a pixel: each column once, never a column twice or out of order.
    QList<int> every;
    // Both ends belong to the chart, so a width of 100 has 101 columns, 0 to 100.
    for (int x = 0; x <= 100; ++x)
        every << x;
    QTest::newRow("many turns a pixel") << MinPeriod << 1 << 0.0 << every;
}

void TestCritPhases::columnsOfChart()
{
    QFETCH(double, period);
    QFETCH(int, scale);
    QFETCH(double, days);
    QFETCH(QList<int>, columns);
    TChartGeometry g;
    g.ChartWidth = 100;
    TLineDef line;
    line.Period = period;
    // Starting at 11.25 days puts the wave at 135 degrees, 3.75 days past its maximum. The next
    // one comes 30 - 3.75 = 26.25 pixels on, in column 26.
    const TWavePhase wave = WaveAfter(line, 0, days, scale, g.ChartWidth);
    QList<int> seen;
    // The angle 90 is the maximum. The column is the exact place rounded half up, so 7.5 gives 8.
    ForEachColumn(wave, 90, [&](int column, double exact) {
        QCOMPARE(static_cast<int>(exact + 0.5), column);
        seen << column;
    });
    QCOMPARE(seen, columns);
}

void TestCritPhases::firstMarkedPointIsTheEarliestOfEveryPhase_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("eighths");
    QTest::addColumn<bool>("sixteenths");
    QTest::addColumn<bool>("thirtySeconds");
    QTest::newRow("Moon, main points only") << 27.321582 << false << false << false;
    QTest::newRow("Mars, every fraction") << 686.98 << true << true << true;
    QTest::newRow("Saturn, sixteenths only") << 10759.22 << false << true << false;
    QTest::newRow("a period of a second, thirty-seconds") << 1.0 / 86400 << false << false << true;
}

// Against the direct reckoning: the least first turn of every phase the line marks, each found on its own.
void TestCritPhases::firstMarkedPointIsTheEarliestOfEveryPhase()
{
    const TLineDef line = LineOfRow();
    const double period = line.Period;
    // The first moments fall on marked places: the start, also as negative zero, the crest at a
    // quarter turn, and odd thirty-seconds on either side of birth. A point at X itself counts as
    // the first.
    std::vector<double> moments{0, -0.0, period / 4, period * 3 / 32, -period * 5 / 32, 1e6 + 0.123};
    // A fixed seed makes a failing moment come back on the next run. The product wraps at 2^32 as
    // unsigned arithmetic does; dividing by 2^32 and taking off 0.5 gives -0.5 to 0.5, so the
    // moments reach 30 periods either side of 0.
    quint32 seed = 12345;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1664525u + 1013904223u;
        moments.push_back((static_cast<double>(seed) / 4294967296.0 - 0.5) * 60 * period);
    }
    for (const double X : moments) {
        std::optional<long double> best;
        int bestPart = -1;
        for (TPointKind kind : PointKinds) {
            if (!Marks(line, kind))
                continue;
            for (int part : PartsOf(kind)) {
                // A phase comes round once a period, so two periods from X leave room for at least
                // one turn of it, and turns.First is the earliest.
                const TTurns turns = TurnsIn(period, part, X, X + 2 * period);
                if (turns.End <= turns.First)
                    continue;
                const long double offset = PointOffset(period, turns.First, part);
                if (!best || offset < *best) {
                    best = offset;
                    bestPart = part;
                }
            }
        }
        const auto found = FirstMarkedPointFrom(line, X);
        QVERIFY(found.has_value());
        QVERIFY(best.has_value());
        QCOMPARE(found->Part, bestPart);
        QCOMPARE(PointOffset(period, found->Turn, found->Part), *best);
        QVERIFY(std::find(PartsOf(found->Kind).begin(), PartsOf(found->Kind).end(), found->Part)
            != PartsOf(found->Kind).end());
    }
    // This far out neighbouring doubles lie many periods apart, so the search has to return
    // nothing.
    QVERIFY(!FirstMarkedPointFrom(line, 1e300).has_value());
}

// A kept point is right exactly while the search from the new X would find it again: at the points' own offsets and
// a unit of the last place either side, and anywhere within a period each way.
void TestCritPhases::spanHoldsWhereItsPointIsFirst()
{
    const TLineDef line = LineOfRow();
    const double period = line.Period;
    quint32 seed = 777;
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed) / 4294967296.0 - 0.5;
    };
    // Each of the 100 rounds makes 6 tries at the edges and 20 at random, 2600 in all. Without the
    // minimum counts at the end, a SpanHolds that was asked about one kind of answer only would go
    // unnoticed.
    int held = 0;
    int missed = 0;
    for (int i = 0; i < 100; ++i) {
        const double X0 = random() * 60 * period;
        const auto span = MarkedSpanFrom(line, X0);
        QVERIFY(span.has_value());
        const auto first = FirstMarkedPointFrom(line, X0);
        QCOMPARE(span->Point.Turn, first->Turn);
        QCOMPARE(span->Point.Part, first->Part);
        // Before and At are offsets in 1/32 of the period, and the point is the first one for an X
        // past Before and up to At. With main points only, an X after part 0 and up to part 8
        // finds the crest.
        QVERIFY(span->Before < span->At);
        std::vector<double> tries;
        for (const qint64 j : {span->Before, span->At}) {
            const double at = period * static_cast<double>(j) / TurnParts;
            // The edge and the nearest double on either side, where a single rounding step decides
            // which point is first.
            tries.insert(tries.end(), {at, std::nextafter(at, -1e300), std::nextafter(at, 1e300)});
        }
        // These tries fall within one period of X0 either way, as random gives -0.5 to 0.5.
        for (int k = 0; k < 20; ++k)
            tries.push_back(X0 + random() * 2 * period);
        for (const double X : tries) {
            const auto found = FirstMarkedPointFrom(line, X);
            // Finding no point counts as finding a different one, so the span must not hold there
            // either.
            const bool same = found && found->Turn == span->Point.Turn && found->Part == span->Point.Part;
            QCOMPARE(SpanHolds(*span, period, X), same);
            (same ? held : missed)++;
        }
        QVERIFY(!SpanHolds(*span, period, 1e300));
    }
    // Both answers were put to the test.
    QVERIFY(held > 100);
    QVERIFY(missed > 100);
}

void TestCritPhases::kindsShowTheirNamesInTheShownLanguage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("russianLabel");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("englishLabel");
    // Start and middle share the label "0-", so only the name tells these two kinds apart.
    QTest::newRow("start") << int(TPointKind::Start) << "начало"
                           << "0-"
                           << "start"
                           << "0-";
    QTest::newRow("middle") << int(TPointKind::Middle) << "середина"
                            << "0-"
                            << "middle"
                            << "0-";
    QTest::newRow("max, its label shorter") << int(TPointKind::Max) << "макс."
                                            << "мак."
                                            << "max"
                                            << "max";
    QTest::newRow("min") << int(TPointKind::Min) << "мин."
                         << "мин."
                         << "min"
                         << "min";
    QTest::newRow("a fraction is the same") << int(TPointKind::Sixteenth) << "1/16"
                                            << "1/16"
                                            << "1/16"
                                            << "1/16";
}

void TestCritPhases::kindsShowTheirNamesInTheShownLanguage()
{
    QFETCH(int, kind);
    QFETCH(QString, token);
    QFETCH(QString, russianLabel);
    QFETCH(QString, english);
    QFETCH(QString, englishLabel);
    const auto k = TPointKind(kind);
    QCOMPARE(KindName(k), token);
    QCOMPARE(KindLabel(k), russianLabel);
    QCOMPARE(ShownPointName(token), token);
    {
        // English is shown only while this object lives. Leaving the block brings Russian back,
        // and the checks after it depend on that.
        const TShownLanguageScope shown{TLanguage::English};
        QCOMPARE(KindName(k), english);
        QCOMPARE(KindLabel(k), englishLabel);
        QCOMPARE(ShownPointName(token), english);
        // What files, exports and the command line carry stays as it is.
        QCOMPARE(KindToken(k), token);
        QCOMPARE(ParseKindList(token), std::optional<TKindSet>(KindBit(k)));
        const std::vector<QString> types = PointTypeNames();
        // The list is indexed by the type PointTypeOf returns: 3 for a maximum, 4 and 5 for the
        // upper and lower eighths.
        QCOMPARE(types.at(3), QStringLiteral("max"));
        QCOMPARE(types.at(4), QStringLiteral("1/8 (upper)"));
        QCOMPARE(types.at(5), QStringLiteral("1/8 (lower)"));
    }
    // Russian again, the translations of English gone with it.
    QCOMPARE(KindName(k), token);
    QCOMPARE(PointTypeNames().at(5), QStringLiteral("1/8 (низ)"));
}

QTEST_GUILESS_MAIN(TestCritPhases)
#include "tst_critphases.moc"
