#include "AtomicFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Passes writes on to the file and remembers any that did not go through whole, which a writer such as
// an image encoder may not report.
class CheckedDevice : public QIODevice {
public:
    explicit CheckedDevice(QFileDevice& target) : Target(target) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool Failed() const { return Short; }

    bool seek(qint64 pos) override { return Target.seek(pos) && QIODevice::seek(pos); }
    qint64 size() const override { return Target.size(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (Short)
            return -1;
        const qint64 written = Target.write(data, length);
        if (written != length || Target.error() != QFileDevice::NoError) {
            Short = true;
            return -1;
        }
        return written;
    }

private:
    QFileDevice& Target;
    bool Short = false;
};

// What is there now, followed through links; a missing target is one to make.
bool ExistsAsOtherThanFile(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

// A full disk may show only when the data reach it; the sync QSaveFile makes ignores that.
bool Synced(QFileDevice& file)
{
    const int handle = file.handle();
    return handle < 0 || ::fsync(handle) == 0 || errno == EINVAL;
}

// Whether write filled the file whole: its own word, every write, the flush and the sync.
bool WroteWhole(QFileDevice& file, const std::function<bool(QIODevice&)>& write)
{
    CheckedDevice checked(file);
    const bool wrote = write(checked);
    return wrote && !checked.Failed() && file.error() == QFileDevice::NoError && file.flush() && Synced(file);
}

// Puts the old content back where it stood, which the disk has room for. Through a new handle: the old one
// may still hold what the full disk did not take.
void PutBack(QFile& file, const QByteArray& old)
{
    file.close();
    QFile again(file.fileName());
    if (again.open(QIODevice::ReadWrite) && again.write(old) == old.size() && again.flush())
        again.resize(old.size());
    Synced(again);
}

// Where no temporary file may be made, a writable file is still the user's to save: over its old content,
// which comes back when the new does not go through.
std::optional<QString> WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return WriteErrorText(path);
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError || !file.seek(0))
        return WriteErrorText(path);
    try {
        if (WroteWhole(file, write) && file.resize(file.pos()) && Synced(file))
            return std::nullopt;
    } catch (...) {
        PutBack(file, old);
        throw;
    }
    PutBack(file, old);
    return WriteErrorText(path);
}

}  // namespace

std::optional<QString> ReplaceFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // Renaming over a device, a pipe or a folder would replace the thing itself, not its content.
    if (ExistsAsOtherThanFile(path))
        return NotAFileText(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QFileInfo(path).isFile() ? WriteInPlace(path, write) : WriteErrorText(path);
    // QSaveFile::commit() (Qt 6.4) renames even when its final flush fails, so flush and check first.
    if (!WroteWhole(file, write)) {
        file.cancelWriting();
        return WriteErrorText(path);
    }
    if (!file.commit())
        return WriteErrorText(path);
    return std::nullopt;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    return !ReplaceFile(path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

QString WriteErrorText(const QString& path)
{
    return QCoreApplication::translate("AtomicFile", "Невозможно записать в %1").arg(path);
}

QString NotAFileText(const QString& path)
{
    return QCoreApplication::translate("AtomicFile", "Невозможно записать в %1: это не обычный файл.").arg(path);
}
