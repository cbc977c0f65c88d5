// Coincidences of 1,000,000 critical points: finding them, narrowing the list by kinds of point and the rows of
// the coincidence list, against building those entries (the search and ordering of the list itself).
#include "BenchTable.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "KritPointFilter.h"
#include "KritPointList.h"
#include "KritPoints.h"
#include "Line.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

int main()
{
    QTemporaryDir dir;
    TChartModel model(dir.path());
    model.Person().Birth.Year = 1970;
    model.Person().Birth.Month = 1;
    model.Person().Birth.Day = 1;
    // Periods of the kind the delivered lines have, every fraction point searched.
    const double periods[] = {27.3217, 29.5306, 87.969, 224.701, 365.2422, 686.98, 1461, 2190, 3232.58, 4332.59, 5000,
        6798.4, 10759.2, 12000, 18426, 30685.4, 60189, 90465, 7000};
    int number = 0;
    for (double period : periods) {
        auto line = std::make_unique<TLine>(number++);
        line->Data.Period = period;
        line->Data.Name = QStringLiteral("Линия %1").arg(number);
        line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = true;
        model.LineList.push_back(std::move(line));
    }
    // The interval that holds 1,000,000 entries, found by halving.
    double low = 0;
    double high = 1e7;
    while (high - low > 1) {
        const double middle = (low + high) / 2;
        (CountKritPointList(model, model.Person(), 0, middle) < 1'000'000 ? low : high) = middle;
    }
    const double days = high;

    TKritPointList list;
    const double build = MedianMs([&] { list = *BuildKritPointList(model, model.Person(), 0, days); }, 5);
    const TCoincidenceRule rule;
    std::vector<TCoincidence> found;
    const double cluster = MedianMs([&] { found = FindCoincidences(list, rule); }, 9);
    TKritPointFilter mainKinds;
    mainKinds.Kinds =
        KindBit(TPointKind::Start) | KindBit(TPointKind::Max) | KindBit(TPointKind::Middle) | KindBit(TPointKind::Min);
    TKritPointList narrowed;
    const double narrow = MedianMs([&] { narrowed = NarrowList(list, KeptLabels(list, mainKinds, model)); }, 9);
    std::vector<TCoincidence> foundNarrowed;
    const double clusterNarrowed = MedianMs([&] { foundNarrowed = FindCoincidences(narrowed, rule); }, 9);
    TKritPointRows entries;
    entries.Assign(list, nullptr);
    TCoincidenceRows rows;
    const double rowIndex = MedianMs([&] { rows.Assign(entries, rule); }, 9);

    char what[160];
    const char* baseline = "building the same entries";
    std::snprintf(what, sizeof what, "coincidences of %zu entries, W 24 h, N 3: %zu found", list.size(), found.size());
    PrintRow(what, cluster, baseline, build);
    std::snprintf(
        what, sizeof what, "narrowing %zu entries to the four main kinds: %zu kept", list.size(), narrowed.size());
    PrintRow(what, narrow, baseline, build);
    std::snprintf(
        what, sizeof what, "coincidences of those %zu entries: %zu found", narrowed.size(), foundNarrowed.size());
    PrintRow(what, clusterNarrowed, baseline, build);
    std::snprintf(what, sizeof what, "the coincidence list's rows of %zu entries: %lld rows", list.size(),
        static_cast<long long>(rows.Count()));
    PrintRow(what, rowIndex, baseline, build);
    // A clustering that found nothing in so many entries would measure nothing.
    return found.empty() || foundNarrowed.empty() ? 1 : 0;
}
