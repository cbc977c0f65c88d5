// The exports: some 270,000 critical points of the delivered lines (1000 to 2000) with notes, written as text,
// CSV and iCalendar, against one atomic replacement of the text export's bytes, and the peak memory they
// take; the chart as PNG, SVG and PDF, against painting the same picture onto an image in memory.
#include "BenchTable.h"
#include "Calendar.h"
#include "ChartExport.h"
#include "ChartModel.h"
#include "ChartPaint.h"
#include "KritPointList.h"
#include "ListExport.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <string_view>

namespace {
TDateDan Day(int year)
{
    TDateDan d;
    d.Year = static_cast<int16_t>(year);
    return d;
}

long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir.path()).filePath(name));
    TChartModel model(dir.path());
    model.ReadScaleSettings();
    model.LoadLines();
    model.ReadDisplaySettings();
    model.SetInitialData({QStringLiteral("Иванов  05.3.1960  7:30:0"), Day(1960), Day(2001), 0, true});
    model.SetGeometry(ComputeGeometry(808, 600, 30));
    model.flData = true;
    model.FormatData = 7;
    for (const auto& line : model.LineList)
        model.InfoPoints.Lines << QStringLiteral("%1=2").arg(line->Number * 10 + 3)
                               << QStringLiteral("заметка, строка 1") << QStringLiteral("строка 2 \"в кавычках\"");

    const double birth = DateToJD(model.Person().Birth);
    const TKritPointList list =
        *BuildKritPointList(model, model.Person(), DateToJD(Day(1000)) - birth, DateToJD(Day(2000)) - birth);
    const QString base = QDir(dir.path()).filePath(QStringLiteral("list."));
    bool right = true;
    const auto exportAs = [&](TListFormat format) {
        const TExportResult result =
            ExportKritPointList(base + ListFormatExtension(format), format, list, &model.InfoPoints);
        right = right && result.Ok && result.Written == qint64(list.size());
    };
    const QString entries = QStringLiteral("%1 entries with notes").arg(list.size());
    const long before = PeakKb();
    std::vector<std::pair<const char*, double>> times;
    for (const auto& [format, name] : {std::pair{TListFormat::Text, "text"}, std::pair{TListFormat::Csv, "CSV"},
             std::pair{TListFormat::ICalendar, "iCalendar"}})
        times.emplace_back(name, MedianMs([&] { exportAs(format); }, 3));
    const long after = PeakKb();
    QFile written(base + QStringLiteral("txt"));
    written.open(QIODevice::ReadOnly);
    const QByteArray textBytes = written.readAll();
    written.close();
    const double bare = MedianMs([&] { WriteFileAtomically(base + QStringLiteral("bare"), textBytes); }, 5);
    for (const auto& [name, ms] : times)
        PrintRow(qPrintable(QStringLiteral("list export, %1, %2").arg(QString::fromLatin1(name), entries)), ms,
            "one atomic replacement of the text's bytes", bare);
    // The writers stream: the exports add little to the list already in memory.
    std::printf("| list exports, %s: peak memory (ru_maxrss) | %ld MB | the built list | %ld MB | %.2f |\n",
        qPrintable(entries), after / 1024, before / 1024, static_cast<double>(after) / before);

    const QFont font = ChartFontOf(model);
    const TChartPictureSize size{QSize(808, 570), 1, 96};
    QImage memory(size.Size, QImage::Format_RGB32);
    const double inMemory = MedianMs(
        [&] {
            memory.fill(Qt::white);
            QPainter painter(&memory);
            PaintChartPicture(painter, model, font, size);
        },
        20);
    double pngMs = 0;
    for (const char* type : {"png", "svg", "pdf"}) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("chart.") + QString::fromLatin1(type));
        const double ms = MedianMs([&] { right = right && !ExportChart(path, model, font, size); }, 20);
        PrintRow(qPrintable(QStringLiteral("chart export, 808 × 570, %1").arg(QString::fromLatin1(type))), ms,
            "painting the picture onto an image in memory", inMemory);
        if (std::string_view(type) == "png")
            pngMs = ms;
    }
    // The least a PNG export can cost: the same picture painted, then encoded and written by Qt alone.
    const QString barePng = QDir(dir.path()).filePath(QStringLiteral("bare.png"));
    const double paintedAndSaved = MedianMs(
        [&] {
            memory.fill(Qt::white);
            QPainter painter(&memory);
            PaintChartPicture(painter, model, font, size);
            painter.end();
            right = right && memory.save(barePng, "PNG");
        },
        20);
    PrintRow("chart export, 808 × 570, png, against Qt's own encoding", pngMs,
        "the same picture painted and saved with QImage::save", paintedAndSaved);
    if (!right)
        std::fprintf(stderr, "an export failed\n");
    return right ? 0 : 1;
}
