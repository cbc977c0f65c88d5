/*
 * Checks how the list of critical points tells each point's window, the span of time around its
 * moment, in list lines, CSV columns and streamed text. OneLine sets up a model with a single line
 * and builds its list. The expected dates are worked out apart from the list's own texts:
 * ExpectedSpan finds the span from the point's name and the period, and ListDate or IsoMoment
 * writes it out. The same list is then compared with what the writers put into a buffer and with
 * what the line parser reads back.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "DateKit.h"
#include "KritPointList.h"
#include "KritPointStream.h"
#include "ListExport.h"
#include "TempWorkDir.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {
// One line from 1 January 2000, its list over a year with the windows shown or not.
struct OneLine {
    // Dir must stay declared before Model: members are initialised in this order, and Model takes
    // its path from Dir. Destruction runs the other way, so the folder outlives the model.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    OneLine(double period, bool fractions, bool shown)
    {
        Model.Person().Birth = DateTime(2000, 1, 1, 0, 0, 0);
        auto line = std::make_unique<TLine>(7);
        line->Data.Name = QStringLiteral("Линия");
        line->Data.Period = period;
        line->Data.flDopLine_8 = line->Data.flDopLine_16 = fractions;
        Model.LineList.push_back(std::move(line));
        Model.PointWindows.Shown = shown;
        // 4.5 differs from the default of 3 degrees, so a maximum given another kind's width would
        // show up. For a period of 27.321582 days it means 27.321582 * 4.5 / 360 = 0.34 days each
        // side.
        Model.PointWindows.Degrees[size_t(TPointKind::Max)] = 4.5;
    }
    // 2000 is a leap year, hence 366 days from the birth date.
    TKritPointList List() const { return *BuildKritPointList(Model, Model.Person(), 0, 366); }
};

// Writes a date as the list does, such as 01.02.2000, with two blanks before the time when clock
// is set. Seconds are dropped.
QString ListDate(const TDateDan& d, bool clock)
{
    QString text = QStringLiteral("%1.%2.%3")
                       .arg(d.Day, 2, 10, QLatin1Char('0'))
                       .arg(d.Month, 2, 10, QLatin1Char('0'))
                       .arg(d.Year);
    if (clock)
        text += QStringLiteral("  %1:%2").arg(d.Hour, 2, 10, QLatin1Char('0')).arg(d.Min, 2, 10, QLatin1Char('0'));
    return text;
}

QString IsoMoment(const TDateDan& d)
{
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(d.Year, 4, 10, QLatin1Char('0'))
        .arg(d.Month, 2, 10, QLatin1Char('0'))
        .arg(d.Day, 2, 10, QLatin1Char('0'))
        .arg(d.Hour, 2, 10, QLatin1Char('0'))
        .arg(d.Min, 2, 10, QLatin1Char('0'))
        .arg(d.Sec, 2, 10, QLatin1Char('0'));
}

// The order is open, Begin, add, Finish, and only then are the bytes read. A failed Finish gives
// the text "failed", so the caller's comparison breaks with a readable value.
QByteArray CsvOf(const TKritPointList& list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TCsvListWriter writer;
    writer.Begin(buffer);
    AddKritPointList(writer, list, nullptr);
    return writer.Finish() ? buffer.data() : QByteArray("failed");
}

// The window a point of that name has, by the period arithmetic alone.
TPointWindowSpan ExpectedSpan(const TPointWindows& windows, const QString& pointName, double period, double jd)
{
    // A name that equals no token and has neither ending keeps Start. The endings catch a fraction
    // whatever its numerator, such as 3/8 or 5/16.
    TPointKind kind = TPointKind::Start;
    for (TPointKind k : PointKinds)
        if (pointName == KindToken(k))
            kind = k;
    if (pointName.endsWith(u"/8"))
        kind = TPointKind::Eighth;
    else if (pointName.endsWith(u"/16"))
        kind = TPointKind::Sixteenth;
    return PointWindowSpan(windows, kind, period, jd);
}
}  // namespace

class TestPointWindowList : public QObject {
    Q_OBJECT
private slots:
    void entryLinesTellTheirWindows_data();
    void entryLinesTellTheirWindows();
    void windowsOffLeaveTheLine();
    void csvGetsTwoColumns();
    void streamTellsTheSame();
    void shownLineReadsBack();
};

void TestPointWindowList::entryLinesTellTheirWindows_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<bool>("someClock");
    // clock tells whether the first entry, a start with 3 degrees each side, shows the time of
    // day; someClock whether at least one entry does. Here 27.321582 * 3 / 360 is 0.23 days, well
    // under one.
    QTest::newRow("Moon: hours") << 27.321582 << false << true << true;
    // 10759.22 * 3 / 360 is about 89.7 days each side, so dates alone are enough.
    QTest::newRow("Saturn: months") << 10759.22 << false << false << false;
    // Even a sixteenth, at 1 degree, has 686.98 / 360 = 1.9 days each side, so no entry gets a
    // time.
    QTest::newRow("Mars with fractions: days") << 686.98 << true << false << false;
    // The two columns differ here: the start has 224.7 * 3 / 360 = 1.87 days each side and shows
    // dates only, while a sixteenth has 224.7 / 360 = 0.62 and shows the time.
    QTest::newRow("Venus: the fractions in hours") << 224.7 << true << false << true;
    QTest::newRow("a week-long line with fractions") << 7.0 << true << true << true;
}

void TestPointWindowList::entryLinesTellTheirWindows()
{
    QFETCH(double, period);
    QFETCH(bool, fractions);
    QFETCH(bool, clock);
    QFETCH(bool, someClock);
    const OneLine chart(period, fractions, true);
    const TKritPointList list = chart.List();
    QVERIFY(!list.empty());
    int clocked = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const KritPointEntry entry = list.At(i);
        const QString plain = KritPointLine(entry);
        const QString line = list.Line(i);
        // The window is added after the plain entry text, whose length then marks where the window
        // begins.
        QVERIFY2(line.startsWith(plain), qPrintable(line));
        const TPointWindowSpan span =
            ExpectedSpan(chart.Model.PointWindows, entry.PointName, period, DateToJD(entry.Moment));
        // The choice is made per entry from half the span, so one list may mix both forms.
        const bool withClock = (span.To - span.From) / 2 < 1;
        clocked += withClock;
        TDateDan from, to;
        JDToDate(from, span.From);
        JDToDate(to, span.To);
        QCOMPARE(line.mid(plain.size()), ListDate(from, withClock) + QStringLiteral(" – ") + ListDate(to, withClock));
    }
    // A window under two days long is told to the minute, a longer one by the day.
    const TPointWindowDates first = PointWindowDates(list.MomentOf(0), list.LabelOf(0).WindowDays);
    QCOMPARE(first.Clock, clock);
    QCOMPARE(clocked > 0, someClock);
}

void TestPointWindowList::windowsOffLeaveTheLine()
{
    const OneLine chart(27.321582, true, false);
    const TKritPointList list = chart.List();
    // OneLine sets a width for the maximum even here, so Shown alone must keep the windows out.
    for (size_t i = 0; i < list.size(); ++i)
        QCOMPARE(list.Line(i), KritPointLine(list.At(i)));
    const QByteArray csv = CsvOf(list);
    QVERIFY(csv.startsWith("Дата,Время,Линия,Точка,Заметка\r\n"));
    QVERIFY(!csv.contains("window"));
}

void TestPointWindowList::csvGetsTwoColumns()
{
    const OneLine chart(10759.22, false, true);
    const TKritPointList list = chart.List();
    const QByteArray csv = CsvOf(list);
    // Splitting at the line feed leaves the carriage return on each row, which is why the header
    // is expected with one and the data row is trimmed.
    const QList<QByteArray> rows = csv.split('\n');
    QCOMPARE(rows[0], QByteArray("Дата,Время,Линия,Точка,Заметка,window_start,window_end\r"));
    const QList<QByteArray> fields = rows[1].trimmed().split(',');
    // split keeps empty fields, so an entry without a note still counts seven.
    QCOMPARE(fields.size(), 7);
    const KritPointEntry entry = list.At(0);
    const TPointWindowSpan span =
        ExpectedSpan(chart.Model.PointWindows, entry.PointName, 10759.22, DateToJD(entry.Moment));
    TDateDan from, to;
    JDToDate(from, span.From);
    JDToDate(to, span.To);
    // The CSV gives full moments to the second, although the list lines for this period show dates
    // only.
    QCOMPARE(QString::fromUtf8(fields[5]), IsoMoment(from));
    QCOMPARE(QString::fromUtf8(fields[6]), IsoMoment(to));
    // Saturn's start on the birth day: its window began some 90 days before.
    QVERIFY(span.To - span.From > 170 && span.To - span.From < 190);
}

void TestPointWindowList::streamTellsTheSame()
{
    const OneLine chart(27.321582, true, true);
    const TKritPointList list = chart.List();
    TKritPointStream stream(chart.Model, chart.Model.Person(), 0, 366);
    QString text;
    for (size_t i = 0; i < list.size(); ++i)
        text += list.Line(i) + u'\n';
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TTextListWriter writer;
    writer.Begin(buffer);
    AddKritPointStream(writer, stream, nullptr);
    QVERIFY(writer.Finish());
    QString written = QString::fromUtf8(buffer.data());
    // The text writer ends each entry with a blank line, the last one too; folding that into one
    // line feed gives the form built from the list above.
    written.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\n"));
    QCOMPARE(written, text);
}

void TestPointWindowList::shownLineReadsBack()
{
    const OneLine chart(27.321582, false, true);
    const TKritPointList list = chart.List();
    const auto parsed = ParseListEntryLine(list.Line(0));
    QVERIFY(parsed);
    QCOMPARE(parsed->LineName, QStringLiteral("Линия"));
    QCOMPARE(parsed->PointName, list.LabelOf(0).PointName);
    // The day must come from the point and not from its window: around midnight on 1 January a
    // window of 5.5 hours each side begins on 31 December.
    QCOMPARE(parsed->Moment.Day, list.MomentOf(0).Day);
}

QTEST_MAIN(TestPointWindowList)
#include "tst_pointwindowlist.moc"
