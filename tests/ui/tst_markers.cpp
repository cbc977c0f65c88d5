/*
 * Drives the main window of the program on a temporary copy of its delivered data and checks the
 * line markers at the chart's edges and the date labels. ShowForm() writes the settings and a
 * fixed window size to disk before it builds the form, so a test has to copy the delivered data
 * first. Mouse events then go to the ChartSurface widget in its own coordinates, and the results
 * are read back from the form's model, marker layer and label list. RefreshChart() lays the chart
 * out again, which is why several tests call it between a change and the check.
 */
#include "ControlKit.h"
#include "DateLabelsDialog.h"
#include "LineCommands.h"
#include "LineMarkerKit.h"
#include "MainWindow.h"
#include "MarkerLayer.h"
#include "MarkerLayout.h"
#include "MessageRecorder.h"
#include "ObjectProperty.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {
// Needs kelvora.ini in the directory already when lines is given, since it is read, changed and
// written back. Gives null, after destroying the form, when the window isn't exposed in time, so
// each caller checks the result before using it.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir, const QByteArray& lines = QByteArray())
{
    if (!lines.isEmpty()) {
        QByteArray ini = dir.Read(QStringLiteral("kelvora.ini"));
        // The extra settings go right behind the section header, so each must end in its own \r\n
        // or it would run into the setting that follows. The match includes the line end: an ini
        // without exactly "[Lines]\r\n" is left as it was.
        ini.replace("[Lines]\r\n", "[Lines]\r\n" + lines);
        dir.Write(QStringLiteral("kelvora.ini"), ini);
    }
    const QString store = dir.FilePath(QStringLiteral("store"));
    // Position and size are fixed at 1000 x 600 because the tests use absolute points such as
    // (300, 200) and expect them to lie on the chart surface.
    QFile file(store);
    if (file.open(QIODevice::WriteOnly))
        file.write("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    // Closing flushes the buffered text, which has to be on disk before the form is handed the
    // path on the next line.
    file.close();
    auto form = std::make_unique<TMainWindow>(dir.Path(), store);
    form->show();
    return QTest::qWaitForWindowExposed(form.get()) ? std::move(form) : nullptr;
}

// The point is in the widget's own coordinates. The left button is the default, so a move sent
// without naming a button is part of a drag; a plain hover has to pass Qt::NoButton.
void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouseTo(widget, type, at, button);
}
}  // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data fills the rows for
// the one named like it. No window or directory is kept in the class, so a test can't see what
// another one changed.
class TestMarkers : public QObject {
    Q_OBJECT
private slots:
    void everyLineHasTwoMarkers();
    void markersSitAtTheEdges();
    void hideFromMarkerMenu();
    void dragAndDrop_data();
    void dragAndDrop();
    void nextLayoutPutsMarkerBack();
    void topmostMarkerTakesThePointer();
    void handCursorOverMarkers();
    void transparentWhereBottomLeftColour();
    void labelsFollowTheSetting();
    void labelDragAndHint();
    void labelDialogAppliesOrCancels();
    void labelWidthsFollowTheFont();
    void hintsReachContextPanel_data();
    void hintsReachContextPanel();
};

void TestMarkers::everyLineHasTwoMarkers()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    // QCOMPARE wants the same type on both sides, hence size_t(19), the number of marked lines in
    // the delivered data. Adding or removing a line there changes this count.
    QCOMPARE(form->Lines().MarkedLines().size(), size_t(19));
    QVERIFY(form->Lines().Markers().Has(6));
    QCOMPARE(LeftMarkerOf(*form, 6).Hint, QStringLiteral("Солнце"));
    QCOMPARE(LeftMarkerOf(*form, 6).Rect.size(), form->Model().FindLine(6)->Picture.size());
    QStringList captions;
    for (QAction* action : MarkerMenuOf(*form, 6).actions())
        captions << action->text();
    QCOMPARE(captions, (QStringList{"Параметры линии", "Сделать невидимой"}));
    // The second menu item carries the line's number as its data, and other tests reach the hide
    // command by this same index 1. A new item put before it would break them as well.
    QCOMPARE(MarkerMenuOf(*form, 6).actions().at(1)->data().toInt(), 6);
    QVERIFY(LeftMarkerOf(*form, 6).Visible);
    // Each line's markers show its own picture, though markers share what they can.
    for (const auto& line : form->Model().LineList) {
        // The expected picture is worked out per line from the model, so a marker that got another
        // line's shared picture would fail here.
        const QImage expected = TransparentPicture(line->Picture).toImage();
        QCOMPARE(LeftMarkerOf(*form, line->Number).Picture.toImage(), expected);
        QCOMPARE(RightMarkerOf(*form, line->Number).Picture.toImage(), expected);
    }
}

void TestMarkers::markersSitAtTheEdges()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    const TChartGeometry& g = form->Model().View.Geometry;
    // One visible line: nothing to spread, its markers stand at the wave's heights at both edges.
    const TLine& moon = *form->Model().FindLine(7);
    // Hides all marked lines but the Moon, so that no neighbour can push its markers away from the
    // wave's height.
    for (const int number : form->Lines().MarkedLines())
        if (number != moon.Number)
            form->Lines().HideLineClick(number);
    const TChartPerson& person = form->Model().Person();
    // Works on a copy, as person refers to the model's own record. Day 1 exists in every month, so
    // the changed date is valid whatever month was delivered; name, sex and current date go back
    // in unchanged.
    TDateDan birth = person.Birth;
    birth.Day = 1;
    form->ApplyInitialData(
        {person.Name, birth, form->Model().View.CurrentDate, person.Pol, form->Model().View.CurrentDatePos});
    form->RefreshChart();
    QVERIFY(form->Lines().Markers().Has(7));
    const int h = LeftMarkerOf(*form, 7).Rect.height();
    // QRect::right() is the last column inside the rectangle, x + width - 1. With ChartLeft at 100
    // the marker ends in column 96, and columns 97 to 99 stay free between it and the chart.
    QCOMPARE(LeftMarkerOf(*form, 7).Rect.right(), g.ChartLeft - 3 - 1);
    // The marker is centred on the wave: its top is half its height above the curve, rounded down,
    // so 15 for a height of 31. The last argument of WaveYAt is counted from the chart's left
    // edge, 0 here and the full chart width for the right marker.
    QCOMPARE(LeftMarkerOf(*form, 7).Rect.y(), WaveYAt(moon.ShownWave(), g, 0) - h / 2);
    QCOMPARE(RightMarkerOf(*form, 7).Rect.x(), g.ChartRight + 1);
    QCOMPARE(RightMarkerOf(*form, 7).Rect.y(), WaveYAt(moon.ShownWave(), g, g.ChartRight - g.ChartLeft) - h / 2);
}

void TestMarkers::hideFromMarkerMenu()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    // Checked before the click so that the flag found set afterwards can only come from hiding the
    // line.
    QVERIFY(!form->Model().Modified);
    MarkerMenuOf(*form, 11).actions().at(1)->trigger();
    QVERIFY(form->Model().Modified);
    QVERIFY(!form->Model().FindLine(11)->Data.Visible);
    QVERIFY(!LeftMarkerOf(*form, 11).Visible);
    QVERIFY(!RightMarkerOf(*form, 11).Visible);
    QVERIFY(LeftMarkerOf(*form, 6).Visible);
}

// Points are relative to the chart surface, so the negative x of the second row lies left of it,
// where a drop must have no effect.
void TestMarkers::dragAndDrop_data()
{
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<bool>("lands");
    QTest::newRow("on the window") << QPoint(300, 200) << true;
    QTest::newRow("outside the window") << QPoint(-50, 200) << false;
}

void TestMarkers::dragAndDrop()
{
    QFETCH(QPoint, drop);
    QFETCH(bool, lands);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    // A copy, taken before the drag changes the marker's rectangle; both the expected place and
    // the size check rest on it.
    const QRect before = LeftMarkerOf(*form, 6).Rect;
    QWidget* surface = &Control<TChartSurface>(*form, "ChartSurface");
    DragOnSurface(surface, before.topLeft() + QPoint(2, 2), QPoint(200, 150), drop);
    // Where the marker lands depends on the drop point and the marker's size only, not on where it
    // was grabbed, here 2 pixels in from its corner. A drop outside leaves it at its old place.
    QCOMPARE(LeftMarkerOf(*form, 6).Rect.topLeft(), lands ? DropPlace(drop, before.size()) : before.topLeft());
    QCOMPARE(LeftMarkerOf(*form, 6).Rect.size(), before.size());
}

void TestMarkers::nextLayoutPutsMarkerBack()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    const QPoint laidOut = RightMarkerOf(*form, 6).Rect.topLeft();
    DragOnSurface(&Control<TChartSurface>(*form, "ChartSurface"), RightMarkerOf(*form, 6).Rect.center(),
        QPoint(100, 100), QPoint(10, 10));
    // Makes sure the drag did move the marker; without this the comparison after RefreshChart()
    // would also pass if dragging did nothing.
    QVERIFY(RightMarkerOf(*form, 6).Rect.topLeft() != laidOut);
    // A dragged place lasts only until the next layout, which computes the positions anew.
    form->RefreshChart();
    QCOMPARE(RightMarkerOf(*form, 6).Rect.topLeft(), laidOut);
}

// A marker pressed last lies above the others: it takes the hint, the tooltip and the menu, until it is hidden.
void TestMarkers::topmostMarkerTakesThePointer()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    TMarkerLayer& layer = MarkerLayerOf(*form);
    QWidget* surface = &Control<TChartSurface>(*form, "ChartSurface");
    const QRect sun = LeftMarkerOf(*form, 6).Rect;
    const QRect moon = LeftMarkerOf(*form, 7).Rect;
    const QPoint overMoon = moon.center();
    // The starting state: before the drag the Moon's marker answers at its own centre, so the
    // later answer of 6 comes from the drag.
    QCOMPARE(layer.MarkerAt(overMoon)->Number, 7);
    // The Sun's marker dropped right onto the Moon's.
    DragOnSurface(surface, sun.center(), QPoint(300, 150), moon.topLeft() + QPoint(sun.width() / 3, sun.height() / 3));
    QCOMPARE(LeftMarkerOf(*form, 6).Rect.topLeft(), moon.topLeft());
    QCOMPARE(layer.MarkerAt(overMoon)->Number, 6);
    QCOMPARE(layer.MarkerAt(overMoon)->Edge, int(LeftEdge));
    // The event carries the same point twice, in surface and in screen coordinates, as a real one
    // does.
    QHelpEvent help(QEvent::ToolTip, overMoon, surface->mapToGlobal(overMoon));
    QApplication::sendEvent(surface, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Солнце"));
    QToolTip::hideText();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, overMoon, surface->mapToGlobal(overMoon));
    // sendEvent() returns with the menu still open, so it can be fetched as the active popup and
    // its items triggered from here.
    QApplication::sendEvent(surface, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("MarkerMenu"));
    // The menu's tag holds the number of the line it was opened for, which shows that the upper
    // marker got the click.
    QCOMPARE(ObjectTag.Of(menu), 6);
    menu->actions().at(1)->trigger();
    // Triggering an action from code doesn't close the menu that shows it.
    menu->close();
    QVERIFY(!form->Model().FindLine(6)->Data.Visible);
    // A hidden marker takes nothing.
    const auto under = layer.MarkerAt(overMoon);
    QVERIFY(!under || under->Number != 6);
    QCOMPARE(layer.MarkerAt(LeftMarkerOf(*form, 7).Rect.center())->Number, 7);
    QCOMPARE(layer.HintAt(LeftMarkerOf(*form, 7).Rect.center()), QStringLiteral("Луна (муж)"));
}

void TestMarkers::handCursorOverMarkers()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QWidget* surface = &Control<TChartSurface>(*form, "ChartSurface");
    const QRect sun = LeftMarkerOf(*form, 6).Rect;
    // A point near the top of the chart, away from the edges where markers are laid out. The next
    // line proves that no marker is there before the test relies on it.
    const QPoint away(form->Model().View.Geometry.ChartLeft + 200, 3);
    QVERIFY(!MarkerLayerOf(*form).MarkerAt(away));
    // No button is held, so this is a hover: the open hand offers the drag, and the closed hand
    // below shows it under way.
    Send(surface, QEvent::MouseMove, sun.center(), Qt::NoButton);
    QCOMPARE(surface->cursor().shape(), Qt::OpenHandCursor);
    Send(surface, QEvent::MouseButtonPress, sun.center());
    QCOMPARE(surface->cursor().shape(), Qt::ClosedHandCursor);
    // Dropped, the marker lies under the pointer.
    Send(surface, QEvent::MouseButtonRelease, away);
    QCOMPARE(surface->cursor().shape(), Qt::OpenHandCursor);
    Send(surface, QEvent::MouseMove, away + QPoint(100, 0), Qt::NoButton);
    QCOMPARE(surface->cursor().shape(), Qt::ArrowCursor);
}

void TestMarkers::transparentWhereBottomLeftColour()
{
    // A white 4 x 4 square with one red pixel. The bottom-left pixel (0, 3) is white, so white
    // turns transparent there, while the red at (1, 1) must stay opaque and keep its colour.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 1, qRgb(255, 0, 0));
    // Converted to ARGB32 so that pixel() gives an alpha value whatever format the picture came
    // back in.
    const QImage shown = TransparentPicture(picture).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(shown.pixel(0, 3)), 0);
    QCOMPARE(qAlpha(shown.pixel(1, 1)), 255);
    QCOMPARE(QColor(shown.pixel(1, 1)), QColor(255, 0, 0));
}

void TestMarkers::labelsFollowTheSetting()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir, "flData=1\r\nFormatData=2\r\n");
    QVERIFY(form);
    QVERIFY(!form->DateLabels().Items().empty());
    form->Lines().HideLineClick(7);
    form->RefreshChart();
    for (const TLabelItem& label : form->DateLabels().Items())
        QVERIFY(label.Hint != QStringLiteral("Луна (муж)"));
    // Switches the labels off and passes the present format and font size back, so only the one
    // setting changes.
    form->ApplyDateLabelSettings({false, form->Model().FormatData, form->Model().FontDataSize});
    form->RefreshChart();
    QVERIFY(form->DateLabels().Items().empty());
}

void TestMarkers::labelDragAndHint()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir, "flData=1\r\nFormatData=15\r\n");
    QVERIFY(form);
    const auto& items = form->DateLabels().Items();
    // Labels may have an empty text; the first with something to show is taken, as there must be
    // an area to press.
    const auto shown = std::find_if(items.begin(), items.end(), [](const TLabelItem& l) { return !l.Text.isEmpty(); });
    QVERIFY(shown != items.end());
    // The index is kept rather than the iterator, and the rectangle is copied, because the drag
    // changes the label list; the final check looks the label up again by its index.
    const size_t index = static_cast<size_t>(shown - items.begin());
    const QRect rect = items[index].Rect;
    QVERIFY(form->DateLabels().LabelAt(rect.center()).has_value());
    Send(&Control<TChartSurface>(*form, "ChartSurface"), QEvent::MouseButtonPress, rect.center());
    QVERIFY(Control<QLabel>(*form, "PanelContext").text().isEmpty());  // a label press names no line
    // Sent with the left button, so it goes on with the drag begun by the press above.
    Send(&Control<TChartSurface>(*form, "ChartSurface"), QEvent::MouseMove, QPoint(500, 100));
    Send(&Control<TChartSurface>(*form, "ChartSurface"), QEvent::MouseButtonRelease, QPoint(500, 100));
    QCOMPARE(form->DateLabels().Items()[index].Rect.topLeft(), DropPlace(QPoint(500, 100), rect.size()));
}

void TestMarkers::labelDialogAppliesOrCancels()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    // Cancel: the dialog was changed, nothing of it takes effect.
    QTimer::singleShot(50, [&] {
        Control<QCheckBox>(form->DataViewDialog(), "cbData").setChecked(true);
        Control<QLineEdit>(form->DataViewDialog(), "edFontSize").setText(QStringLiteral("12"));
        form->DataViewDialog().reject();
    });
    form->mnDataOnMonitorClick();
    QVERIFY(!form->Model().flData);
    QVERIFY(!form->Model().Modified);
    QVERIFY(form->DateLabels().Items().empty());
    // OK: labels on, in the line's colour, with the new size.
    form->DataViewDialog().Fill(true, 2 + 16, 12);
    form->ApplyDateLabelSettings(form->DataViewDialog().Settings());
    QVERIFY(form->Model().flData);
    QCOMPARE(form->Model().FormatData, 18);
    QCOMPARE(form->Model().FontDataSize, 12);
    QVERIFY(form->Model().Modified);
    // RefreshChart() isn't called here, so the labels must be built by ApplyDateLabelSettings()
    // itself.
    QVERIFY(!form->DateLabels().Items().empty());
    QCOMPARE(form->DateLabels().Font().pointSize(), 12);
}

// Label widths are kept from one rebuild to the next; a new size must measure them again.
void TestMarkers::labelWidthsFollowTheFont()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir, "flData=1\r\nFormatData=15\r\n");
    QVERIFY(form);
    const QWidget& surface = Control<TChartSurface>(*form, "ChartSurface");
    // Going up to 20 catches widths kept from size 8, and going back to 8 catches widths kept from
    // size 20.
    for (int size : {8, 20, 8}) {
        form->ApplyDateLabelSettings({true, form->Model().FormatData, size});
        form->RefreshChart();
        // Metrics are taken for the chart surface so that they use its resolution; measured for
        // another device, the same point size could give other widths.
        const QFontMetrics metrics(form->DateLabels().Font(), &surface);
        // An empty list would let the loop below pass without comparing anything.
        QVERIFY(!form->DateLabels().Items().empty());
        for (const TLabelItem& label : form->DateLabels().Items())
            QCOMPARE(label.Rect.width(), metrics.horizontalAdvance(label.Text));
    }
}

void TestMarkers::hintsReachContextPanel_data()
{
    QTest::addColumn<bool>("label");  // a date label, else a marker
    QTest::newRow("marker") << false;
    QTest::newRow("date label") << true;
}

void TestMarkers::hintsReachContextPanel()
{
    QFETCH(bool, label);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir, "flData=1\r\nFormatData=15\r\n");
    QVERIFY(form);
    QWidget* surface = &Control<TChartSurface>(*form, "ChartSurface");
    // Tells whether a point is unfit as an empty spot: on a date label, on a left or right
    // marker's rectangle, off the surface, or at the height of Panel1 or lower.
    const auto underAny = [&](QPoint at) {
        if (form->DateLabels().LabelAt(at))
            return true;
        for (const int number : form->Lines().MarkedLines())
            if (LeftMarkerOf(*form, number).Rect.contains(at) || RightMarkerOf(*form, number).Rect.contains(at))
                return true;
        return !surface->rect().contains(at) || at.y() >= Control<QFrame>(*form, "Panel1").y();
    };
    QPoint target;
    QString name;
    if (label) {
        // Takes the first label that has both text and area, so that its centre is a point the
        // pointer can hit.
        for (const TLabelItem& item : form->DateLabels().Items())
            if (!item.Text.isEmpty() && !item.Rect.isEmpty()) {
                target = item.Rect.center();
                name = item.Hint;
                break;
            }
        QVERIFY(!name.isEmpty());
    } else {
        target = LeftMarkerOf(*form, 6).Rect.center();
        name = form->Model().FindLine(6)->Data.Name;
    }
    // Starts near the top in the target's column and steps down 3 pixels at a time until the point
    // is free, giving a place where the context panel has to be empty.
    QPoint empty(target.x(), 5);
    while (underAny(empty))
        empty.ry() += 3;
    // The pointer as the window system moves it, with the enter and leave that come with it.
    QWindow* window = form->windowHandle();
    // QTest::mouseMove on a window takes window coordinates, so the surface point goes through
    // screen coordinates. Unlike Send(), this lets Qt pick the widget under the pointer.
    const auto moveTo = [&](QPoint at) { QTest::mouseMove(window, window->mapFromGlobal(surface->mapToGlobal(at))); };
    moveTo(empty);
    QCOMPARE(Control<QLabel>(*form, "PanelContext").text(), QString());
    moveTo(target);
    // Retried, because the text need not be there as soon as the move is made.
    QTRY_COMPARE(Control<QLabel>(*form, "PanelContext").text(), name);
    moveTo(empty);
    QTRY_COMPARE(Control<QLabel>(*form, "PanelContext").text(), QString());
}

// Creates the QApplication that widgets and pixmaps need and runs the slots. The moc file is
// included below because a class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestMarkers)
#include "tst_markers.moc"
