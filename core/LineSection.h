#pragma once

#include <QString>

#include <array>
#include <cstdint>

class IniFile;

// One key of a line section. The file's keys are matched without regard to case, yet each is written as other
// copies of the program spell it: the loader reads the picture key as "BitmapName", everyone else writes and
// reads "BitMapName".
struct TLineKey {
    // Static texts, so that a key passed to the settings file is never converted on the way.
    QString Read;     // as the line's loader reads it
    QString Written;  // as the saver, the add and edit commands, the line editor and the delivered file spell it
    QString Initial;  // the key of the delivered initial value, empty when the key has none
};

namespace LineKey {
inline const TLineKey Name{QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("defName")};
inline const TLineKey Picture{
    QStringLiteral("BitmapName"), QStringLiteral("BitMapName"), QStringLiteral("defBitMapName")};
inline const TLineKey Period{QStringLiteral("Period"), QStringLiteral("Period"), QStringLiteral("defPeriod")};
inline const TLineKey Color{QStringLiteral("Color"), QStringLiteral("Color"), QStringLiteral("defColor")};
inline const TLineKey Visible{QStringLiteral("Visible"), QStringLiteral("Visible"), QString()};
inline const TLineKey Style{QStringLiteral("Style"), QStringLiteral("Style"), QString()};
inline const TLineKey PolMen{
    QStringLiteral("Pol_popr_m"), QStringLiteral("Pol_popr_m"), QStringLiteral("defPol_popr_m")};
inline const TLineKey PolWomen{
    QStringLiteral("Pol_popr_g"), QStringLiteral("Pol_popr_g"), QStringLiteral("defPol_popr_g")};
inline const TLineKey Points8{
    QStringLiteral("flDopLine_8"), QStringLiteral("flDopLine_8"), QStringLiteral("defflDopLine_8")};
inline const TLineKey Points16{
    QStringLiteral("flDopLine_16"), QStringLiteral("flDopLine_16"), QStringLiteral("defflDopLine_16")};
inline const TLineKey Points32{
    QStringLiteral("flDopLine_32"), QStringLiteral("flDopLine_32"), QStringLiteral("defflDopLine_32")};

// Every key of a line section, in the order the delivered file lists them.
inline const std::array<TLineKey, 11> All{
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
