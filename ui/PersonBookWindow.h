#pragma once

#include "PersonBook.h"

#include "DialogBase.h"

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeView;
class TPersonCard;
class TPersonRows;

// "Картотека": the stored persons with a search box; opens, adds, changes and deletes them.
class TPersonBookWindow : public TDialogBase {
    Q_OBJECT
public:
    explicit TPersonBookWindow(TPersonBook& book, QWidget* parent = nullptr);

    // The list anew from the file, through the search text; the person of `select` chosen when shown.
    void Fill(int select = 0);
    // The list of the book as last read, through the search text: what typing into the search does.
    void ShowFound(int select = 0);
    // A fresh opening: the search emptied, the given person chosen.
    void Start(int select);
    // The persons the list shows, in its order.
    // The chosen person, once "Открыть" or a double click closed the book.
    const std::optional<TBookEntry>& Chosen() const { return Opened; }
    TPersonCard& Card();

    void btnOpenClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void cbOpenLastClick(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<TBookEntry> Selected() const;
    void UpdateButtons();
    // Runs a change of the file; false (after telling the user) when it cannot be written.
    bool Write(const std::function<void()>& change);

    QLineEdit* edSearch = nullptr;
    QTreeView* lvPersons = nullptr;   // ФИО, дата и время рождения, пол
    QCheckBox* cbOpenLast = nullptr;  // "Открывать последнего при запуске"
    QPushButton* btnOpen = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnHelp = nullptr;
    TPersonBook& Book;
    // The book as last read, and the rows the search shows of it.
    TPersonRows* Rows = nullptr;
    std::optional<TBookEntry> Opened;
    TPersonCard* CardDlg = nullptr;
};
