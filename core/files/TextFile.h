#pragma once

// The text files are written through the one writer every file goes through.
#include "AtomicFile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The text files the program keeps (settings, notes): UTF-16 after its byte-order mark, as a Windows
// editor saves "Unicode"; UTF-8 when the bytes are valid UTF-8; otherwise Windows-1251 as files carried
// over from Windows are. Written back as they were read.
enum class TextEncoding { Utf8, Utf8Bom, Cp1251, Utf16Le, Utf16Be };

// Nothing when the bytes cannot be decoded: UTF-16 of an odd length or with a lone surrogate, lines of
// UTF-8 beside lines that are not (a file edited in both encodings, which neither reads whole), or
// Windows-1251 without a converter at hand; failure, when given, then tells why, in words for the user.
// A byte Windows-1251 leaves undefined reads as the code point of the same number, so that it is
// written back unchanged.
std::optional<QString> DecodeText(const QByteArray& bytes, TextEncoding& encoding, QString* failure = nullptr);
// Characters the encoding cannot hold become '?'. Windows-1251 bytes that would read back as other
// text are not written: the text goes out as UTF-8 then, so that the file keeps its meaning.
std::optional<QByteArray> EncodeText(const QString& text, TextEncoding encoding);

// Lines split at CR LF, lone CR and lone LF; a line end after the last line starts no empty line.
std::vector<QString> SplitLines(const QString& text);
// Every line followed by CR LF.
QString JoinLinesCrLf(const std::vector<QString>& lines);

// What tells one version of a file on disk from another: a replacement gets a new inode, a change in
// place a new size or time.
struct FileStamp {
    bool Exists = false;
    bool Regular = false;
    qint64 Size = -1;
    qint64 MTimeNs = 0;
    quint64 Inode = 0;
    quint64 Device = 0;
    bool operator==(const FileStamp&) const = default;

    static FileStamp Of(const QString& path);
};

// The bytes of a file as this program last read or wrote them, to tell whether another program
// (or another copy of this one) has changed the file since.
class FileSnapshot {
public:
    // Reads the file as it is now; false when it exists but is no ordinary file or cannot be read,
    // and then Failure() tells why. A missing file reads as no bytes.
    bool Read(const QString& path);
    // Records bytes this program has just written to the file.
    void Wrote(const QString& path, const QByteArray& bytes);
    // Whether the file still holds what was last read or written there.
    bool Current(const QString& path) const;
    void Forget();

    bool Exists() const { return Stamp.Exists; }
    const QByteArray& Bytes() const { return Raw; }
    const QString& Failure() const { return Why; }

private:
    QString Path;
    FileStamp Stamp;
    QByteArray Raw;
    QString Why;  // why the last Read failed, in words for the user
    bool Taken = false;
    mutable qint64 VerifiedAtNs = 0;  // real time just before the file was last checked
};

// What the user is told of a file of the program's own that exists but cannot be read or decoded:
// its path, the reason, and that the program goes on without it and leaves it as it is.
QString UnreadableFileText(const QString& path, const QString& reason);
