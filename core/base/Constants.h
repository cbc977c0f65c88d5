#pragma once

#include "HelpTopics.h"

#include <QString>

// Names and numbers shared by the core and the windows.
namespace Kelvora {

inline const QString IniFileName = QStringLiteral("kelvora.ini");
inline const QString NotesFileName = QStringLiteral("infoPoint.lnk");
inline const QString HelpFileName = QStringLiteral("Kelvora.hlp");
// The help in English, kept beside the Russian file with the same topic numbers.
inline const QString EnglishHelpFileName = QStringLiteral("Kelvora.en.hlp");
inline const QString DefaultPicture = QStringLiteral("default.bmp");
inline const QString LinesSection = QStringLiteral("Lines");

// Lines numbered above this are the user's additional objects; the others are base planets.
constexpr int LastBasePlanet = 18;

constexpr int DefaultMashtab = 50;
constexpr int DefaultFontDataSize = 8;
constexpr int DefaultFontSize = 8;
constexpr int DefaultFontCharset = 204;
inline const QString DefaultFontName = QStringLiteral("Times New Roman");

// Year bounds of every date field the dialogs accept.
constexpr int MinYear = -6001;
constexpr int MaxYear = 3777;

}  // namespace Kelvora
