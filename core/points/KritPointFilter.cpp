/*
 * Turns typed kind words into a bit set and back, and narrows a list of points in two steps.
 * KeptLabels decides once per label whether it passes the filter's kinds, person and lines;
 * NarrowList then only looks up that answer by each point's label index, so the chart is not asked
 * again for each point.
 */
#include "KritPointFilter.h"

#include "ChartModel.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {
std::optional<TPointKind> KindOfWord(const QString& word)
{
    // Only the typed word is lowered, so the table's tokens and Latin words must be lower case to
    // match.
    const QString w = word.toLower();
    for (TPointKind kind : FilterKinds) {
        const TPointKindRow& row = KindRow(kind);
        if (w == row.Token || (row.Token.endsWith(u'.') && w == row.Token.chopped(1))
            || (!row.Latin.isEmpty() && w == row.Latin))
            return kind;
    }
    return std::nullopt;
}

QString AllKindNames()
{
    QStringList names;
    for (TPointKind kind : FilterKinds)
        names << KindToken(kind);
    return names.join(QStringLiteral(", "));
}
}  // namespace

std::optional<TKindSet> ParseKindList(const QString& text, QString* error)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    const auto fail = [error](const QString& message) -> std::optional<TKindSet> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (words.isEmpty())
        return fail(QCoreApplication::translate("KritPointFilter", "Не задан ни один вид точек. Допустимы: %1.")
                        .arg(AllKindNames()));
    TKindSet kinds = 0;
    for (const QString& word : words) {
        const auto kind = KindOfWord(word);
        // The first unknown word fails the whole list. Both texts go into one arg call, so a typed
        // word containing "%2" is not itself filled in.
        if (!kind)
            return fail(QCoreApplication::translate("KritPointFilter", "Неизвестный вид точек: «%1». Допустимы: %2.")
                            .arg(word, AllKindNames()));
        // Or-ing the bits makes a repeated word harmless.
        kinds |= KindBit(*kind);
    }
    return kinds;
}

QString KindListText(TKindSet kinds)
{
    QStringList names;
    for (TPointKind kind : FilterKinds)
        if (kinds & KindBit(kind))
            names << KindToken(kind);
    return names.join(u',');
}

QString LatinKindWords()
{
    QStringList words;
    for (TPointKind kind : FilterKinds)
        if (!KindRow(kind).Latin.isEmpty())
            words << KindRow(kind).Latin;
    return words.join(u',');
}

std::vector<char> KeptLabels(const TKritPointList& list, const TKritPointFilter& filter, const TChartModel& model)
{
    std::vector<char> keep(list.Labels.size(), 0);
    for (size_t i = 0; i < list.Labels.size(); ++i) {
        const TKritPointLabel& label = list.Labels[i];
        bool kept = (filter.Kinds & KindBit(KindOfPointType(label.PointType))) != 0;
        // A label without a person name passes whichever person is asked for.
        if (kept && filter.Person != AllPersons && !label.PersonName.isEmpty())
            kept = label.Person == filter.Person;
        if (kept && filter.Lines == TLineChoice::Visible) {
            const TLine* line = model.FindLine(label.LineNumber);
            kept = line && line->Data.Visible;
        } else if (kept && filter.Lines == TLineChoice::Chosen) {
            kept = !filter.Unchosen.contains(label.LineNumber);
        }
        keep[i] = kept ? 1 : 0;
    }
    return keep;
}

TKritPointList NarrowList(
    const TKritPointList& list, const std::vector<char>& keepLabel, std::vector<size_t>* fullIndex)
{
    TKritPointList narrowed;
    // All labels are copied, kept or not, because points refer to them by index: dropping label 0
    // would shift label 1 and leave its points with the wrong one.
    narrowed.Labels = list.Labels;
    size_t kept = 0;
    // Counted first so that both vectors are reserved at their final size. keepLabel must hold one
    // element per label, as KeptLabels returns it.
    for (const TKritPoint& point : list.Points)
        kept += keepLabel[point.Label] != 0;
    narrowed.Points.reserve(kept);
    if (fullIndex) {
        fullIndex->clear();
        fullIndex->reserve(kept);
    }
    for (size_t i = 0; i < list.Points.size(); ++i) {
        if (!keepLabel[list.Points[i].Label])
            continue;
        narrowed.Points.push_back(list.Points[i]);
        if (fullIndex)
            fullIndex->push_back(i);
    }
    return narrowed;
}
