#pragma once

#include "ShownLanguage.h"

#include <QCoreApplication>
#include <QLocale>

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
