/*
 * Serves the rows of a point list to a Qt view without storing their text: each row is made on
 * request from the list or from its coincidences, unless the user's own text replaces it.
 * SetEntries and SetView both go through ApplyView, which narrows the list to the labels the
 * filter keeps and finds coincidences when they are asked for. The unnarrowed list moves between
 * List and Full and is never held in both. Rows caches the row count, so it is set after ApplyView
 * and inside the model reset.
 */
#include "CritPointsListModel.h"

#include "ShownText.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace {
// Every name a point can carry, so the widest is known without looking at the entries.
const QStringList& AllPointNames()
{
    // Built at the first call and kept, since the names do not depend on the entries.
    static const QStringList names = [] {
        QStringList all;
        for (TPointKind kind : PointKinds)
            for (int part : PartsOf(kind))
                all << PointNameOf(kind, part, false);
        return all;
    }();
    return names;
}

int WidestOf(const QFontMetrics& metrics, const QStringList& texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// Widths of many lines without shaping each: the sum of its characters' advances, which kerning only
// lessens, so a note of a million lines is measured in a moment.
class TAdvanceSum {
public:
    // One slot per UTF-16 code unit, with -1 for a character not measured yet.
    explicit TAdvanceSum(const QFontMetrics& metrics) : Metrics(metrics), Advance(0x10000, -1) {}

    int Widest(const QStringList& texts)
    {
        int widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, Width(text));
        return widest;
    }

private:
    int Width(const QString& text)
    {
        int width = 0;
        for (const QChar c : text) {
            // Half of a surrogate pair has no advance of its own, so such a line is measured
            // whole.
            if (c.isSurrogate())
                return Metrics.horizontalAdvance(text);
            // A reference, so that the measured advance stays in the table for later lines.
            int& advance = Advance[c.unicode()];
            if (advance < 0)
                advance = Metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

    const QFontMetrics& Metrics;
    std::vector<int> Advance;
};

QChar WidestDigit(const QFontMetrics& metrics)
{
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    return widest;
}

// The date and time part of an entry line at its widest: every digit the widest one.
QString WidestDatePart(const QFontMetrics& metrics, const TDateDan& first, const TDateDan& last)
{
    const QString a = QString::number(first.Year);
    const QString b = QString::number(last.Year);
    // The longer year wins: 987 and 1023 give "00.00.1023  00:00:00  " before the digits are
    // replaced.
    QString text = QStringLiteral("00.00.") + (a.size() > b.size() ? a : b) + QStringLiteral("  00:00:00  ");
    const QChar digit = WidestDigit(metrics);
    for (QChar& c : text)
        if (c.isDigit())
            c = digit;
    // Years -5 and 2024 pick "2024" as the longer text, which would leave no room for the minus of
    // the early dates.
    if (first.Year < 0 && !text.contains(u'-'))
        text.prepend(u'-');
    return text;
}
}  // namespace

void TKritPointListModel::SetEntries(TKritPointList entries, const TInfoPoints* notes)
{
    beginResetModel();
    List.Assign(std::move(entries), notes);
    Edited.clear();
    EditedEntries.clear();
    // The filters narrow the new list as they did the old one.
    NotesSeen.reset();
    if (notes) {
        NotesSeen.emplace();
        NotesSeen->Lines = notes->Lines;
    }
    // List now holds the whole new list. This must be set before ApplyView, or KeptLabelsNow would
    // read the labels of the previous Full.
    Narrowed = false;
    // All ones describes the list as just assigned, so ApplyView rebuilds it only if the filter
    // leaves some label out.
    KeptNow.assign(List.List().Labels.size(), 1);
    ClustersFound = false;
    ApplyView();
    // A view counts rows in int; only notes of millions of lines could pass that.
    Rows = static_cast<int>(std::min<qint64>(ShownRows(), std::numeric_limits<int>::max()));
    endResetModel();
}

void TKritPointListModel::Clear()
{
    SetEntries(TKritPointList(), nullptr);
}

int TKritPointListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows;
}

QString TKritPointListModel::LineAt(int row) const
{
    if (row < 0 || row >= Rows)
        return QString();
    if (Coincident) {
        const auto edited = Edited.constFind(row);
        return edited != Edited.constEnd() ? *edited : Clusters.Text(row);
    }
    // Finding the key costs a row lookup, which is skipped while nothing has been edited.
    if (!EditedEntries.isEmpty())
        if (const auto edited = EditedEntries.constFind(EditKey(row)); edited != EditedEntries.constEnd())
            return *edited;
    return List.Text(row);
}

TKritPointRows::TRowPlace TKritPointListModel::PlaceAt(int row) const
{
    if (!Coincident)
        return List.PlaceOf(row);
    const TCoincidenceRows::TRowPlace place = Clusters.PlaceOf(row);
    using Kind = TKritPointRows::TRowKind;
    switch (place.Kind) {
    case TCoincidenceRows::TRowKind::Entry:
        return {static_cast<qsizetype>(place.Entry), 0, Kind::Entry};
    case TCoincidenceRows::TRowKind::Note:
        // Offset 0 is the entry's own line, so note 0 stands at offset 1.
        return {static_cast<qsizetype>(place.Entry), place.Note + 1, Kind::Note};
    // A heading comes out as Empty too; IsCoincidenceHeader tells it from a blank row.
    default:
        return {static_cast<qsizetype>(place.Entry), 0, Kind::Empty};
    }
}

bool TKritPointListModel::IsCoincidenceHeader(int row) const
{
    return Coincident && Clusters.PlaceOf(row).Kind == TCoincidenceRows::TRowKind::Header;
}

bool TKritPointListModel::IsEdited(int row) const
{
    return Coincident ? Edited.contains(row) : EditedEntries.contains(EditKey(row));
}

QVariant TKritPointListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Only the shown text loses its direction controls; an editor gets the line with them.
        return WithoutDirectionControls(LineAt(index.row()));
    case Qt::EditRole:
        return LineAt(index.row());
    case Qt::SizeHintRole:
        return RowSize.isValid() ? QVariant(RowSize) : QVariant();
    default:
        return {};
    }
}

bool TKritPointListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    if (Coincident)
        Edited.insert(index.row(), value.toString());
    else
        EditedEntries.insert(EditKey(index.row()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TKritPointListModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

// Adds up the widest of each part, even if no single row combines them, so the cost grows with
// labels and note lines rather than with entries. Edited lines are measured one by one, including
// those currently hidden.
int TKritPointListModel::WidestLine(const QFontMetrics& metrics) const
{
    int widest = 0;
    const TKritPointList& entries = List.List();
    if (!entries.empty()) {
        QStringList lineNames;
        QStringList personPrefixes;
        bool windows = false;
        for (const TKritPointLabel& label : entries.Labels) {
            windows = windows || label.WindowShown;
            if (!lineNames.contains(label.LineName))
                lineNames << label.LineName;
            QString prefix;
            AppendPersonPrefix(prefix, label.PersonName);
            if (!personPrefixes.contains(prefix))
                personPrefixes << prefix;
        }
        widest = metrics.horizontalAdvance(
                     WidestDatePart(metrics, entries.MomentOf(0), entries.MomentOf(entries.size() - 1)))
            + WidestOf(metrics, personPrefixes) + WidestOf(metrics, lineNames)
            + metrics.horizontalAdvance(QStringLiteral(" ")) + WidestOf(metrics, AllPointNames())
            + metrics.horizontalAdvance(QStringLiteral("  "));
        if (windows) {
            // Both ends with their clock; a window may reach into a year of one more digit.
            QString end = WidestDatePart(metrics, entries.MomentOf(0), entries.MomentOf(entries.size() - 1));
            // Drops the seconds and the trailing spaces, ":00  ", leaving "00.00.2024  00:00" for
            // one end of the window.
            end.chop(5);
            end.prepend(WidestDigit(metrics));
            widest += 2 * metrics.horizontalAdvance(end) + metrics.horizontalAdvance(QStringLiteral(" – "));
        }
    }
    TAdvanceSum notes(metrics);
    for (const QStringList& block : List.NoteBlocks())
        widest = std::max(widest, notes.Widest(block));
    for (const QString& line : Edited)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    for (const QString& line : EditedEntries)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A coincidence's first line, its digits at their widest.
    const std::vector<TCoincidence>& found = Clusters.Coincidences();
    if (Coincident && !found.empty()) {
        int lines = 0;
        for (const TCoincidence& c : found)
            lines = std::max(lines, c.Lines);
        // The first and the last hold the longest years.
        for (const TCoincidence& c : {found.front(), found.back()}) {
            // Joins these dates with the largest line count of all the coincidences, so the
            // heading is as long as either can get.
            TCoincidence widestOf{c.First, c.Last, lines, 1, c.Windows};
            // A cluster by windows with its common window, the longer of its two headings.
            if (widestOf.Windows) {
                widestOf.Windows->CoreFrom = widestOf.Windows->From;
                widestOf.Windows->CoreTo = widestOf.Windows->To;
            }
            QString header = CoincidenceHeader(entries, widestOf);
            std::replace_if(
                header.begin(), header.end(), [](QChar ch) { return ch.isDigit(); }, WidestDigit(metrics));
            widest = std::max(widest, metrics.horizontalAdvance(header));
        }
    }
    return widest;
}

void TKritPointListModel::SetRowSize(const QSize& size)
{
    // Callers set the size after every edit and filter change; an equal size must not cost a new
    // layout.
    if (size == RowSize)
        return;
    RowSize = size;
    // The view lays its rows out again with the new size.
    emit layoutChanged();
}

void TKritPointListModel::SetView(
    const TKritPointFilter& filter, bool coincidences, const TCoincidenceRule& rule, const TChartModel* chart)
{
    // Stored before the comparison, because KeptLabelsNow asks this chart. The same filter can
    // keep other labels once lines are shown or hidden.
    Chart = chart;
    // Nothing to show anew: the view keeps its place.
    if (filter == Filter && rule == Rule && coincidences == Coincident && KeptLabelsNow(filter) == KeptNow)
        return;
    beginResetModel();
    // Only a new rule is handled here; ApplyView itself notices when the kept labels change.
    if (rule != Rule)
        ClustersFound = false;
    Filter = filter;
    Rule = rule;
    Coincident = coincidences;
    ApplyView();
    Rows = static_cast<int>(std::min<qint64>(ShownRows(), std::numeric_limits<int>::max()));
    endResetModel();
}

std::vector<char> TKritPointListModel::KeptLabelsNow(const TKritPointFilter& filter) const
{
    // Judged on the unnarrowed list, so the result has one place per built label and can be
    // compared with KeptNow.
    const TKritPointList& built = Narrowed ? Full : List.List();
    TKritPointFilter asked = filter;
    if (!Chart && asked.Lines == TLineChoice::Visible)
        asked.Lines = TLineChoice::All;  // no chart to ask
    return asked.KeepsAll() ? std::vector<char>(built.Labels.size(), 1) : KeptLabels(built, asked, *Chart);
}

void TKritPointListModel::ApplyView()
{
    std::vector<char> keep = KeptLabelsNow(Filter);
    if (keep != KeptNow) {
        // Takes the whole list from wherever it is now, so a new filter never narrows an already
        // narrowed list. Going from labels {1,1,1} to {1,0,1} moves it from List to Full; going
        // back moves it from Full to List.
        TKritPointList all = Narrowed ? std::move(Full) : List.TakeList();
        Full = TKritPointList();
        FullIndex.clear();
        const TInfoPoints* notes = NotesSeen ? &*NotesSeen : nullptr;
        Narrowed = std::find(keep.begin(), keep.end(), 0) != keep.end();
        if (Narrowed) {
            Full = std::move(all);
            // Full must be filled first: the narrowed list is made from it, and FullIndex receives
            // each kept entry's place in it.
            List.Assign(NarrowList(Full, keep, &FullIndex), notes);
        } else {
            List.Assign(std::move(all), notes);
        }
        KeptNow = std::move(keep);
        ClustersFound = false;
    }
    // Coincidences refer to entries by their index in List, so outdated ones are dropped even
    // while the plain list is shown.
    if (!ClustersFound)
        Clusters.Clear();
    // Found only when shown. Switching to the list and back with the same filter and rule keeps
    // them, and the edits with them.
    if (Coincident && !ClustersFound) {
        Clusters.Assign(List, Rule);
        // These edits are keyed by row number, which means nothing among newly found coincidences.
        Edited.clear();
        ClustersFound = true;
    }
}

// If the filter keeps entries 0, 2 and 5, the row after the first one of the second shown entry
// gives {2, 1}. The key is the same when the filter is lifted, so the edit is found again.
std::pair<qint64, qint64> TKritPointListModel::EditKey(qint64 row) const
{
    const TKritPointRows::TRowPlace place = List.PlaceOf(row);
    const qint64 entry = Narrowed ? static_cast<qint64>(FullIndex[static_cast<size_t>(place.Entry)]) : place.Entry;
    return {entry, place.Offset};
}

qint64 TKritPointListModel::ShownRows() const
{
    // Counted in 64 bits; the callers cap it to int for the view.
    return Coincident ? Clusters.Count() : List.Count();
}
