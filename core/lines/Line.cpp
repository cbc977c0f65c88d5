#include "Line.h"

#include "Calendar.h"
#include "Constants.h"
#include "CritPhases.h"
#include "IniFile.h"
#include "KelvoraError.h"
#include "LineSection.h"
#include "Metafile.h"
#include "WaveSine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>

#include <cmath>

namespace {
constexpr double DegToRad = 0.017453292519943295769;

// Whether phase a lies within the tolerance of a point of this kind.
bool NearKind(TPointKind kind, double a, double tolerance)
{
    for (int part : PartsOf(kind))
        if (std::abs(PhaseAngle(part) - a) < tolerance)
            return true;
    return false;
}

using DotOutline = QVarLengthArray<QPoint, 256>;

// A dot covers the pixels whose centres lie within half its diameter of its point's pixel centre. The
// outline runs along pixel edges around (0, 0), so every device fills just those pixels, alike on each side.
void MakeDotOutline(int diameter, DotOutline& outline)
{
    const int reach = std::max(diameter, 0) / 2;
    const long long d2 = static_cast<long long>(diameter) * diameter;  // four times the squared radius
    const auto halfWidth = [&](int dy) {
        int w = reach;
        while (4LL * w * w + 4LL * dy * dy > d2)
            --w;
        return w;
    };
    outline.clear();
    for (int dy = -reach; dy <= reach; ++dy) {  // the right side, downwards
        const int w = halfWidth(dy);
        outline.append(QPoint(w + 1, dy));
        outline.append(QPoint(w + 1, dy + 1));
    }
    for (int dy = reach; dy >= -reach; --dy) {  // the left side, upwards
        const int w = halfWidth(dy);
        outline.append(QPoint(-w, dy + 1));
        outline.append(QPoint(-w, dy));
    }
}

Qt::PenStyle WavePenStyle(uint8_t style)
{
    switch (style) {
    case StyleDash:
        return Qt::DashLine;
    case StyleDot:
        return Qt::DotLine;
    case StyleDashDot:
        return Qt::DashDotLine;
    case StyleDashDotDot:
        return Qt::DashDotDotLine;
    case StyleClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}
}  // namespace

QPen WavePen(const TLineDef& line, QPen found)
{
    found.setColor(WinColor(line.Color));
    found.setStyle(WavePenStyle(line.Style));
    // The final point only closes the last segment: the chart's columns end before ChartRight.
    found.setCapStyle(Qt::FlatCap);
    return found;
}

QColor WinColor(int32_t color)
{
    const auto c = static_cast<uint32_t>(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

namespace {
// A marker stands beside the chart; a picture larger than this is broken or hostile, not a marker.
constexpr int MaxMarkerSide = 4096;
constexpr int MaxMarkerMegabytes = MaxMarkerSide * MaxMarkerSide * 4 / (1024 * 1024);

bool MarkerSized(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= MaxMarkerSide && size.height() <= MaxMarkerSide;
}

// The size the header claims; a top-down bitmap gives its height as a negative number. Empty when the
// file does not tell.
QSize ClaimedSize(const QImageReader& reader)
{
    const QSize size = reader.size();
    return size == QSize() ? QSize() : QSize(std::abs(size.width()), std::abs(size.height()));
}

// Decodes the picture over an image of the given fill, which the decoder keeps wherever the file has no pixels.
QImage ReadOver(const QString& path, QSize size, QImage::Format format, uint fill)
{
    QImageReader reader(path);
    reader.setAllocationLimit(MaxMarkerMegabytes);
    QImage image;
    if (format != QImage::Format_Invalid) {
        image = QImage(size, format);
        image.fill(fill);
    }
    return reader.read(&image) ? image : QImage();
}
}  // namespace

namespace {
quint32 LittleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// Windows bitmap compressions: plain rows, runs of 8-bit and of 4-bit pixels, plain rows with colour masks.
enum : quint32 { PlainRows = 0, Runs8 = 1, Runs4 = 2, MaskedRows = 3 };

// Whether the runs of a run-length bitmap set every pixel of every row, and only those: a decoder leaves a
// pixel no run sets, or sets one from a value the file lacks, to whatever its memory held.
bool RunsFillRows(const QByteArray& runs, qint64 width, qint64 height, bool fourBits)
{
    qint64 x = 0;
    qint64 y = 0;
    qsizetype at = 0;
    while (y < height) {
        if (y == height - 1 && x == width)
            return true;  // the end-of-bitmap mark after the last row may be left out
        if (at + 2 > runs.size())
            return false;
        const int count = static_cast<quint8>(runs[at]);
        const int code = static_cast<quint8>(runs[at + 1]);
        at += 2;
        if (count > 0) {
            x += count;
        } else if (code == 0) {  // end of line
            if (x != width)
                return false;
            x = 0;
            ++y;
        } else if (code == 1) {  // end of bitmap
            return y == height - 1 && x == width;
        } else if (code == 2) {  // a jump leaves the pixels it passes unset
            return false;
        } else {  // that many pixels as they are, padded to a whole word
            const qsizetype bytes = fourBits ? (code + 1) / 2 : code;
            at += (bytes + 1) / 2 * 2;
            if (at > runs.size())
                return false;
            x += code;
        }
        if (x > width)
            return false;
    }
    return true;
}

// Whether a Windows bitmap holds fewer pixels than its header says: a decoder may fill the missing ones
// from memory it never cleared, which no comparison of two readings can be sure to see.
bool BitmapLacksPixels(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(54);
    if (head.size() < 26 || !head.startsWith("BM"))
        return false;
    const quint32 offset = LittleEndian(head, 10, 4);
    const quint32 headerSize = LittleEndian(head, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bits = 0;
    quint32 compression = PlainRows;
    if (headerSize == 12) {
        width = LittleEndian(head, 18, 2);
        height = LittleEndian(head, 20, 2);
        bits = LittleEndian(head, 24, 2);
    } else if (headerSize >= 40 && head.size() >= 34) {
        compression = LittleEndian(head, 30, 4);
        width = static_cast<qint32>(LittleEndian(head, 18, 4));
        height = static_cast<qint32>(LittleEndian(head, 22, 4));
        bits = LittleEndian(head, 28, 2);
    } else {
        return false;
    }
    width = std::abs(width);
    height = std::abs(height);
    if ((compression == Runs8 && bits == 8) || (compression == Runs4 && bits == 4)) {
        // Runs take at most two bytes a pixel and an end of line a row; more is never read.
        if (!file.seek(offset))
            return true;
        const QByteArray runs = file.read(std::min<qint64>(2 * width * height + 2 * height + 2, file.size()));
        return !RunsFillRows(runs, width, height, bits == 4);
    }
    if (compression != PlainRows && compression != MaskedRows)
        return false;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return file.size() < static_cast<qint64>(offset) + rowBytes * height;
}
}  // namespace

namespace {
// Compares palette images by their indexes: a decoder keeps indexes past the colour table, and looking
// those up, as QImage's own comparison does, reads past the table.
bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    if (a.colorCount() == 0)
        return a == b;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixelIndex(x, y) != b.pixelIndex(x, y))
                return false;
        }
    }
    return true;
}

// Whether every pixel of a palette image names a colour of its table.
bool IndexesInTable(const QImage& image)
{
    if (image.colorCount() == 0)
        return true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelIndex(x, y) >= image.colorCount())
                return false;
        }
    }
    return true;
}

// A file that begins like a metafile is drawn through the metafile reader: nothing for any other file, a
// null image for a metafile that is refused.
std::optional<TMarkerFile> LoadMetafilePicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !LooksLikeMetafile(file.peek(4)))
        return std::nullopt;
    // One byte past the limit is enough for the check to refuse a larger file.
    const QByteArray bytes = file.read(MaxMetafileBytes + 1);
    return TMarkerFile{RenderMetafile(bytes), bytes};
}
}  // namespace

QImage LoadMarkerPicture(const QString& path)
{
    return LoadMarkerFile(path).Picture;
}

TMarkerFile LoadMarkerFile(const QString& path)
{
    const auto failure = [&] {
        return EPictureError(QCoreApplication::translate("Line", "Не удалось загрузить рисунок маркера %1").arg(path));
    };
    // A device or a pipe could block or never end; a marker is an ordinary file.
    if (!QFileInfo(path).isFile())
        throw failure();
    if (const std::optional<TMarkerFile> metafile = LoadMetafilePicture(path)) {
        if (metafile->Picture.isNull())
            throw failure();
        return *metafile;
    }
    QImageReader probe(path);
    // The header's claim is checked before any pixel memory is taken.
    const QSize claimed = ClaimedSize(probe);
    if (!MarkerSized(claimed) || BitmapLacksPixels(path))
        throw failure();
    const QImage::Format format = probe.imageFormat();
    const QImage image = ReadOver(path, claimed, format, 0);
    if (image.isNull() || !MarkerSized(image.size()))
        throw failure();
    // A file cut short leaves pixels undecoded: read over the opposite fill, the two results then differ.
    if (!SamePixels(ReadOver(path, claimed, format, ~0u), image) || !IndexesInTable(image))
        throw failure();
    return {image, {}};
}

TLine::TLine(int number) : Number(number)
{
    SectionName = LineSectionName(number);
}

void TLine::LoadFromIni(const IniFile& ini, TPictureCache* pictures)
{
    SectionName = LineSectionName(Number);
    const TLineDef read = ReadLineSection(ini, SectionName);
    // The shown flag changes only once the picture has loaded.
    const bool visible = Data.Visible;
    Data = read;
    Data.Visible = visible;
    const QString path = ini.Folder().filePath(Data.Picture);
    TMarkerFile marker;
    if (pictures && pictures->contains(path)) {
        marker = pictures->value(path);
    } else {
        marker = LoadMarkerFile(path);
        if (pictures)
            pictures->insert(path, marker);
    }
    Picture = marker.Picture;
    Metafile = marker.Metafile;
    SetVisible(read.Visible);
}

void TLine::SaveToIni(IniFile& ini) const
{
    // Every write below would find its value already there.
    if (SavedRevision != 0 && Data == SavedData && ini.SectionRevision(SectionName) == SavedRevision)
        return;
    WriteLineSection(ini, SectionName, Data, FormatPeriod(Data.Period), TSectionWrite::Save);
    SavedData = Data;
    SavedRevision = ini.SectionRevision(SectionName);
}

int CorrectionFor(const TLineDef& line, int pol)
{
    return line.Pol_popr[pol == 1 ? 1 : 0];
}

double PhaseStep(const TLineDef& line, int scale)
{
    return 360 / line.Period / scale;
}

double PhaseAfter(const TLineDef& line, int pol, double days)
{
    double angle = static_cast<double>(Frac(days / line.Period) * 360 + CorrectionFor(line, pol));
    NormAngle(angle);
    return angle;
}

TWavePhase WaveAfter(const TLineDef& line, int pol, double days, int scale, int chartWidth)
{
    TWavePhase wave;
    wave.Step = PhaseStep(line, scale);
    wave.StartAngle = PhaseAfter(line, pol, days);
    wave.EndAngle = chartWidth * wave.Step + wave.StartAngle;
    return wave;
}

TWavePhase WavePhase(const TLineDef& line, const TChartPerson& person, const TChartView& view)
{
    return WaveAfter(line, person.Pol, ComputeDayOffset(person, view), view.Mashtab, view.Geometry.ChartWidth);
}

double WaveAngleAt(const TWavePhase& wave, int x)
{
    double angle = x * wave.Step + wave.StartAngle;
    NormAngle(angle);
    return angle;
}

namespace {
// How far a height from SineNear may lie from the library sine's: its error and the product's rounding.
double HeightError(const TChartGeometry& geometry)
{
    return (std::abs(geometry.Amplitude) + 1) * 4 * SineNearError;
}

// The wave's height above the middle line at an angle, before it is cut to whole pixels; it is cut to the same
// pixel as the library sine's height, and lies within HeightError of it.
double WaveHeight(double angle, const TChartGeometry& geometry)
{
    const double radians = angle * DegToRad;
    const double height = SineNear(radians) * geometry.Amplitude;
    if (std::abs(height - NearestWhole(height)) > HeightError(geometry))
        return height;
    return std::sin(radians) * geometry.Amplitude;
}

}  // namespace

int WaveYAt(const TWavePhase& wave, const TChartGeometry& geometry, int x)
{
    return geometry.ChartMidY - static_cast<int>(WaveHeight(WaveAngleAt(wave, x), geometry));
}

void TLine::Place(const TChartPerson& person, const TChartView& view)
{
    Shown = WavePhase(Data, person, view);
}

void TLine::SetVisible(bool visible)
{
    Data.Visible = visible;
}

bool TLine::TWavePoints::SameInputs(const TWavePoints& other) const
{
    return StartAngle == other.StartAngle && Step == other.Step && Sx == other.Sx && Sy == other.Sy
        && ChartLeft == other.ChartLeft && ChartWidth == other.ChartWidth && ChartMidY == other.ChartMidY
        && Amplitude == other.Amplitude;
}

namespace {
// Columns taken together when the wave's height cannot leave one pixel between their ends.
constexpr int RunColumns = 16;

// Whether every column from x0 to x1 is cut to the pixel of both ends, whose heights are h0 and h1: so when the
// sine runs one way in between and even the most either height may be off by leaves them in one pixel.
bool OnePixelBetween(const TWavePhase& wave, const TChartGeometry& geometry, int x0, int x1, double h0, double h1)
{
    // The unreduced angles, and the crests at 90 and 270 degrees between them.
    const double from = x0 * wave.Step + wave.StartAngle;
    const double to = x1 * wave.Step + wave.StartAngle;
    if (std::floor((from - 90) / 180) != std::floor((to - 90) / 180))
        return false;
    const double margin = 2 * HeightError(geometry) + 1e-9;
    return static_cast<int>(std::min(h0, h1) - margin) == static_cast<int>(std::max(h0, h1) + margin);
}
}  // namespace

std::vector<QPoint> WavePoints(const TWavePhase& wave, const TChartGeometry& geometry, double sx, double sy)
{
    const int width = std::max(geometry.ChartWidth, 0);
    std::vector<QPoint> points(static_cast<size_t>(width) + 1);
    const int left = geometry.ChartLeft;
    const int middle = geometry.ChartMidY;
    const bool unscaled = sx == 1 && sy == 1;
    const auto height = [&](int x) { return WaveHeight(WaveAngleAt(wave, x), geometry); };
    const auto pixelX = [&](int x) { return unscaled ? left + x : static_cast<int>((left + x) * sx); };
    const auto pixelY = [&](double h) {
        const int y = middle - static_cast<int>(h);
        return unscaled ? y : static_cast<int>(y * sy);
    };
    // A slow wave stays at one height for many columns: such a run costs two sines, not one per column.
    double h0 = height(0);
    points[0] = QPoint(pixelX(0), pixelY(h0));
    for (int x0 = 0; x0 < width;) {
        const int x1 = std::min(x0 + RunColumns, width);
        const double h1 = height(x1);
        if (OnePixelBetween(wave, geometry, x0, x1, h0, h1)) {
            const int y = pixelY(h0);
            for (int x = x0 + 1; x < x1; ++x)
                points[static_cast<size_t>(x)] = QPoint(pixelX(x), y);
        } else {
            for (int x = x0 + 1; x < x1; ++x)
                points[static_cast<size_t>(x)] = QPoint(pixelX(x), pixelY(height(x)));
        }
        points[static_cast<size_t>(x1)] = QPoint(pixelX(x1), pixelY(h1));
        x0 = x1;
        h0 = h1;
    }
    return points;
}

const std::vector<QPoint>& TLine::KeptWavePoints(const TChartGeometry& geometry, double sx, double sy) const
{
    TWavePoints now{Shown.StartAngle, Shown.Step, sx, sy, geometry.ChartLeft, geometry.ChartWidth, geometry.ChartMidY,
        geometry.Amplitude, {}};
    if (Drawn.SameInputs(now))
        return Drawn.Points;
    // A moved wave is computed afresh: its runs make that cheaper than taking columns over from the last paint.
    now.Points = ::WavePoints(Shown, geometry, sx, sy);
    Drawn = std::move(now);
    return Drawn.Points;
}

const std::vector<QPoint>& TLine::KeptPoints() const
{
    static const std::vector<QPoint> none;
    return Drawn.ChartWidth < 0 ? none : Drawn.Points;
}

void TLine::Draw(QPainter& canvas, const TChartGeometry& geometry, double sx, double sy, bool keepPoints) const
{
    if (!Data.Visible)
        return;
    if (keepPoints) {
        DrawWave(canvas, Data, Shown, geometry, KeptWavePoints(geometry, sx, sy), sx, sy);
        return;
    }
    // Points kept from an earlier paint would only hold memory: thousands of lines hold megabytes for nothing.
    Drawn = {};
    DrawWave(canvas, Data, Shown, geometry, sx, sy);
}

namespace {
// Whether the painter draws a run of columns at one height as the same pixels as one segment from its first
// column to its last: so on a raster surface without antialiasing, whatever the pen.
bool RunsDrawWhole(const QPainter& canvas)
{
    const QPaintEngine* engine = canvas.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && !canvas.testRenderHint(QPainter::Antialiasing);
}

// The points without the inner columns of each run at one height; a long wave is mostly such runs.
const std::vector<QPoint>& WithoutInnerRuns(const QPoint* points, int count)
{
    static thread_local std::vector<QPoint> kept;
    kept.clear();
    for (int i = 0; i < count; ++i)
        if (i == 0 || i + 1 == count || points[i - 1].y() != points[i].y() || points[i + 1].y() != points[i].y())
            kept.push_back(points[i]);
    return kept;
}

void DrawPolyline(QPainter& canvas, const QPoint* points, int count, bool runsWhole)
{
    if (!runsWhole) {
        canvas.drawPolyline(points, count);
        return;
    }
    const std::vector<QPoint>& kept = WithoutInnerRuns(points, count);
    canvas.drawPolyline(kept.data(), static_cast<int>(kept.size()));
}

// Draws a wave's column points in the wave's pen: polylines of 100 segments, the pattern of a dashed pen starting
// again with each.
void DrawWaveColumns(QPainter& canvas, const QPoint* points, int count)
{
    const bool runsWhole = RunsDrawWhole(canvas);
    // A thin solid pen has no pattern to restart and no joins to cut, so the wave is one polyline.
    if (runsWhole && canvas.pen().style() == Qt::SolidLine && canvas.pen().widthF() <= 1) {
        DrawPolyline(canvas, points, count, runsWhole);
        return;
    }
    // Polylines of 100 segments; neighbouring polylines share their end points.
    int o = 0;
    for (; count > o + 100; o += 100)
        DrawPolyline(canvas, points + o, 101, runsWhole);
    if (count - 1 > o)
        DrawPolyline(canvas, points + o, count - o, runsWhole);
}
}  // namespace

void DrawWave(QPainter& canvas, const TLineDef& line, const TWavePhase& wave, const TChartGeometry& geometry, double sx,
    double sy)
{
    if (line.Visible)
        DrawWave(canvas, line, wave, geometry, WavePoints(wave, geometry, sx, sy), sx, sy);
}

void DrawWave(QPainter& canvas, const TLineDef& line, const TWavePhase& phase, const TChartGeometry& geometry,
    const std::vector<QPoint>& points, double sx, double sy)
{
    const QPen found = canvas.pen();
    const QBrush foundBrush = canvas.brush();
    canvas.setPen(WavePen(line, found));

    const auto at = [&](int offset) {
        if (offset >= 0 && offset < static_cast<int>(points.size()))
            return points[static_cast<size_t>(offset)];
        return QPoint(static_cast<int>((geometry.ChartLeft + offset) * sx),
            static_cast<int>(WaveYAt(phase, geometry, offset) * sy));
    };
    DrawWaveColumns(canvas, points.data(), std::min(geometry.ChartWidth + 1, static_cast<int>(points.size())));

    // Each dot is filled whatever the points's dashes; with no line it stays unseen like the points.
    DotOutline outline;
    MakeDotOutline(static_cast<int>(5 * sy), outline);
    DotOutline placed(outline.size());
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(line.Style == StyleClear ? QBrush() : QBrush(WinColor(line.Color)));
    ForEachDotAngle(line, [&](double angle) {
        ForEachColumn(phase, angle, [&](int x, double) {
            const QPoint centre = at(x);
            for (qsizetype i = 0; i < outline.size(); ++i)
                placed[i] = outline[i] + centre;
            canvas.drawPolygon(placed.constData(), static_cast<int>(placed.size()));
        });
    });
    canvas.setBrush(foundBrush);
    canvas.setPen(found);
}

bool HitWave(const TLineDef& line, const TChartPerson& person, const TWavePhase& wave, const TChartGeometry& geometry,
    int X, int Y, QString& pointText)
{
    pointText.clear();
    const int x = X - geometry.ChartLeft;
    if (!line.Visible || std::abs(Y - WaveYAt(wave, geometry, x)) > 1)
        return false;
    pointText = WavePointText(line, person, wave, WaveAngleAt(wave, x));
    return true;
}

QString WavePointText(const TLineDef& line, const TChartPerson& person, const TWavePhase& wave, double a)
{
    const double t = 2 * wave.Step;
    // The zero points are judged on the phase with the correction added once more.
    double b = a + CorrectionFor(line, person.Pol);
    NormAngle(b);
    // Just below a full turn is near the next turn's start.
    if (NearKind(TPointKind::Start, b, t) || NearKind(TPointKind::Start, b - 360, t))
        return QCoreApplication::translate("Line", " - Первая нулевая точка");
    if (NearKind(TPointKind::Middle, b, t))
        return QCoreApplication::translate("Line", " - Вторая нулевая точка");
    if (NearKind(TPointKind::Max, a, t))
        return QCoreApplication::translate("Line", " - Точка максимума");
    if (NearKind(TPointKind::Min, a, t))
        return QCoreApplication::translate("Line", " - Точка минимума");
    // Each kind's flag decides whether the next, finer kind is looked for; the 1/8 points always are.
    for (TPointKind kind : FractionKinds) {
        if (NearKind(kind, a, t))
            return QStringLiteral(" - ") + FractionName(kind);
        if (!Marks(line, kind))
            return QString();
    }
    return QString();
}
