#pragma once

#include "KritPointList.h"

#include <QStringList>

#include <vector>

class TInfoPoints;

// The rows of the critical points list: each entry's line, its note lines when notes are shown, then one
// empty line. A row's text is made when it is asked for, so a list of millions of entries costs no text up front.
class TKritPointRows {
public:
    enum class TRowKind { Entry, Note, Empty };
    struct TRowPlace {
        qsizetype Entry = 0;
        qsizetype Offset = 0;  // 0 the entry's line, then its note lines, then the empty line
        TRowKind Kind = TRowKind::Entry;
    };

    // Replaces the list; with notes, the note lines of each line and kind of point are looked up once.
    void Assign(TKritPointList list, const TInfoPoints* notes);
    void Assign(const std::vector<KritPointEntry>& entries, const TInfoPoints* notes);

    qint64 Count() const { return Rows; }
    // Where row lies, for a row in [0, Count()).
    TRowPlace PlaceOf(qint64 row) const;
    // The row's text; empty outside the list.
    QString Text(qint64 row) const;

    const TKritPointList& List() const { return Points; }
    // Hands the list over and leaves no rows.
    TKritPointList TakeList();
    // The distinct notes of the list; [0] is no note.
    const std::vector<QStringList>& NoteBlocks() const { return Blocks; }
    // The note lines shown under an entry of the list; none while notes are not shown.
    const QStringList& NotesOf(qsizetype entry) const;

private:
    TKritPointList Points;
    std::vector<QStringList> Blocks{QStringList()};
    std::vector<quint32> BlockOfLabel;  // per label its block; empty while notes are not shown
    std::vector<qint64> FirstRow;       // per entry its first row, then the row count; likewise
    qint64 Rows = 0;
};
