#pragma once

#include <QCoreApplication>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

// Every critical phase is a whole number of 1/32 turns of a cycle.
constexpr int TurnParts = 32;

// The kinds of critical point, in the order the list searches them. Max and Min are the crest and the trough of
// the wave without correction; a fraction kind holds the points m/n of a cycle for odd m.
enum class TPointKind { Start, Middle, Max, Min, Eighth, Sixteenth, ThirtySecond };
constexpr int PointKindCount = 7;

// One kind of point as every part of the program knows it. Token is the word files, exports and the command
// line carry and is never translated; Name and Label are what the windows and the chart show.
struct TPointKindRow {
    TPointKind Kind;
    QStringView Token;
    const char* Name;            // in the list window's filter, the source of its translation (UTF-8)
    const char* Label;           // beside a date label on the chart, the same
    QLatin1StringView Latin;     // a command line word that needs no quoting, or empty
    std::span<const int> Parts;  // the places in a cycle, in 1/32 turns, rising
    int Denominator;             // 8, 16 or 32 for a fraction kind, 0 for the others
    int FilterPlace;             // the place in the filter row, and the bit in a stored set of kinds
    int Type;                    // the note type of its point on an upright wave, the upper one for a fraction
    TPointKind Mirror;           // the kind its points read as on an upside-down wave
};

namespace PointKindTable {
// The odd multiples of 32 / n: the points m/n of a cycle for odd m.
template <int N> constexpr std::array<int, N / 2> FractionParts()
{
    std::array<int, N / 2> parts{};
    for (int m = 1; m < N; m += 2)
        parts[m / 2] = m * TurnParts / N;
    return parts;
}

inline constexpr std::array<int, 1> StartParts{0};
inline constexpr std::array<int, 1> MiddleParts{TurnParts / 2};
inline constexpr std::array<int, 1> MaxParts{TurnParts / 4};
inline constexpr std::array<int, 1> MinParts{TurnParts * 3 / 4};
inline constexpr auto EighthParts = FractionParts<8>();
inline constexpr auto SixteenthParts = FractionParts<16>();
inline constexpr auto ThirtySecondParts = FractionParts<32>();

using K = TPointKind;
using L = QLatin1StringView;
// Indexed by TPointKind: kind, token, shown name, label, Latin word, places, denominator, filter place, note
// type, kind upside down. A translation changes the shown name and the label only.
// untranslated: the tokens files, exports and the command line carry.
inline constexpr std::array<TPointKindRow, PointKindCount> Rows{{
    {K::Start, u"начало", QT_TRANSLATE_NOOP("PointKinds", "начало"), "0-", L("start"), StartParts, 0, 0, 0, K::Start},
    {K::Middle, u"середина", QT_TRANSLATE_NOOP("PointKinds", "середина"), "0-", L("middle"), MiddleParts, 0, 2, 1,
        K::Middle},
    {K::Max, u"макс.", QT_TRANSLATE_NOOP("PointKinds", "макс."), QT_TRANSLATE_NOOP("PointKinds", "мак."), L("max"),
        MaxParts, 0, 1, 3, K::Min},
    {K::Min, u"мин.", QT_TRANSLATE_NOOP("PointKinds", "мин."), QT_TRANSLATE_NOOP("PointKinds", "мин."), L("min"),
        MinParts, 0, 3, 2, K::Max},
    {K::Eighth, u"1/8", "1/8", "1/8", L(), EighthParts, 8, 4, 4, K::Eighth},
    {K::Sixteenth, u"1/16", "1/16", "1/16", L(), SixteenthParts, 16, 5, 6, K::Sixteenth},
    {K::ThirtySecond, u"1/32", "1/32", "1/32", L(), ThirtySecondParts, 32, 6, 8, K::ThirtySecond},
}};
static_assert(
    [] {
        for (size_t i = 0; i < Rows.size(); ++i)
            if (static_cast<size_t>(Rows[i].Kind) != i)
                return false;
        return true;
    }(),
    "the rows stand in the order of TPointKind");
}  // namespace PointKindTable

constexpr const TPointKindRow& KindRow(TPointKind kind)
{
    return PointKindTable::Rows[static_cast<size_t>(kind)];
}

constexpr std::array<TPointKind, PointKindCount> PointKinds{TPointKind::Start, TPointKind::Middle, TPointKind::Max,
    TPointKind::Min, TPointKind::Eighth, TPointKind::Sixteenth, TPointKind::ThirtySecond};
constexpr std::array<TPointKind, 3> FractionKinds{TPointKind::Eighth, TPointKind::Sixteenth, TPointKind::ThirtySecond};

// The kinds in the order of the filter row and of the bits of a stored set of kinds.
constexpr std::array<TPointKind, PointKindCount> FilterKinds = [] {
    std::array<TPointKind, PointKindCount> kinds{};
    for (const TPointKindRow& row : PointKindTable::Rows)
        kinds[static_cast<size_t>(row.FilterPlace)] = row.Kind;
    return kinds;
}();

// The word files and the command line carry for the kind.
inline QString KindToken(TPointKind kind)
{
    return KindRow(kind).Token.toString();
}
// The kind's name as a window shows it, in the shown language.
inline QString KindName(TPointKind kind)
{
    return QCoreApplication::translate("PointKinds", KindRow(kind).Name);
}
// The kind's word beside a date label on the chart, in the shown language.
inline QString KindLabel(TPointKind kind)
{
    return QCoreApplication::translate("PointKinds", KindRow(kind).Label);
}

// A point's name as the lists carry it ("макс.", "3/16": made of the kinds' tokens) as a window shows it: a
// main kind's token by its shown name, a fraction as it is.
QString ShownPointName(const QString& pointName);

// The kind of a note type 0 to 9 (начало, середина, мин., макс., then the fraction points upper and lower); a
// type beyond them counts as the finest fraction.
TPointKind KindOfPointType(int pointType);

// The note editor's names of the kinds of point, indexed by note type, in the shown language.
std::vector<QString> PointTypeNames();
