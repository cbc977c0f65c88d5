/*
 * Holds one wave of the chart: reads and writes its settings as an ini section and turns pixel
 * columns into angles and heights. Step is the degrees per pixel, StartAngle the phase at the
 * chart's left edge and EndAngle the phase at its right edge. These three are stored, so a change
 * of period, scale, correction or chart width needs the matching setter before the wave is drawn
 * again.
 */
#include "Line12.h"

#include "IniFile.h"
#include "KelvoraError.h"
#include "UtilGraph.h"
#include "constmy.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <cmath>

namespace {
constexpr double DegToRad = 0.017453292519943295769;
}

QString LineSectionName(int number)
{
    return QStringLiteral("Line_") + QString::number(number);
}

// Reads the number with a decimal point whatever the system's language, and refuses group
// separators, so "1,234" is an error and not 1234. Zero, negative and infinite values are refused
// because the period is a divisor.
std::optional<double> ParsePeriod(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

QString FormatPeriod(double period)
{
    // Pads to ten characters, as in "   23.0000"; ParsePeriod trims the blanks again.
    return QString::asprintf("%10.4f", period);
}

QImage LoadMarkerPicture(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw EPictureError(QStringLiteral("Невозможно загрузить рисунок %1").arg(path));
    return image;
}

TLine::TLine(const TChartGeometry& geometry, int number) : Number(number), Geometry(geometry)
{
    SectionName = LineSectionName(number);
}

void TLine::SetPol(int pol)
{
    Pol = pol;
}

// Throws EPeriodError before any of Data is changed; a picture that fails to load throws later,
// when most fields are already replaced.
void TLine::LoadFromIni(int scale, const IniFile& ini)
{
    SectionName = LineSectionName(Number);
    const auto period = ParsePeriod(ini.ReadString(SectionName, QStringLiteral("Period"), QString()));
    if (!period)
        throw EPeriodError();
    Data.Period = *period;
    // Index 1 belongs to the key ending in g and index 0 to the one ending in m; SaveToIni must
    // keep the same pairing.
    Data.Pol_popr[1] = ini.ReadInteger(SectionName, QStringLiteral("Pol_popr_g"), 0);
    Data.Pol_popr[0] = ini.ReadInteger(SectionName, QStringLiteral("Pol_popr_m"), 0);
    Data.Name = ini.ReadString(SectionName, QStringLiteral("Name"), QString());
    Data.Color = ini.ReadInteger(SectionName, QStringLiteral("Color"), 0);
    const int style = ini.ReadInteger(SectionName, QStringLiteral("Style"), StyleSolid);
    // The range is checked before the cast, since 257 would otherwise shrink to 1 and pass as a
    // valid style.
    Data.Style = static_cast<uint8_t>(style >= 0 && style <= MaxLineStyle ? style : StyleSolid);
    Data.flDopLine_8 = ini.ReadBool(SectionName, QStringLiteral("flDopLine_8"), true);
    Data.flDopLine_16 = ini.ReadBool(SectionName, QStringLiteral("flDopLine_16"), true);
    Data.flDopLine_32 = ini.ReadBool(SectionName, QStringLiteral("flDopLine_32"), false);
    BitmapName = ini.ReadString(SectionName, QStringLiteral("BitmapName"), Kelvora::DefaultPicture);
    // A relative picture name is looked up beside the ini file, not in the current directory.
    const QDir workDir = QFileInfo(ini.FileName()).absoluteDir();
    Picture = LoadMarkerPicture(workDir.filePath(BitmapName));
    SetVisible(ini.ReadBool(SectionName, QStringLiteral("Visible"), true));
    Mashtab = scale;
    // Step needs the period and the scale set above, and SetPhase needs Step for EndAngle. Phase 0
    // stands until SetPhase is called with the real day offset.
    UpdateStep();
    SetPhase(0);
}

void TLine::SaveToIni(IniFile& ini) const
{
    IniFile::Batch batch(ini);
    ini.WriteString(SectionName, QStringLiteral("Period"), FormatPeriod(Data.Period));
    ini.WriteInteger(SectionName, QStringLiteral("Color"), Data.Color);
    ini.WriteInteger(SectionName, QStringLiteral("Pol_popr_g"), Data.Pol_popr[1]);
    ini.WriteInteger(SectionName, QStringLiteral("Pol_popr_m"), Data.Pol_popr[0]);
    ini.WriteBool(SectionName, QStringLiteral("Visible"), Data.Visible);
    ini.WriteBool(SectionName, QStringLiteral("flDopLine_8"), Data.flDopLine_8);
    ini.WriteBool(SectionName, QStringLiteral("flDopLine_16"), Data.flDopLine_16);
    ini.WriteBool(SectionName, QStringLiteral("flDopLine_32"), Data.flDopLine_32);
    ini.WriteString(SectionName, QStringLiteral("Name"), Data.Name);
    ini.WriteInteger(SectionName, QStringLiteral("Style"), Data.Style);
    batch.Commit();
}

void TLine::UpdateStep()
{
    // Period 20 at 50 pixels per day gives 360 / 20 / 50 = 0.36 degrees per pixel. The scale must
    // not be 0.
    Step = 360 / Data.Period / Mashtab;
}

// Keeps StartAngle, so SetPhase must follow if the new scale also moves the moment at the left
// edge.
void TLine::SetMashtab(int scale)
{
    Mashtab = scale;
    UpdateStep();
    EndAngle = Geometry.ChartWidth * Step + StartAngle;
}

// Takes the days from the birth moment to the left edge. For 25 days and period 20 the fraction
// 0.25 gives 90 degrees, and a correction of 180 makes it 270. EndAngle is not normalised: it runs
// on past 360 so that whole turns across the chart can be counted.
void TLine::SetPhase(double days)
{
    StartAngle = static_cast<double>(Frac(days / Data.Period) * 360 + Correction());
    NormAngle(StartAngle);
    EndAngle = Geometry.ChartWidth * Step + StartAngle;
}

double TLine::AngleAt(int x) const
{
    // Multiplying from the left edge keeps the error from growing with x, as adding Step column by
    // column would.
    double angle = x * Step + StartAngle;
    NormAngle(angle);
    return angle;
}

int TLine::YAt(int x) const
{
    // Screen y grows downwards, hence the minus. The cast cuts towards zero, so both halves of the
    // wave match: with middle 300 and amplitude 200, 45 degrees gives 159 and 225 degrees gives
    // 441, each 141 away.
    return Geometry.ChartMidY - static_cast<int>(std::sin(AngleAt(x) * DegToRad) * Geometry.Amplitude);
}

void TLine::SetVisible(bool visible)
{
    Data.Visible = visible;
}
