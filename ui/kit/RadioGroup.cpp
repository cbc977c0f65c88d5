#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* parent) : TRadioGroup(QString(), parent)
{
}

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    Group = new QButtonGroup(this);
    Grid = new QGridLayout(this);
    // The group is often only a caption and one row high: the buttons get all the room there is.
    Grid->setContentsMargins(8, 0, 4, 0);
    Grid->setHorizontalSpacing(4);
    Grid->setVerticalSpacing(0);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    const int previous = Index;
    {
        // Rebuilding passes through "none chosen": only the outcome is news.
        const QSignalBlocker quiet(this);
        qDeleteAll(ItemButtons);
        ItemButtons.clear();
        Index = -1;
        for (int i = 0; i < items.size(); ++i) {
            auto* button = new QRadioButton(items[i], this);
            Group->addButton(button, i);
            connect(button, &QRadioButton::toggled, this, [this, i](bool checked) { ButtonToggled(i, checked); });
            ItemButtons.append(button);
        }
        ArrangeButtons();
        ApplyIndex(std::min(previous, int(items.size()) - 1));
    }
    if (Index != previous)
        emit ItemIndexChanged(Index);
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton* button : ItemButtons)
        items << button->text();
    return items;
}

void TRadioGroup::SetItemIndex(int index)
{
    ApplyIndex(std::clamp(index, -1, int(ItemButtons.size()) - 1));
}

void TRadioGroup::SetColumns(int columns)
{
    ColumnCount = std::max(1, columns);
    ArrangeButtons();
}

void TRadioGroup::ApplyIndex(int index)
{
    if (index >= 0) {
        ItemButtons[index]->setChecked(true);  // ButtonToggled records it and tells
        return;
    }
    const int previous = Index;
    // An exclusive group keeps its checked button: lift that for the moment of clearing it.
    Group->setExclusive(false);
    for (QRadioButton* button : ItemButtons)
        button->setChecked(false);
    Group->setExclusive(true);
    Index = -1;
    UpdateTabStop();
    if (previous != -1)
        emit ItemIndexChanged(-1);
}

void TRadioGroup::ButtonToggled(int index, bool checked)
{
    if (!checked || index == Index)
        return;
    Index = index;
    UpdateTabStop();
    emit ItemIndexChanged(Index);
}

void TRadioGroup::ArrangeButtons()
{
    for (QRadioButton* button : ItemButtons)
        Grid->removeWidget(button);
    const int count = int(ItemButtons.size());
    const int rows = std::max(1, (count + ColumnCount - 1) / ColumnCount);
    for (int i = 0; i < count; ++i)
        Grid->addWidget(ItemButtons[i], i % rows, i / rows);
    // Every column equally wide, whatever its captions.
    for (int c = 0; c < Grid->columnCount(); ++c)
        Grid->setColumnStretch(c, c < ColumnCount ? 1 : 0);
}

void TRadioGroup::UpdateTabStop()
{
    // Tab enters the group at the chosen item (the first when none is); arrows move inside it.
    const int stop = std::max(Index, 0);
    for (int i = 0; i < ItemButtons.size(); ++i)
        ItemButtons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}
