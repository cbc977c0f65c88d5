#pragma once

#include "DateFields.h"

#include "DialogBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The interval the critical points list is built for, as the dialog hands it back.
struct TKritInterval {
    TDateDan Start;  // at 00:00
    TDateDan End;    // at 00:00
    bool WithNotes = false;
};

// The interval dialog of the critical points list: start and end dates and whether the notes are shown.
// Created once; its fields keep what the user last entered.
class TIntervalDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TIntervalDialog(QWidget* parent = nullptr);

    // True when every date field holds an integer within its bounds, and Entered then holds them;
    // otherwise the first bad one, in the order years, months, days, has been reported and focused.
    bool btnOkClick();
    // What the last clean check read.
    const TKritInterval& Entered() const { return Data; }

private:
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;  // "&Начало"
    QLabel* Label2 = nullptr;  // "&Конец"
    QLabel* Label3 = nullptr;  // "Год"
    QLabel* Label4 = nullptr;  // "Месяц"
    QLabel* Label5 = nullptr;  // "День"
    QLineEdit* edYearS = nullptr;
    QLineEdit* edMoonS = nullptr;
    QLineEdit* edDayS = nullptr;
    QLineEdit* edYearE = nullptr;
    QLineEdit* edMoonE = nullptr;
    QLineEdit* edDayE = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "Отмена"
    QPushButton* BitBtn3 = nullptr;  // "&Справка"
    QCheckBox* cbInfoPoint = nullptr;

    void CreateGroup();
    void CreateButtons();
    QLineEdit* AddEdit(const QString& name, const QRect& place);
    QLabel* AddLabel(const QString& name, const QString& caption, const QRect& place);
    // Throws EAbort at the first bad field, after reporting it.
    TKritInterval ReadFields() const;

    TKritInterval Data;
};
