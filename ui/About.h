#pragma once

#include "DialogBase.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's icon, its name and four lines of credits. Created once and shown
// modally; OK closes it.
class TAboutBox : public TDialogBase {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

private:
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIconImage = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Version = nullptr;
    QLabel* Platform = nullptr;
    QLabel* Store = nullptr;
    QPushButton* OKButton = nullptr;

    QLabel* AddLabel(const QString& name, const QString& text, const QRect& place);
};
