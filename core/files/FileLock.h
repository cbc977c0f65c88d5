#pragma once

#include <QString>

// While it lives, other copies of the program that lock the same file wait, so that reading the file,
// changing it and replacing it is one step among them. A file replaced meanwhile is locked anew, and a
// missing one through its folder. Where no lock can be had (no right to open the file, or a wait past a
// few seconds while the file does not change) the change goes ahead without one.
class FileChangeLock {
public:
    explicit FileChangeLock(const QString& path);
    ~FileChangeLock();
    FileChangeLock(const FileChangeLock&) = delete;
    FileChangeLock& operator=(const FileChangeLock&) = delete;

    bool Held() const { return Fd >= 0; }

private:
    int Fd = -1;
};
