#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

class QCoreApplication;
struct TDateDan;

// The language the windows and the command line speak. Russian is the program's own: its texts stand in the
// code and are the translation system's sources; English comes from the translation files.
enum class TLanguage { Russian, English };

TLanguage ShownLanguage();
// Set once at start-up, before any window or command line output; the translators are loaded beside it.
void SetShownLanguage(TLanguage language);

// Sets the language and loads its translations into the application: the program's own from its resources
// and Qt's for the standard dialogs. Needs the application object; its translators live as long as it does.
void InstallTranslations(QCoreApplication& app, TLanguage language);

// "ru" or "en", the words of --lang and of the stored choice; nothing else reads as a language.
std::optional<TLanguage> LanguageFromCode(const QString& code);
QString LanguageCode(TLanguage language);

// The locale dates and numbers are shown in: Russian as the program always showed them, English by its locale.
QLocale ShownLocale();

// A date as the windows show it: "05.03.2001" in Russian; in English in the locale's order with two-digit
// day and month and the whole year, "03/05/2001", so that the list's columns keep their widths.
QString ShownDateText(const TDateDan& date);
// A date without leading zeros, as the pointer panel and the chart's labels write it: "5.3.2001" in Russian,
// "3/5/2001" in English.
QString ShownShortDateText(const TDateDan& date);
// The same order of fields as a pattern for Qt's date edits and formatters.
QString ShownDatePattern();

// What the user chose in the language menu: one of the two languages, or the system's.
enum class TLanguageChoice { Russian, English, System };

// "ru", "en" or "system", as the window-place store keeps the choice; an unknown word reads as nothing.
std::optional<TLanguageChoice> LanguageChoiceFromCode(const QString& code);
QString LanguageChoiceCode(TLanguageChoice choice);
// The system's choice is Russian for a Russian system and English for any other.
TLanguage ResolveLanguage(TLanguageChoice choice, const QLocale& system);

// The arguments with --lang ru|en (or --lang=ru|en) taken out, and the language it named. Bad is set, with the
// word given, when --lang names no language or has no word after it.
struct TLanguageOption {
    std::vector<char*> Args;
    std::optional<TLanguage> Language;
    bool Bad = false;
    QString Given;
};
TLanguageOption TakeLanguageOption(int argc, char** argv);
// A whole number in groups of three digits: "20 309" in Russian, "20,309" in English.
QString ShownNumberText(qint64 value);
