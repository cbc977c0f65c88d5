#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "TempWorkDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
const QString DeliveredHelp = QStringLiteral(KELVORA_DATA "/Kelvora.hlp");
// A topic none of the cases expects, shown before each, so that a key that does nothing is seen.
constexpr int UnrelatedTopic = 2000;

// The help window on the delivered file, hidden, showing the unrelated topic.
THelpViewer* HiddenViewer()
{
    THelpViewer* viewer = HelpWindow();
    viewer->SetHelpFile(DeliveredHelp);
    viewer->ShowTopic(UnrelatedTopic);
    viewer->hide();
    return viewer;
}

// The topic the help window shows once it is open; 0 while it stays hidden.
int OpenTopic()
{
    return HelpWindow()->isVisible() ? HelpWindow()->CurrentTopic() : 0;
}

std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir)
{
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    auto form = std::make_unique<TMainWindow>(dir.Path(), dir.FilePath(QStringLiteral("store")));
    return ShowActive(*form) ? std::move(form) : nullptr;
}

QMenu* MenuOf(const TMainWindow& form, const QString& title)
{
    for (QAction* action : form.menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

QAction* ItemOf(const QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Runs step on the modal window in front once it is shown and active, while trigger runs the modal loop;
// step returns true when it is done with the window.
void WhileModal(const std::function<void()>& trigger, const std::function<bool(QWidget*)>& step)
{
    QTimer driver;
    bool done = false;
    int ticks = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A window that never comes up right must not hang the run.
        if (!done && ++ticks > 250 && modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            return;
        }
        if (done || !modal || !modal->isVisible() || QApplication::activeWindow() != modal)
            return;
        done = step(modal);
    });
    driver.start(20);
    trigger();
    driver.stop();
    QVERIFY(done);
}

// The point of a widget's spot in the coordinates of its top-level window, for input through the window system.
QPoint InWindow(const QWidget* widget, QPoint at)
{
    return widget->window()->mapFromGlobal(widget->mapToGlobal(at));
}
}  // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void menuItemKeyOpensItsTopic_data();
    void menuItemKeyOpensItsTopic();
    void printDialogKey_data();
    void printDialogKey();
    void messageBoxKey_data();
    void messageBoxKey();
    void helpOpenedBeforeModalStaysUsable_data();
    void helpOpenedBeforeModalStaysUsable();
};

void TestHelp::menuItemKeyOpensItsTopic_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");  // empty: the menu is open with nothing highlighted
    QTest::addColumn<int>("topic");
    QTest::newRow("initial data") << "&Ввод"
                                  << "&Начальные данные" << 4;
    QTest::newRow("print") << "&Ввод"
                           << "&Печать" << 9;
    QTest::newRow("input menu, nothing highlighted") << "&Ввод" << QString() << 7;
    QTest::newRow("scale takes its menu's topic") << "&Ввод"
                                                  << "&Масштаб" << 7;
    QTest::newRow("base planets") << "&Редактирование"
                                  << "&Прорисовка базовых планет" << 8;
    QTest::newRow("font takes the window's topic") << "&Редактирование"
                                                   << "&Шрифт" << 100;
    QTest::newRow("the program") << "?"
                                 << "&Ксантира" << 200;
    QTest::newRow("help") << "?"
                          << "&Справка" << 100;
    QTest::newRow("about") << "?"
                           << "&О программе" << 100;
    QTest::newRow("values panel") << "&Информация"
                                  << "Значения линий" << 3020;
}

void TestHelp::menuItemKeyOpensItsTopic()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(int, topic);
    HiddenViewer();
    TempWorkDir dir;
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QMenu* open = MenuOf(*form, menu);
    QVERIFY(open);
    form->menuBar()->setActiveAction(open->menuAction());
    QTRY_VERIFY(open->isVisible());
    if (!item.isEmpty()) {
        QAction* highlighted = ItemOf(open, item);
        QVERIFY(highlighted);
        open->setActiveAction(highlighted);
    }
    QTest::keyClick(open, Qt::Key_F1);
    QCOMPARE(OpenTopic(), topic);
    // The key asks for help only: the item's command does not run.
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(!open->isVisible());
}

void TestHelp::printDialogKey_data()
{
    QTest::addColumn<bool>("list");  // the critical points list's print button, else the chart's
    QTest::newRow("chart") << false;
    QTest::newRow("critical points list") << true;
}

void TestHelp::printDialogKey()
{
    QFETCH(bool, list);
    HiddenViewer();
    TempWorkDir dir;
    const auto form = ShowForm(dir);
    QVERIFY(form);
    if (list)
        form->mnListKritPointClick();
    int topic = 0;
    bool stayedOpen = false;
    WhileModal([&] { list ? form->CritPointsWindow()->sbPrintClick() : form->PrintClick(); },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog)
                return false;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_F1);
            topic = OpenTopic();
            stayedOpen = dialog->isVisible();
            dialog->reject();
            return true;
        });
    QCOMPARE(topic, 600);
    QVERIFY(stayedOpen);
}

void TestHelp::messageBoxKey_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("topic");  // what F1 opens; 0: nothing
    QTest::newRow("OK and Help") << int(MsgButtons::OkHelp) << 700 << 700;
    QTest::newRow("Yes, No and Help") << int(MsgButtons::YesNoHelp) << 300 << 300;
    QTest::newRow("Yes, No, Cancel and Help") << int(MsgButtons::YesNoCancelHelp) << 1400 << 1400;
    QTest::newRow("no Help button") << int(MsgButtons::Ok) << 700 << 0;
}

void TestHelp::messageBoxKey()
{
    QFETCH(int, buttons);
    QFETCH(int, context);
    QFETCH(int, topic);
    HiddenViewer();
    InstallMessageBoxes();
    int step = 0;
    int opened = -1;
    // The Help button closes the box for a moment and opens it again: the second showing ends the case.
    WhileModal(
        [&] {
            ShowMessage({QStringLiteral("Текст"), QString(), MsgIcon::Error, MsgButtons(buttons), context});
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            if (step == 0) {
                step = 1;
                QTest::keyClick(box, Qt::Key_F1);
                if (topic != 0)
                    return false;
            }
            opened = OpenTopic();
            box->done(QDialog::Rejected);
            return true;
        });
    SetMessageHandler(nullptr);
    QCOMPARE(opened, topic);
}

void TestHelp::helpOpenedBeforeModalStaysUsable_data()
{
    QTest::addColumn<bool>("nested");  // a message box over the dialog as well
    QTest::newRow("a dialog") << false;
    QTest::newRow("a message box over a dialog") << true;
}

void TestHelp::helpOpenedBeforeModalStaysUsable()
{
    QFETCH(bool, nested);
    THelpViewer* viewer = HiddenViewer();
    // Small enough for the topic to need scrolling.
    viewer->resize(520, 260);
    ShowHelpTopic(nullptr, 100);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QListWidget* contents = &Control<QListWidget>(*viewer, "lbContents");
    QListWidgetItem* target = nullptr;
    for (int row = 0; row < contents->count(); ++row)
        if (contents->item(row)->data(Qt::UserRole).toInt() == 800)
            target = contents->item(row);
    QVERIFY(target);
    QScrollBar* bar = Control<QTextBrowser>(*viewer, "Browser").verticalScrollBar();
    int topic = 0;
    int scrolled = 0;
    // Input as the window system gives it, which a modal window in front would hold back.
    const auto useHelp = [&] {
        const QRect item = contents->visualItemRect(target);
        QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, InWindow(contents->viewport(), item.center()));
        topic = viewer->CurrentTopic();
        bar->setValue(0);
        const QPoint lowTrack(bar->width() / 2, bar->height() - bar->width() - 4);
        QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, InWindow(bar, lowTrack));
        scrolled = bar->value();
    };
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        if (nested) {
            QMessageBox box(&dialog);
            box.setText(QStringLiteral("Текст"));
            QTimer::singleShot(0, &box, [&] {
                useHelp();
                box.done(0);
            });
            box.exec();
        } else {
            useHelp();
        }
        dialog.done(0);
    });
    dialog.exec();
    QCOMPARE(topic, 800);
    QVERIFY(bar->maximum() > 0);
    QVERIFY(scrolled > 0);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
