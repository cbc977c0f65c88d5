/*
 * Keeps a list of numbered names and mirrors it into a menu. Items is the record from the start;
 * Actions stays empty until the menu's first aboutToShow runs Fill, and from then on the two
 * vectors match index by index, which Remove, Rename and Narrow rely on. Append and Remove change
 * the count and so end in UpdateSearchField, which adds or drops the field. Typing there runs
 * Narrow, which only hides and shows actions, while the event filter holds back the menu's change
 * events and gives the field focus on opening.
 */
#include "LineMenu.h"

#include "ShownText.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>

namespace {
// Menu captions show a line's name literally, ampersands included.
QString MenuCaption(const QString& name)
{
    // A single ampersand would mark a shortcut letter and not be drawn: "A&B" goes in as "A&&B"
    // and reads "A&B".
    return ShownText(name).replace(u'&', QStringLiteral("&&"));
}

// The filter is tested against the shown form of the name, from which the caption is made too, so
// users can find what they read.
bool Matches(const QString& name, const QString& text)
{
    return text.isEmpty() || ShownText(name).contains(text, Qt::CaseInsensitive);
}
}  // namespace

TLineMenu::TLineMenu(QMenu* menu, std::function<void(int)> chosen, QObject* parent)
    : QObject(parent), Menu(menu), Chosen(std::move(chosen))
{
    connect(Menu, &QMenu::aboutToShow, this, &TLineMenu::Fill);
    Menu->installEventFilter(this);
}

void TLineMenu::Append(const std::vector<Item>& items)
{
    Items.insert(Items.end(), items.begin(), items.end());
    // Before the first opening the record alone is enough, since Fill makes the actions from it.
    if (!Filled || !Menu)
        return;
    QList<QAction*> added;
    for (const Item& item : items) {
        added.push_back(MakeAction(item));
        Actions.push_back(added.back());
    }
    Menu->addActions(added);
    UpdateSearchField();
}

void TLineMenu::Remove(int number)
{
    const auto at =
        std::find_if(Items.begin(), Items.end(), [number](const Item& item) { return item.Number == number; });
    if (at == Items.end())
        return;
    // Taken before the erase, which invalidates the iterator; the same index then finds the
    // action.
    const auto index = at - Items.begin();
    Items.erase(at);
    if (!Filled || !Menu)
        return;
    QAction* action = Actions[size_t(index)];
    Actions.erase(Actions.begin() + index);
    Menu->removeAction(action);
    // Deletion waits for the event loop, so a removal made from within the action's own triggered
    // signal does not destroy the sender in mid-call.
    action->deleteLater();
    UpdateSearchField();
}

void TLineMenu::Rename(int number, const QString& name)
{
    const auto at =
        std::find_if(Items.begin(), Items.end(), [number](const Item& item) { return item.Number == number; });
    if (at == Items.end())
        return;
    at->Name = name;
    if (!Filled || !Menu)
        return;
    QAction* action = Actions[size_t(at - Items.begin())];
    action->setText(MenuCaption(name));
    // A new name can enter or leave the current filter: with "alp" typed, renaming "Alpha" to
    // "Beta" hides the item.
    if (SearchEdit)
        action->setVisible(Matches(name, SearchEdit->text()));
}

void TLineMenu::Fill()
{
    if (!Filled) {
        Filled = true;
        QList<QAction*> all;
        all.reserve(qsizetype(Items.size()));
        Actions.reserve(Items.size());
        for (const Item& item : Items) {
            all.push_back(MakeAction(item));
            Actions.push_back(all.back());
        }
        // The menu takes its items in one go.
        Menu->addActions(all);
        UpdateSearchField();
    }
    // Each opening starts from the whole list.
    if (SearchEdit)
        SearchEdit->clear();
}

QAction* TLineMenu::MakeAction(const Item& item)
{
    auto* action = new QAction(MenuCaption(item.Name), Menu);
    action->setData(item.Number);
    const int number = item.Number;
    connect(action, &QAction::triggered, this, [this, number] { Chosen(number); });
    if (SearchEdit)
        action->setVisible(Matches(item.Name, SearchEdit->text()));
    return action;
}

void TLineMenu::UpdateSearchField()
{
    // Crossing the limit either way switches the field: the 51st item brings it, and going back to
    // 50 removes it.
    const bool wanted = Items.size() >= size_t(SearchFrom);
    if (wanted == (Search != nullptr))
        return;
    if (!wanted) {
        Menu->removeAction(Search);
        // The action owns the field as its default widget and takes it along; both pointers are
        // cleared now because the deletion itself comes later.
        Search->deleteLater();
        Search = nullptr;
        SearchEdit = nullptr;
        // Without a field nothing could bring filtered items back, so they are all shown again.
        for (QAction* action : Actions)
            action->setVisible(true);
        return;
    }
    Search = new QWidgetAction(Menu);
    SearchEdit = new QLineEdit(Menu);
    SearchEdit->setObjectName(Menu->objectName() + QStringLiteral("Search"));
    SearchEdit->setPlaceholderText(tr("Поиск линии по имени"));
    SearchEdit->setClearButtonEnabled(true);
    Search->setDefaultWidget(SearchEdit);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TLineMenu::Narrow);
    Menu->insertAction(Menu->actions().value(0), Search);
}

void TLineMenu::Narrow(const QString& text)
{
    // An open menu lays itself out anew on each item's change, which would make a key cost the square of the
    // items; the changes pass unseen and the menu is told once.
    QAction* changed = nullptr;
    Narrowing = true;
    for (size_t i = 0; i < Items.size(); ++i) {
        const bool shown = Matches(Items[i].Name, text);
        if (Actions[i]->isVisible() != shown) {
            Actions[i]->setVisible(shown);
            changed = Actions[i];
        }
    }
    Narrowing = false;
    if (changed) {
        // Sent only after Narrowing is false again, or the event filter would swallow this one as
        // well.
        QActionEvent event(QEvent::ActionChanged, changed);
        QCoreApplication::sendEvent(Menu, &event);
    }
}

bool TLineMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Menu && event->type() == QEvent::ActionChanged && Narrowing)
        return true;
    // Typing goes straight into the search field; the menu is the active pop-up only after its show event.
    if (watched == Menu && event->type() == QEvent::Show && Search)
        QMetaObject::invokeMethod(
            SearchEdit,
            [menu = Menu, search = QPointer<QWidgetAction>(Search), field = SearchEdit] {
                // The call is queued, so the menu may have closed or lost its search item by the
                // time it runs.
                if (!field->isVisible() || !menu || !search)
                    return;
                // The field as the menu's current item, so that Down goes straight to the first line.
                menu->setActiveAction(search);
                field->setFocus(Qt::PopupFocusReason);
            },
            Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
