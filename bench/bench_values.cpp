// The values panel on the delivered lines: (a) the table at 1,000 moments as the panel makes them, one after the
// other, against the bare phase and sine of every visible line at the same moments, the least any table must
// compute; the tables must read as the ones computed afresh; (b) 1,000 pointer moves over the
// chart with the panel shown against the same moves with it hidden, as the status bar alone tracks them.
#include "BenchChart.h"
#include "BenchTable.h"
#include "Calendar.h"
#include "LineValues.h"
#include "MainWindow.h"
#include "PointerTrack.h"
#include "ShownText.h"
#include "ValuesPanel.h"
#include "ValuesSide.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {
constexpr int Moments = 1000;

void PrepareData(const QString& dir)
{
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir).filePath(name));
    QFile place(QDir(dir).filePath(QStringLiteral("store")));
    place.open(QIODevice::WriteOnly);
    place.write("FormLeft=0\nFormTop=0\nFormWidth=1200\nFormHeight=800\nKritPointShow=0\n");
}

// What the timed loop keeps of each table: enough to tell a wrong phase, height or next point.
double Digest(const TValuesTable& table)
{
    double sum = table.MomentJD + static_cast<double>(table.DaysLived) + static_cast<double>(table.Rows.size());
    for (const TLineValue& row : table.Rows) {
        sum += row.Phase + row.Height + row.Number;
        if (row.Next)
            sum += row.Next->Moment.Day * 86400.0 + row.Next->Moment.Hour * 3600 + row.Next->Moment.Min * 60
                + row.Next->Moment.Sec + row.Next->PointType + static_cast<double>(row.Next->PointName.size());
    }
    return sum;
}

// Whether two tables read the same in the panel's text lines and in the CSV.
bool SameShown(const TValuesTable& a, const TValuesTable& b)
{
    return LineValuesTextLines(a) == LineValuesTextLines(b) && LineValuesCsv(a) == LineValuesCsv(b);
}

// Moves the pointer across the chart, one column further each time, and lets every update run.
void MovePointer(TMainWindow& form, int moves)
{
    const TChartGeometry& g = form.Model().View.Geometry;
    for (int i = 0; i < moves; ++i) {
        const QPointF at(g.ChartLeft + 1 + i % g.ChartWidth, g.ChartMidY);
        QMouseEvent move(
            QEvent::MouseMove, at, ChartSurfaceOf(form)->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ChartSurfaceOf(form), &move);
        QApplication::processEvents();
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    PrepareData(dir.path());
    TMainWindow form(dir.path(), QDir(dir.path()).filePath(QStringLiteral("store")));
    form.show();
    QApplication::processEvents();
    TInitialData person;
    person.Title = QStringLiteral("Проба");
    person.Birth.Year = 1970;
    person.Current.Year = 2025;
    form.ApplyInitialData(person);
    QApplication::processEvents();
    const TChartModel& model = form.Model();
    const double birthJD = DateToJD(model.Person().Birth);
    const double startJD = DateToJD(model.View.CurrentDate);
    const int repeats = 21;

    const auto momentAt = [&](int i) { return startJD + i * 0.37; };
    // Each moment's table computed afresh, to hold the panel's tables against.
    std::vector<TValuesTable> reference;
    double referenceDigest = 0;
    for (int i = 0; i < Moments; ++i) {
        reference.push_back(ComputeLineValues(model, model.Person(), momentAt(i)));
        referenceDigest += Digest(reference.back());
    }
    // The panel's way: one maker that keeps each line's next point from moment to moment.
    TLineValuesMaker maker;
    double digest = 0;
    bool right = true;
    const double table = MedianMs(
        [&] {
            digest = 0;
            for (int i = 0; i < Moments; ++i)
                digest += Digest(maker.Compute(model, model.Person(), momentAt(i)));
        },
        repeats,
        [&] {
            right = right && digest == referenceDigest;
            // Untimed, the same maker in a jumbled order, every shown text against the fresh table.
            for (int k = 0; k < Moments; ++k) {
                const int i = static_cast<int>((k * 7919L) % Moments);
                right = right && SameShown(maker.Compute(model, model.Person(), momentAt(i)), reference[i]);
            }
        });
    if (!right) {
        std::fprintf(stderr, "the values table differs from the one computed afresh\n");
        return 1;
    }
    volatile double sink = 0;
    size_t visible = 0;
    const double bare = MedianMs(
        [&] {
            double sum = 0;
            visible = 0;
            for (int i = 0; i < Moments; ++i)
                for (const auto& line : model.LineList) {
                    if (!line->Data.Visible)
                        continue;
                    ++visible;
                    double phase = static_cast<double>(Frac((startJD + i * 0.37 - birthJD) / line->Data.Period) * 360
                        + CorrectionFor(line->Data, model.Person().Pol));
                    NormAngle(phase);
                    sum += std::sin(phase * 0.017453292519943295769);
                }
            sink = sum;
        },
        repeats);
    PrintRow(qPrintable(QStringLiteral("values table, %1 lines, %2 moments").arg(visible / Moments).arg(Moments)),
        table, "bare phase and sine of each line", bare);

    const double hidden = MedianMs([&] { MovePointer(form, Moments); }, 5);
    form.mnValuesClick(true);
    QApplication::processEvents();
    const double shown = MedianMs([&] { MovePointer(form, Moments); }, 5);
    // The panel must tell the moment of the last move, as the status bar does.
    const TChartGeometry& g = model.View.Geometry;
    const auto last = DateUnderPointer(model.View, g.ChartLeft + 1 + (Moments - 1) % g.ChartWidth);
    const QLabel* moment =
        form.ValuesSide().Panel() ? form.ValuesSide().Panel()->findChild<QLabel*>(QStringLiteral("lbMoment")) : nullptr;
    bool agrees = moment && last && moment->text() == QStringLiteral("Момент: ") + ValuesMomentText(*last);
    // Every cell as the table computed afresh at that moment has it.
    if (agrees) {
        const TValuesTable fresh = ComputeLineValues(model, model.Person(), DateToJD(*last));
        const TValuesModel& rows = form.ValuesSide().Panel()->Rows;
        for (int r = 0; agrees && r < rows.rowCount() && r < static_cast<int>(fresh.Rows.size()); ++r)
            for (int c = NameColumn; c <= NextColumn; ++c)
                agrees =
                    agrees && rows.index(r, c).data().toString() == ShownText(ValuesCellText(fresh.Rows[size_t(r)], c));
    }
    PrintRow("1000 pointer moves, values panel shown", shown, "the same moves, panel hidden", hidden);
    if (!agrees || form.ValuesSide().Panel()->Rows.rowCount() != static_cast<int>(visible / Moments)) {
        std::fprintf(stderr, "the panel does not follow the pointer\n");
        return 1;
    }
    return 0;
}
