/*
 * Turns the degrees held for each kind of critical point into spans of days, and carries them to
 * and from the settings. Reading starts from the defaults and takes over only values that
 * CheckWindowDegrees accepts; writing compares with such a reading first.
 */
#include "PointWindows.h"

#include "Constants.h"
#include "IniFile.h"

#include <cmath>

std::array<double, PointKindCount> TPointWindows::DefaultDegrees()
{
    std::array<double, PointKindCount> degrees{};
    for (const TPointKindRow& row : PointKindTable::Rows)
        degrees[static_cast<size_t>(row.Kind)] = row.Denominator == 0 ? 3.0 : 1.0;
    return degrees;
}

double TPointWindows::HalfWidthDays(TPointKind kind, double periodDays) const
{
    // Degrees are a share of the full turn: 3 degrees on a 23-day period give 3 / 360 * 23, about
    // 0.19 days to each side.
    return DegreesOf(kind) / 360.0 * periodDays;
}

TPointWindowSpan PointWindowSpan(const TPointWindows& windows, TPointKind kind, double periodDays, double pointDay)
{
    const double half = windows.HalfWidthDays(kind, periodDays);
    return {pointDay - half, pointDay + half};
}

std::optional<double> CheckWindowDegrees(double degrees)
{
    // The finiteness test is needed for NaN, which would pass both range comparisons.
    if (!std::isfinite(degrees) || degrees < 0 || degrees > TPointWindows::MaxDegrees)
        return std::nullopt;
    // 2.5 degrees is 5 steps and passes; 1.3 is 2.6 steps and is refused. The tolerance absorbs
    // floating-point error only.
    const double steps = degrees / TPointWindows::DegreesStep;
    if (std::abs(steps - std::round(steps)) > 1e-9)
        return std::nullopt;
    // Rebuilt from the whole step, so equal settings compare exactly equal in WritePointWindows.
    return std::round(steps) * TPointWindows::DegreesStep;
}

QString PointWindowsShownKey()
{
    return QStringLiteral("flPointWindows");
}

QString PointWindowKey(TPointKind kind)
{
    const TPointKindRow& row = KindRow(kind);
    if (row.Denominator != 0)
        return QStringLiteral("Window%1").arg(row.Denominator);
    QString word = QString(row.Latin);
    word[0] = word[0].toUpper();
    return QStringLiteral("Window") + word;
}

TPointWindows ReadPointWindows(const IniFile& ini)
{
    TPointWindows windows;
    windows.Shown = ini.ReadBool(Kelvora::LinesSection, PointWindowsShownKey(), false);
    for (TPointKind kind : PointKinds) {
        bool ok = false;
        const double degrees = ini.ReadString(Kelvora::LinesSection, PointWindowKey(kind), QString()).toDouble(&ok);
        if (const auto checked = ok ? CheckWindowDegrees(degrees) : std::nullopt)
            windows.Degrees[static_cast<size_t>(kind)] = *checked;
    }
    return windows;
}

void WritePointWindows(IniFile& ini, const TPointWindows& windows)
{
    // Missing or unacceptable values read as defaults, so saving defaults over them leaves the
    // file untouched.
    if (ReadPointWindows(ini) == windows)
        return;
    ini.WriteBool(Kelvora::LinesSection, PointWindowsShownKey(), windows.Shown);
    for (TPointKind kind : PointKinds)
        ini.WriteString(Kelvora::LinesSection, PointWindowKey(kind), QString::number(windows.DegreesOf(kind)));
}
