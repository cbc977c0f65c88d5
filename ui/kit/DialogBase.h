#pragma once

#include "DialogKit.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;

// How a dialog of the program looks and which help it opens; a dialog's constructor names only what is its own.
struct TDialogLook {
    QString Title{};     // empty: the dialog sets its title itself
    QSize FixedSize{};   // empty: the dialog sizes itself
    int FontPixels = 0;  // 0: the application's font
    bool Bold = true;
    std::optional<DisabledText> Black{};  // none: the style's text colours
    int HelpContext = 0;
    bool HelpKey = true;     // F1 anywhere in the dialog opens HelpContext
    bool PlaceOnce = false;  // sized and centred on the first show only, then left where the user puts it
    Qt::WindowFlags Flags = FixedDialogFlags;
};

// A fixed-size dialog in the bold dialog font, black text on it: what most dialogs are.
TDialogLook FixedLook(const QString& title, QSize size, int fontPixels, DisabledText disabled, int helpContext);

// One of the three buttons most dialogs end with, and the member that is to hold it.
struct TButtonPlace {
    QPushButton*& Into;
    QString Name;
    QRect Place;
};

// OK, "Отмена" and "&Справка": where they stand and what they are called.
struct TButtonRow {
    TButtonPlace Ok;
    TButtonPlace Cancel;
    TButtonPlace Help;
    QWidget* Parent = nullptr;   // none: the dialog itself
    bool StandardIcons = false;  // the style's OK, cancel and help pictures
};

// The frame, font, colours, help and placing that every dialog of the program shares.
class TDialogBase : public QDialog {
    Q_OBJECT
protected:
    TDialogBase(QWidget* parent, const TDialogLook& look);

    // The button row, each button with the dialog's topic. OK is the default button; it closes the dialog only when
    // check passes, so a bad field keeps the dialog open. "Отмена" rejects, "&Справка" opens the dialog's topic.
    void AddButtonRow(const TButtonRow& row, const std::function<bool()>& check = {});

    void showEvent(QShowEvent* event) override;
    // Runs on showing, before the dialog is centred: the frame is known by then.
    virtual void FitToFrame() {}

private:
    QPushButton* AddButton(QWidget* parent, const TButtonPlace& place, const QString& caption);

    bool PlaceOnce = false;
    bool Placed = false;
};
