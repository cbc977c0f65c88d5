#pragma once

#include "DialogBase.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The chart export dialog: the file (its extension gives the type: PNG, SVG or PDF) and the picture's
// size, the window's or one the user sets. Created once, so its fields keep what was last entered.
class TChartExportDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TChartExportDialog(QWidget* parent = nullptr);

    // The window's size, offered as the picture's; a file in the working folder when none was chosen yet.
    void Fill(QSize windowSize, const QString& defaultFile);
    // Checks the fields, then writes the picture; true when the dialog may close. A bad field, a file the user
    // would not have replaced or a failed write keeps the dialog open.
    bool btnOkClick();
    // Asks for the file in a file dialog and puts it into edFileName.
    void btBrowseClick();
    // The own size's fields are usable while the own size is chosen.
    void rbSizeClick();

    QString FileName() const;
    // The size the fields give; the window's while it is chosen.
    QSize PictureSize() const;

    // The file dialog: the current file name in, the chosen one out (empty when cancelled). Tests put in
    // their own.
    std::function<QString(const QString& current)> AskFileName;
    // Writes the chart; nothing on success, otherwise the message to show. The main window puts it in.
    std::function<std::optional<QString>(const QString& path, QSize size)> Write;

private:
    void CreateFileRow();
    void CreateSizeGroup();
    QString DefaultAskFileName(const QString& current);
    // Shows the problem and focuses the field; always false.
    bool Refuse(const QString& problem, QWidget* field);
    // Asks before an existing file is replaced, «Нет» the default; No leaves the name to be changed.
    bool ConfirmReplace(const QString& path);

    QLabel* Label1 = nullptr;  // "&Файл:"
    QLineEdit* edFileName = nullptr;
    QPushButton* btBrowse = nullptr;
    QGroupBox* gbSize = nullptr;
    QRadioButton* rbWindowSize = nullptr;
    QRadioButton* rbOwnSize = nullptr;
    QLineEdit* edWidth = nullptr;
    QLabel* Label2 = nullptr;  // "×"
    QLineEdit* edHeight = nullptr;
    QLabel* Label3 = nullptr;  // what the extension decides
    QPushButton* btnOk = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "Отмена"
    QPushButton* BitBtn3 = nullptr;  // "&Справка"
    QSize WindowSize;
};
