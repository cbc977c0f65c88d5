// A list of 1,000,000 critical points: (a) the search and ordering, (b) the text of every entry,
// (c) the list window showing them, against 1,000,000 bare date conversions formatted into one buffer; (d) a year of
// the delivered lines for four persons against one.
#include "BenchChart.h"
#include "BenchTable.h"
#include "BenchWindow.h"
#include "Calendar.h"
#include "ChartModel.h"
#include "CritPointsWindow.h"
#include "IntervalDialog.h"
#include "KritPoints.h"
#include "Line.h"
#include "Messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
// One line of period 1 day with every fraction point: 32 points a day.
constexpr double Days = 1'000'000 / 32.0;

// Writes exactly two digits: 7 gives 07 and 45 gives 45, while 123 would lose its hundreds. The
// value must not be negative.
void AppendTwo(std::u16string& out, int value)
{
    out += static_cast<char16_t>(u'0' + value / 10 % 10);
    out += static_cast<char16_t>(u'0' + value % 10);
}

// The least any program must do for the same text: convert each moment and write its digits.
void Baseline(const std::vector<double>& moments, const std::vector<const QString*>& names, std::u16string& out)
{
    out.clear();
    TDateDan d;
    char16_t year[8];
    for (size_t i = 0; i < moments.size(); ++i) {
        JDToDate(d, moments[i]);
        AppendTwo(out, d.Day);
        out += u'.';
        AppendTwo(out, d.Month);
        out += u'.';
        // The digits come out last first, so they wait in year and are written backwards: -6001 is
        // stored as 1, 0, 0, 6 and comes out as -6001. The do loop runs at least once, so year 0
        // still gives one digit.
        int y = d.Year < 0 ? -d.Year : d.Year;
        int n = 0;
        do
            year[n++] = static_cast<char16_t>(u'0' + y % 10);
        while ((y /= 10) > 0);
        if (d.Year < 0)
            out += u'-';
        while (n > 0)
            out += year[--n];
        out += u"  ";
        AppendTwo(out, d.Hour);
        out += u':';
        AppendTwo(out, d.Min);
        out += u':';
        AppendTwo(out, d.Sec);
        out += u"  ";
        // QString already holds UTF-16, so the name is copied as it is, without conversion; its
        // size counts the same 16-bit units.
        out.append(reinterpret_cast<const char16_t*>(names[i]->utf16()), static_cast<size_t>(names[i]->size()));
        out += u"  \n";
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Yes; });
    QTemporaryDir dir;
    TChartModel model(dir.path());
    auto line = std::make_unique<TLine>(6);
    line->Data.Period = 1;
    line->Data.Name = QStringLiteral("Луна (ж)");
    line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = true;
    model.LineList.push_back(std::move(line));
    model.Person().Birth.Year = 1970;
    const qint64 count = CountKritPointList(model, model.Person(), 0, Days);

    // (c) first, so that the peak memory is the window's own.
    const double startMb = PeakMegabytes();
    const QFont chartFont(QStringLiteral("DejaVu Sans"), 10);
    TIntervalDialog interval;
    TCritPointsWindow window(model, chartFont, interval, dir.filePath(QStringLiteral("store")));
    window.show();
    PaintWatch watch(window.findChild<QListView*>(QStringLiteral("Memo1"))->viewport());
    const double show = MedianMs(
        [&] {
            watch.Painted = false;
            window.ShowKritPoints(0, Days, false);
            while (!watch.Painted)
                QCoreApplication::processEvents();
        },
        3);
    const qint64 shown = window.ListModel()->EntryCount();
    const double peakMb = PeakMegabytes();

    TKritPointList list;
    const double search = MedianMs([&] { list = *BuildKritPointList(model, model.Person(), 0, Days); }, 5);
    QString text;
    const double lines = MedianMs(
        [&] {
            text.clear();
            text.reserve(static_cast<qsizetype>(list.size()) * 40);
            for (size_t i = 0; i < list.size(); ++i) {
                list.AppendLine(text, i);
                text += u'\n';
            }
        },
        5);

    // The window's own share of (c): the built entries into the view, to its first paint.
    std::vector<TKritPointList> copies(4, list);
    size_t used = 0;
    const double view = MedianMs(
        [&] {
            watch.Painted = false;
            window.ListModel()->SetEntries(std::move(copies[used++]), nullptr);
            while (!watch.Painted)
                QCoreApplication::processEvents();
        },
        3);
    copies.clear();

    std::vector<double> moments;
    std::vector<const QString*> names;
    for (size_t i = 0; i < list.size(); ++i) {
        moments.push_back(DateToJD(list.MomentOf(i)) + 0.1 / 86400);
        names.push_back(&list.LabelOf(i).PointName);
    }
    std::u16string buffer;
    buffer.reserve(moments.size() * 40);
    const double baseline = MedianMs([&] { Baseline(moments, names, buffer); }, 5);
    // The conversions alone: the share of every figure above that no list code can save.
    int seconds = 0;
    const double conversions = MedianMs(
        [&] {
            TDateDan d;
            for (double moment : moments) {
                JDToDate(d, moment);
                seconds += d.Sec;
            }
        },
        5);

    std::printf("| (a) search and ordering, %lld entries | %.3f ms | 1M JDToDate + formatting | %.3f ms | %.2f |\n",
        static_cast<long long>(count), search, baseline, search / baseline);
    PrintRow("(b) the entry line of every entry into one buffer", lines, "1M JDToDate + formatting", baseline);
    PrintRow("(a)+(b)", search + lines, "1M JDToDate + formatting", baseline);
    std::printf("| (c) ShowKritPoints to first paint, %lld entries | %.3f ms | 1M JDToDate + formatting | %.3f ms | "
                "%.2f |\n",
        static_cast<long long>(shown), show, baseline, show / baseline);
    PrintRow("(c) of which the list window: built entries to first paint", view, "1M JDToDate + formatting", baseline);
    PrintRow("1M JDToDate alone", conversions, "1M JDToDate + formatting", baseline);
    std::printf("| (c) peak memory (ru_maxrss) | %.0f MB | before the window | %.0f MB | %.2f |\n", peakMb, startMb,
        peakMb / startMb);

    // A year's list of the delivered lines for four persons shown at once, against the first person's alone.
    QTemporaryDir deliveredDir;
    CopyDeliveredData(deliveredDir.path(), {});
    TChartModel delivered(deliveredDir.path());
    delivered.LoadLines();
    delivered.Person().Birth = model.Person().Birth;
    const auto yearOf = [&delivered] { return BuildShownKritPointList(delivered, 20000, 20365.25)->size(); };
    size_t entries = 0;
    const double onePerson = MedianMs([&] { entries = yearOf(); }, 9);
    std::vector<TChartPerson> others(3, delivered.Person());
    for (size_t i = 0; i < others.size(); ++i) {
        others[i].Name = QStringLiteral("Человек %1").arg(i + 2);
        others[i].Birth.Year = static_cast<int16_t>(1950 + 11 * i);
        others[i].Pol = static_cast<int>(i % 2);
    }
    delivered.SetComparedPersons(others);
    size_t fourEntries = 0;
    const double fourPersons = MedianMs([&] { fourEntries = yearOf(); }, 9);
    std::printf("| (d) a year's list of the delivered lines, four persons, %zu entries | %.3f ms | one person, %zu "
                "entries | %.3f ms | %.2f |\n",
        fourEntries, fourPersons, entries, onePerson, fourPersons / onePerson);
    return text.size() > 0 && !buffer.empty() && seconds >= 0 ? 0 : 1;
}
