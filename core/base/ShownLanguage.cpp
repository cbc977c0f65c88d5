/*
 * Holds the language of the program's texts and derives from it the locale, date patterns and
 * number format, so a change shows in the next text that is built. InstallTranslations sets the
 * language first and then swaps the translators to match. A stored choice goes through
 * LanguageChoiceFromCode and ResolveLanguage to become a language, while a command line word is
 * taken out by TakeLanguageOption.
 */
#include "ShownLanguage.h"

#include "DateFields.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <atomic>
#include <utility>
#include <vector>

namespace {
// Atomic, so that any thread may ask for the language without a lock.
std::atomic<TLanguage> CurrentLanguage{TLanguage::Russian};

// The translators of the language installed last, taken out again when another language is installed.
std::vector<QPointer<QTranslator>>& InstalledTranslators()
{
    // The application object owns the translators as their parent. QPointer turns null when it
    // deletes them, so a later install does not delete them again.
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}

// English fields in the locale's order, each day and month of two digits and the year whole.
QString EnglishDatePattern()
{
    // A format such as M/d/yy becomes MM/dd/yyyy: the first letter of a field writes the whole
    // field, and its repeats are skipped.
    const QString localeFormat = QLocale(QLocale::English, QLocale::UnitedStates).dateFormat(QLocale::ShortFormat);
    QString pattern;
    for (const QChar c : localeFormat) {
        const QChar field = c.toLower();
        if (field == u'd' || field == u'm' || field == u'y') {
            if (!pattern.isEmpty() && pattern.back().toLower() == field)
                continue;
            pattern += field == u'd' ? QStringLiteral("dd")
                : field == u'm'      ? QStringLiteral("MM")
                                     : QStringLiteral("yyyy");
        } else if (!pattern.isEmpty() && !pattern.back().isLetter()) {
            // Of several separators in a row just the first is kept, so one character stands
            // between two fields.
            continue;
        } else {
            pattern += c;
        }
    }
    return pattern;
}
}  // namespace

TLanguage ShownLanguage()
{
    return CurrentLanguage.load();
}

void SetShownLanguage(TLanguage language)
{
    CurrentLanguage.store(language);
}

void InstallTranslations(QCoreApplication& app, TLanguage language)
{
    SetShownLanguage(language);
    // Has to follow SetShownLanguage, because ShownLocale reads the language set there.
    QLocale::setDefault(ShownLocale());
    // A language installed before would otherwise still answer for the texts the new one leaves alone.
    for (const QPointer<QTranslator>& old : std::exchange(InstalledTranslators(), {}))
        if (old) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString code = LanguageCode(language);
    // Qt asks the translator installed last first, so the order here decides which catalog answers
    // when two hold the same text.
    const std::pair<QString, QString> catalogs[] = {{QStringLiteral(":/i18n/kelvora_") + code, QString()},
        {QStringLiteral("qtbase_") + code, qtDir}, {QStringLiteral("qt_") + code, qtDir}};
    for (const auto& [name, dir] : catalogs) {
        auto* translator = new QTranslator(&app);
        // A catalog that does not load is passed over without an error, and its texts then appear
        // as they stand in the source.
        if (translator->load(name, dir)) {
            QCoreApplication::installTranslator(translator);
            InstalledTranslators().emplace_back(translator);
        } else
            delete translator;
    }
}

std::optional<TLanguage> LanguageFromCode(const QString& code)
{
    if (code == QLatin1String("ru"))
        return TLanguage::Russian;
    if (code == QLatin1String("en"))
        return TLanguage::English;
    return std::nullopt;
}

QString LanguageCode(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

QLocale ShownLocale()
{
    return ShownLanguage() == TLanguage::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                 : QLocale(QLocale::Russian, QLocale::Russia);
}

QString ShownDatePattern()
{
    // Worked out once; it can be kept because the pattern is built from a fixed locale and not
    // from the shown language.
    static const QString english = EnglishDatePattern();
    return ShownLanguage() == TLanguage::English ? english : QStringLiteral("dd.MM.yyyy");
}

QString ShownDateText(const TDateDan& date)
{
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // Years before 1 and after 9999 are beyond QDate's formatter, so the fields are put in by hand.
    QString text = ShownDatePattern();
    // The replacements cannot disturb one another, as each puts in digits or a minus sign and the
    // next looks for letters.
    text.replace(QLatin1String("yyyy"), QString::number(date.Year));
    text.replace(QLatin1String("dd"), two(date.Day));
    text.replace(QLatin1String("MM"), two(date.Month));
    return text;
}

std::optional<TLanguageChoice> LanguageChoiceFromCode(const QString& code)
{
    if (code == QLatin1String("system"))
        return TLanguageChoice::System;
    if (const auto language = LanguageFromCode(code))
        return *language == TLanguage::English ? TLanguageChoice::English : TLanguageChoice::Russian;
    return std::nullopt;
}

QString LanguageChoiceCode(TLanguageChoice choice)
{
    switch (choice) {
    case TLanguageChoice::English:
        return LanguageCode(TLanguage::English);
    case TLanguageChoice::System:
        return QStringLiteral("system");
    case TLanguageChoice::Russian:
        break;
    }
    return LanguageCode(TLanguage::Russian);
}

TLanguage ResolveLanguage(TLanguageChoice choice, const QLocale& system)
{
    switch (choice) {
    case TLanguageChoice::English:
        return TLanguage::English;
    case TLanguageChoice::System:
        // Just the language is compared, so a Russian system counts as Russian whatever its
        // territory.
        return system.language() == QLocale::Russian ? TLanguage::Russian : TLanguage::English;
    case TLanguageChoice::Russian:
        break;
    }
    return TLanguage::Russian;
}

// Copies the pointers, not the strings, so argv has to outlive the result. For "prog --lang en x"
// Args holds prog, x and a closing null, and Language is English.
TLanguageOption TakeLanguageOption(int argc, char** argv)
{
    static const QByteArray option = "--lang";
    TLanguageOption taken;
    for (int i = 0; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        QByteArray word;
        // The first argument is the program's own name and is kept even if it equals the option.
        if (i > 0 && arg == option) {
            if (i + 1 >= argc) {
                taken.Bad = true;
                continue;
            }
            // Moving i on keeps the language word out of Args as well.
            word = argv[++i];
        } else if (i > 0 && arg.startsWith(option + '=')) {
            word = arg.mid(option.size() + 1);
        } else {
            taken.Args.push_back(argv[i]);
            continue;
        }
        taken.Given = QString::fromLocal8Bit(word);
        taken.Language = LanguageFromCode(taken.Given);
        // With repeated options the last word sets Given and Language, but one bad word leaves Bad
        // set: "--lang xx --lang en" gives English with Bad true.
        taken.Bad = taken.Bad || !taken.Language;
    }
    // The null closes the list as it does in argv, so the argument count is Args.size() - 1.
    taken.Args.push_back(nullptr);
    return taken;
}

QString ShownShortDateText(const TDateDan& date)
{
    QString text = ShownDatePattern();
    text.replace(QLatin1String("yyyy"), QString::number(date.Year));
    text.replace(QLatin1String("dd"), QString::number(date.Day));
    text.replace(QLatin1String("MM"), QString::number(date.Month));
    return text;
}

// The sign is set aside while the digits are grouped and put back at the end. The magnitude is
// unsigned because the lowest qint64 has no positive counterpart.
QString ShownNumberText(qint64 value)
{
    if (ShownLanguage() == TLanguage::English)
        return ShownLocale().toString(value);
    // Russian groups by a plain space, which every font has and a terminal shows.
    const QString digits = QString::number(value < 0 ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits left are a multiple of three: in 20309 that is at i =
        // 2, with three left, giving "20 309".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u' ';
        text += digits[i];
    }
    return value < 0 ? u'-' + text : text;
}
