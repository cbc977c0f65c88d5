#pragma once

#include <array>

// The help file's context numbers: every window, menu and message that opens help names its topic here.
namespace Kelvora::Help {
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
// The windows added beside the first ones count from 3000, clear of the numbers above.
constexpr int PersonBook = 3000;
constexpr int PersonCard = 3001;
constexpr int ChartMove = 3010;
constexpr int NavigationBar = 3011;  // the status bar's date panel and the navigation tool bar
constexpr int ValuesPanel = 3020;
constexpr int ExportChart = 3030;  // the chart export dialog
constexpr int ExportList = 3031;   // the critical points list's export
constexpr int ListFilters = 3060;
constexpr int CoincidenceMarks = 3061;
constexpr int Comparison = 3100;    // choosing the persons compared on one chart
constexpr int PointWindows = 3200;  // the windows of time around the points
constexpr int Upcoming = 3210;      // «Ближайшие точки» and kelvora upcoming

// Every topic above but None: the help file holds one section for each.
inline constexpr std::array Topics{DateEnter, InputMenu, BasePlanets, Print, MainWindow, Kelvora, DeleteQuestion,
    DeleteForbidden, KritPoints, KritInterval, PrintDialog, BadNumber, InitialData, BasePlanetDialog, AddObjectDialog,
    DateLabels, LineEditor, SaveQuestion, ColorDialog, PointNotes, PersonBook, PersonCard, ChartMove, NavigationBar,
    ValuesPanel, ExportChart, ExportList, ListFilters, CoincidenceMarks, Comparison, PointWindows, Upcoming};
}  // namespace Kelvora::Help
