/*
 * Checks the arithmetic between calendar moments and Julian days, the folding of angles into one
 * turn, and the reading of a bounded whole number from typed text. Apart from reformGapRunsOn, the
 * tests are tables: a _data method fills rows and its partner runs once for each. Two sweeps go
 * further and take each second of chosen days, and each day of chosen years, through DateToJD and
 * back through JDToDate. The expected calendar is Julian up to 4 October 1582 and Gregorian from
 * 15 October, with a year 0 and negative years before it.
 */
#include "Calendar.h"
#include "DateKit.h"
#include "KelvoraError.h"
#include "MessageRecorder.h"
#include "ReadIntEdit.h"

#include <QTest>

#include <cmath>

class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void dateToJD_data();
    void dateToJD();
    void jdToDate_data();
    void jdToDate();
    void everyWholeSecondComesBack_data();
    void everyWholeSecondComesBack();
    void roundTripEveryDay_data();
    void roundTripEveryDay();
    void reformGapRunsOn();
    void normAngle_data();
    void normAngle();
    void readIntEdit_data();
    void readIntEdit();
};

void TestCalendar::dateToJD_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("jd");
    QTest::newRow("J2000 noon") << 2000 << 1 << 1 << 12.0 << 2451545.0;
    QTest::newRow("1999-12-31 midnight") << 1999 << 12 << 31 << 0.0 << 2451543.5;
    QTest::newRow("first Gregorian day") << 1582 << 10 << 15 << 0.0 << 2299160.5;
    // 4 October 1582 comes exactly one day before 15 October, 2299159.5 against 2299160.5: the
    // Julian day count has no gap where the calendar has one.
    QTest::newRow("last Julian day") << 1582 << 10 << 4 << 0.0 << 2299159.5;
    QTest::newRow("JD zero") << -4712 << 1 << 1 << 12.0 << 0.0;
    QTest::newRow("year 0") << 0 << 1 << 1 << 0.0 << 1721057.5;
    // Year -1 is a common year directly before year 0, so the two rows differ by 1721057.5 -
    // 1720692.5 = 365 days.
    QTest::newRow("year -1") << -1 << 1 << 1 << 0.0 << 1720692.5;
    // Hours carry a fraction: 19.44 / 24 = 0.81 of a day, added to the midnight value 2436115.5.
    QTest::newRow("Sputnik") << 1957 << 10 << 4 << 19.44 << 2436116.31;
    QTest::newRow("1 March 2001") << 2001 << 3 << 1 << 0.0 << 2451969.5;
    QTest::newRow("leap day 2000") << 2000 << 2 << 29 << 0.0 << 2451603.5;
    QTest::newRow("year -6001") << -6001 << 1 << 1 << 0.0 << -470807.5;
    // A day beyond the month's end is counted on, not refused: 31 February 2001 is 3 March, two
    // days after the 2451969.5 of 1 March.
    QTest::newRow("31 February runs into March") << 2001 << 2 << 31 << 0.0 << 2451971.5;
}

void TestCalendar::dateToJD()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(double, hours);
    QFETCH(double, jd);
    // For doubles QCOMPARE allows a relative difference of 1e-12, about 0.2 seconds at today's
    // Julian days. Against an expected 0 it allows none, so the "JD zero" row must come out exact.
    QCOMPARE(DateToJD(DateAtHours(year, month, day, hours)), jd);
}

void TestCalendar::jdToDate_data()
{
    QTest::addColumn<double>("jd");
    QTest::addColumn<QString>("expected");
    QTest::newRow("J2000 noon") << 2451545.0 << "2000-01-01 12:00:00";
    QTest::newRow("J2000 midnight") << 2451544.5 << "2000-01-01 00:00:00";
    // The fraction .31 counts from noon, so from midnight it is 0.81 of a day, or 19.44 hours:
    // 0.44 hours is 26.4 minutes, which gives 19:26:24.
    QTest::newRow("Sputnik") << 2436116.31 << "1957-10-04 19:26:24";
    QTest::newRow("first Gregorian day") << 2299160.5 << "1582-10-15 00:00:00";
    QTest::newRow("last Julian day") << 2299159.5 << "1582-10-04 00:00:00";
    QTest::newRow("JD zero") << 0.0 << "-4712-01-01 12:00:00";
    // Below zero the day has to be found by rounding down. Cutting towards zero would put such a
    // moment on the wrong day.
    QTest::newRow("below JD -0.5") << -1.0 << "-4713-12-31 12:00:00";
    QTest::newRow("year -6001") << -470807.5 << "-6001-01-01 00:00:00";
    QTest::newRow("quarter day") << 2451545.25 << "2000-01-01 18:00:00";
    QTest::newRow("not a number reads as day 0") << std::nan("") << "-4712-01-01 12:00:00";
    QTest::newRow("infinite reads as day 0") << HUGE_VAL << "-4712-01-01 12:00:00";
    // This row and the next fix the tolerance: 0.4 ms short of a whole second counts as that
    // second, while 0.6 ms short still shows the second before. The carry has to go through
    // minute, hour, day, month and year, here from 1999 into 2000, and in the reform row across
    // the ten skipped days.
    QTest::newRow("0.4 ms before midnight is midnight") << 2451544.5 - 0.0004 / 86400 << "2000-01-01 00:00:00";
    QTest::newRow("0.6 ms before midnight is not") << 2451544.5 - 0.0006 / 86400 << "1999-12-31 23:59:59";
    QTest::newRow("0.4 ms before the reform") << 2299160.5 - 0.0004 / 86400 << "1582-10-15 00:00:00";
    QTest::newRow("0.4 ms before a minute") << 2451545.0 + 60.0 / 86400 - 0.0004 / 86400 << "2000-01-01 12:01:00";
}

void TestCalendar::jdToDate()
{
    QFETCH(double, jd);
    QFETCH(QString, expected);
    TDateDan d;
    JDToDate(d, jd);
    const QString text =
        QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.Year, d.Month, d.Day, d.Hour, d.Min, d.Sec);
    QCOMPARE(text, expected);
    // FracHours keeps the part of a second that Sec drops, so the two may differ by less than one
    // second.
    QVERIFY(std::abs(d.FracHours - (d.Hour + d.Min / 60.0 + d.Sec / 3600.0)) < 1.0 / 3600);
    // The hours read back give the same moment.
    if (std::isfinite(jd))
        QCOMPARE(DateToJD(d), jd);
}

void TestCalendar::everyWholeSecondComesBack_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("2024-06-01") << 2024 << 6 << 1;
    QTest::newRow("last Julian day") << 1582 << 10 << 4;
    QTest::newRow("year -500") << -500 << 3 << 1;
    QTest::newRow("dialog minimum") << -6001 << 1 << 1;
    QTest::newRow("dialog maximum") << 3777 << 12 << 31;
}

// A moment typed to the second shows that second, though its Julian day is a little short of it.
void TestCalendar::everyWholeSecondComesBack()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    int wrong = 0;
    QString first;
    for (int second = 0; second < 86400; ++second) {
        // Splits the running second into clock fields: 3661 gives 3661 / 3600 = 1, 61 % 60 = 1 and
        // 3661 % 60 = 1, so 01:01:01.
        const TDateDan typed = DateTime(year, month, day, second / 3600, second / 60 % 60, second % 60);
        TDateDan back;
        JDToDate(back, DateToJD(typed));
        if (back.Year != typed.Year || back.Month != typed.Month || back.Day != typed.Day || back.Hour != typed.Hour
            || back.Min != typed.Min || back.Sec != typed.Sec) {
            // Counts the failures instead of stopping, but keeps the text of the first one only,
            // so that a systematic error gives one short message and not 86400.
            if (wrong++ == 0)
                first = QString::asprintf("%02d:%02d:%02d came back as %02d:%02d:%02d", typed.Hour, typed.Min,
                    typed.Sec, back.Hour, back.Min, back.Sec);
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 seconds, first %2").arg(wrong).arg(first)));
}

void TestCalendar::roundTripEveryDay_data()
{
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("lastYear");
    QTest::newRow("dialog minimum to JD zero") << -6001 << -4712;
    QTest::newRow("antiquity around year 0") << -100 << 100;
    QTest::newRow("calendar reform") << 1580 << 1585;
    QTest::newRow("modern") << 1899 << 2101;
    QTest::newRow("dialog maximum") << 3700 << 3777;
}

// Every day of these years comes back as itself, except the ten days the reform skipped.
void TestCalendar::roundTripEveryDay()
{
    QFETCH(int, firstYear);
    QFETCH(int, lastYear);
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double previous = -1e9;
    for (int year = firstYear; year <= lastYear; ++year) {
        // 1582 itself may fall under either rule, since it is a leap year in neither. The
        // remainder test holds for negative years too: -4712 % 4 is 0, and a year that is not
        // divisible gives a negative remainder, not 0.
        const bool gregorian = year > 1582;
        const bool leap = gregorian ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) : (year % 4 == 0);
        for (int month = 1; month <= 12; ++month) {
            const int days = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
            for (int day = 1; day <= days; ++day) {
                // The skipped dates leave previous at 4 October, so the check below requires 15
                // October to follow it by exactly one day.
                if (year == 1582 && month == 10 && day > 4 && day < 15)
                    continue;
                // Six in the morning is a quarter of a day after a Julian day ending in .5. The
                // fraction .75 is exact in binary, which lets the step between days be compared
                // with != and no tolerance.
                const double jd = DateToJD(DateAtHours(year, month, day, 6));
                TDateDan back;
                JDToDate(back, jd);
                if (back.Year != year || back.Month != month || back.Day != day || back.Hour != 6)
                    QFAIL(qPrintable(QString("%1-%2-%3 came back as %4-%5-%6 %7h")
                                         .arg(year)
                                         .arg(month)
                                         .arg(day)
                                         .arg(back.Year)
                                         .arg(back.Month)
                                         .arg(back.Day)
                                         .arg(back.Hour)));
                // The start value -1e9 lies far below the earliest Julian day used here, about
                // -470807, and so marks that there is no day before the first.
                if (previous > -1e9 && jd != previous + 1)
                    QFAIL(qPrintable(
                        QString("%1-%2-%3 is not the day after its predecessor").arg(year).arg(month).arg(day)));
                previous = jd;
            }
        }
    }
}

void TestCalendar::reformGapRunsOn()
{
    TDateDan back;
    // 10 October 1582 does not exist. Counted on in the Julian calendar it is six days after the
    // 4th, and the sixth day after the 4th in the real sequence 15, 16, 17 and so on is the 20th.
    JDToDate(back, DateToJD(Date(1582, 10, 10)));
    QCOMPARE(int(back.Month), 10);
    QCOMPARE(int(back.Day), 20);
}

void TestCalendar::normAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expected");
    QTest::newRow("-30") << -30.0 << 330.0;
    QTest::newRow("360") << 360.0 << 0.0;
    QTest::newRow("720") << 720.0 << 0.0;
    QTest::newRow("-360") << -360.0 << 0.0;
    QTest::newRow("359.5 stays") << 359.5 << 359.5;
    QTest::newRow("0 stays") << 0.0 << 0.0;
    QTest::newRow("-1e-12") << -1e-12 << 360.0 - 1e-12;
    // Adding 360 to -1e-20 gives exactly 360 in a double, so a caller must be ready for the upper
    // bound itself and not only for values below it.
    QTest::newRow("tiny negative rounds to 360") << -1e-20 << 360.0;
    QTest::newRow("many turns") << 3600.0 + 45 << 45.0;
    // Three turns are added: -725 + 1080 = 355.
    QTest::newRow("negative turns") << -725.0 << 355.0;
}

void TestCalendar::normAngle()
{
    QFETCH(double, angle);
    QFETCH(double, expected);
    NormAngle(angle);
    QCOMPARE(angle, expected);
}

void TestCalendar::readIntEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::newRow("month 12") << "12" << 1 << 12 << true << 12;
    // In the refused rows value is only a filler: ReadIntEdit does not return there, so it is
    // never compared.
    QTest::newRow("trailing blank") << "12 " << 1 << 12 << false << 0;
    QTest::newRow("empty") << "" << 1 << 12 << false << 0;
    QTest::newRow("month 13") << "13" << 1 << 12 << false << 0;
    QTest::newRow("year -6001") << "-6001" << -6001 << 3777 << true << -6001;
    QTest::newRow("year -6002") << "-6002" << -6001 << 3777 << false << 0;
    QTest::newRow("year 3778") << "3778" << -6001 << 3777 << false << 0;
    QTest::newRow("leading zero") << "05" << 1 << 31 << true << 5;
    QTest::newRow("plus sign") << "+7" << 1 << 31 << true << 7;
    QTest::newRow("overflow") << "99999999999" << 0 << 59 << false << 0;
    QTest::newRow("letters") << "5x" << 0 << 59 << false << 0;
}

void TestCalendar::readIntEdit()
{
    QFETCH(QString, text);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    MessageRecorder recorder;
    int focused = 0;
    bool ranOn = false;
    const bool completed = RunAbortable([&] {
        // A refused text must leave the whole lambda from inside ReadIntEdit. The flag ranOn shows
        // that nothing after the call was executed, and the counter that the field was given the
        // focus once.
        const int got = ReadIntEdit(text, lo, hi, [&] { ++focused; });
        QCOMPARE(got, value);
        ranOn = true;
    });
    QCOMPARE(completed, accepted);
    QCOMPARE(ranOn, accepted);
    QCOMPARE(focused, accepted ? 0 : 1);
    QCOMPARE(recorder.Messages.size(), accepted ? 0 : 1);
    if (!accepted) {
        const MessageRequest& m = recorder.Messages.first();
        QCOMPARE(m.Text, QStringLiteral("Введены неверные данные! Будьте внимание!!!"));
        QCOMPARE(m.HelpContext, 700);
        QCOMPARE(m.Icon, MsgIcon::Error);
        QCOMPARE(m.Buttons, MsgButtons::OkHelp);
    }
}

QTEST_APPLESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
