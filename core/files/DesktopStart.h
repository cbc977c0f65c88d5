#pragma once

// Started from the desktop menu (option --desktop), the program works in the user's own working directory,
// which its first start fills from the installed data, and makes the window-place store the program itself
// never creates. Started any other way, it works where it is started.

#include <QString>
#include <QStringList>

// The option the installed desktop entry passes.
inline constexpr char DesktopOption[] = "--desktop";

// The user's working directory: kelvora in the user's data folder ($XDG_DATA_HOME or ~/.local/share).
QString DesktopWorkDir();
// The installed data: share/kelvora beside the program's bin folder.
QString InstalledDataDir();

struct TWorkDirPrepared {
    bool Ok = false;
    QStringList Copied;  // the names of the files copied in, in name order
    QString Error;       // what failed, for the message; empty when Ok
};

// Makes the working directory if needed and copies into it every file of the data folder it lacks; a file
// already there is never touched. Each copy appears whole or not at all.
TWorkDirPrepared PrepareWorkDir(const QString& dataDir, const QString& workDir);

// Makes the window-place store, an empty file, when nothing stands under its name; whatever stands there is
// the user's and is left alone. True when a store file is there afterwards. Without one the program still
// starts and keeps no window places, as it does without the store anywhere else.
bool PrepareWindowPlaceStore(const QString& storePath);
