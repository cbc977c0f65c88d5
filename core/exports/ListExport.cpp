#include "ListExport.h"

#include "AtomicFile.h"
#include "Calendar.h"
#include "Coincidences.h"
#include "CritPhases.h"
#include "InfoPoints.h"
#include "KritPointList.h"
#include "KritPointStream.h"
#include "KritPoints.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {
const QByteArray CrLf = QByteArrayLiteral("\r\n");

// Division rounding toward minus infinity.
long long FloorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Every name a kind of point carries in the list, longest first, so that "1/16" is tried before "1/1".
const QStringList& PointNamesLongestFirst()
{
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
        if (c == u'\r') {
            if (text.mid(i + 1, 1) != u"\n")
                clean += u'\n';
        } else if (c == u'\n' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
            clean += c;
        } else {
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
    const TIcalText text{icalcomponent_as_ical_string_r(component)};
    return text.Text ? QByteArray(text.Text) : QByteArray();
}

auto MomentKey(const TDateDan& m)
{
    return std::tie(m.Year, m.Month, m.Day, m.Hour, m.Min, m.Sec);
}

bool SameSecond(const TDateDan& a, const TDateDan& b)
{
    return MomentKey(a) == MomentKey(b);
}

// A floating date and time (no zone) of the Gregorian day of the moment.
icaltimetype FloatingTime(const TDateDan& moment)
{
    const TDateDan g = GregorianDate(moment);
    icaltimetype t = icaltime_null_time();
    t.year = g.Year;
    t.month = g.Month;
    t.day = g.Day;
    t.hour = g.Hour;
    t.minute = g.Min;
    t.second = g.Sec;
    return t;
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
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// A reminder that many minutes before the event's start, showing the text; none for no minutes.
void AddAlarm(icalcomponent* event, int minutes, const QString& text)
{
    if (minutes <= 0)
        return;
    const icaltriggertype trigger = icaltriggertype_from_int(-minutes * 60);
    const QByteArray description = CalendarText(text);
    icalcomponent_add_component(event,
        icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
            icalproperty_new_trigger(trigger), icalproperty_new_description(description.constData()), nullptr));
}
}  // namespace

std::optional<TListFormat> ListFormatOfFile(const QString& fileName)
{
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
    AppendPersonPrefix(text, entry.PersonName);
    AppendKritPointLine(text, entry.Moment, entry.LineName, entry.PointName);
    if (entry.Window)
        AppendPointWindow(text, *entry.Window);
    return text;
}

TDateDan GregorianDate(const TDateDan& moment)
{
    TDateDan midnight = moment;
    midnight.FracHours = 0;
    // The day's number counted from the Julian day epoch, then that day in the Gregorian calendar.
    const auto jdn = static_cast<long long>(std::floor(DateToJD(midnight) + 0.5));
    const long long a = jdn + 32044;
    const long long b = FloorDiv(4 * a + 3, 146097);
    const long long c = a - FloorDiv(146097 * b, 4);
    const long long d = FloorDiv(4 * c + 3, 1461);
    const long long e = c - FloorDiv(1461 * d, 4);
    const long long m = FloorDiv(5 * e + 2, 153);
    TDateDan g = moment;
    g.Day = static_cast<uint16_t>(e - FloorDiv(153 * m + 2, 5) + 1);
    g.Month = static_cast<uint16_t>(m + 3 - 12 * FloorDiv(m, 10));
    g.Year = static_cast<int16_t>(100 * b + d - 4800 + FloorDiv(m, 10));
    return g;
}

QString ListEntryUid(const TListExportEntry& entry, int occurrence)
{
    const TDateDan g = GregorianDate(entry.Moment);
    const QString number = occurrence > 1 ? u'-' + QString::number(occurrence) : QString();
    // Several persons' same points are events of their own, each as stable as the person's name.
    const QString person = entry.PersonName.isEmpty() ? QString()
                                                      : u'-'
            + QString::fromLatin1(
                QCryptographicHash::hash(entry.PersonName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    return QStringLiteral("%1-%2-%3T%4%5%6%7%8@kelvora")
        .arg(QString::number(entry.LineNumber), QString::number(entry.PointType), IsoDateText(g).remove(u'-'),
            Padded(g.Hour, 2), Padded(g.Min, 2), Padded(g.Sec, 2), number, person);
}

std::pair<TDateDan, TDateDan> ClusterSpan(const TListCluster& cluster)
{
    const auto& m = cluster.Members;
    if (m.empty())
        return {cluster.Key.Moment, cluster.Key.Moment};
    const auto [first, last] = std::minmax_element(m.begin(), m.end(),
        [](const TListExportEntry& a, const TListExportEntry& b) { return MomentKey(a.Moment) < MomentKey(b.Moment); });
    return {first->Moment, last->Moment};
}

int ClusterLines(const TListCluster& cluster)
{
    // Each person's line counts on its own, as the list counts it.
    std::set<std::pair<QString, int32_t>> lines;
    for (const TListExportEntry& member : cluster.Members)
        lines.insert({member.PersonName, member.LineNumber});
    return static_cast<int>(lines.size());
}

void TListWriter::Begin(QIODevice& device)
{
    Device = &device;
}

bool TListWriter::Finish()
{
    return !Failed;
}

void TListWriter::Write(const QByteArray& bytes)
{
    if (Failed || !Device)
        return;
    if (Device->write(bytes) != bytes.size())
        Failed = true;
}

void TTextListWriter::Add(const TListExportEntry& entry)
{
    AddEntryLines(entry);
    AddLine(QString());
    ++WrittenCount;
}

void TTextListWriter::AddCluster(const TListCluster& cluster)
{
    const auto [first, last] = ClusterSpan(cluster);
    AddLine(CoincidenceHeaderText(first, last, ClusterLines(cluster)));
    for (const TListExportEntry& member : cluster.Members)
        AddEntryLines(member);
    AddLine(QString());
    WrittenCount += static_cast<qint64>(cluster.Members.size());
}

void TTextListWriter::AddEntryLines(const TListExportEntry& entry)
{
    AddLine(ListEntryLine(entry));
    for (const QString& line : entry.Notes)
        AddLine(line);
}

void TTextListWriter::AddLine(const QString& line)
{
    Write(line.toUtf8() + CrLf);
}

void TCsvListWriter::WriteHeader(bool clusters, const TListExportEntry& first)
{
    if (HeaderWritten)
        return;
    HeaderWritten = true;
    Persons = !first.PersonName.isEmpty();
    Windows = first.Window.has_value();
    // untranslated: the CSV header is data that scripts read in either language.
    const QString header = Persons ? QStringLiteral("Дата,Время,Человек,Линия,Точка,Заметка")
                                   : QStringLiteral("Дата,Время,Линия,Точка,Заметка");
    const QString windows = Windows ? QStringLiteral(",window_start,window_end") : QString();
    Write((clusters ? header + QStringLiteral(",Совпадение") + windows : header + windows).toUtf8() + CrLf);
}

QString TCsvListWriter::WindowFields(const TListExportEntry& entry) const
{
    if (!Windows)
        return QString();
    if (!entry.Window)
        return QStringLiteral(",,");
    const auto at = [](const TDateDan& d) { return IsoDateText(d) + u'T' + IsoTimeText(d); };
    return u',' + at(entry.Window->From) + u',' + at(entry.Window->To);
}

QString TCsvListWriter::Record(const TListExportEntry& entry) const
{
    const QString person = Persons ? CsvField(entry.PersonName) + u',' : QString();
    return IsoDateText(entry.Moment) + u',' + IsoTimeText(entry.Moment) + u',' + person + CsvField(entry.LineName)
        + u',' + CsvField(entry.PointName) + u',' + CsvField(entry.Notes.join(u'\n'));
}

void TCsvListWriter::Add(const TListExportEntry& entry)
{
    WriteHeader(false, entry);
    Write((Record(entry) + WindowFields(entry)).toUtf8() + CrLf);
    ++WrittenCount;
}

void TCsvListWriter::AddCluster(const TListCluster& cluster)
{
    WriteHeader(true, cluster.Members.empty() ? TListExportEntry() : cluster.Members.front());
    const QString number = u',' + QString::number(++Clusters);
    for (const TListExportEntry& member : cluster.Members) {
        Write((Record(member) + number + WindowFields(member)).toUtf8() + CrLf);
        ++WrittenCount;
    }
}

bool TCsvListWriter::Finish()
{
    WriteHeader(false, TListExportEntry());
    return TListWriter::Finish();
}

TICalendarListWriter::TICalendarListWriter(const QDateTime& stamp, TCalendarEvents events)
    : Stamp(stamp.isValid() ? stamp : QDateTime::currentDateTimeUtc()), Events(std::move(events))
{
}

void TICalendarListWriter::Begin(QIODevice& device)
{
    TListWriter::Begin(device);
    // libical writes the calendar whole; its head goes out now and its end after the last event.
    icalcomponent* calendar = icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
        icalproperty_new_prodid("-//Tevrin//Kelvora 2.0//RU"), icalproperty_new_calscale("GREGORIAN"), nullptr);
    const QByteArray whole = IcalText(calendar);
    icalcomponent_free(calendar);
    const QByteArray end = QByteArrayLiteral("END:VCALENDAR");
    const qsizetype at = whole.lastIndexOf(end);
    Write(at < 0 ? whole : whole.left(at));
    Tail = at < 0 ? QByteArray() : whole.mid(at);
}

void TICalendarListWriter::Add(const TListExportEntry& entry)
{
    AddEvent(entry, UniqueUid(entry));
}

void TICalendarListWriter::AddMoved(const TListExportEntry& entry, const TListExportEntry& built)
{
    AddEvent(entry, UniqueUid(built));
}

void TICalendarListWriter::AddCluster(const TListCluster& cluster)
{
    const auto [first, last] = ClusterSpan(cluster);
    const auto members = static_cast<qint64>(cluster.Members.size());
    if (!ListFormatHolds(TListFormat::ICalendar, first) || !ListFormatHolds(TListFormat::ICalendar, last)) {
        SkippedCount += members;
        return;
    }
    QStringList lines;
    for (const TListExportEntry& member : cluster.Members)
        lines << ListEntryLine(member).trimmed() << member.Notes;
    const QByteArray uid = (QStringLiteral("coincidence-") + UniqueUid(cluster.Key)).toUtf8();
    // untranslated: the calendar's events keep the words of the list's exports in either language.
    const QByteArray summary = CalendarText(QStringLiteral("Совпадение, линий: %1").arg(ClusterLines(cluster)));
    const QByteArray description = CalendarText(lines.join(u'\n'));
    icalcomponent* event = icalcomponent_vanew(ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uid.constData()),
        icalproperty_new_dtstamp(UtcStamp(Stamp)), icalproperty_new_dtstart(FloatingTime(first)),
        icalproperty_new_summary(summary.constData()), icalproperty_new_description(description.constData()),
        icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
    // An end equal to the start is not allowed; without one the event lasts no time.
    if (!SameSecond(first, last))
        icalcomponent_add_property(event, icalproperty_new_dtend(FloatingTime(last)));
    AddAlarm(event, Events.AlarmMinutes, QString::fromUtf8(summary));
    Write(IcalText(event));
    icalcomponent_free(event);
    WrittenCount += members;
}

QString TICalendarListWriter::UniqueUid(const TListExportEntry& built)
{
    if (!SameSecond(built.Moment, UidSecond)) {
        UidSecond = built.Moment;
        UidsInSecond.clear();
    }
    const QString first = ListEntryUid(built);
    return ListEntryUid(built, ++UidsInSecond[first]);
}

void TICalendarListWriter::AddEvent(const TListExportEntry& entry, const QString& uid)
{
    if (!ListFormatHolds(TListFormat::ICalendar, entry.Moment)) {
        ++SkippedCount;
        return;
    }
    const auto window = EntryWindow(Events, entry.Moment, entry.LineNumber, entry.PointType);
    if (window
        && !(ListFormatHolds(TListFormat::ICalendar, window->first)
            && ListFormatHolds(TListFormat::ICalendar, window->second))) {
        ++SkippedCount;
        return;
    }
    const icaltimetype start = FloatingTime(window ? window->first : entry.Moment);
    const QByteArray uidBytes = uid.toUtf8();
    QString title;
    AppendPersonPrefix(title, entry.PersonName);
    const QByteArray summary = CalendarText(title + entry.LineName + u' ' + entry.PointName);
    icalcomponent* event = icalcomponent_vanew(ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uidBytes.constData()),
        icalproperty_new_dtstamp(UtcStamp(Stamp)), icalproperty_new_dtstart(start),
        icalproperty_new_summary(summary.constData()), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
    if (!entry.Notes.isEmpty()) {
        const QByteArray description = CalendarText(entry.Notes.join(u'\n'));
        icalcomponent_add_property(event, icalproperty_new_description(description.constData()));
    }
    if (window)
        icalcomponent_add_property(event, icalproperty_new_dtend(FloatingTime(window->second)));
    AddAlarm(event, Events.AlarmMinutes, ListEntryLine(entry).trimmed());
    Write(IcalText(event));
    icalcomponent_free(event);
    ++WrittenCount;
}

bool TICalendarListWriter::Finish()
{
    Write(Tail);
    return TListWriter::Finish();
}

std::unique_ptr<TListWriter> MakeListWriter(TListFormat format, const TCalendarEvents& events)
{
    switch (format) {
    case TListFormat::Text:
        break;
    case TListFormat::Csv:
        return std::make_unique<TCsvListWriter>();
    case TListFormat::ICalendar:
        return std::make_unique<TICalendarListWriter>(QDateTime(), events);
    }
    return std::make_unique<TTextListWriter>();
}

void FillListEntry(
    TListExportEntry& entry, const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes)
{
    entry.Moment = UnpackMoment(point.Moment);
    entry.LineName = label.LineName;
    entry.PointName = label.PointName;
    entry.LineNumber = label.LineNumber;
    entry.PointType = label.PointType;
    entry.Notes = notes;
    entry.PersonName = label.PersonName;
    entry.Window.reset();
    if (label.WindowShown)
        entry.Window = PointWindowDates(entry.Moment, label.WindowDays);
}

void AddKritPointList(TListWriter& writer, const TKritPointList& list, const TInfoPoints* notes)
{
    const std::vector<QStringList> labelNotes = KritPointLabelNotes(list.Labels, notes);
    TListExportEntry entry;
    for (size_t i = 0; i < list.size(); ++i) {
        const TKritPoint& point = list.Points[i];
        FillListEntry(entry, point, list.Labels[point.Label], labelNotes[point.Label]);
        writer.Add(entry);
    }
}

void AddKritPointStream(TListWriter& writer, TKritPointStream& stream, const TInfoPoints* notes)
{
    const std::vector<QStringList> noteLines = KritPointLabelNotes(stream.Labels(), notes);
    TListExportEntry entry;
    TKritPoint point;
    while (stream.Next(point)) {
        FillListEntry(entry, point, stream.LabelOf(point), noteLines[point.Label]);
        writer.Add(entry);
    }
}

std::optional<TListExportEntry> ParseListEntryLine(const QString& line)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(-?\d{1,5})\s+(\d{1,2}):(\d{1,2}):(\d{1,2})\s+(\S.*?)\s*$)"));
    // The window the list shows after the names: two dates, each perhaps with its hours and minutes.
    static const QRegularExpression window(QStringLiteral(
        R"(\s+\d{1,2}\.\d{1,2}\.-?\d{1,5}(\s+\d{1,2}:\d{2})? – \d{1,2}\.\d{1,2}\.-?\d{1,5}(\s+\d{1,2}:\d{2})?\s*$)"));
    const QString bare = QString(line).remove(window);
    const QRegularExpressionMatch match = form.match(bare);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int i) { return match.captured(i).toInt(); };
    const int day = number(1), month = number(2), year = number(3);
    const int hour = number(4), minute = number(5), second = number(6);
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
    SetFracHours(entry.Moment);
    const QString name = match.captured(7);
    entry.LineName = name;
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
    Flush();
    TListExportEntry made = entry;
    made.Notes.clear();
    if (edited) {
        if (shown.trimmed().isEmpty())
            return;  // the user took the entry away
        // Several persons' lines start with the person's name, which the user may have changed as well.
        static const QRegularExpression person(QStringLiteral(R"(^\s*(\S.*?):\s+(?=\d))"));
        const QRegularExpressionMatch named =
            entry.PersonName.isEmpty() ? QRegularExpressionMatch() : person.match(shown);
        const QString line = named.hasMatch() ? shown.mid(named.capturedEnd()) : shown;
        if (const auto parsed = ParseListEntryLine(line)) {
            PendingBuilt = entry;
            if (named.hasMatch())
                made.PersonName = named.captured(1);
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
    if (Pending)
        Pending->Notes << shown;
}

void TShownRowsReader::AddEmptyRow(const QString& shown)
{
    if (Pending && !shown.isEmpty())
        Pending->Notes << shown;
}

void TShownRowsReader::AddClusterRow()
{
    Flush();
    FlushCluster();
    Cluster.emplace();
}

void TShownRowsReader::Finish()
{
    Flush();
    FlushCluster();
}

void TShownRowsReader::Flush()
{
    if (Pending && Cluster) {
        if (Cluster->Members.empty())
            Cluster->Key = PendingBuilt ? *PendingBuilt : *Pending;
        Cluster->Members.push_back(std::move(*Pending));
    } else if (Pending && PendingBuilt) {
        Writer.AddMoved(*Pending, *PendingBuilt);
    } else if (Pending) {
        Writer.Add(*Pending);
    }
    Pending.reset();
    PendingBuilt.reset();
}

void TShownRowsReader::FlushCluster()
{
    if (Cluster && !Cluster->Members.empty())
        Writer.AddCluster(*Cluster);
    Cluster.reset();
}

TExportResult ExportListFile(const QString& path, TListFormat format, const std::function<void(TListWriter&)>& feed,
    const TCalendarEvents& events)
{
    TExportResult result;
    const std::unique_ptr<TListWriter> writer = MakeListWriter(format, events);
    const std::optional<QString> failed = ReplaceFile(path, [&](QIODevice& file) {
        writer->Begin(file);
        if (feed)
            feed(*writer);
        return writer->Finish();
    });
    if (failed) {
        result.Error = *failed;
        return result;
    }
    result.Ok = true;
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
    return QCoreApplication::translate("ListExport",
        "Точек с годом вне 1–9999 по григорианскому календарю: %1. "
        "Формат iCalendar не может их записать, и в файл они не вошли.")
        .arg(skipped);
}

bool ListFormatHolds(TListFormat format, const TDateDan& moment)
{
    if (format != TListFormat::ICalendar)
        return true;
    const int year = GregorianDate(moment).Year;
    return year >= 1 && year <= 9999;
}

QString NothingToExportText(qint64 unwritable)
{
    if (unwritable <= 0)
        return QCoreApplication::translate(
            "ListExport", "В списке нет ни одной точки: записывать нечего, файл не записан.");
    return QCoreApplication::translate("ListExport",
        "Точек в списке: %1, и у всех год по григорианскому календарю вне 1–9999. Формат "
        "iCalendar не может их записать: файл не записан.")
        .arg(unwritable);
}
