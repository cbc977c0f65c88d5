#pragma once

#include "ChartState.h"
#include "LineSection.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class IniFile;
class QPainter;

// A marker picture as read: the picture at its own size, and a metafile's bytes, which a finer screen
// draws again at its resolution (empty for a bitmap).
struct TMarkerFile {
    QImage Picture;
    QByteArray Metafile;
};

// Marker pictures already read in one walk over many lines, by path: most lines share a few files.
using TPictureCache = QHash<QString, TMarkerFile>;

// Where a line's wave stands on a chart, as computed from its definition, the person and the view.
struct TWavePhase {
    double Step = 0;        // degrees of phase per pixel
    double StartAngle = 0;  // phase at the chart's left edge, in [0, 360)
    double EndAngle = 0;    // StartAngle + ChartWidth * Step, not reduced
    bool operator==(const TWavePhase&) const = default;
};

// The line's phase correction for a sex (0 men, 1 women), in degrees.
int CorrectionFor(const TLineDef& line, int pol);
// Degrees of phase per pixel at a scale in pixels per day.
double PhaseStep(const TLineDef& line, int scale);
// The displayed phase days after the birth moment, with the correction, in [0, 360).
double PhaseAfter(const TLineDef& line, int pol, double days);
// The wave of a chart chartWidth pixels wide at a scale whose left edge lies days after the birth moment of a
// person of that sex.
TWavePhase WaveAfter(const TLineDef& line, int pol, double days, int scale, int chartWidth);
// The wave of one line for one person on one view; nothing is kept.
TWavePhase WavePhase(const TLineDef& line, const TChartPerson& person, const TChartView& view);
// The displayed phase at x pixels right of the chart's left edge, in [0, 360).
double WaveAngleAt(const TWavePhase& wave, int x);
// The wave's window y at that x.
int WaveYAt(const TWavePhase& wave, const TChartGeometry& geometry, int x);

// The wave's points, one per pixel column of the chart, scaled by sx and sy.
std::vector<QPoint> WavePoints(const TWavePhase& wave, const TChartGeometry& geometry, double sx, double sy);
// Draws a visible line's wave and its point dots for any person's wave on any geometry, as TLine::Draw does for
// the shown one; coordinates are scaled by sx and sy. Leaves pen and brush as found.
void DrawWave(QPainter& canvas, const TLineDef& line, const TWavePhase& wave, const TChartGeometry& geometry, double sx,
    double sy);
// The same with the wave's points already made by WavePoints.
void DrawWave(QPainter& canvas, const TLineDef& line, const TWavePhase& phase, const TChartGeometry& geometry,
    const std::vector<QPoint>& points, double sx, double sy);

// The kind of critical point at the displayed phase a (degrees) of a person's wave, or an empty text.
QString WavePointText(const TLineDef& line, const TChartPerson& person, const TWavePhase& wave, double a);
// Whether window point X, Y lies on the visible wave; on a hit, the kind of point there.
bool HitWave(const TLineDef& line, const TChartPerson& person, const TWavePhase& wave, const TChartGeometry& geometry,
    int X, int Y, QString& pointText);

// One wave of the chart: a planet, a fictitious planet or an object the user added. Its definition is Data, with
// its number, section and marker picture; beside it stands a cache of its wave for the shown person on the view,
// which only Place sets and which is never written back into the definition.
class TLine {
public:
    explicit TLine(int number);
    virtual ~TLine() = default;
    TLine(const TLine&) = default;

    // Throws EPeriodError for an unusable period and EPictureError for a marker picture that
    // cannot be loaded; the picture name is relative to the settings file's folder. The shown wave stays as it
    // was until the next Place.
    void LoadFromIni(const IniFile& ini, TPictureCache* pictures = nullptr);
    // Throws EWriteError when the settings file cannot be replaced.
    void SaveToIni(IniFile& ini) const;
    void SetVisible(bool visible);
    // Computes the wave for this person on this view and keeps it as the shown one.
    void Place(const TChartPerson& person, const TChartView& view);
    // The shown wave, as WavePhase computed it at the last Place.
    const TWavePhase& ShownWave() const { return Shown; }
    // Draws the shown wave and its point dots on the view's geometry; coordinates are scaled by sx and sy. Leaves pen
    // and brush as found. With keepPoints the wave's points stay with the line, so that repainting an unchanged chart
    // computes no wave again.
    virtual void Draw(
        QPainter& canvas, const TChartGeometry& geometry, double sx, double sy, bool keepPoints = false) const;
    // The points the last Draw with keepPoints kept; empty when it kept none.
    const std::vector<QPoint>& KeptPoints() const;

    int Number = 0;
    TLineDef Data;
    QString SectionName;
    QImage Picture;       // the marker picture shown at both chart edges
    QByteArray Metafile;  // the metafile it was drawn from, for finer screens; empty for a bitmap

private:
    // The points of the wave as last drawn, with what they were computed from.
    struct TWavePoints {
        double StartAngle = 0;
        double Step = 0;
        double Sx = 0;
        double Sy = 0;
        int ChartLeft = 0;
        int ChartWidth = -1;
        int ChartMidY = 0;
        int Amplitude = 0;
        std::vector<QPoint> Points;
        bool SameInputs(const TWavePoints& other) const;
    };
    // The wave's points for this geometry and scale, kept with the line for the next paint.
    const std::vector<QPoint>& KeptWavePoints(const TChartGeometry& geometry, double sx, double sy) const;

    TWavePhase Shown;  // the shown wave's cache
    mutable TWavePoints Drawn;
    // What the last save wrote, and the revision its section had then: while both stand, a save writes nothing.
    mutable TLineDef SavedData;
    mutable quint64 SavedRevision = 0;
};

// A Windows colour value (0x00BBGGRR) as a colour.
QColor WinColor(int32_t color);
// The pen a line's wave is drawn with: the found pen in the line's colour and style, with flat ends.
QPen WavePen(const TLineDef& line, QPen found);

// Loads a marker picture; throws EPictureError when the file cannot be read as a picture.
QImage LoadMarkerPicture(const QString& path);
// The same with a metafile's bytes kept beside its picture.
TMarkerFile LoadMarkerFile(const QString& path);
