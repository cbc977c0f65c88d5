#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QWidgetAction;

// A submenu of one item per line, in the lines' order, each item tagged with its line's number. Its items are made
// when it is first about to be shown, since a start with thousands of lines must not pay for a menu nobody opened;
// from then on they follow every change. From SearchFrom items on (more than 50) a search field stands at the top and
// narrows them to the names that contain what was typed, in any letter case.
class TLineMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int SearchFrom = 51;

    // The parent is what chosen calls into: the items go quiet with it.
    TLineMenu(QMenu* menu, std::function<void(int)> chosen, QObject* parent);

    struct Item {
        int Number = 0;
        QString Name;  // the line's name as its section keeps it
    };
    void Append(const std::vector<Item>& items);
    // The first item of the line goes; nothing happens when it has none.
    void Remove(int number);
    void Rename(int number, const QString& name);

private:
    void Fill();
    QAction* MakeAction(const Item& item);
    // The search field stands at the top exactly while there are enough items to need it.
    void UpdateSearchField();
    void Narrow(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QMenu> Menu;  // the window may take its menus down before the commands
    std::function<void(int)> Chosen;
    std::vector<Item> Items;
    std::vector<QAction*> Actions;  // one per item once the menu is filled
    bool Filled = false;
    QWidgetAction* Search = nullptr;
    QLineEdit* SearchEdit = nullptr;
    bool Narrowing = false;  // the items' changes are being made, to be told to the menu once
};
