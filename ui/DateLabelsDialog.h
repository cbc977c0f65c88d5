#pragma once

#include "DialogBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// The event date label settings as the dialog shows them.
struct TDateLabelSettings {
    bool LabelsOn = false;
    int FormatData = 0;  // TDateLabelsDialog::FormatFlag bits
    int FontSize = 0;
};

// The event date label settings: whether labels are shown, what they say, their colour and font
// size. Created once; the caller fills it before every opening and reads it back after OK.
class TDateLabelsDialog : public TDialogBase {
    Q_OBJECT
public:
    // What a label says and how it is coloured, one flag per control.
    enum FormatFlag : int {
        NameObject = 1,
        NamePoint = 2,
        NameData = 4,
        NameTime = 8,
        LineColor = 16,
    };
    static constexpr int MinFontSize = 2;
    static constexpr int MaxFontSize = 50;

    explicit TDateLabelsDialog(QWidget* parent = nullptr);

    // Shows the settings; flags other than the five of FormatFlag are ignored.
    void Fill(bool flData, int formatData, int fontDataSize);
    // The format, colour and size controls are usable exactly while labels are switched on.
    void cbDataClick();
    // True when the size box holds an integer from MinFontSize to MaxFontSize; otherwise the
    // problem has been reported and the dialog is to stay open. The box is checked even while
    // it is disabled, since its size is stored either way.
    bool BitBtn1Click();

    bool LabelsOn() const;
    // The flags of the checked boxes, plus LineColor for "Цвет линии".
    int FormatData() const;
    // The size in the box; the size last filled while the box holds no integer.
    int FontSize() const;
    // All three, as the window applies them after OK.
    TDateLabelSettings Settings() const;

private:
    QCheckBox* cbData = nullptr;
    QGroupBox* gbFormat = nullptr;
    QCheckBox* cbNameObject = nullptr;
    QCheckBox* cbNamePoint = nullptr;
    QCheckBox* cbNameData = nullptr;
    QCheckBox* cbNameTime = nullptr;
    TRadioGroup* rgColorData = nullptr;  // 0 "Черный", 1 "Цвет линии"
    QLabel* Label1 = nullptr;
    QLineEdit* edFontSize = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // "Отмена"
    QPushButton* BitBtn3 = nullptr;  // help

    void CreateFormatGroup();
    void CreateColorGroup();
    void CreateSizeField();
    void CreateButtons();
    // The size box, or the switch that enables it while it is disabled.
    void FocusSizeField();

    int FilledFontSize = 0;
};
