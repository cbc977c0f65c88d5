#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned group of radio buttons, one per item, filled column by column into a set number
// of columns. At most one item is chosen; ItemIndex() is -1 when none is.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    // New buttons for the items; the chosen index stays when it still names an item.
    void SetItems(const QStringList& items);
    QStringList Items() const;

    int ItemIndex() const { return Index; }
    // Chooses an item; -1 chooses none, an index past the last item chooses the last.
    void SetItemIndex(int index);

    void SetColumns(int columns);
    int Columns() const { return ColumnCount; }

    // The buttons in item order (for tab chains and checks).
    const QList<QRadioButton*>& Buttons() const { return ItemButtons; }

signals:
    // The chosen item changed, by the user or by SetItemIndex.
    void ItemIndexChanged(int index);

private:
    void ButtonToggled(int index, bool checked);
    void ApplyIndex(int index);
    void ArrangeButtons();
    void UpdateTabStop();

    QButtonGroup* Group = nullptr;
    QGridLayout* Grid = nullptr;
    QList<QRadioButton*> ItemButtons;
    int ColumnCount = 1;
    int Index = -1;
};
