#pragma once

#include "HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Focus is only real in an active window; the window system may report the activation before the
// application takes it over, so both are waited for.
inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window)
        && QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// A window whose own F1 does something else: a window it owns must keep its F1 to itself.
struct HelpKeyOwner {
    HelpKeyOwner()
    {
        Help.setShortcut(Qt::Key_F1);
        Window.addAction(&Help);
    }
    QWidget Window;
    QAction Help{&Window};
    QSignalSpy HelpUsed{&Help, &QAction::triggered};
};

// How a user asks for help in a dialog: a click on its help button, or F1 where the focus is.
enum class HelpAsk { Click, Key };

// The topic the help window shows once help is asked from target, its window shown and active; 0 when the help
// window stays closed, -1 when topic `before` or the window cannot be shown. The help window shows `before` first
// and is hidden, so a request that opens nothing, or the wrong topic, is seen.
inline int HelpTopicAskedFrom(QWidget* target, HelpAsk ask, int before = 100)
{
    THelpViewer* help = HelpWindow();
    if (!help->ShowTopic(before))
        return -1;
    help->hide();
    if (!ShowActive(*target->window()))
        return -1;
    if (ask == HelpAsk::Click) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else {
        // An editable box passes the focus on to its edit field, where the key then goes.
        target->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_F1);
    }
    return help->isVisible() ? help->CurrentTopic() : 0;
}
