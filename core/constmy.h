#pragma once

#include <QString>

// Names and numbers shared by the core and the windows.
namespace Kelvora {

inline const QString AppTitle = QStringLiteral("Ксантира");
inline const QString IniFileName = QStringLiteral("kelvora.ini");
inline const QString NotesFileName = QStringLiteral("infoPoint.lnk");
inline const QString HelpFileName = QStringLiteral("Kelvora.hlp");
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

// Help context numbers.
namespace Help {
constexpr int None = 0;
constexpr int DateEnter = 4;
constexpr int InputMenu = 7;
constexpr int BasePlanets = 8;
constexpr int Print = 9;
constexpr int MainWindow = 100;
constexpr int Kelvora = 200;
constexpr int DeleteQuestion = 300;
constexpr int DeleteForbidden = 400;
constexpr int KritPoints = 500;
constexpr int KritInterval = 550;
constexpr int PrintDialog = 600;
constexpr int BadNumber = 700;
constexpr int InitialData = 800;
constexpr int BasePlanetDialog = 900;
constexpr int AddObjectDialog = 1000;
constexpr int DateLabels = 1100;
constexpr int LineEditor = 1200;
constexpr int SaveQuestion = 1400;
constexpr int ColorDialog = 1500;
constexpr int PointNotes = 2000;
}  // namespace Help

}  // namespace Kelvora
