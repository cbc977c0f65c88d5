/*
 * Tests the point windows dialog first on its own and then through the main window's menu item.
 * The standalone tests fill the dialog or set its fields, call OkClick and read Windows back, so
 * validation is checked without a modal loop. The menu test follows one change from the dialog
 * through the command into the model, the open list and the ini file. Each test builds its own
 * dialog or form, so none depends on another's state.
 */
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "HelpService.h"
#include "HelpTopics.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "PointWindowsCommand.h"
#include "PointWindowsDialog.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

class TestPointWindowsDialog : public QObject {
    Q_OBJECT
private slots:
    void fieldsAsTheKindsNeed();
    void fillAndReadBack();
    void offStepRefused();
    void menuItemSetsTheModel();
};

void TestPointWindowsDialog::fieldsAsTheKindsNeed()
{
    TPointWindowsDialog dialog;
    QCOMPARE(HelpContextOf(&dialog), Kelvora::Help::PointWindows);
    QCOMPARE(Control<QCheckBox>(dialog, "cbShown").text(), QStringLiteral("Показывать окна"));
    for (TPointKind kind : PointKinds) {
        const QDoubleSpinBox* field = dialog.Field(kind);
        QCOMPARE(field->objectName(), QStringLiteral("ed") + PointWindowKey(kind));
        QCOMPARE(field->minimum(), 0.0);
        QCOMPARE(field->maximum(), 45.0);
        QCOMPARE(field->singleStep(), 0.5);
        QCOMPARE(field->decimals(), 1);
    }
    // The defaults: 3° for the main kinds, 1° for the fractions.
    QCOMPARE(dialog.Windows(), TPointWindows{});
}

void TestPointWindowsDialog::fillAndReadBack()
{
    TPointWindowsDialog dialog;
    TPointWindows windows;
    windows.Shown = true;
    // Takes in both ends of the 0 to 45 range, and each value is a multiple of 0.5, so OkClick has
    // nothing to refuse.
    windows.Degrees = {0, 45, 2.5, 3, 0.5, 7, 1};
    dialog.Fill(windows);
    QVERIFY(dialog.OkClick());
    QCOMPARE(dialog.Windows(), windows);
}

void TestPointWindowsDialog::offStepRefused()
{
    TPointWindowsDialog dialog;
    dialog.show();
    // The focus check below needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // 1.3 lies in range and fits one decimal, so the spin box keeps it unrounded; only the 0.5
    // step rules it out, and that is left to OkClick.
    dialog.Field(TPointKind::Sixteenth)->setValue(1.3);
    MessageRecorder messages;
    QVERIFY(!dialog.OkClick());
    QCOMPARE(messages.Messages.size(), 1);
    QCOMPARE(messages.Messages[0].HelpContext, Kelvora::Help::PointWindows);
    QCOMPARE(QApplication::focusWidget(), dialog.Field(TPointKind::Sixteenth));
    dialog.Field(TPointKind::Sixteenth)->setValue(1.5);
    QVERIFY(dialog.OkClick());
    // Still the one message from the refusal: accepting 1.5 adds none.
    QCOMPARE(messages.Messages.size(), 1);
}

void TestPointWindowsDialog::menuItemSetsTheModel()
{
    // Declared before the form so that the directory outlives the window using its files.
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QAction* item = form.findChild<QAction*>(QStringLiteral("mnPointWindows"));
    QVERIFY(item);
    // After every item of the edit menu.
    QMenu* edit = qobject_cast<QMenu*>(item->parent());
    QVERIFY(edit);
    QCOMPARE(edit->actions().last(), item);
    QCOMPARE(HelpContextOf(item), Kelvora::Help::PointWindows);

    // A save by a user who never opened the dialog writes none of the windows' keys.
    QVERIFY(form.SaveSettings());
    const QByteArray untouched = dir.Read(QStringLiteral("kelvora.ini"));
    // The one substring covers both the flPointWindows flag and the per-kind keys such as
    // WindowMax.
    QVERIFY(!untouched.contains("Window"));

    // An open list, built before the windows are shown.
    form.mnListKritPointClick();
    TCritPointsWindow* list = form.CritPointsWindow();
    QVERIFY(list);
    list->ShowKritPoints(0, 30, false);
    const QString before = list->ListText();
    QVERIFY(!before.contains(QStringLiteral(" – ")));

    QSignalSpy changed(&form.PointWindows(), &TPointWindowsCommand::Changed);
    // Queued before the trigger because trigger() returns only after the dialog closes; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&form] {
        TPointWindowsDialog& dialog = form.PointWindows().Dialog();
        Control<QCheckBox>(dialog, "cbShown").setChecked(true);
        dialog.Field(TPointKind::Max)->setValue(5);
        dialog.accept();
    });
    item->trigger();
    QCOMPARE(changed.count(), 1);
    QVERIFY(form.Model().PointWindows.Shown);
    QCOMPARE(form.Model().PointWindows.DegreesOf(TPointKind::Max), 5.0);
    QVERIFY(form.Model().Modified);
    // The list shows the same entries, each with its window.
    const QStringList was = before.split(u'\n');
    // The list is not refilled here, so the new text must come from the change itself.
    const QStringList now = list->ListText().split(u'\n');
    QCOMPARE(now.size(), was.size());
    // The window is added after the entry's old text, which stays as the prefix.
    QVERIFY(now.first().startsWith(was.first()));
    QVERIFY(now.first().contains(QStringLiteral(" – ")));
    QVERIFY(form.SaveSettings());
    const QByteArray saved = dir.Read(QStringLiteral("kelvora.ini"));
    QVERIFY2(saved.contains("flPointWindows=1") && saved.contains("WindowMax=5"), saved.constData());

    // The same windows again change nothing.
    QTimer::singleShot(0, [&form] { form.PointWindows().Dialog().accept(); });
    item->trigger();
    // The dialog was accepted unedited, so the count stays at 1 from the first run.
    QCOMPARE(changed.count(), 1);
}

QTEST_MAIN(TestPointWindowsDialog)
#include "tst_pointwindowsdialog.moc"
