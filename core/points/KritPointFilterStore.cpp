/*
 * Saves the filter and coincidence settings as separate integers and reads them back one by one,
 * so that a bad value does not spoil the others. The left-out lines are stored as a count under
 * one key, and their numbers under that key with 1, 2, 3 and so on appended. Two of the rule's
 * values are written only when they differ from the default or are already stored.
 */
#include "KritPointFilterStore.h"

#include "Comparison.h"
#include "Registry.h"

#include <limits>

namespace {
// More left-out lines than this come from a broken store.
constexpr int MaxStoredUnchosen = 100'000;

QString UnchosenItemKey(int i)
{
    return QString(ListUnchosenKey) + QString::number(i);
}

// The stored value when it lies in [low, high].
bool ReadBounded(const Registry& store, const QString& name, int low, int high, int& value)
{
    // Read into a local first, so a number out of range never reaches value.
    int read = 0;
    if (!store.ReadInteger(name, read) || read < low || read > high)
        return false;
    value = read;
    return true;
}
}  // namespace

TListFilterSettings ReadListFilterSettings(const Registry& store)
{
    TListFilterSettings settings;
    int value = 0;
    // The bounds are the first and last TLineChoice values and must follow that enum.
    if (ReadBounded(store, ListLinesKey, 0, 2, value))
        settings.Filter.Lines = static_cast<TLineChoice>(value);
    if (ReadBounded(store, ListKindsKey, 0, AllKinds, value))
        settings.Filter.Kinds = static_cast<TKindSet>(value);
    int count = 0;
    // A count out of range leaves the set empty; a missing item is skipped and the rest are still
    // taken.
    if (ReadBounded(store, ListUnchosenKey, 0, MaxStoredUnchosen, count))
        for (int i = 1; i <= count; ++i)
            if (store.ReadInteger(UnchosenItemKey(i), value))
                settings.Filter.Unchosen.insert(value);
    if (ReadBounded(store, CoincidenceHoursKey, MinWindowHours, MaxWindowHours, value))
        settings.Rule.WindowHours = value;
    if (ReadBounded(store, CoincidenceMinLinesKey, MinCoincidenceLines, std::numeric_limits<int>::max(), value))
        settings.Rule.MinLines = value;
    if (ReadBounded(store, CoincidenceMinPersonsKey, MinCoincidencePersons, MaxComparedPersons, value))
        settings.Rule.MinPersons = value;
    if (ReadBounded(store, ListModeKey, 0, 1, value))
        settings.Coincidences = value == 1;
    if (ReadBounded(store, CoincidenceByWindowsKey, 0, 1, value))
        settings.Rule.ByWindows = value == 1;
    return settings;
}

void WriteListFilterSettings(Registry& store, const TListFilterSettings& settings)
{
    if (!store.IsOpen())
        return;
    // Values written within an update only change the lines; the file is replaced once, at its end.
    store.BeginUpdate();
    store.WriteInteger(ListLinesKey, static_cast<int>(settings.Filter.Lines));
    store.WriteInteger(ListKindsKey, settings.Filter.Kinds);
    store.WriteInteger(ListUnchosenKey, static_cast<int>(settings.Filter.Unchosen.size()));
    int i = 0;
    for (int number : settings.Filter.Unchosen)
        store.WriteInteger(UnchosenItemKey(++i), number);
    store.WriteInteger(CoincidenceHoursKey, settings.Rule.WindowHours);
    store.WriteInteger(CoincidenceMinLinesKey, settings.Rule.MinLines);
    // A store that never saw a comparison stays as it was.
    int stored = 0;
    // Once stored, the value is also written when it returns to the default, or the next read
    // would bring the old one back.
    if (settings.Rule.MinPersons != DefaultCoincidencePersons || store.ReadInteger(CoincidenceMinPersonsKey, stored))
        store.WriteInteger(CoincidenceMinPersonsKey, settings.Rule.MinPersons);
    if (settings.Rule.ByWindows || store.ReadInteger(CoincidenceByWindowsKey, stored))
        store.WriteInteger(CoincidenceByWindowsKey, settings.Rule.ByWindows ? 1 : 0);
    store.WriteInteger(ListModeKey, settings.Coincidences ? 1 : 0);
    store.EndUpdate();
}
