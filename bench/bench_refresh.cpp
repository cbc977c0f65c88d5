// RefreshChart on a 1920-pixel chart at one pixel a day with every fraction point and the event date
// labels switched on (thousands of labels), against measuring the same label texts with QFontMetrics, the least
// that laying them out costs when no width is known yet: once with the widths kept from the last refresh, as a
// move finds them, once after a new label size.
#include "BenchChart.h"
#include "BenchTable.h"
#include "Comparison.h"
#include "DateLabelsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    CopyDeliveredData(dir.path(),
        {{"Mashtab=50", "Mashtab=1"}, {"flData=0", "flData=1"}, {"FormatData=0", "FormatData=15"},
            {"flDopLine_16=0", "flDopLine_16=1"}, {"flDopLine_32=0", "flDopLine_32=1"}});
    const std::unique_ptr<TMainWindow> window = ShowWideChart(dir.path());
    TMainWindow& form = *window;
    const TChartPerson& person = form.Model().Person();
    TDateDan birth = person.Birth;
    birth.Year = 1970;
    form.ApplyInitialData(
        {person.Name, birth, form.Model().View.CurrentDate, person.Pol, form.Model().View.CurrentDatePos});
    const int repeats = 20;
    const double withLabels = MedianMs([&] { form.RefreshChart(); }, repeats);
    const size_t labels = form.DateLabels().Items().size();
    QStringList texts;
    for (const TLabelItem& label : form.DateLabels().Items())
        texts << label.Text;
    const QFontMetrics metrics(form.DateLabels().Font(), ChartSurfaceOf(form));
    volatile int sink = 0;
    const double measuring = MedianMs(
        [&] {
            int width = 0;
            for (const QString& text : texts)
                width += metrics.horizontalAdvance(text);
            sink = width;
        },
        repeats);
    const QString what =
        QStringLiteral("RefreshChart, %1 date labels, %2 px").arg(labels).arg(form.Model().View.Geometry.ChartWidth);
    PrintRow(qPrintable(what + QStringLiteral(", their widths kept from the last refresh")), withLabels,
        "measuring the same label texts", measuring);
    // A new label size measures every text again: the size goes back and forth between two.
    const int size = form.Model().FontDataSize;
    bool larger = false;
    const double remeasured = MedianMs(
        [&] {
            larger = !larger;
            form.ApplyDateLabelSettings({true, form.Model().FormatData, size + (larger ? 1 : 0)});
        },
        repeats);
    if (form.DateLabels().Items().size() != labels)
        return 1;
    form.ApplyDateLabelSettings({true, form.Model().FormatData, size});
    PrintRow(qPrintable(what + QStringLiteral(", every width measured anew")), remeasured,
        "measuring the same label texts", measuring);
    // Four persons in bands by age: every person's labels laid out, against the one person's refresh.
    std::vector<TChartPerson> others(MaxComparedPersons - 1, form.Model().Person());
    for (size_t i = 0; i < others.size(); ++i)
        others[i].Birth.Year = static_cast<int16_t>(1975 + 7 * static_cast<int>(i));
    form.ShowComparison(others, TCompareLayout::Bands, TCompareAxis::ByAge);
    const double compared = MedianMs([&] { form.RefreshChart(); }, repeats);
    PrintRow(qPrintable(QStringLiteral("RefreshChart, 4 persons in bands by age, %1 date labels")
                            .arg(form.DateLabels().Items().size())),
        compared, "one person's RefreshChart", withLabels);
    return 0;
}
