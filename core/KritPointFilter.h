#pragma once

#include "KritPointList.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

class TChartModel;

// The kinds of point a list can be narrowed to. The fraction kinds take their upper and lower points together.
enum class TFilterKind { Start, Max, Middle, Min, Eighth, Sixteenth, ThirtySecond };
constexpr int FilterKindCount = 7;
constexpr std::array<TFilterKind, FilterKindCount> FilterKinds{TFilterKind::Start, TFilterKind::Max,
    TFilterKind::Middle, TFilterKind::Min, TFilterKind::Eighth, TFilterKind::Sixteenth, TFilterKind::ThirtySecond};

// A set of filter kinds, one bit per kind in the order of FilterKinds.
using TKindSet = std::uint8_t;
constexpr TKindSet AllKinds = (1u << FilterKindCount) - 1;

constexpr TKindSet KindBit(TFilterKind kind)
{
    return static_cast<TKindSet>(1u << static_cast<int>(kind));
}

// The filter kind of a PointType 0 to 9 (начало, середина, мин., макс., then the fraction points upper and lower).
TFilterKind FilterKindOfType(int pointType);

// The kind's name as the list window's filter shows it: "начало", "макс.", "середина", "мин.", "1/8", "1/16",
// "1/32". These are the names a kind list is written with.
QString FilterKindName(TFilterKind kind);

// A kind list such as "начало,макс.,1/8": names separated by commas, semicolons or blanks, without regard to
// case; the dots of "макс." and "мин." may be left out, and start, max, middle and min stand for the first four
// kinds. Names may repeat. Nothing, and a Russian message naming the word in error, for an unknown name or an
// empty list.
std::optional<TKindSet> ParseKindList(const QString& text, QString* error = nullptr);
// The kinds of the set in the order of FilterKinds, joined by ","; ParseKindList reads it back.
QString KindListText(TKindSet kinds);

// Which lines of a list are kept.
enum class TLineChoice { All, Visible, Chosen };

// What a list is narrowed to. With every line and every kind (the default) the list is left as it is.
struct TKritPointFilter {
    TLineChoice Lines = TLineChoice::All;
    std::set<int> Unchosen;  // with Lines = Chosen, the line numbers left out; any other line is kept
    TKindSet Kinds = AllKinds;

    bool KeepsAll() const { return Lines == TLineChoice::All && Kinds == AllKinds; }
    bool operator==(const TKritPointFilter&) const = default;
};

// Per label of the list, whether its entries are kept. "Visible" asks the chart: a line that is hidden now, or
// no longer on the chart, is left out.
std::vector<char> KeptLabels(const TKritPointList& list, const TKritPointFilter& filter, const TChartModel& model);

// The entries whose label is kept, in their order, with the same labels: one pass. fullIndex, when given,
// receives per kept entry its index in the list.
TKritPointList NarrowList(
    const TKritPointList& list, const std::vector<char>& keepLabel, std::vector<size_t>* fullIndex = nullptr);
