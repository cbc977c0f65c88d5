#pragma once

#include "PersonBook.h"

#include "DialogBase.h"

#include <QHash>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class QTreeWidget;
class TComparisonRows;

// What the comparison dialog opens on: the shown person, the book, and the choice to start from.
struct TComparisonStart {
    QString ShownName;    // the shown person as the chart names it
    QString ShownDate;    // its birth date as the book's list shows one
    int ShownNumber = 0;  // its book section, 0 when typed in
    std::vector<TBookEntry> Book;
    TBookComparison Choice;  // checked persons after the shown one, their pens, the layout and the axis
};

// "Сравнение": the book's persons with check boxes and the book's search; the shown person first and always
// compared, up to three more, in an order and with pens of their own, the layout and the axis.
class TComparisonDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TComparisonDialog(QWidget* parent = nullptr);

    void Start(const TComparisonStart& start);
    // The persons chosen, the shown one first, with their pens; the layout and the axis.
    TBookComparison Choice() const;

    // "Показать": true when at least one person is compared with the shown one; else the user is told.
    bool btnShowClick();
    void btnUpClick();
    void btnDownClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void FillCompared(int select);
    // A person of the list checked or unchecked; false when the check is refused.
    bool PersonChecked(int number, bool on);
    void ComparedChosen();
    void PenChosen(int index);
    void UpdateButtons();
    int ComparedRow() const;
    QString NameOf(int number) const;
    bool IsCompared(int number) const;
    void Move(int by);

    QLineEdit* edSearch = nullptr;
    QTreeView* lvPersons = nullptr;     // the shown person, then the book through the search
    QTreeWidget* lvCompared = nullptr;  // the chosen persons in their order, with their pens
    QComboBox* cbPen = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QRadioButton* rbBands = nullptr;
    QRadioButton* rbOverlay = nullptr;
    QRadioButton* rbByDate = nullptr;
    QRadioButton* rbByAge = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    TComparisonStart Source;
    TComparisonRows* Rows = nullptr;        // the book in name order and the rows the search shows of it
    QHash<int, int> BookPlaces;             // book number to its place in the book in name order
    std::vector<TComparedPerson> Compared;  // the shown person first
};
