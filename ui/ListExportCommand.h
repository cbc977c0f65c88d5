#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QToolButton;
class QWidget;
class TKritPointListModel;

// What the list export takes from the window it belongs to.
struct TListExportSource {
    QWidget* Window = nullptr;                  // the file dialog's parent
    const TKritPointListModel* Rows = nullptr;  // the list as the window shows it
    QString WorkDir;                            // where the first export goes
    QString StorePath;                          // the window-place store, which keeps where the last one went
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
    // Asks for the file, then writes it.
    void Run();
    // Writes the file and tells the user of a failure; true when written. The next file dialog starts there.
    bool ExportTo(const QString& path);
    // The file the dialog offers: where the last export went while its folder is there, else the working folder.
    QString StartFile() const;

    // The file dialog: the offered file in, the chosen one out (empty: cancelled). Tests put in their own.
    std::function<QString(const QString& start)> AskFile;

private:
    QString DefaultAskFile(const QString& start) const;
    void RememberFile(const QString& path) const;

    TListExportSource Source;
};
