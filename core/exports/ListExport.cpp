/*
 * Turns lists of dated points, alone or gathered in coincidence clusters, into text, CSV or
 * iCalendar files, and reads edited list lines back into entries. A writer made for the format
 * gathers bytes in a shared buffer that Flush hands to the device; Begin must come before the
 * entries and Finish after them. Points with labels take shorter paths that reuse the bytes made
 * for a label's first point, and these must give the same output as the general path through an
 * entry. TShownRowsReader goes the other way: it collects shown rows into entries and clusters and
 * feeds them to a writer. ExportListFile ties the steps together inside ReplaceFile.
 */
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
#include <cstring>
#include <set>
#include <tuple>

namespace {
const QByteArray CrLf = QByteArrayLiteral("\r\n");

// Division rounding toward minus infinity.
long long FloorDiv(long long a, long long b)
{
    // C++ division cuts toward zero, so a quotient with a remainder and operands of unlike sign is
    // one too high: -7 / 4 gives -1 with remainder -3, and the result is -2. GregorianDate needs
    // this for days before the start of its count.
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Every name a kind of point carries in the list, longest first, so that "1/16" is tried before "1/1".
const QStringList& PointNamesLongestFirst()
{
    // Built once, on the first call. Names shared by several kinds or parts are kept once, and the
    // stable sort leaves names of equal length in the order of PointKinds.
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

// A calendar's text as a property value: no control characters but tabs, a lone CR a line break, the line
// breaks and the characters that separate values escaped.
void AppendCalendarText(QByteArray& out, QStringView text)
{
    qsizetype run = 0;  // the start of the characters that go out as they are
    // Puts out the untouched characters since the last escape, then the replacement, and moves the
    // run past the replaced character. An empty replacement simply drops it.
    const auto escape = [&](qsizetype at, const char* replacement) {
        AppendUtf8(out, text.mid(run, at - run));
        out += replacement;
        run = at + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Everything from 0x80 up passes, so the text is cut at ASCII characters alone and a
        // surrogate pair is not split between two conversions to UTF-8.
        if (c >= 0x80 || (c >= 0x20 && c != 0x7F && c != u',' && c != u';' && c != u'\\') || c == u'\t')
            continue;
        // The CR of a CR LF pair is dropped and its LF writes the break: "a", CR, LF, "b" becomes
        // a\nb with one escaped break, not two.
        if (c == u'\r')
            escape(i, i + 1 < text.size() && text[i + 1] == u'\n' ? "" : "\\n");
        else if (c == u'\n')
            escape(i, "\\n");
        else if (c == u',')
            escape(i, "\\,");
        else if (c == u';')
            escape(i, "\\;");
        else if (c == u'\\')
            escape(i, "\\\\");
        else
            escape(i, " ");
    }
    // The run after the last escape is still waiting here; without this line a text that needs no
    // escaping would come out empty.
    AppendUtf8(out, text.mid(run));
}

// libical's folding: a line of 75 octets or more, its CR LF counted, breaks after the last ';', ':' or space
// among its first 74, else before the last start of a character among its first 75; continuations start with a space.
void PutFolded(QByteArray& out, const QByteArray& line)
{
    constexpr qsizetype Longest = 75;
    const char* text = line.constData();
    const qsizetype size = line.size();
    qsizetype start = 0;
    // The pieces hold at most 74 octets, and the blank before a continuation makes 75. A line of
    // 200 letters with no place to break, 202 octets with its CR LF, goes out as 74, 74 and 54.
    while (start < size) {
        qsizetype next = size;
        if (size - start >= Longest) {
            next = -1;
            // Stopping above start makes next larger than start, so the outer loop moves on even
            // when the only separator is the first octet of the piece.
            for (qsizetype p = start + Longest - 2; p > start && next < 0; --p)
                if (text[p] == ';' || text[p] == ':' || text[p] == ' ')
                    next = p + 1;
            // Reached with next still unset when no separator was found. Octets of the form
            // 10xxxxxx continue a UTF-8 character and are passed over, so the break falls before a
            // whole character.
            for (qsizetype p = start + Longest - 1; p > start && next < 0; --p)
                if (const auto b = static_cast<unsigned char>(text[p]); (b & 0x80) == 0 || (b & 0xC0) == 0xC0)
                    next = p;
            if (next < 0)
                next = start + Longest - 1;
        }
        if (start > 0)
            out += "\r\n ";
        out.append(text + start, next - start);
        start = next;
    }
}

// A string libical made for the caller, freed when it goes.
struct TIcalText {
    char* Text;
    ~TIcalText() { icalmemory_free_buffer(Text); }
};

QByteArray IcalText(icalcomponent* component)
{
    // The text is copied into the byte array before the holder's destructor gives libical's buffer
    // back. A null result becomes an empty array.
    const TIcalText text{icalcomponent_as_ical_string_r(component)};
    return text.Text ? QByteArray(text.Text) : QByteArray();
}

// The fields from year down to second, so that comparing two keys compares the moments in time
// order; FracHours is left out. The key holds references into m and must not outlive it.
auto MomentKey(const TDateDan& m)
{
    return std::tie(m.Year, m.Month, m.Day, m.Hour, m.Min, m.Sec);
}

bool SameSecond(const TDateDan& a, const TDateDan& b)
{
    return MomentKey(a) == MomentKey(b);
}

// The stamp is converted to UTC first and the zone set to libical's UTC, which makes libical write
// it with the final Z.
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

// What libical writes for the component up to its end line, and that end line.
std::pair<QByteArray, QByteArray> IcalHeadAndEnd(icalcomponent* component, const char* end)
{
    // Takes the component over: it is freed here, and the caller must not use it again. The search
    // runs from the back because the end line is the last one. If it is not found, the whole text
    // is the head and the end is empty.
    const QByteArray whole = IcalText(component);
    icalcomponent_free(component);
    const qsizetype at = whole.lastIndexOf(end);
    return at < 0 ? std::pair{whole, QByteArray()} : std::pair{whole.left(at), whole.mid(at)};
}

// "Анна: 05.03.2001  07:08:09  Марс макс.  " and the window after it, appended.
void AppendEntryLine(QString& text, const TListExportEntry& entry)
{
    AppendPersonPrefix(text, entry.PersonName);
    AppendKritPointLine(text, entry.Moment, entry.LineName, entry.PointName);
    if (entry.Window)
        AppendPointWindow(text, *entry.Window);
}

void PutLine(QByteArray& out, QStringView line)
{
    AppendUtf8(out, line);
    out += CrLf;
}
}  // namespace

// Goes by what follows the last dot, in lower case: "list.old.CSV" is CSV. A name with another
// extension or none gives nothing.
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

// Takes a format's name as well as its extension, without regard to case; an unknown name gives
// nothing rather than a default.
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

// Text leaves the switch and shares the last return, which also serves a value outside the
// enumeration. With no default label, a compiler can warn when a new format is not handled here.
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

// The blanks after the point's name stay in the line, so callers that need a clean end trim it
// themselves.
QString ListEntryLine(const TListExportEntry& entry)
{
    QString text;
    AppendEntryLine(text, entry);
    return text;
}

// The time of day is set aside before the day is counted, so that late hours cannot round the
// number up to the next day. The result starts as a copy of the moment, so its time fields pass
// through unchanged.
TDateDan GregorianDate(const TDateDan& moment)
{
    TDateDan midnight = moment;
    midnight.FracHours = 0;
    // The day's number counted from the Julian day epoch, then that day in the Gregorian calendar.
    const auto jdn = static_cast<long long>(std::floor(DateToJD(midnight) + 0.5));
    // Counts days from a 1 March, so a leap day ends its year: b is centuries, d years within the
    // century, m months from March. For 5 March 2001, jdn 2451974 gives a = 2484018, b = 68, c =
    // 369, d = 1, e = 4, m = 0, hence day 5, month 3, year 6800 + 1 - 4800 = 2001. For January and
    // February m is 10 or 11, and FloorDiv(m, 10) takes 12 off the month and adds 1 to the year.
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

namespace {
// "-" and the first 8 hex digits of the name's SHA-1: several persons' same points are events of their own,
// each as stable as the person's name. Nothing for no name.
QByteArray PersonToken(const QString& name)
{
    if (name.isEmpty())
        return QByteArray();
    // Hashing the UTF-8 form gives the same token for a name on every platform. A renamed person
    // gets another token, and so other event identifiers.
    return '-' + QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
}

// "20010305T070809", a year before 1 without its sign.
void AppendBasicMoment(QByteArray& out, const TDateDan& g)
{
    // Widened to int before the sign is dropped, so that even -32768 has a positive counterpart.
    AppendPadded(out, std::abs(int(g.Year)), 4);
    AppendPadded(out, g.Month, 2);
    AppendPadded(out, g.Day, 2);
    out += 'T';
    AppendPadded(out, g.Hour, 2);
    AppendPadded(out, g.Min, 2);
    AppendPadded(out, g.Sec, 2);
}

// "12-3-20010305T070809-2-1a2b3c4d@kelvora" of the Gregorian moment; the number only past the first.
QByteArray UidText(const TDateDan& g, int32_t lineNumber, int32_t pointType, int occurrence, const QByteArray& person)
{
    // Calendar programs recognise an event by its UID, so the pieces and their order are a lasting
    // format: changing them would make events imported earlier come in again as new ones.
    QByteArray uid;
    uid.reserve(48 + person.size());
    AppendPadded(uid, lineNumber, 1);
    uid += '-';
    AppendPadded(uid, pointType, 1);
    uid += '-';
    AppendBasicMoment(uid, g);
    if (occurrence > 1) {
        uid += '-';
        AppendPadded(uid, occurrence, 1);
    }
    return uid + person + "@kelvora";
}
}  // namespace

// The caller says which occurrence this is, counted from 1; TICalendarListWriter counts repeats
// itself in UniqueUid. The text is ASCII, so Latin-1 loses nothing.
QString ListEntryUid(const TListExportEntry& entry, int occurrence)
{
    return QString::fromLatin1(UidText(
        GregorianDate(entry.Moment), entry.LineNumber, entry.PointType, occurrence, PersonToken(entry.PersonName)));
}

// The members need not be in time order. A cluster without members has no span of its own and
// gives its key's moment as both ends.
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

// The device is kept as a pointer, not owned, and must stay open until Finish has returned. The
// spare quarter above a block gives an item that runs over the block size room without a new
// allocation.
void TListWriter::Begin(QIODevice& device)
{
    Device = &device;
    Out.reserve(ListWriterBlockBytes + ListWriterBlockBytes / 4);
}

bool TListWriter::Finish()
{
    // Puts out what is still buffered before answering. Failed is not cleared by a later write, so
    // an error in an early block is reported here too.
    Flush();
    return !Failed;
}

void TListWriter::AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes)
{
    // The general path, which the derived writers fall back on when their kept bytes do not fit
    // the point. Point is a member filled anew for each call, so its storage can be reused.
    FillListEntry(Point, point, label, notes);
    Add(Point);
}

// The label is recognised by its address and its notes by their shared data, with no text
// compared. Labels must therefore stay in place and unchanged while a writer takes points from
// them. The pointer returned holds until the next Keep.
const QByteArray* TLabelBytes::Find(quint32 number, const TKritPointLabel& label, const QStringList& notes) const
{
    if (number >= Kept.size())
        return nullptr;
    const TKept& kept = Kept[number];
    // The same note lines are one shared list; other lines of the same text make the bytes anew, as they may.
    const bool same = kept.Label == &label && kept.Notes.size() == notes.size()
        && (notes.isEmpty() || kept.Notes.constData() == notes.constData());
    return same ? &kept.Bytes : nullptr;
}

const QByteArray& TLabelBytes::Keep(
    quint32 number, const TKritPointLabel& label, const QStringList& notes, QByteArray bytes)
{
    if (number >= Kept.size())
        Kept.resize(number + 1);
    // The kept list shares its data with notes and so keeps that data alive; otherwise another
    // list could later appear at the same address and be taken for this one. The returned
    // reference holds until a later Keep, which may move the vector's elements.
    Kept[number] = {&label, notes, std::move(bytes)};
    return Kept[number].Bytes;
}

void TListWriter::Flush()
{
    // A short write counts as a failure. After one nothing more is written, but the buffer is
    // still emptied below, so a long export does not pile up in memory.
    if (!Failed && Device && !Out.isEmpty() && Device->write(Out) != Out.size())
        Failed = true;
    Out.resize(0);  // the room stays for the next block
}

void TTextListWriter::Add(const TListExportEntry& entry)
{
    AddEntryLines(entry);
    Out += CrLf;
    ++WrittenCount;
    EndItem();
}

// The members follow the header without blank lines between them, and one blank line closes the
// cluster. The count grows by the members, not by one for the cluster.
void TTextListWriter::AddCluster(const TListCluster& cluster)
{
    const auto [first, last] = ClusterSpan(cluster);
    PutLine(Out, CoincidenceHeaderText(first, last, ClusterLines(cluster)));
    for (const TListExportEntry& member : cluster.Members)
        AddEntryLines(member);
    Out += CrLf;
    WrittenCount += static_cast<qint64>(cluster.Members.size());
    EndItem();
}

void TTextListWriter::AddEntryLines(const TListExportEntry& entry)
{
    // Line is emptied but kept as a member, so that building many lines does not allocate a new
    // string each time.
    Line.resize(0);
    AppendEntryLine(Line, entry);
    PutLine(Out, Line);
    for (const QString& line : entry.Notes)
        PutLine(Out, line);
}

void TTextListWriter::AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes)
{
    // A window is worked out from the point's own moment and a person's name stands before the
    // date, so neither fits the split into day, time and label bytes used below.
    if (label.WindowShown || !label.PersonName.isEmpty()) {
        TListWriter::AddPoint(point, label, notes);
        return;
    }
    // The day's date as made for its first point, the time, then the label's names and notes as made for its
    // first point.
    constexpr qsizetype TimeAndBlanks = 10;  // "07:08:09  "
    // The second test serves the first point, whose day could happen to equal the initial value of
    // Day.
    if (PackedDay(point.Moment) != Day || DayBytes.isEmpty()) {
        Day = PackedDay(point.Moment);
        Line.resize(0);
        AppendKritPointLine(Line, UnpackFields(point.Moment), QString(), QString());
        DayBytes.resize(0);
        // With empty names the line still ends in three blanks. For "05.03.2001  07:08:09  " and
        // those three it is 25 characters long; taking off 3 and 10 leaves the 12 of "05.03.2001
        // ".
        AppendUtf8(DayBytes, QStringView(Line).left(Line.size() - 3 - TimeAndBlanks));
    }
    const QByteArray* tail = Labels.Find(point.Label, label, notes);
    if (!tail) {
        const TDateDan moment = UnpackFields(point.Moment);
        Line.resize(0);
        AppendKritPointLine(Line, moment, QString(), QString());
        const qsizetype head = Line.size() - 3;  // what follows the names: a blank between them, two after
        AppendKritPointLine(Line, moment, label.LineName, label.PointName);
        QByteArray bytes;
        // Line now holds the nameless line and, right after it, the full one. Skipping head + 3
        // passes the first and another head the second's date and time: with head 22, the names
        // start at 47.
        PutLine(bytes, QStringView(Line).mid(head + 3 + head));
        for (const QString& note : notes)
            PutLine(bytes, note);
        bytes += CrLf;
        tail = &Labels.Keep(point.Label, label, notes, std::move(bytes));
    }
    // The entry's three pieces copied into room made once: three appends cost more than the copying.
    const qsizetype at = Out.size();
    Out.resize(at + DayBytes.size() + TimeAndBlanks + tail->size());
    // The pointers are taken after the resize, which may move the buffer, and nothing may grow Out
    // until the three pieces are in place.
    char* const day = Out.data() + at;
    std::memcpy(day, DayBytes.constData(), static_cast<size_t>(DayBytes.size()));
    char* const time = day + DayBytes.size();
    const auto two = [time](int at, int value) {
        time[at] = static_cast<char>('0' + value / 10);
        time[at + 1] = static_cast<char>('0' + value % 10);
    };
    const int second = PackedSecondOfDay(point.Moment);
    // Second 25689 of the day gives 25689 / 3600 = 7, 25689 / 60 % 60 = 8 and 25689 % 60 = 9,
    // written as 07:08:09.
    two(0, second / 3600);
    time[2] = ':';
    two(3, second / 60 % 60);
    time[5] = ':';
    two(6, second % 60);
    time[8] = time[9] = ' ';
    std::memcpy(time + TimeAndBlanks, tail->constData(), static_cast<size_t>(tail->size()));
    ++WrittenCount;
    EndItem();
}

// A line that is no point: it goes out as given and does not add to the written count.
void TTextListWriter::AddLine(const QString& line)
{
    PutLine(Out, line);
    EndItem();
}

void TCsvListWriter::WriteHeader(bool clusters, const TListExportEntry& first)
{
    // The first entry settles for the whole file whether there are person and window columns,
    // since a CSV header cannot change later. The column order must agree with PutRecord, the
    // cluster number and PutWindowFields, in that sequence.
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

void TCsvListWriter::PutWindowFields(const TListExportEntry& entry)
{
    if (!Windows)
        return;
    // An entry without a window still fills both columns with empty fields, so that its record has
    // as many fields as the header.
    if (!entry.Window) {
        Out += ",,";
        return;
    }
    for (const TDateDan& d : {entry.Window->From, entry.Window->To}) {
        Out += ',';
        AppendIsoDate(Out, d);
        Out += 'T';
        AppendIsoTime(Out, d);
    }
}

void TCsvListWriter::PutRecord(const TListExportEntry& entry)
{
    // The date and the time must stay the first two fields: AddPoint finds the reusable rest of a
    // record by its second comma. No comma ends the record, so what follows brings its own.
    AppendIsoDate(Out, entry.Moment);
    Out += ',';
    AppendIsoTime(Out, entry.Moment);
    Out += ',';
    if (Persons) {
        AppendCsvField(Out, entry.PersonName);
        Out += ',';
    }
    AppendCsvField(Out, entry.LineName);
    Out += ',';
    AppendCsvField(Out, entry.PointName);
    Out += ',';
    AppendCsvField(Out, entry.Notes);
}

void TCsvListWriter::Add(const TListExportEntry& entry)
{
    WriteHeader(false, entry);
    PutRecord(entry);
    PutWindowFields(entry);
    Out += CrLf;
    ++WrittenCount;
    EndItem();
}

void TCsvListWriter::AddCluster(const TListCluster& cluster)
{
    // A cluster without members has no front entry to settle the columns, so an empty entry stands
    // in for it.
    WriteHeader(true, cluster.Members.empty() ? TListExportEntry() : cluster.Members.front());
    // Clusters are numbered from 1, and the members of one repeat its number, which lets a reader
    // of the table group them again.
    const QByteArray number = ',' + QByteArray::number(++Clusters);
    for (const TListExportEntry& member : cluster.Members) {
        PutRecord(member);
        Out += number;
        PutWindowFields(member);
        Out += CrLf;
        ++WrittenCount;
    }
    EndItem();
}

void TCsvListWriter::AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes)
{
    // Before the header is written the columns are not settled, so the first point goes through
    // Add, which writes it. A shown window depends on the moment and cannot be kept with the
    // label.
    if (!HeaderWritten || label.WindowShown) {
        TListWriter::AddPoint(point, label, notes);
        return;
    }
    // The date and time, then the fields of the label and its notes as made for its first point.
    const QByteArray* tail = Labels.Find(point.Label, label, notes);
    if (!tail) {
        FillListEntry(Point, point, label, notes);
        QByteArray bytes;
        // The output is put aside so that PutRecord and PutWindowFields, which append to Out,
        // write this one record into an empty buffer. The second swap brings the output back with
        // its contents.
        std::swap(bytes, Out);
        PutRecord(Point);
        PutWindowFields(Point);
        Out += CrLf;
        std::swap(bytes, Out);
        // Keeps the record from its second comma on: "date,time,line,point,notes" leaves
        // ",line,point,notes" with the line end, to which a later point adds its own date and
        // time.
        tail = &Labels.Keep(point.Label, label, notes, bytes.mid(bytes.indexOf(',', bytes.indexOf(',') + 1)));
    }
    const TDateDan moment = UnpackFields(point.Moment);
    AppendIsoDate(Out, moment);
    Out += ',';
    AppendIsoTime(Out, moment);
    Out += *tail;
    ++WrittenCount;
    EndItem();
}

bool TCsvListWriter::Finish()
{
    // Does nothing when a header is already there; an export without entries thus still gives a
    // file with its column names.
    WriteHeader(false, TListExportEntry());
    return TListWriter::Finish();
}

// Without a valid stamp the current time is used. The one stamp serves the whole file, so a caller
// that passes a fixed one gets the same DTSTAMP in repeated exports.
TICalendarListWriter::TICalendarListWriter(const QDateTime& stamp, TCalendarEvents events)
    : Stamp(stamp.isValid() ? stamp : QDateTime::currentDateTimeUtc()), Events(std::move(events))
{
}

void TICalendarListWriter::Begin(QIODevice& device)
{
    TListWriter::Begin(device);
    // libical writes the calendar's head and end and the lines every event shares; the events go out as text.
    auto [head, tail] = IcalHeadAndEnd(
        icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
            icalproperty_new_prodid("-//Tevrin//Kelvora 2.0//RU"), icalproperty_new_calscale("GREGORIAN"), nullptr),
        "END:VCALENDAR");
    // The end line is held back in Tail until Finish, so that the events land between the two
    // parts.
    Write(head);
    Tail = tail;
    icalproperty* stamp = icalproperty_new_dtstamp(UtcStamp(Stamp));
    const TIcalText stampText{icalproperty_as_ical_string_r(stamp)};
    // libical's text already ends in CR LF, so this line goes into the events as it is.
    StampLine = QByteArray(stampText.Text);
    icalproperty_free(stamp);
    AlarmHead.clear();
    // An empty AlarmHead means no reminders. The trigger is in seconds, negative for before the
    // start: 15 minutes give -900. The end line is left off because PutAlarm first adds a
    // description of the event's own.
    if (Events.AlarmMinutes > 0)
        AlarmHead =
            IcalHeadAndEnd(icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                               icalproperty_new_trigger(icaltriggertype_from_int(-Events.AlarmMinutes * 60)), nullptr),
                "END:VALARM")
                .first;
}

void TICalendarListWriter::Add(const TListExportEntry& entry)
{
    AddEvent(entry, UniqueUid(entry));
}

void TICalendarListWriter::AddMoved(const TListExportEntry& entry, const TListExportEntry& built)
{
    // The identifier comes from the entry as built, the contents from the entry as edited, so an
    // event whose date or names were changed by hand keeps its identity in a calendar.
    AddEvent(entry, UniqueUid(built));
}

void TICalendarListWriter::EndProperty()
{
    // The callers leave a whole property in Property without its line end. The size tested
    // includes the CR LF, matching the limit in PutFolded, which is spared for short lines.
    Property += CrLf;
    if (Property.size() < 75)
        Out += Property;
    else
        PutFolded(Out, Property);
}

void TICalendarListWriter::PutTextProperty(const char* name, QStringView text)
{
    Property = name;
    Property += ':';
    AppendCalendarText(Property, text);
    EndProperty();
}

void TICalendarListWriter::PutTextProperty(const char* name, const QStringList& lines)
{
    Property = name;
    Property += ':';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            Property += "\\n";
        // A CR that ends a line joins the LF after it into one line break.
        QStringView line = lines[i];
        // The lines are escaped one by one, so AppendCalendarText cannot see the LF that follows.
        // Left in, the CR of "a\r" followed by "b" would give two breaks instead of one.
        if (i + 1 < lines.size() && line.endsWith(u'\r'))
            line.chop(1);
        AppendCalendarText(Property, line);
    }
    EndProperty();
}

void TICalendarListWriter::PutTime(const char* name, const TDateDan& moment)
{
    // For moments as the list holds them. A date that GregorianDate has already converted belongs
    // in PutGregorianTime instead, or it would be converted twice.
    PutGregorianTime(name, GregorianDate(moment));
}

// A floating date and time (no zone) of a Gregorian day.
void TICalendarListWriter::PutGregorianTime(const char* name, const TDateDan& g)
{
    Out += name;
    Out += ':';
    AppendBasicMoment(Out, g);
    Out += CrLf;
}

// A reminder that many minutes before the event's start, showing the text; none for no minutes.
void TICalendarListWriter::PutAlarm(QStringView text)
{
    if (AlarmHead.isEmpty())
        return;
    Out += AlarmHead;
    PutTextProperty("DESCRIPTION", text);
    Out += "END:VALARM\r\n";
}

void TICalendarListWriter::AddCluster(const TListCluster& cluster)
{
    const auto [first, last] = ClusterSpan(cluster);
    const auto members = static_cast<qint64>(cluster.Members.size());
    // Both ends must fit the format, or the whole cluster is left out; its members then count as
    // skipped, so that written and skipped stay counts of points.
    if (!ListFormatHolds(TListFormat::ICalendar, first) || !ListFormatHolds(TListFormat::ICalendar, last)) {
        SkippedCount += members;
        return;
    }
    QStringList lines;
    for (const TListExportEntry& member : cluster.Members)
        lines << ListEntryLine(member).trimmed() << member.Notes;
    // untranslated: the calendar's events keep the words of the list's exports in either language.
    const QString summary = QStringLiteral("Совпадение, линий: %1").arg(ClusterLines(cluster));
    Out += "BEGIN:VEVENT\r\n";
    // The UID comes from the cluster's key and not from its present first moment, so edited
    // members do not change it. The prefix sets it apart from the event of the same point exported
    // alone.
    PutTextProperty("UID", QString::fromLatin1("coincidence-" + UniqueUid(cluster.Key)));
    Out += StampLine;
    PutTime("DTSTART", first);
    PutTextProperty("SUMMARY", summary);
    PutTextProperty("DESCRIPTION", lines);
    Out += "TRANSP:TRANSPARENT\r\n";
    // An end equal to the start is not allowed; without one the event lasts no time.
    if (!SameSecond(first, last))
        PutTime("DTEND", last);
    PutAlarm(summary);
    Out += "END:VEVENT\r\n";
    WrittenCount += members;
    EndItem();
}

QByteArray TICalendarListWriter::UniqueUid(const TListExportEntry& built)
{
    return UniqueUid(
        built.Moment, GregorianDate(built.Moment), built.LineNumber, built.PointType, PersonToken(built.PersonName));
}

QByteArray TICalendarListWriter::UniqueUid(
    const TDateDan& moment, const TDateDan& g, int32_t lineNumber, int32_t pointType, const QByteArray& person)
{
    // Only the identifiers of the current second are remembered, which keeps the search short.
    // Repeats are therefore recognised only while entries of the same second come one after
    // another; after another second the numbering starts again.
    if (!SameSecond(moment, UidSecond)) {
        UidSecond = moment;
        UidsInSecond.clear();
    }
    QByteArray first = UidText(g, lineNumber, pointType, 1, person);
    const auto known = std::find_if(UidsInSecond.begin(), UidsInSecond.end(),
        [&first](const std::pair<QByteArray, int>& uid) { return uid.first == first; });
    if (known == UidsInSecond.end()) {
        UidsInSecond.emplace_back(first, 1);
        return first;
    }
    // The stored count starts at 1 for the plain form, so the first repeat becomes 2:
    // "12-3-20010305T070809@kelvora" is followed by "12-3-20010305T070809-2@kelvora".
    return UidText(g, lineNumber, pointType, ++known->second, person);
}

void TICalendarListWriter::PutSummary(const QString& personName, const QString& lineName, const QString& pointName)
{
    // The pieces one after another: none of them can join a CR of one with an LF of the next.
    Property = "SUMMARY:";
    // The colon needs no escaping in an iCalendar text value, so the separator goes straight into
    // the property.
    if (!personName.isEmpty()) {
        AppendCalendarText(Property, personName);
        Property += ": ";
    }
    AppendCalendarText(Property, lineName);
    Property += ' ';
    AppendCalendarText(Property, pointName);
    EndProperty();
}

void TICalendarListWriter::AddPoint(const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes)
{
    // A window moves the event's start and end, and a reminder shows the point's own date, so
    // these events are built in full by AddEvent.
    if (Events.Windows.Shown || Events.AlarmMinutes > 0) {
        TListWriter::AddPoint(point, label, notes);
        return;
    }
    const TDateDan moment = UnpackMoment(point.Moment);
    // The person's hash is worked out once per name and then looked up, not made again for each
    // point.
    auto token = PersonTokens.constFind(label.PersonName);
    if (token == PersonTokens.constEnd())
        token = PersonTokens.insert(label.PersonName, PersonToken(label.PersonName));
    const TDateDan g = GregorianDate(moment);
    // The identifier is taken before the year is checked, as in Add, so a skipped point counts as
    // an occurrence here as well and both paths number repeats alike.
    const QByteArray uid = UniqueUid(moment, g, label.LineNumber, label.PointType, *token);
    if (g.Year < 1 || g.Year > 9999) {  // as ListFormatHolds, the Gregorian date at hand
        ++SkippedCount;
        return;
    }
    // The summary and the notes as made for the label's first point.
    const QByteArray* rest = Labels.Find(point.Label, label, notes);
    if (!rest) {
        QByteArray bytes;
        // The property helpers write to Out, so it is swapped for an empty buffer while the
        // label's part is made. The properties and their order must match those in AddEvent.
        std::swap(bytes, Out);
        PutSummary(label.PersonName, label.LineName, label.PointName);
        Out += "TRANSP:TRANSPARENT\r\n";
        if (!notes.isEmpty())
            PutTextProperty("DESCRIPTION", notes);
        std::swap(bytes, Out);
        rest = &Labels.Keep(point.Label, label, notes, std::move(bytes));
    }
    Out += "BEGIN:VEVENT\r\n";
    Property = "UID:" + uid;
    EndProperty();
    Out += StampLine;
    PutGregorianTime("DTSTART", g);
    Out += *rest;
    Out += "END:VEVENT\r\n";
    ++WrittenCount;
    EndItem();
}

void TICalendarListWriter::AddEvent(const TListExportEntry& entry, const QByteArray& uid)
{
    if (!ListFormatHolds(TListFormat::ICalendar, entry.Moment)) {
        ++SkippedCount;
        return;
    }
    // The event's span comes from the calendar settings, the line number and the point's type; the
    // entry's own Window is not used for it, though the reminder's text may show it.
    const auto window = EntryWindow(Events, entry.Moment, entry.LineNumber, entry.PointType);
    // A moment near the edge of the years allowed can have a window that reaches past it, so both
    // ends are checked as well before anything is written.
    if (window
        && !(ListFormatHolds(TListFormat::ICalendar, window->first)
            && ListFormatHolds(TListFormat::ICalendar, window->second))) {
        ++SkippedCount;
        return;
    }
    Out += "BEGIN:VEVENT\r\n";
    Property = "UID:" + uid;
    EndProperty();
    Out += StampLine;
    PutTime("DTSTART", window ? window->first : entry.Moment);
    PutSummary(entry.PersonName, entry.LineName, entry.PointName);
    // Transparent events do not mark their time as busy in a calendar.
    Out += "TRANSP:TRANSPARENT\r\n";
    if (!entry.Notes.isEmpty())
        PutTextProperty("DESCRIPTION", entry.Notes);
    if (window)
        PutTime("DTEND", window->second);
    if (!AlarmHead.isEmpty())
        PutAlarm(ListEntryLine(entry).trimmed());
    Out += "END:VEVENT\r\n";
    ++WrittenCount;
    EndItem();
}

bool TICalendarListWriter::Finish()
{
    // Must go out before the base class flushes, or the calendar's end line would stay behind in
    // the buffer.
    Write(Tail);
    return TListWriter::Finish();
}

// The calendar settings matter to iCalendar alone. Its writer gets an invalid stamp here and so
// takes the current time.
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
    // Cleared first because callers reuse one entry for many points: a point without a window must
    // not keep the window of the one before.
    entry.Window.reset();
    if (label.WindowShown)
        entry.Window = PointWindowDates(entry.Moment, label.WindowDays);
}

void AddKritPointList(TListWriter& writer, const TKritPointList& list, const TInfoPoints* notes)
{
    // Note lines are made once per label, not per point. Points of one label then pass the same
    // list, which is what TLabelBytes::Find recognises. point.Label indexes both vectors and must
    // lie within them.
    const std::vector<QStringList> labelNotes = KritPointLabelNotes(list.Labels, notes);
    for (const TKritPoint& point : list.Points)
        writer.AddPoint(point, list.Labels[point.Label], labelNotes[point.Label]);
}

void AddKritPointStream(TListWriter& writer, TKritPointStream& stream, const TInfoPoints* notes)
{
    // The notes are made before the first point is read, so the stream must know its labels by
    // then. The points are passed on one at a time and not collected.
    const std::vector<QStringList> noteLines = KritPointLabelNotes(stream.Labels(), notes);
    TKritPoint point;
    while (stream.Next(point))
        writer.AddPoint(point, stream.LabelOf(point), noteLines[point.Label]);
}

std::optional<TListExportEntry> ParseListEntryLine(const QString& line)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(-?\d{1,5})\s+(\d{1,2}):(\d{1,2}):(\d{1,2})\s+(\S.*?)\s*$)"));
    // The window the list shows after the names: two dates, each perhaps with its hours and minutes.
    static const QRegularExpression window(QStringLiteral(
        R"(\s+\d{1,2}\.\d{1,2}\.-?\d{1,5}(\s+\d{1,2}:\d{2})? – \d{1,2}\.\d{1,2}\.-?\d{1,5}(\s+\d{1,2}:\d{2})?\s*$)"));
    // The window is cut off first, since the pattern for the names takes everything up to the
    // line's end and would make the two dates part of them.
    const QString bare = QString(line).remove(window);
    const QRegularExpressionMatch match = form.match(bare);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int i) { return match.captured(i).toInt(); };
    const int day = number(1), month = number(2), year = number(3);
    const int hour = number(4), minute = number(5), second = number(6);
    // The pattern limits only the number of digits, so "25:61:00" gets this far and is refused
    // here. The year must also fit the 16-bit field it is cast to.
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
    // Brings the moment's fraction into line with the hour, minute and second just set.
    SetFracHours(entry.Moment);
    const QString name = match.captured(7);
    entry.LineName = name;
    for (const QString& point : PointNamesLongestFirst()) {
        // A point's name counts only after a blank and with something before it. Without a match
        // the whole text stays the line's name and the point's name is empty. The line number and
        // point type are not in the text, so they are not set here.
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
    // An entry is finished only when the next one starts, because its note rows come after it. The
    // notes it was built with are dropped below, since the shown rows supply them.
    Flush();
    TListExportEntry made = entry;
    made.Notes.clear();
    if (edited) {
        // Nothing is pending after this return, so the note rows that follow the removed entry are
        // passed over too.
        if (shown.trimmed().isEmpty())
            return;  // the user took the entry away
        // Several persons' lines start with the person's name, which the user may have changed as well.
        static const QRegularExpression person(QStringLiteral(R"(^\s*(\S.*?):\s+(?=\d))"));
        const QRegularExpressionMatch named =
            entry.PersonName.isEmpty() ? QRegularExpressionMatch() : person.match(shown);
        const QString line = named.hasMatch() ? shown.mid(named.capturedEnd()) : shown;
        if (const auto parsed = ParseListEntryLine(line)) {
            // The original is kept for Flush to take the event's identity from, while made carries
            // the changed moment and names with the original line number and point type.
            PendingBuilt = entry;
            if (named.hasMatch())
                made.PersonName = named.captured(1);
            made.Moment = parsed->Moment;
            made.LineName = parsed->LineName;
            made.PointName = parsed->PointName;
        } else {
            // Text that no longer reads as a list line is not lost: the entry keeps its own moment
            // and names, and the text becomes its first note.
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
    // An empty row only separates entries; text typed into it becomes a note of the entry above.
    if (Pending && !shown.isEmpty())
        Pending->Notes << shown;
}

void TShownRowsReader::AddClusterRow()
{
    // The order matters: the pending entry still belongs to the cluster before, so it must join
    // that one before the cluster is written and a new one opened.
    Flush();
    FlushCluster();
    Cluster.emplace();
}

void TShownRowsReader::Finish()
{
    // Needed after the last row, since the last entry and cluster are otherwise still held here
    // and not written.
    Flush();
    FlushCluster();
}

void TShownRowsReader::Flush()
{
    if (Pending && Cluster) {
        // The first member gives the cluster its key, in its form before any edit, so that the
        // cluster's identifier survives changes. The copy is made before Pending is moved from on
        // the next line.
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
    // A cluster whose entries were all removed is dropped, heading included.
    if (Cluster && !Cluster->Members.empty())
        Writer.AddCluster(*Cluster);
    Cluster.reset();
}

TExportResult ExportListFile(const QString& path, TListFormat format, const std::function<void(TListWriter&)>& feed,
    const TCalendarEvents& events)
{
    TExportResult result;
    const std::unique_ptr<TListWriter> writer = MakeListWriter(format, events);
    // The writer's work runs inside ReplaceFile, and the answer of Finish tells it whether the
    // contents were written in full. On failure the counts are not passed on, only the message.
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
    // Empty when nothing was skipped, so a caller can test the text itself.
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
    // The year is judged after conversion, because the Gregorian year is the one written to the
    // calendar; near a year's turn it can differ from the list's own. An iCalendar date has four
    // digits for it.
    const int year = GregorianDate(moment).Year;
    return year >= 1 && year <= 9999;
}

QString NothingToExportText(qint64 unwritable)
{
    // Tells an empty list from one whose points all fall outside the years iCalendar can hold; the
    // count of such points goes into the second message.
    if (unwritable <= 0)
        return QCoreApplication::translate(
            "ListExport", "В списке нет ни одной точки: записывать нечего, файл не записан.");
    return QCoreApplication::translate("ListExport",
        "Точек в списке: %1, и у всех год по григорианскому календарю вне 1–9999. Формат "
        "iCalendar не может их записать: файл не записан.")
        .arg(unwritable);
}
