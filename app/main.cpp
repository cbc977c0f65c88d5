#include "Application.h"
#include "CommandLine.h"
#include "Grafun15.h"
#include "MessageBoxes.h"
#include "PersonBook.h"
#include "ProgramIcon.h"
#include "Registry.h"

#include <QDir>

int main(int argc, char** argv)
{
    // kelvora points|values|chart|coincidences|--help: the work without a window.
    if (IsCommandLine(CommandLineArgs(argc, argv)))
        return CommandLineMain(argc, argv);
    KelvoraApplication app(argc, argv);
    LoadRussianTranslations(app);
    QApplication::setWindowIcon(ProgramIcon());
    // Ties the windows to the installed desktop entry, whose name and icon the desktop then shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvora"));
    InstallMessageBoxes();
    // The working directory holds the settings, the notes and the marker pictures.
    TForm1 form(QDir::currentPath(), Registry::DefaultPath());
    // The person book's menu items, and the person to start with: --person NAME, or the last one opened.
    form.StartPersonBook(PersonOption(QCoreApplication::arguments()));
    form.show();
    return app.exec();
}
