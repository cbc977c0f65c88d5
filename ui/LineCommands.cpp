/*
 * Carries out the menu and marker commands on lines and keeps four things in step: a line's
 * section in the ini file, the line in the model, its items in two submenus and its markers. The
 * line's number ties them together and also gives the section its name. Adding and editing write
 * the section first and then let the model load the line from it, so the editor's values reach the
 * model by way of the file. AddVisibilityItems and AddLineItems create the items that adding,
 * editing and deleting rely on, so they have to run before those commands.
 */
#include "LineCommands.h"

#include "Comparison.h"
#include "Constants.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "LineEditor.h"
#include "LineMenu.h"
#include "LineSection.h"
#include "MarkerLayer.h"
#include "MarkerLayout.h"
#include "Messages.h"
#include "ObjectsDialog.h"
#include "PlanetsDialog.h"

#include <QAction>
#include <QMenu>

using namespace Kelvora;

namespace {
// A failed erase is told; the section then stays in the file until the user deals with it.
void EraseLineSection(IniFile& ini, const QString& section)
{
    // The error ends here. Both callers erase as their last step, so nothing of theirs depends on
    // the result.
    try {
        ini.EraseSection(section);
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
    }
}

QMenu* AddSubmenu(QMenu* edit, const QString& name, const QString& caption, const QString& hint)
{
    QMenu* menu = edit->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setStatusTip(hint);
    return menu;
}
}  // namespace

TLineCommands::TLineCommands(TChartModel& model, TLineCommandsSource source, QObject* parent)
    : QObject(parent), Model(model), Source(std::move(source))
{
    // Editing from a marker's menu goes to the same method as the item in the submenu; hiding is
    // reached from the marker alone.
    MarkerLayer = new TMarkerLayer(
        Source.Surface, [this](int number) { EditLineClick(number); }, [this](int number) { HideLineClick(number); });
    MarkerLayer->WhenMenuCloses(this, [this] { Source.MenuClosed(); });
}

TLineCommands::~TLineCommands() = default;

void TLineCommands::AddVisibilityItems(QMenu* edit)
{
    mnViewMainObject = edit->addAction(tr("&Прорисовка базовых планет"));
    mnViewMainObject->setObjectName(QStringLiteral("mnViewMainObject"));
    mnViewMainObject->setShortcut(Qt::Key_F4);
    mnViewMainObject->setStatusTip(tr("Управление появлением основных графиков на экране"));
    MarkHelp(mnViewMainObject, Help::BasePlanets);
    connect(mnViewMainObject, &QAction::triggered, this, &TLineCommands::mnSetVisibleClick);
    mnViewAddObject = edit->addAction(tr("Прорисовка дополнительных &объектов"));
    mnViewAddObject->setObjectName(QStringLiteral("mnViewAddObject"));
    mnViewAddObject->setShortcut(Qt::Key_F6);
    mnViewAddObject->setStatusTip(tr("Управление появлением дополнительных графиков на экране"));
    MarkHelp(mnViewAddObject, Help::None);
    connect(mnViewAddObject, &QAction::triggered, this, &TLineCommands::mnViewAddObjectClick);
}

void TLineCommands::AddLineItems(QMenu* edit)
{
    QAction* add = edit->addAction(tr("Добавить &линию"));
    add->setShortcut(Qt::Key_F8);
    add->setStatusTip(tr("Подключить дополнительный график к уже существующим"));
    MarkHelp(add, Help::None);
    connect(add, &QAction::triggered, this, &TLineCommands::mnAddLineClick);
    mnDeleteLine =
        AddSubmenu(edit, QStringLiteral("mnDeleteLine"), tr("Удалить линию"), tr("Удалить линию из программы"));
    mnParameterLine =
        AddSubmenu(edit, QStringLiteral("mnParameterLine"), tr("Параметры линии"), tr("Параметры линии "));
    // Both submenus hand back the line's number, which stays valid for a line when other lines are
    // removed.
    DeleteItems = new TLineMenu(
        mnDeleteLine, [this](int number) { DeleteLineClick(number); }, this);
    EditItems = new TLineMenu(
        mnParameterLine, [this](int number) { EditLineClick(number); }, this);
}

void TLineCommands::AddLines(const std::vector<const TLine*>& lines)
{
    AddLineMenuItems(lines);
    Markers().Reserve(lines.size());
    for (const TLine* line : lines)
        CreateMarkers(*line);
}

bool TLineCommands::LoadCommandLine(int number)
{
    try {
        // An exception brings words for the user, which are shown; a Failed result gives the same
        // false without a message.
        return Model.CreateLineFromSection(number, true) != TChartModel::LineLoad::Failed;
    } catch (const KelvoraError& error) {
        ShowError(error.Message, Help::None);
        return false;
    }
}

void TLineCommands::mnAddLineClick()
{
    TLineEditor& editor = Source.Editor();
    // The editor comes from the window and is not made here, so its fields are set afresh before
    // it opens.
    editor.InitNewLine();
    if (editor.exec() == QDialog::Accepted)
        AddLineFromEditor(editor.Entered());
}

void TLineCommands::AddLineFromEditor(const TLineEntry& entry)
{
    // The number is taken before the write and not given back if a later step fails. With 40 as
    // the last number, a failed add uses up 41 and the next add gets 42.
    const int number = ++Model.LastLineNumber;
    try {
        WriteLineSection(Model.Ini, LineSectionName(number), entry.Line, entry.Period, TSectionWrite::NewLine);
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
        return;
    }
    // A result other than Failed does not by itself prove that the line exists, so the model is
    // asked for it as well.
    if (!LoadCommandLine(number) || !Model.FindLine(number)) {
        // A section that made no line would have no menu item to edit or delete it by.
        EraseLineSection(Model.Ini, LineSectionName(number));
        return;
    }
    // A list of one goes through the same steps as a batch, so a new line gets its items and
    // markers like the loaded ones.
    AddLines({Model.FindLine(number)});
    Source.Refresh();
    EnableAddObjectsItem();
}

void TLineCommands::EditLineClick(int number)
{
    TLineEditor& editor = Source.Editor();
    // The fields are filled from the section in the file, not from the line in the model.
    editor.InitFromSection(Model.Ini, LineSectionName(number));
    if (editor.exec() == QDialog::Accepted)
        EditLineFromEditor(number, editor.Entered());
}

void TLineCommands::EditLineFromEditor(int number, const TLineEntry& entry)
{
    try {
        WriteLineSection(Model.Ini, LineSectionName(number), entry.Line, entry.Period, TSectionWrite::EditedLine);
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
        return;
    }
    if (!LoadCommandLine(number))
        return;
    // Looked up after the load, so the items get the name just read from the section.
    if (const TLine* line = Model.FindLine(number)) {
        EditItems->Rename(number, line->Data.Name);
        DeleteItems->Rename(number, line->Data.Name);
    }
    // The markers show the line's picture and name as they are now.
    if (const TLine* line = Model.FindLine(number))
        CreateMarkers(*line);
    Source.Refresh();
}

void TLineCommands::DeleteLineClick(int number)
{
    TLine* line = Model.FindLine(number);
    if (!line)
        return;
    const QString section = LineSectionName(number);
    const QString name = line->Data.Name;
    const MsgAnswer sure = ShowMessage({tr("После удаления график для объекта %1 станет недоступен! "
                                           "Вы действительно хотите его удалить?")
                                            .arg(name),
        QString(), MsgIcon::Warning, MsgButtons::YesNoHelp, Help::DeleteQuestion});
    if (sure != MsgAnswer::Yes)
        return;
    // The initial name doubles as a lock: a section where it has two or more characters is
    // refused, while a missing key reads as an empty string of size 0 and lets the deletion go on.
    // The test follows the question, so the refusal comes after the user's yes.
    if (Model.Ini.ReadString(section, LineKey::Name.Initial, QString()).size() >= 2) {
        ShowMessage({tr("Объект %1 не подлежит удалению!!!").arg(name), QString(), MsgIcon::Warning, MsgButtons::OkHelp,
            Help::DeleteForbidden});
        return;
    }
    // Items and markers go before the line itself, so nothing on screen offers a line the model
    // has dropped. The section is erased last, when the window is already up to date, so an error
    // message about it holds nothing up.
    DeleteItems->Remove(number);
    EditItems->Remove(number);
    MarkerLayer->RemoveLine(number);
    Model.RemoveLine(number);
    Source.Refresh();
    // Has to follow RemoveLine, because it counts what the model still holds.
    EnableAddObjectsItem();
    EraseLineSection(Model.Ini, section);
}

void TLineCommands::mnSetVisibleClick()
{
    TPlanetsDialog& dialog = Source.Planets();
    dialog.FillFromLines(Model);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Model.Modified = true;
    Model.SetLinesVisible(dialog.Choice());
    Source.Refresh();
}

void TLineCommands::mnViewAddObjectClick()
{
    // Made anew for each use, so its check boxes match the lines that exist now.
    TObjectsDialog dialog(Source.Window);
    dialog.BuildCheckBoxes(Model);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Model.SetLinesVisible(dialog.Choice());
    Source.Refresh();
}

void TLineCommands::HideLineClick(int number)
{
    if (TLine* line = Model.FindLine(number))
        line->SetVisible(false);
    Source.Refresh();
    Model.Modified = true;
}

void TLineCommands::EnableAddObjectsItem()
{
    mnViewAddObject->setEnabled(Model.CountAddObjects() > 0);
}

void TLineCommands::AddLineMenuItems(const std::vector<const TLine*>& lines)
{
    std::vector<TLineMenu::Item> items;
    items.reserve(lines.size());
    for (const TLine* line : lines)
        items.push_back({line->Number, line->Data.Name});
    EditItems->Append(items);
    DeleteItems->Append(items);
}

void TLineCommands::CreateMarkers(const TLine& line)
{
    MarkerLayer->AddLine(line);
}

std::vector<int> TLineCommands::MarkedLines() const
{
    return MarkerLayer->Lines();
}

void TLineCommands::LayoutMarkers(int edge)
{
    // With bands, the markers stand at the first person's waves in the first band.
    const TChartGeometry g = PersonGeometry(Model.View, 0, static_cast<int>(Model.Persons.size()));
    // The x is counted from the chart's left side: 0 for the left edge, the chart's width
    // otherwise. ChartLeft 40 and ChartRight 640 give 600.
    const int x0 = edge == LeftEdge ? 0 : g.ChartRight - g.ChartLeft;
    std::vector<TMarkerInput> inputs;
    for (size_t i = 0; i < Model.LineList.size(); ++i) {
        const TLine& line = *Model.LineList[i];
        if (line.Data.Visible && MarkerLayer->Has(line.Number))
            inputs.push_back(
                {WaveYAt(line.ShownWave(), g, x0), MarkerLayer->PictureSize(line.Number), static_cast<int>(i)});
    }
    // The leading :: picks the free function; without it the name would find this method. The
    // returned Index leads back to the line, and from there to its number.
    for (const TMarkerPlace& place : ::LayoutMarkers(inputs, edge, g))
        MarkerLayer->Place(Model.LineList[static_cast<size_t>(place.Index)]->Number, edge, place.X, place.Y);
}

void TLineCommands::ShowMarkersOfVisibleLines()
{
    // LayoutMarkers leaves the markers of hidden lines where they were, so their visibility has to
    // be set here, for hidden and shown lines alike.
    for (const auto& line : Model.LineList)
        MarkerLayer->SetVisible(line->Number, line->Data.Visible);
}

std::vector<TChartMarker> TLineCommands::ShownMarkers() const
{
    return MarkerLayer->Shown();
}
