#pragma once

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
