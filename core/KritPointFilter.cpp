/*
 * Turns a written list of point kinds into a bit set and uses it to narrow a built list.
 * FilterKindName is the one source of the Russian names: parsing, printing and the error messages
 * all go through it. Narrowing takes two steps: KeptLabels decides once per label, by kind and by
 * line, and NarrowList then copies the entries whose label was kept. The two share the label
 * index, so both must be given the same list.
 */
#include "KritPointFilter.h"

#include "ChartModel.h"

#include <QRegularExpression>
#include <QStringList>

// Point types cannot simply be cast to a kind, since the orders differ: type 2 is Min, while Min
// stands fourth in the enum. Types 8 and 9 reach the default, as would any number outside 0 to 9.
TFilterKind FilterKindOfType(int pointType)
{
    switch (pointType) {
    case 0:
        return TFilterKind::Start;
    case 1:
        return TFilterKind::Middle;
    case 2:
        return TFilterKind::Min;
    case 3:
        return TFilterKind::Max;
    case 4:
    case 5:
        return TFilterKind::Eighth;
    case 6:
    case 7:
        return TFilterKind::Sixteenth;
    default:
        return TFilterKind::ThirtySecond;
    }
}

QString FilterKindName(TFilterKind kind)
{
    switch (kind) {
    case TFilterKind::Start:
        return QStringLiteral("начало");
    case TFilterKind::Max:
        return QStringLiteral("макс.");
    case TFilterKind::Middle:
        return QStringLiteral("середина");
    case TFilterKind::Min:
        return QStringLiteral("мин.");
    case TFilterKind::Eighth:
        return QStringLiteral("1/8");
    case TFilterKind::Sixteenth:
        return QStringLiteral("1/16");
    case TFilterKind::ThirtySecond:
        return QStringLiteral("1/32");
    }
    return QString();
}

namespace {
std::optional<TFilterKind> KindOfWord(const QString& word)
{
    const QString w = word.toLower();
    for (TFilterKind kind : FilterKinds) {
        const QString name = FilterKindName(kind);
        // The second test accepts a name without its final dot, so "макс" matches "макс.".
        if (w == name || (name.endsWith(u'.') && w == name.chopped(1)))
            return kind;
    }
    // Words a shell needs no quoting or other keyboard for.
    static const std::array<QLatin1StringView, 4> latin{
        QLatin1StringView("start"), QLatin1StringView("max"), QLatin1StringView("middle"), QLatin1StringView("min")};
    // Runs parallel to latin: the same index must mean the same kind in both arrays.
    static const std::array<TFilterKind, 4> latinKinds{
        TFilterKind::Start, TFilterKind::Max, TFilterKind::Middle, TFilterKind::Min};
    for (size_t i = 0; i < latin.size(); ++i)
        if (w == latin[i])
            return latinKinds[i];
    return std::nullopt;
}

QString AllKindNames()
{
    QStringList names;
    for (TFilterKind kind : FilterKinds)
        names << FilterKindName(kind);
    return names.join(QStringLiteral(", "));
}
}  // namespace

std::optional<TKindSet> ParseKindList(const QString& text, QString* error)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    // A run of separators counts as one, and empty parts at the ends are dropped: "начало,, 1/8;"
    // gives two words.
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    const auto fail = [error](const QString& message) -> std::optional<TKindSet> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (words.isEmpty())
        return fail(QStringLiteral("Не задан ни один вид точек. Допустимы: %1.").arg(AllKindNames()));
    TKindSet kinds = 0;
    for (const QString& word : words) {
        const auto kind = KindOfWord(word);
        if (!kind)
            return fail(QStringLiteral("Неизвестный вид точек: «%1». Допустимы: %2.").arg(word, AllKindNames()));
        // Setting a bit twice changes nothing, so repeated names do no harm. "начало,1/8" gives 1
        // | 16 = 17.
        kinds |= KindBit(*kind);
    }
    return kinds;
}

// An empty set gives an empty text, which ParseKindList refuses.
QString KindListText(TKindSet kinds)
{
    QStringList names;
    for (TFilterKind kind : FilterKinds)
        if (kinds & KindBit(kind))
            names << FilterKindName(kind);
    return names.join(u',');
}

std::vector<char> KeptLabels(const TKritPointList& list, const TKritPointFilter& filter, const TChartModel& model)
{
    std::vector<char> keep(list.Labels.size(), 0);
    for (size_t i = 0; i < list.Labels.size(); ++i) {
        const TKritPointLabel& label = list.Labels[i];
        // The kind is tested first, so the chart is searched only for labels that pass it.
        bool kept = (filter.Kinds & KindBit(FilterKindOfType(label.PointType))) != 0;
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
    // All labels are copied, even those left without entries, because the kept points still refer
    // to them by index.
    narrowed.Labels = list.Labels;
    // Counting first lets both vectors be reserved at their exact size.
    size_t kept = 0;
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
