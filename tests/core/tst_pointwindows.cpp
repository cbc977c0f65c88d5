/*
 * Checks the widths of the windows around critical points: how degrees become days, which degrees
 * may be entered, and how the settings are kept in the ini file. A width is a share of the line's
 * period, so the same degrees mean hours for a fast line and months for a slow one. The file tests
 * write raw bytes, read them with ReadPointWindows and compare the bytes or values after
 * WritePointWindows.
 */
#include "IniFile.h"
#include "PointWindows.h"
#include "TempWorkDir.h"

#include <QTest>

class TestPointWindows : public QObject {
    Q_OBJECT
private slots:
    void halfWidthIsThePeriodsShare_data();
    void halfWidthIsThePeriodsShare();
    void degreesChecked_data();
    void degreesChecked();
    void untouchedFileKeepsItsBytes();
    void changedWindowsRoundTrip();
    void badStoredValuesFallBackToDefaults();
};

void TestPointWindows::halfWidthIsThePeriodsShare_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("period");
    QTest::addColumn<double>("halfDays");
    // The Moon's ±3° is about ±5.5 hours; Saturn's about ±90 days.
    QTest::newRow("Moon, maximum") << int(TPointKind::Max) << 27.321582 << 27.321582 * 3 / 360;
    QTest::newRow("Saturn, start") << int(TPointKind::Start) << 10759.22 << 10759.22 * 3 / 360;
    // The main points default to 3 degrees each side, the fine fractions to 1: 686.98 / 360 is
    // about 1.9 days.
    QTest::newRow("Mars, 1/16") << int(TPointKind::Sixteenth) << 686.98 << 686.98 / 360;
    QTest::newRow("Sun, 1/32") << int(TPointKind::ThirtySecond) << 365.25 << 365.25 / 360;
}

void TestPointWindows::halfWidthIsThePeriodsShare()
{
    QFETCH(int, kind);
    QFETCH(double, period);
    QFETCH(double, halfDays);
    const TPointWindows windows;
    QCOMPARE(windows.HalfWidthDays(TPointKind(kind), period), halfDays);
    const TPointWindowSpan span = PointWindowSpan(windows, TPointKind(kind), period, 100.0);
    // The moment lies in the middle of the span, and 100.0 is just a convenient Julian day.
    // QCOMPARE allows doubles a tiny relative difference, so rounding does not matter.
    QCOMPARE(span.From, 100.0 - halfDays);
    QCOMPARE(span.To, 100.0 + halfDays);
    // Only the Moon's row passes this condition; 27.321582 * 3 / 360 * 24 is 5.464 hours.
    if (kind == int(TPointKind::Max) && period < 30)
        QVERIFY(std::abs(halfDays * 24 - 5.46) < 0.01);
}

void TestPointWindows::degreesChecked_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<bool>("ok");
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("half step") << 2.5 << true;
    // The range is 0 to 45 with both ends allowed, in steps of a half: 45.5 is on the step but too
    // large, 1.25 in range but off the step.
    QTest::newRow("the top") << 45.0 << true;
    QTest::newRow("above") << 45.5 << false;
    QTest::newRow("negative") << -0.5 << false;
    QTest::newRow("off the step") << 1.25 << false;
    // NaN compares false with everything, so a check that only looks for values out of range would
    // let it through.
    QTest::newRow("not a number") << std::nan("") << false;
}

void TestPointWindows::degreesChecked()
{
    QFETCH(double, typed);
    QFETCH(bool, ok);
    QCOMPARE(CheckWindowDegrees(typed).has_value(), ok);
}

void TestPointWindows::untouchedFileKeepsItsBytes()
{
    TempWorkDir dir;
    const QByteArray bytes = "[Lines]\r\nMashtab=2\r\n";
    dir.Write(QStringLiteral("kelvora.ini"), bytes);
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    const TPointWindows read = ReadPointWindows(ini);
    QCOMPARE(read, TPointWindows{});
    // Writing defaults to a file without these keys must add nothing, so the bytes stay as they
    // were.
    WritePointWindows(ini, read);
    QCOMPARE(dir.Read(QStringLiteral("kelvora.ini")), bytes);
}

void TestPointWindows::changedWindowsRoundTrip()
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\nMashtab=2\r\n");
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    TPointWindows windows;
    windows.Shown = true;
    windows.Degrees[size_t(TPointKind::Min)] = 7.5;
    windows.Degrees[size_t(TPointKind::Eighth)] = 0;
    WritePointWindows(ini, windows);
    const QByteArray written = dir.Read(QStringLiteral("kelvora.ini"));
    QVERIFY(written.contains("flPointWindows=1"));
    QVERIFY(written.contains("WindowMin=7.5"));
    QVERIFY(written.contains("Window8=0"));
    // Once something differs from the defaults, unchanged widths are written as well.
    QVERIFY(written.contains("WindowMax=3"));
    // A new IniFile reads from the disk, so the comparison does not rest on values held by ini.
    QCOMPARE(ReadPointWindows(IniFile(dir.FilePath(QStringLiteral("kelvora.ini")))), windows);
}

void TestPointWindows::badStoredValuesFallBackToDefaults()
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\nWindowMax=90\r\nWindow16=abc\r\nWindowMin=1.5\r\n");
    const TPointWindows read = ReadPointWindows(IniFile(dir.FilePath(QStringLiteral("kelvora.ini"))));
    // Each value falls back alone: 90 is above 45 and abc is no number, while the good 1.5 beside
    // them is kept. With no flag stored, the windows stay hidden.
    QCOMPARE(read.DegreesOf(TPointKind::Max), 3.0);
    QCOMPARE(read.DegreesOf(TPointKind::Sixteenth), 1.0);
    QCOMPARE(read.DegreesOf(TPointKind::Min), 1.5);
    QVERIFY(!read.Shown);
}

QTEST_GUILESS_MAIN(TestPointWindows)
#include "tst_pointwindows.moc"
