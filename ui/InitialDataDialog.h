#pragma once

#include "BirthData.h"
#include "ChartModel.h"

#include "DialogBase.h"

#include <functional>

class QCheckBox;
class QDateTime;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// The initial data dialog: the person's name, birth moment and sex, the current date and where
// the current date stands on the chart. Created once; its fields keep their texts between uses.
class TInitialDataDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TInitialDataDialog(QWidget* parent = nullptr);

    // With cbStore checked, OK closes only when this accepts the name (it tells the user why not).
    std::function<bool(const QString& name)> StoreCheck;
    // The six birth fields as they stand.
    TBirthTexts BirthTexts() const;

    // The birth and current date fields from the system's date and time (run once, at creation).
    void FormCreate();
    // The same from a given local moment.
    void FormCreate(const QDateTime& now);
    // True when all nine number fields hold integers within their bounds, and Entered then holds
    // them; otherwise the first bad one has been reported and focused.
    bool OKBtnClick();
    // What the last clean check read.
    const TInitialData& Entered() const { return Data; }
    // The person's name, birth fields and sex from a record, as if typed.
    void ShowPerson(const TInitialData& person);
    // Each OK decides anew whether to store the person: the check box is cleared once the request is taken.
    void ClearStoreRequest();
    void FocusName();
    // Chooses "Начало" when the current date stands at the chart's start, "Середина" otherwise.
    void ShowCurrentDatePos(bool atStart);
    // The current date fields from a date, as a move through time leaves it.
    void ShowCurrentDate(const TDateDan& date);

private:
    void CreateBirthGroup();
    void CreateCurrentGroup();
    void CreateStoreBox();
    void CreateButtons();
    void ChainTabOrder();
    QLineEdit* AddEdit(QWidget* group, const QString& name, const QString& label, const QRect& place);
    QLineEdit* AddNumberEdit(QWidget* group, const QString& name, const QString& label, const QRect& place);
    QLineEdit* BirthEdit(BirthField field) const;
    TRadioGroup* AddRadioGroup(
        QWidget* group, const QString& name, const QString& caption, const QStringList& items, const QRect& place);
    // Throws EAbort at the first bad field, after reporting it.
    TInitialData ReadFields() const;

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* edFIO = nullptr;
    QLineEdit* Year = nullptr;
    QLineEdit* Moon = nullptr;
    QLineEdit* Day = nullptr;
    QLineEdit* Hour = nullptr;
    QLineEdit* Min = nullptr;
    QLineEdit* Sec = nullptr;
    TRadioGroup* Pol = nullptr;  // 0 "Муж", 1 "Жен"
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* NewYear = nullptr;
    QLineEdit* NewMoon = nullptr;
    QLineEdit* NewDay = nullptr;
    TRadioGroup* rbCurrentDatePos = nullptr;  // 0 "Начало", 1 "Середина"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QCheckBox* cbStore = nullptr;  // "Записать в картотеку": OK stores the person into the book too
    TInitialData Data;
};
