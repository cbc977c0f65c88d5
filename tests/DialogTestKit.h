#pragma once

#include <QApplication>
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
