// The main window's commands that change the set of lines and their visibility.
#include "Constants.h"
#include "KelvoraError.h"
#include "LineEditor.h"
#include "LineSection.h"
#include "MainWindow.h"
#include "Markers.h"
#include "Messages.h"
#include "ObjectsDialog.h"
#include "PlanetsDialog.h"
#include "ShownText.h"

#include <QAction>
#include <QMenu>

using namespace Kelvora;

namespace {
// A failed erase is told; the section then stays in the file until the user deals with it.
void EraseLineSection(IniFile& ini, const QString& section)
{
    // Only a write error is caught here; any other exception passes on to the caller.
    try {
        ini.EraseSection(section);
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
    }
}
}  // namespace

// Builds the line from its ini section, so the section has to be written first. An outcome of
// Failed returns false without a message, while a KelvoraError is shown and then returns false.
// True means only that the outcome was not Failed, so AddLineFromEditor still looks the line up.
bool TMainWindow::LoadCommandLine(int number)
{
    try {
        return Model.CreateLineFromSection(number, true) != TChartModel::LineLoad::Failed;
    } catch (const KelvoraError& error) {
        ShowError(error.Message, Help::None);
        return false;
    }
}

void TMainWindow::mnAddLineClick()
{
    TLineEditor& editor = AddLineDialog();
    editor.InitNewLine();
    if (editor.exec() == QDialog::Accepted)
        AddLineFromEditor(editor.Entered());
}

void TMainWindow::AddLineFromEditor(const TLineEntry& entry)
{
    // The number is used up even if the write below fails: from 40, a failed add takes 41 and the
    // next one tries 42.
    const int number = ++Model.LastLineNumber;
    try {
        WriteLineSection(Model.Ini, LineSectionName(number), entry.Line, entry.Period, TSectionWrite::NewLine);
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
        return;
    }
    if (!LoadCommandLine(number) || !Model.FindLine(number)) {
        // A section that made no line would have no menu item to edit or delete it by.
        EraseLineSection(Model.Ini, LineSectionName(number));
        return;
    }
    // The check above has found this line, so the pointer is not null here.
    const TLine& line = *Model.FindLine(number);
    AddLineMenuItems({&line});
    CreateMarkers(line);
    RefreshChart();
    mnViewAddObject->setEnabled(CountAddObjects() > 0);
}

void TMainWindow::EditLineClick(int number)
{
    TLineEditor& editor = AddLineDialog();
    // The editor is loaded from the ini section, not from the model's line, just before it opens.
    editor.InitFromSection(Model.Ini, LineSectionName(number));
    if (editor.exec() == QDialog::Accepted)
        EditLineFromEditor(number, editor.Entered());
}

void TMainWindow::EditLineFromEditor(int number, const TLineEntry& entry)
{
    try {
        // A failed write returns before the model, the menus or the markers are touched, so they
        // go on showing the old line.
        WriteLineSection(Model.Ini, LineSectionName(number), entry.Line, entry.Period, TSectionWrite::EditedLine);
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
        return;
    }
    if (!LoadCommandLine(number))
        return;
    // Captions are read from the model, so they can change only after LoadCommandLine has rebuilt
    // the line.
    SetMenuItemCaption(mnParameterLine, number);
    SetMenuItemCaption(mnDeleteLine, number);
    // The markers show the line's picture and name as they are now.
    if (const TLine* line = Model.FindLine(number)) {
        Markers.erase(number);
        CreateMarkers(*line);
    }
    RefreshChart();
}

void TMainWindow::DeleteLineClick(int number)
{
    TLine* line = Model.FindLine(number);
    if (!line)
        return;
    // The section name comes from the number alone, so it still serves for the erase after the
    // line is gone.
    const QString section = LineSectionName(number);
    const QString name = line->Data.Name;
    const MsgAnswer sure = ShowMessage({QStringLiteral("После удаления график для объекта %1 станет недоступен! "
                                                       "Вы действительно хотите его удалить?")
                                            .arg(name),
        QString(), MsgIcon::Warning, MsgButtons::YesNoHelp, Help::DeleteQuestion});
    if (sure != MsgAnswer::Yes)
        return;
    // A section whose initial name has two or more characters is refused: "AB" stays, "A" may go.
    // A missing key falls back to an empty text of size 0 and so does not forbid deletion.
    if (Model.Ini.ReadString(section, LineKey::Name.Initial, QString()).size() >= 2) {
        ShowMessage({QStringLiteral("Объект %1 не подлежит удалению!!!").arg(name), QString(), MsgIcon::Warning,
            MsgButtons::OkHelp, Help::DeleteForbidden});
        return;
    }
    // From here the order is menu items, markers, model, chart, file. The line pointer must not be
    // used after RemoveLine. The erase comes last, so if it fails only the section is left behind.
    DeleteMenuItemByTag(mnDeleteLine, number);
    DeleteMenuItemByTag(mnParameterLine, number);
    Markers.erase(number);
    Model.RemoveLine(number);
    RefreshChart();
    mnViewAddObject->setEnabled(CountAddObjects() > 0);
    EraseLineSection(Model.Ini, section);
}

void TMainWindow::DeleteMenuItemByTag(QMenu* menu, int number)
{
    for (QAction* action : menu->actions())
        if (action->data().toInt() == number) {
            // Taking the action out at once hides it from the menu, while deleteLater keeps the
            // object alive until control returns to the event loop, since this may run inside the
            // action's own triggered signal.
            menu->removeAction(action);
            action->deleteLater();
            return;
        }
}

void TMainWindow::SetMenuItemCaption(QMenu* menu, int number)
{
    const TLine* line = Model.FindLine(number);
    for (QAction* action : menu->actions())
        if (action->data().toInt() == number) {
            // A menu reads a single & as a shortcut mark, so "A & B" is set as "A && B". With no
            // such line the old caption stays.
            if (line)
                action->setText(ShownText(line->Data.Name).replace(u'&', QStringLiteral("&&")));
            return;
        }
}

void TMainWindow::mnSetVisibleClick()
{
    TPlanetsDialog& dialog = SetPaintPlanetDialog();
    // The dialog is filled from the model before each opening, and the model changes only after
    // acceptance.
    dialog.FillFromLines(Model);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Model.Modified = true;
    Model.SetLinesVisible(dialog.Choice());
    RefreshChart();
}

void TMainWindow::mnViewAddObjectClick()
{
    TObjectsDialog dialog(this);
    dialog.BuildCheckBoxes(Model);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Model.SetLinesVisible(dialog.Choice());
    RefreshChart();
}
