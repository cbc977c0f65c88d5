/*
 * Drives the critical points window through its real widgets, found by object name, and compares
 * the list's text with lists built straight from the core functions or picked out of the
 * unfiltered text. Most tests start from a Fixture, which writes the store file first, then fills
 * the model with lines, and makes the window last, so the window starts from both. A test then
 * calls ShowYear to build the list, changes filters or modes by their controls, and reads the
 * result back through Lines, Settings or the store's text. The chart test instead builds whole
 * main windows over an ini file and checks the painted bands as well. The later tests add compared
 * persons to the model and call ShowYear again before looking at the controls.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "ChartPaint.h"
#include "CoincidenceMarks.h"
#include "Coincidences.h"
#include "ControlKit.h"
#include "CritPointsFilterRow.h"
#include "CritPointsWindow.h"
#include "DateKit.h"
#include "HelpService.h"
#include "IntervalDialog.h"
#include "Line.h"
#include "MainWindow.h"
#include "RecordingDevice.h"
#include "Registry.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <QToolButton>
#include <algorithm>

#include <memory>

namespace {
// A kind's check box in the row of filters: by its place in the row, or by the kind.
QCheckBox& KindBox(const TCritPointsFilterRow& row, size_t place)
{
    // The place becomes part of the object name: place 4 finds "cbKind4".
    return Control<QCheckBox>(row, QStringLiteral("cbKind%1").arg(place));
}
QCheckBox& KindBox(const TCritPointsFilterRow& row, TPointKind kind)
{
    // The place from the kind's row leads to the overload above, so callers that name a kind don't
    // depend on the order of the boxes.
    return KindBox(row, static_cast<size_t>(KindRow(kind).FilterPlace));
}

// A chart of three lines with every fraction point, the list window over it and its store.
struct Fixture {
    // The order of the members matters. Model is built from Dir's path, and Window, declared last,
    // is destroyed before the model, font and dialog it was given.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    QFont ChartFont{QStringLiteral("DejaVu Sans"), 11};
    TIntervalDialog Interval;
    std::unique_ptr<TCritPointsWindow> Window;

    // The store's text is a parameter so that a test can have the window start from saved
    // settings; the default is an empty file.
    explicit Fixture(const QByteArray& store = QByteArray())
    {
        // Written before the window is made, because the settings are expected to be in force as
        // soon as its constructor returns.
        Dir.Write(QStringLiteral("store"), store);
        Model.Person().Birth = Date(2000, 1, 1);
        AddLine(12, QStringLiteral("Марс"), 686.98, true);
        // This is the one hidden line, and it has no fraction points. AddLine makes lines visible,
        // so the flag is turned off afterwards through the returned reference.
        AddLine(7, QStringLiteral("Луна"), 27.3217, false).Data.Visible = false;
        AddLine(3, QStringLiteral("Меркурий"), 87.97, true);
        Window = std::make_unique<TCritPointsWindow>(Model, ChartFont, Interval, StorePath());
    }

    QString StorePath() const { return Dir.FilePath(QStringLiteral("store")); }
    TCritPointsFilterRow& Filters() const { return Window->FilterRow(); }

    TLine& AddLine(int number, const QString& name, double period, bool fractions)
    {
        // The number is the line's identity in the filter settings: leaving out Меркурий is
        // recorded as 3, whatever its place in the list.
        auto line = std::make_unique<TLine>(number);
        line->Data.Period = period;
        line->Data.Name = name;
        line->Data.Visible = true;
        line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = fractions;
        Model.LineList.push_back(std::move(line));
        // The reference is to the line object itself, which the list holds by pointer, so it stays
        // valid when later lines make the list grow.
        return *Model.LineList.back();
    }

    // A year of the chart's points, from the window's own list.
    void ShowYear(bool notes = false) { Window->ShowKritPoints(0, 366, notes); }

    // Splitting keeps empty parts, so an index here is also a row of the list model. An entry
    // without notes takes two lines, its text and an empty one, and an empty list gives a single
    // empty string.
    QStringList Lines() const { return Window->ListText().split(u'\n'); }

    // The ordinary list of the same interval: every entry, its notes, an empty line.
    QStringList Unfiltered(bool notes = false) const
    {
        // Built from the model without going through the window or its filters, so it can serve as
        // the reference for what the window shows. A null notes pointer gives the list without
        // notes.
        TKritPointRows rows;
        rows.Assign(*BuildKritPointList(Model, Model.Person(), 0, 366), notes ? &Model.InfoPoints : nullptr);
        QStringList lines;
        for (qint64 row = 0; row < rows.Count(); ++row)
            lines << rows.Text(row);
        return lines;
    }

    // Read from the disk on each call, so a test sees what has been written up to that moment,
    // while the window is still open.
    QString StoreText() const { return QString::fromUtf8(Dir.Read(QStringLiteral("store"))); }
};

// The entry lines of a list, those whose line and point names pass the test.
QStringList EntriesWhere(const QStringList& lines, const std::function<bool(const QString&)>& keep)
{
    // Empty lines are skipped and one is put back after each kept line, so the result compares
    // directly with Lines. This suits lists without notes, since a note would be tested as an
    // entry of its own.
    QStringList kept;
    for (const QString& line : lines)
        if (!line.isEmpty() && keep(line))
            kept << line << QString();
    return kept;
}

bool IsFraction(const QString& line)
{
    // The trim comes first because an entry can end in spaces, as "макс.  " does; the part after
    // the last space would then be empty and hold no slash.
    return line.trimmed().section(u' ', -1).contains(u'/');
}
}  // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test itself: it fills the table of rows for the slot of the same name without the ending,
// which then runs once per row.
class TestCritPointsFilterRow : public QObject {
    Q_OBJECT
private slots:
    void allOnChangesNothing();
    void rowFitsTheNarrowWindow();
    void filtersNarrowTheList_data();
    void filtersNarrowTheList();
    void chosenLinesFromTheCheckList();
    void printFollowsTheFilters();
    void editsStayWithTheirEntries();
    void coincidencesAsTheCoreListsThem();
    void coincidenceEditsLastUntilFoundAnew();
    void coincidencesByWindows();
    void stateKeptInTheStore();
    void brokenStoreValuesFallBack_data();
    void brokenStoreValuesFallBack();
    void chartMarksCoincidences();
    void personsListedFilteredAndMetWhileComparing();
    void storedLeastPersons_data();
    void storedLeastPersons();
};

void TestCritPointsFilterRow::allOnChangesNothing()
{
    // The store is empty here, so the settings compared below are the defaults.
    Fixture f;
    // The row is hidden until asked for, and the tool bar keeps its place.
    QVERIFY(!f.Filters().isVisibleTo(f.Window.get()));
    QVERIFY(!Control<QToolButton>(*f.Window, "sbFilters").isChecked());
    QCOMPARE(f.Filters().Settings(), TListFilterSettings());
    f.ShowYear();
    QCOMPARE(f.Lines(), f.Unfiltered());
    // Without notes an entry is two lines, so half the number of lines is the number of entries.
    QCOMPARE(
        Control<QLabel>(f.Filters(), "lbCount").text(), QStringLiteral("Показано: %1").arg(f.Unfiltered().size() / 2));
    f.ShowYear(true);
    QCOMPARE(f.Lines(), f.Unfiltered(true));
    QCOMPARE(HelpContextOf(&KindBox(f.Filters(), 0)), Kelvora::Help::ListFilters);
    // The button and the boxes it brings out lead to the same help topic.
    QCOMPARE(HelpContextOf(&Control<QToolButton>(*f.Window, "sbFilters")), Kelvora::Help::ListFilters);
}

void TestCritPointsFilterRow::rowFitsTheNarrowWindow()
{
    Fixture f;
    f.Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    // The checks below use 249 as the width, so the window must open at this size before they mean
    // anything.
    QCOMPARE(f.Window->size(), QSize(249, 480));
    // The tool bar's buttons stand apart, within the window's width.
    const QList<QToolButton*> buttons = Control<QFrame>(*f.Window, "Panel1").findChildren<QToolButton*>();
    for (const QToolButton* a : buttons) {
        // QRect::right() is the last column inside the rectangle, so a button that just fits in
        // 249 pixels has 248 here.
        QVERIFY2(a->geometry().right() < 249, qPrintable(a->objectName()));
        for (const QToolButton* b : buttons)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                qPrintable(a->objectName() + u' ' + b->objectName()));
    }
    // Taken while the row is still hidden: the bottom edge must not move when the row opens, and
    // the whole rectangle must come back when it closes.
    const QRect listBefore = Control<QListView>(*f.Window, "Memo1").geometry();
    Control<QToolButton>(*f.Window, "sbFilters").click();
    // The coincidence mode brings out its own spin boxes, so the row is measured with more
    // controls to place than in the list mode.
    Control<QTabBar>(f.Filters(), "tbMode").setCurrentIndex(1);
    // The layout may settle only after events have been processed, so the check is repeated until
    // it holds or times out.
    QTRY_VERIFY(Control<QSpinBox>(f.Filters(), "seMinLines").isVisible());
    // The controls wrap into rows within the window's width, and the list gives up the room they take.
    const QRect row = f.Filters().geometry();
    QCOMPARE(row.width(), 249);
    // QRect::bottom() is the last row of pixels inside, so bottom + 1 equal to the next top means
    // that the two touch with neither a gap nor an overlap.
    QCOMPARE(row.top(), Control<QFrame>(*f.Window, "Panel1").geometry().bottom() + 1);
    QCOMPARE(Control<QListView>(*f.Window, "Memo1").geometry().top(), row.bottom() + 1);
    QCOMPARE(Control<QListView>(*f.Window, "Memo1").geometry().bottom(), listBefore.bottom());
    // Direct children only, because a deeper widget's geometry is relative to its own parent and
    // couldn't be compared with the row's rectangle.
    for (QWidget* control : f.Filters().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible())
            continue;
        // A child's geometry counts from the row's top left corner, so the row's rectangle is
        // moved to (0, 0) and keeps only its size.
        QVERIFY2(QRect(QPoint(0, 0), row.size()).contains(control->geometry()), qPrintable(control->objectName()));
    }
    // They need more than one row at this width.
    QVERIFY(Control<QSpinBox>(f.Filters(), "seMinLines").geometry().top()
        > Control<QComboBox>(f.Filters(), "cbLines").geometry().bottom());
    // Hidden again, the list has the window as before.
    Control<QToolButton>(*f.Window, "sbFilters").click();
    QTRY_COMPARE(Control<QListView>(*f.Window, "Memo1").geometry(), listBefore);
}

void TestCritPointsFilterRow::filtersNarrowTheList_data()
{
    // The first column is the index in cbLines: 0 for all lines, 1 for the visible ones. The
    // second holds the places of the kind boxes to switch off, and the third is a key into the map
    // of tests in the slot below.
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("kindsOff");
    QTest::addColumn<QString>("expect");  // which entries remain
    // Places 4, 5 and 6 are the boxes of the fraction points.
    QTest::newRow("fractions off") << 0 << QList<int>{4, 5, 6} << "main";
    QTest::newRow("visible lines") << 1 << QList<int>{} << "visible";
    // Of the places 0 to 6 only 1 stays on, the box of the maxima.
    QTest::newRow("visible lines, maxima only") << 1 << QList<int>{0, 2, 3, 4, 5, 6} << "visible maxima";
    QTest::newRow("every kind off") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6} << "none";
}

void TestCritPointsFilterRow::filtersNarrowTheList()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, kindsOff);
    QFETCH(QString, expect);
    Fixture f;
    f.ShowYear();
    // The unfiltered text is kept so that the expected list is picked out of it by its wording,
    // independently of the filter under test.
    const QStringList all = f.Lines();
    Control<QToolButton>(*f.Window, "sbFilters").setChecked(true);
    QVERIFY(f.Filters().isVisibleTo(f.Window.get()));
    Control<QComboBox>(f.Filters(), "cbLines").setCurrentIndex(lines);
    for (int kind : kindsOff)
        KindBox(f.Filters(), static_cast<size_t>(kind)).setChecked(false);
    const std::map<QString, std::function<bool(const QString&)>> keep{
        {"main", [](const QString& l) { return !IsFraction(l); }},
        {"visible", [](const QString& l) { return !l.contains(QStringLiteral("Луна")); }},
        {"visible maxima",
            [](const QString& l) {
                // The two spaces after "макс." belong to the entry's text, so the ending is
                // compared with them.
                return !l.contains(QStringLiteral("Луна")) && l.endsWith(QStringLiteral("макс.  "));
            }},
        {"none", [](const QString&) { return false; }},
    };
    // An expectation misspelt in the table makes at() throw, where operator[] would quietly add an
    // empty function.
    QStringList expected = EntriesWhere(all, keep.at(expect));
    if (expected.isEmpty())
        expected << QString();  // an empty list's text is one empty line
    QCOMPARE(f.Lines(), expected);
    QCOMPARE(Control<QLabel>(f.Filters(), "lbCount").text(),
        QStringLiteral("Показано: %1").arg(f.Window->ListModel()->EntryCount()));
    // Two lines make an entry, so 8 expected lines mean 4 entries. For "none" the single empty
    // line is taken off first: (1 - 1) / 2 = 0.
    QCOMPARE(f.Window->ListModel()->EntryCount(), (expected.size() - (expect == "none")) / 2);
    // A new interval is narrowed the same way.
    f.Window->ShowKritPoints(0, 366, false);
    QCOMPARE(f.Lines(), expected);
    // Every filter on again: the ordinary list.
    Control<QComboBox>(f.Filters(), "cbLines").setCurrentIndex(0);
    // Goes through the kinds by name, including boxes that were never switched off; checking those
    // again has no effect.
    for (TPointKind kind : FilterKinds)
        KindBox(f.Filters(), kind).setChecked(true);
    QCOMPARE(f.Lines(), all);
}

void TestCritPointsFilterRow::chosenLinesFromTheCheckList()
{
    Fixture f;
    f.ShowYear();
    const QStringList all = f.Lines();
    // Opens the list of lines, which has to be there before its rows can be read or unchecked.
    f.Filters().ChooseLinesClick();
    QListWidget& list = *&Control<QListWidget>(f.Filters(), "lbLines");
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(0)->text(), QStringLiteral("Марс"));
    QCOMPARE(list.item(0)->checkState(), Qt::Checked);
    list.item(2)->setCheckState(Qt::Unchecked);  // Меркурий
    // Unchecking a line moves the combo box to "chosen" by itself; the test hasn't touched it.
    QCOMPARE(Control<QComboBox>(f.Filters(), "cbLines").currentIndex(), int(TLineChoice::Chosen));
    // The settings hold the numbers of the lines left out, not of those kept. The hidden Луна was
    // not unchecked, so it stays in the chosen list.
    QCOMPARE(f.Filters().Settings().Filter.Unchosen, std::set<int>{3});
    QCOMPARE(f.Lines(), EntriesWhere(all, [](const QString& l) { return !l.contains(QStringLiteral("Меркурий")); }));
    // "все линии" again shows every line; the choice is kept for the next time.
    Control<QComboBox>(f.Filters(), "cbLines").setCurrentIndex(0);
    QCOMPARE(f.Lines(), all);
    Control<QComboBox>(f.Filters(), "cbLines").setCurrentIndex(2);
    // The choice survived the switch to all lines: Меркурий is left out again without a new visit
    // to the check list.
    QCOMPARE(f.Lines(), EntriesWhere(all, [](const QString& l) { return !l.contains(QStringLiteral("Меркурий")); }));
    Control<QFrame>(f.Filters(), "LinesPopup").hide();
}

void TestCritPointsFilterRow::printFollowsTheFilters()
{
    Fixture f;
    f.ShowYear();
    // With the fractions off, a printout of the full list would differ from the one on screen, so
    // the comparison below can tell them apart.
    KindBox(f.Filters(), TPointKind::Eighth).setChecked(false);
    KindBox(f.Filters(), TPointKind::Sixteenth).setChecked(false);
    KindBox(f.Filters(), TPointKind::ThirtySecond).setChecked(false);
    for (const bool coincidences : {false, true}) {
        Control<QTabBar>(f.Filters(), "tbMode").setCurrentIndex(coincidences ? 1 : 0);
        RecordingDevice device(4960, 7016, 600);
        QPainter painter(&device);
        f.Window->PaintList(painter, device, [] { return true; });
        // The painter is finished before the recorded texts are read from the device.
        painter.end();
        // Only the texts drawn at x = 236 are collected; what the page has at other positions
        // doesn't take part in the comparison.
        QStringList printed;
        for (const RecordingDevice::Text& text : device.Drawn.Texts)
            if (text.At.x() == 236)
                printed << text.Content;
        QStringList shown = f.Lines();
        // The printed side consists of drawn texts, so the empty lines between entries are removed
        // from the shown side before comparing.
        shown.removeAll(QString());
        QVERIFY(!shown.isEmpty());
        QCOMPARE(printed, shown);
        // Makes sure the two passes really printed different lists: the first line is a
        // coincidence heading in the second pass and not in the first.
        QCOMPARE(shown.first().startsWith(QStringLiteral("Совпадение: ")), coincidences);
    }
}

void TestCritPointsFilterRow::editsStayWithTheirEntries()
{
    Fixture f;
    f.ShowYear();
    // The same model object is used throughout. Filtering changes its rows, so a row number is
    // good only for the filters in force when it was found.
    TKritPointListModel& rows = *f.Window->ListModel();
    const QStringList all = f.Lines();
    // The first fraction entry's line and the empty line of the first entry.
    const int fraction = static_cast<int>(all.indexOf(*std::find_if(all.begin(), all.end(), IsFraction)));
    QVERIFY(fraction > 0);
    const int main = static_cast<int>(all.indexOf(
        *std::find_if(all.begin(), all.end(), [](const QString& l) { return !l.isEmpty() && !IsFraction(l); })));
    QVERIFY(rows.setData(rows.index(fraction), QStringLiteral("правка доли"), Qt::EditRole));
    // The line after an entry is its empty one, so this edit has no text of its own to be found by
    // and must follow the entry above it.
    QVERIFY(rows.setData(rows.index(main + 1), QStringLiteral("правка пустой строки"), Qt::EditRole));
    QStringList edited = all;
    edited[fraction] = QStringLiteral("правка доли");
    edited[main + 1] = QStringLiteral("правка пустой строки");
    QCOMPARE(f.Lines(), edited);

    // The fraction is left out and its edit with it; the other edit moves with its entry.
    for (QCheckBox* box : {&KindBox(f.Filters(), 4), &KindBox(f.Filters(), 5), &KindBox(f.Filters(), 6)})
        box->setChecked(false);
    const QStringList narrowed = f.Lines();
    QVERIFY(!narrowed.contains(QStringLiteral("правка доли")));
    // Looked up by its original text, since leaving out the fractions may have moved the entry to
    // another row.
    const int at = static_cast<int>(narrowed.indexOf(all[main]));
    QCOMPARE(narrowed.value(at + 1), QStringLiteral("правка пустой строки"));
    // An edit made while narrowed belongs to its entry in the whole list.
    QVERIFY(rows.setData(rows.index(at), QStringLiteral("правка в отборе"), Qt::EditRole));
    KindBox(f.Filters(), 4).setChecked(true);
    KindBox(f.Filters(), 5).setChecked(true);
    KindBox(f.Filters(), 6).setChecked(true);
    // The expected list now holds all three edits, including the one on the fraction, which was
    // out of sight while the list was narrowed and must return with its entry.
    edited[main] = QStringLiteral("правка в отборе");
    QCOMPARE(f.Lines(), edited);
    // A new list starts without edits.
    f.ShowYear();
    QCOMPARE(f.Lines(), all);
}

void TestCritPointsFilterRow::coincidencesAsTheCoreListsThem()
{
    Fixture f;
    // The notes are set before the list is built with them, and the second line is the text looked
    // for among the coincidences below.
    f.Model.InfoPoints.Lines = QStringList{QStringLiteral("123=1"), QStringLiteral("заметка о максимуме Марса")};
    f.ShowYear(true);
    TCritPointsFilterRow& filters = f.Filters();
    QVERIFY(!Control<QSpinBox>(filters, "seWindow").isVisibleTo(&filters));
    Control<QComboBox>(filters, "cbLines").setCurrentIndex(1);
    Control<QTabBar>(filters, "tbMode").setCurrentIndex(1);
    QVERIFY(Control<QSpinBox>(filters, "seWindow").isVisibleTo(&filters));
    // The upper limit of 3 equals the number of lines in the fixture, and one line can't make a
    // coincidence, so the lower limit is 2.
    QCOMPARE(Control<QSpinBox>(filters, "seMinLines").maximum(), 3);
    QCOMPARE(Control<QSpinBox>(filters, "seMinLines").minimum(), 2);
    QCOMPARE(Control<QSpinBox>(filters, "seWindow").maximum(), 240);
    Control<QSpinBox>(filters, "seMinLines").setValue(2);
    Control<QSpinBox>(filters, "seWindow").setValue(48);
    const TListFilterSettings& s = filters.Settings();
    QCOMPARE(s.Rule, (TCoincidenceRule{48, 2}));
    // The core gets the window's own filter, rule and notes. The test therefore checks that the
    // window passes its settings on and shows the result, not how coincidences are found.
    const QStringList core = CoincidenceLines(f.Model, f.Model.Person(), 0, 366, s.Filter, s.Rule, &f.Model.InfoPoints);
    QVERIFY(core.size() > 8);
    QCOMPARE(f.Lines(), core);
    QVERIFY(core.contains(QStringLiteral("заметка о максимуме Марса")));
    QVERIFY(!f.Window->ListText().contains(QStringLiteral("Луна")));
    // A coincidence ends with one empty line, so counting the empty lines counts the coincidences.
    QCOMPARE(Control<QLabel>(filters, "lbCount").text(), QStringLiteral("Совпадений: %1").arg(core.count(QString())));
    // Back to the list: the filtered list again.
    Control<QTabBar>(filters, "tbMode").setCurrentIndex(0);
    QVERIFY(f.Lines().first() != core.first());
    QVERIFY(Control<QLabel>(filters, "lbCount").text().startsWith(QStringLiteral("Показано: ")));
}

void TestCritPointsFilterRow::coincidencesByWindows()
{
    Fixture f;
    // Set before the list is built, so the list and the filters start with the points' windows
    // already shown.
    f.Model.PointWindows.Shown = true;
    f.ShowYear();
    TCritPointsFilterRow& filters = f.Filters();
    QCheckBox& byWindows = Control<QCheckBox>(filters, "cbByWindows");
    QCOMPARE(byWindows.text(), QStringLiteral("по окнам"));
    QVERIFY(!byWindows.isVisibleTo(&filters));
    Control<QTabBar>(filters, "tbMode").setCurrentIndex(1);
    QVERIFY(byWindows.isVisibleTo(&filters));
    Control<QSpinBox>(filters, "seMinLines").setValue(2);
    byWindows.setChecked(true);
    // The hours no longer count, the windows chain, and the list shows what the core finds.
    QVERIFY(!Control<QSpinBox>(filters, "seWindow").isEnabled());
    // Read after the box is checked, so the core is called with the rule that the list was made
    // by.
    const TListFilterSettings& s = filters.Settings();
    QVERIFY(s.Rule.ByWindows);
    const QStringList core = CoincidenceLines(f.Model, f.Model.Person(), 0, 366, s.Filter, s.Rule, nullptr);
    QVERIFY(core.size() > 4);
    QCOMPARE(f.Lines(), core);
    QVERIFY(core.first().startsWith(QStringLiteral("Совпадение по окнам: ")));
    // The choice is in the store at once, without waiting for the window to close.
    QVERIFY(f.StoreText().contains(QStringLiteral("KritPointByWindows=1")));
    byWindows.setChecked(false);
    QVERIFY(Control<QSpinBox>(filters, "seWindow").isEnabled());
    // The colon right after the word tells this heading from "Совпадение по окнам: ", so the check
    // fails if the list were still made by windows.
    QVERIFY(f.Lines().first().startsWith(QStringLiteral("Совпадение: ")));
}

void TestCritPointsFilterRow::coincidenceEditsLastUntilFoundAnew()
{
    Fixture f;
    f.ShowYear();
    TCritPointsFilterRow& filters = f.Filters();
    Control<QTabBar>(filters, "tbMode").setCurrentIndex(1);
    Control<QSpinBox>(filters, "seMinLines").setValue(2);
    TKritPointListModel& rows = *f.Window->ListModel();
    QVERIFY(rows.rowCount() > 0);
    // Row 0 is the heading of the first coincidence, so its loss or return shows in the first line
    // of the text.
    QVERIFY(rows.setData(rows.index(0), QStringLiteral("важное совпадение"), Qt::EditRole));
    // Switching to the list and back keeps it.
    Control<QTabBar>(filters, "tbMode").setCurrentIndex(0);
    QVERIFY(!f.Window->ListText().contains(QStringLiteral("важное совпадение")));
    Control<QTabBar>(filters, "tbMode").setCurrentIndex(1);
    QCOMPARE(f.Lines().first(), QStringLiteral("важное совпадение"));
    // Another window finds other coincidences: the edit is gone.
    Control<QSpinBox>(filters, "seWindow").setValue(12);
    QVERIFY(f.Lines().first().startsWith(QStringLiteral("Совпадение: ")));
}

void TestCritPointsFilterRow::stateKeptInTheStore()
{
    // A value that the filters don't own is in the store from the start, to show that saving the
    // others leaves it in place.
    Fixture f("KritPointFont=13\n");
    Control<QToolButton>(*f.Window, "sbFilters").setChecked(true);
    Control<QComboBox>(f.Filters(), "cbLines").setCurrentIndex(2);
    f.Filters().ChooseLinesClick();
    Control<QListWidget>(f.Filters(), "lbLines").item(0)->setCheckState(Qt::Unchecked);
    Control<QFrame>(f.Filters(), "LinesPopup").hide();
    KindBox(f.Filters(), 1).setChecked(false);
    Control<QTabBar>(f.Filters(), "tbMode").setCurrentIndex(1);
    Control<QSpinBox>(f.Filters(), "seWindow").setValue(100);
    Control<QSpinBox>(f.Filters(), "seMinLines").setValue(2);
    // A copy, not a reference, as it is compared with the settings of a second window.
    const TListFilterSettings set = f.Filters().Settings();
    QCOMPARE(set.Filter.Unchosen, std::set<int>{12});
    QCOMPARE(set.Filter.Kinds, TKindSet(AllKinds & ~KindBit(TPointKind::Max)));

    // The second window is made while the first is still open, so the settings must have been
    // saved as they were changed and not on closing.
    TCritPointsWindow again(f.Model, f.ChartFont, f.Interval, f.StorePath());
    QCOMPARE(again.FilterRow().Settings(), set);
    QVERIFY(Control<QToolButton>(again, "sbFilters").isChecked());
    QCOMPARE(Control<QTabBar>(again.FilterRow(), "tbMode").currentIndex(), 1);
    QVERIFY(!KindBox(again.FilterRow(), 1).isChecked());
    QCOMPARE(Control<QSpinBox>(again.FilterRow(), "seWindow").value(), 100);
    // Values of their own beside the others, which stay as they were.
    const QString text = f.StoreText();
    QVERIFY(text.startsWith(QStringLiteral("KritPointFont=13\n")));
    // The lines left out are saved as a count and then numbered values: one line, whose first
    // value is 12. The kinds are a set of bits: seven kinds give 127, and without the maxima's
    // bit, 2, that is 125.
    for (const char* line :
        {"KritPointFilterShow=1", "KritPointLines=2", "KritPointUnchosen=1", "KritPointUnchosen1=12",
            "KritPointKinds=125", "KritPointMode=1", "KritPointWindowHours=100", "KritPointMinLines=2"})
        QVERIFY2(text.split(u'\n').contains(QLatin1StringView(line)), line);
}

void TestCritPointsFilterRow::brokenStoreValuesFallBack_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<bool>("coincidences");
    // This row gives the defaults that the rows with unusable values must also come to: all lines,
    // all kinds, 24 hours, 3 lines, the plain list.
    QTest::newRow("empty") << QByteArray() << 0 << int(AllKinds) << 24 << 3 << false;
    // 240 hours and 2 lines are the limits themselves, which are still accepted. Kinds 5 is 4 + 1,
    // two kinds of the seven.
    QTest::newRow("in range") << QByteArray("KritPointLines=1\nKritPointKinds=5\nKritPointWindowHours=240\n"
                                            "KritPointMinLines=2\nKritPointMode=1\n")
                              << 1 << 5 << 240 << 2 << true;
    // Each value is one step outside its range: 3 after the line choices 0 to 2, 128 after the
    // kinds' 127, 241 after 240 hours, 1 below 2 lines, and 2 after the modes 0 and 1.
    QTest::newRow("out of range") << QByteArray("KritPointLines=3\nKritPointKinds=128\nKritPointWindowHours=241\n"
                                                "KritPointMinLines=1\nKritPointMode=2\n")
                                  << 0 << int(AllKinds) << 24 << 3 << false;
    // "0x10" would be 16, a number of hours within range, if it were read as hexadecimal; the
    // expected 24 shows that it isn't.
    QTest::newRow("not numbers") << QByteArray("KritPointLines=x\nKritPointKinds=\nKritPointWindowHours=0x10\n"
                                               "KritPointMinLines=-\nKritPointMode=да\nKritPointUnchosen=zz\n")
                                 << 0 << int(AllKinds) << 24 << 3 << false;
    QTest::newRow("a count of left-out lines beyond the store")
        << QByteArray("KritPointLines=2\nKritPointUnchosen=99999\nKritPointUnchosen1=7\n") << 2 << int(AllKinds) << 24
        << 3 << false;
}

void TestCritPointsFilterRow::brokenStoreValuesFallBack()
{
    QFETCH(QByteArray, store);
    QFETCH(int, lines);
    QFETCH(int, kinds);
    QFETCH(int, hours);
    QFETCH(int, minLines);
    QFETCH(bool, coincidences);
    Fixture f(store);
    const TListFilterSettings& s = f.Filters().Settings();
    QCOMPARE(int(s.Filter.Lines), lines);
    QCOMPARE(int(s.Filter.Kinds), kinds);
    QCOMPARE(s.Rule.WindowHours, hours);
    QCOMPARE(s.Rule.MinLines, minLines);
    QCOMPARE(s.Coincidences, coincidences);
    QCOMPARE(Control<QComboBox>(f.Filters(), "cbLines").currentIndex(), lines);
    if (store.contains("KritPointUnchosen1=7"))
        QCOMPARE(s.Filter.Unchosen, std::set<int>{7});
    // The hidden line 7 (Луна) is left out unless every line is asked for.
    f.ShowYear();
    // Guards the next check: in an empty list Луна would be absent whatever the filter did.
    QVERIFY(f.Window->ListModel()->rowCount() > 0);
    // For choice 1 the line is out because it is hidden, for choice 2 because the store names it
    // as left out.
    QCOMPARE(f.Window->ListText().contains(QStringLiteral("Луна")), lines == 0);
}

void TestCritPointsFilterRow::chartMarksCoincidences()
{
    TempWorkDir dir;
    // Two lines that start together at the birth moment and then every 10 days.
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\nMashtab=20\n[Line_21]\nName=Десять\nPeriod=10\nVisible=1\nColor=255\nflDopLine_8=0\n"
        "flDopLine_16=0\nflDopLine_32=0\n[Line_22]\nName=Двадцать\nPeriod=20\nVisible=1\nColor=65280\nflDopLine_8=0\n"
        "flDopLine_16=0\nflDopLine_32=0\n");
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Model().LineList.size(), size_t(2));
    TInitialData data;
    data.Title = QStringLiteral("Проба");
    data.Birth = Date(2000, 1, 1);
    // The chart begins 7 days before the birth, so the points in the hints below are those before
    // the birth moment.
    data.Current = Date(1999, 12, 25);
    form.ApplyInitialData(data);

    // The item stands after the own items of "Редактирование", off.
    QMenu* edit = nullptr;
    for (QAction* menu : form.menuBar()->actions())
        if (menu->text() == QStringLiteral("&Редактирование"))
            edit = menu->menu();
    QVERIFY(edit);
    const QList<QAction*> items = edit->actions();
    const auto save = std::find_if(items.begin(), items.end(),
        [](QAction* item) { return item->text() == QStringLiteral("&Сохранить настройки"); });
    QVERIFY(save != items.end());
    // Both sides are positions in the same menu, so the item must come somewhere after the save
    // item, not directly after it.
    QVERIFY(items.indexOf(form.CoincidenceMarks().MenuItem()) > save - items.begin());
    QCOMPARE(form.CoincidenceMarks().MenuItem()->text(), QStringLiteral("О&тмечать совпадения"));
    QVERIFY(form.CoincidenceMarks().MenuItem()->isCheckable());
    QVERIFY(!form.CoincidenceMarks().MenuItem()->isChecked());
    QCOMPARE(HelpContextOf(form.CoincidenceMarks().MenuItem()), Kelvora::Help::CoincidenceMarks);
    QVERIFY(form.CoincidenceMarks().Bands().empty());

    // With two lines a coincidence needs both: the stored least number of 2 is taken without the window.
    Registry store(dir.FilePath(QStringLiteral("store")));
    QVERIFY(store.OpenKey());
    // The default of 3 lines could never be met on this chart. The value goes in before the item
    // is checked, so that the first bands are already found with 2.
    store.WriteInteger(QStringLiteral("KritPointMinLines"), 2);
    form.CoincidenceMarks().MenuItem()->setChecked(true);
    QVERIFY(!form.CoincidenceMarks().Bands().empty());
    const TChartGeometry& g = form.Model().View.Geometry;
    const TChartCoincidence& first = form.CoincidenceMarks().Bands().front();
    // Every 5 days the 20-day line's points meet the 10-day line's: first on 27 December, 2 days into the chart
    // at 20 pixels a day.
    QCOMPARE(first.FirstX, g.ChartLeft + 2.0 * 20);
    // The two points fall on the same moment, so the coincidence has no length in time; its width
    // on the screen comes from the painting alone.
    QCOMPARE(first.LastX, first.FirstX);
    QCOMPARE(first.Lines, 2);
    QVERIFY(first.Hint.startsWith(QStringLiteral("Совпадение: 27.12.1999  00:00:00 – 27.12.1999  00:00:00, линий: 2")));
    QCOMPARE(form.CoincidenceMarks().HintAt(QPoint(int(first.FirstX) + 1, g.ChartMidY)), first.Hint);
    // The hint belongs to the band and its close surroundings: 1 pixel to the right finds it, 5
    // pixels to the left doesn't.
    QCOMPARE(form.CoincidenceMarks().HintAt(QPoint(int(first.FirstX) - 5, g.ChartMidY)), QString());

    // The band is painted under the waves, 3 pixels wide.
    QImage picture(Control<TChartSurface>(form, "ChartSurface").size(), QImage::Format_RGB32);
    // White everywhere first, so that a pixel outside the band can be told from one the band has
    // covered.
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    form.FormPaint(canvas);
    canvas.end();
    const QColor band(255, 236, 179);
    const int x = int(first.FirstX);
    const int y = g.ChartMidY - g.Amplitude + 2;
    QCOMPARE(picture.pixelColor(x, y), band);
    QCOMPARE(picture.pixelColor(x - 3, y), QColor(Qt::white));
    int width = 0;
    // Eleven pixels are looked at, from x - 5 to x + 5. Exactly three in the band's colour rule
    // out a band that is wider or one hidden by the waves at this height.
    for (int i = x - 5; i <= x + 5; ++i)
        width += picture.pixelColor(i, y) == band;
    QCOMPARE(width, 3);

    // The list window's rule counts: three lines cannot meet on a chart of two.
    form.mnListKritPointClick();
    Control<QSpinBox>(form.CritPointsWindow()->FilterRow(), "seMinLines").setValue(2);
    Control<QSpinBox>(form.CritPointsWindow()->FilterRow(), "seWindow").setValue(1);
    // The number of bands is kept to compare with after one kind is switched off; it must be above
    // zero for the drop to show.
    const size_t withTwo = form.CoincidenceMarks().Bands().size();
    QVERIFY(withTwo > 0);
    KindBox(form.CritPointsWindow()->FilterRow(), 0).setChecked(false);  // no "начало": the 10- and 20-day starts
    QVERIFY(form.CoincidenceMarks().Bands().size() < withTwo);
    form.CritPointsWindow()->close();

    // Off again: no bands, and the choice is in the store for the next start.
    QVERIFY(store.OpenKey());
    // Starts at 0, so the 1 expected below can only have come from the store.
    int marks = 0;
    QVERIFY(store.ReadInteger(QString(CoincidenceMarksKey), marks));
    QCOMPARE(marks, 1);
    // A second main window on the same store, made while the first is still open and its item
    // checked, stands for the next start.
    TMainWindow next(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QVERIFY(next.CoincidenceMarks().MenuItem()->isChecked());
    form.CoincidenceMarks().MenuItem()->setChecked(false);
    QVERIFY(form.CoincidenceMarks().Bands().empty());
}

// Two persons' list: each entry after its person's name, the person filter, and coincidences of both persons.
void TestCritPointsFilterRow::personsListedFilteredAndMetWhileComparing()
{
    Fixture f;
    f.Model.Person().Name = QStringLiteral("Анна");
    // Shown for real, because isVisible is false for a control of a window that isn't shown,
    // whatever its own state.
    f.Window->show();
    Control<QToolButton>(*f.Window, "sbFilters").setChecked(true);
    auto& person = Control<QComboBox>(f.Filters(), "cbPerson");
    auto& minPersons = Control<QSpinBox>(f.Filters(), "seMinPersons");
    f.ShowYear();
    // The list of one person carries no names even though the person has one. It is the reference
    // for Анна's part while comparing and for the return to one person at the end.
    const QStringList alone = f.Lines();
    QVERIFY(!person.isVisible());
    QVERIFY(!minPersons.isVisible());

    TChartPerson boris;
    boris.Name = QStringLiteral("Борис");
    boris.Birth = DateTime(1990, 3, 1, 12, 0, 0);
    f.Model.SetComparedPersons({boris});
    // The list is built again after each change of persons, and the controls for persons are
    // checked after that.
    f.ShowYear();
    QVERIFY(person.isVisible());
    // One entry for all persons and one each for Анна and Борис.
    QCOMPARE(person.count(), 3);
    QCOMPARE(person.itemText(2), QStringLiteral("Борис"));
    const QStringList both = f.Lines();
    const auto of = [](const QStringList& lines, const QString& name) {
        return EntriesWhere(
            lines, [&name](const QString& line) { return line.startsWith(name + QStringLiteral(": ")); });
    };
    // Anna's entries are her own list's, named; every entry is someone's.
    QStringList anna;
    // "Анна: " is 6 characters, so mid(6) leaves the entry as it reads in the list of one person.
    // The empty lines pass through unchanged.
    for (const QString& line : of(both, QStringLiteral("Анна")))
        anna << (line.isEmpty() ? line : line.mid(6));
    QCOMPARE(anna, alone);
    // The two parts together are as long as the whole list, so no entry is without a name or under
    // another one.
    QCOMPARE(of(both, QStringLiteral("Анна")).size() + of(both, QStringLiteral("Борис")).size(), both.size());

    // Index 0 stands for all persons, so the index is one more than the person's number: index 2
    // is person 1, Борис.
    person.setCurrentIndex(2);
    QCOMPARE(f.Filters().Settings().Filter.Person, 1);
    QCOMPARE(f.Lines(), of(both, QStringLiteral("Борис")));
    // Back to both persons; with Борис alone no coincidence could hold points of two.
    person.setCurrentIndex(0);

    Control<QTabBar>(f.Filters(), "tbMode").setCurrentIndex(1);
    Control<QSpinBox>(f.Filters(), "seMinLines").setValue(2);
    QVERIFY(minPersons.isVisible());
    QCOMPARE(minPersons.maximum(), 2);
    const QStringList clusters = f.Lines();
    QVERIFY(clusters.first().startsWith(QStringLiteral("Совпадение: ")));
    // Each coincidence holds points of both persons.
    QString block;
    for (const QString& line : clusters) {
        // Lines are gathered up to the empty one that closes a coincidence, and then the block is
        // checked as a whole. The newline before each name makes it match only at the start of a
        // line below the heading.
        block += line + u'\n';
        if (!line.isEmpty())
            continue;
        QVERIFY2(block.contains(QStringLiteral("\nАнна: ")) && block.contains(QStringLiteral("\nБорис: ")),
            qPrintable(block));
        block.clear();
    }
    // The default least number of persons leaves the store as a single chart has it.
    QVERIFY(!f.StoreText().contains(QStringLiteral("KritPointMinPersons")));

    // Starts as a copy of Борис, but both fields set for him are replaced.
    TChartPerson vera = boris;
    vera.Name = QStringLiteral("Вера");
    vera.Birth = DateTime(1995, 7, 7, 7, 0, 0);
    f.Model.SetComparedPersons({boris, vera});
    f.ShowYear();
    QCOMPARE(minPersons.maximum(), 3);
    // Above the default of 2, so now the number must appear in the store, which it had stayed out
    // of until here.
    minPersons.setValue(3);
    QVERIFY(f.StoreText().split(u'\n').contains(QStringLiteral("KritPointMinPersons=3")));
    QCOMPARE(f.Filters().Settings().Rule.MinPersons, 3);

    f.Model.ShowOnePerson();
    f.ShowYear();
    // Back to the plain list, since the text is compared with the one taken before the comparison,
    // which was no list of coincidences.
    Control<QTabBar>(f.Filters(), "tbMode").setCurrentIndex(0);
    QVERIFY(!person.isVisible());
    QVERIFY(!minPersons.isVisible());
    QCOMPARE(f.Lines(), alone);
}

void TestCritPointsFilterRow::storedLeastPersons_data()
{
    // The rows take 4 as given and turn 1 and 5 into the default of 2, so the limits are tried
    // just outside at both ends.
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<int>("persons");
    QTest::newRow("none") << QByteArray() << 2;
    QTest::newRow("in range") << QByteArray("KritPointMinPersons=4\n") << 4;
    QTest::newRow("too few") << QByteArray("KritPointMinPersons=1\n") << 2;
    QTest::newRow("more than can be shown") << QByteArray("KritPointMinPersons=5\n") << 2;
    QTest::newRow("not a number") << QByteArray("KritPointMinPersons=два\n") << 2;
}

// The least number of persons is read with the other coincidence settings; with fewer persons shown all of them
// are needed, and the stored number stays for a later comparison of more.
void TestCritPointsFilterRow::storedLeastPersons()
{
    QFETCH(QByteArray, store);
    QFETCH(int, persons);
    Fixture f(store);
    // The stored number is in the settings at once, before there is a second person to compare
    // with.
    QCOMPARE(f.Filters().Settings().Rule.MinPersons, persons);
    TChartPerson boris;
    boris.Name = QStringLiteral("Борис");
    // The births are about 4 hours apart, so the points of the same line fall near each other for
    // both persons, well within the default 24 hours.
    boris.Birth = DateTime(1999, 12, 31, 20, 0, 0);
    f.Model.SetComparedPersons({boris});
    f.ShowYear();
    Control<QTabBar>(f.Filters(), "tbMode").setCurrentIndex(1);
    QCOMPARE(Control<QSpinBox>(f.Filters(), "seMinPersons").value(), 2);
    // With 4 stored and two persons shown, a rule taken literally would find nothing; a count
    // above zero shows that the two are enough.
    QVERIFY(f.Window->ListModel()->CoincidenceCount() > 0);
    // The spin box shows 2, yet the settings still hold the stored 4: showing fewer persons must
    // not overwrite the number.
    QCOMPARE(f.Filters().Settings().Rule.MinPersons, persons);
}

// Supplies main with the application object that widgets need. The moc output is included below it
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestCritPointsFilterRow)
#include "tst_critpointsfilterrow.moc"
