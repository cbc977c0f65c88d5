/*
 * Runs TLanguageCommands over a store file in a temporary folder and checks the language menu it
 * builds. A test constructs the commands on the store's path, calls CreateItems to fill a menu,
 * and only then finds the items through Item by their object names. A choice is simulated with
 * trigger(), after which the stored bytes, the recorded messages and the check marks are compared.
 * The shown language is state that the tests share, so it is put back to Russian between them.
 */
#include "LanguageCommands.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

class TestLanguageCommands : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after every data row, also after a failed one, so the English set by one
    // row cannot reach the next.
    void cleanup() { SetShownLanguage(TLanguage::Russian); }
    void storedChoiceChecked_data();
    void storedChoiceChecked();
    void choiceKeptAndTold_data();
    void choiceKeptAndTold();
    void withoutStoreNothingIsLost();
};

namespace {
// The object name is the prefix plus the code, so "en" finds mnLanguage_en. CreateItems must have
// run on this menu before, since the callers use the result without a null check.
QAction* Item(QMenu& help, const QString& code)
{
    return help.findChild<QAction*>(QStringLiteral("mnLanguage_") + code);
}
}  // namespace

void TestLanguageCommands::storedChoiceChecked_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("checked");
    QTest::newRow("never chosen: Russian") << QByteArray("FormLeft=0\n") << "ru";
    QTest::newRow("English") << QByteArray("Language=en\n") << "en";
    QTest::newRow("the system's") << QByteArray("Language=system\n") << "system";
    QTest::newRow("an unknown word: Russian") << QByteArray("Language=fr\n") << "ru";
}

void TestLanguageCommands::storedChoiceChecked()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, checked);
    TempWorkDir dir;
    dir.Write(QStringLiteral("store"), store);
    QMenu help;
    TLanguageCommands commands(nullptr, dir.FilePath(QStringLiteral("store")));
    commands.CreateItems(&help);
    auto* menu = help.findChild<QMenu*>(QStringLiteral("mnLanguage"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Язык / Language"));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"Русский", "English", "Как в системе"}));
    // Comparing both sides as booleans also proves that the two other items are unchecked, not
    // just that the expected one is checked.
    for (const char* code : {"ru", "en", "system"})
        QCOMPARE(Item(help, QLatin1String(code))->isChecked(), QLatin1String(code) == checked);
}

void TestLanguageCommands::choiceKeptAndTold_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("told");
    QTest::newRow("English while Russian is shown") << int(TLanguage::Russian) << "en" << true;
    QTest::newRow("Russian while Russian is shown") << int(TLanguage::Russian) << "ru" << false;
    QTest::newRow("Russian while English is shown") << int(TLanguage::English) << "ru" << true;
}

void TestLanguageCommands::choiceKeptAndTold()
{
    QFETCH(int, shown);
    QFETCH(QString, chosen);
    QFETCH(bool, told);
    SetShownLanguage(TLanguage(shown));
    TempWorkDir dir;
    dir.Write(QStringLiteral("store"), "FormLeft=0\n");
    QMenu help;
    TLanguageCommands commands(nullptr, dir.FilePath(QStringLiteral("store")));
    commands.CreateItems(&help);
    MessageRecorder messages;
    Item(help, chosen)->trigger();
    QVERIFY(dir.Read(QStringLiteral("store")).contains(("Language=" + chosen + "\n").toUtf8()));
    // The key that stood in the store before must survive: the choice is added to the file, it
    // does not replace it.
    QVERIFY(dir.Read(QStringLiteral("store")).startsWith("FormLeft=0\n"));
    // The message depends on the shown language, not on the stored one: "en" over Russian gives 1
    // message, "ru" over Russian gives 0.
    QCOMPARE(messages.Messages.size(), told ? 1 : 0);
    if (told)
        QCOMPARE(messages.Messages[0].Text, QStringLiteral("Язык будет изменён при следующем запуске программы."));
    QVERIFY(Item(help, chosen)->isChecked());
    QCOMPARE(
        TLanguageCommands::StoredChoice(dir.FilePath(QStringLiteral("store"))), LanguageChoiceFromCode(chosen).value());
}

void TestLanguageCommands::withoutStoreNothingIsLost()
{
    TempWorkDir dir;
    QMenu help;
    TLanguageCommands commands(nullptr, dir.FilePath(QStringLiteral("store")));
    commands.CreateItems(&help);
    MessageRecorder messages;
    Item(help, QStringLiteral("en"))->trigger();
    QCOMPARE(messages.Messages.size(), 1);
    QCOMPARE(messages.Messages[0].Icon, MsgIcon::Warning);
    // With no store file the choice ends in a warning, and no file is created as a side effect.
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("store"))));
}

QTEST_MAIN(TestLanguageCommands)
#include "tst_languagecommands.moc"
