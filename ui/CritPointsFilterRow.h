#pragma once

#include "HelpTopics.h"
#include "KritPointFilterStore.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QSpinBox;
class QTabBar;
class QToolButton;
class TChartModel;

// The row of filters above the critical points list: which lines, which kinds of point, the list or its
// coincidences with their window and least number of lines, and the count of what is shown. Its state is
// read from the window-place store when it is made and written back at every change.
class TCritPointsFilterRow : public QWidget {
    Q_OBJECT
public:
    TCritPointsFilterRow(const TChartModel& model, const QString& storePath, QWidget* parent = nullptr);

    const TListFilterSettings& Settings() const { return Current; }
    // "Показано: n" for the list, "Совпадений: n" for the coincidences.
    void ShowCount(qsizetype entries, std::optional<qsizetype> coincidences);
    // The check list of the chart's lines as they are now, below its button.
    void ChooseLinesClick();
    // The least number of lines a coincidence needs reaches up to the chart's number of lines (of every shown
    // person's); the person filter and the least number of persons show only while several persons are shown.
    void FitMinLinesToChart();

signals:
    void Changed();

private:
    QComboBox* cbLines = nullptr;          // все линии, только видимые, выбранные
    QToolButton* sbChooseLines = nullptr;  // opens the check list of the chart's lines
    QFrame* LinesPopup = nullptr;
    QListWidget* lbLines = nullptr;                    // the chart's lines, checked when chosen
    std::array<QCheckBox*, PointKindCount> cbKinds{};  // in the order of FilterKinds
    QTabBar* tbMode = nullptr;                         // "Список", "Совпадения"
    QSpinBox* seWindow = nullptr;                      // hours
    QCheckBox* cbByWindows = nullptr;                  // «по окнам» instead of the hours
    QSpinBox* seMinLines = nullptr;                    // lines
    QComboBox* cbPerson = nullptr;                     // все люди, then each shown person
    QSpinBox* seMinPersons = nullptr;                  // persons
    QLabel* lbCount = nullptr;

    QCheckBox* KindBox(TPointKind kind) const { return cbKinds[static_cast<size_t>(KindRow(kind).FilterPlace)]; }

    void CreateControls();
    void ShowSettings();
    // The controls' state as settings, the chosen lines as they stand.
    TListFilterSettings FromControls() const;
    void ReadControls();
    // Stored and told when they differ from the current settings.
    void Commit(const TListFilterSettings& settings);
    void LinesItemChanged();
    // The person controls for the persons shown now; a kept person no longer shown gives way to everyone.
    void FitPersonsToChart();
    void ShowModeControls(const TListFilterSettings& settings);

    const TChartModel& Chart;
    QString StorePath;
    TListFilterSettings Current;
    bool Showing = false;  // the controls are being set from the settings: their signals change nothing
};
