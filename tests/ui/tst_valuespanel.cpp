/*
 * Tests the side panel that lists the phase, height and direction of the visible lines at one
 * moment. Some tests run a whole main window: the store or the menu opens the panel, changes reach
 * it through the event loop, and the checks therefore wait with QTRY before comparing. The others
 * drive TValuesModel or TValuesSide directly on a model of their own, where SetTable or Update
 * takes effect at once. Expected values come from ComputeLineValues or ComputeShownValues. The
 * panel takes its room from the chart, so the widths of both are checked together.
 */
#include "ControlKit.h"
#include "DateKit.h"
#include "HelpService.h"
#include "LineCommands.h"
#include "LineSection.h"
#include "LineValues.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"
#include "TextContrast.h"
#include "ValuesPanel.h"
#include "ValuesSide.h"
#include "WindowPlaces.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {
// Ends with a line end because tests append their panel keys to it. With this frame width a third
// of the window is 333 pixels.
const QByteArray MainPlace = "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n";

// Writes the store before the window is made, since the window opens by it. Null means that it was
// not exposed in time; the pointer is moved because the conditional cannot copy it.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir, const QByteArray& store)
{
    dir.Write(QStringLiteral("store"), store);
    auto form = std::make_unique<TMainWindow>(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form->show();
    return QTest::qWaitForWindowExposed(form.get()) ? std::move(form) : nullptr;
}

// The main window on the delivered data with the values panel shown.
struct PanelShown {
    // The order of these members matters: the recorder stands before the form to catch messages
    // during start-up, and the form is destroyed first, while folder and recorder still exist.
    TempWorkDir Dir;
    MessageRecorder Messages;
    std::unique_ptr<TMainWindow> Form;
    PanelShown()
    {
        Dir.CopyDeliveredData();
        Form = ShowForm(Dir, MainPlace + "ValuesShow=1\n");
    }
    // Null both when the window did not come up and when it has no panel, so one QVERIFY in a test
    // covers the two.
    TValuesPanel* Panel() const { return Form ? Form->ValuesSide().Panel() : nullptr; }
};

// The chart gets 0.92 of the frame's width less what the surface lacks of the window's own width.
// With frame and window 1000 wide and a surface of 660, that is (1000 - 340) * 0.92 = 607.2, cut
// to 607. When nothing is taken from the surface it becomes the plain 0.92 of the frame, which the
// tests with a hidden panel compare with.
int ExpectedChartWidth(const TMainWindow& form)
{
    return int(
        (form.frameGeometry().width() - (form.width() - Control<TChartSurface>(form, "ChartSurface").width())) * 0.92);
}

// The panel's width when first shown with no width of the user's: the default, within a third of the window.
int FirstWidth(const TMainWindow& form)
{
    return std::min(DefaultValuesWidth, form.frameGeometry().width() / 3);
}

QString Cell(const TValuesPanel& panel, int row, int column)
{
    return Control<QTableView>(panel, "Table").model()->index(row, column).data().toString();
}
}  // namespace

class TestValuesPanel : public QObject {
    Q_OBJECT
private slots:
    void untouchedPanelLeavesTheStoreAsItWas();
    void rowsGroupedByPersonWhileComparing();
    void itsOwnCloseButtonHidesIt();
    void followsTheChartsCommands();
    void unusableStoredWidthFallsBack();
    void onlyChangedCellsRedrawn();
    void screenShowsEveryChangedCell();
    void headingFollowsTheFont();
    void lightLineColourReadable();
    void firstWidthLeavesTheChartRoom_data();
    void firstWidthLeavesTheChartRoom();
};

void TestValuesPanel::untouchedPanelLeavesTheStoreAsItWas()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    MessageRecorder messages;
    auto form = ShowForm(dir, MainPlace + "ValuesWidth=333\n");
    QVERIFY(form);
    QVERIFY(!form->ValuesSide().Panel());
    QVERIFY(!form->ValuesSide().MenuItem()->isChecked());
    QCOMPARE(HelpContextOf(form->ValuesSide().MenuItem()), 3020);
    QCOMPARE(form->Model().View.Geometry.ChartWidth, int(form->frameGeometry().width() * 0.92));
    form->close();
    const QByteArray store = dir.Read(QStringLiteral("store"));
    // A panel that was not used leaves its keys alone: the stored width stays, and no ValuesShow
    // is added.
    QVERIFY(store.contains("ValuesWidth=333\n"));
    QVERIFY(!store.contains("ValuesShow"));
    QVERIFY(messages.Messages.isEmpty());
}

void TestValuesPanel::itsOwnCloseButtonHidesIt()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    MessageRecorder messages;
    auto form = ShowForm(dir, MainPlace);
    QVERIFY(form);
    form->ValuesSide().MenuItem()->trigger();
    QVERIFY(form->ValuesSide().Panel());
    TValuesPanel& panel = *form->ValuesSide().Panel();
    // The dock's size settles in the event loop, and the chart then follows its narrower surface,
    // so both are waited for.
    QTRY_COMPARE(panel.width(), FirstWidth(*form));
    QTRY_COMPARE(form->Model().View.Geometry.ChartWidth, ExpectedChartWidth(*form));
    QVERIFY(form->Model().View.Geometry.ChartRight < Control<TChartSurface>(*form, "ChartSurface").width());
    // The panel's own close button, as the user clicks it.
    auto* close = panel.findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    // The name looked up is the one Qt itself gives to a dock's close button; a Qt with another
    // name would stop the test here.
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(panel.isHidden());
    QVERIFY(!form->ValuesSide().MenuItem()->isChecked());
    QTRY_COMPARE(form->Model().View.Geometry.ChartWidth, int(form->frameGeometry().width() * 0.92));
    form->close();
    const QByteArray store = dir.Read(QStringLiteral("store"));
    // Now that the panel has been used both keys are written, and the width is the one it had
    // while shown, although it is hidden at the close.
    QVERIFY(store.contains("ValuesShow=0\n"));
    QVERIFY(store.contains(QByteArray("ValuesWidth=") + QByteArray::number(FirstWidth(*form)) + '\n'));
    QVERIFY(messages.Messages.isEmpty());
}

void TestValuesPanel::followsTheChartsCommands()
{
    PanelShown shown;
    QVERIFY(shown.Panel());
    const std::unique_ptr<TMainWindow>& form = shown.Form;
    const MessageRecorder& messages = shown.Messages;
    TValuesPanel& panel = *shown.Panel();
    QTRY_VERIFY(panel.isVisible());
    TInitialData data;
    data.Title = QStringLiteral("Проба");
    // Noon matters for the count below: from 1 January 1970 to 9 August 2025 there are 20 309
    // days, less half a day gives 20 308.5, and the label shows the 20 308 completed ones.
    data.Birth = DateTime(1970, 1, 1, 12);
    data.Current = Date(2025, 8, 9);
    data.Pol = 1;
    form->ApplyInitialData(data);
    // The pointer is off the chart: the new current date, counted from the new birth moment.
    QTRY_COMPARE(Control<QLabel>(panel, "lbMoment").text(), QStringLiteral("Момент: 09.08.2025 00:00:00"));
    QCOMPARE(Control<QLabel>(panel, "lbDays").text(), QStringLiteral("Прожито дней: 20 308"));
    const TValuesTable expected = ComputeLineValues(form->Model(), form->Model().Person(), Date(2025, 8, 9));
    QCOMPARE(Control<QTableView>(panel, "Table").model()->rowCount(), int(expected.Rows.size()));
    const int rows = Control<QTableView>(panel, "Table").model()->rowCount();
    QVERIFY(rows > 1);
    // The columns were fitted to the start's person, born at the start; they fit this person's wider texts anew.
    const QTableView& table = Control<QTableView>(panel, "Table");
    // The name column is left out, as it may be cut short. The comparison is strict because a cell
    // also needs a margin beside its text.
    for (int r = 0; r < rows; ++r)
        for (int c = PhaseColumn; c <= NextColumn; ++c)
            QVERIFY2(QFontMetrics(table.font()).horizontalAdvance(Cell(panel, r, c)) < table.columnWidth(c),
                qPrintable(Cell(panel, r, c)));
    // Each row in its line's colour, made readable on the table.
    const QColor base = Control<QTableView>(panel, "Table").palette().color(QPalette::Base);
    for (int r = 0; r < rows; ++r) {
        const TLineValue& value = expected.Rows[size_t(r)];
        QCOMPARE(Cell(panel, r, 0), value.Name);
        QCOMPARE(Cell(panel, r, 1), PhaseText(value.Phase) + u'°');
        QCOMPARE(Cell(panel, r, 3), DirectionText(value.Rising));
        QCOMPARE(Control<QTableView>(panel, "Table").model()->index(r, 2).data(Qt::ForegroundRole).value<QColor>(),
            ReadableOn(WinColor(value.Color), base));
    }
    // A name's direction override stays out of its cell.
    const TLine& first = *form->Model().LineList.front();
    // A copy, since first refers to the model's own line, whose name is about to change.
    const QString name = first.Data.Name;
    // Renamed as the line editor's OK renames it.
    const auto rename = [&](const QString& to) {
        TLineEntry entry{first.Data, QString::number(first.Data.Period, 'f', 4)};
        entry.Line.Name = to;
        form->Lines().EditLineFromEditor(first.Number, entry);
    };
    // U+202E makes the text after it run right to left; left in a cell, it would turn the name
    // round on the screen.
    rename(QStringLiteral("\u202EНовое имя"));
    form->ApplyInitialData(data);
    QTRY_COMPARE(Cell(panel, 0, 0), QStringLiteral("Новое имя"));
    rename(name);
    form->ApplyInitialData(data);
    QTRY_COMPARE(Cell(panel, 0, 0), name);
    // Hiding a line takes its row away.
    form->Lines().HideLineClick(first.Number);
    // Row 0 then belongs to the next line, so the check after this one tells that the right row
    // went.
    QTRY_COMPARE(Control<QTableView>(panel, "Table").model()->rowCount(), rows - 1);
    QVERIFY(Cell(panel, 0, 0) != first.Data.Name);
    QVERIFY(messages.Messages.isEmpty());
}

void TestValuesPanel::lightLineColourReadable()
{
    PanelShown shown;
    QVERIFY(shown.Panel());
    const std::unique_ptr<TMainWindow>& form = shown.Form;
    TValuesPanel& panel = *shown.Panel();
    const TLine& first = *form->Model().LineList.front();
    TLineEntry entry{first.Data, QString::number(first.Data.Period, 'f', 4)};
    // The bytes run blue, green, red: blue 00, green ff, red ff, which is yellow. Read as red,
    // green, blue the same number would be cyan.
    entry.Line.Color = 0x00ffff;  // yellow, as Windows writes it
    entry.Line.Visible = true;
    form->Lines().EditLineFromEditor(first.Number, entry);
    const QTableView& table = Control<QTableView>(panel, "Table");
    int row = -1;
    for (int r = 0; r < table.model()->rowCount(); ++r)
        if (Cell(panel, r, 0) == first.Data.Name)
            row = r;
    QVERIFY(row >= 0);
    const QColor base = table.palette().color(QPalette::Base);
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        const QColor text = table.model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
        // Yellow on white has a contrast of about 1.07 by the WCAG formula, far under 3, so on a
        // light table the colour has to be darkened.
        QVERIFY2(ContrastRatio(text, base) >= 3.0, qPrintable(text.name()));
        QVERIFY(text != QColor(Qt::yellow));
    }
    // The chart keeps the user's yellow.
    QCOMPARE(WinColor(form->Model().LineList.front()->Data.Color), QColor(Qt::yellow));
}

void TestValuesPanel::unusableStoredWidthFallsBack()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // Far wider than the window: the stored width is dropped, but ValuesShow=1 still counts, so
    // the panel opens at its first width.
    auto form = ShowForm(dir, MainPlace + "ValuesShow=1\nValuesWidth=99999\n");
    QVERIFY(form && form->ValuesSide().Panel());
    QTRY_VERIFY(form->ValuesSide().Panel()->isVisible());
    QVERIFY(form->ValuesSide().MenuItem()->isChecked());
    QTRY_COMPARE(form->ValuesSide().Panel()->width(), FirstWidth(*form));
}

void TestValuesPanel::onlyChangedCellsRedrawn()
{
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.Person().Birth = Date(2000, 1, 1);
    // The periods differ thirtyfold, so the same half day changes the short line's height visibly
    // and the long line's by less than its text shows.
    for (int n : {6, 11}) {
        auto line = std::make_unique<TLine>(n);
        line->Data.Name = QString::number(n);
        line->Data.Period = n == 6 ? 100 : 3000;
        line->Data.Visible = true;
        model.LineList.push_back(std::move(line));
    }
    TValuesModel rows;
    rows.SetTable(ComputeLineValues(model, model.Person(), Date(2000, 1, 11)));
    // Made after the first SetTable, so the filling of the model is not counted.
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    // Half a day on: the short line's phase and height move, the long line's height stays.
    rows.SetTable(ComputeLineValues(model, model.Person(), DateTime(2000, 1, 11, 12)));
    // One signal covers the rectangle from row 0, column 1 to row 1, column 2. It spans the long
    // line's unchanged height too, but leaves out the names and the columns further right.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), rows.index(0, 1));
    QCOMPARE(changed[0][1].toModelIndex(), rows.index(1, 2));
    // The same moment again: nothing to draw.
    rows.SetTable(ComputeLineValues(model, model.Person(), DateTime(2000, 1, 11, 12)));
    QCOMPARE(changed.size(), 1);
    // Another set of lines is laid out anew.
    model.LineList.back()->Data.Visible = false;
    rows.SetTable(ComputeLineValues(model, model.Person(), DateTime(2000, 1, 11, 12)));
    // The number of rows changed, so cells cannot be compared in place and the model is reset.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(rows.rowCount(), 1);
}

// What the window holds on the screen after the panel followed the pointer: cells drawn one by one.
QImage OnScreen(const TMainWindow& form, const QWidget& part)
{
    // The first round can post new work, such as a paint request; the second carries it out before
    // the picture is taken.
    QApplication::processEvents();
    QApplication::processEvents();
    const QRect place(part.mapTo(&form, QPoint(0, 0)), part.size());
    // Takes the pixels as they stand on the screen. Rendering the widget afresh, as QWidget::grab
    // does, would draw stale cells correctly and hide the very thing looked for.
    return form.screen()->grabWindow(form.winId()).toImage().copy(place);
}

// After moves near and far, small and across the lines' next points, the screen shows what the whole table drawn
// anew shows: no cell whose text changed kept its old picture.
void TestValuesPanel::screenShowsEveryChangedCell()
{
    PanelShown shown;
    QVERIFY(shown.Panel());
    TMainWindow& form = *shown.Form;
    QTRY_VERIFY(shown.Panel()->isVisible());
    QWidget& viewport = *Control<QTableView>(*shown.Panel(), "Table").viewport();
    const double start = DateToJD(form.Model().View.CurrentDate);
    int differed = 0;
    QImage before = OnScreen(form, viewport);
    // The offsets count from start, not from the last step, and grow with the number of pictures
    // that differed so far: 0.01 * 1, then 0.3 * 2 = 0.6 and 2.0 * 3 = 6 days if each step changed
    // something.
    for (const double step : {0.01, 0.3, 2.0, 0.01, 40.0, -3.0, 700.0, -0.5, 12.0}) {
        TDateDan at;
        JDToDate(at, start + step * (differed + 1));
        form.ValuesSide().PointerAt(at);
        const QImage followed = OnScreen(form, viewport);
        // Draws the whole table at once. If this alters the picture, a changed cell had been left
        // out of the partial redraw.
        viewport.repaint();
        const QImage whole = OnScreen(form, viewport);
        QCOMPARE(followed, whole);
        differed += followed != before;
        before = followed;
    }
    // If the panel stood still, all the comparisons would pass; more than five of the nine moves
    // must show.
    QVERIFY(differed > 5);
}

// The moment and the days lived stand whole above the table, at any font: placed by hand, they must follow it.
void TestValuesPanel::headingFollowsTheFont()
{
    PanelShown shown;
    QVERIFY(shown.Panel());
    TValuesPanel& panel = *shown.Panel();
    QTRY_VERIFY(panel.isVisible());
    // 0 keeps the starting font. Growing to 24 points finds labels that stay too low, and
    // shrinking to 7 finds labels that stay too tall.
    for (const int points : {0, 24, 7}) {
        if (points > 0) {
            QFont font = panel.font();
            font.setPointSize(points);
            panel.setFont(font);
        }
        QApplication::processEvents();
        const QLabel& moment = Control<QLabel>(panel, "lbMoment");
        const QLabel& days = Control<QLabel>(panel, "lbDays");
        const QTableView& table = Control<QTableView>(panel, "Table");
        const auto top = [&](const QWidget& w) { return w.mapTo(&panel, QPoint(0, 0)).y(); };
        for (const QLabel* label : {&moment, &days}) {
            QVERIFY(!label->text().isEmpty());
            QCOMPARE(label->height(), std::max(label->minimumHeight(), label->sizeHint().height()));
            QCOMPARE(label->width(), moment.parentWidget()->width());
        }
        QVERIFY(top(days) >= top(moment) + moment.height());
        QVERIFY(top(table) >= top(days) + days.height());
        // The label widths above are compared with the parent's, which could itself be too narrow;
        // this rules that out.
        QVERIFY(moment.width() > panel.width() / 2);
    }
}

void TestValuesPanel::firstWidthLeavesTheChartRoom_data()
{
    QTest::addColumn<bool>("fromStore");
    QTest::newRow("by the menu") << false;
    QTest::newRow("shown at the last end") << true;
}

void TestValuesPanel::firstWidthLeavesTheChartRoom()
{
    QFETCH(bool, fromStore);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    MessageRecorder messages;
    const QByteArray place = "FormLeft=0\nFormTop=0\nFormWidth=1024\nFormHeight=768\nKritPointShow=0\n";
    auto form = ShowForm(dir, place + (fromStore ? "ValuesShow=1\n" : ""));
    QVERIFY(form);
    if (!fromStore)
        form->ValuesSide().MenuItem()->trigger();
    QVERIFY(form->ValuesSide().Panel());
    TValuesPanel& panel = *form->ValuesSide().Panel();
    QTRY_VERIFY(panel.isVisible());
    // The literal third below holds only if the window really got its 1024 pixels.
    QCOMPARE(form->frameGeometry().width(), 1024);
    QTRY_COMPARE(panel.width(), 1024 / 3);
    QTRY_COMPARE(form->Model().View.Geometry.ChartWidth, ExpectedChartWidth(*form));
    QTRY_VERIFY(Control<QTableView>(panel, "Table").model()->rowCount() > 1);

    // Every column but the name shows each of its cells whole; the name takes the rest, with no scrolling.
    const QTableView& table = Control<QTableView>(panel, "Table");
    const QFontMetrics metrics(table.font());
    const int rows = table.model()->rowCount();
    int widestName = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = PhaseColumn; c <= NextColumn; ++c)
            QVERIFY2(
                metrics.horizontalAdvance(Cell(panel, r, c)) < table.columnWidth(c), qPrintable(Cell(panel, r, c)));
        widestName = std::max(widestName, metrics.horizontalAdvance(Cell(panel, r, NameColumn)));
        // A name cut short is whole in its hint.
        QCOMPARE(table.model()->index(r, NameColumn).data(Qt::ToolTipRole).toString(), Cell(panel, r, NameColumn));
    }
    int columns = 0;
    for (int c = NameColumn; c <= NextColumn; ++c)
        columns += table.columnWidth(c);
    // The columns fill the viewport to the pixel: a gap or an overflow would mean that the name
    // column did not take exactly the remaining width.
    QCOMPARE(columns, table.viewport()->width());
    QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
    // Makes sure that a cut name really occurs here; without one the hint and elide checks would
    // say little.
    QVERIFY(table.columnWidth(NameColumn) < widestName);
    QCOMPARE(table.textElideMode(), Qt::ElideRight);

    // Once the user has made it wider, it comes back at that width, a third or not.
    const int wider = form->width() / 2;
    form->resizeDocks({&panel}, {wider}, Qt::Horizontal);
    QTRY_COMPARE(panel.width(), wider);
    form->ValuesSide().MenuItem()->trigger();
    QTRY_VERIFY(panel.isHidden());
    form->ValuesSide().MenuItem()->trigger();
    QTRY_COMPARE(panel.width(), wider);
    QTRY_VERIFY(table.columnWidth(NameColumn) >= widestName);
    // With room to spare the headings are whole too; a narrow panel gives them a hint instead.
    for (int c = PhaseColumn; c <= NextColumn; ++c) {
        QVERIFY(table.columnWidth(c) >= table.horizontalHeader()->sectionSizeHint(c));
        QCOMPARE(table.model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), ValuesColumnNames()[c]);
    }
    QVERIFY(messages.Messages.isEmpty());
}

// Two persons: a row with each person's name and moment, then that person's lines; one person again: no such rows.
void TestValuesPanel::rowsGroupedByPersonWhileComparing()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TChartModel model(dir.Path());
    model.LoadLines();
    model.Person().Name = QStringLiteral("Анна");
    model.Person().Birth = DateTime(1970, 1, 1, 12);
    model.View.CurrentDate = Date(2025, 8, 9);
    TChartPerson boris;
    boris.Name = QStringLiteral("Борис");
    // Anna is 20 308.5 days old at midnight on 9 August 2025. The same age added to 1 June 1990,
    // 06:00 gives 6 January 2046, 18:00, the moment expected in his heading row below.
    boris.Birth = DateTime(1990, 6, 1, 6);
    boris.Pol = 0;
    model.SetComparedPersons({boris});
    model.View.Axis = TCompareAxis::ByAge;
    QMainWindow window;
    auto* surface = new QWidget(&window);
    window.setCentralWidget(surface);
    window.resize(1000, 600);
    window.show();
    TValuesSide side(model, &window, surface);
    QMenu info;
    side.CreateItem(&info);
    side.SetShown(true);
    side.Update();
    QVERIFY(side.Panel());
    TValuesPanel& panel = *side.Panel();
    const double moment = DateToJD(Date(2025, 8, 9));
    const std::vector<TPersonValues> expected = ComputeShownValues(model, moment);
    const size_t lines = expected[0].Table.Rows.size();
    QVERIFY(lines > 1);
    // A heading row stands before each person's lines. With 3 lines the headings would be rows 0
    // and 4 and the total 2 * (3 + 1) = 8.
    QCOMPARE(Control<QTableView>(panel, "Table").model()->rowCount(), int(2 * (lines + 1)));
    QCOMPARE(Control<QLabel>(panel, "lbMoment").text(), QStringLiteral("Момент: 09.08.2025 00:00:00"));
    for (size_t p = 0; p < 2; ++p) {
        const int head = int(p * (lines + 1));
        QVERIFY(panel.Rows.IsPersonRow(head));
        QCOMPARE(
            Cell(panel, head, 0), expected[p].Name + QStringLiteral(": ") + ValuesMomentText(expected[p].Table.Moment));
        QCOMPARE(Control<QTableView>(panel, "Table").columnSpan(head, 0), 5);
        for (size_t r = 0; r < lines; ++r) {
            const TLineValue& value = expected[p].Table.Rows[r];
            QVERIFY(!panel.Rows.IsPersonRow(head + 1 + int(r)));
            QCOMPARE(Cell(panel, head + 1 + int(r), 0), value.Name);
            QCOMPARE(Cell(panel, head + 1 + int(r), 1), PhaseText(value.Phase) + u'°');
            QCOMPARE(Cell(panel, head + 1 + int(r), 2), HeightText(value.Height) + u'%');
        }
    }
    // By age Boris's moment is the day he is as old as Anna on 9 August 2025.
    QCOMPARE(Cell(panel, int(lines + 1), 0), QStringLiteral("Борис: 06.01.2046 18:00:00"));

    model.ShowOnePerson();
    // The model was changed directly, with no window to pass the news on, so the side is told
    // before it is updated.
    side.ChartChanged();
    side.Update();
    QCOMPARE(Control<QTableView>(panel, "Table").model()->rowCount(), int(lines));
    QVERIFY(!panel.Rows.IsPersonRow(0));
    // The span of the former heading row has to be undone, or the first line's name would cover
    // the cells to its right.
    QCOMPARE(Control<QTableView>(panel, "Table").columnSpan(0, 0), 1);
    QCOMPARE(Cell(panel, 0, 0), expected[0].Table.Rows[0].Name);
}

QTEST_MAIN(TestValuesPanel)
#include "tst_valuespanel.moc"
