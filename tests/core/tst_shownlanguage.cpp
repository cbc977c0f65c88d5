#include "DateFields.h"
#include "ShownLanguage.h"

#include <QFile>
#include <QTest>

class TestShownLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        SetShownLanguage(TLanguage::Russian);
        QLocale::setDefault(QLocale::c());
    }
    void datesInEachLanguage_data();
    void datesInEachLanguage();
    void codes();
    void translationsAreBuiltIn();
};

void TestShownLanguage::datesInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian") << int(TLanguage::Russian) << 2001 << QStringLiteral("05.03.2001");
    QTest::newRow("English, month first") << int(TLanguage::English) << 2001 << QStringLiteral("03/05/2001");
    QTest::newRow("Russian, before the era") << int(TLanguage::Russian) << -44 << QStringLiteral("05.03.-44");
    QTest::newRow("English, a short year") << int(TLanguage::English) << 33 << QStringLiteral("03/05/33");
}

void TestShownLanguage::datesInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(int, year);
    QFETCH(QString, text);
    SetShownLanguage(TLanguage(language));
    TDateDan date;
    date.Year = static_cast<int16_t>(year);
    date.Month = 3;
    date.Day = 5;
    QCOMPARE(ShownDateText(date), text);
    if (year > 1000)
        QCOMPARE(QDate(year, 3, 5).toString(ShownDatePattern()), text);
}

void TestShownLanguage::codes()
{
    QCOMPARE(LanguageFromCode(QStringLiteral("en")), TLanguage::English);
    QCOMPARE(LanguageFromCode(QStringLiteral("ru")), TLanguage::Russian);
    QVERIFY(!LanguageFromCode(QStringLiteral("EN")).has_value());
    QVERIFY(!LanguageFromCode(QString()).has_value());
    QCOMPARE(LanguageCode(TLanguage::English), QStringLiteral("en"));
    QCOMPARE(ShownLocale().language(), QLocale::Russian);
}

void TestShownLanguage::translationsAreBuiltIn()
{
    for (const char* name : {":/i18n/kelvora_en.qm", ":/i18n/kelvora_ru.qm"})
        QVERIFY2(QFile::exists(QString::fromLatin1(name)), name);
    InstallTranslations(*QCoreApplication::instance(), TLanguage::English);
    QCOMPARE(ShownLanguage(), TLanguage::English);
    QCOMPARE(QLocale().language(), QLocale::English);
}

QTEST_GUILESS_MAIN(TestShownLanguage)
#include "tst_shownlanguage.moc"
