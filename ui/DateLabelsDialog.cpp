/*
 * Builds a fixed-size dialog for event date labels and converts between its controls and three
 * plain values: an on/off switch, a bit set for content and colour, and a font size. Fill writes
 * the values into the controls, the user edits them, and Settings reads them back. The controls
 * are the only store of the edits, apart from the last filled size, kept as a fallback for
 * unreadable text. BitBtn1Click checks the size on OK, and the read methods do not repeat its
 * range check.
 */
#include "DateLabelsDialog.h"

#include "Calendar.h"
#include "Constants.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "Messages.h"
#include "QtText.h"
#include "RadioGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <utility>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
// Position of the line colour entry in the list given to SetItems. Fill and FormatData both rely
// on it, so reordering the entries means changing this number too.
constexpr int LineColorItem = 1;
}  // namespace

// Disabled controls keep their grey: the switch must show what it turns off.
TDateLabelsDialog::TDateLabelsDialog(QWidget* parent)
    : TDialogBase(
        parent, FixedLook(tr("Дата события"), {336, 317}, DialogFontPixels, DisabledText::Grey, Help::DateLabels))
{
    cbData =
        AddControl<QCheckBox>(this, QStringLiteral("cbData"), tr("Отображать дату события"), QRect(16, 12, 304, 24));
    // The slot uses controls that the Create calls below make, so cbData must not change state
    // until they have all run.
    connect(cbData, &QCheckBox::toggled, this, &TDateLabelsDialog::cbDataClick);
    CreateFormatGroup();
    CreateColorGroup();
    CreateSizeField();
    CreateButtons();
    // One topic covers the whole dialog, the radio buttons and captions included.
    MarkHelpTree(this, Help::DateLabels);
    // Gives the controls a consistent state from the start: labels off, no flags, dependent
    // controls disabled.
    Fill(false, 0, DefaultFontDataSize);
}

void TDateLabelsDialog::CreateFormatGroup()
{
    gbFormat = AddControl<QGroupBox>(this, QStringLiteral("gbFormat"), tr(" Формат надписи "), QRect(16, 44, 304, 88));
    gbFormat->setToolTip(tr("Задает информацию, которая будет входить в надпись"));
    // The boxes are children of gbFormat, so their positions count from its corner: (12, 26) here
    // is (28, 70) in the dialog.
    cbNameObject =
        AddControl<QCheckBox>(gbFormat, QStringLiteral("cbNameObject"), tr("Название объекта"), QRect(12, 26, 164, 24));
    cbNamePoint =
        AddControl<QCheckBox>(gbFormat, QStringLiteral("cbNamePoint"), tr("Название точки"), QRect(12, 54, 164, 24));
    cbNameData = AddControl<QCheckBox>(gbFormat, QStringLiteral("cbNameData"), tr("Дата"), QRect(188, 26, 104, 24));
    cbNameTime = AddControl<QCheckBox>(gbFormat, QStringLiteral("cbNameTime"), tr("Время"), QRect(188, 54, 104, 24));
}

void TDateLabelsDialog::CreateColorGroup()
{
    rgColorData = new TRadioGroup(tr(" Цвет надписи "), this);
    rgColorData->setObjectName(QStringLiteral("rgColorData"));
    rgColorData->setToolTip(tr("Задает цвет, которым рисуется надпись"));
    rgColorData->SetColumns(2);
    rgColorData->SetItems({tr("Черный"), tr("Цвет линии")});
    rgColorData->setGeometry(16, 142, 304, 52);
}

void TDateLabelsDialog::CreateSizeField()
{
    Label1 = AddControl<QLabel>(
        this, QStringLiteral("Label1"), tr("Размер шрифта для даты события"), QRect(16, 210, 248, 24));
    edFontSize = new QLineEdit(this);
    edFontSize->setObjectName(QStringLiteral("edFontSize"));
    edFontSize->setGeometry(272, 210, 48, 24);
    Label1->setBuddy(edFontSize);
}

void TDateLabelsDialog::CreateButtons()
{
    AddButtonRow({{BitBtn1, QStringLiteral("BitBtn1"), QRect(16, 268, 96, 33)},
                     {BitBtn2, QStringLiteral("BitBtn2"), QRect(120, 268, 96, 33)},
                     {BitBtn3, QStringLiteral("BitBtn3"), QRect(224, 268, 96, 33)}},
        [this] { return BitBtn1Click(); });
}

void TDateLabelsDialog::Fill(bool flData, int formatData, int fontDataSize)
{
    // The size is not range-checked here: an out-of-range value is shown as it is and refused only
    // on OK.
    FilledFontSize = fontDataSize;
    edFontSize->setText(QString::number(fontDataSize));
    cbData->setChecked(flData);
    // Each flag is tested separately. For example, 21 = 1 + 4 + 16 checks the object name and the
    // date and selects the line colour, and FormatData then gives 21 again.
    cbNameObject->setChecked(formatData & NameObject);
    cbNamePoint->setChecked(formatData & NamePoint);
    cbNameData->setChecked(formatData & NameData);
    cbNameTime->setChecked(formatData & NameTime);
    rgColorData->SetItemIndex(formatData & LineColor ? LineColorItem : 0);
    // The toggle signal does not come when cbData keeps its state.
    cbDataClick();
}

void TDateLabelsDialog::cbDataClick()
{
    const bool on = cbData->isChecked();
    for (QWidget* part : std::array<QWidget*, 8>{
             gbFormat, cbNameObject, cbNamePoint, cbNameData, cbNameTime, rgColorData, edFontSize, Label1})
        part->setEnabled(on);
}

bool TDateLabelsDialog::BitBtn1Click()
{
    const std::optional<int> size = ParseDecimalInt(View(edFontSize->text()));
    QString problem;
    // The missing value is tested first because the later branches dereference size. Both limits
    // are accepted: 2 and 50 pass, 1 and 51 do not.
    if (!size)
        problem = tr("Не правильно введено значение шрифта");
    else if (*size < MinFontSize)
        problem = tr("Слишком маленький размер шрифта");
    else if (*size > MaxFontSize)
        problem = tr("Слишком большой размер шрифта");
    if (problem.isEmpty())
        return true;
    ShowError(problem, Help::None);
    FocusSizeField();
    return false;
}

void TDateLabelsDialog::FocusSizeField()
{
    // A disabled widget cannot take the focus, so the switch gets it instead; turning it on makes
    // the size box reachable.
    if (edFontSize->isEnabled())
        edFontSize->setFocus();
    else
        cbData->setFocus();
}

bool TDateLabelsDialog::LabelsOn() const
{
    return cbData->isChecked();
}

int TDateLabelsDialog::FormatData() const
{
    const std::array<std::pair<const QCheckBox*, int>, 4> boxes{
        {{cbNameObject, NameObject}, {cbNamePoint, NamePoint}, {cbNameData, NameData}, {cbNameTime, NameTime}}};
    int format = 0;
    for (const auto& [box, flag] : boxes)
        if (box->isChecked())
            format |= flag;
    // Any other index, including no selection, leaves the bit clear and so counts as black.
    if (rgColorData->ItemIndex() == LineColorItem)
        format |= LineColor;
    return format;
}

int TDateLabelsDialog::FontSize() const
{
    // Text such as "75" is returned as 75 although it exceeds MaxFontSize; only text that is no
    // integer falls back to the filled size.
    return ParseDecimalInt(View(edFontSize->text())).value_or(FilledFontSize);
}

TDateLabelSettings TDateLabelsDialog::Settings() const
{
    // The values follow the field order of TDateLabelSettings. The last two are both int, so
    // swapping them would still compile.
    return {LabelsOn(), FormatData(), FontSize()};
}
