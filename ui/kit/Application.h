#pragma once

#include <QApplication>

// The application object: an error that escapes a command is shown to the user instead of
// ending the program.
class KelvoraApplication : public QApplication {
public:
    KelvoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The windows speak Russian, Qt's own dialogs and buttons too.
void LoadRussianTranslations(QCoreApplication& app);
