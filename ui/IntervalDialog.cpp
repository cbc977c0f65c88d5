/*
 * Asks for a start and an end date and whether point information is wanted, and returns them as
 * one TKritInterval. The constructor builds the controls and then chains their tab order. On OK,
 * btnOkClick runs ReadFields, and Data is replaced only when all six numbers are within bounds. A
 * bad number is reported and focused, and the dialog stays open.
 */
#include "IntervalDialog.h"

#include "Constants.h"
#include "DialogKit.h"
#include "EditInput.h"
#include "HelpService.h"
#include "KritInterval.h"
#include "ReadIntEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int NumberFontPixels = 15;
}  // namespace

TIntervalDialog::TIntervalDialog(QWidget* parent)
    : TDialogBase(parent,
        FixedLook(
            tr("Просмотр критических точек"), {444, 215}, DialogFontPixels, DisabledText::Black, Help::KritInterval))
{
    setObjectName(QStringLiteral("fViewKritPoint"));
    CreateGroup();
    CreateButtons();
    // Tab runs along the start row and then the end row, unlike ReadFields, which checks column by
    // column. All controls must exist by now.
    SetTabChain({edYearS, edMoonS, edDayS, edYearE, edMoonE, edDayE, cbInfoPoint, btnOk, BitBtn2, BitBtn3});
}

void TIntervalDialog::CreateGroup()
{
    // Created first: AddEdit and AddLabel make their controls children of this box and place them
    // relative to it.
    GroupBox1 =
        AddControl<QGroupBox>(this, QStringLiteral("GroupBox1"), tr(" Интревал просмотра "), QRect(12, 8, 318, 146));
    GroupBox1->setToolTip(tr("Задание интервала, на котором будут выбраны все критические точки"));
    MarkHelp(GroupBox1, Help::KritInterval);
    Label3 = AddLabel(QStringLiteral("Label3"), tr("Год"), QRect(100, 30, 64, 18));
    Label4 = AddLabel(QStringLiteral("Label4"), tr("Месяц"), QRect(172, 30, 64, 18));
    Label5 = AddLabel(QStringLiteral("Label5"), tr("День"), QRect(244, 30, 64, 18));
    Label1 = AddLabel(QStringLiteral("Label1"), tr("&Начало"), QRect(12, 55, 82, 22));
    edYearS = AddEdit(QStringLiteral("edYearS"), QRect(100, 54, 64, 24));
    edMoonS = AddEdit(QStringLiteral("edMoonS"), QRect(172, 54, 64, 24));
    edDayS = AddEdit(QStringLiteral("edDayS"), QRect(244, 54, 64, 24));
    Label2 = AddLabel(QStringLiteral("Label2"), tr("&Конец"), QRect(12, 99, 82, 22));
    edYearE = AddEdit(QStringLiteral("edYearE"), QRect(100, 98, 64, 24));
    edMoonE = AddEdit(QStringLiteral("edMoonE"), QRect(172, 98, 64, 24));
    edDayE = AddEdit(QStringLiteral("edDayE"), QRect(244, 98, 64, 24));
    // The buddy links make the marked letters of "&Начало" and "&Конец" jump to the year of their
    // row.
    Label1->setBuddy(edYearS);
    Label2->setBuddy(edYearE);
    // The captions stand over the columns and beside the rows: each field says both.
    edYearS->setAccessibleName(tr("Год начала"));
    edMoonS->setAccessibleName(tr("Месяц начала"));
    edDayS->setAccessibleName(tr("День начала"));
    edYearE->setAccessibleName(tr("Год конца"));
    edMoonE->setAccessibleName(tr("Месяц конца"));
    edDayE->setAccessibleName(tr("День конца"));

    // A child of the dialog, not of the group, so its place counts from the dialog's corner: the
    // group ends at y 154 (8 + 146) and the box stands below it at 170.
    cbInfoPoint =
        AddControl<QCheckBox>(this, QStringLiteral("cbInfoPoint"), tr("Информация по точкам"), QRect(24, 170, 300, 24));
    cbInfoPoint->setToolTip(tr("Отображение информации по критическим точкам"));
    MarkHelp(cbInfoPoint, Help::KritInterval);
}

void TIntervalDialog::CreateButtons()
{
    // Fills the three button members that the constructor then puts into the tab chain.
    AddButtonRow({{btnOk, QStringLiteral("btnOk"), QRect(342, 16, 90, 33)},
                     {BitBtn2, QStringLiteral("BitBtn2"), QRect(342, 58, 90, 33)},
                     {BitBtn3, QStringLiteral("BitBtn3"), QRect(342, 100, 90, 33)}},
        [this] { return btnOkClick(); });
}

// Accepts any text; the bounds are applied only in ReadFields.
QLineEdit* TIntervalDialog::AddEdit(const QString& name, const QRect& place)
{
    auto* edit = new QLineEdit(GroupBox1);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setFont(DialogFont(NumberFontPixels));
    MarkHelp(edit, Help::KritInterval);
    return edit;
}

QLabel* TIntervalDialog::AddLabel(const QString& name, const QString& caption, const QRect& place)
{
    QLabel* label = AddControl<QLabel>(GroupBox1, name, caption, place);
    MarkHelp(label, Help::KritInterval);
    return label;
}

bool TIntervalDialog::btnOkClick()
{
    // When a field is bad, ReadFields is abandoned before the assignment, so Data keeps the last
    // good interval and the result is false.
    return RunAbortable([this] { Data = ReadFields(); });
}

TKritInterval TIntervalDialog::ReadFields() const
{
    // Checked in the order years, months, days, so the first bad one reported is the first in that order.
    const int yearS = ReadIntEdit(edYearS, MinYear, MaxYear);
    // With a bad end year and a bad start month, this line reports the year, although the month
    // comes first in tab order.
    const int yearE = ReadIntEdit(edYearE, MinYear, MaxYear);
    const int monthS = ReadIntEdit(edMoonS, 1, 12);
    const int monthE = ReadIntEdit(edMoonE, 1, 12);
    const int dayS = ReadIntEdit(edDayS, 1, 31);
    const int dayE = ReadIntEdit(edDayE, 1, 31);
    // Reached only when all six reads succeeded. Each date becomes the midnight of its day, start
    // first, followed by the state of the check box.
    return {MidnightOf(yearS, monthS, dayS), MidnightOf(yearE, monthE, dayE), cbInfoPoint->isChecked()};
}
