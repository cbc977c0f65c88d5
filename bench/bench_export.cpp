// The exports: some 270,000 critical points of the delivered lines (1000 to 2000) with notes, written as text,
// CSV and iCalendar, against one atomic replacement of the text export's bytes, and the peak memory they
// take; the calendar also through libical, an event component each and one reused, whose bytes the export's
// must equal; the chart as PNG, SVG and PDF, against painting the same picture onto an image in memory.
#include "AtomicFile.h"
#include "BenchTable.h"
#include "Calendar.h"
#include "ChartExport.h"
#include "ChartModel.h"
#include "ChartPaint.h"
#include "KritPointList.h"
#include "KritPointRows.h"
#include "KritPointStream.h"
#include "ListExport.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <libical/ical.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string_view>

namespace {
// Sets the year alone; the other fields keep the defaults of TDateDan. The year is narrowed to 16
// bits, so it has to fit in int16_t.
TDateDan Day(int year)
{
    TDateDan d;
    d.Year = static_cast<int16_t>(year);
    return d;
}

// The kernel's high-water mark for this process, which Linux gives in kilobytes. It never falls,
// so a reading covers whatever ran before it, and main has to take its readings in order.
long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The _r functions of libical hand over a buffer that the caller owns. The text is copied into the
// QByteArray first, then the buffer goes back through libical's own release function.
QByteArray TakeIcalText(char* text)
{
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

// The calendar's header declares CALSCALE:GREGORIAN while the list reaches back to the year 1000,
// so the moment goes through GregorianDate first. Starting from the null time leaves no zone set,
// so DTSTART is written as a floating time, without a Z or a TZID.
icaltimetype IcalTime(const TDateDan& moment)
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

// A calendar of a list's points (no windows, no reminder) serialised by libical: each event a component made
// for it, or one component whose properties are set anew for each point.
QByteArray LibicalCalendar(const TKritPointList& list, const TInfoPoints* notes, bool reused)
{
    // Has to be the same moment as the stamp main gives to TICalendarListWriter, or every DTSTAMP
    // would differ and the byte comparison would fail.
    const icaltimetype stamp = icaltime_from_string("20261224T120000Z");
    QByteArray out = QByteArrayLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tevrin//Kelvora 2.0//RU\r\n"
                                       "CALSCALE:GREGORIAN\r\n");
    // The component takes ownership of the properties, and nullptr ends the variable argument
    // list. Properties are serialised in the order they were added, so this order has to agree
    // with that of the component made for each event below.
    icalcomponent* event = icalcomponent_vanew(ICAL_VEVENT_COMPONENT, icalproperty_new_uid(""),
        icalproperty_new_dtstamp(stamp), icalproperty_new_dtstart(stamp), icalproperty_new_summary(""),
        icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
    // Kept apart from the event until a point has a note, so that events without notes get no
    // DESCRIPTION line. While detached it belongs to this function, while attached to the event.
    icalproperty* description = icalproperty_new_description("");
    // Notes are gathered once for each label and then looked up by point.Label, as many points
    // share one label.
    const std::vector<QStringList> labelNotes = KritPointLabelNotes(list.Labels, notes);
    // Counts equal UIDs within one second. This relies on the points being in time order: a second
    // that came up again later would start counting from 1 again.
    std::map<QString, int> inSecond;
    TDateDan second;
    TListExportEntry entry;
    for (const TKritPoint& point : list.Points) {
        FillListEntry(entry, point, list.Labels[point.Label], labelNotes[point.Label]);
        if (std::tie(entry.Moment.Year, entry.Moment.Month, entry.Moment.Day, entry.Moment.Hour, entry.Moment.Min,
                entry.Moment.Sec)
            != std::tie(second.Year, second.Month, second.Day, second.Hour, second.Min, second.Sec)) {
            // A new second begins, so the counts of the previous one are dropped and the map stays
            // small.
            second = entry.Moment;
            inSecond.clear();
        }
        // The inner call gives the key and the outer one adds the occurrence number. A missing key
        // starts at 0 and is incremented before use, so the first entry with a given UID in a
        // second gets 1 and the next equal one gets 2.
        const QByteArray uid = ListEntryUid(entry, ++inSecond[ListEntryUid(entry)]).toUtf8();
        const QByteArray summary = (entry.LineName + u' ' + entry.PointName).toUtf8();
        const QByteArray note = entry.Notes.join(u'\n').toUtf8();
        if (!reused) {
            icalcomponent* made = icalcomponent_vanew(ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uid.constData()),
                icalproperty_new_dtstamp(stamp), icalproperty_new_dtstart(IcalTime(entry.Moment)),
                icalproperty_new_summary(summary.constData()), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT),
                nullptr);
            // Added last, after TRANSP, which is also where the reused event gets its description.
            if (!note.isEmpty())
                icalcomponent_add_property(made, icalproperty_new_description(note.constData()));
            out += TakeIcalText(icalcomponent_as_ical_string_r(made));
            // Frees the properties along with the component, so none of them is released
            // separately.
            icalcomponent_free(made);
            continue;
        }
        // The setters change the values in place, so the properties keep their order. DTSTAMP and
        // TRANSP are the same for all events and are left alone.
        icalproperty_set_uid(icalcomponent_get_first_property(event, ICAL_UID_PROPERTY), uid.constData());
        icalproperty_set_dtstart(
            icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY), IcalTime(entry.Moment));
        icalproperty_set_summary(icalcomponent_get_first_property(event, ICAL_SUMMARY_PROPERTY), summary.constData());
        // A property has a parent just while it is attached. With a note, the text is replaced and
        // the property attached if it was not; without one, an attached property is taken off, so
        // the previous point's note does not leak into this event.
        const bool described = icalproperty_get_parent(description) != nullptr;
        if (!note.isEmpty()) {
            icalproperty_set_description(description, note.constData());
            if (!described)
                icalcomponent_add_property(event, description);
        } else if (described) {
            // Removing detaches the property without freeing it, so a later point with a note can
            // attach it again.
            icalcomponent_remove_property(event, description);
        }
        out += TakeIcalText(icalcomponent_as_ical_string_r(event));
    }
    // An attached description is freed together with the event, so freeing it here as well would
    // release it twice. The check has to come before the event is freed, since it reads the
    // property.
    if (!icalproperty_get_parent(description))
        icalproperty_free(description);
    icalcomponent_free(event);
    return out + "END:VCALENDAR\r\n";
}

// The list window's text of the list: each row and CR LF.
QByteArray RowsText(const TKritPointList& list, const TInfoPoints* notes)
{
    TKritPointRows rows;
    rows.Assign(list, notes);
    QStringList lines;
    for (qint64 row = 0; row < rows.Count(); ++row)
        lines << rows.Text(row);
    // The join puts CR LF between rows only, so one more closes the last row.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The CSV of a list made field by field: its records, each CR LF.
QByteArray CsvText(const TKritPointList& list, const TInfoPoints* notes)
{
    const std::vector<QStringList> labelNotes = KritPointLabelNotes(list.Labels, notes);
    QByteArray text = QByteArrayLiteral("Дата,Время,Линия,Точка,Заметка\r\n");
    for (const TKritPoint& point : list.Points) {
        const TKritPointLabel& label = list.Labels[point.Label];
        const TDateDan moment = UnpackMoment(point.Moment);
        // The lines of a note are joined by a bare line feed inside one field, while records end
        // in CR LF.
        text += (QStringList{IsoDateText(moment), IsoTimeText(moment), CsvField(label.LineName),
                     CsvField(label.PointName), CsvField(labelNotes[point.Label].join(u'\n'))}
                     .join(u',')
            + QStringLiteral("\r\n"))
                    .toUtf8();
    }
    return text;
}

// A file that cannot be opened gives an empty array, which then differs from its reference, as
// each reference holds at least a line end.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir data(QStringLiteral(KELVORA_DATA));
    // The model works on a copy in the temporary directory, where the exports are written too; all
    // of it goes when dir is destroyed.
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir.path()).filePath(name));
    TChartModel model(dir.path());
    model.ReadScaleSettings();
    model.LoadLines();
    model.ReadDisplaySettings();
    model.SetInitialData({QStringLiteral("Иванов  05.3.1960  7:30:0"), Day(1960), Day(2001), 0, true});
    model.SetGeometry(ComputeGeometry(808, 600, 30));
    model.flData = true;
    model.FormatData = 7;
    // Three strings for each chart line: line number 4 gives "43=2" and then the two lines of the
    // note. The line break and the quotes make the CSV and calendar writers deal with characters
    // that need escaping.
    for (const auto& line : model.LineList)
        model.InfoPoints.Lines << QStringLiteral("%1=2").arg(line->Number * 10 + 3)
                               << QStringLiteral("заметка, строка 1") << QStringLiteral("строка 2 \"в кавычках\"");

    const double birth = DateToJD(model.Person().Birth);
    // The interval is given in days from birth. With a birth in 1960, the year 1000 lies at about
    // -350,600 and the year 2000 at about 14,610.
    const TKritPointList list =
        *BuildKritPointList(model, model.Person(), DateToJD(Day(1000)) - birth, DateToJD(Day(2000)) - birth);
    const QString base = QDir(dir.path()).filePath(QStringLiteral("list."));
    bool right = true;
    const QDateTime stamp(QDate(2026, 12, 24), QTime(12, 0), QTimeZone::utc());
    const auto exportAs = [&](TListFormat format) {
        const std::optional<QString> failed = ReplaceFile(base + ListFormatExtension(format), [&](QIODevice& file) {
            // The calendar writer is made directly so that it takes the fixed stamp, which the
            // libical reference repeats.
            const std::unique_ptr<TListWriter> writer = format == TListFormat::ICalendar
                ? std::make_unique<TICalendarListWriter>(stamp)
                : MakeListWriter(format);
            writer->Begin(file);
            AddKritPointList(*writer, list, &model.InfoPoints);
            // The count catches a writer that finished without error but left entries out.
            return writer->Finish() && writer->Written() == qint64(list.size());
        });
        // ReplaceFile returns a text only on failure. One failed run, the warm-up included, keeps
        // right false to the end.
        right = right && !failed;
    };
    const QString entries = QStringLiteral("%1 entries with notes").arg(list.size());
    // Read once the list is built and before the first export, so the list itself is part of the
    // baseline.
    const long before = PeakKb();
    std::vector<std::pair<const char*, double>> times;
    for (const auto& [format, name] : {std::pair{TListFormat::Text, "text"}, std::pair{TListFormat::Csv, "CSV"},
             std::pair{TListFormat::ICalendar, "iCalendar"}})
        times.emplace_back(name, MedianMs([&] { exportAs(format); }, 3));
    // Read before the references are made, as they hold whole texts in memory and would raise the
    // peak that is put down to the exports.
    const long after = PeakKb();
    const QByteArray textBytes = FileBytes(base + QStringLiteral("txt"));
    // Each export's file against a reference made another way: the window's rows, CSV fields, libical.
    const QByteArray calendarBytes = LibicalCalendar(list, &model.InfoPoints, false);
    const bool textRight = textBytes == RowsText(list, &model.InfoPoints);
    const bool csvRight = FileBytes(base + QStringLiteral("csv")) == CsvText(list, &model.InfoPoints);
    const bool calendarRight = FileBytes(base + QStringLiteral("ics")) == calendarBytes;
    if (!textRight || !csvRight || !calendarRight)
        std::fprintf(stderr, "an export's bytes differ from its reference: text %d, CSV %d, iCalendar %d\n", textRight,
            csvRight, calendarRight);
    right = right && textRight && csvRight && calendarRight;
    const double bare = MedianMs([&] { WriteFileAtomically(base + QStringLiteral("bare"), textBytes); }, 5);
    for (const auto& [name, ms] : times)
        PrintRow(qPrintable(QStringLiteral("list export, %1, %2").arg(QString::fromLatin1(name), entries)), ms,
            "one atomic replacement of the text's bytes", bare);
    // What libical costs for the same calendar, serialised and written the same way.
    for (const bool reused : {false, true}) {
        const QString path = base + QStringLiteral("libical.ics");
        bool written = true;
        // The write stands before && written, so it runs each time, even after an earlier failure.
        const double ms = MedianMs(
            [&] { written = WriteFileAtomically(path, LibicalCalendar(list, &model.InfoPoints, reused)) && written; },
            3);
        // The reference came from a component per event, so this also proves that the reused
        // component gives the same bytes.
        right = right && written && FileBytes(path) == calendarBytes;
        PrintRow(
            qPrintable(QStringLiteral("list export, iCalendar through libical, %1, %2")
                           .arg(QString::fromLatin1(reused ? "one reused event component" : "a component per event"),
                               entries)),
            ms, "one atomic replacement of the text's bytes", bare);
    }
    // The writers stream: the exports add little to the list already in memory.
    std::printf("| list exports, %s: peak memory (ru_maxrss) | %ld MB | the built list | %ld MB | %.2f |\n",
        qPrintable(entries), after / 1024, before / 1024, static_cast<double>(after) / before);

    const QFont font = ChartFontOf(model);
    const TChartPictureSize size{QSize(808, 570), 1, 96};
    QImage memory(size.Size, QImage::Format_RGB32);
    const double inMemory = MedianMs(
        [&] {
            // A new QImage holds undefined pixels, and later runs would paint over the previous
            // picture.
            memory.fill(Qt::white);
            QPainter painter(&memory);
            PaintChartPicture(painter, model, font, size);
        },
        20);
    double pngMs = 0;
    for (const char* type : {"png", "svg", "pdf"}) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("chart.") + QString::fromLatin1(type));
        // ExportChart gives a value on failure, hence the negation.
        const double ms = MedianMs([&] { right = right && !ExportChart(path, model, font, size); }, 20);
        PrintRow(qPrintable(QStringLiteral("chart export, 808 × 570, %1").arg(QString::fromLatin1(type))), ms,
            "painting the picture onto an image in memory", inMemory);
        // Compares the text; == on the bare pointers would compare addresses. The time is kept for
        // the last row.
        if (std::string_view(type) == "png")
            pngMs = ms;
    }
    // The least a PNG export can cost: the same picture painted, then encoded and written by Qt alone.
    const QString barePng = QDir(dir.path()).filePath(QStringLiteral("bare.png"));
    const double paintedAndSaved = MedianMs(
        [&] {
            memory.fill(Qt::white);
            QPainter painter(&memory);
            PaintChartPicture(painter, model, font, size);
            // Ends painting before the image is read for saving; the painter would otherwise stay
            // active on it until the lambda returns.
            painter.end();
            right = right && memory.save(barePng, "PNG");
        },
        20);
    PrintRow("chart export, 808 × 570, png, against Qt's own encoding", pngMs,
        "the same picture painted and saved with QImage::save", paintedAndSaved);
    if (!right)
        std::fprintf(stderr, "an export failed\n");
    // The exit status carries every check: the writes, the entry counts, the comparisons with the
    // references and the chart exports.
    return right ? 0 : 1;
}
