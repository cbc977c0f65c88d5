/*
 * Carries the filter, the coincidence rule and the view mode between TListFilterSettings and the
 * store, one integer per value. Reading starts from the defaults and replaces a bounded setting
 * only when its stored number passes ReadBounded. The left-out lines are stored as a count
 * followed by numbered items, and both directions build the item names with UnchosenItemKey.
 */
#include "KritPointFilterStore.h"

#include "Registry.h"

#include <limits>

namespace {
const QString LinesKey = QStringLiteral("KritPointLines");
const QString KindsKey = QStringLiteral("KritPointKinds");
const QString UnchosenKey = QStringLiteral("KritPointUnchosen");
const QString HoursKey = QStringLiteral("KritPointWindowHours");
const QString MinLinesKey = QStringLiteral("KritPointMinLines");
const QString ModeKey = QStringLiteral("KritPointMode");
// More left-out lines than this come from a broken store.
constexpr int MaxStoredUnchosen = 100'000;

// Items are numbered from 1; the bare key holds their count.
QString UnchosenItemKey(int i)
{
    return UnchosenKey + QString::number(i);
}

// The stored value when it lies in [low, high].
bool ReadBounded(const Registry& store, const QString& name, int low, int high, int& value)
{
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
    // The enum is stored as its number, so reordering TLineChoice would change the meaning of
    // stored settings. The kind bits below depend on TFilterKind in the same way.
    if (ReadBounded(store, LinesKey, 0, 2, value))
        settings.Filter.Lines = static_cast<TLineChoice>(value);
    if (ReadBounded(store, KindsKey, 0, AllKinds, value))
        settings.Filter.Kinds = static_cast<TKindSet>(value);
    int count = 0;
    // An item that cannot be read is skipped and the rest still load. Items numbered above the
    // count are not looked at.
    if (ReadBounded(store, UnchosenKey, 0, MaxStoredUnchosen, count))
        for (int i = 1; i <= count; ++i)
            if (store.ReadInteger(UnchosenItemKey(i), value))
                settings.Filter.Unchosen.insert(value);
    if (ReadBounded(store, HoursKey, MinWindowHours, MaxWindowHours, value))
        settings.Rule.WindowHours = value;
    if (ReadBounded(store, MinLinesKey, MinCoincidenceLines, std::numeric_limits<int>::max(), value))
        settings.Rule.MinLines = value;
    if (ReadBounded(store, ModeKey, 0, 1, value))
        settings.Coincidences = value == 1;
    return settings;
}

void WriteListFilterSettings(Registry& store, const TListFilterSettings& settings)
{
    if (!store.IsOpen())
        return;
    // Values written within an update only change the lines; the file is replaced once, at its end.
    store.BeginUpdate();
    store.WriteInteger(LinesKey, static_cast<int>(settings.Filter.Lines));
    store.WriteInteger(KindsKey, settings.Filter.Kinds);
    // For the lines {4, 9} this writes the count 2, then item 1 = 4 and item 2 = 9.
    store.WriteInteger(UnchosenKey, static_cast<int>(settings.Filter.Unchosen.size()));
    int i = 0;
    for (int number : settings.Filter.Unchosen)
        store.WriteInteger(UnchosenItemKey(++i), number);
    store.WriteInteger(HoursKey, settings.Rule.WindowHours);
    store.WriteInteger(MinLinesKey, settings.Rule.MinLines);
    store.WriteInteger(ModeKey, settings.Coincidences ? 1 : 0);
    store.EndUpdate();
}
