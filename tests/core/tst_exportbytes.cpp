/*
 * Checks the list exports byte by byte. Seeded generators build the same mixed entries on every
 * run, `FeedMixed` hands them to a writer between `Begin` and `Finish`, and `Written` returns the
 * bytes to be compared with a committed file for each format and kind of list. Calendar text is
 * checked a second way, against events built with libical from the same entries, and dates beyond
 * libical's writing range are read back from the export. Because the generators are shared along
 * the whole run, the number and order of random draws are part of the expected bytes.
 */
#include "DateKit.h"
#include "KritPoints.h"
#include "ListExport.h"
#include "ParsedCalendar.h"
#include "PointKinds.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

#include <random>

// The list exports' exact bytes: a mixed list against the files committed beside the tests, and the calendar's
// escaping and folding against libical's own on many texts.
namespace {
// A fixed creation time keeps the calendars the same from run to run. `LibicalEvent` spells the
// same moment as text, so the two must be changed together.
const QDateTime Stamp(QDate(2026, 12, 24), QTime(12, 0), QTimeZone::utc());

// Text of random pieces: what CSV quotes, what a calendar escapes or cleans, letters of one to four bytes.
QString RandomText(std::mt19937& rng, int longest)
{
    // The last two pieces are the halves of 😀: drawn next to each other in this order they form
    // the letter, otherwise they stay lone surrogates.
    static const QStringList pieces = {"a", "Б", " ", ",", ";", ":", "\\", "\"", "\n", "\r", "\r\n", "\t", "\x01",
        "\x7f", "é", "€", "😀", "Марс", "word", "ж", QString(QChar(0xD83D)), QString(QChar(0xDE00))};
    // `longest` counts pieces, not letters, and is included: 12 gives 0 to 12 pieces, so empty
    // text occurs too. Each call draws once for the count and once per piece.
    const int count = static_cast<int>(rng() % static_cast<unsigned>(longest + 1));
    QString text;
    for (int i = 0; i < count; ++i)
        text += pieces[static_cast<qsizetype>(rng() % static_cast<unsigned>(pieces.size()))];
    return text;
}

// Without the characters a calendar export cleans away, so that libical sees the same text.
QString Uncleaned(QString text)
{
    // Dropping each CR turns a CR LF piece into a bare LF. Line feeds and tabs stay, so their
    // handling is still compared with libical.
    text.removeIf([](QChar c) { return c == u'\r' || c == u'\x01' || c == u'\x7f'; });
    return text;
}

// The index `i` settles the moment, the person and the window, while `rng` settles the type, the
// line and the notes, in that order. An added, removed or moved draw changes every later entry and
// with it the fixtures.
TListExportEntry MixedEntry(std::mt19937& rng, int i, bool persons, bool windows)
{
    static const QStringList lines = {"Марс", "Солнце, второе", "Луна \"новая\"", "Venus", "Узел 😀"};
    static const QStringList persons_ = {"Анна", "Борис, младший", "Ё \"Ж\""};
    TListExportEntry entry;
    // Years from before the calendars' range to the far future, some seconds shared by neighbours.
    static const int years[] = {2001, 1999, 1582, 1500, 1, -44, 9999, 2024};
    // Every eleventh entry takes a year from the table: `i` = 10 gives 2001, 21 gives 1999, 43
    // gives 1500. The 90 entries of a plain list reach all eight. The others start at 2001 and
    // move on a year every 40 entries.
    const int year = i % 11 == 10 ? years[i / 11 % 8] : 2001 + i / 40;
    // Days stop at 28, so every month accepts them. For `i` = 10 this gives 11 April, 10:10:10.
    // Each fifth entry, from `i` = 4 on, has zero seconds.
    entry.Moment = DateTime(year, 1 + i / 3 % 12, 1 + i % 28, i % 24, (i * 7) % 60, i % 5 == 4 ? 0 : i % 60);
    const int type = static_cast<int>(rng() % 10);
    entry.LineNumber = 1 + static_cast<int>(rng() % 5);
    entry.LineName = lines[entry.LineNumber - 1];
    entry.PointType = type;
    entry.PointName = PointTypeNames()[type];
    const int notes = static_cast<int>(rng() % 4);
    // There are at most three notes; the third may run to 60 pieces, long enough for folding.
    for (int n = 0; n < notes; ++n)
        entry.Notes << RandomText(rng, n == 2 ? 60 : 12);
    if (persons)
        entry.PersonName = persons_[i % 3];
    // Entries with `i % 7 == 3` keep no window even in a list that shows windows, so both forms
    // stand side by side.
    if (windows && i % 7 != 3)
        entry.Window = PointWindowDates(entry.Moment, i % 2 ? 0.3 : 4.5);
    return entry;
}

TCalendarEvents MixedEvents(bool windows, int alarm)
{
    TCalendarEvents events;
    events.Windows.Shown = windows;
    for (int line = 1; line <= 4; ++line)  // line 5's period is unknown: its events keep no time
        events.Periods.insert(line, line * 30.5);
    events.AlarmMinutes = alarm;
    return events;
}

// What a list window's export hands a writer: entries, some moved by the user, or coincidences.
void FeedMixed(TListWriter& writer, const QString& kind)
{
    std::mt19937 rng(26);
    std::mt19937 rows(5);  // the text's own rows, which leave the entries the same in every format
    const bool persons = kind == u"persons";
    const bool windows = kind != u"entries";
    if (kind == u"clusters") {
        // Clusters have 1, 2, 3, 4, 1, … members. Stepping the index by 4 per cluster keeps the
        // members' indices apart, the last being 11 * 4 + 3 = 47. The first member also serves as
        // the key.
        for (int c = 0; c < 12; ++c) {
            TListCluster cluster;
            for (int m = 0; m < 1 + c % 4; ++m)
                cluster.Members.push_back(MixedEntry(rng, c * 4 + m, false, windows));
            cluster.Key = cluster.Members.front();
            writer.AddCluster(cluster);
        }
        return;
    }
    for (int i = 0; i < 90; ++i) {
        const TListExportEntry entry = MixedEntry(rng, i, persons, windows);
        // Ten of the 90 entries, `i` = 5, 14, … 86, go in as moved: first the entry at its new
        // moment, then the original.
        if (i % 9 == 5) {
            TListExportEntry moved = entry;
            moved.Moment = DateTime(2002, 2, 2, 2, 2, 2);
            writer.AddMoved(moved, entry);
        } else {
            writer.Add(entry);
        }
        // Free lines exist only in the text writer, so the cast picks it out. They come before
        // further entries at `i` = 0, 30 and 60.
        if (auto* text = dynamic_cast<TTextListWriter*>(&writer); text && i % 30 == 0)
            text->AddLine(RandomText(rows, 20));
    }
}

QByteArray Written(TListFormat format, const QString& kind, int alarm)
{
    std::unique_ptr<TListWriter> writer;
    // The calendar writer is built directly because it needs the fixed stamp and the event
    // settings; the others come from the factory.
    if (format == TListFormat::ICalendar)
        writer = std::make_unique<TICalendarListWriter>(Stamp, MixedEvents(kind != u"entries", alarm));
    else
        writer = MakeListWriter(format);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer->Begin(buffer);
    FeedMixed(*writer, kind);
    // A failed `Finish` gives a marker text, so the comparison with the fixture fails and shows
    // the reason.
    return writer->Finish() ? buffer.data() : QByteArray("failed");
}

// What libical writes for a point's event of that summary and note, the way calendars are made with it.
QByteArray LibicalEvent(const QString& uid, const TDateDan& start, const QString& summary, const QString& note)
{
    const icaltimetype stamp = icaltime_from_string("20261224T120000Z");
    // Zero padding gives the fixed-width form, such as 20010305T070800. No Z is added, so the time
    // is tied to no zone.
    const icaltimetype at = icaltime_from_string(QStringLiteral("%1%2%3T%4%5%6")
                                                     .arg(start.Year, 4, 10, QChar(u'0'))
                                                     .arg(start.Month, 2, 10, QChar(u'0'))
                                                     .arg(start.Day, 2, 10, QChar(u'0'))
                                                     .arg(start.Hour, 2, 10, QChar(u'0'))
                                                     .arg(start.Min, 2, 10, QChar(u'0'))
                                                     .arg(start.Sec, 2, 10, QChar(u'0'))
                                                     .toLatin1()
                                                     .constData());
    // The list of properties has to end with `nullptr`. The event takes over the properties, so
    // freeing it at the end frees them too.
    icalcomponent* event = icalcomponent_vanew(ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uid.toUtf8().constData()),
        icalproperty_new_dtstamp(stamp), icalproperty_new_dtstart(at),
        icalproperty_new_summary(summary.toUtf8().constData()), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT),
        icalproperty_new_description(note.toUtf8().constData()), nullptr);
    // The `_r` form returns a buffer that belongs to the caller. It is copied into `bytes` first
    // and then released with libical's own function.
    char* text = icalcomponent_as_ical_string_r(event);
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    icalcomponent_free(event);
    return bytes;
}

// The events of a calendar as written, each from its BEGIN line to its END line.
QList<QByteArray> WrittenEvents(const QByteArray& calendar)
{
    QList<QByteArray> events;
    for (qsizetype at = calendar.indexOf("BEGIN:VEVENT"); at >= 0; at = calendar.indexOf("BEGIN:VEVENT", at + 1)) {
        // `sizeof` counts the closing zero, hence the minus one: 13 - 1 = 12 bytes, which keeps
        // the CR LF of the END line in the event.
        const qsizetype end = calendar.indexOf("END:VEVENT\r\n", at) + qsizetype(sizeof "END:VEVENT\r\n") - 1;
        events << calendar.mid(at, end - at);
    }
    return events;
}

QByteArray Fixture(const QString& name)
{
    // A file that cannot be opened gives empty bytes, which the caller rejects before comparing.
    QFile file(QStringLiteral(KELVORA_FIXTURES "/exports/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

class TestExportBytes : public QObject {
    Q_OBJECT
private slots:
    void mixedListsGiveTheKnownFiles_data();
    void mixedListsGiveTheKnownFiles();
    void calendarTextIsWhatLibicalWrites();
    void eventsAfterTheYear3000KeepTheirDates();
};

void TestExportBytes::mixedListsGiveTheKnownFiles_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<QString>("fixture");
    // The format travels as an int and is cast back in the test. The calendar rows stand apart
    // because two of them also set an alarm, of 90 and of 1440 minutes.
    for (const QString kind : {"entries", "persons", "clusters"}) {
        QTest::addRow("%s text", qPrintable(kind)) << int(TListFormat::Text) << kind << 0 << kind + ".txt";
        QTest::addRow("%s csv", qPrintable(kind)) << int(TListFormat::Csv) << kind << 0 << kind + ".csv";
    }
    QTest::newRow("entries ics") << int(TListFormat::ICalendar) << "entries" << 0 << "entries.ics";
    QTest::newRow("persons ics, windows, alarm") << int(TListFormat::ICalendar) << "persons" << 90 << "persons.ics";
    QTest::newRow("clusters ics, alarm") << int(TListFormat::ICalendar) << "clusters" << 24 * 60 << "clusters.ics";
}

void TestExportBytes::mixedListsGiveTheKnownFiles()
{
    QFETCH(int, format);
    QFETCH(QString, kind);
    QFETCH(int, alarm);
    QFETCH(QString, fixture);
    const QByteArray bytes = Written(static_cast<TListFormat>(format), kind, alarm);
    // With this variable naming a folder, the new bytes are stored there before the comparison, so
    // they are at hand even when it fails. That is how the fixtures can be renewed after a wanted
    // change.
    if (qEnvironmentVariableIsSet("DUMP_FIXTURES")) {
        QFile out(qEnvironmentVariable("DUMP_FIXTURES") + u'/' + fixture);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const QByteArray expected = Fixture(fixture);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(bytes, expected);
}

// Escaping and folding at every length and mix of one- to four-byte letters, against libical on the same texts.
void TestExportBytes::calendarTextIsWhatLibicalWrites()
{
    std::mt19937 rng(5545);
    std::vector<TListExportEntry> entries;
    for (int i = 0; i < 3000; ++i) {
        TListExportEntry entry;
        // The moments repeat after 60 entries; the running line number keeps the entries distinct.
        entry.Moment = DateTime(2001, 3, 5, 7, 8, i % 60);
        entry.LineNumber = i;
        entry.PointType = 3;
        // No control characters, which the export cleans before libical ever saw them.
        entry.LineName = Uncleaned(RandomText(rng, 30));
        entry.PointName = QStringLiteral("макс.");
        entry.Notes << Uncleaned(RandomText(rng, 90));
        entries.push_back(entry);
    }
    TICalendarListWriter writer(Stamp);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    for (const TListExportEntry& entry : entries)
        writer.Add(entry);
    QVERIFY(writer.Finish());
    const QList<QByteArray> events = WrittenEvents(buffer.data());
    // The events are matched with the entries by position, so the counts have to agree before any
    // indexing.
    QCOMPARE(events.size(), qsizetype(entries.size()));
    int folded = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TListExportEntry& e = entries[i];
        const QByteArray& event = events[qsizetype(i)];
        QCOMPARE(event, LibicalEvent(ListEntryUid(e), e.Moment, e.LineName + u' ' + e.PointName, e.Notes.front()));
        // A line that begins with a space continues the one before, so this counts the events with
        // at least one fold.
        folded += event.contains("\r\n ");
        for (const QByteArray& line : event.split('\n'))
            QVERIFY(line.size() <= 76);  // 75 octets and the CR
    }
    // Guards the test itself: with texts too short to fold, the comparison above would pass
    // without trying the folding.
    QVERIFY(folded > 1000);
    const ParsedCalendar calendar(buffer.data());
    QCOMPARE(calendar.Events().size(), entries.size());
    // The expected note also goes through UTF-8 and back, because a lone surrogate half does not
    // survive that trip unchanged.
    QCOMPARE(QString::fromUtf8(icalcomponent_get_description(calendar.Events().back())),
        QString::fromUtf8(entries.back().Notes.front().toUtf8()));
}

// libical writes a null date for a year after 3000; the program's range and the format go further.
void TestExportBytes::eventsAfterTheYear3000KeepTheirDates()
{
    TListExportEntry entry;
    entry.Moment = DateTime(3500, 6, 7, 8, 9, 10);
    entry.LineName = QStringLiteral("Марс");
    entry.PointName = QStringLiteral("макс.");
    TListCluster cluster;
    // The cluster spans from the year 3500 to the last second of 9999, so both its start and its
    // end lie past the year 3000.
    cluster.Members = {entry, entry};
    cluster.Members.back().Moment = DateTime(9999, 12, 31, 23, 59, 59);
    cluster.Key = entry;
    TICalendarListWriter writer(Stamp);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    writer.Add(entry);
    writer.AddCluster(cluster);
    QVERIFY(writer.Finish());
    const ParsedCalendar calendar(buffer.data());
    const std::vector<icalcomponent*> events = calendar.Events();
    // The single entry gives one event and the whole cluster another, starting at its first member
    // and ending at its last.
    QCOMPARE(events.size(), size_t(2));
    QCOMPARE(QByteArray(icaltime_as_ical_string(icalcomponent_get_dtstart(events[0]))), "35000607T080910");
    QCOMPARE(QByteArray(icaltime_as_ical_string(icalcomponent_get_dtstart(events[1]))), "35000607T080910");
    QCOMPARE(icalcomponent_get_dtend(events[1]).year, 9999);
    QCOMPARE(icalcomponent_get_dtend(events[1]).second, 59);
    // Searches the raw bytes, so a null date in any property is found, not only in the two read
    // above.
    QVERIFY(!buffer.data().contains("00000000T000000"));
}

QTEST_GUILESS_MAIN(TestExportBytes)
#include "tst_exportbytes.moc"
