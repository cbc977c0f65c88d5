#pragma once

#include <QLatin1StringView>
#include <QRect>

#include <array>
#include <optional>

class Registry;

// What one stored value of a window's place stands for.
enum class TPlacePart { Left, Top, Width, Height };

struct TPlaceKey {
    QLatin1StringView Name;
    TPlacePart Part;
};
// A window's place in the store, in the order its values are written and read.
using TPlaceKeys = std::array<TPlaceKey, 4>;

// The main window's outer place: its frame's corner and its frame's size.
inline constexpr TPlaceKeys MainWindowPlaceKeys{{
    {QLatin1StringView("FormLeft"), TPlacePart::Left},
    {QLatin1StringView("FormWidth"), TPlacePart::Width},
    {QLatin1StringView("FormTop"), TPlacePart::Top},
    {QLatin1StringView("FormHeight"), TPlacePart::Height},
}};
// The critical points window: its frame's corner and its inner size.
inline constexpr TPlaceKeys KritPointPlaceKeys{{
    {QLatin1StringView("KritPointWidth"), TPlacePart::Width},
    {QLatin1StringView("KritPointLeft"), TPlacePart::Left},
    {QLatin1StringView("KritPointTop"), TPlacePart::Top},
    {QLatin1StringView("KritPointHeight"), TPlacePart::Height},
}};
// Whether the critical points window was open at the end, and its list font size.
inline constexpr QLatin1StringView KritPointShowKey("KritPointShow");
inline constexpr QLatin1StringView KritPointFontKey("KritPointFont");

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

// The values panel beside the chart: whether it was shown at the end, and its width.
inline constexpr QLatin1StringView ValuesShowKey("ValuesShow");
inline constexpr QLatin1StringView ValuesWidthKey("ValuesWidth");
// A panel narrower than this shows no column whole.
inline constexpr int MinValuesWidth = 120;
inline constexpr int DefaultValuesWidth = 460;

struct TValuesPlace {
    bool Shown = false;
    int Width = DefaultValuesWidth;
};
// A missing or unusable value reads as its default: hidden, DefaultValuesWidth. A usable width lies from
// MinValuesWidth to the desktop's width.
TValuesPlace ReadValuesPlace(const Registry& store, int desktopWidth);
// Throws EWriteError when the store cannot be replaced.
void WriteValuesPlace(Registry& store, const TValuesPlace& place);
