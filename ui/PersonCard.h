#pragma once

#include "PersonBook.h"

#include "DialogBase.h"

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class TRadioGroup;

// One person of the book, for adding or changing: the name, the birth date and time, the sex. Its check is the
// initial data dialog's, with the same messages.
class TPersonCard : public TDialogBase {
    Q_OBJECT
public:
    explicit TPersonCard(QWidget* parent = nullptr);

    // The stored name of another person of the book who bears the name, if any; asked before a second one is stored.
    std::function<std::optional<QString>(const QString& name)> TakenName;

    // Empty fields for a new person.
    void InitNew();
    // The person's fields, to be changed.
    void InitFrom(const TPerson& person);
    // True when every field passes; the first bad one has been reported and focused otherwise.
    bool OKBtnClick();
    const TPerson& Entered() const { return Data; }

private:
    QLineEdit* AddField(const QString& name, const QString& label, const QRect& place);
    QLineEdit* BirthEdit(BirthField field) const;

    QLineEdit* edFIO = nullptr;
    QLineEdit* Year = nullptr;
    QLineEdit* Moon = nullptr;
    QLineEdit* Day = nullptr;
    QLineEdit* Hour = nullptr;
    QLineEdit* Min = nullptr;
    QLineEdit* Sec = nullptr;
    TRadioGroup* Pol = nullptr;  // 0 "Муж", 1 "Жен"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    TPerson Data;
};
