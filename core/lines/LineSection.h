#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

class IniFile;

// Pen style ordinals of a line.
enum TLineStyle : uint8_t {
    StyleSolid,
    StyleDash,
    StyleDot,
    StyleDashDot,
    StyleDashDotDot,
    StyleClear,
    StyleInsideFrame
};
constexpr int MaxLineStyle = StyleInsideFrame;

// A line's definition: what its settings section holds, whoever the chart is drawn for.
struct TLineDef {
    double Period = 0;             // days in one cycle, positive
    int32_t Pol_popr[2] = {0, 0};  // phase correction in degrees: [0] men, [1] women
    QString Name;
    int32_t Color = 0;  // a Windows colour value, 0x00BBGGRR
    bool Visible = false;
    uint8_t Style = StyleSolid;
    bool flDopLine_8 = false;
    bool flDopLine_16 = false;
    bool flDopLine_32 = false;
    QString Picture;  // the marker picture's file name as the section gives it
    bool operator==(const TLineDef&) const = default;
};

// A line whose period cannot drive a wave (missing, not a number, not finite, shorter than MinPeriod).
class EPeriodError : public std::runtime_error {
public:
    EPeriodError() : std::runtime_error("bad period") {}
};

QString LineSectionName(int number);

// A cycle shorter than a second is finer than any moment the program handles, and its wave no longer fits
// the arithmetic of a chart.
constexpr double MinPeriod = 1.0 / 86400;

// A period as the settings file stores it: a decimal number with a point, blanks around it ignored;
// nothing when it is not finite or shorter than MinPeriod.
std::optional<double> ParsePeriod(const QString& text);

// Whether the period survives the settings' usual four decimals.
bool FitsFourDecimals(double period);

// The period as a line section stores it: right-aligned in 10 characters with 4 decimals, or with as many
// as it takes to read back when four are too few.
QString FormatPeriod(double period);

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

// What the line editor hands back once its check passed, for the add and edit commands to write: the
// definition, and the period as the field shows it, which is what the section then keeps.
struct TLineEntry {
    TLineDef Line;
    QString Period;
    bool operator==(const TLineEntry&) const = default;
};

// Who writes a section decides which keys are written, and in what order they land in a new section: the
// settings' save keeps the picture key as found unless the section is gone, the add and edit commands keep the
// style, and only a new line gets the visible key, always on. The delivered file has every key in file order,
// then the same values again as the initial values the line editor restores.
enum class TSectionWrite { Save, NewLine, EditedLine, Delivered };

// Writes the definition into the section in one replacement of the file, so a failed write (EWriteError)
// leaves the section as it was; periodText is the period as the section is to keep it.
void WriteLineSection(
    IniFile& ini, const QString& section, const TLineDef& line, const QString& periodText, TSectionWrite how);

// Reads line number's section into a definition; throws EPeriodError for an unusable period. Keys the section
// lacks read as a new line has them.
TLineDef ReadLineSection(const IniFile& ini, const QString& section);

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
