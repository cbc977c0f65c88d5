#pragma once

#include "Coincidences.h"
#include "KritPointFilter.h"
#include "StoreKeys.h"

class Registry;

// What the critical points window narrows its list to and how it finds coincidences, as the window-place
// store keeps it between runs.
struct TListFilterSettings {
    TKritPointFilter Filter;
    TCoincidenceRule Rule;
    bool Coincidences = false;  // the window shows the coincidences instead of the list

    bool operator==(const TListFilterSettings&) const = default;
};

// Read value by value: a missing value, or one out of its range, leaves its default.
TListFilterSettings ReadListFilterSettings(const Registry& store);
// As one replacement of the store; nothing when the store is not open. Throws EWriteError.
void WriteListFilterSettings(Registry& store, const TListFilterSettings& settings);
