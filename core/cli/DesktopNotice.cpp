/*
 * Sends one notification in a blocking D-Bus call and turns each way it can fail into a translated
 * reason; an empty optional means the service replied.
 */
#include "DesktopNotice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariantMap>

std::optional<QString> SendDesktopNotice(const QString& summary, const QString& body)
{
    // Without an address Qt would guess one, and a script run by a timer has no business on another's bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QCoreApplication::translate("DesktopNotice", "нет сеанса D-Bus (DBUS_SESSION_BUS_ADDRESS не задан)");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QCoreApplication::translate("DesktopNotice", "нет связи с сеансовой шиной D-Bus: %1")
            .arg(bus.lastError().message());
    QDBusInterface service(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"), bus);
    // The casts matter: the call's signature is built from the argument types, and the service
    // expects an unsigned id and a signed timeout. Id 0 replaces no earlier notice, and -1 leaves
    // the display time to the service.
    const QDBusReply<uint> reply = service.call(QStringLiteral("Notify"), QStringLiteral("Kelvora"), uint(0),
        QStringLiteral("kelvora"), summary, body, QStringList(), QVariantMap(), int(-1));
    if (!reply.isValid())
        return QCoreApplication::translate("DesktopNotice", "служба уведомлений не ответила: %1")
            .arg(reply.error().message());
    return std::nullopt;
}
