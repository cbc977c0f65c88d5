/*
 * Checks how the chosen language shapes dates, numbers, translated texts and the handling of the
 * --lang option. The shown language, the default QLocale and the installed translators are shared
 * by the whole process, so one test could disturb the next. The tests therefore set the language
 * they need, or rely on cleanup having put Russian back. Option parsing and the resolving of a
 * choice are tested through their arguments and results alone.
 */
#include "DateFields.h"
#include "ShownLanguage.h"

#include <QFile>
#include <QTest>

class TestShownLanguage : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, even a failed one. codes()
    // depends on it: it expects a Russian locale without setting one, although the last date row
    // before it chose English.
    void cleanup()
    {
        SetShownLanguage(TLanguage::Russian);
        QLocale::setDefault(QLocale::c());
    }
    void datesInEachLanguage_data();
    void datesInEachLanguage();
    void codes();
    void translationsAreBuiltIn();
    void languageOptionTakenOut_data();
    void languageOptionTakenOut();
    void choiceResolved_data();
    void choiceResolved();
    void groupedNumbers_data();
    void groupedNumbers();
    void anotherLanguageReplacesTheFirst();
};

void TestShownLanguage::datesInEachLanguage_data()
{
    // The enum travels as an int and is cast back in the test.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortText");  // without leading zeros
    QTest::newRow("Russian") << int(TLanguage::Russian) << 2001 << QStringLiteral("05.03.2001") << "5.3.2001";
    QTest::newRow("English, month first")
        << int(TLanguage::English) << 2001 << QStringLiteral("03/05/2001") << "3/5/2001";
    // Day and month are padded to two digits but the year is not: -44 and 33 stay as they are.
    QTest::newRow("Russian, before the era")
        << int(TLanguage::Russian) << -44 << QStringLiteral("05.03.-44") << "5.3.-44";
    QTest::newRow("English, a short year") << int(TLanguage::English) << 33 << QStringLiteral("03/05/33") << "3/5/33";
}

void TestShownLanguage::datesInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(int, year);
    QFETCH(QString, text);
    QFETCH(QString, shortText);
    SetShownLanguage(TLanguage(language));
    TDateDan date;
    date.Year = static_cast<int16_t>(year);
    // Month 3 and day 5 differ, so a swapped order shows up in the text.
    date.Month = 3;
    date.Day = 5;
    QCOMPARE(ShownDateText(date), text);
    QCOMPARE(ShownShortDateText(date), shortText);
    // QDate pads a short year under a yyyy pattern, 33 becoming 0033, so only the four-digit years
    // are compared this way.
    if (year > 1000)
        QCOMPARE(QDate(year, 3, 5).toString(ShownDatePattern()), text);
}

void TestShownLanguage::codes()
{
    QCOMPARE(LanguageFromCode(QStringLiteral("en")), TLanguage::English);
    QCOMPARE(LanguageFromCode(QStringLiteral("ru")), TLanguage::Russian);
    // Codes match by exact case, and an unknown or empty one gives no value instead of a default
    // language.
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
    // Installing translations also switches the shown language and the default QLocale, so callers
    // need no separate SetShownLanguage.
    QCOMPARE(ShownLanguage(), TLanguage::English);
    QCOMPARE(QLocale().language(), QLocale::English);
}

void TestShownLanguage::languageOptionTakenOut_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("language");  // -1: none
    QTest::addColumn<bool>("bad");
    const QString k = QStringLiteral("kelvora");
    QTest::newRow("none") << QStringList{k, "points"} << QStringList{k, "points"} << -1 << false;
    QTest::newRow("window, English") << QStringList{k, "--lang", "en"} << QStringList{k} << int(TLanguage::English)
                                     << false;
    QTest::newRow("after a command") << QStringList{k, "points", "--lang=ru", "--days", "3"}
                                     << QStringList{k, "points", "--days", "3"} << int(TLanguage::Russian) << false;
    // A bad option is still taken out together with its word, so "de" is not left behind to be
    // read as a command. Bad is what tells this case from no option at all, since both give no
    // language.
    QTest::newRow("an unknown word") << QStringList{k, "--lang", "de"} << QStringList{k} << -1 << true;
    QTest::newRow("no word") << QStringList{k, "points", "--lang"} << QStringList{k, "points"} << -1 << true;
    // The first argument is the program's name and is passed over, even when it reads like the
    // option.
    QTest::newRow("the program's own name is no option")
        << QStringList{"--lang"} << QStringList{"--lang"} << -1 << false;
}

void TestShownLanguage::languageOptionTakenOut()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, left);
    QFETCH(int, language);
    QFETCH(bool, bad);
    std::vector<QByteArray> bytes;
    for (const QString& arg : given)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    // The reference matters: data() on a copy would point into an array freed at the end of each
    // turn. The pointers are taken only after bytes is full, and bytes must outlive argv.
    for (QByteArray& arg : bytes)
        argv.push_back(arg.data());
    // argv has no closing null here, so the function must go by the count. With "--lang" last, as
    // in the "no word" row, looking for its word would run past the end.
    const TLanguageOption taken = TakeLanguageOption(static_cast<int>(argv.size()), argv.data());
    QStringList kept;
    for (char* arg : taken.Args)
        if (arg)
            kept << QString::fromLocal8Bit(arg);
    QCOMPARE(kept, left);
    // The remaining arguments end with a null pointer, as a C argv does, so back() is that null
    // and not the last word.
    QCOMPARE(taken.Args.back(), nullptr);
    QCOMPARE(taken.Bad, bad);
    QCOMPARE(taken.Language.has_value(), language >= 0);
    // Language is read only when a value is expected; the check above has already ended the test
    // if it is missing.
    if (language >= 0)
        QCOMPARE(*taken.Language, TLanguage(language));
}

void TestShownLanguage::choiceResolved_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<int>("language");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale de(QLocale::German, QLocale::Germany);
    // Each fixed choice is paired with a system that would resolve to the other language, so a
    // choice that wrongly followed the system would fail.
    QTest::newRow("Russian on a German system") << "ru" << de << int(TLanguage::Russian);
    QTest::newRow("English on a Russian system") << "en" << ru << int(TLanguage::English);
    QTest::newRow("the system's, Russian") << "system" << ru << int(TLanguage::Russian);
    QTest::newRow("the system's, any other is English") << "system" << de << int(TLanguage::English);
}

void TestShownLanguage::choiceResolved()
{
    QFETCH(QString, code);
    // The system locale is passed in, so the result does not depend on the machine running the
    // test.
    QFETCH(QLocale, system);
    QFETCH(int, language);
    const auto choice = LanguageChoiceFromCode(code);
    QVERIFY(choice.has_value());
    QCOMPARE(LanguageChoiceCode(*choice), code);
    QCOMPARE(ResolveLanguage(*choice, system), TLanguage(language));
    QVERIFY(!LanguageChoiceFromCode(QStringLiteral("System")).has_value());
}

void TestShownLanguage::groupedNumbers_data()
{
    QTest::addColumn<int>("language");
    // QtTest checks each value's type against its column, hence the LL on the numbers below.
    QTest::addColumn<qlonglong>("number");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("Russian") << int(TLanguage::Russian) << 20309LL << "20 309";
    // Seven digits need two separators, which shows that grouping repeats from the right and that
    // the minus sign is not counted as a digit.
    QTest::newRow("Russian, negative") << int(TLanguage::Russian) << -1234567LL << "-1 234 567";
    QTest::newRow("English") << int(TLanguage::English) << 20309LL << "20,309";
    QTest::newRow("English, negative") << int(TLanguage::English) << -1234567LL << "-1,234,567";
    QTest::newRow("English, no group") << int(TLanguage::English) << 999LL << "999";
}

void TestShownLanguage::groupedNumbers()
{
    QFETCH(int, language);
    QFETCH(qlonglong, number);
    QFETCH(QString, grouped);
    SetShownLanguage(TLanguage(language));
    QCOMPARE(ShownNumberText(number), grouped);
}

void TestShownLanguage::anotherLanguageReplacesTheFirst()
{
    auto& app = *QCoreApplication::instance();
    // Looks the text up anew at each call. With no translation found, translate returns the source
    // text, which is already Russian.
    const auto line = [] { return QCoreApplication::translate("LineValues", "Линия"); };
    InstallTranslations(app, TLanguage::English);
    QCOMPARE(line(), QStringLiteral("Line"));
    // Russian has only its plural forms: English must not answer for the rest any more.
    InstallTranslations(app, TLanguage::Russian);
    QCOMPARE(line(), QStringLiteral("Линия"));
    QCOMPARE(QLocale().language(), QLocale::Russian);
    InstallTranslations(app, TLanguage::English);
    // Installing the same language twice must not stack a second translator: if the switch to
    // Russian then removed just one, the other would still answer "Line".
    InstallTranslations(app, TLanguage::English);
    QCOMPARE(line(), QStringLiteral("Line"));
    InstallTranslations(app, TLanguage::Russian);
    QCOMPARE(line(), QStringLiteral("Линия"));
}

// Creates a QCoreApplication without a GUI, the instance that the translation tests use.
QTEST_GUILESS_MAIN(TestShownLanguage)
#include "tst_shownlanguage.moc"
