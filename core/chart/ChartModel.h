#pragma once

#include "BirthData.h"
#include "ChartState.h"
#include "InfoPoints.h"
#include "IniFile.h"
#include "Line.h"
#include "PointWindows.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the initial data dialog hands back once its fields are checked.
struct TInitialData {
    QString Title;  // the person and the birth moment as typed, for the window's title
    TDateDan Birth;
    TDateDan Current;
    int Pol = 0;          // 0 men, 1 women
    bool AtStart = true;  // the current date at the chart's start, not in its middle
    QString Name{};       // the name as typed
    TBirthTexts BirthTexts{};
    bool Store = false;  // "Записать в картотеку": the person goes into the book too
};

// A line by its number, shown or hidden, as the visibility dialogs hand it back.
struct TLineShown {
    int Number = 0;
    bool Visible = true;
};

// The main window's state with the start-up steps that need no window: the settings file,
// the lines in creation order, the person's dates, the scale and the general settings.
class TChartModel {
public:
    explicit TChartModel(const QString& workDir);
    TChartModel(const TChartModel&) = delete;
    TChartModel& operator=(const TChartModel&) = delete;

    enum class LineLoad { Missing, Failed, Created, Reloaded };

    // Mashtab and CurrentDatePos; a scale below 1 reads as the default.
    void ReadScaleSettings();
    // Walks the section names in file order and creates or reloads a line for each numbered one.
    // Returns the numbers of the lines appended to LineList, in order.
    std::vector<int> LoadLines();
    // Creates line n from its section, or reloads it when it exists; tells the user of a missing
    // section or an unusable period, and with reportPicture of a picture that cannot be loaded.
    // pictures, when given, keeps the pictures read for the next lines.
    LineLoad CreateLineFromSection(int n, bool reportPicture = false, TPictureCache* pictures = nullptr);
    // Takes line n out of the list and destroys it.
    void RemoveLine(int n);
    // Both dates := now (seconds, no milliseconds).
    void SetDatesToNow();
    // The chart's place after the window changed size.
    void SetGeometry(const TChartGeometry& geometry);
    // FontDataSize, flData, FormatData and the chart font.
    void ReadDisplaySettings();
    void SetFontDataSize(int size);
    // The points' windows from the dialog; true when they changed, which the next save writes.
    bool SetPointWindows(const TPointWindows& windows);
    // The notes file; a missing or unreadable file leaves no notes.
    void LoadInfoPoints();
    QString InfoPointsPath() const;
    // What the user is told of the settings file and of the notes file, once loaded, where one exists but
    // cannot be read or decoded: the program then goes on without it and never writes it over.
    QStringList UnreadableFiles() const;

    // The person, the current date (at midnight) and the position mode from the initial data dialog;
    // only a changed position mode counts as a change of the settings.
    void SetInitialData(const TInitialData& data);
    // Every line of a listed number is shown or hidden as listed; numbers without a line are passed over.
    void SetLinesVisible(const std::vector<TLineShown>& choice);
    // A new scale in pixels per day (at least 1); the same scale changes nothing.
    void SetMashtab(int scale);

    // The general settings and every line's section, as one replacement of the settings file.
    // Throws EWriteError when the file cannot be written; the old file then stays whole.
    void SaveSettings();

    // Several persons at once: the shown person first, then up to three more over the same definitions.
    bool Comparing() const { return Persons.size() > 1; }
    // The shown person stays first; the others follow in the order given, as many as fit.
    void SetComparedPersons(const std::vector<TChartPerson>& others);
    void ShowOnePerson() { Persons.resize(1); }

    TChartPerson& Person() { return Persons.front(); }
    const TChartPerson& Person() const { return Persons.front(); }
    TLine* FindLine(int number) const;
    int CountAddObjects() const;
    // The one step that brings DayOffset and every line's shown wave up to date with the shown person, the dates,
    // the scale, the size and the position mode; whatever changes one of them calls it, painting only reads.
    void UpdatePhases();

    QString WorkDir;
    IniFile Ini;
    // The persons the chart is drawn for, the first one shown; never empty.
    std::vector<TChartPerson> Persons{TChartPerson{}};
    TChartView View;
    std::vector<std::unique_ptr<TLine>> LineList;
    TInfoPoints InfoPoints;
    double DayOffset = 0;  // the shown person's day offset at the chart's left edge, kept by UpdatePhases
    int LastLineNumber = 0;
    bool Modified = false;
    int FontDataSize = 8;
    bool flData = false;
    int FormatData = 0;
    QString FontName;
    int FontSize = 8;
    int FontCharset = 204;
    // Whether a line marks the present moment on the chart.
    bool flTekMoment = true;
    // The window of time around each kind of point, and whether the chart and the list show them.
    TPointWindows PointWindows;

private:
    void DropLineIndex() const;

    // Where each number's line stands in LineList, so that looking a line up costs the same with many
    // lines; FindLine catches up when LineList was appended to or shrunk without the model.
    mutable QHash<int, size_t> LineIndex;
    mutable size_t LinesIndexed = 0;
    mutable int LastIndexedNumber = 0;
};

// The line number a section name stands for: the text after its first "_" within its first
// 50 characters, as a whole decimal number.
std::optional<int> LineNumberFromSection(const QString& sectionName);
