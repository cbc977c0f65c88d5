#pragma once

#include "ChartPicture.h"

#include <QString>

#include <optional>

class TChartModel;

// The chart written to a picture file, laid out for the picture's size (see PaintChartPicture).

enum class TChartFormat { Png, Svg, Pdf };

// By the file name's extension, without regard to case: .png, .svg, .pdf; nothing for another one.
std::optional<TChartFormat> ChartFormatOfFile(const QString& fileName);

// Sizes a picture may have, in window pixels per side, and its device pixels at most per side.
constexpr int MinChartPictureSide = 50;
constexpr int MaxChartPictureSide = 20000;
// Device pixels a picture may have in all: a PNG of this many takes 400 MB while it is painted.
constexpr qint64 MaxChartPicturePixels = 100'000'000;

// Nothing when the size and ratio can be exported; otherwise the Russian message that says why not.
std::optional<QString> ChartPictureSizeError(const TChartPictureSize& size);

// Writes the chart to the file in the format of its extension: a PNG of Size × PixelRatio pixels, an SVG
// (Qt SVG's generator) of that size, or a PDF of one page of that size at ScreenDpi × PixelRatio. The file
// is replaced through ReplaceFile: an old file of that name stays whole when writing fails, and a target that
// is no ordinary file is refused. Nothing on success, otherwise the Russian message to show. The picture has a
// view of its own: the model is not changed.
// With bands, the picture marks those coincidences as the chart does.
std::optional<QString> ExportChart(const QString& path, const TChartModel& model, const QFont& chartFont,
    const TChartPictureSize& size, const std::optional<TChartBands>& bands = std::nullopt);
