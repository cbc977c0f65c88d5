/*
 * Runs the built program as a child process with `upcoming … --notify` and checks the desktop
 * notification it sends, its console output and its exit code. The test process itself plays the
 * notification service: `initTestCase` puts a recording object on the session bus once, and each
 * data row then claims or gives up the service name before starting the child. While the test
 * waits for the child to finish, its event loop delivers the D-Bus call to `Notify`, which stores
 * the arguments in `Notices`. The row then compares that record with the expected body.
 */
#include "TempWorkDir.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

// Runs on a private session bus of its own (dbus-run-session), where it is the notification service.

namespace {
struct TNotice {
    QString App;
    QString Icon;
    QString Summary;
    QString Body;
};

// What the service was sent.
class TNotices : public QObject {
    Q_OBJECT
public:
    std::vector<TNotice> Received;
};

// Exposes its public slots on the bus under the interface named in `Q_CLASSINFO`. The recorder is
// both its parent and its target, so the adaptor made with `new` is deleted together with the
// recorder.
class TNotificationsAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit TNotificationsAdaptor(TNotices* notices) : QDBusAbstractAdaptor(notices), Notices(notices) {}

public slots:
    uint Notify(const QString& app, uint /*replaces*/, const QString& icon, const QString& summary, const QString& body,
        const QStringList& /*actions*/, const QVariantMap& /*hints*/, int /*timeout*/)
    {
        // The push comes before the size is read, so the ids handed back start at 1 and 0 is never
        // returned.
        Notices->Received.push_back({app, icon, summary, body});
        return static_cast<uint>(Notices->Received.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    TNotices* Notices;
};

const QString Service = QStringLiteral("org.freedesktop.Notifications");
}  // namespace

class TestDesktopNotice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noticeArrives_data();
    void noticeArrives();

private:
    TNotices Notices;
};

void TestDesktopNotice::initTestCase()
{
    // A skip in `initTestCase` skips every row, so without a bus the test neither fails nor
    // touches anything.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("no session bus: run under dbus-run-session");
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    new TNotificationsAdaptor(&Notices);
    // Only the object path is registered here. The service name is claimed row by row, so that one
    // row can run with nobody owning it.
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &Notices));
}

void TestDesktopNotice::noticeArrives_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("bus");      // whether the program is given the session bus
    QTest::addColumn<bool>("service");  // whether the notification service is on it
    QTest::addColumn<QString>("body");  // empty: no notification arrives
    QTest::addColumn<QString>("error");
    QTest::newRow("today's points") << "2027-1-9T0:0:0" << true << true
                                    << "Сегодня: 09:06 Сатурн макс.; 11:03 Луна (муж) макс." << QString();
    QTest::newRow("tomorrow's, today's passed")
        << "2027-1-8T16:0:0" << true << true << "Завтра: 09:06 Сатурн макс.; 11:03 Луна (муж) макс." << QString();
    QTest::newRow("none") << "2027-1-12T22:0:0" << true << true << "Сегодня и завтра точек нет" << QString();
    QTest::newRow("no session bus")
        << "2027-1-9T0:0:0" << false << true << QString()
        << "kelvora: уведомление не отправлено: нет сеанса D-Bus (DBUS_SESSION_BUS_ADDRESS не задан)\n";
    QTest::newRow("no notification service") << "2027-1-9T0:0:0" << true << false << QString()
                                             << "kelvora: уведомление не отправлено: служба уведомлений не ответила: ";
}

void TestDesktopNotice::noticeArrives()
{
    QFETCH(QString, at);
    QFETCH(bool, bus);
    QFETCH(bool, service);
    QFETCH(QString, body);
    QFETCH(QString, error);
    QDBusConnection session = QDBusConnection::sessionBus();
    // All rows share one connection, so a name claimed by the row before is still held and has to
    // be released for the row without a service.
    if (service)
        QVERIFY(session.registerService(Service));
    else
        session.unregisterService(Service);
    // The recorder outlives the rows; a notice left from the row before would spoil the count.
    Notices.Received.clear();
    TempWorkDir dir;
    dir.CopyDeliveredData();
    QProcess kelvora;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child's environment loses the address; the connection of the test itself stays up.
    if (!bus)
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    kelvora.setProcessEnvironment(environment);
    kelvora.setWorkingDirectory(dir.Path());
    // The spy is made before the start so that an early finish cannot be missed.
    const QSignalSpy finished(&kelvora, &QProcess::finished);
    kelvora.start(QStringLiteral(KELVORA_BINARY),
        {QStringLiteral("upcoming"), QStringLiteral("--birth"), QStringLiteral("1990-3-15T8:30:0"),
            QStringLiteral("--sex"), QStringLiteral("m"), QStringLiteral("--at"), at, QStringLiteral("--days"),
            QStringLiteral("3"), QStringLiteral("--notify")});
    // The service answers from this event loop while the program waits for it.
    QVERIFY(const_cast<QSignalSpy&>(finished).wait(60000));
    QCOMPARE(kelvora.exitStatus(), QProcess::NormalExit);
    // An unsent notification is not a failure of the command: the error rows expect exit code 0 as
    // well.
    QCOMPARE(kelvora.exitCode(), 0);
    const QString out = QString::fromUtf8(kelvora.readAllStandardOutput());
    const QString err = QString::fromUtf8(kelvora.readAllStandardError());
    // The days are printed whatever became of the notification.
    QVERIFY2(
        out.contains(QStringLiteral("Суббота, 09.01.2027")) || body == u"Сегодня и завтра точек нет", qPrintable(out));
    // Only the beginning of the message is fixed, as the service row ends where the bus's own
    // reason follows. The expected text without a session bus already holds its line end, so with
    // exactly one line end allowed that match is exact.
    if (error.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.startsWith(error) && err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
    if (body.isEmpty()) {
        QVERIFY(Notices.Received.empty());
        return;
    }
    // Exactly one: a second notice for the same run would fail here.
    QCOMPARE(Notices.Received.size(), size_t(1));
    const TNotice& notice = Notices.Received.front();
    QCOMPARE(notice.App, QStringLiteral("Kelvora"));
    QCOMPARE(notice.Icon, QStringLiteral("kelvora"));
    QCOMPARE(notice.Summary, QStringLiteral("Точки сегодня и завтра"));
    QCOMPARE(notice.Body, body);
}

QTEST_GUILESS_MAIN(TestDesktopNotice)
#include "tst_desktopnotice.moc"
