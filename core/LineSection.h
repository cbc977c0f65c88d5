#pragma once

#include <QLatin1String>
#include <QString>

#include <array>
#include <cstdint>

class IniFile;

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

// What the line editor hands back once its check passed, for the add and edit commands to write.
struct TLineEntry {
    QString Name;
    QString Picture;     // the picture's file name in the working folder
    QString Period;      // as the field shows it after the check
    int32_t Colour = 0;  // a Windows colour value, 0x00BBGGRR
    int PolMen = 0;      // 0 or 180 degrees
    int PolWomen = 0;
    bool Points8 = false;
    bool Points16 = false;
    bool Points32 = false;
    bool operator==(const TLineEntry&) const = default;
};

// Writes the entry into the section in one replacement of the file, so a failed write (EWriteError) leaves the
// section as it was. Only a new line gets the visible key: an edited one keeps what it had.
void WriteLineSection(IniFile& ini, const QString& section, const TLineEntry& entry, bool withVisible);

// The line editor's period field after its check: decimal commas turned into points one at a time, as the field
// then shows it, and whether the text is a period the settings can store.
struct TPeriodCheck {
    QString Text;
    bool Valid = false;
};

// Leading spaces, a sign, digits with an optional point (one side may be empty), an optional exponent with at
// least one digit, and nothing after.
bool IsPeriodForm(const QString& text);

// Checks a typed period: its form, then that the wave can divide by it and its stored text reads back.
TPeriodCheck CheckPeriodText(const QString& typed);

// The file name part of a typed picture name: what follows the last separator of either kind, since the
// picture lives in the working folder. Empty when that part names no file (".", "..").
QString PictureFileName(const QString& typed);
