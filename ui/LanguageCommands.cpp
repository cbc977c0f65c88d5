/*
 * Builds a menu of three language choices and keeps the picked one in a store found by its path.
 * The menu opens with the stored choice ticked; a pick writes its code back and at most shows a
 * message, so the running interface keeps its language. Reading and writing go through the same
 * key and the same code words, which is how a pick is found again later.
 */
#include "LanguageCommands.h"

#include "KelvoraError.h"
#include "Messages.h"
#include "Registry.h"
#include "StoreKeys.h"

#include <QActionGroup>
#include <QMenu>

TLanguageCommands::TLanguageCommands(QObject* parent, QString storePath)
    : QObject(parent), StorePath(std::move(storePath))
{
}

TLanguageChoice TLanguageCommands::StoredChoice(const QString& storePath)
{
    Registry store(storePath);
    QString code;
    // A code that stands for no choice becomes Russian here; a store that does not open or holds
    // no value falls through to the return below.
    if (store.OpenKey() && store.ReadString(LanguageKey, code))
        return LanguageChoiceFromCode(code).value_or(TLanguageChoice::Russian);
    return TLanguageChoice::Russian;
}

void TLanguageCommands::CreateItems(QMenu* help)
{
    help->addSeparator();
    // untranslated: both languages' words, so that a user who reads only one of them finds it.
    QMenu* menu = help->addMenu(QStringLiteral("Язык / Language"));
    menu->setObjectName(QStringLiteral("mnLanguage"));
    // An action group is exclusive by default, so ticking one item unticks the others.
    Items = new QActionGroup(menu);
    // untranslated: each language is named in its own words.
    const std::pair<TLanguageChoice, QString> choices[] = {{TLanguageChoice::Russian, QStringLiteral("Русский")},
        {TLanguageChoice::English, QStringLiteral("English")}, {TLanguageChoice::System, tr("Как в системе")}};
    const TLanguageChoice stored = StoredChoice(StorePath);
    for (const auto& [choice, text] : choices) {
        QAction* item = menu->addAction(text);
        item->setObjectName(QStringLiteral("mnLanguage_") + LanguageChoiceCode(choice));
        item->setCheckable(true);
        item->setChecked(choice == stored);
        Items->addAction(item);
        // triggered follows a user's pick and not setChecked, so ticking the stored item above
        // writes nothing.
        connect(item, &QAction::triggered, this, [this, choice = choice] { Choose(choice); });
    }
}

void TLanguageCommands::Choose(TLanguageChoice choice)
{
    Registry store(StorePath);
    const bool kept = [&] {
        if (!store.OpenKey())
            return false;
        try {
            store.WriteString(LanguageKey, LanguageChoiceCode(choice));
            return true;
        } catch (const EWriteError&) {
            return false;
        }
    }();
    if (!kept) {
        ShowMessage({tr("Не удалось сохранить выбор языка: хранилище положений окон недоступно."), QString(),
            MsgIcon::Warning, MsgButtons::Ok});
        return;
    }
    // The resolved language is compared, not the choice: a pick that resolves to the language
    // already shown is kept without a message.
    if (ResolveLanguage(choice, QLocale::system()) != ShownLanguage())
        ShowMessage(
            {tr("Язык будет изменён при следующем запуске программы."), QString(), MsgIcon::None, MsgButtons::Ok});
}
