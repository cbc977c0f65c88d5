/*
 * Applies a TDialogLook to a dialog, builds its OK, cancel and help buttons, and places it on the
 * screen when shown. The constructor marks the dialog with its help topic, and buttons added later
 * copy that mark, so the topic must be set before AddButtonRow runs.
 */
#include "DialogBase.h"
#include "HelpService.h"

#include <QPushButton>
#include <QStyle>

TDialogBase::TDialogBase(QWidget* parent, const TDialogLook& look)
    : QDialog(parent, look.Flags), PlaceOnce(look.PlaceOnce)
{
    if (!look.Title.isEmpty())
        setWindowTitle(look.Title);
    // A default QSize is invalid and therefore counts as empty.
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

TDialogLook FixedLook(const QString& title, QSize size, int fontPixels, DisabledText disabled, int helpContext)
{
    return {.Title = title, .FixedSize = size, .FontPixels = fontPixels, .Black = disabled, .HelpContext = helpContext};
}

QPushButton* TDialogBase::AddButton(QWidget* parent, const TButtonPlace& place, const QString& caption)
{
    auto* button = AddControl<QPushButton>(parent, place.Name, caption, place.Place);
    // The topic is copied now; marking the dialog anew later does not change the button.
    MarkHelp(button, HelpContextOf(this));
    return button;
}

void TDialogBase::AddButtonRow(const TButtonRow& row, const std::function<bool()>& check)
{
    QWidget* parent = row.Parent ? row.Parent : this;
    // Into is a reference, so this also fills the dialog's own member, although row is const.
    QPushButton* ok = row.Ok.Into = AddButton(parent, row.Ok, tr("OK"));
    QPushButton* cancel = row.Cancel.Into = AddButton(parent, row.Cancel, tr("Отмена"));
    QPushButton* help = row.Help.Into = AddButton(parent, row.Help, tr("&Справка"));
    if (row.StandardIcons) {
        ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    }
    ok->setDefault(true);
    // The check is copied into the handler and runs on each click. Without one, OK accepts at
    // once.
    connect(ok, &QPushButton::clicked, this, [this, check] {
        if (!check || check())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowDialogHelp(this); });
}

void TDialogBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without PlaceOnce the dialog is fitted and centred again at each show.
    if (PlaceOnce && Placed)
        return;
    Placed = true;
    FitToFrame();
    CenterOnScreen(this);
}
