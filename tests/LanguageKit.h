#pragma once

#include "ShownLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <algorithm>

// Shows a language, with its translations installed, for as long as it lives; then Russian again, and the
// default locale the test had.
class TShownLanguageScope {
public:
    explicit TShownLanguageScope(TLanguage language) { InstallTranslations(*QCoreApplication::instance(), language); }
    ~TShownLanguageScope()
    {
        InstallTranslations(*QCoreApplication::instance(), TLanguage::Russian);
        QLocale::setDefault(Locale);
    }
    TShownLanguageScope(const TShownLanguageScope&) = delete;
    TShownLanguageScope& operator=(const TShownLanguageScope&) = delete;

private:
    QLocale Locale;  // the default before
};

// Whether a text still holds a Russian letter.
inline bool HasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() < 0x530; });
}
