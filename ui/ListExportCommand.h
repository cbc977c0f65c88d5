#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class QToolButton;
class QWidget;
class TChartModel;
class TKritPointListModel;

// What the list export takes from the window it belongs to.
struct TListExportSource {
    QWidget* Window = nullptr;                  // the file dialog's parent
    const TKritPointListModel* Rows = nullptr;  // the list as the window shows it
    QString WorkDir;                            // where the first export goes
    QString StorePath;                          // the window-place store, which keeps where the last one went
    const TChartModel* Chart = nullptr;         // its lines' periods and the settings' windows, for a calendar
};

// The critical points window's export: its button, the file dialog, and the list as shown, with the user's
// edits, to a text, CSV or iCalendar file by the file's extension.
class TListExportCommand {
    Q_DECLARE_TR_FUNCTIONS(TListExportCommand)

public:
    explicit TListExportCommand(TListExportSource source);
    TListExportCommand(const TListExportCommand&) = delete;
    TListExportCommand& operator=(const TListExportCommand&) = delete;

    // "Экспорт…" on the window's tool bar, for the window to place and connect to Run.
    QToolButton* AddButton(QWidget* panel) const;
    // Asks for the file (and for a calendar the reminder), then writes it.
    void Run();
    // Writes the file and tells the user of a failure; true when written. The next file dialog starts there.
    // alarmMinutes: a calendar's reminder before each event, 0 for none.
    bool ExportTo(const QString& path, int alarmMinutes = 0);
    // The file the dialog offers: where the last export went while its folder is there, else the working folder.
    QString StartFile() const;

    // The file dialog: the offered file in, the chosen one out (empty: cancelled). Tests put in their own.
    std::function<QString(const QString& start)> AskFile;
    // The calendar's reminder in minutes, 0 for none; nothing when the user cancelled. Tests put in their own.
    std::function<std::optional<int>()> AskAlarm;

private:
    QString DefaultAskFile(const QString& start) const;
    std::optional<int> DefaultAskAlarm() const;
    void RememberFile(const QString& path) const;

    TListExportSource Source;
};
