/*
 * Sets up the application object: its name, the accessible names for its widgets, and a guard
 * around event delivery. Exceptions of the handled types thrown by an event handler are caught in
 * notify, shown as a message where one is due, and the event loop goes on.
 */
#include "Application.h"

#include "AccessibleNames.h"
#include "Constants.h"
#include "KelvoraError.h"
#include "Messages.h"

#include <QLocale>

KelvoraApplication::KelvoraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kelvora"));
    InstallAccessibleNames(*this);
}

bool KelvoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        // The command has already told the user why it stopped.
    } catch (const KelvoraError& error) {
        ShowError(error.Message, Kelvora::Help::None);
    } catch (const std::exception& error) {
        ShowError(QCoreApplication::translate("KelvoraApplication", "Непредвиденная ошибка: %1")
                      .arg(QString::fromLocal8Bit(error.what())),
            Kelvora::Help::None);
    }
    // Reached only after a caught exception: the event counts as not handled.
    return false;
}
