#include "Application.h"
#include "CommandLine.h"
#include "Constants.h"
#include "DesktopStart.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Metafile.h"
#include "PersonBook.h"
#include "ProgramIcon.h"
#include "Registry.h"

#include <QDir>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv)
{
    // Metafile markers are drawn in a short-lived child of this very program, which then does only that.
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], DrawMetafileOption) == 0)
        return ServeMetafileDrawing(argc == 3 ? argv[2] : nullptr);
    SetMetafileDrawer(RunningProgram());
    // Any first argument but the window's options is for the command line, which tells a misspelt command.
    if (IsCommandLine(CommandLineArgs(argc, argv)))
        return CommandLineMain(argc, argv);
    KelvoraApplication app(argc, argv);
    LoadRussianTranslations(app);
    QApplication::setWindowIcon(ProgramIcon());
    // Ties the windows to the installed desktop entry, whose name and icon the desktop then shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvora"));
    InstallMessageBoxes();
    // From the desktop menu: the user's own working directory, filled from the installed data at first.
    if (app.arguments().contains(QLatin1String(DesktopOption))) {
        const TWorkDirPrepared prepared = PrepareWorkDir(InstalledDataDir(), DesktopWorkDir());
        PrepareWindowPlaceStore(Registry::DefaultPath());
        QString error = prepared.Error;
        if (prepared.Ok && !QDir::setCurrent(DesktopWorkDir()))
            error = QStringLiteral("не удалось перейти в папку %1").arg(DesktopWorkDir());
        if (!error.isEmpty()) {
            ShowError(QStringLiteral("Не удалось подготовить рабочую папку: %1").arg(error), Kelvora::Help::None);
            return 1;
        }
    }
    if (const auto dir = WindowWorkDir(app.arguments().mid(1)); dir && !QDir::setCurrent(*dir)) {
        ShowError(QStringLiteral("Не удалось перейти в папку %1").arg(*dir), Kelvora::Help::None);
        return 1;
    }
    // The working directory holds the settings, the notes and the marker pictures.
    TMainWindow form(QDir::currentPath(), Registry::DefaultPath());
    // The person book's menu items, and the person to start with: --person NAME, or the last one opened.
    form.StartPersonBook(PersonOption(QCoreApplication::arguments()));
    form.show();
    // The installation test starts the installed program and needs it to end by itself once shown.
    if (qEnvironmentVariableIsSet("KELVORA_CLOSE_AFTER_START"))
        QTimer::singleShot(0, &form, &QWidget::close);
    return app.exec();
}
