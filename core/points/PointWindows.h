#pragma once

#include "PointKinds.h"

#include <QString>

#include <array>
#include <optional>

class IniFile;

// The window of influence around each kind of critical point, in degrees of phase either side of the point.
struct TPointWindows {
    static constexpr double MaxDegrees = 45;
    static constexpr double DegreesStep = 0.5;

    bool Shown = false;  // off: every view, list and file is as without windows
    std::array<double, PointKindCount> Degrees = DefaultDegrees();

    // 3° for the start, middle, maximum and minimum; 1° for the fractions.
    static std::array<double, PointKindCount> DefaultDegrees();

    double DegreesOf(TPointKind kind) const { return Degrees[static_cast<size_t>(kind)]; }
    // Half the window of a point of that kind on a line of that period, in days: D / 360 of the period.
    double HalfWidthDays(TPointKind kind, double periodDays) const;

    bool operator==(const TPointWindows&) const = default;
};

// A point's window in days of the list's day axis: from its moment less the half width to its moment plus it.
struct TPointWindowSpan {
    double From = 0;
    double To = 0;
};
TPointWindowSpan PointWindowSpan(const TPointWindows& windows, TPointKind kind, double periodDays, double pointDay);

// The degrees a field may hold: within 0 to 45 and on the half-degree step, or nothing.
std::optional<double> CheckWindowDegrees(double degrees);

// The keys of section Lines that keep the windows: the switch and one per kind, by the kind's Latin word or its
// denominator ("WindowMax", "Window16").
QString PointWindowsShownKey();
QString PointWindowKey(TPointKind kind);

// The windows kept in the settings; a file without the keys, or with a value out of range, gives the defaults
// for what is missing or wrong.
TPointWindows ReadPointWindows(const IniFile& ini);
// Writes every key only when windows differ from what the file gives now, so that a file whose user never
// changed them keeps its bytes.
void WritePointWindows(IniFile& ini, const TPointWindows& windows);
