/*
 * Maps row numbers of the list view to entries, note lines and separating empty lines, and makes a
 * row's text on request. Assign takes over a list and prepares the tables, PlaceOf finds the entry
 * a row belongs to, and Text formats it. Without notes the tables stay empty and the place follows
 * by plain division.
 */
#include "KritPointRows.h"

#include "InfoPoints.h"

#include <QHash>

#include <algorithm>

void TKritPointRows::Assign(TKritPointList list, const TInfoPoints* notes)
{
    Points = std::move(list);
    Blocks.assign(1, QStringList());
    BlockOfLabel.clear();
    FirstRow.clear();
    Rows = static_cast<qint64>(Points.size()) * KritPointEntryRows(0);
    if (!notes)
        return;
    // Entries of the same line and kind share their notes, so each key's are looked up once.
    QHash<QString, quint32> blockOfKey;
    BlockOfLabel.reserve(Points.Labels.size());
    for (const TKritPointLabel& label : Points.Labels) {
        const QString key = label.InfoKey();
        auto found = blockOfKey.constFind(key);
        if (found == blockOfKey.constEnd()) {
            const auto lines = notes->Lookup(key);
            quint32 block = 0;
            // A key without notes is remembered as block 0, the empty one, so it is not looked up
            // again either.
            if (lines && !lines->isEmpty()) {
                block = static_cast<quint32>(Blocks.size());
                Blocks.push_back(*lines);
            }
            found = blockOfKey.insert(key, block);
        }
        BlockOfLabel.push_back(*found);
    }
    // The extra last element closes the final entry. Two entries with no notes and three notes
    // give 0, 2, 7.
    FirstRow.reserve(Points.size() + 1);
    Rows = 0;
    for (const TKritPoint& point : Points.Points) {
        FirstRow.push_back(Rows);
        Rows += KritPointEntryRows(Blocks[BlockOfLabel[point.Label]].size());
    }
    FirstRow.push_back(Rows);
}

void TKritPointRows::Assign(const std::vector<KritPointEntry>& entries, const TInfoPoints* notes)
{
    Assign(TKritPointList::FromEntries(entries), notes);
}

TKritPointList TKritPointRows::TakeList()
{
    TKritPointList list = std::move(Points);
    // Brings the row count and tables back in step with the emptied list.
    Assign(TKritPointList(), nullptr);
    return list;
}

const QStringList& TKritPointRows::NotesOf(qsizetype entry) const
{
    return Blocks[BlockOfLabel.empty() ? 0 : BlockOfLabel[Points.Points[static_cast<size_t>(entry)].Label]];
}

TKritPointRows::TRowPlace TKritPointRows::PlaceOf(qint64 row) const
{
    TRowPlace place;
    if (FirstRow.empty()) {
        // Without notes an entry takes two rows, its line and the empty one.
        place = {row / 2, row % 2};
    } else {
        // The first start beyond the row belongs to the next entry. With starts 0, 2, 7, row 4
        // falls in entry 1 at offset 2, its second note.
        const auto next = std::upper_bound(FirstRow.begin(), FirstRow.end(), row);
        place.Entry = next - FirstRow.begin() - 1;
        place.Offset = row - FirstRow[static_cast<size_t>(place.Entry)];
    }
    if (place.Offset == 0)
        place.Kind = TRowKind::Entry;
    else if (place.Offset <= NotesOf(place.Entry).size())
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
        return Points.Line(static_cast<size_t>(place.Entry));
    case TRowKind::Note:
        // Offset 0 is the entry's own line, so the first note has offset 1.
        return Blocks[BlockOfLabel[Points.Points[static_cast<size_t>(place.Entry)].Label]].at(place.Offset - 1);
    case TRowKind::Empty:
        break;
    }
    return QString();
}
