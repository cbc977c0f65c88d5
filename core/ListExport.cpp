/*
 * Turns lists of dated points into text, CSV or iCalendar files, and reads edited list rows back
 * into entries. An export opens the target, picks a writer for the format and runs Begin, then the
 * caller's feed of Add calls, then Finish, and commits the file if no write failed. The writers
 * share a device, a sticky failure flag and counts of written and skipped entries. The rows reader
 * sits in front of a writer: it holds one entry back until its note rows have arrived, then passes
 * it on. Only the calendar writer converts dates to the Gregorian calendar and gives entries
 * unique identifiers.
 */
#include "ListExport.h"

#include "CritPhases.h"
#include "InfoPoints.h"
#include "KritPointList.h"
#include "KritPointStream.h"
#include "KritPoints.h"
#include "TextFile.h"
#include "UtilGraph.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QSaveFile>

#include <libical/ical.h>

#include <algorithm>
#include <cmath>

namespace {
const QByteArray CrLf = QByteArrayLiteral("\r\n");

// Division rounding toward minus infinity.
long long FloorDiv(long long a, long long b)
{
    // C++ division truncates toward zero, so a quotient with a remainder and operands of unlike
    // sign is one too high: -1 / 4 gives 0, and the correction makes it -1.
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Every name a kind of point carries in the list, longest first, so that "1/16" is tried before "1/1".
const QStringList& PointNamesLongestFirst()
{
    // Built on the first call and kept. Names shared by several kinds or parts are entered once.
    static const QStringList names = [] {
        QStringList all;
        for (TPointKind kind : PointKinds)
            for (int part : PartsOf(kind))
                for (bool inverted : {false, true}) {
                    const QString name = PointNameOf(kind, part, inverted);
                    if (!all.contains(name))
                        all << name;
                }
        std::stable_sort(
            all.begin(), all.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return all;
    }();
    return names;
}

// A calendar's text may hold no control characters but tabs and the line breaks it escapes itself.
QByteArray CalendarText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR LF becomes one LF, since the CR is dropped here and the LF is added on the next turn;
        // a lone CR becomes an LF itself.
        if (c == u'\r') {
            if (text.mid(i + 1, 1) != u"\n")
                clean += u'\n';
        } else if (c == u'\n' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
            clean += c;
        } else {
            // A space rather than nothing, so that the words on both sides stay apart.
            clean += u' ';
        }
    }
    return clean.toUtf8();
}

// A string libical made for the caller, freed when it goes.
struct TIcalText {
    char* Text;
    ~TIcalText() { icalmemory_free_buffer(Text); }
};

QByteArray IcalText(icalcomponent* component)
{
    // The _r form hands over a buffer the caller must free; the plain form would return one from
    // libical's own ring. The bytes are copied into the array before the buffer goes, and a null
    // result gives an empty array.
    const TIcalText text{icalcomponent_as_ical_string_r(component)};
    return text.Text ? QByteArray(text.Text) : QByteArray();
}

icaltimetype UtcStamp(const QDateTime& when)
{
    const QDateTime utc = when.toUTC();
    icaltimetype t = icaltime_null_time();
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    // The UTC zone is what makes libical write the time with a trailing Z.
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}
}  // namespace

std::optional<TListFormat> ListFormatOfFile(const QString& fileName)
{
    // Only the last suffix counts, in either case: "list.txt.CSV" is a CSV file.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"txt")
        return TListFormat::Text;
    if (suffix == u"csv")
        return TListFormat::Csv;
    if (suffix == u"ics")
        return TListFormat::ICalendar;
    return std::nullopt;
}

std::optional<TListFormat> ListFormatNamed(const QString& name)
{
    const QString n = name.toLower();
    if (n == u"text" || n == u"txt")
        return TListFormat::Text;
    if (n == u"csv")
        return TListFormat::Csv;
    if (n == u"ics" || n == u"icalendar")
        return TListFormat::ICalendar;
    return std::nullopt;
}

QString ListFormatExtension(TListFormat format)
{
    switch (format) {
    case TListFormat::Text:
        // Text leaves the switch for the common return, so a value outside the enumeration also
        // gets "txt".
        break;
    case TListFormat::Csv:
        return QStringLiteral("csv");
    case TListFormat::ICalendar:
        return QStringLiteral("ics");
    }
    return QStringLiteral("txt");
}

QString ListEntryLine(const TListExportEntry& entry)
{
    QString text;
    AppendKritPointLine(text, entry.Moment, entry.LineName, entry.PointName);
    return text;
}

TDateDan GregorianDate(const TDateDan& moment)
{
    TDateDan midnight = moment;
    // A Julian day begins at noon, so midnight falls on a half; with the hours cleared, adding 0.5
    // gives the whole day number. Midnight of 1 January 2000 is 2451544.5 and becomes 2451545.
    midnight.FracHours = 0;
    // The day's number counted from the Julian day epoch, then that day in the Gregorian calendar.
    const auto jdn = static_cast<long long>(std::floor(DateToJD(midnight) + 0.5));
    // Day 0 is now 1 March of the year -4800. Years counted from March have their leap day at the
    // end, so month lengths follow one formula. Below, b is the century, c the day in it, d the
    // year of the century, e the day of that year and m the month from March. For 2451545: a =
    // 2483589, b = 67, c = 36465, d = 99, e = 306, m = 10.
    const long long a = jdn + 32044;
    const long long b = FloorDiv(4 * a + 3, 146097);
    const long long c = a - FloorDiv(146097 * b, 4);
    const long long d = FloorDiv(4 * c + 3, 1461);
    const long long e = c - FloorDiv(1461 * d, 4);
    const long long m = FloorDiv(5 * e + 2, 153);
    TDateDan g = moment;
    g.Day = static_cast<uint16_t>(e - FloorDiv(153 * m + 2, 5) + 1);
    // Months 10 and 11 from March are January and February of the next year, hence the 12 taken
    // off here and the 1 added to the year: m = 10 gives month 1 and 6700 + 99 - 4800 + 1 = 2000.
    g.Month = static_cast<uint16_t>(m + 3 - 12 * FloorDiv(m, 10));
    g.Year = static_cast<int16_t>(100 * b + d - 4800 + FloorDiv(m, 10));
    return g;
}

QString ListEntryUid(const TListExportEntry& entry, int occurrence)
{
    const TDateDan g = GregorianDate(entry.Moment);
    // The first occurrence keeps the bare identifier; the second ends in "-2" before the "@".
    const QString number = occurrence > 1 ? u'-' + QString::number(occurrence) : QString();
    return QStringLiteral("%1-%2-%3T%4%5%6%7@kelvora")
        .arg(QString::number(entry.LineNumber), QString::number(entry.PointType), IsoDateText(g).remove(u'-'),
            Padded(g.Hour, 2), Padded(g.Min, 2), Padded(g.Sec, 2), number);
}

void TListWriter::Begin(QIODevice& device)
{
    // The device is borrowed and must stay open until Finish has returned.
    Device = &device;
}

bool TListWriter::Finish()
{
    return !Failed;
}

void TListWriter::Write(const QByteArray& bytes)
{
    // After one failure the rest is dropped, so callers need not test each write: Finish reports
    // it. A short write counts as a failure too.
    if (Failed || !Device)
        return;
    if (Device->write(bytes) != bytes.size())
        Failed = true;
}

void TTextListWriter::Add(const TListExportEntry& entry)
{
    AddLine(ListEntryLine(entry));
    for (const QString& line : entry.Notes)
        AddLine(line);
    // An empty line closes the entry and its notes.
    AddLine(QString());
    ++WrittenCount;
}

void TTextListWriter::AddLine(const QString& line)
{
    Write(line.toUtf8() + CrLf);
}

void TCsvListWriter::Begin(QIODevice& device)
{
    TListWriter::Begin(device);
    Write(QStringLiteral("Дата,Время,Линия,Точка,Заметка").toUtf8() + CrLf);
}

void TCsvListWriter::Add(const TListExportEntry& entry)
{
    // The date goes out as the entry holds it, without the Gregorian conversion the calendar
    // makes. All notes share one field, parted by line feeds, and the free texts pass through
    // CsvField because they may contain commas.
    const QString record = IsoDateText(entry.Moment) + u',' + IsoTimeText(entry.Moment) + u','
        + CsvField(entry.LineName) + u',' + CsvField(entry.PointName) + u',' + CsvField(entry.Notes.join(u'\n'));
    Write(record.toUtf8() + CrLf);
    ++WrittenCount;
}

// An invalid stamp is replaced once, here, so that all events of one calendar carry the same time.
TICalendarListWriter::TICalendarListWriter(const QDateTime& stamp)
    : Stamp(stamp.isValid() ? stamp : QDateTime::currentDateTimeUtc())
{
}

void TICalendarListWriter::Begin(QIODevice& device)
{
    // The base must have the device first, as Write drops bytes without one.
    TListWriter::Begin(device);
    // libical writes the calendar whole; its head goes out now and its end after the last event.
    icalcomponent* calendar = icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
        icalproperty_new_prodid("-//Tevrin//Kelvora 2.0//RU"), icalproperty_new_calscale("GREGORIAN"), nullptr);
    const QByteArray whole = IcalText(calendar);
    icalcomponent_free(calendar);
    const QByteArray end = QByteArrayLiteral("END:VCALENDAR");
    // The empty calendar is cut before its end line: the head is written and the rest waits in
    // Tail, so events can go out one by one without the whole calendar in memory.
    const qsizetype at = whole.lastIndexOf(end);
    Write(at < 0 ? whole : whole.left(at));
    Tail = at < 0 ? QByteArray() : whole.mid(at);
}

void TICalendarListWriter::Add(const TListExportEntry& entry)
{
    AddEvent(entry, UniqueUid(entry));
}

// The event shows the edited moment and names but keeps the identifier of the entry as it was
// built, so editing a row does not turn it into a different event.
void TICalendarListWriter::AddMoved(const TListExportEntry& entry, const TListExportEntry& built)
{
    AddEvent(entry, UniqueUid(built));
}

// Numbers entries whose identifiers would coincide. Equal identifiers imply the same second, so
// the counts are dropped when the second changes and the map stays small. This relies on entries
// of one second arriving one after another: if a second came back later, its numbering would
// restart.
QString TICalendarListWriter::UniqueUid(const TListExportEntry& built)
{
    const TDateDan& m = built.Moment;
    const TDateDan& s = UidSecond;
    if (m.Year != s.Year || m.Month != s.Month || m.Day != s.Day || m.Hour != s.Hour || m.Min != s.Min
        || m.Sec != s.Sec) {
        UidSecond = m;
        UidsInSecond.clear();
    }
    const QString first = ListEntryUid(built);
    // A new key starts at 0, so the first entry passes 1 and gets no suffix, the next equal one
    // passes 2.
    return ListEntryUid(built, ++UidsInSecond[first]);
}

void TICalendarListWriter::AddEvent(const TListExportEntry& entry, const QString& uid)
{
    // Such an entry is counted and left out without failing the export; the caller learns of it
    // through the skipped count.
    if (!ListFormatHolds(TListFormat::ICalendar, entry.Moment)) {
        ++SkippedCount;
        return;
    }
    const TDateDan g = GregorianDate(entry.Moment);
    // No zone is set, so the start is a floating time, shown with the same clock reading wherever
    // the calendar is opened.
    icaltimetype start = icaltime_null_time();
    start.year = g.Year;
    start.month = g.Month;
    start.day = g.Day;
    start.hour = g.Hour;
    start.minute = g.Min;
    start.second = g.Sec;
    const QByteArray uidBytes = uid.toUtf8();
    const QByteArray summary = CalendarText(entry.LineName + u' ' + entry.PointName);
    // The null pointer ends the argument list. The event takes over the properties, so freeing it
    // below frees them as well; libical copies the texts, which therefore need to live only
    // through these calls.
    icalcomponent* event = icalcomponent_vanew(ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uidBytes.constData()),
        icalproperty_new_dtstamp(UtcStamp(Stamp)), icalproperty_new_dtstart(start),
        icalproperty_new_summary(summary.constData()), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
    if (!entry.Notes.isEmpty()) {
        const QByteArray description = CalendarText(entry.Notes.join(u'\n'));
        icalcomponent_add_property(event, icalproperty_new_description(description.constData()));
    }
    Write(IcalText(event));
    icalcomponent_free(event);
    ++WrittenCount;
}

bool TICalendarListWriter::Finish()
{
    // The end line goes through Write before the base reports, so a failure on it is still
    // noticed.
    Write(Tail);
    return TListWriter::Finish();
}

std::unique_ptr<TListWriter> MakeListWriter(TListFormat format)
{
    switch (format) {
    case TListFormat::Text:
        break;
    case TListFormat::Csv:
        return std::make_unique<TCsvListWriter>();
    case TListFormat::ICalendar:
        return std::make_unique<TICalendarListWriter>();
    }
    return std::make_unique<TTextListWriter>();
}

void FillListEntry(
    TListExportEntry& entry, const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes)
{
    // All fields set here are overwritten, notes included, which lets a caller reuse one entry for
    // many points.
    entry.Moment = UnpackMoment(point.Moment);
    entry.LineName = label.LineName;
    entry.PointName = label.PointName;
    entry.LineNumber = label.LineNumber;
    entry.PointType = label.PointType;
    entry.Notes = notes;
}

void AddKritPointList(TListWriter& writer, const TKritPointList& list, const TInfoPoints* notes)
{
    // Notes are worked out once per label, not per point; a point's Label indexes both the labels
    // and these notes.
    const std::vector<QStringList> labelNotes = KritPointLabelNotes(list.Labels, notes);
    TListExportEntry entry;
    for (size_t i = 0; i < list.size(); ++i) {
        const TKritPoint& point = list.Points[i];
        FillListEntry(entry, point, list.Labels[point.Label], labelNotes[point.Label]);
        writer.Add(entry);
    }
}

// Reads a line such as "5.3.2024 7:05:09 name": one or two digits per part, a year that may be
// negative, then the names. Nothing is returned when the form or a range does not fit. Line number
// and point type are not in the text, so the caller has to supply them.
std::optional<TListExportEntry> ParseListEntryLine(const QString& line)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(-?\d{1,5})\s+(\d{1,2}):(\d{1,2}):(\d{1,2})\s+(\S.*?)\s*$)"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int i) { return match.captured(i).toInt(); };
    const int day = number(1), month = number(2), year = number(3);
    const int hour = number(4), minute = number(5), second = number(6);
    // The pattern admits five-digit years, so the bounds keep the narrowing to 16 bits exact. The
    // clock parts need no lower bound, as the pattern takes no sign there.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < -32768 || year > 32767 || hour > 23 || minute > 59
        || second > 59)
        return std::nullopt;
    TListExportEntry entry;
    entry.Moment.Year = static_cast<int16_t>(year);
    entry.Moment.Month = static_cast<uint16_t>(month);
    entry.Moment.Day = static_cast<uint16_t>(day);
    entry.Moment.Hour = static_cast<uint16_t>(hour);
    entry.Moment.Min = static_cast<uint16_t>(minute);
    entry.Moment.Sec = static_cast<uint16_t>(second);
    // The fractional hours are derived from the clock fields, so these must be set first.
    SetFracHours(entry.Moment);
    const QString name = match.captured(7);
    entry.LineName = name;
    // The space before the point name is required: with a point "1/1", a text ending in "11/1" is
    // not split. When no name fits, the whole text stays the line name and the point name is
    // empty.
    for (const QString& point : PointNamesLongestFirst()) {
        if (name.size() > point.size() && name.endsWith(point) && name.at(name.size() - point.size() - 1) == u' ') {
            entry.LineName = name.left(name.size() - point.size() - 1).trimmed();
            entry.PointName = point;
            break;
        }
    }
    return entry;
}

void TShownRowsReader::AddEntryRow(const TListExportEntry& entry, const QString& shown, bool edited)
{
    // A new entry row means the previous entry has all its notes, so that one is written now.
    Flush();
    TListExportEntry made = entry;
    // The notes come from the rows shown below the entry, so keeping the built ones would double
    // them.
    made.Notes.clear();
    if (edited) {
        if (shown.trimmed().isEmpty())
            return;  // the user took the entry away
        // Line number and point type stay those of the built entry. Text that cannot be read as an
        // entry is not lost: it becomes the first note under the unchanged moment and names.
        if (const auto parsed = ParseListEntryLine(shown)) {
            PendingBuilt = entry;
            made.Moment = parsed->Moment;
            made.LineName = parsed->LineName;
            made.PointName = parsed->PointName;
        } else {
            made.Notes << shown;
        }
    }
    Pending = std::move(made);
}

void TShownRowsReader::AddNoteRow(const QString& shown)
{
    // With nothing pending, as after an entry the user blanked, its notes are dropped along with
    // it.
    if (Pending)
        Pending->Notes << shown;
}

void TShownRowsReader::AddEmptyRow(const QString& shown)
{
    // The blank separator adds nothing, but text typed into it is kept as a note.
    if (Pending && !shown.isEmpty())
        Pending->Notes << shown;
}

void TShownRowsReader::Finish()
{
    // No further entry row follows the last entry, so without this call it would stay unwritten.
    Flush();
}

void TShownRowsReader::Flush()
{
    if (Pending && PendingBuilt)
        Writer.AddMoved(*Pending, *PendingBuilt);
    else if (Pending)
        Writer.Add(*Pending);
    // Both are cleared together, or the next entry would inherit the identifier of an earlier
    // edited one.
    Pending.reset();
    PendingBuilt.reset();
}

TExportResult ExportListFile(const QString& path, TListFormat format, const std::function<void(TListWriter&)>& feed)
{
    TExportResult result;
    // Set before anything can fail, so each early return already carries the message; success
    // clears it.
    result.Error = WriteErrorText(path);
    // QSaveFile writes beside the target and replaces it on commit, so any return before that
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return result;
    const std::unique_ptr<TListWriter> writer = MakeListWriter(format);
    writer->Begin(file);
    if (feed)
        feed(*writer);
    // Finish comes first because it may still write, and a failed writer keeps commit from being
    // reached.
    if (!writer->Finish() || !file.commit())
        return result;
    result.Ok = true;
    result.Error.clear();
    result.Written = writer->Written();
    result.Skipped = writer->Skipped();
    return result;
}

TExportResult ExportKritPointList(
    const QString& path, TListFormat format, const TKritPointList& list, const TInfoPoints* notes)
{
    return ExportListFile(path, format, [&](TListWriter& writer) { AddKritPointList(writer, list, notes); });
}

QString SkippedEntriesText(qint64 skipped)
{
    if (skipped <= 0)
        return QString();
    return QStringLiteral("Точек с годом вне 1–9999 по григорианскому календарю: %1. "
                          "Формат iCalendar не может их записать, и в файл они не вошли.")
        .arg(skipped);
}

bool ListFormatHolds(TListFormat format, const TDateDan& moment)
{
    if (format != TListFormat::ICalendar)
        return true;
    // The year is tested after conversion, since that is the one the calendar would show.
    const int year = GregorianDate(moment).Year;
    return year >= 1 && year <= 9999;
}

QString NothingToExportText(qint64 unwritable)
{
    // Zero means the list itself was empty; a positive count means it had points, all outside the
    // years the calendar can hold.
    if (unwritable <= 0)
        return QStringLiteral("В списке нет ни одной точки: записывать нечего, файл не записан.");
    return QStringLiteral("Точек в списке: %1, и у всех год по григорианскому календарю вне 1–9999. Формат "
                          "iCalendar не может их записать: файл не записан.")
        .arg(unwritable);
}
