/*
 * Tests the list of points in the coming days against the delivered lines: its rows, the day a
 * double click asks for, the menu item that opens it, and what the store remembers. Chart prepares
 * a folder and a loaded model; the tests on the list window alone use the model, while those with
 * a main window hand it the folder. Today comes from the window's Clock, which can be replaced by
 * a fixed date; rows already built follow a new clock after Rebuild or SetDays.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "ControlKit.h"
#include "DateKit.h"
#include "HelpService.h"
#include "MainWindow.h"
#include "Registry.h"
#include "StoreKeys.h"
#include "TempWorkDir.h"
#include "UpcomingCommands.h"
#include "UpcomingWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <memory>

Q_DECLARE_METATYPE(TDateDan)

namespace {
const TDateDan Now = DateTime(2027, 1, 9, 0, 0, 0);  // a Saturday with two points of the delivered lines

// The delivered lines for a man born on 15 March 1990, as the window loads them.
struct Chart {
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model;
    Chart()
    {
        Dir.CopyDeliveredData();
        // A note of two lines, of which the list must show the first alone, in its second column.
        // It has to be on disk before LoadInfoPoints.
        Dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=2\r\nЛуна в зените\r\nвторая строка\r\n"));
        Model = std::make_unique<TChartModel>(Dir.Path());
        Model->ReadScaleSettings();
        Model->LoadLines();
        Model->LoadInfoPoints();
        TInitialData person;
        person.Birth = DateTime(1990, 3, 15, 8, 30, 0);
        // Differs from Now, so rows counted from the chart's date instead of the clock would begin
        // at another day and fail.
        person.Current = Date(2026, 12, 1);
        Model->SetInitialData(person);
    }
};

QTreeWidget& Tree(TUpcomingWindow& window)
{
    return Control<QTreeWidget>(window, "tvUpcoming");
}

void DoubleClick(QTreeWidget& tree, QTreeWidgetItem* item)
{
    // visualItemRect speaks in viewport coordinates, so a row out of sight has to be scrolled in
    // first or the click lands outside. The clicks go to the viewport because that is where an
    // item view takes its mouse input.
    tree.scrollToItem(item);
    const QRect place = tree.visualItemRect(item);
    // A view takes a double click on the row its press went to.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

bool Highlighted(const QTreeWidgetItem* item)
{
    return item->font(0).bold() && item->background(0).style() != Qt::NoBrush;
}

// Opens the store anew at each call, so it can be asked while a window is still running. An absent
// key gives nullopt, which keeps "not written" apart from a stored 0.
std::optional<int> Stored(const QString& path, QLatin1StringView key)
{
    Registry store(path);
    int value = 0;
    if (!store.OpenKey() || !store.ReadInteger(key, value))
        return std::nullopt;
    return value;
}
}  // namespace

class TestUpcomingWindow : public QObject {
    Q_OBJECT
private slots:
    void rowsAreTheDaysAhead_data();
    void rowsAreTheDaysAhead();
    void doubleClickAsksForTheDay();
    void menuItemOpensItAndMovesTheChart();
    void storeKeepsTheDaysAndTheStartUp();
};

void TestUpcomingWindow::rowsAreTheDaysAhead_data()
{
    QTest::addColumn<int>("days");
    // All three spans begin at Now, so the literal texts checked at the end of the test hold for
    // each.
    QTest::newRow("a week") << 7;
    QTest::newRow("one day") << 1;
    QTest::newRow("a year") << 365;
}

void TestUpcomingWindow::rowsAreTheDaysAhead()
{
    QFETCH(int, days);
    const Chart chart;
    TUpcomingWindow window(*chart.Model, nullptr);
    window.Clock = [] { return Now; };
    window.SetDays(days);
    const auto expected = UpcomingPoints(*chart.Model, Now, days, &chart.Model->InfoPoints);
    // With an empty list the loop would compare nothing and there would be no first day to look
    // at.
    QVERIFY(expected && !expected->empty());
    QTreeWidget& tree = Tree(window);
    QCOMPARE(tree.topLevelItemCount(), int(expected->size()));
    for (int d = 0; d < tree.topLevelItemCount(); ++d) {
        const TUpcomingDay& day = (*expected)[static_cast<size_t>(d)];
        QTreeWidgetItem* heading = tree.topLevelItem(d);
        QCOMPARE(heading->text(0), UpcomingDayHeading(day.Day));
        QCOMPARE(heading->childCount(), int(day.Entries.size()));
        QVERIFY(heading->isExpanded());
        // Only today's day stands out, with its entries.
        QCOMPARE(Highlighted(heading), d == 0);
        for (int e = 0; e < heading->childCount(); ++e) {
            const TListExportEntry& entry = day.Entries[static_cast<size_t>(e)];
            QCOMPARE(heading->child(e)->text(0).trimmed(), UpcomingEntryText(entry));
            QCOMPARE(heading->child(e)->text(1), entry.Notes.isEmpty() ? QString() : entry.Notes.front());
            QCOMPARE(Highlighted(heading->child(e)), d == 0);
        }
    }
    // The loop takes its expected texts from UpcomingDayHeading and UpcomingEntryText; these
    // literals pin what they give for one known day.
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Суббота, 09.01.2027"));
    QCOMPARE(tree.topLevelItem(0)->child(1)->text(0).trimmed(), QStringLiteral("11:03:49  Луна (муж) макс."));
    QCOMPARE(tree.topLevelItem(0)->child(1)->text(1), QStringLiteral("Луна в зените"));
    // A day later today is another day, and none of the rows is today's when the first is tomorrow.
    window.Clock = [] { return DateTime(2027, 1, 8, 23, 0, 0); };
    // The clock went back one hour, from midnight to 23:00 of the 8th, yet that is another date,
    // and the highlight goes by date. The rows stay as they were until this call.
    window.Rebuild();
    QVERIFY(!Highlighted(tree.topLevelItem(0)));
}

void TestUpcomingWindow::doubleClickAsksForTheDay()
{
    const Chart chart;
    TUpcomingWindow window(*chart.Model, nullptr);
    window.Clock = [] { return Now; };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTreeWidget& tree = Tree(window);
    QVERIFY(tree.topLevelItemCount() >= 3);
    QSignalSpy chosen(&window, &TUpcomingWindow::DayChosen);
    // An entry and a heading can both be chosen: the entry stands for its heading's day.
    DoubleClick(tree, tree.topLevelItem(2)->child(0));
    DoubleClick(tree, tree.topLevelItem(0));
    QCOMPARE(chosen.count(), 2);
    const auto day = [&chosen](int i) { return chosen.at(i).at(0).value<TDateDan>(); };
    QCOMPARE(DateToJD(day(0)), DateToJD(window.DayOf(tree.topLevelItem(2))));
    QCOMPARE(DateToJD(day(1)), DateToJD(Date(2027, 1, 9)));
    // The signal carries the day at midnight, not the moment of the clicked point.
    QCOMPARE(day(0).FracHours, 0.0);
    // With no points there is no day to choose.
    window.Clock = [] { return Date(2027, 1, 13); };
    window.SetDays(1);
    // The text saying that there are no points is itself a row, so it can be double-clicked, and
    // the count must stay at 2.
    QCOMPARE(tree.topLevelItemCount(), 1);
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("В эти дни точек нет"));
    DoubleClick(tree, tree.topLevelItem(0));
    QCOMPARE(chosen.count(), 2);
}

void TestUpcomingWindow::menuItemOpensItAndMovesTheChart()
{
    Chart chart;
    TMainWindow form(chart.Dir.Path(), chart.Dir.FilePath(QStringLiteral("store")));
    QMenu* info = form.menuBar()->actions().at(2)->menu();
    QCOMPARE(info->title(), QStringLiteral("&Информация"));
    // After the program's own items and the values panel's.
    QCOMPARE(info->actions().back(), form.UpcomingItem().MenuItem());
    QCOMPARE(form.UpcomingItem().MenuItem()->text(), QStringLiteral("&Ближайшие точки"));
    QCOMPARE(HelpContextOf(form.UpcomingItem().MenuItem()), 3210);
    // The window is made on first use, so there is none before the item is triggered.
    QVERIFY(!form.UpcomingItem().Window());
    form.UpcomingItem().MenuItem()->trigger();
    TUpcomingWindow* window = form.UpcomingItem().Window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Ближайшие точки"));
    QCOMPARE(window->Days(), 7);
    window->Clock = [] { return Now; };
    // The item opened the window on its own clock, so the rows have to be built again for Now.
    window->Rebuild();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTreeWidget& tree = Tree(*window);
    const TDateDan day = window->DayOf(tree.topLevelItem(1));
    DoubleClick(tree, tree.topLevelItem(1)->child(0));
    const TDateDan current = form.Model().View.CurrentDate;
    QCOMPARE(DateToJD(current), DateToJD(Date(day.Year, day.Month, day.Day)));
    QCOMPARE(current.FracHours, 0.0);
}

void TestUpcomingWindow::storeKeepsTheDaysAndTheStartUp()
{
    Chart chart;
    const QString store = chart.Dir.FilePath(QStringLiteral("store"));
    // An empty file and not none: a main window closed without a store file does not create one.
    chart.Dir.Write(QStringLiteral("store"), QByteArray());
    {
        // Each inner block is one run of the program; the window is destroyed at its end, before
        // the next run reads the store.
        TMainWindow form(chart.Dir.Path(), store);
        QVERIFY(!form.UpcomingItem().Window());  // not at start-up by default
        form.UpcomingItem().Show();
        TUpcomingWindow& window = *form.UpcomingItem().Window();
        Control<QSpinBox>(window, "spDays").setValue(30);
        // Written at the change, not at the close: the window is still open here. The start-up key
        // stays absent until its box is touched.
        QCOMPARE(Stored(store, UpcomingDaysKey), 30);
        QCOMPARE(Stored(store, UpcomingShowKey), std::nullopt);
        Control<QCheckBox>(window, "cbShowAtStart").setChecked(true);
        QCOMPARE(Stored(store, UpcomingShowKey), 1);
    }
    {
        TMainWindow form(chart.Dir.Path(), store);
        TUpcomingWindow* window = form.UpcomingItem().Window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->Days(), 30);
        QVERIFY(window->ShownAtStart());
        Control<QCheckBox>(*window, "cbShowAtStart").setChecked(false);
    }
    // Out of bounds in the store reads as the default.
    chart.Dir.Write(QStringLiteral("store"), "UpcomingDays=400\r\nUpcomingShow=1\r\n");
    // UpcomingShow=1 opens the window without the menu, and the 400 days must give 7, not the
    // nearest bound.
    TMainWindow form(chart.Dir.Path(), store);
    QVERIFY(form.UpcomingItem().Window());
    QCOMPARE(form.UpcomingItem().Window()->Days(), 7);
}

QTEST_MAIN(TestUpcomingWindow)
#include "tst_upcomingwindow.moc"
