#include "DesktopStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString DesktopWorkDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kelvora"));
}

QString InstalledDataDir()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kelvora"));
}

TWorkDirPrepared PrepareWorkDir(const QString& dataDir, const QString& workDir)
{
    TWorkDirPrepared result;
    const QDir data(dataDir);
    if (!data.exists()) {
        result.Error = QCoreApplication::translate("DesktopStart", "нет папки с данными программы %1").arg(dataDir);
        return result;
    }
    if (!QDir().mkpath(workDir) || !QFileInfo(workDir).isDir()) {
        result.Error = QCoreApplication::translate("DesktopStart", "не удалось создать папку %1").arg(workDir);
        return result;
    }
    const QDir work(workDir);
    for (const QString& name : data.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        const QString target = work.filePath(name);
        // Whatever stands under the name, even a broken link or a folder, is the user's.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
        // QFile::copy writes a temporary file and renames it without replacing anything.
        if (!QFile::copy(data.filePath(name), target)) {
            result.Error =
                QCoreApplication::translate("DesktopStart", "не удалось скопировать %1 в %2").arg(name, workDir);
            return result;
        }
        result.Copied << name;
    }
    result.Ok = true;
    return result;
}

bool PrepareWindowPlaceStore(const QString& storePath)
{
    const QFileInfo store(storePath);
    if (store.exists() || store.isSymLink())
        return store.isFile();
    if (!QDir().mkpath(store.absolutePath()))
        return false;
    // NewOnly: never over a store that another start made a moment ago, nor through a link put there since.
    QFile file(storePath);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.close();
    return QFileInfo(storePath).isFile();
}
