#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

#include <unistd.h>

// A small file system of its own in a new folder, so that a test can fill it or make it read-only; mounted
// only as root.
class SmallDisk {
public:
    SmallDisk(const QString& where, int kilobytes) : Where(where)
    {
        Mounted = QDir().mkpath(where) && geteuid() == 0
            && Run(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"), Where});
    }
    ~SmallDisk()
    {
        if (Mounted)
            Run(QStringLiteral("umount"), {Where});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool MakeReadOnly()
    {
        return Run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), Where});
    }
    // Fills the disk, then gives back about the kilobytes asked for (in whole pages of 4 KB).
    void Fill(int leaveKilobytes = 0)
    {
        QFile filler(FillerPath());
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
        filler.close();  // what the full disk did not take is dropped here
        const qint64 full = QFileInfo(filler).size();
        if (leaveKilobytes > 0)
            QFile::resize(FillerPath(), std::max<qint64>(0, full - qint64(leaveKilobytes) * 1024));
    }
    QString FillerPath() const { return QDir(Where).filePath(QStringLiteral("filler")); }

    bool Mounted = false;
    QString Where;

private:
    static bool Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
};
