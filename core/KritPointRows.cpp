/*
 * Presents a list of critical points as numbered text rows without storing a string per row. An
 * entry takes its own row, then its note's rows, then an empty one. Assign works out the layout,
 * and Text finds the entry behind a row and makes the string on demand.
 */
#include "KritPointRows.h"

#include "InfoPoints.h"

#include <QHash>

#include <algorithm>

qint64 KritPointEntryRows(qint64 noteLines)
{
    return 2 + noteLines;
}

void TKritPointRows::Assign(std::vector<KritPointEntry> entries, const TInfoPoints* notes)
{
    List = std::move(entries);
    // Block 0 is the empty note shared by the entries that have none. Notes are copied here, so
    // later edits show only after another Assign.
    Blocks.assign(1, QStringList());
    NoteOf.clear();
    FirstRow.clear();
    Rows = static_cast<qint64>(List.size()) * KritPointEntryRows(0);
    if (!notes)
        return;
    // A list has few distinct keys, so each is looked up once.
    QHash<qint64, quint32> blockOf;
    NoteOf.reserve(List.size());
    FirstRow.reserve(List.size() + 1);
    Rows = 0;
    for (const KritPointEntry& entry : List) {
        const qint64 key = static_cast<qint64>(entry.LineNumber) * 10 + entry.PointType;
        auto found = blockOf.constFind(key);
        if (found == blockOf.constEnd()) {
            const auto lines = notes->Lookup(entry.InfoKey());
            quint32 block = 0;
            if (lines && !lines->isEmpty()) {
                block = static_cast<quint32>(Blocks.size());
                Blocks.push_back(*lines);
            }
            found = blockOf.insert(key, block);
        }
        NoteOf.push_back(*found);
        FirstRow.push_back(Rows);
        Rows += KritPointEntryRows(Blocks[*found].size());
    }
    // The closing element is the total: two entries with 3 and 0 note lines give 0, 5, 7.
    FirstRow.push_back(Rows);
}

qsizetype TKritPointRows::NoteCountOf(qsizetype entry) const
{
    return NoteOf.empty() ? 0 : Blocks[NoteOf[static_cast<size_t>(entry)]].size();
}

// The row must lie in 0 to Rows - 1. Without notes each entry takes two rows and division is
// enough. Otherwise the last start not above the row is wanted: with starts 0, 5, 7, row 4 is
// offset 4 of entry 0, which is past its 3 note lines and so empty.
TKritPointRows::TRowPlace TKritPointRows::PlaceOf(qint64 row) const
{
    TRowPlace place;
    if (FirstRow.empty()) {
        place = {row / 2, row % 2};
    } else {
        const auto next = std::upper_bound(FirstRow.begin(), FirstRow.end(), row);
        place.Entry = next - FirstRow.begin() - 1;
        place.Offset = row - FirstRow[static_cast<size_t>(place.Entry)];
    }
    if (place.Offset == 0)
        place.Kind = TRowKind::Entry;
    else if (place.Offset <= NoteCountOf(place.Entry))
        place.Kind = TRowKind::Note;
    else
        place.Kind = TRowKind::Empty;
    return place;
}

QString TKritPointRows::Text(qint64 row) const
{
    if (row < 0 || row >= Rows)
        return QString();
    const TRowPlace place = PlaceOf(row);
    switch (place.Kind) {
    case TRowKind::Entry:
        return KritPointLine(List[static_cast<size_t>(place.Entry)]);
    case TRowKind::Note:
        return Blocks[NoteOf[static_cast<size_t>(place.Entry)]].at(place.Offset - 1);
    case TRowKind::Empty:
        break;
    }
    return QString();
}
