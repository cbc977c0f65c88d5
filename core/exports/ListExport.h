#pragma once

#include "CalendarEvents.h"
#include "DateFields.h"
#include "KritPoints.h"
#include "TextForms.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class TInfoPoints;
struct TKritPoint;
struct TKritPointLabel;
class TKritPointList;
class TKritPointStream;

// The critical points list written to a file: as the list window's text, as CSV (RFC 4180) or as an
// iCalendar file (RFC 5545). Writers stream: the bytes go to the device a block at a time, so a list of
// millions of entries needs no more memory than a block.

enum class TListFormat { Text, Csv, ICalendar };

// By the file name's extension, without regard to case: .txt, .csv, .ics; nothing for another one.
std::optional<TListFormat> ListFormatOfFile(const QString& fileName);
// By the name a command line gives: "text", "csv", "ics"; nothing for another one.
std::optional<TListFormat> ListFormatNamed(const QString& name);
// The extension without the dot: "txt", "csv", "ics".
QString ListFormatExtension(TListFormat format);

// One entry of the list as the exports see it.
struct TListExportEntry {
    TDateDan Moment;  // to the second, in the program's calendar (Julian before 15 October 1582)
    QString LineName;
    QString PointName;
    int32_t LineNumber = 0;  // with PointType, what makes the calendar event's UID stable
    int32_t PointType = 0;
    QStringList Notes;     // the note lines shown under the entry; none for no note
    QString PersonName{};  // whose point it is when several persons are listed; empty for one person
    std::optional<TPointWindowDates> Window{};  // the point's window, while the list shows windows
};

// The entry line of the list: "05.03.2001  07:08:09  Марс макс.  ", after "Анна: " when several persons are listed,
// with the entry's window after the names when it has one.
QString ListEntryLine(const TListExportEntry& entry);

// The same day in the proleptic Gregorian calendar, which calendar programs read every date in; the time
// of day is kept. Dates from 15 October 1582 on are unchanged.
TDateDan GregorianDate(const TDateDan& moment);

// The calendar event's UID: line number, kind of point and Gregorian moment, so that exporting the same
// point again gives the same UID and a calendar updates the event rather than adding a second. A fast line
// has several points of one kind in one second: the second and later of them in list order carry their
// number there ("12-8-20010305T070809-2@kelvora"). A person's entry among several persons' carries a token of
// the person's name before the "@".
QString ListEntryUid(const TListExportEntry& entry, int occurrence = 1);

// One coincidence as the exports see it: its entries in list order, each with its note lines.
struct TListCluster {
    std::vector<TListExportEntry> Members;
    TListExportEntry Key;  // the first entry as built: the calendar event's UID comes from it
};

// Its first and last moments among the members, which the user may have moved; its number of lines.
std::pair<TDateDan, TDateDan> ClusterSpan(const TListCluster& cluster);
int ClusterLines(const TListCluster& cluster);

// How many bytes a writer gathers before it hands them to the device.
constexpr qsizetype ListWriterBlockBytes = 256 * 1024;

// A writer of one format. Begin once, Add each entry (or AddCluster each coincidence) in list order, Finish
// once. A writer takes entries or coincidences, not both.
class TListWriter {
public:
    virtual ~TListWriter() = default;

    // The device must be open for writing; the writer does not own it.
    virtual void Begin(QIODevice& device);
    virtual void Add(const TListExportEntry& entry) = 0;
    // An entry the user moved, with the point as built, whose calendar UID it keeps. Formats without UIDs
    // ignore it.
    virtual void AddMoved(const TListExportEntry& entry, const TListExportEntry& /*built*/) { Add(entry); }
    virtual void AddCluster(const TListCluster& cluster) = 0;
    // A point of a built list or stream with its label and the note lines shown under it (the same for every
    // point of the label): what Add of its entry writes, which a writer may make faster from the label.
    virtual void AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes);
    // Writes what closes the file; false when any write to the device failed.
    virtual bool Finish();

    // Entries added and written, and those left out because the format cannot hold them.
    qint64 Written() const { return WrittenCount; }
    qint64 Skipped() const { return SkippedCount; }

protected:
    // Every writer puts its bytes into Out, which goes to the device a block at a time and at Finish.
    void Write(const QByteArray& bytes) { Out += bytes; }
    // Ends an entry or a coincidence: a full block goes to the device.
    void EndItem()
    {
        if (Out.size() >= ListWriterBlockBytes)
            Flush();
    }
    void Flush();
    QByteArray Out;
    QIODevice* Device = nullptr;
    TListExportEntry Point;  // the entry AddPoint fills, its room kept
    bool Failed = false;
    qint64 WrittenCount = 0;
    qint64 SkippedCount = 0;
};

// What a writer wrote for each label of the points it was given: the bytes of an entry that are the same for
// all of the label's points; by the label's number, made again when another label or note stands there.
class TLabelBytes {
public:
    // The bytes of the label, or nothing when they must be made.
    const QByteArray* Find(quint32 number, const TKritPointLabel& label, const QStringList& notes) const;
    const QByteArray& Keep(quint32 number, const TKritPointLabel& label, const QStringList& notes, QByteArray bytes);

private:
    struct TKept {
        const TKritPointLabel* Label = nullptr;
        QStringList Notes;
        QByteArray Bytes;
    };
    std::vector<TKept> Kept;
};

// The list window's text: each entry's line, its note lines, an empty line; UTF-8, every line followed by
// CR LF. AddLine writes one row as it stands, for the window's rows that the user may have edited.
// A coincidence as the window shows it: its heading line, its entries with their notes, one empty line.
class TTextListWriter : public TListWriter {
public:
    void Add(const TListExportEntry& entry) override;
    void AddCluster(const TListCluster& cluster) override;
    void AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes) override;
    void AddLine(const QString& line);

private:
    void AddEntryLines(const TListExportEntry& entry);
    QString Line;  // the entry line being made, its room kept from one entry to the next
    TLabelBytes Labels;
    // The date of the entry lines of the last point's day, as PackedDay tells the day.
    quint64 Day = ~quint64(0);
    QByteArray DayBytes;
};

// RFC 4180: a header row, then one record per entry; columns date (IsoDateText), time, line name, point
// name, note (its lines joined by LF inside the field). UTF-8 without a byte-order mark, records end in CR LF.
// Coincidences give a record per member and one more column, "Совпадение": the coincidence's number, from 1
// in list order. Entries with windows get two more columns at the end, window_start and window_end (ISO date and
// time). The header goes out with the first record, when the writer knows which it writes.
class TCsvListWriter : public TListWriter {
public:
    void Add(const TListExportEntry& entry) override;
    void AddCluster(const TListCluster& cluster) override;
    void AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes) override;
    bool Finish() override;

private:
    // A list of several persons gets the column "Человек" before the line's, told by its first entry.
    void WriteHeader(bool clusters, const TListExportEntry& first);
    void PutRecord(const TListExportEntry& entry);
    void PutWindowFields(const TListExportEntry& entry);
    bool HeaderWritten = false;
    bool Persons = false;
    bool Windows = false;
    int Clusters = 0;
    TLabelBytes Labels;
};

// RFC 5545: one VCALENDAR, one VEVENT per entry with a floating DTSTART (local time, as
// the program's times are) in the Gregorian calendar, SUMMARY "Марс макс.", DESCRIPTION the note lines
// and a stable UID. Entries whose Gregorian year lies outside 1 to 9999, which the format cannot write,
// are left out and counted in Skipped(). A coincidence is one VEVENT from its first moment (DTSTART) to
// its last (DTEND, left out when both are one second), SUMMARY "Совпадение, линий: 3", DESCRIPTION its
// entries' lines each followed by its note lines. With windows shown a point's event runs from its window's
// first second to its last; with a reminder asked for every event holds a VALARM that long before its start.
class TICalendarListWriter : public TListWriter {
public:
    // stamp: the DTSTAMP of every event (UTC); an invalid one means now.
    explicit TICalendarListWriter(const QDateTime& stamp = QDateTime(), TCalendarEvents events = {});
    void Begin(QIODevice& device) override;
    void Add(const TListExportEntry& entry) override;
    void AddMoved(const TListExportEntry& entry, const TListExportEntry& built) override;
    void AddCluster(const TListCluster& cluster) override;
    void AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes) override;
    bool Finish() override;

private:
    void AddEvent(const TListExportEntry& entry, const QByteArray& uid);
    // The UID of the built point, numbered among the points of its line and kind in its second.
    QByteArray UniqueUid(const TListExportEntry& built);
    // g: the moment's Gregorian date.
    QByteArray UniqueUid(
        const TDateDan& moment, const TDateDan& g, int32_t lineNumber, int32_t pointType, const QByteArray& person);
    void PutSummary(const QString& personName, const QString& lineName, const QString& pointName);
    void PutGregorianTime(const char* name, const TDateDan& g);
    // One property of text: escaped and folded as libical writes it.
    void PutTextProperty(const char* name, QStringView text);
    void PutTextProperty(const char* name, const QStringList& lines);
    void PutTime(const char* name, const TDateDan& moment);
    void PutAlarm(QStringView text);
    void EndProperty();

    QDateTime Stamp;
    TCalendarEvents Events;
    QByteArray Tail;  // what ends the calendar, written by Finish
    // What libical writes for the properties every event shares, made once at Begin.
    QByteArray StampLine;
    QByteArray AlarmHead;
    QByteArray Property;  // the property line being made, its room kept
    // Points come in list order, so those of one second come together: only that second's UIDs are kept.
    TDateDan UidSecond;
    std::vector<std::pair<QByteArray, int>> UidsInSecond;  // seldom more than one
    QHash<QString, QByteArray> PersonTokens;               // each person's piece of the UIDs, made once
    TLabelBytes Labels;
};

std::unique_ptr<TListWriter> MakeListWriter(TListFormat format, const TCalendarEvents& events = {});

// One entry of a list, from its packed moment, its label and the note lines shown under it.
struct TKritPoint;
struct TKritPointLabel;
void FillListEntry(
    TListExportEntry& entry, const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes);

// Every entry of a built list, with its notes looked up in notes when given (once per line and kind of
// point), added to the writer in list order.
void AddKritPointList(TListWriter& writer, const TKritPointList& list, const TInfoPoints* notes);

// Adds every entry of the stream, with its note lines when notes are given, to the writer.
void AddKritPointStream(TListWriter& writer, TKritPointStream& stream, const TInfoPoints* notes);

// The list window's rows as the user sees them, turned into entries for the CSV and calendar writers.
// An entry row whose text still reads as an entry line gives its date, time and names from that text (its
// calendar UID stays that of the point as built, so a calendar moves the event rather than adding one);
// one edited into other text keeps its moment and names, and the text becomes the first line of its
// note; one emptied leaves the entry out. Note rows are the note as shown; an empty row the user typed
// into adds its text to the note.
class TShownRowsReader {
public:
    explicit TShownRowsReader(TListWriter& writer) : Writer(writer) {}

    // entry: the entry as built (its Notes are not read); shown: the row's text as the window shows it.
    void AddEntryRow(const TListExportEntry& entry, const QString& shown, bool edited);
    void AddNoteRow(const QString& shown);
    void AddEmptyRow(const QString& shown);
    // A coincidence's heading row: the entries up to the next heading or Finish are its members, handed to
    // the writer together; one left without members is left out.
    void AddClusterRow();
    // Hands the last entry, or coincidence, to the writer.
    void Finish();

private:
    void Flush();
    void FlushCluster();

    TListWriter& Writer;
    std::optional<TListCluster> Cluster;
    std::optional<TListExportEntry> Pending;
    std::optional<TListExportEntry> PendingBuilt;  // the point as built when the user moved the entry
};

// Reads an entry line back: date, time and names; nothing when the text is no entry line. A window after the names
// is passed over. The point name is the longest name of a kind of point the text ends with; without one the whole
// name is the line's.
std::optional<TListExportEntry> ParseListEntryLine(const QString& line);

// What a file export came to.
struct TExportResult {
    bool Ok = false;
    QString Error;  // the Russian message when it failed
    qint64 Written = 0;
    qint64 Skipped = 0;
};

// Writes the file atomically: feed adds the entries (or, for text, the lines) to the writer it is given;
// the file appears only when everything was written, and an old file of that name stays whole otherwise;
// a target that is no ordinary file is refused (see ReplaceFile).
// events: the calendar's windows and reminder, read by the iCalendar writer only.
TExportResult ExportListFile(const QString& path, TListFormat format, const std::function<void(TListWriter&)>& feed,
    const TCalendarEvents& events = {});

// A whole built list to a file.
TExportResult ExportKritPointList(
    const QString& path, TListFormat format, const TKritPointList& list, const TInfoPoints* notes);

// What the user is told after a successful export that left entries out; empty when none were.
QString SkippedEntriesText(qint64 skipped);

// Whether the format can write an entry of this moment: iCalendar only Gregorian years 1 to 9999.
bool ListFormatHolds(TListFormat format, const TDateDan& moment);

// A list with no entry, or none the format can hold, gives no file, since a calendar must hold an event:
// what the user is told then. unwritable: the entries the format could not hold, 0 for an empty list.
QString NothingToExportText(qint64 unwritable = 0);
