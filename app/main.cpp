#include "Application.h"
#include "CommandLine.h"
#include "Constants.h"
#include "DesktopStart.h"
#include "LanguageCommands.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Metafile.h"
#include "PersonBook.h"
#include "ProgramIcon.h"
#include "Registry.h"
#include "ShownLanguage.h"

#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Metafile markers are drawn in a short-lived child of this very program, which then does only that.
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], DrawMetafileOption) == 0)
        return ServeMetafileDrawing(argc == 3 ? argv[2] : nullptr);
    SetMetafileDrawer(RunningProgram());
    // --lang goes with the window and every command alike, so it is taken out before either sees the arguments.
    TLanguageOption language = TakeLanguageOption(argc, argv);
    if (language.Bad) {
        // untranslated: no language is known yet, so both are spoken.
        std::fprintf(stderr, "kelvora: --lang: ожидается ru или en / expected ru or en: \"%s\"\n",
            language.Given.toLocal8Bit().constData());
        return CliBadArguments;
    }
    int args = static_cast<int>(language.Args.size()) - 1;
    char** arg = language.Args.data();
    // The command line speaks Russian unless told otherwise, so that scripts read what they always read.
    SetShownLanguage(language.Language.value_or(TLanguage::Russian));
    // Any first argument but the window's options is for the command line, which tells a misspelt command.
    if (IsCommandLine(CommandLineArgs(args, arg)))
        return CommandLineMain(args, arg);
    KelvoraApplication app(args, arg);
    InstallTranslations(app,
        language.Language.value_or(
            ResolveLanguage(TLanguageCommands::StoredChoice(Registry::DefaultPath()), QLocale::system())));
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
            error = QCoreApplication::translate("Start", "не удалось перейти в папку %1").arg(DesktopWorkDir());
        if (!error.isEmpty()) {
            ShowError(QCoreApplication::translate("Start", "Не удалось подготовить рабочую папку: %1").arg(error),
                Kelvora::Help::None);
            return 1;
        }
    }
    if (const auto dir = WindowWorkDir(app.arguments().mid(1)); dir && !QDir::setCurrent(*dir)) {
        ShowError(QCoreApplication::translate("Start", "Не удалось перейти в папку %1").arg(*dir), Kelvora::Help::None);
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
