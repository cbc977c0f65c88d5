/*
 * Runs the comparison of several persons from the menu, through a dialog and at start-up. Run and
 * Restore both end in Apply, which turns a TBookComparison into chart persons, led by the person
 * the model shows, and hands them to the window's callbacks. ShowChoice then reads the model back
 * and keeps the result in the book, whereas Restore only shows what is kept. The callbacks in
 * Source must be set, and the object must live as long as its menu items can fire.
 */
#include "ComparisonCommands.h"

#include "Comparison.h"
#include "ComparisonDialog.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "Messages.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

using namespace Kelvora;

TComparisonCommands::TComparisonCommands(TComparisonSource source) : Source(std::move(source))
{
}

TComparisonDialog& TComparisonCommands::Dialog()
{
    // Made at the first call and then reused, so Run has to fill it anew through Start before each
    // exec.
    if (!Window)
        Window = new TComparisonDialog(Source.Window);
    return *Window;
}

void TComparisonCommands::AddMenuItems(QMenu* input, QAction* before)
{
    Compare = new QAction(tr("&Сравнение…"), input);
    Compare->setObjectName(QStringLiteral("mnCompare"));
    Compare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    Compare->setStatusTip(tr("Несколько человек из картотеки на одном графике"));
    MarkHelp(Compare, Help::Comparison);
    input->insertAction(before, Compare);
    One = new QAction(tr("&Один человек"), input);
    One->setObjectName(QStringLiteral("mnOnePerson"));
    One->setStatusTip(tr("Вернуться к графику одного человека"));
    MarkHelp(One, Help::Comparison);
    input->insertAction(before, One);
    auto* separator = new QAction(input);
    separator->setSeparator(true);
    input->insertAction(before, separator);
    // The window is the context, so these connections end with it and not with this object, which
    // the lambdas capture.
    QObject::connect(Compare, &QAction::triggered, Source.Window, [this] { Run(); });
    QObject::connect(One, &QAction::triggered, Source.Window, [this] { ShowOnePerson(); });
    QObject::connect(input, &QMenu::aboutToShow, Source.Window, [this] { UpdateItems(); });
    UpdateItems();
}

// Works before AddMenuItems too, when One is still null.
void TComparisonCommands::UpdateItems()
{
    // Only a comparison has a single chart to return to.
    if (One)
        One->setEnabled(Source.Model->Comparing());
}

void TComparisonCommands::Restore(bool personNamed)
{
    const TBookComparison kept = Source.People().Comparison();
    // Fewer than two persons make no comparison, so the chart stays as it was opened.
    if (kept.Persons.size() < 2)
        return;
    const int first = kept.Persons.front().Number;
    // The person named on the command line is shown first; otherwise the comparison's own first person.
    if (!personNamed && first != 0 && ShownBookNumber(Source.People().Persons(), Source.Model->Person()) != first)
        if (const auto entry = Source.People().Find(first))
            Source.Open(*entry);
    // Open had to come first, because ChartPersons builds around the person the model shows at
    // this moment.
    Apply(kept);
}

void TComparisonCommands::Run()
{
    TComparisonDialog& dialog = Dialog();
    const std::vector<TBookEntry> book = Source.People().Persons();
    const TChartPerson& shown = Source.Model->Person();
    TComparisonStart start{shown.Name, QString(), ShownBookNumber(book, shown), book, {}};
    // A person of the book is listed as the book lists them; one typed in by the chart's title.
    for (const TBookEntry& entry : book)
        if (entry.Number == start.ShownNumber) {
            start.ShownName = entry.Person.Name;
            start.ShownDate = PersonDateText(entry.Person);
        }
    // One typed in shows its date as the book would, in the order of the language shown.
    if (start.ShownDate.isEmpty()) {
        TPerson typed;
        typed.Birth[BirthYear] = QString::number(shown.Birth.Year);
        typed.Birth[BirthMonth] = QString::number(shown.Birth.Month);
        typed.Birth[BirthDay] = QString::number(shown.Birth.Day);
        start.ShownDate = PersonDateText(typed);
    }
    // The chart's comparison when there is one, else the one the book keeps, for its layout and axis at least.
    start.Choice = Source.People().Comparison();
    // The chart's persons replace the kept ones, in chart order, so the dialog starts from what is
    // on the screen.
    if (Source.Model->Comparing()) {
        start.Choice.Persons.clear();
        for (const TChartPerson& person : Source.Model->Persons)
            start.Choice.Persons.push_back({person.BookNumber, person.Pen});
        start.Choice.Layout = Source.Model->View.Layout;
        start.Choice.Axis = Source.Model->View.Axis;
    }
    dialog.Start(start);
    if (dialog.exec() == QDialog::Accepted)
        ShowChoice(dialog.Choice());
}

std::vector<TChartPerson> TComparisonCommands::ChartPersons(const TBookComparison& choice) const
{
    const std::vector<TBookEntry> book = Source.People().Persons();
    TChartPerson first = Source.Model->Person();
    first.BookNumber = ShownBookNumber(book, first);
    first.Pen = choice.Persons.empty() ? first.Pen : choice.Persons.front().Pen;
    std::vector<TChartPerson> persons{first};
    // The front place belongs to the shown person, whoever the choice names there, so the loop
    // starts at 1. With person 5 shown and a choice of 5, 3, 0, 9, where 9 has left the book, the
    // result is 5 and 3.
    for (size_t i = 1; i < choice.Persons.size() && persons.size() < size_t(MaxComparedPersons); ++i) {
        const TComparedPerson& chosen = choice.Persons[i];
        if (chosen.Number == 0 || chosen.Number == first.BookNumber)
            continue;
        const auto entry = std::find_if(
            book.begin(), book.end(), [&chosen](const TBookEntry& e) { return e.Number == chosen.Number; });
        if (entry != book.end())
            persons.push_back(ChartPersonOf(*entry, chosen.Pen));
    }
    return persons;
}

void TComparisonCommands::Apply(const TBookComparison& choice)
{
    const std::vector<TChartPerson> persons = ChartPersons(choice);
    if (persons.size() < 2)
        Source.ShowOne();
    else
        Source.Show(persons, choice.Layout, choice.Axis);
    UpdateItems();
}

void TComparisonCommands::ShowChoice(const TBookComparison& choice)
{
    Apply(choice);
    // Filled from the model after Apply and not from the choice, so persons dropped on the way are
    // not kept.
    TBookComparison kept{{}, choice.Layout, choice.Axis};
    for (const TChartPerson& person : Source.Model->Persons)
        kept.Persons.push_back({person.BookNumber, person.Pen});
    try {
        if (kept.Persons.size() >= 2)
            Source.People().SetComparison(kept);
        else
            Source.People().ClearComparison();
    } catch (const EWriteError& error) {
        // The chart goes on showing the choice; only the storing of it failed.
        ShowError(error.Message, Help::Comparison);
    }
}

void TComparisonCommands::ShowOnePerson()
{
    Source.ShowOne();
    UpdateItems();
    try {
        // Without this, Restore would bring the comparison back at the next start.
        Source.People().ClearComparison();
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::Comparison);
    }
}
