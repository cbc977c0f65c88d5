#pragma once

#include <QLatin1StringView>

#include <array>

// The names of the window-place store's values. The store finds a name regardless of case, so no two of them
// may differ in case only.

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

// The values panel beside the chart: whether it was shown at the end, and its width.
inline constexpr QLatin1StringView ValuesShowKey("ValuesShow");
inline constexpr QLatin1StringView ValuesWidthKey("ValuesWidth");

// The critical points window's filters: the line choice, the set of kinds, the count of left-out lines (each
// then under the same name followed by its number from 1), the coincidences' window and least number of lines,
// whether coincidences are shown instead of the list, and whether the row of filters is shown.
inline constexpr QLatin1StringView ListLinesKey("KritPointLines");
inline constexpr QLatin1StringView ListKindsKey("KritPointKinds");
inline constexpr QLatin1StringView ListUnchosenKey("KritPointUnchosen");
inline constexpr QLatin1StringView CoincidenceHoursKey("KritPointWindowHours");
inline constexpr QLatin1StringView CoincidenceMinLinesKey("KritPointMinLines");
// With several persons shown, the least number of persons a coincidence needs.
inline constexpr QLatin1StringView CoincidenceMinPersonsKey("KritPointMinPersons");
// 1 when coincidences chain by the points' windows instead of the hours; written only once it was 1.
inline constexpr QLatin1StringView CoincidenceByWindowsKey("KritPointByWindows");
inline constexpr QLatin1StringView ListModeKey("KritPointMode");
inline constexpr QLatin1StringView ListFiltersShowKey("KritPointFilterShow");
// Whether the chart marks the coincidences ("Отмечать совпадения").
inline constexpr QLatin1StringView CoincidenceMarksKey("KritPointMarks");
// The file the last list export went to, where the next one's file dialog starts.
inline constexpr QLatin1StringView ListExportFileKey("KritPointExportFile");

// Whether the navigation tool bar was shown at the end.
inline constexpr QLatin1StringView NavigationShowKey("NavigationShow");

// The language chosen in the help menu: "ru", "en" or "system"; none is Russian.
inline constexpr QLatin1StringView LanguageKey("Language");
// «Ближайшие точки»: how many days ahead it lists, and whether it opens at start-up.
inline constexpr QLatin1StringView UpcomingDaysKey("UpcomingDays");
inline constexpr QLatin1StringView UpcomingShowKey("UpcomingShow");

// Every single name above, the places' names aside.
inline constexpr std::array StoreKeys{KritPointShowKey, KritPointFontKey, ValuesShowKey, ValuesWidthKey, ListLinesKey,
    ListKindsKey, ListUnchosenKey, CoincidenceHoursKey, CoincidenceMinLinesKey, CoincidenceMinPersonsKey, ListModeKey,
    ListFiltersShowKey, CoincidenceMarksKey, ListExportFileKey, NavigationShowKey, LanguageKey, UpcomingDaysKey,
    UpcomingShowKey};
