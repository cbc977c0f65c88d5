#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// How every file the program writes reaches the disk: into a temporary file in the same folder, every
// write, the flush and the sync checked, then renamed over the old file, which stays whole otherwise.

// write puts the file's content into the device it is given and says whether it could. Nothing when the
// file now holds it; otherwise the Russian message that says why not. A target that exists and is no
// ordinary file (followed through links: a device, a pipe, a folder) is refused untouched. Where no
// temporary file may be made (a folder closed to writing), an existing writable file is written in place
// instead: a failed write puts the old content back, but a crash in the middle leaves the file cut.
std::optional<QString> ReplaceFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// The same for content at hand; false when it failed.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// "Невозможно записать в <path>".
QString WriteErrorText(const QString& path);
// The same, saying that the target is no ordinary file.
QString NotAFileText(const QString& path);
