#pragma once

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TChartModel;

// Where the keyboard stands on the chart, as a Julian day of its axis; nothing when only the current date counts.
using TChartCursor = std::function<std::optional<double>()>;

// What a screen reader is told of the chart: its person, current date and scale, and each visible line's state.
class TChartAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(TChartAccessible)
public:
    TChartAccessible(QWidget* surface, const TChartModel& model, TChartCursor cursor);
    ~TChartAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // One visible line of one shown person at the moment read: its name, its value and its next point.
    struct TLineSpeech {
        QString Name;
        QString Value;
        QString Description;
    };
    std::vector<TLineSpeech> Lines() const;
    // The moment the lines are read at: the keyboard's, or the current date's midnight.
    double MomentJD() const;

private:
    const TChartModel& Model;
    TChartCursor Cursor;
    mutable std::vector<QAccessible::Id> Children;  // made on first asking, kept for the surface's life
};

// Makes the chart surface speak through TChartAccessible: reads the model and the cursor for as long as the
// surface lives. The factory is installed once for the application.
void MakeChartAccessible(QWidget* surface, const TChartModel& model, TChartCursor cursor);

// What a listening screen reader is told when the date moves: the chart's name changed, and each line's value
// (with its new words).
std::vector<std::unique_ptr<QAccessibleEvent>> ChartMovedEvents(QWidget* surface);
// Sends those events when a screen reader listens.
void NotifyChartMoved(QWidget* surface);
