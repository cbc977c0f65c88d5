/*
 * Exercises the export of a list of points to plain text, CSV and iCalendar, and the reading back
 * of rows that a user has edited. Most tests build a small chart, compute its point list, feed it
 * to a writer on an in-memory buffer and compare the bytes with an independent reading: the list
 * window's own rows, a small CSV parser or libical. A writer is driven in a fixed order, Begin,
 * then the entries, then Finish, and the buffer counts as complete only once Finish has returned
 * true. Edited rows pass through TShownRowsReader, which must be finished before its writer. Each
 * test makes its own chart, writer and buffer, so none relies on another having run.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "DateKit.h"
#include "InfoPoints.h"
#include "KritPointList.h"
#include "KritPointRows.h"
#include "KritPointStream.h"
#include "LanguageKit.h"
#include "ListExport.h"
#include "ParsedCalendar.h"
#include "TempWorkDir.h"

#include <QBuffer>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

#include <memory>

// The julian and gregorian columns of gregorianDates_data carry TDateDan, and Qt Test can hold a
// column type only if the meta-type system knows it.
Q_DECLARE_METATYPE(TDateDan)

namespace {
// A chart of two lines from 1 January 2000, with notes for Mars's maxima and for the Sun's minima.
struct Chart {
    // Must stay above Model: members are initialised in declaration order and Model takes its path
    // from Dir. Destruction runs the other way, so the directory outlives the model.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    Chart()
    {
        // Points are counted in days from this birth. The 3653 days used below are ten years of
        // 365 days plus the leap days of 2000, 2004 and 2008.
        Model.Person().Birth = DateTime(2000, 1, 1, 0, 0, 0);
        AddLine(QStringLiteral("Марс"), 12, 686.98);
        AddLine(QStringLiteral("Солнце"), 6, 365.2422);
        Model.InfoPoints.Lines = {QStringLiteral("123=2"), QStringLiteral("Сильный день, но \"осторожно\""),
            QStringLiteral("второе, с запятой"), QStringLiteral("62=1"), QStringLiteral("отдых")};
    }
    // The number matters beyond the chart: it is part of the note key and of the event UID, so a
    // test that adds a line picks a number not yet used.
    void AddLine(const QString& name, int number, double period)
    {
        auto line = std::make_unique<TLine>(number);
        line->Data.Name = name;
        line->Data.Period = period;
        Model.LineList.push_back(std::move(line));
    }
    // Anna's chart compared with another person's, born in 1990.
    void CompareWith(const QString& name)
    {
        // The main person needs a name here because a list of several persons puts the name before
        // each point.
        Model.Person().Name = QStringLiteral("Анна");
        TChartPerson other;
        other.Name = name;
        other.Birth = DateTime(1990, 3, 1, 12, 0, 0);
        Model.SetComparedPersons({other});
    }
    // Ten years of points from the birth.
    TKritPointList List() const { return *BuildKritPointList(Model, Model.Person(), 0, 3653); }
};

// The values are positional, with two strings and two ints side by side, so swapping line and
// point or number and type would still compile. PersonName is not among them; a test that needs it
// sets it afterwards.
TListExportEntry Entry(const TDateDan& moment, const QString& line, const QString& point, int number, int type,
    const QStringList& notes = {})
{
    return {moment, line, point, number, type, notes};
}

// Runs a writer through its whole life and returns the bytes. The writer belongs to the caller,
// who can still ask it for Written and Skipped afterwards.
QByteArray Written(TListWriter& writer, const std::vector<TListExportEntry>& entries)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    for (const TListExportEntry& entry : entries)
        writer.Add(entry);
    // Finish has to come before the buffer is read, since a writer may still hold the last part of
    // a block. The word "failed" matches no expected output, so a failed write shows up in the
    // caller's comparison.
    if (!writer.Finish())
        return "failed";
    return buffer.data();
}

// RFC 4180 read back: records of fields, quoted fields with doubled quotes and line breaks inside.
QList<QStringList> ParseCsv(const QByteArray& bytes, bool* wellFormed)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    // True between an opening quote and its closing one; in that state commas and line ends are
    // plain text of the field.
    bool quoted = false;
    *wellFormed = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // The pair has to be tested before the single quote, or the first half of a doubled
            // quote would close the field. In "он ""сказал""" the last three quotes are thus read
            // as one quote character and then the end of the field.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            // A quote opens a quoted field only at its start; one in the middle of unquoted text
            // falls through to the malformed case.
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // CR LF closes both the field and the record, so an empty last field, as in
            // "Марс,макс.,", still counts as a field.
            record << field;
            field.clear();
            records << record;
            record.clear();
            // Steps over the LF, which would otherwise be taken for a bare line end on the next
            // turn.
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == u'"') {
            *wellFormed = false;  // a bare line end or quote outside quotes
        } else {
            field += c;
        }
    }
    // After a proper final CR LF the field and the record are both empty. Anything left over means
    // cut-off text or a quote that was not closed.
    if (quoted || !field.isEmpty() || !record.isEmpty())
        *wellFormed = false;  // the last record must end in CR LF
    return records;
}
}  // namespace

// Qt Test calls the private slots by itself. A slot whose name ends in _data fills a table, and
// the slot of the same name without that ending then runs once for each row, so the two names must
// be changed together.
class TestListExport : public QObject {
    Q_OBJECT
private slots:
    void formatsByExtensionAndName();
    void isoDates_data();
    void isoDates();
    void gregorianDates_data();
    void gregorianDates();
    void textIsTheListWindowsRows();
    void csvReadsBackAsTheEntries();
    void csvQuotesWhatNeedsIt_data();
    void csvQuotesWhatNeedsIt();
    void calendarHoldsOneEventPerEntry();
    void calendarUidsAreStable();
    void calendarUidsOfOneSecondDiffer();
    void calendarLeavesOutYearsItCannotHold();
    void calendarTextHoldsNoControlCharacters();
    void writersStreamInBlocks();
    void pointsWriteAsTheirEntries_data();
    void pointsWriteAsTheirEntries();
    void entryLinesReadBack_data();
    void entryLinesReadBack();
    void shownRowsFollowTheEdits();
    void coincidencesAreOneEventEach();
    void fileIsReplacedOnlyWhenWritten();
    void unwritableFileSaysSo();
    void severalPersonsNamedInEveryFormat();
};

void TestListExport::formatsByExtensionAndName()
{
    // Only the last extension decides, and its case is ignored: "x.y.Ics" is a calendar. An
    // unknown or absent extension gives nullopt rather than a default format.
    QCOMPARE(ListFormatOfFile(QStringLiteral("/tmp/a.TXT")), TListFormat::Text);
    QCOMPARE(ListFormatOfFile(QStringLiteral("list.csv")), TListFormat::Csv);
    QCOMPARE(ListFormatOfFile(QStringLiteral("x.y.Ics")), TListFormat::ICalendar);
    QCOMPARE(ListFormatOfFile(QStringLiteral("list.pdf")), std::nullopt);
    QCOMPARE(ListFormatOfFile(QStringLiteral("list")), std::nullopt);
    QCOMPARE(ListFormatNamed(QStringLiteral("text")), TListFormat::Text);
    QCOMPARE(ListFormatNamed(QStringLiteral("CSV")), TListFormat::Csv);
    QCOMPARE(ListFormatNamed(QStringLiteral("ics")), TListFormat::ICalendar);
    QCOMPARE(ListFormatNamed(QStringLiteral("xml")), std::nullopt);
    // The round trip ties the two functions together: the extension comes without its dot, and a
    // file named with it must be recognised as the same format.
    for (TListFormat format : {TListFormat::Text, TListFormat::Csv, TListFormat::ICalendar})
        QCOMPARE(ListFormatOfFile(QStringLiteral("a.") + ListFormatExtension(format)), format);
}

void TestListExport::isoDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("date");
    QTest::newRow("modern") << 2001 << "2001-03-05";
    // The year is padded to four digits and a minus sign is not counted among them, so 987 becomes
    // 0987 and -44 becomes -0044.
    QTest::newRow("three digits padded") << 987 << "0987-03-05";
    QTest::newRow("year zero") << 0 << "0000-03-05";
    QTest::newRow("negative with sign") << -44 << "-0044-03-05";
    QTest::newRow("far past") << -6001 << "-6001-03-05";
}

void TestListExport::isoDates()
{
    QFETCH(int, year);
    QFETCH(QString, date);
    // Month, day and time have one digit each, so the comparison also proves that they are padded
    // to two.
    const TDateDan moment = DateTime(year, 3, 5, 7, 8, 9);
    QCOMPARE(IsoDateText(moment), date);
    QCOMPARE(IsoTimeText(moment), QStringLiteral("07:08:09"));
}

void TestListExport::gregorianDates_data()
{
    QTest::addColumn<TDateDan>("julian");
    QTest::addColumn<TDateDan>("gregorian");
    QTest::newRow("after the reform unchanged") << Date(2000, 2, 29) << Date(2000, 2, 29);
    QTest::newRow("first Gregorian day") << Date(1582, 10, 15) << Date(1582, 10, 15);
    // In this calendar 4 October 1582 is followed by 15 October. The last Julian day therefore
    // carries the Gregorian date 4 + 10 = 14 October, the day before the reform's first one.
    QTest::newRow("last Julian day") << Date(1582, 10, 4) << Date(1582, 10, 14);
    QTest::newRow("ten days in 1550") << Date(1550, 3, 1) << Date(1550, 3, 11);
    // 1500 is a leap year in the Julian calendar but not in the Gregorian one. Julian 1 March is
    // Gregorian 11 March, so the leap day before it has to be 10 March.
    QTest::newRow("Julian leap day 1500") << Date(1500, 2, 29) << Date(1500, 3, 10);
    // In the first century the shift goes the other way, two days back, and here it crosses the
    // year: the result lies in year 0, which exists in this count.
    QTest::newRow("year 1 falls into year 0") << Date(1, 1, 1) << Date(0, 12, 30);
    QTest::newRow("Julian day 0") << Date(-4712, 1, 1) << Date(-4713, 11, 24);
}

void TestListExport::gregorianDates()
{
    QFETCH(TDateDan, julian);
    QFETCH(TDateDan, gregorian);
    // The table holds bare dates, so a time is put on top to show that the conversion moves the
    // date and leaves the time of day alone. SetFracHours comes after the three fields are set, to
    // bring the moment's fractional hours into line with them.
    julian.Hour = 13;
    julian.Min = 14;
    julian.Sec = 15;
    SetFracHours(julian);
    const TDateDan g = GregorianDate(julian);
    QCOMPARE(g.Year, gregorian.Year);
    QCOMPARE(g.Month, gregorian.Month);
    QCOMPARE(g.Day, gregorian.Day);
    QCOMPARE(g.Hour, uint16_t(13));
    QCOMPARE(g.Min, uint16_t(14));
    QCOMPARE(g.Sec, uint16_t(15));
}

void TestListExport::textIsTheListWindowsRows()
{
    Chart chart;
    const TKritPointList list = chart.List();
    // A floor on the size, since an empty list would let the comparisons below pass without
    // checking anything.
    QVERIFY(list.size() > 20);
    // A null notes pointer means a list without notes, and both the window's rows and the writer
    // must take it that way.
    for (const bool withNotes : {false, true}) {
        const TInfoPoints* notes = withNotes ? &chart.Model.InfoPoints : nullptr;
        TKritPointRows rows;
        rows.Assign(list, notes);
        QByteArray expected;
        // The expected bytes come from the row model that stands for the window, each row ended by
        // CR LF, so a change to either the rows or the text writer alone breaks this test.
        for (qint64 row = 0; row < rows.Count(); ++row)
            expected += rows.Text(row).toUtf8() + "\r\n";
        TTextListWriter writer;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writer.Begin(buffer);
        AddKritPointList(writer, list, notes);
        QVERIFY(writer.Finish());
        QCOMPARE(buffer.data(), expected);
        // Written counts points, not text rows: with notes the file has extra rows, yet the count
        // stays the size of the list.
        QCOMPARE(writer.Written(), qint64(list.size()));
    }
}

void TestListExport::csvReadsBackAsTheEntries()
{
    Chart chart;
    const TKritPointList list = chart.List();
    TCsvListWriter writer;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    AddKritPointList(writer, list, &chart.Model.InfoPoints);
    QVERIFY(writer.Finish());
    bool wellFormed = false;
    const QList<QStringList> records = ParseCsv(buffer.data(), &wellFormed);
    QVERIFY(wellFormed);
    QCOMPARE(records.size(), qsizetype(list.size()) + 1);
    QCOMPARE(records.first(), QStringList({"Дата", "Время", "Линия", "Точка", "Заметка"}));
    int withNote = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // The record at index 0 is the header, so point i is found at i + 1.
        const QStringList& record = records[qsizetype(i) + 1];
        const TKritPointLabel& label = list.LabelOf(i);
        const TDateDan moment = list.MomentOf(i);
        QCOMPARE(record.size(), 5);
        QCOMPARE(record[0], IsoDateText(moment));
        QCOMPARE(record[1], IsoTimeText(moment));
        QCOMPARE(record[2], label.LineName);
        QCOMPARE(record[3], label.PointName);
        // A point without a note has an empty field. The lines of a note share one field, joined
        // by LF, and the first note of the chart also holds a comma and quotes, so the quoting is
        // tested on real points.
        QCOMPARE(record[4], chart.Model.InfoPoints.Lookup(label.InfoKey()).value_or(QStringList()).join(u'\n'));
        withNote += !record[4].isEmpty();
    }
    // Makes sure that some point had a note; otherwise the last column would have been compared
    // only with empty text.
    QVERIFY(withNote > 0);
}

void TestListExport::csvQuotesWhatNeedsIt_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QByteArray>("record");
    // Without notes the last field is empty but its comma stays, so the record keeps its five
    // fields.
    QTest::newRow("plain") << "Марс" << QStringList() << QByteArray("2001-03-05,07:08:09,Марс,макс.,\r\n");
    QTest::newRow("comma in name") << "Марс, второй" << QStringList()
                                   << QByteArray("2001-03-05,07:08:09,\"Марс, второй\",макс.,\r\n");
    // The text ends in a quote. It is doubled, and the closing quote of the field follows, which
    // makes three in a row.
    QTest::newRow("quotes doubled") << "Марс" << QStringList{"он \"сказал\""}
                                    << QByteArray("2001-03-05,07:08:09,Марс,макс.,\"он \"\"сказал\"\"\"\r\n");
    // The empty middle line is kept, hence two LFs together. Inside the quotes a line ends in LF
    // alone, while the record itself ends in CR LF.
    QTest::newRow("note lines in one field")
        << "Марс" << QStringList{"раз", "", "три"} << QByteArray("2001-03-05,07:08:09,Марс,макс.,\"раз\n\nтри\"\r\n");
}

void TestListExport::csvQuotesWhatNeedsIt()
{
    QFETCH(QString, line);
    QFETCH(QStringList, notes);
    QFETCH(QByteArray, record);
    TCsvListWriter writer;
    const QByteArray bytes =
        Written(writer, {Entry(DateTime(2001, 3, 5, 7, 8, 9), line, QStringLiteral("макс."), 12, 3, notes)});
    // The header is checked and cut off first, so that the rest can be compared byte for byte with
    // the single expected record.
    const QByteArray header = QStringLiteral("Дата,Время,Линия,Точка,Заметка\r\n").toUtf8();
    QVERIFY(bytes.startsWith(header));
    QCOMPARE(bytes.mid(header.size()), record);
    bool wellFormed = false;
    const QList<QStringList> records = ParseCsv(bytes, &wellFormed);
    QVERIFY(wellFormed);
    // value() gives an empty default for a missing record or field, so a short result fails the
    // comparison instead of stopping on an index out of range.
    QCOMPARE(records.value(1).value(2), line);
    QCOMPARE(records.value(1).value(4), notes.join(u'\n'));
}

void TestListExport::calendarHoldsOneEventPerEntry()
{
    Chart chart;
    const TKritPointList list = chart.List();
    // A fixed time stamp makes the output independent of the moment at which the test runs.
    TICalendarListWriter writer(QDateTime(QDate(2026, 12, 24), QTime(12, 0), QTimeZone::utc()));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    AddKritPointList(writer, list, &chart.Model.InfoPoints);
    QVERIFY(writer.Finish());
    QVERIFY(buffer.data().startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(buffer.data().endsWith("END:VCALENDAR\r\n"));
    // The components and strings that libical hands out point into the parsed tree, so the parsed
    // calendar is kept in a local that outlives their use.
    const ParsedCalendar calendar(buffer.data());
    QVERIFY(calendar.Root);
    QCOMPARE(icalcomponent_isa(calendar.Root), ICAL_VCALENDAR_COMPONENT);
    // libical checks here that the components carry the properties the standard demands; 1 means
    // that they do.
    QCOMPARE(icalrestriction_check(calendar.Root), 1);
    const std::vector<icalcomponent*> events = calendar.Events();
    QCOMPARE(events.size(), list.size());
    QSet<QString> uids;
    int described = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        icalcomponent* event = events[i];
        const TKritPointLabel& label = list.LabelOf(i);
        const TDateDan moment = list.MomentOf(i);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(event)), label.LineName + u' ' + label.PointName);
        const icaltimetype start = icalcomponent_get_dtstart(event);
        QVERIFY(!start.is_date);
        QVERIFY(!icaltime_is_utc(start));
        QVERIFY(start.zone == nullptr);  // floating: local time wherever the calendar is read
        // The fields can be compared directly because the list starts in 2000, when the moment's
        // date and the Gregorian one are the same. Dates before the reform are converted, as
        // calendarLeavesOutYearsItCannotHold shows.
        QCOMPARE(start.year, int(moment.Year));
        QCOMPARE(start.month, int(moment.Month));
        QCOMPARE(start.day, int(moment.Day));
        QCOMPARE(start.hour, int(moment.Hour));
        QCOMPARE(start.minute, int(moment.Min));
        QCOMPARE(start.second, int(moment.Sec));
        uids.insert(QString::fromUtf8(icalcomponent_get_uid(event)));
        // libical returns null when the event has no description, which stands for a point without
        // a note. The comparison treats null as empty text, and the count of non-null ones proves
        // that some notes did arrive.
        const char* description = icalcomponent_get_description(event);
        const QStringList note = chart.Model.InfoPoints.Lookup(label.InfoKey()).value_or(QStringList());
        QCOMPARE(description ? QString::fromUtf8(description) : QString(), note.join(u'\n'));
        described += description != nullptr;
    }
    // A set drops repeats, so an equal size means that no two events share a UID.
    QCOMPARE(uids.size(), qsizetype(list.size()));
    QVERIFY(described > 0);
    QCOMPARE(writer.Skipped(), 0);
}

void TestListExport::calendarUidsAreStable()
{
    // The UID is made of line number, point type and moment: 12, 3 and 20010305T070809. Its form
    // is pinned because calendars recognise an event by it; after a change, a repeated import
    // would add events instead of updating them.
    const TListExportEntry mars = Entry(DateTime(2001, 3, 5, 7, 8, 9), "Марс", "макс.", 12, 3);
    QCOMPARE(ListEntryUid(mars), QStringLiteral("12-3-20010305T070809@kelvora"));
    // Another run, another stamp, another note: the same event.
    TListExportEntry again = mars;
    again.Notes = QStringList{"новая заметка"};
    // One writer has a stamp given and the other takes its default, and the notes differ too, so
    // neither may enter the UID.
    TICalendarListWriter first(QDateTime(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc()));
    TICalendarListWriter second;
    const ParsedCalendar a(Written(first, {mars}));
    const ParsedCalendar b(Written(second, {again}));
    QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(a.Events().at(0))),
        QString::fromUtf8(icalcomponent_get_uid(b.Events().at(0))));
    // Another kind of point at the same moment is another event.
    QVERIFY(ListEntryUid(Entry(mars.Moment, "Марс", "мин.", 12, 2)) != ListEntryUid(mars));
}

// A line of 0.864 seconds with every fraction has many points of one kind in a second.
void TestListExport::calendarUidsOfOneSecondDiffer()
{
    Chart chart;
    // A period of 0.00001 days is 86400 * 0.00001 = 0.864 seconds. ListEntryUid holds the moment
    // only to the second, so by itself it would give many of these points the same UID, and the
    // writer has to tell them apart.
    chart.AddLine(QStringLiteral("Быстрая"), 30, 0.00001);
    TLineDef& fast = chart.Model.LineList.back()->Data;
    fast.flDopLine_8 = fast.flDopLine_16 = fast.flDopLine_32 = true;
    // 0.002 days are 172.8 seconds, or 200 periods of the fast line.
    const TKritPointList list = *BuildKritPointList(chart.Model, chart.Model.Person(), 0, 0.002);
    // Gives the UIDs in the order of the events. If Finish fails the list stays empty, which the
    // size check on the first result catches.
    const auto uids = [&list](const QDateTime& stamp) {
        TICalendarListWriter writer(stamp);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writer.Begin(buffer);
        AddKritPointList(writer, list, nullptr);
        QStringList all;
        if (!writer.Finish())
            return all;
        const ParsedCalendar calendar(buffer.data());
        for (icalcomponent* event : calendar.Events())
            all << QString::fromUtf8(icalcomponent_get_uid(event));
        return all;
    };
    const QStringList first = uids(QDateTime(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QCOMPARE(first.size(), qsizetype(list.size()));
    // More than 6000 points in 200 periods are over 30 for each period, so the crowding that the
    // test needs is really there.
    QVERIFY(list.size() > 6000);
    QCOMPARE(QSet<QString>(first.begin(), first.end()).size(), first.size());
    // The next export of the same list gives every point the UID it had.
    QCOMPARE(uids(QDateTime()), first);
    // The first point of its line and kind in its second keeps the UID it always had.
    QCOMPARE(first.front(),
        ListEntryUid(
            TListExportEntry{list.MomentOf(0), {}, {}, list.LabelOf(0).LineNumber, list.LabelOf(0).PointType, {}}));
}

void TestListExport::calendarLeavesOutYearsItCannotHold()
{
    TICalendarListWriter writer;
    // The limit is applied to the Gregorian date, not to the moment's own year. 1 January of year
    // 1 becomes 30 December of year 0 and is left out along with year -44, while 3 January becomes
    // 1 January of year 1 and stays.
    const QByteArray bytes = Written(writer,
        {Entry(DateTime(-44, 3, 15, 12), "Марс", "макс.", 12, 3), Entry(DateTime(1, 1, 1, 12), "Марс", "мин.", 12, 2),
            Entry(DateTime(1, 1, 3, 12), "Марс", "начало", 12, 0),
            Entry(DateTime(1500, 3, 1, 6), "Солнце", "макс.", 6, 3)});
    // Each entry is counted once, as written or as skipped, so the two numbers add up to the four
    // that were given.
    QCOMPARE(writer.Written(), 2);
    QCOMPARE(writer.Skipped(), 2);
    const ParsedCalendar calendar(bytes);
    const std::vector<icalcomponent*> events = calendar.Events();
    QCOMPARE(events.size(), size_t(2));
    // 3 January of year 1 is 1 January in the Gregorian calendar; 1 March 1500 is 11 March.
    const icaltimetype first = icalcomponent_get_dtstart(events[0]);
    QCOMPARE(first.year, 1);
    QCOMPARE(first.day, 1);
    const icaltimetype second = icalcomponent_get_dtstart(events[1]);
    QCOMPARE(second.year, 1500);
    QCOMPARE(second.month, 3);
    QCOMPARE(second.day, 11);
    // The message names the number of skipped entries, and with none skipped it is empty, so a
    // caller can take empty text to mean that there is nothing to report.
    QVERIFY(SkippedEntriesText(2).contains(u'2'));
    QVERIFY(SkippedEntriesText(0).isEmpty());
}

void TestListExport::calendarTextHoldsNoControlCharacters()
{
    TICalendarListWriter writer;
    const QByteArray bytes = Written(writer,
        {Entry(DateTime(2001, 3, 5, 7, 8, 9), QStringLiteral("Марс\x01"), "макс.", 12, 3,
            {QStringLiteral("звонок\tв 10"), QStringLiteral("строка\rс возвратом\x1b"), QStringLiteral("; , \\ :")})});
    // CR and LF are passed over because they end the lines of the file itself, and the tab is let
    // through because calendar text may hold one. Each other byte below 0x20 must be absent from
    // the raw output.
    for (char c = 0; c < 0x20; ++c)
        if (c != '\r' && c != '\n')
            QVERIFY2(!bytes.contains(c) || c == '\t', qPrintable(QString::number(c)));
    const ParsedCalendar calendar(bytes);
    QCOMPARE(calendar.Events().size(), size_t(1));
    icalcomponent* event = calendar.Events().front();
    // The control character at the end of the line's name turns into a blank. With the blank that
    // joins name and point, that makes two.
    QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(event)), QStringLiteral("Марс  макс."));
    // Four rules in one text: the tab stays, the lone CR becomes a line break, the escape
    // character becomes a blank, and the characters with a meaning of their own in iCalendar come
    // back unchanged after escaping and parsing.
    QCOMPARE(QString::fromUtf8(icalcomponent_get_description(event)),
        QStringLiteral("звонок\tв 10\nстрока\nс возвратом \n; , \\ :"));
}

// The bytes reach the device in blocks while entries come, never lagging more than a block behind.
void TestListExport::writersStreamInBlocks()
{
    for (TListFormat format : {TListFormat::Text, TListFormat::Csv, TListFormat::ICalendar}) {
        const std::unique_ptr<TListWriter> writer = MakeListWriter(format);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writer->Begin(buffer);
        int deliveries = 0;
        // Begin may already have put bytes on the device, so growth is measured from here and not
        // from zero.
        qint64 delivered = buffer.size();
        for (int i = 0; i < 20000; ++i) {
            writer->Add(Entry(DateTime(2001, 3, 1 + i / 3600, i / 60 % 60, i % 60, 9), "Марс", "макс.", 12, 3,
                {"заметка, в кавычках \"да\""}));
            // The device grows only when the writer hands over bytes, and then by at least a
            // block. A smaller step would mean that the writer had gone back to writing entry by
            // entry.
            if (buffer.size() != delivered) {
                QVERIFY(buffer.size() - delivered >= ListWriterBlockBytes);
                delivered = buffer.size();
                ++deliveries;
            }
        }
        QVERIFY(deliveries >= 2);
        QVERIFY(writer->Finish());
        // Finish has to deliver the rest that did not fill a block.
        QVERIFY(buffer.size() > delivered);
        // Less than a block may be waiting after the last entry. The extra 1024 bytes leave room
        // for what Finish itself appends, such as the closing line of a calendar.
        QVERIFY(buffer.size() - delivered < ListWriterBlockBytes + 1024);
        QCOMPARE(writer->Written(), 20000);
    }
}

void TestListExport::pointsWriteAsTheirEntries_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("persons");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("english");
    // Three formats in four variants make twelve rows. A variant turns on one switch at a time, so
    // a failing row names the feature at fault.
    for (const auto& [format, name] : {std::pair{TListFormat::Text, "text"}, std::pair{TListFormat::Csv, "csv"},
             std::pair{TListFormat::ICalendar, "ics"}}) {
        QTest::addRow("%s", name) << int(format) << false << false << false;
        QTest::addRow("%s, persons", name) << int(format) << true << false << false;
        QTest::addRow("%s, windows", name) << int(format) << false << true << false;
        QTest::addRow("%s, English", name) << int(format) << false << false << true;
    }
}

// A list's points, which writers may write from their labels, give the bytes of the entries they stand for.
void TestListExport::pointsWriteAsTheirEntries()
{
    QFETCH(int, format);
    QFETCH(bool, persons);
    QFETCH(bool, windows);
    QFETCH(bool, english);
    // Held in an optional so that it is made only for the English rows. Declared first, it covers
    // both the building of the list and the writing, since both may put words into the result.
    std::optional<TShownLanguageScope> language;
    if (english)
        language.emplace(TLanguage::English);
    Chart chart;
    chart.Model.PointWindows.Shown = windows;
    // The comma and the quotes in the name force the CSV writer to quote the person as well.
    if (persons)
        chart.CompareWith(QStringLiteral("Борис, \"младший\""));
    const TKritPointList list = *BuildShownKritPointList(chart.Model, 0, 3653);
    const TInfoPoints* notes = &chart.Model.InfoPoints;
    const auto written = [&](const std::function<void(TListWriter&)>& feed) {
        const std::unique_ptr<TListWriter> writer = MakeListWriter(static_cast<TListFormat>(format));
        // A calendar carries a time stamp, and the writer from MakeListWriter would choose its
        // own. A stamped one takes its place so that outputs made at different moments can still
        // be equal byte for byte.
        auto* calendar = dynamic_cast<TICalendarListWriter*>(writer.get());
        TICalendarListWriter stamped(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
        TListWriter& used = calendar ? stamped : *writer;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        used.Begin(buffer);
        feed(used);
        return used.Finish() ? buffer.data() : QByteArray("failed");
    };
    // The reference bytes take the slow way, with a full entry built for each point. The faster
    // ways below must produce the same.
    const QByteArray byEntries = written([&](TListWriter& writer) {
        // Notes are looked up once for each label and not for each point; labelNotes runs parallel
        // to list.Labels, so point.Label indexes both.
        const std::vector<QStringList> labelNotes = KritPointLabelNotes(list.Labels, notes);
        for (const TKritPoint& point : list.Points) {
            TListExportEntry entry;
            FillListEntry(entry, point, list.Labels[point.Label], labelNotes[point.Label]);
            writer.Add(entry);
        }
    });
    QVERIFY(list.size() > 20);
    // Some note must have reached the reference bytes, or equal outputs would not prove that the
    // ways agree on notes.
    QVERIFY(byEntries.contains("заметка") || byEntries.contains("Сильный день"));
    QCOMPARE(written([&](TListWriter& writer) { AddKritPointList(writer, list, notes); }), byEntries);
    // The stream is made for the main person alone, while the list of a comparison holds other
    // persons' points too, so its output is compared only in the rows without persons.
    TKritPointStream stream(chart.Model, chart.Model.Person(), 0, 3653);
    if (!persons)
        QCOMPARE(written([&](TListWriter& writer) { AddKritPointStream(writer, stream, notes); }), byEntries);
}

void TestListExport::entryLinesReadBack_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("lineName");
    QTest::addColumn<QString>("pointName");
    QTest::newRow("as listed") << "05.03.2001  07:08:09  Марс макс.  " << true << "2001-03-05 07:08:09"
                               << "Марс"
                               << "макс.";
    // Only the last word is taken as the kind of point, so a line name may itself hold blanks.
    QTest::newRow("name with blanks") << "05.03.2001  07:08:09  Лунный узел 1/16" << true << "2001-03-05 07:08:09"
                                      << "Лунный узел"
                                      << "1/16";
    QTest::newRow("fraction") << "01.01.987  00:00:00  Марс 13/32  " << true << "0987-01-01 00:00:00"
                              << "Марс"
                              << "13/32";
    QTest::newRow("negative year") << "15.03.-44  12:00:00  Марс мин." << true << "-0044-03-15 12:00:00"
                                   << "Марс"
                                   << "мин.";
    // A last word that is no known kind belongs to the name. The entry still reads, with an empty
    // point name.
    QTest::newRow("no kind of point") << "05.03.2001  07:08:09  Встреча" << true << "2001-03-05 07:08:09"
                                      << "Встреча"
                                      << "";
    // A hand-typed row need not keep the list's padding: single digits and single blanks are
    // accepted.
    QTest::newRow("date changed by hand") << "6.3.2001 7:08:09 Марс макс." << true << "2001-03-06 07:08:09"
                                          << "Марс"
                                          << "макс.";
    QTest::newRow("no name") << "05.03.2001  07:08:09  " << false << ""
                             << ""
                             << "";
    // Month 13, like hour 24 below, is refused outright and not carried over into the next year or
    // day.
    QTest::newRow("month 13") << "05.13.2001  07:08:09  Марс макс." << false << ""
                              << ""
                              << "";
    QTest::newRow("hour 24") << "05.03.2001  24:00:00  Марс макс." << false << ""
                             << ""
                             << "";
    QTest::newRow("words") << "позвонить Ивану" << false << ""
                           << ""
                           << "";
}

void TestListExport::entryLinesReadBack()
{
    QFETCH(QString, line);
    QFETCH(bool, reads);
    QFETCH(QString, date);
    QFETCH(QString, lineName);
    QFETCH(QString, pointName);
    const auto entry = ParseListEntryLine(line);
    QCOMPARE(entry.has_value(), reads);
    // For a refused line there is nothing more to compare, and reading the empty optional would be
    // undefined.
    if (!entry)
        return;
    QCOMPARE(IsoDateText(entry->Moment) + u' ' + IsoTimeText(entry->Moment), date);
    QCOMPARE(entry->LineName, lineName);
    QCOMPARE(entry->PointName, pointName);
    // Compares Julian days as well as the printed fields. The parser must return a moment as
    // complete as the one DateTime builds from the same numbers, so that later calculations with
    // it agree.
    QCOMPARE(DateToJD(entry->Moment),
        DateToJD(DateTime(entry->Moment.Year, entry->Moment.Month, entry->Moment.Day, entry->Moment.Hour,
            entry->Moment.Min, entry->Moment.Sec)));
}

void TestListExport::shownRowsFollowTheEdits()
{
    // This note of the entry's own appears in none of the expected records. The reader takes notes
    // from the rows shown, so what the user sees is what is written.
    const TListExportEntry mars = Entry(DateTime(2001, 3, 5, 7, 8, 9), "Марс", "макс.", 12, 3, {"не читается"});
    const TListExportEntry sun = Entry(DateTime(2001, 3, 6, 1, 2, 3), "Солнце", "мин.", 6, 2);
    const TListExportEntry moon = Entry(DateTime(2001, 3, 7, 1, 2, 3), "Луна", "начало", 7, 0);
    TCsvListWriter writer;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    TShownRowsReader rows(writer);
    // Mars: its date changed in the list, one note line shown and edited, text typed into its empty line.
    rows.AddEntryRow(mars, QStringLiteral("06.03.2001  07:08:09  Марс макс.  "), true);
    // A note row belongs to the entry row before it. Text in the empty row that ends the entry
    // counts as one more note line, so Mars gets two.
    rows.AddNoteRow(QStringLiteral("исправленная заметка"));
    rows.AddEmptyRow(QStringLiteral("ещё строка"));
    // The Sun: its line overwritten with words.
    rows.AddEntryRow(sun, QStringLiteral("важно!"), true);
    rows.AddEmptyRow(QString());
    // The Moon: its line emptied, so it is gone; its empty line stays empty.
    rows.AddEntryRow(moon, QString(), true);
    rows.AddEmptyRow(QString());
    // Mars again, untouched.
    rows.AddEntryRow(mars, ListEntryLine(mars), false);
    rows.AddEmptyRow(QString());
    // Notes come after their entry row, so the reader cannot pass an entry on until it knows that
    // no more will follow. This call releases the last one and must come before the writer's
    // Finish.
    rows.Finish();
    QVERIFY(writer.Finish());
    bool wellFormed = false;
    const QList<QStringList> records = ParseCsv(buffer.data(), &wellFormed);
    QVERIFY(wellFormed);
    // The header and three entries: the Moon, whose line was emptied, has left no record.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records[1], QStringList({"2001-03-06", "07:08:09", "Марс", "макс.", "исправленная заметка\nещё строка"}));
    // Words that do not parse as an entry do not destroy it: the Sun keeps its old moment and
    // names, and the words become its note.
    QCOMPARE(records[2], QStringList({"2001-03-06", "01:02:03", "Солнце", "мин.", "важно!"}));
    // The untouched Mars has an empty note although the entry carries one, because no note row was
    // shown for it.
    QCOMPARE(records[3], QStringList({"2001-03-05", "07:08:09", "Марс", "макс.", ""}));

    // In the calendar the moved point keeps its UID: the event moves rather than a second one appearing.
    TICalendarListWriter calendarWriter;
    QBuffer events;
    events.open(QIODevice::WriteOnly);
    calendarWriter.Begin(events);
    TShownRowsReader calendarRows(calendarWriter);
    calendarRows.AddEntryRow(mars, QStringLiteral("06.03.2001  07:08:09  Марс макс.  "), true);
    calendarRows.Finish();
    QVERIFY(calendarWriter.Finish());
    const ParsedCalendar calendar(events.data());
    QCOMPARE(calendar.Events().size(), size_t(1));
    // The expected UID is built from the original moment, 5 March, while the start checked next is
    // 6 March.
    QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(calendar.Events().front())), ListEntryUid(mars));
    QCOMPARE(icalcomponent_get_dtstart(calendar.Events().front()).day, 6);
}

// Three coincidences as the window shows them: one whose Sun the user moved past its Moon, one of two points
// in one second, one whose only entry the user emptied.
void TestListExport::coincidencesAreOneEventEach()
{
    const TListExportEntry mars = Entry(DateTime(2001, 3, 5, 7, 8, 9), "Марс", "макс.", 12, 3);
    const TListExportEntry sun = Entry(DateTime(2001, 3, 5, 19, 0, 0), "Солнце", "мин.", 6, 2);
    const TListExportEntry moon = Entry(DateTime(2001, 3, 6, 1, 2, 3), "Луна", "начало", 7, 0);
    const TListExportEntry venus = Entry(DateTime(2001, 4, 1, 12, 0, 0), "Венера", "1/8", 9, 4);
    const TListExportEntry saturn = Entry(DateTime(2001, 4, 1, 12, 0, 0), "Сатурн", "мин.", 13, 2);
    // The same sequence of rows is fed to three writers, so the formats can be compared on equal
    // input.
    const auto feed = [&](TListWriter& writer) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writer.Begin(buffer);
        TShownRowsReader rows(writer);
        // Opens a coincidence; the entry rows up to the next such row belong to it.
        rows.AddClusterRow();
        rows.AddEntryRow(mars, ListEntryLine(mars), false);
        rows.AddNoteRow(QStringLiteral("заметка"));
        // Moves the Sun from 5 March 19:00 to 6 March 20:00, past the Moon at 01:02:03. The rows
        // keep their order, so the last row no longer holds the latest moment.
        rows.AddEntryRow(sun, QStringLiteral("06.03.2001  20:00:00  Солнце мин.  "), true);
        rows.AddEntryRow(moon, ListEntryLine(moon), false);
        rows.AddEmptyRow(QString());
        rows.AddClusterRow();
        rows.AddEntryRow(venus, ListEntryLine(venus), false);
        rows.AddEntryRow(saturn, ListEntryLine(saturn), false);
        rows.AddEmptyRow(QString());
        rows.AddClusterRow();
        rows.AddEntryRow(moon, QString(), true);
        rows.AddEmptyRow(QString());
        rows.Finish();
        return writer.Finish() ? buffer.data() : QByteArray("failed");
    };

    TICalendarListWriter calendarWriter;
    const ParsedCalendar calendar(feed(calendarWriter));
    QVERIFY(calendar.Root);
    QCOMPARE(icalrestriction_check(calendar.Root), 1);
    const std::vector<icalcomponent*> events = calendar.Events();
    // The third coincidence lost its only entry, and a group without entries gives no event.
    QCOMPARE(events.size(), size_t(2));
    // Written counts entries and not events: three in the first coincidence and two in the second.
    QCOMPARE(calendarWriter.Written(), 5);
    const icaltimetype start = icalcomponent_get_dtstart(events[0]);
    const icaltimetype end = icalcomponent_get_dtend(events[0]);
    QCOMPARE(QString::fromUtf8(icaltime_as_ical_string(start)), QStringLiteral("20010305T070809"));
    // The end is the latest moment in the group, the moved Sun's, and not that of its last row,
    // the Moon.
    QCOMPARE(QString::fromUtf8(icaltime_as_ical_string(end)), QStringLiteral("20010306T200000"));
    QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(events[0])), QStringLiteral("Совпадение, линий: 3"));
    // The rows stand in the order shown, even where the moments do not, and the blanks that
    // ListEntryLine leaves at the end of a row are gone.
    QCOMPARE(QString::fromUtf8(icalcomponent_get_description(events[0])),
        QStringLiteral("05.03.2001  07:08:09  Марс макс.\nзаметка\n06.03.2001  20:00:00  Солнце мин.\n"
                       "06.03.2001  01:02:03  Луна начало"));
    // The UID comes from the first entry, with a prefix that keeps it apart from the UID of that
    // same point exported by itself.
    QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(events[0])), QStringLiteral("coincidence-") + ListEntryUid(mars));
    // Both points in one second: the event has no end, which may not equal its start.
    QVERIFY(!icalcomponent_get_first_property(events[1], ICAL_DTEND_PROPERTY));
    QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(events[1])), QStringLiteral("Совпадение, линий: 2"));
    // The QByteArray on one side makes this a comparison of the text; two plain char pointers
    // would be compared by address.
    QVERIFY(icalcomponent_get_uid(events[1]) != QByteArray(icalcomponent_get_uid(events[0])));

    TCsvListWriter csvWriter;
    bool wellFormed = false;
    const QList<QStringList> records = ParseCsv(feed(csvWriter), &wellFormed);
    QVERIFY(wellFormed);
    QCOMPARE(records.size(), 6);
    // The sixth column appears when the rows form coincidences. It numbers them from 1, so a table
    // program can group the records again.
    QCOMPARE(records[0], QStringList({"Дата", "Время", "Линия", "Точка", "Заметка", "Совпадение"}));
    QCOMPARE(records[1], QStringList({"2001-03-05", "07:08:09", "Марс", "макс.", "заметка", "1"}));
    QCOMPARE(records[2], QStringList({"2001-03-06", "20:00:00", "Солнце", "мин.", "", "1"}));
    QCOMPARE(records[5], QStringList({"2001-04-01", "12:00:00", "Сатурн", "мин.", "", "2"}));

    TTextListWriter textWriter;
    // Six lines cover the first coincidence: its heading, Mars with a note, the Sun, the Moon and
    // the empty row that ends it. The heading spans the earliest to the latest moment and gives
    // the number of entries.
    QCOMPARE(QString::fromUtf8(feed(textWriter)).split(QStringLiteral("\r\n")).mid(0, 6),
        QStringList({"Совпадение: 05.03.2001  07:08:09 – 06.03.2001  20:00:00, линий: 3", ListEntryLine(mars),
            "заметка", "06.03.2001  20:00:00  Солнце мин.  ", ListEntryLine(moon), ""}));
}

void TestListExport::fileIsReplacedOnlyWhenWritten()
{
    Chart chart;
    const TKritPointList list = chart.List();
    const QString path = chart.Dir.FilePath(QStringLiteral("list.ics"));
    // The file exists beforehand, so the export has to replace old content and not merely create a
    // file.
    chart.Dir.Write(QStringLiteral("list.ics"), "old");
    const TExportResult done = ExportKritPointList(path, TListFormat::ICalendar, list, nullptr);
    QVERIFY(done.Ok);
    QVERIFY(done.Error.isEmpty());
    QCOMPARE(done.Written, qint64(list.size()));
    const QByteArray written = chart.Dir.Read(QStringLiteral("list.ics"));
    QCOMPARE(ParsedCalendar(written).Events().size(), list.size());
    // A feed that fails half-way leaves the file as it was, and no temporary file beside it.
    const auto failing = [](TListWriter& writer) {
        writer.Add(Entry(DateTime(2001, 3, 5, 7, 8, 9), "Марс", "макс.", 12, 3));
        throw std::runtime_error("stop");
    };
    // The exception must pass through ExportListFile to the caller. One entry has been added by
    // then, so the test covers a write that had already begun. The target is the same file as
    // before, in another format, so any change to it would show.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ExportListFile(path, TListFormat::Csv, failing));
    QCOMPARE(chart.Dir.Read(QStringLiteral("list.ics")), written);
    // The directory listing catches a temporary file left behind under whatever name.
    QCOMPARE(QDir(chart.Dir.Path()).entryList(QDir::Files), QStringList{"list.ics"});
}

void TestListExport::unwritableFileSaysSo()
{
    TempWorkDir dir;
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const QString path = dir.FilePath(QStringLiteral("missing/list.csv"));
    // The feed is empty because the export must give up before it asks for entries.
    const TExportResult result = ExportListFile(path, TListFormat::Csv, {});
    QVERIFY(!result.Ok);
    QCOMPARE(result.Error, QStringLiteral("Невозможно записать в ") + path);
    QVERIFY(!QFile::exists(path));
}

// Two persons' list: the text line, a CSV column and the calendar's summary name the entry's person.
void TestListExport::severalPersonsNamedInEveryFormat()
{
    Chart chart;
    // The comma in the name makes the person column need quotes in the CSV.
    chart.CompareWith(QStringLiteral("Борис, младший"));
    const TKritPointList list = *BuildShownKritPointList(chart.Model, 0, 800);
    const auto written = [&list](TListWriter& writer) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writer.Begin(buffer);
        AddKritPointList(writer, list, nullptr);
        return writer.Finish() ? buffer.data() : QByteArray("failed");
    };
    TTextListWriter text;
    // Splitting leaves an empty string after the last CR LF, so the rows are walked by the row
    // model's count and not by the number of lines.
    const QStringList lines = QString::fromUtf8(written(text)).split(QStringLiteral("\r\n"));
    TKritPointRows rows;
    rows.Assign(list, nullptr);
    for (qint64 row = 0; row < rows.Count(); ++row)
        QCOMPARE(lines.value(row), rows.Text(row));
    // Either person may have the earliest point, so both names are allowed at the start.
    QVERIFY(lines.first().startsWith(QStringLiteral("Анна: ")) || lines.first().startsWith(QStringLiteral("Борис")));

    TCsvListWriter csv;
    bool wellFormed = false;
    const QList<QStringList> records = ParseCsv(written(csv), &wellFormed);
    QVERIFY(wellFormed);
    // The person column comes third and moves the line name to index 3. A list of one person has
    // no such column, as the header in csvReadsBackAsTheEntries shows.
    QCOMPARE(records.first(), (QStringList{"Дата", "Время", "Человек", "Линия", "Точка", "Заметка"}));
    QCOMPARE(records.size(), qsizetype(list.size()) + 1);
    for (size_t i = 0; i < list.size(); ++i) {
        QCOMPARE(records[qsizetype(i) + 1][2], list.LabelOf(i).PersonName);
        QCOMPARE(records[qsizetype(i) + 1][3], list.LabelOf(i).LineName);
    }

    TICalendarListWriter ics(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
    const ParsedCalendar calendar(written(ics));
    const std::vector<icalcomponent*> events = calendar.Events();
    QCOMPARE(events.size(), list.size());
    QSet<QString> uids;
    for (size_t i = 0; i < list.size(); ++i) {
        const TKritPointLabel& label = list.LabelOf(i);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(events[i])),
            label.PersonName + QStringLiteral(": ") + label.LineName + u' ' + label.PointName);
        uids.insert(QString::fromUtf8(icalcomponent_get_uid(events[i])));
    }
    // Each person's points are events of their own, even where both persons' points meet in one second.
    QCOMPARE(uids.size(), qsizetype(list.size()));
    // The same entry is tried without a person and with two different ones. Both persons' points
    // come from the same chart lines, so number, type and second can coincide, and only the name
    // in the UID keeps their events apart.
    TListExportEntry anna =
        Entry(DateTime(2001, 3, 5, 7, 8, 9), QStringLiteral("Марс"), QStringLiteral("макс."), 12, 2);
    const QString alone = ListEntryUid(anna);
    anna.PersonName = QStringLiteral("Анна");
    TListExportEntry other = anna;
    other.PersonName = QStringLiteral("Борис");
    QVERIFY(ListEntryUid(anna) != ListEntryUid(other));
    QVERIFY(ListEntryUid(anna) != alone);
    QCOMPARE(ListEntryUid(anna), ListEntryUid(anna));
}

// Provides main with an application object that needs no display. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestListExport)
#include "tst_listexport.moc"
