#pragma once

#include <QLatin1String>

#include <array>

// One key of a line section. The file's keys are matched without regard to case, yet each is written as other
// copies of the program spell it: the loader reads the picture key as "BitmapName", everyone else writes and
// reads "BitMapName".
struct TLineKey {
    QLatin1String Read;     // as the line's loader reads it
    QLatin1String Written;  // as the saver, the add and edit commands, the line editor and the delivered file spell it
    QLatin1String Initial;  // the key of the delivered initial value, empty when the key has none
};

namespace LineKey {
inline constexpr TLineKey Name{QLatin1String("Name"), QLatin1String("Name"), QLatin1String("defName")};
inline constexpr TLineKey Picture{
    QLatin1String("BitmapName"), QLatin1String("BitMapName"), QLatin1String("defBitMapName")};
inline constexpr TLineKey Period{QLatin1String("Period"), QLatin1String("Period"), QLatin1String("defPeriod")};
inline constexpr TLineKey Color{QLatin1String("Color"), QLatin1String("Color"), QLatin1String("defColor")};
inline constexpr TLineKey Visible{QLatin1String("Visible"), QLatin1String("Visible"), QLatin1String()};
inline constexpr TLineKey Style{QLatin1String("Style"), QLatin1String("Style"), QLatin1String()};
inline constexpr TLineKey PolMen{
    QLatin1String("Pol_popr_m"), QLatin1String("Pol_popr_m"), QLatin1String("defPol_popr_m")};
inline constexpr TLineKey PolWomen{
    QLatin1String("Pol_popr_g"), QLatin1String("Pol_popr_g"), QLatin1String("defPol_popr_g")};
inline constexpr TLineKey Points8{
    QLatin1String("flDopLine_8"), QLatin1String("flDopLine_8"), QLatin1String("defflDopLine_8")};
inline constexpr TLineKey Points16{
    QLatin1String("flDopLine_16"), QLatin1String("flDopLine_16"), QLatin1String("defflDopLine_16")};
inline constexpr TLineKey Points32{
    QLatin1String("flDopLine_32"), QLatin1String("flDopLine_32"), QLatin1String("defflDopLine_32")};

// Every key of a line section, in the order the delivered file lists them.
inline constexpr std::array<TLineKey, 11> All{
    Name, Picture, Period, Color, Visible, Style, PolMen, PolWomen, Points8, Points16, Points32};
}  // namespace LineKey
