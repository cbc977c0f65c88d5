/*
 * Looks for two controls that answer to the same Alt+letter. Program opens the main window on
 * delivered data and hands out any of its windows by name. TScopeWalk goes through the widget tree
 * and gathers captions into scopes, one for the window and one for each menu, and Clashes()
 * reports the letters that occur twice within a scope. The same letter in two different scopes is
 * no clash. A last test feeds the walk a small window with known clashes, to show that an empty
 * result means something.
 */
#include "About.h"
#include "ChartExportCommand.h"
#include "ChartExportDialog.h"
#include "ComparisonCommands.h"
#include "ComparisonDialog.h"
#include "CritPointsWindow.h"
#include "DateLabelsDialog.h"
#include "HelpViewer.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "LineEditor.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "NoteEditor.h"
#include "PersonBookCommands.h"
#include "PersonBookWindow.h"
#include "PersonCard.h"
#include "PlanetsDialog.h"
#include "TempWorkDir.h"
#include "ValuesSide.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// The captions of one place in which Alt and a letter must reach one control: a window's controls with its menu
// bar's titles, or one menu's items.
struct TScope {
    QString Name;
    QStringList Captions;
};

// The name only serves the failure text, so it falls back to the object name where there is no
// title. Menus get a prefix to tell them from windows.
QString ScopeName(const QWidget* window)
{
    if (auto* menu = qobject_cast<const QMenu*>(window))
        return QStringLiteral("menu ") + (menu->title().isEmpty() ? menu->objectName() : menu->title());
    return window->windowTitle().isEmpty() ? window->objectName() : window->windowTitle();
}

// Walks a window: its own scope and that of every menu it holds. Other windows it owns are walked on their own.
class TScopeWalk {
public:
    // Scopes and Seen pile up in the object, so each walk needs a new TScopeWalk. The list is
    // returned by value, which lets a caller loop over the result of a temporary one.
    QList<TScope> Walk(const QWidget* window)
    {
        AddScope(window);
        return Scopes;
    }

private:
    void AddScope(const QWidget* window)
    {
        // A menu can be met twice, through the action that opens it and as a child widget. Without
        // this check it would be reported twice, and menus that lead to each other would never
        // end.
        if (Seen.contains(window))
            return;
        Seen << window;
        TScope scope{ScopeName(window), {}};
        if (auto* menu = qobject_cast<const QMenu*>(window))
            AddActions(menu->actions(), scope.Captions);
        AddChildren(window, scope.Captions);
        // Added after the contents have been walked, so the menus inside a window come before the
        // window itself in the result.
        Scopes << scope;
    }

    void AddActions(const QList<QAction*>& actions, QStringList& captions)
    {
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            captions << action->text();
            // The title of a submenu belongs to the menu or bar that shows it, while its items
            // open a scope of their own.
            if (action->menu())
                AddScope(action->menu());
        }
    }

    void AddChildren(const QWidget* parent, QStringList& captions)
    {
        // Captions of nested widgets go into the same list, because a button inside a group box or
        // panel shares its letters with the rest of the window.
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget)
                continue;
            // Tested before isWindow(), as a QMenu is a window too and would otherwise be skipped.
            if (auto* menu = qobject_cast<QMenu*>(widget))
                AddScope(menu);
            else if (!widget->isWindow()) {
                AddCaptions(widget, captions);
                AddChildren(widget, captions);
            }
        }
    }

    // The captions through which a control takes Alt and a letter.
    void AddCaptions(QWidget* widget, QStringList& captions)
    {
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            AddActions(bar->actions(), captions);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            captions << button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            captions << label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            captions << group->title();
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
    }

    QList<TScope> Scopes;
    QList<const QWidget*> Seen;
};

// Every letter that two captions of one scope share, as "Alt+К: «&Картотека» «&Копировать»".
QStringList Clashes(const TScope& scope)
{
    QMap<QString, QStringList> byKey;
    for (const QString& caption : scope.Captions) {
        // Gives Alt+letter in upper case, so "&Да" and "&да" make the same key. It is empty for a
        // caption without a mnemonic, and "&&" counts as a plain ampersand.
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty())
            byKey[key.toString()] << QStringLiteral("«%1»").arg(caption);
    }
    QStringList clashes;
    // A letter gives one entry however many captions share it, and the map's order keeps the
    // report the same from run to run.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << scope.Name + u' ' + it.key() + QStringLiteral(": ") + it.value().join(u' ');
    return clashes;
}

// The main window on the delivered data, with the values panel and the critical points window open.
struct Program {
    // Declared before Form and so destroyed after it: the directory is still there while the
    // window shuts down.
    TempWorkDir Dir;
    std::unique_ptr<TMainWindow> Form;
    Program()
    {
        Dir.CopyDeliveredData();
        Form = std::make_unique<TMainWindow>(Dir.Path(), Dir.FilePath(QStringLiteral("store")));
        Form->StartPersonBook(PersonOption({QStringLiteral("kelvora")}));
        Form->ValuesSide().SetShown(true);
        Form->mnListKritPointClick();
    }
    // The functions put off the work, so only the window asked for is fetched. An unknown name
    // makes at() throw.
    QWidget* Window(const QString& name)
    {
        const std::map<QString, std::function<QWidget*()>> windows{
            {"main window", [this]() -> QWidget* { return Form.get(); }},
            {"initial data", [this]() -> QWidget* { return &Form->StartDanDialog(); }},
            {"person book", [this]() -> QWidget* { return &Form->PersonBook().Dialog(); }},
            {"person card", [this]() -> QWidget* { return &Form->PersonBook().Dialog().Card(); }},
            {"comparison", [this]() -> QWidget* { return &Form->Comparison().Dialog(); }},
            {"chart export", [this]() -> QWidget* { return &Form->ChartExport().Dialog(); }},
            {"critical points", [this]() -> QWidget* { return Form->findChild<TCritPointsWindow*>(); }},
            {"interval", [this]() -> QWidget* { return &Form->ViewKritPointDialog(); }},
            {"note editor", [this]() -> QWidget* { return &Form->SaveInfoPointDialog(); }},
            {"date labels", [this]() -> QWidget* { return &Form->DataViewDialog(); }},
            {"line editor", [this]() -> QWidget* { return &Form->AddLineDialog(); }},
            {"planets", [this]() -> QWidget* { return &Form->SetPaintPlanetDialog(); }},
            {"about", [this]() -> QWidget* { return &Form->AboutDialog(); }},
            {"help", []() -> QWidget* { return HelpWindow(); }},
        };
        return windows.at(name)();
    }
};
}  // namespace

class TestMnemonics : public QObject {
    Q_OBJECT
private slots:
    void uniqueWithinEachWindow_data();
    void uniqueWithinEachWindow();
    void clashFound();
};

void TestMnemonics::uniqueWithinEachWindow_data()
{
    QTest::addColumn<QString>("window");
    // These names must match the keys in Program::Window().
    for (const char* window :
        {"main window", "initial data", "person book", "person card", "comparison", "chart export", "critical points",
            "interval", "note editor", "date labels", "line editor", "planets", "about", "help"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

// Within one window, or one menu, no two controls share Alt and a letter: the second would never be reached. The
// main window is walked with its menus, its pop-up menus and whatever panels and tool bars it holds.
void TestMnemonics::uniqueWithinEachWindow()
{
    QFETCH(QString, window);
    // Stands before Program, so it is in place while the main window starts and goes away after
    // it.
    MessageRecorder quiet;
    Program program;
    QWidget* shown = program.Window(window);
    QVERIFY(shown);
    QStringList clashes;
    for (const TScope& scope : TScopeWalk().Walk(shown))
        clashes << Clashes(scope);
    // The text lists every clash found in the window, so one run shows all that has to be changed.
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

// The walk sees a clash where there is one, in a window and in a menu.
void TestMnemonics::clashFound()
{
    // The parent comes first: the widgets declared after it are destroyed before it and leave its
    // child list, so it doesn't try to delete objects on the stack.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно"));
    QLabel label(QStringLiteral("&Поиск:"), &window);
    QLineEdit search(&window);
    label.setBuddy(&search);
    QLabel plain(QStringLiteral("&Без спутника"), &window);
    QGroupBox group(QStringLiteral("&Группа"), &window);
    // Lies one level deeper, inside the group box, and shares П with the search label: the walk
    // has to carry captions up to the window's scope.
    auto* box = new QPushButton(QStringLiteral("Открывать &последнего"), &group);
    QMenu menu(QStringLiteral("Меню"), &window);
    menu.addAction(QStringLiteral("&Да"));
    // A lower-case letter against the capital in "&Да", while "&&Нет" below has no mnemonic and
    // must not appear.
    menu.addAction(QStringLiteral("&да, ещё"));
    menu.addAction(QStringLiteral("&&Нет"));
    const QList<TScope> scopes = TScopeWalk().Walk(&window);
    // One scope for the window and one for the menu; the group box doesn't make its own.
    QCOMPARE(scopes.size(), 2);
    QStringList clashes;
    for (const TScope& scope : scopes)
        clashes << Clashes(scope);
    // The menu's clash comes first because its scope is finished while the window is still being
    // walked.
    QCOMPARE(clashes,
        (QStringList{QStringLiteral("menu Меню Alt+Д: «&Да» «&да, ещё»"),
            QStringLiteral("Окно Alt+П: «&Поиск:» «Открывать &последнего»")}));
    QVERIFY(box);
}

QTEST_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
