#pragma once

#include "StoreKeys.h"

#include <QRect>
#include <QString>

#include <optional>

class Registry;

// Whether a stored value can be that part of a window's place on the desktop.
bool UsablePlaceValue(TPlacePart part, int value, const QRect& desktop);
// That part of a place.
int PlaceValue(TPlacePart part, const QRect& place);
// Sets that part of a place; the other parts stay.
void SetPlaceValue(TPlacePart part, int value, QRect& place);

// The place stored under the keys, when each of its values is there and usable on the desktop.
std::optional<QRect> ReadWindowPlace(const Registry& store, const TPlaceKeys& keys, const QRect& desktop);
// Throws EWriteError when the store cannot be replaced.
void WriteWindowPlace(Registry& store, const TPlaceKeys& keys, const QRect& place);

// A panel narrower than this shows no column whole.
inline constexpr int MinValuesWidth = 120;
inline constexpr int DefaultValuesWidth = 460;

struct TValuesPlace {
    bool Shown = false;
    int Width = DefaultValuesWidth;
    bool WidthStored = false;  // the width is one the store held, not the default
};
// A missing or unusable value reads as its default: hidden, DefaultValuesWidth. A usable width lies from
// MinValuesWidth to the desktop's width.
TValuesPlace ReadValuesPlace(const Registry& store, int desktopWidth);
// Throws EWriteError when the store cannot be replaced.
void WriteValuesPlace(Registry& store, const TValuesPlace& place);

// The file the last list export went to, when the store holds one as a local file's URL with an absolute path.
std::optional<QString> ReadListExportFile(const Registry& store);
// Kept as a URL, so that no character of a file name can end the store's line. Throws EWriteError when the
// store cannot be replaced.
void WriteListExportFile(Registry& store, const QString& path);
