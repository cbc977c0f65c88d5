#include "FileLock.h"

#include "TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A change holds its lock for a few milliseconds; a wait this long while the file stays the same means a
// copy that hangs. A file that changes meanwhile shows other copies at work, and the wait goes on.
constexpr qint64 PatienceNs = 5'000'000'000;
constexpr useconds_t PollUs = 200;

qint64 MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// What the lock is taken on: the file itself, or its folder while there is no file.
int OpenLockTarget(const QByteArray& file, const QByteArray& folder, bool& onFolder)
{
    onFolder = false;
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    onFolder = true;
    return ::open(folder.constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
}

bool LockBefore(int fd, const QString& path, qint64& deadline)
{
    FileStamp seen = FileStamp::Of(path);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const qint64 now = MonotonicNs();
        if (const FileStamp stamp = FileStamp::Of(path); !(stamp == seen)) {
            seen = stamp;
            deadline = now + PatienceNs;
        } else if (now > deadline) {
            return false;
        }
        ::usleep(PollUs);
    }
    return true;
}

// Whether the path still names what was locked: the same file, or still no file when the folder was.
bool StillNamed(int fd, bool onFolder, const QByteArray& file)
{
    struct stat named {};
    const bool exists = ::stat(file.constData(), &named) == 0;
    if (onFolder)
        return !exists && errno == ENOENT;
    struct stat held {};
    return exists && ::fstat(fd, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
}  // namespace

FileChangeLock::FileChangeLock(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    qint64 deadline = MonotonicNs() + PatienceNs;
    do {
        bool onFolder = false;
        const int fd = OpenLockTarget(file, folder, onFolder);
        if (fd < 0)
            return;
        if (!LockBefore(fd, path, deadline)) {
            ::close(fd);
            return;
        }
        if (StillNamed(fd, onFolder, file)) {
            Fd = fd;
            return;
        }
        ::close(fd);  // the file was replaced or made meanwhile: lock what the path names now
    } while (MonotonicNs() <= deadline);
}

FileChangeLock::~FileChangeLock()
{
    if (Fd >= 0)
        ::close(Fd);
}
