#pragma once

#include "KritPointList.h"
#include "PointKinds.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

class TChartModel;

// A set of kinds of point a list is narrowed to, one bit per kind at its filter place. The fraction kinds take
// their upper and lower points together.
using TKindSet = std::uint8_t;
constexpr TKindSet AllKinds = (1u << PointKindCount) - 1;

constexpr TKindSet KindBit(TPointKind kind)
{
    return static_cast<TKindSet>(1u << KindRow(kind).FilterPlace);
}

// A kind list such as "начало,макс.,1/8": the kinds' tokens separated by commas, semicolons or blanks, without
// regard to case; the dots of "макс." and "мин." may be left out, and the kinds' Latin words (start, max,
// middle, min) stand for them too. Names may repeat. Nothing, and a Russian message naming the word in error,
// for an unknown name or an empty list.
std::optional<TKindSet> ParseKindList(const QString& text, QString* error = nullptr);
// The tokens of the set's kinds in the order of FilterKinds, joined by ","; ParseKindList reads it back.
QString KindListText(TKindSet kinds);
// The Latin words of the kinds that have one, in the order of FilterKinds, joined by ",".
QString LatinKindWords();

// Which lines of a list are kept.
enum class TLineChoice { All, Visible, Chosen };

// The person filter's value that keeps every person.
constexpr int AllPersons = -1;

// What a list is narrowed to. With every line and every kind (the default) the list is left as it is.
struct TKritPointFilter {
    TLineChoice Lines = TLineChoice::All;
    std::set<int> Unchosen;  // with Lines = Chosen, the line numbers left out; any other line is kept
    TKindSet Kinds = AllKinds;
    // With several persons listed, the place of the one person kept; AllPersons keeps everyone. A list of one
    // person ignores it.
    int Person = AllPersons;

    bool KeepsAll() const { return Lines == TLineChoice::All && Kinds == AllKinds && Person == AllPersons; }
    bool operator==(const TKritPointFilter&) const = default;
};

// Per label of the list, whether its entries are kept. "Visible" asks the chart: a line that is hidden now, or
// no longer on the chart, is left out.
std::vector<char> KeptLabels(const TKritPointList& list, const TKritPointFilter& filter, const TChartModel& model);

// The entries whose label is kept, in their order, with the same labels: one pass. fullIndex, when given,
// receives per kept entry its index in the list.
TKritPointList NarrowList(
    const TKritPointList& list, const std::vector<char>& keepLabel, std::vector<size_t>* fullIndex = nullptr);
