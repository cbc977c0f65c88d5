#pragma once

#include "TextFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// The notes per line and kind of point, kept in infoPoint.lnk as blocks of a header "key=count"
// followed by count note lines; the newest block stands at the top.
class TInfoPoints {
public:
    // Reads the file; a missing or unreadable file gives no notes. Problem() then tells of one that exists
    // but cannot be read or decoded.
    void Load(const QString& path);
    // Empty unless the file last loaded exists but could not be read; else what the user is told.
    const QString& Problem() const { return LoadProblem; }

    // The note lines of a key: nothing when no header matches or its count is not a number;
    // an empty list for a count of 0 or below; as many lines as exist when the count runs past the end.
    std::optional<QStringList> Lookup(const QString& key) const;

    // Stores the note text under the key in memory, then replaces the file atomically. When the file has
    // changed since it was read (another copy of the program stored notes there), the notes stored here
    // since the last successful write are put into its blocks as they are now, so that neither copy's
    // notes are lost; other copies wait meanwhile. Throws EWriteError naming the file when it cannot be read
    // back or written; the note stays in memory then.
    void Store(const QString& key, const QString& text, const QString& path);

    QStringList Lines;                           // the file line by line
    TextEncoding Encoding = TextEncoding::Utf8;  // kept on write

private:
    bool ReadFile(const QString& path, QStringList& lines, TextEncoding& encoding, QString* why = nullptr);

    FileSnapshot Disk;        // the file as last read or written
    bool Unreadable = false;  // the file could not be read or decoded: it is never written over
    QStringList Unsaved;      // keys stored since the last successful write, oldest first
    QString LoadProblem;
};

// The lines of a note text as the editor stores them: split at line breaks, blank middle lines kept.
QStringList NoteLines(const QString& text);
