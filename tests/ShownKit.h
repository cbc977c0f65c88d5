#pragma once

#include "ShownLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTest>
#include <QXmlStreamReader>

// A test that walks the program in either language: KELVORA_TEST_LANGUAGE=en runs it in English.
inline TLanguage TestLanguage()
{
    return qEnvironmentVariable("KELVORA_TEST_LANGUAGE") == QLatin1String("en") ? TLanguage::English
                                                                                : TLanguage::Russian;
}

inline void InstallTestLanguage()
{
    InstallTranslations(*QCoreApplication::instance(), TestLanguage());
}

namespace ShownKit {
// The English file's translations by their Russian source, whatever their context; a source translated
// differently in two contexts is kept as ambiguous (an empty text).
inline const QHash<QString, QString>& EnglishBySource()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> found;
        QFile file(QStringLiteral(KELVORA_TRANSLATIONS "/kelvora_en.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return found;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString english = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                const auto known = found.constFind(source);
                found.insert(source, known == found.cend() || *known == english ? english : QString());
            }
        }
        return found;
    }();
    return table;
}
}  // namespace ShownKit

// A text the program shows, as the test's language shows it: the Russian text itself, or its one English
// translation (a test fails on a text with none, or with two different ones).
inline QString Shown(const QString& russian)
{
    if (TestLanguage() == TLanguage::Russian)
        return russian;
    const QString english = ShownKit::EnglishBySource().value(russian);
    if (english.isEmpty())
        qWarning("no single English translation of «%s»", qPrintable(russian));
    return english.isEmpty() ? QStringLiteral("<untranslated: %1>").arg(russian) : english;
}
