/*
 * Edits a TPointWindows value through one check box and one degree field per point kind. The
 * constructor makes the fields, Fill writes a value into them, and Windows builds a fresh value
 * from them. OkClick is handed to the button row as the check to pass before the dialog closes
 * with OK.
 */
#include "PointWindowsDialog.h"

#include "HelpService.h"
#include "HelpTopics.h"
#include "Messages.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int FieldTop = 48;
constexpr int FieldStep = 30;
}  // namespace

TPointWindowsDialog::TPointWindowsDialog(QWidget* parent)
    : TDialogBase(parent,
        FixedLook(tr("Окна точек"), {336, FieldTop + PointKindCount * FieldStep + 62}, DialogFontPixels,
            DisabledText::Grey, Help::PointWindows))
{
    cbShown = AddControl<QCheckBox>(this, QStringLiteral("cbShown"), tr("Показывать окна"), QRect(16, 12, 304, 24));
    cbShown->setToolTip(tr("Отмечать на графике и в списке время вокруг каждой точки"));
    int top = FieldTop;
    for (TPointKind kind : FilterKinds) {
        const QString token = PointWindowKey(kind);
        auto* field = new QDoubleSpinBox(this);
        field->setObjectName(QStringLiteral("ed") + token);
        field->setRange(0, TPointWindows::MaxDegrees);
        field->setSingleStep(TPointWindows::DegreesStep);
        field->setDecimals(1);
        field->setSuffix(QStringLiteral("°"));
        field->setGeometry(216, top, 104, 24);
        auto* label = AddControl<QLabel>(this, QStringLiteral("lb") + token, KindName(kind), QRect(40, top, 168, 24));
        label->setBuddy(field);
        // FilterKinds sets the order on screen, while the kind's own number sets the slot. Fill
        // and Windows go through PointKinds, so each kind there needs a field made in this loop.
        Fields[static_cast<size_t>(kind)] = field;
        top += FieldStep;
    }
    // With n fields the row starts at 48 + 30n + 14. Its height of 33 then leaves 15 of the 62
    // pixels that the dialog's height allows below the last field step.
    const int buttons = top + 14;
    AddButtonRow({{btnOk, QStringLiteral("btnOk"), QRect(16, buttons, 96, 33)},
                     {btnCancel, QStringLiteral("btnCancel"), QRect(120, buttons, 96, 33)},
                     {btnHelp, QStringLiteral("btnHelp"), QRect(224, buttons, 96, 33)}},
        [this] { return OkClick(); });
    MarkHelpTree(this, Help::PointWindows);
    Fill(TPointWindows{});
}

void TPointWindowsDialog::Fill(const TPointWindows& windows)
{
    cbShown->setChecked(windows.Shown);
    for (TPointKind kind : PointKinds)
        Field(kind)->setValue(windows.DegreesOf(kind));
}

bool TPointWindowsDialog::OkClick()
{
    for (TPointKind kind : FilterKinds) {
        // The spin box keeps the range and one decimal, but its single step binds only the arrows:
        // a typed 0,3 gets through and has to be caught here. The first field that fails ends the
        // check.
        if (CheckWindowDegrees(Field(kind)->value()))
            continue;
        ShowError(tr("Окно точки задается от 0 до 45 градусов с шагом 0,5."), Help::PointWindows);
        Field(kind)->setFocus();
        Field(kind)->selectAll();
        return false;
    }
    return true;
}

TPointWindows TPointWindowsDialog::Windows() const
{
    TPointWindows windows;
    windows.Shown = cbShown->isChecked();
    // A field that fails the check is read as 0; after OkClick has returned true there is none.
    for (TPointKind kind : PointKinds)
        windows.Degrees[static_cast<size_t>(kind)] = CheckWindowDegrees(Field(kind)->value()).value_or(0);
    return windows;
}
