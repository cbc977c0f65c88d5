/*
 * Gives the dialogs their common frame, buttons and placement. The constructor applies only the
 * parts of the look that are set, and a look's help context is marked on the dialog there, because
 * AddButton later reads it back for each button. AddButtonRow wires OK, cancel and help, and
 * showEvent fits and centres the dialog.
 */
#include "DialogBase.h"

#include <QPushButton>
#include <QStyle>

TDialogBase::TDialogBase(QWidget* parent, const TDialogLook& look)
    : QDialog(parent, look.Flags), PlaceOnce(look.PlaceOnce)
{
    if (!look.Title.isEmpty())
        setWindowTitle(look.Title);
    if (!look.FixedSize.isEmpty())
        setFixedSize(look.FixedSize);
    if (look.FontPixels > 0)
        setFont(DialogFont(look.FontPixels, look.Bold));
    if (look.Black)
        SetBlackText(this, *look.Black);
    if (look.HelpContext != 0)
        MarkHelp(this, look.HelpContext);
    if (look.HelpKey)
        InstallHelpKey(this);
}

QPushButton* TDialogBase::AddButton(QWidget* parent, const TButtonPlace& place, const QString& caption)
{
    auto* button = AddControl<QPushButton>(parent, place.Name, caption, place.Place);
    MarkHelp(button, HelpContextOf(this));
    return button;
}

// OK closes the dialog only when the check returns true; a check that returns false leaves it
// open, and with an empty check OK accepts at once. Without a parent in the row the buttons go on
// the dialog itself.
TButtons TDialogBase::AddButtonRow(const TButtonRow& row, const std::function<bool()>& check)
{
    QWidget* parent = row.Parent ? row.Parent : this;
    const TButtons buttons{AddButton(parent, row.Ok, QStringLiteral("OK")),
        AddButton(parent, row.Cancel, QStringLiteral("Отмена")),
        AddButton(parent, row.Help, QStringLiteral("&Справка"))};
    if (row.StandardIcons) {
        buttons.Ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        buttons.Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        buttons.Help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    }
    buttons.Ok->setDefault(true);
    connect(buttons.Ok, &QPushButton::clicked, this, [this, check] {
        if (!check || check())
            accept();
    });
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons.Help, &QPushButton::clicked, this, [this] { ShowDialogHelp(this); });
    return buttons;
}

void TDialogBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With PlaceOnce a second show returns here, so the dialog stays where the user last moved it.
    if (PlaceOnce && Placed)
        return;
    Placed = true;
    FitToFrame();
    CenterOnScreen(this);
}
