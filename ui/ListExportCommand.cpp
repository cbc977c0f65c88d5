/*
 * Writes the critical points list to a file the user names, the file's extension deciding the
 * format. Run asks for the path and, for a calendar, the reminder, then hands both to ExportTo.
 * That turns down an unknown extension, or a list with nothing the format can hold, before
 * anything is written, and remembers the path only after success. Both row walks go by the list as
 * shown, so the user's edits count. The questions go through the replaceable AskFile and AskAlarm;
 * ExportTo itself asks nothing.
 */
#include "ListExportCommand.h"

#include "CalendarEvents.h"
#include "ChartModel.h"
#include "CritPointsListModel.h"
#include "HelpService.h"
#include "HelpTopics.h"
#include "KelvoraError.h"
#include "ListExport.h"
#include "Messages.h"
#include "Registry.h"
#include "WindowPlaces.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QToolButton>

using namespace Kelvora;

namespace {
struct TListType {
    const char* Filter;  // translated where shown
    TListFormat Format;
};
const std::vector<TListType>& ListTypes()
{
    // The order counts: the first type is preselected when the offered file has no extension known
    // here.
    static const std::vector<TListType> types{
        {QT_TRANSLATE_NOOP("TListExportCommand", "Текст (*.txt)"), TListFormat::Text},
        {QT_TRANSLATE_NOOP("TListExportCommand", "Таблица CSV (*.csv)"), TListFormat::Csv},
        {QT_TRANSLATE_NOOP("TListExportCommand", "Календарь iCalendar (*.ics)"), TListFormat::ICalendar}};
    return types;
}

// Every shown row to the writer: as it stands for the text, read into entries for the others.
void FeedShownRows(const TKritPointListModel& rows, TListFormat format, TListWriter& writer)
{
    if (format == TListFormat::Text) {
        // The cast is unchecked, so the caller has to pair TListFormat::Text with a
        // TTextListWriter.
        auto& text = static_cast<TTextListWriter&>(writer);
        for (int row = 0; row < rows.rowCount(); ++row)
            text.AddLine(rows.LineAt(row));
        return;
    }
    const TKritPointList& list = rows.Entries();
    TShownRowsReader reader(writer);
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Headers are sorted out first, here as in NothingToExport, so PlaceAt is asked only about
        // the other rows.
        if (rows.IsCoincidenceHeader(row)) {
            reader.AddClusterRow();
            continue;
        }
        const TKritPointRows::TRowPlace place = rows.PlaceAt(row);
        switch (place.Kind) {
        case TKritPointRows::TRowKind::Entry: {
            const auto entry = static_cast<size_t>(place.Entry);
            TListExportEntry built;
            // The entry is built from the stored point; the shown text and the edited mark go
            // along so that the reader can tell a row the user changed.
            FillListEntry(built, list.Points[entry], list.LabelOf(entry), {});
            reader.AddEntryRow(built, rows.LineAt(row), rows.IsEdited(row));
            break;
        }
        case TKritPointRows::TRowKind::Note:
            reader.AddNoteRow(rows.LineAt(row));
            break;
        case TKritPointRows::TRowKind::Empty:
            reader.AddEmptyRow(rows.LineAt(row));
            break;
        }
    }
    reader.Finish();
}

// Nothing when some shown entry can be written in the format, otherwise what the user is told instead:
// an emptied entry row is no entry, a moved one has its moment from its text.
std::optional<QString> NothingToExport(const TKritPointListModel& rows, TListFormat format)
{
    // Counts the entries whose moment the format cannot hold. Zero at the end means that no entry
    // is shown, or only emptied ones.
    qint64 unwritable = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.IsCoincidenceHeader(row) || rows.PlaceAt(row).Kind != TKritPointRows::TRowKind::Entry)
            continue;
        TDateDan moment = rows.Entries().MomentOf(static_cast<size_t>(rows.PlaceAt(row).Entry));
        if (rows.IsEdited(row)) {
            const QString shown = rows.LineAt(row);
            if (shown.trimmed().isEmpty())
                continue;
            // A changed text that does not parse leaves the stored moment, and the row is judged
            // by that.
            if (const auto parsed = ParseListEntryLine(shown))
                moment = parsed->Moment;
        }
        // One entry that fits is enough, so the walk stops at the first.
        if (ListFormatHolds(format, moment))
            return std::nullopt;
        ++unwritable;
    }
    return NothingToExportText(unwritable);
}
}  // namespace

TListExportCommand::TListExportCommand(TListExportSource source) : Source(std::move(source))
{
    // Both defaults capture this, which stays valid because the class can be neither copied nor
    // moved.
    AskFile = [this](const QString& start) { return DefaultAskFile(start); };
    AskAlarm = [this] { return DefaultAskAlarm(); };
}

QToolButton* TListExportCommand::AddButton(QWidget* panel) const
{
    auto* button = new QToolButton(panel);
    button->setObjectName(QStringLiteral("sbExport"));
    button->setText(tr("Экспорт…"));
    button->setToolTip(tr("Запись списка в файл: текст, CSV или iCalendar"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    MarkHelp(button, Help::ExportList);
    return button;
}

void TListExportCommand::Run()
{
    // Calling an empty std::function would throw.
    if (!AskFile)
        return;
    const QString path = AskFile(StartFile());
    if (path.isEmpty())
        return;
    // Stays 0, no reminder, for text and CSV. Only a cancelled question empties it, and that stops
    // the export. An unknown extension also skips the question, and ExportTo then reports it.
    std::optional<int> alarm = 0;
    if (ListFormatOfFile(path) == TListFormat::ICalendar && AskAlarm)
        alarm = AskAlarm();
    if (alarm)
        ExportTo(path, *alarm);
}

bool TListExportCommand::ExportTo(const QString& path, int alarmMinutes)
{
    const auto format = ListFormatOfFile(path);
    if (!format) {
        ShowError(tr("Тип файла задается расширением: .txt, .csv или .ics."), Help::ExportList);
        return false;
    }
    const TKritPointListModel& rows = *Source.Rows;
    // Tested before ExportListFile is called, so that an existing file is not replaced by one
    // without entries.
    if (const auto nothing = NothingToExport(rows, *format)) {
        ShowMessage({*nothing, QString(), MsgIcon::Warning, MsgButtons::OkHelp, Help::ExportList});
        return false;
    }
    // Chart may be null and then gives default calendar events; Rows has to be set.
    TCalendarEvents events = Source.Chart ? CalendarEventsOf(*Source.Chart) : TCalendarEvents();
    events.AlarmMinutes = alarmMinutes;
    const TExportResult result = ExportListFile(
        path, *format, [&](TListWriter& writer) { FeedShownRows(rows, *format, writer); }, events);
    if (!result.Ok) {
        ShowError(result.Error, Help::ExportList);
        return false;
    }
    RememberFile(path);
    // Entries left out do not make the export a failure: the user is told of them and the result
    // stays true.
    if (result.Skipped > 0)
        ShowMessage(
            {SkippedEntriesText(result.Skipped), QString(), MsgIcon::Warning, MsgButtons::OkHelp, Help::ExportList});
    return true;
}

QString TListExportCommand::StartFile() const
{
    Registry store(Source.StorePath);
    // The remembered file itself may be gone. A store that does not open or holds no such value
    // leads to the default name below.
    if (store.OpenKey())
        if (const auto last = ReadListExportFile(store); last && QFileInfo(*last).absoluteDir().exists())
            return *last;
    return QDir(Source.WorkDir).filePath(tr("критические точки.txt"));
}

void TListExportCommand::RememberFile(const QString& path) const
{
    Registry store(Source.StorePath);
    if (!store.OpenKey())
        return;
    try {
        // Stored as an absolute path, so that a later run started in another directory still finds
        // the folder.
        WriteListExportFile(store, QFileInfo(path).absoluteFilePath());
    } catch (const EWriteError&) {
        // The file is written; only the next dialog's starting place is lost, so nothing is said.
    }
}

QString TListExportCommand::DefaultAskFile(const QString& start) const
{
    QStringList filters;
    for (const TListType& type : ListTypes())
        filters << tr(type.Filter);
    QString selected = filters.first();
    // Offering a .csv file, for example, opens the dialog with the CSV type selected.
    for (const TListType& type : ListTypes())
        if (ListFormatOfFile(start) == type.Format)
            selected = tr(type.Filter);
    // The selected type goes in as the preset and comes back as the user's choice. It is matched
    // by its translated text, so the captions have to differ in each language. With the CSV type
    // chosen, "list" becomes "list.csv".
    QString chosen = QFileDialog::getSaveFileName(
        Source.Window, tr("Экспорт списка критических точек"), start, filters.join(QStringLiteral(";;")), &selected);
    // A name typed without its extension gets that of the chosen type.
    if (!chosen.isEmpty() && !ListFormatOfFile(chosen))
        for (const TListType& type : ListTypes())
            if (tr(type.Filter) == selected)
                chosen += u'.' + ListFormatExtension(type.Format);
    return chosen;
}

std::optional<int> TListExportCommand::DefaultAskAlarm() const
{
    QInputDialog dialog(Source.Window);
    dialog.setWindowTitle(QCoreApplication::translate("ListExportCommand", "Напоминание в календаре"));
    dialog.setLabelText(QCoreApplication::translate("ListExportCommand", "Напоминание за:"));
    dialog.setOkButtonText(QCoreApplication::translate("ListExportCommand", "ОК"));
    dialog.setCancelButtonText(QCoreApplication::translate("ListExportCommand", "Отмена"));
    QStringList names;
    for (int minutes : AlarmChoices())
        names << AlarmChoiceName(minutes);
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The names stand in the order of AlarmChoices, so one index serves both. A text not found
    // gives -1, which as size_t is the largest value, fails the size test and ends as 0, no
    // reminder.
    const auto chosen = static_cast<size_t>(names.indexOf(dialog.textValue()));
    return chosen < AlarmChoices().size() ? AlarmChoices()[chosen] : 0;
}
