/*
 * Drives the export of the chart and of the critical point list from their menu item, button and
 * dialog down to the written files, then reads the files back with Qt's image and SVG readers, a
 * small CSV reader and libical. The chart tests mostly go through Window, the list tests through
 * ListWindow, and each test builds its own working folder, so none depends on another. Questions
 * that would wait for a user are answered by callbacks such as AskFile, AskAlarm and AskFileName,
 * and a MessageRecorder collects the messages. Both the callbacks and the recorder have to be in
 * place before the click or call that leads to them.
 */
#include "ChartExportCommand.h"
#include "ChartExportDialog.h"
#include "ChartModel.h"
#include "ChartPaint.h"
#include "CoincidenceMarks.h"
#include "Coincidences.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DateKit.h"
#include "DateLabelsDialog.h"
#include "DialogTestKit.h"
#include "FilePermissionsForRoot.h"
#include "HelpService.h"
#include "IntervalDialog.h"
#include "KritPointFilter.h"
#include "KritPointList.h"
#include "Line.h"
#include "LineCommands.h"
#include "LineMarkerKit.h"
#include "ListExport.h"
#include "ListExportCommand.h"
#include "MainWindow.h"
#include "MarkerLayer.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"
#include "ValuesSide.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>

#include <libical/ical.h>

#include <memory>
#include <optional>

namespace {
// The main window on the delivered data, shown, with a person and labels on.
struct Window {
    // Members are destroyed in reverse order, so with the folder first the main window goes while
    // the folder object it was built on still exists.
    TempWorkDir Dir;
    std::unique_ptr<TMainWindow> Form;
    Window()
    {
        // The data has to be in the folder before the main window is built, as the window is
        // handed that folder's path.
        Dir.CopyDeliveredData();
        Form = std::make_unique<TMainWindow>(Dir.Path(), Dir.FilePath(QStringLiteral("store")));
        Form->resize(900, 640);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->ApplyInitialData(
            {QStringLiteral("Иванов  05.3.1960  7:30:0"), DateTime(1960, 3, 5, 7, 30, 0), Date(2001, 6, 1), 0, true});
        Form->ApplyDateLabelSettings(TDateLabelSettings{true, 7, 8});
    }
    // Fills the dialog anew at each call, with the chart's present size and the name график.png. A
    // test that wants another file name or size must therefore set it after this call, and a
    // second call puts the first name back.
    TChartExportDialog& Dialog()
    {
        TChartExportDialog& dialog = Form->ChartExport().Dialog();
        dialog.Fill(Form->ChartWindowSize(), Dir.FilePath(QStringLiteral("график.png")));
        return dialog;
    }
};

// The list window on a chart of two lines, with notes for Mars's maxima.
struct ListWindow {
    // The window takes the model, the font and the interval dialog from this struct, so they stand
    // before it here: they are built earlier and destroyed later than the window.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    QFont ChartFont{QStringLiteral("DejaVu Sans"), 11};
    TIntervalDialog Interval;
    std::unique_ptr<TCritPointsWindow> Window;
    ListWindow()
    {
        Model.Person().Birth = Date(2000, 1, 1);
        AddLine(12, QStringLiteral("Марс"), 686.98);
        AddLine(6, QStringLiteral("Солнце"), 365.2422);
        // The two texts appear as two note rows under one entry in the window, and as one CSV
        // field joined by a line feed. The check of a rewritten note relies on both.
        Model.InfoPoints.Lines = {QStringLiteral("123=2"), QStringLiteral("первая строка"), QStringLiteral("вторая")};
        Window = std::make_unique<TCritPointsWindow>(Model, ChartFont, Interval, Dir.FilePath(QStringLiteral("store")));
    }
    void AddLine(int number, const QString& name, double period)
    {
        auto line = std::make_unique<TLine>(number);
        line->Data.Period = period;
        line->Data.Name = name;
        Model.LineList.push_back(std::move(line));
    }
    // Turns calendar years into days since the birth date, which is what ShowKritPoints takes.
    // With the birth on 1.1.2000, Show(2001, 2004, ...) passes 366 and 1461, the leap year 2000
    // giving the extra day. Two equal years give an interval of no length.
    void Show(int fromYear, int toYear, bool notes)
    {
        // The birth date is read at the call, so a test that wants another one sets it in the
        // model before Show.
        const double birth = DateToJD(Model.Person().Birth);
        Window->ShowKritPoints(DateToJD(Date(fromYear, 1, 1)) - birth, DateToJD(Date(toYear, 1, 1)) - birth, notes);
    }
    // The model belongs to the window: a reference kept from here is dead once Window is reset, as
    // the last test does between its two sessions.
    TKritPointListModel& Rows() const { return *Window->ListModel(); }
    // Goes through setData with the edit role, the way an item view's editor hands in a user's
    // text.
    void Edit(int row, const QString& text) const { Rows().setData(Rows().index(row), text, Qt::EditRole); }
    // The first row of this kind at or after row.
    int RowOf(TKritPointRows::TRowKind kind, int from = 0) const
    {
        for (int row = from; row < Rows().rowCount(); ++row)
            if (Rows().PlaceAt(row).Kind == kind)
                return row;
        // No row of this kind from the given one on. The search for a note row in
        // listCsvAndCalendarSeeTheEdits ends its loop on this value.
        return -1;
    }
};

// Walks the text once, with quoted telling whether commas and line ends are data. The bytes "a
// ""b""",c followed by CR LF give one record with the fields a "b" and c. A line feed inside
// quotes stays in its field, which the two-line notes need.
QList<QStringList> CsvRecords(const QByteArray& bytes)
{
    // The records as RFC 4180 has them; enough for fields without line breaks but with quotes.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled quote inside a quoted field stands for one quote. This has to be tried before
        // the next branch, which would take the pair for an end and a new start and lose the
        // character. At the end of the text mid() gives an empty string, so looking ahead is
        // harmless there.
        if (quoted && c == u'"' && text.mid(i + 1, 1) == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u',') {
            record << field;
            field.clear();
        } else if (!quoted && c == u'\r' && text.mid(i + 1, 1) == u'\n') {
            // A record counts just when its CR LF is reached. The list takes a copy of the record,
            // so clearing it afterwards for the next line leaves the stored one alone.
            records << (record << field);
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Characters after the last CR LF are dropped, so a last line without its line end shows up as
    // one record too few in the tests that count them.
    return records;
}

// Counts the events with libical instead of searching the text, so the file also has to parse as a
// calendar. The result is -1 when nothing could be parsed, which no test can mistake for a
// calendar of no events.
int CalendarEvents(const QByteArray& bytes)
{
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    if (!root)
        return -1;
    const int count = icalcomponent_count_components(root, ICAL_VEVENT_COMPONENT);
    // The parsed tree belongs to the caller and has to be freed here, after the counting.
    icalcomponent_free(root);
    return count;
}
}  // namespace

// QtTest runs the private slots as tests in the order declared. A slot whose name ends in _data
// fills the table for the test of the same name, which then runs once for each row and gets its
// values through QFETCH. The class has no fields, so nothing passes from one test to the next.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    void chartItemFollowsPrint();
    void chartCommandOnItsOwn();
    void chartDialogRefuses_data();
    void chartDialogRefuses();
    void chartAtTheWindowsSize_data();
    void chartAtTheWindowsSize();
    void chartShowsTheMarkedCoincidences();
    void chartAtAnOwnSize_data();
    void chartAtAnOwnSize();
    void chartWriteFailureKeepsDialogOpen();
    void chartBrowseTakesTheChosenFile();
    void chartEnterAfterBrowseWrites();
    void chartReplacingAsks_data();
    void chartReplacingAsks();
    void listExportButton();
    void listTextIsWhatTheWindowShows();
    void listCsvAndCalendarSeeTheEdits();
    void listExportsTakeTheShownCoincidences();
    void listExportRefuses_data();
    void listExportRefuses();
    void listCalendarTellsOfLeftOutPoints();
    void listCalendarHasWindowsAndReminder();
    void listOfNothingWritesNoFile_data();
    void listOfNothingWritesNoFile();
    void listCommandOnItsOwn();
    void listDialogStartsWhereTheLastExportWent_data();
    void listDialogStartsWhereTheLastExportWent();
};

void TestExport::chartItemFollowsPrint()
{
    // The item is found by its place, straight after the print item of the first menu, and not by
    // its own text. Moving it elsewhere in the menu breaks this test even if the item itself still
    // works.
    Window window;
    const QList<QAction*> items = window.Form->menuBar()->actions().first()->menu()->actions();
    const auto print = std::find_if(
        items.begin(), items.end(), [](const QAction* a) { return a->text() == QStringLiteral("&Печать"); });
    QVERIFY(print != items.end());
    const QAction* item = *(print + 1);
    QCOMPARE(item->text(), QStringLiteral("&Экспорт графика…"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(item->statusTip(), QStringLiteral("Запись графика в файл PNG, SVG или PDF"));
    QCOMPARE(HelpContextOf(item), 3030);
    QCOMPARE(HelpContextOf(&window.Form->ChartExport().Dialog()), 3030);
    // A control inside the dialog has to lead to the same help topic as the dialog itself.
    QCOMPARE(HelpContextOf(&Control<QLineEdit>(window.Form->ChartExport().Dialog(), "edWidth")), 3030);
}

void TestExport::chartCommandOnItsOwn()
{
    // The command needs only what its source hands it: no main window.
    TempWorkDir dir;
    TChartModel model(dir.Path());
    const QFont font(QStringLiteral("DejaVu Sans"), 11);
    QWidget window;
    // Counts the calls of the last callback handed to the command; one written picture has to call
    // it exactly once.
    int fits = 0;
    TChartExportCommand command({&window, &model, &font, [] { return QSize(640, 480); }, [&fits] { ++fits; }});
    QMenu menu;
    QAction* item = command.AddMenuItem(&menu);
    QCOMPARE(menu.actions(), QList<QAction*>{item});
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(HelpContextOf(item), 3030);
    TChartExportDialog& dialog = command.Dialog();
    // The dialog is one object kept by the command. What a test sets on it, such as a file name or
    // a callback, is still there at the next call.
    QCOMPARE(&command.Dialog(), &dialog);
    QCOMPARE(dialog.parentWidget(), &window);
    const QString path = dir.FilePath(QStringLiteral("chart.png"));
    // An empty optional means that the picture was written; a value means that it was refused. The
    // picture has the size given here, 320 by 200, and not the 640 by 480 that the window callback
    // reports.
    QCOMPARE(command.ExportTo(path, QSize(320, 200)), std::nullopt);
    QCOMPARE(fits, 1);
    QCOMPARE(QImage(path).size(), QSize(320, 200));
    // A refused size is told, and no file is written.
    const QString refused = dir.FilePath(QStringLiteral("refused.png"));
    QVERIFY(command.ExportTo(refused, QSize(0, 200)).has_value());
    QVERIFY(!QFile::exists(refused));
}

// Each row is an input the dialog has to turn down, with the one message expected and the name of
// the control that then has the focus.
void TestExport::chartDialogRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ownSize");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no file") << "" << false << ""
                             << ""
                             << "Не указан файл, в который записать график."
                             << "edFileName";
    QTest::newRow("unknown type") << "chart.gif" << false << ""
                                  << ""
                                  << "Тип файла задается расширением: .png, .svg или .pdf."
                                  << "edFileName";
    // The width holds two letters O after the 8, so it looks like 800 but is no number.
    QTest::newRow("width not a number") << "chart.png" << true << "8OO"
                                        << "600"
                                        << "Ширина и высота рисунка задаются целыми числами."
                                        << "edWidth";
    QTest::newRow("height empty") << "chart.svg" << true << "800"
                                  << ""
                                  << "Ширина и высота рисунка задаются целыми числами."
                                  << "edHeight";
    // The height of 10 is the side below the limit of 50, yet the focus is expected on the width:
    // one message covers both sides and leads to the first of the two fields.
    QTest::newRow("too small") << "chart.pdf" << true << "800"
                               << "10"
                               << "Размер рисунка должен быть от 50 до 20000 точек по каждой стороне."
                               << "edWidth";
}

void TestExport::chartDialogRefuses()
{
    QFETCH(QString, file);
    QFETCH(bool, ownSize);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Window window;
    TChartExportDialog& dialog = window.Dialog();
    dialog.show();
    // An empty name is handed on as it is. Joined to the folder it would become a path, and the
    // row without a file would no longer test a missing name.
    Control<QLineEdit>(dialog, "edFileName").setText(file.isEmpty() ? file : window.Dir.FilePath(file));
    (ownSize ? &Control<QRadioButton>(dialog, "rbOwnSize") : &Control<QRadioButton>(dialog, "rbWindowSize"))
        ->setChecked(true);
    Control<QLineEdit>(dialog, "edWidth").setText(width);
    Control<QLineEdit>(dialog, "edHeight").setText(height);
    // Takes the messages from here on, so the refusal is recorded instead of waiting for someone
    // to close it.
    MessageRecorder recorder;
    QVERIFY(!dialog.btnOkClick());
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, message);
    QCOMPARE(recorder.Messages[0].HelpContext, 3030);
    QCOMPARE(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), focus);
    // A refusal must come before anything is written: no file named chart with whatever extension
    // may be in the folder.
    QCOMPARE(QDir(window.Dir.Path()).entryList({"chart.*"}, QDir::Files), QStringList());
}

void TestExport::chartAtTheWindowsSize_data()
{
    QTest::addColumn<bool>("valuesShown");
    QTest::newRow("chart alone") << false;
    QTest::newRow("values panel open") << true;
}

void TestExport::chartAtTheWindowsSize()
{
    QFETCH(bool, valuesShown);
    Window window;
    window.Form->mnValuesClick(valuesShown);
    // Lets the pending layout and resize events run, so the chart's size and geometry read below
    // are those after the values panel has opened or closed.
    QCoreApplication::processEvents();
    QCOMPARE(window.Form->ValuesSide().IsShown(), valuesShown);
    TChartExportDialog& dialog = window.Dialog();
    QVERIFY(Control<QRadioButton>(dialog, "rbWindowSize").isChecked());
    QVERIFY(!Control<QLineEdit>(dialog, "edWidth").isEnabled());
    const QSize size = window.Form->ChartWindowSize();
    QCOMPARE(Control<QRadioButton>(dialog, "rbWindowSize").text(),
        QStringLiteral("&Как окно: %1 × %2").arg(size.width()).arg(size.height()));
    QCOMPARE(dialog.FileName(), window.Dir.FilePath(QStringLiteral("график.png")));
    // A copy, not a reference: the checks after the export compare the live geometry with it, and
    // a reference would compare the geometry with itself.
    const TChartGeometry before = window.Form->Model().View.Geometry;
    MessageRecorder recorder;
    QVERIFY(dialog.btnOkClick());
    QVERIFY(recorder.Messages.isEmpty());
    QImage picture;
    QVERIFY(picture.load(window.Dir.FilePath(QStringLiteral("график.png"))));
    QCOMPARE(picture.size(), size);
    // The picture covers the days the window's chart shows, the values panel's room not counted.
    const TChartGeometry pictured = ComputeGeometry(size.width(), size.height(), 0);
    // The left edge, the width and the middle height together place the days and the curves, so
    // equal values here mean the same stretch of days at the same scale.
    QCOMPARE(pictured.ChartLeft, before.ChartLeft);
    QCOMPARE(pictured.ChartWidth, before.ChartWidth);
    QCOMPARE(pictured.ChartMidY, before.ChartMidY);
    // The window's chart is as it was.
    QCOMPARE(window.Form->Model().View.Geometry.ChartWidth, before.ChartWidth);
    QCOMPARE(window.Form->Model().View.Geometry.ChartMidY, before.ChartMidY);
    // Every marker stands where the window shows it: its picture's opaque pixels at its place.
    int markers = 0;
    // Counts the markers whose opaque pixels were all found in the picture. Half transparent
    // pixels are left out of the comparison, because they mix with what lies beneath and no longer
    // have the marker's own colour.
    int markersSeen = 0;
    for (const int number : window.Form->Lines().MarkedLines())
        for (const TShownMarker& marker : {LeftMarkerOf(*window.Form, number), RightMarkerOf(*window.Form, number)}) {
            const QImage shown = marker.Picture.toImage();
            const QPoint pos = marker.Rect.topLeft();
            bool same = true;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    // A marker past the chart area's edge is cut there, on the screen as in the picture.
                    if (shown.pixelColor(x, y).alpha() == 255 && picture.rect().contains(pos + QPoint(x, y)))
                        same = same && picture.pixel(pos + QPoint(x, y)) == shown.pixel(x, y);
            ++markers;
            // A bool adds 1 or 0, so one wrong pixel is enough to leave a marker out of the count.
            markersSeen += same;
        }
    // Two markers for each marked line, so 38 stands for 19 lines. Without the fixed number the
    // comparison below would also pass with no marker at all. It has to change when the delivered
    // data marks other lines.
    QCOMPARE(markers, 38);
    QVERIFY2(markersSeen == markers, qPrintable(QString::number(markersSeen)));
}

// With "Отмечать совпадения" on, the picture as the window holds the window's bands; off, none.
void TestExport::chartShowsTheMarkedCoincidences()
{
    Window window;
    window.Form->CoincidenceMarks().MenuItem()->trigger();
    QVERIFY(window.Form->CoincidenceMarks().IsOn());
    // Copied before the export, so the picture is measured against the bands the window showed at
    // that moment.
    const std::vector<TChartCoincidence> bands = window.Form->CoincidenceMarks().Bands();
    QVERIFY(!bands.empty());
    const QString path = window.Dir.FilePath(QStringLiteral("график.png"));
    MessageRecorder recorder;
    QVERIFY(window.Dialog().btnOkClick());
    const QImage marked(path);
    // A reference to the live geometry; it is used just for the bands of the first picture, before
    // the marks are switched off again.
    const TChartGeometry& g = window.Form->Model().View.Geometry;
    // The alpha byte is masked off, so the comparison is of the colour alone, whatever format the
    // loaded image has.
    const auto isBand = [](QRgb pixel) { return (pixel & 0xFFFFFF) == (qRgb(255, 236, 179) & 0xFFFFFF); };
    for (const TChartCoincidence& band : bands) {
        const auto [first, last] = CoincidenceBandEdges(band);
        // The middle of the part of the band inside the chart area. A band from 90 to 110 with the
        // chart starting at 100 is probed at (100 + 110) / 2 = 105. Its own middle, 100, would be
        // right on the chart's edge, and for a band cut further it would be outside.
        const int x =
            static_cast<int>((std::max<double>(first, g.ChartLeft) + std::min<double>(last, g.ChartRight)) / 2);
        int shown = 0;
        for (int y = g.ChartMidY - g.Amplitude; y < g.ChartMidY + g.Amplitude; ++y)
            shown += isBand(marked.pixel(x, y));
        // The column has twice the amplitude in pixels and more than half must have the band's
        // colour, which leaves room for whatever is drawn across it. With an amplitude of 100, at
        // least 101 of the 200 pixels are needed.
        QVERIFY2(shown > g.Amplitude, qPrintable(QString::number(shown)));
    }
    // The same menu item switches the marks off again.
    window.Form->CoincidenceMarks().MenuItem()->trigger();
    TChartExportDialog& dialog = window.Dialog();
    // Another name than before: Dialog() has just filled in the first one, whose file exists by
    // now, and the question about replacing it would end up in the recorder, which must stay
    // empty.
    Control<QLineEdit>(dialog, "edFileName").setText(window.Dir.FilePath(QStringLiteral("без полос.png")));
    QVERIFY(dialog.btnOkClick());
    const QImage plain(window.Dir.FilePath(QStringLiteral("без полос.png")));
    // The whole picture is searched, not just the former places of the bands, so a band drawn
    // anywhere would be noticed.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            QVERIFY(!isBand(plain.pixel(x, y)));
    QVERIFY(recorder.Messages.isEmpty());
}

void TestExport::chartAtAnOwnSize_data()
{
    QTest::addColumn<QString>("file");
    // The extension in capitals also checks that the type is recognised whatever the case of its
    // letters.
    QTest::newRow("png") << "chart.PNG";
    QTest::newRow("svg") << "chart.svg";
    QTest::newRow("pdf") << "chart.pdf";
}

void TestExport::chartAtAnOwnSize()
{
    QFETCH(QString, file);
    Window window;
    TChartExportDialog& dialog = window.Dialog();
    Control<QLineEdit>(dialog, "edFileName").setText(window.Dir.FilePath(file));
    Control<QRadioButton>(dialog, "rbOwnSize").setChecked(true);
    QVERIFY(Control<QLineEdit>(dialog, "edWidth").isEnabled());
    Control<QLineEdit>(dialog, "edWidth").setText(QStringLiteral("1600"));
    // The spaces are deliberate: a number with blanks around it must be taken as 500.
    Control<QLineEdit>(dialog, "edHeight").setText(QStringLiteral(" 500 "));
    MessageRecorder recorder;
    QVERIFY(dialog.btnOkClick());
    QVERIFY(recorder.Messages.isEmpty());
    const QByteArray bytes = window.Dir.Read(file);
    // The part after the last dot in small letters, so chart.PNG goes to the png branch.
    const QString type = file.section(u'.', -1).toLower();
    if (type == u"png") {
        QImage picture;
        QVERIFY(picture.loadFromData(bytes));
        QCOMPARE(picture.size(), QSize(1600, 500));
    } else if (type == u"svg") {
        QSvgRenderer renderer(bytes);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(0, 0, 1600, 500));
    } else {
        // Counts page objects in the raw PDF. The lookahead leaves out /Type /Pages, the node that
        // holds the pages, which would otherwise be counted too and give 2 for a picture on one
        // page. Reading the bytes as Latin-1 turns each into one character, so binary parts do no
        // harm to the search.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        QCOMPARE(QString::fromLatin1(bytes).count(page), 1);
    }
}

void TestExport::chartWriteFailureKeepsDialogOpen()
{
    Window window;
    TChartExportDialog& dialog = window.Dialog();
    // The folder in this path is never made, so the name and type are acceptable and it is the
    // writing itself that fails.
    const QString path = window.Dir.FilePath(QStringLiteral("нет/chart.png"));
    Control<QLineEdit>(dialog, "edFileName").setText(path);
    MessageRecorder recorder;
    // False is what keeps the dialog open; the user gets one message with the full path and can
    // correct the name.
    QVERIFY(!dialog.btnOkClick());
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, QStringLiteral("Невозможно записать в ") + path);
    QCOMPARE(recorder.Messages[0].HelpContext, 3030);
}

void TestExport::chartBrowseTakesTheChosenFile()
{
    Window window;
    TChartExportDialog& dialog = window.Dialog();
    QString asked;
    // Stands in for the system's file dialog and notes which name it was offered. The chosen path
    // is never written to, since the test does not press OK.
    dialog.AskFileName = [&asked](const QString& current) {
        asked = current;
        return QStringLiteral("/tmp/другой.svg");
    };
    dialog.btBrowseClick();
    QCOMPARE(asked, window.Dir.FilePath(QStringLiteral("график.png")));
    QCOMPARE(dialog.FileName(), QStringLiteral("/tmp/другой.svg"));
    // Cancelled: the name stays.
    dialog.AskFileName = [](const QString&) { return QString(); };
    dialog.btBrowseClick();
    QCOMPARE(dialog.FileName(), QStringLiteral("/tmp/другой.svg"));
}

// The browser clicked, its choice made: Enter writes the picture instead of opening the browser again.
void TestExport::chartEnterAfterBrowseWrites()
{
    Window window;
    TChartExportDialog& dialog = window.Dialog();
    const QString chosen = window.Dir.FilePath(QStringLiteral("выбранный.png"));
    int asked = 0;
    dialog.AskFileName = [&](const QString&) {
        ++asked;
        return chosen;
    };
    // The dialog has to be the active window, since the focus and the key press below are checked
    // through the application's real focus widget.
    QVERIFY(ShowActive(dialog));
    QPushButton& browse = Control<QPushButton>(dialog, "btBrowse");
    QTest::mouseClick(&browse, Qt::LeftButton);
    QCOMPARE(asked, 1);
    // The precondition of the test: the focus is on the browse button after the click. Push
    // buttons in a QDialog are auto-default unless told otherwise, so Enter there would normally
    // press that same button.
    QCOMPARE(QApplication::focusWidget(), &browse);
    MessageRecorder recorder;
    QTest::keyClick(&browse, Qt::Key_Return);
    // Still one question asked, so Enter did not go to the browse button; the closed dialog, its
    // result and the picture show that it went to OK.
    QCOMPARE(asked, 1);
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QImage picture;
    QVERIFY(picture.load(chosen));
}

void TestExport::chartReplacingAsks_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Да") << MsgAnswer::Yes << true;
    QTest::newRow("Нет") << MsgAnswer::No << false;
}

void TestExport::chartReplacingAsks()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, replaced);
    Window window;
    TChartExportDialog& dialog = window.Dialog();
    // Puts a file under the name the dialog already holds, with content that is no picture, so it
    // is easy to tell afterwards whether it was replaced.
    window.Dir.Write(QStringLiteral("график.png"), "прежний");
    QVERIFY(ShowActive(dialog));
    // The recorder gives this answer to the question that btnOkClick asks.
    MessageRecorder recorder(answer);
    QCOMPARE(dialog.btnOkClick(), replaced);
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text,
        QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(window.Dir.FilePath(QStringLiteral("график.png"))));
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Question);
    QCOMPARE(recorder.Messages[0].HelpContext, 3030);
    // No has to be the preset button, so that a hasty Enter does not destroy the old file.
    QVERIFY(recorder.Messages[0].DefaultNo);
    QCOMPARE(window.Dir.Read(QStringLiteral("график.png")) != "прежний", replaced);
    // After a No the focus goes to the file name, where another one can be typed at once.
    if (!replaced)
        QCOMPARE(QApplication::focusWidget(), &Control<QLineEdit>(dialog, "edFileName"));
}

void TestExport::listExportButton()
{
    ListWindow list;
    QToolButton* button = &Control<QToolButton>(*list.Window, "sbExport");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Экспорт…"));
    QCOMPARE(HelpContextOf(button), 3031);
    // Beside the help button, not over it.
    QVERIFY(button->geometry().left() > Control<QToolButton>(*list.Window, "SpeedButton3").geometry().right());
    list.Show(2001, 2004, true);
    const QString path = list.Dir.FilePath(QStringLiteral("list.csv"));
    // The first question is answered as cancelled, with an empty name, and the second with the
    // path. So the first click must leave no file and the second must ask again.
    int asked = 0;
    list.Window->ListExport().AskFile = [&](const QString&) {
        ++asked;
        return asked == 1 ? QString() : path;
    };
    button->click();
    QVERIFY(!QFile::exists(path));
    button->click();
    QCOMPARE(asked, 2);
    // One record for each entry and one for the header. Note rows add none, because a note goes
    // into a field of its entry.
    QCOMPARE(CsvRecords(list.Dir.Read(QStringLiteral("list.csv"))).size(), list.Rows().EntryCount() + 1);
}

// With windows shown in the settings each event spans its window; the reminder asked for is in every event, and a
// cancelled question writes nothing.
void TestExport::listCalendarHasWindowsAndReminder()
{
    ListWindow list;
    // Written when the window already exists, so the setting has to be read after the window's
    // construction for the events to get their windows.
    list.Dir.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\nflPointWindows=1\r\n");
    list.Show(2001, 2004, false);
    const QString path = list.Dir.FilePath(QStringLiteral("list.ics"));
    list.Window->ListExport().AskFile = [&](const QString&) { return path; };
    // An empty optional is the cancelled question and stops the export. Any number goes on with
    // it, even 0, as the last test shows.
    list.Window->ListExport().AskAlarm = [] { return std::nullopt; };
    Control<QToolButton>(*list.Window, "sbExport").click();
    QVERIFY(!QFile::exists(path));
    list.Window->ListExport().AskAlarm = [] { return 30; };
    MessageRecorder recorder;
    Control<QToolButton>(*list.Window, "sbExport").click();
    QVERIFY(recorder.Messages.isEmpty());
    const QByteArray calendar = list.Dir.Read(QStringLiteral("list.ics"));
    const qsizetype entries = list.Rows().EntryCount();
    // The counts below are compared with this number, so it must be well above zero for them to
    // prove anything.
    QVERIFY(entries > 10);
    QCOMPARE(calendar.count("BEGIN:VEVENT\r\n"), entries);
    // The line break in front ties the match to the start of a line. One end for each event shows
    // that the events span a time.
    QCOMPARE(calendar.count("\r\nDTEND:"), entries);
    QCOMPARE(calendar.count("BEGIN:VALARM\r\n"), entries);
    // In iCalendar a negative duration triggers the alarm before the event's start, so the answer
    // 30 becomes 30 minutes ahead.
    QCOMPARE(calendar.count("TRIGGER:-PT30M\r\n"), entries);
}

void TestExport::listTextIsWhatTheWindowShows()
{
    ListWindow list;
    list.Show(2001, 2004, true);
    list.Edit(0, QStringLiteral("изменено пользователем"));
    // The empty row between entries can be typed into as well, and what is typed there belongs to
    // the text export.
    list.Edit(list.RowOf(TKritPointRows::TRowKind::Empty), QStringLiteral("и здесь"));
    MessageRecorder recorder;
    QVERIFY(list.Window->ListExport().ExportTo(list.Dir.FilePath(QStringLiteral("list.txt"))));
    QVERIFY(recorder.Messages.isEmpty());
    QString shown = list.Window->ListText() + u'\n';
    // The file ends its lines with CR LF, the last one included: a list of a and b is written as
    // a, CR LF, b, CR LF. The line feed added above gives the last line its end.
    const QByteArray expected = shown.replace(u'\n', QStringLiteral("\r\n")).toUtf8();
    QCOMPARE(list.Dir.Read(QStringLiteral("list.txt")), expected);
    // Checks the expected text itself. If the edit had not reached ListText, file and expectation
    // could still agree without it.
    QVERIFY(expected.startsWith(QStringLiteral("изменено пользователем\r\n").toUtf8()));
}

void TestExport::listCsvAndCalendarSeeTheEdits()
{
    ListWindow list;
    list.Show(2001, 2004, true);
    // Taken before the edits, so the counts expected below start from the list as it was built.
    const qsizetype entries = list.Rows().EntryCount();
    QVERIFY(entries > 4);
    // The first entry's date changed, the second's line emptied, a note line of a Mars maximum rewritten.
    list.Edit(0, list.Rows().LineAt(0).replace(0, 2, QStringLiteral("28")));
    // The search starts at row 1 because row 0 is the first entry.
    const int second = list.RowOf(TKritPointRows::TRowKind::Entry, 1);
    list.Edit(second, QString());
    int note = list.RowOf(TKritPointRows::TRowKind::Note);
    // Goes past the notes of entries 0 and 1, since one has its date changed and the other is
    // emptied; the note to rewrite must belong to an untouched entry after both. The loop also
    // ends when no note row is left, and the check below then fails.
    while (note >= 0 && list.Rows().PlaceAt(note).Entry < 2)
        note = list.RowOf(TKritPointRows::TRowKind::Note, note + 1);
    QVERIFY(note > 0);
    list.Edit(note, QStringLiteral("новая, \"своя\" заметка"));
    const auto noteEntry = static_cast<size_t>(list.Rows().PlaceAt(note).Entry);
    MessageRecorder recorder;
    QVERIFY(list.Window->ListExport().ExportTo(list.Dir.FilePath(QStringLiteral("list.csv"))));
    QVERIFY(list.Window->ListExport().ExportTo(list.Dir.FilePath(QStringLiteral("list.ics"))));
    QVERIFY(recorder.Messages.isEmpty());
    const QList<QStringList> records = CsvRecords(list.Dir.Read(QStringLiteral("list.csv")));
    // One entry less for the emptied line, one record more for the header.
    QCOMPARE(records.size(), entries - 1 + 1);
    // The shown line begins with the day and the ISO date ends with it, so the 28 typed at the
    // front of the line appears at the end of the field.
    QCOMPARE(records[1][0].right(2), QStringLiteral("28"));
    const TKritPointList& built = list.Rows().Entries();
    // The emptied entry is gone: the next record is the third entry.
    QCOMPARE(records[2][1], IsoTimeText(built.MomentOf(2)));
    QCOMPARE(records[2][2], built.LabelOf(2).LineName);
    // The rewritten note line stands in its entry's note, the other line as it was.
    // One entry fewer before it, and the header row.
    const QStringList& edited = records[static_cast<qsizetype>(noteEntry)];
    // Header and emptied entry cancel out, so an entry's number is also its record's: the header
    // is record 0, entry 0 is record 1, entry 1 is gone and entry 2 is record 2. The field also
    // shows that commas and quotes typed by the user survive the CSV quoting.
    QCOMPARE(edited[4], QStringLiteral("новая, \"своя\" заметка\nвторая"));
    QCOMPARE(CalendarEvents(list.Dir.Read(QStringLiteral("list.ics"))), int(entries - 1));
}

// In the coincidence mode each shown coincidence is one calendar event from its first to its last moment,
// its entries in the description; the CSV numbers each entry's coincidence. A second export gives the same UIDs.
void TestExport::listExportsTakeTheShownCoincidences()
{
    ListWindow list;
    // Forty years, so that the two lines meet more than once; the test needs several coincidences
    // to check their numbering and order.
    list.Show(2001, 2041, true);
    list.Rows().SetView(TKritPointFilter{}, true, TCoincidenceRule{240, 2}, &list.Model);
    QVERIFY(list.Rows().ShowsCoincidences());
    const qsizetype clusters = list.Rows().CoincidenceCount();
    QVERIFY(clusters > 1);
    // Each coincidence's member entries, in the order shown.
    std::vector<std::vector<size_t>> members;
    // Each header row opens a group and the entry rows after it join the last group opened. This
    // rests on the rows starting with a header, as back() needs a group to be there. Note and
    // empty rows are passed over.
    for (int row = 0; row < list.Rows().rowCount(); ++row)
        if (list.Rows().IsCoincidenceHeader(row))
            members.emplace_back();
        else if (list.Rows().PlaceAt(row).Kind == TKritPointRows::TRowKind::Entry)
            members.back().push_back(static_cast<size_t>(list.Rows().PlaceAt(row).Entry));
    // The groups gathered from the rows must agree with the model's own count before they serve as
    // the expectation for both files.
    QCOMPARE(qsizetype(members.size()), clusters);
    const TKritPointList& built = list.Rows().Entries();
    MessageRecorder recorder;
    QVERIFY(list.Window->ListExport().ExportTo(list.Dir.FilePath(QStringLiteral("list.csv"))));
    QVERIFY(list.Window->ListExport().ExportTo(list.Dir.FilePath(QStringLiteral("list.ics"))));
    QVERIFY(recorder.Messages.isEmpty());

    const QList<QStringList> records = CsvRecords(list.Dir.Read(QStringLiteral("list.csv")));
    // value() gives an empty list for a missing record, so a short file fails the comparison
    // instead of reading past the end. The sixth column is the coincidence.
    QCOMPARE(records.value(0), QStringList({"Дата", "Время", "Линия", "Точка", "Заметка", "Совпадение"}));
    // Runs on through all the groups, starting behind the header. Groups of 2 and 3 entries use
    // the records 1 to 5 and leave it at 6, which must then be the number of records.
    qsizetype record = 1;
    for (size_t c = 0; c < members.size(); ++c)
        for (size_t entry : members[c]) {
            const QStringList& fields = records.value(record++);
            QCOMPARE(fields.size(), 6);
            QCOMPARE(fields[1], IsoTimeText(built.MomentOf(entry)));
            QCOMPARE(fields[2], built.LabelOf(entry).LineName);
            // The coincidences are numbered from 1 in the file, from 0 here.
            QCOMPARE(fields[5], QString::number(c + 1));
        }
    QCOMPARE(records.size(), record);

    // Reads and parses the file anew at each call, so the second call sees the second export. The
    // pointer frees the tree with libical's own function.
    const auto events = [&list] {
        const QByteArray bytes = list.Dir.Read(QStringLiteral("list.ics"));
        return std::unique_ptr<icalcomponent, void (*)(icalcomponent*)>(
            icalparser_parse_string(bytes.constData()), icalcomponent_free);
    };
    const auto calendar = events();
    QVERIFY(calendar);
    QCOMPARE(icalcomponent_count_components(calendar.get(), ICAL_VEVENT_COMPONENT), int(clusters));
    QStringList uids;
    size_t c = 0;
    // libical keeps the position of this walk inside the calendar component, so nothing in the
    // loop may start another walk over the same calendar. The counter c goes along with the
    // events, which therefore must come in the order the coincidences are shown.
    for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), ++c) {
        // The members are gathered in the order shown, so the first and the last of them give the
        // start and the end of the event.
        const TDateDan first = built.MomentOf(members[c].front());
        const TDateDan last = built.MomentOf(members[c].back());
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const icaltimetype end = icalcomponent_get_dtend(event);
        QCOMPARE(QDateTime(QDate(start.year, start.month, start.day), QTime(start.hour, start.minute, start.second)),
            QDateTime(QDate(first.Year, first.Month, first.Day), QTime(first.Hour, first.Min, first.Sec)));
        QCOMPARE(QDateTime(QDate(end.year, end.month, end.day), QTime(end.hour, end.minute, end.second)),
            QDateTime(QDate(last.Year, last.Month, last.Day), QTime(last.Hour, last.Min, last.Sec)));
        const QString description = QString::fromUtf8(icalcomponent_get_description(event));
        // The lines are trimmed because just their text has to be in the description, not the
        // blanks around it.
        for (size_t entry : members[c])
            QVERIFY2(description.contains(built.Line(entry).trimmed()), qPrintable(description));
        QVERIFY(QString::fromUtf8(icalcomponent_get_summary(event)).startsWith(QStringLiteral("Совпадение, линий: ")));
        uids << QString::fromUtf8(icalcomponent_get_uid(event));
    }
    // A set drops duplicates, so equal sizes mean that no two events share a UID.
    QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), uids.size());
    QVERIFY(list.Window->ListExport().ExportTo(list.Dir.FilePath(QStringLiteral("list.ics"))));
    // The UID must not depend on the moment of the export: a calendar program that imports the
    // file again knows an event by it and can update it instead of adding a second one.
    const auto again = events();
    QCOMPARE(
        QString::fromUtf8(icalcomponent_get_uid(icalcomponent_get_first_component(again.get(), ICAL_VEVENT_COMPONENT))),
        uids.front());
}

void TestExport::listExportRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type") << "list.doc"
                                  << "Тип файла задается расширением: .txt, .csv или .ics.";
    // The %1 is filled with the full path in the test, as the working folder is not known here.
    QTest::newRow("no such folder") << "нет/list.txt"
                                    << "Невозможно записать в %1";
}

void TestExport::listExportRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    ListWindow list;
    list.Show(2001, 2002, false);
    const QString path = list.Dir.FilePath(file);
    MessageRecorder recorder;
    QVERIFY(!list.Window->ListExport().ExportTo(path));
    QCOMPARE(recorder.Messages.size(), 1);
    // Just the message with a placeholder gets the path.
    QCOMPARE(recorder.Messages[0].Text, message.contains(u'%') ? message.arg(path) : message);
    QCOMPARE(recorder.Messages[0].HelpContext, 3031);
    QVERIFY(!QFile::exists(path));
}

void TestExport::listCalendarTellsOfLeftOutPoints()
{
    ListWindow list;
    // Has to come before Show, which counts its days from this date. The interval below then runs
    // from year -3 to year 4, with points on both sides of year 1.
    list.Model.Person().Birth = Date(-10, 1, 1);
    list.Show(-3, 4, false);
    const qsizetype entries = list.Rows().EntryCount();
    MessageRecorder recorder;
    // Leaving some points out is still a success: the file is written, and a warning goes with it.
    QVERIFY(list.Window->ListExport().ExportTo(list.Dir.FilePath(QStringLiteral("list.ics"))));
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Warning);
    QCOMPARE(recorder.Messages[0].HelpContext, 3031);
    const int written = CalendarEvents(list.Dir.Read(QStringLiteral("list.ics")));
    // Both bounds matter: at least one point was written and at least one left out, otherwise the
    // message would not be put to the test.
    QVERIFY(written > 0 && written < entries);
    QVERIFY(recorder.Messages[0].Text.contains(QString::number(entries - written)));
}

void TestExport::listOfNothingWritesNoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("view");
    // The three formats must behave alike on an empty list, so each gets a row; the other reasons
    // for an empty export are tried with one format each.
    for (const char* file : {"list.txt", "list.csv", "list.ics"})
        QTest::newRow(qPrintable(QStringLiteral("empty interval, ") + file)) << file << "empty";
    QTest::newRow("no kind of point kept") << "list.ics"
                                           << "filtered";
    QTest::newRow("no coincidence") << "list.ics"
                                    << "coincidences";
    QTest::newRow("every entry line emptied") << "list.csv"
                                              << "emptied";
    QTest::newRow("calendar of years before 1") << "list.ics"
                                                << "ancient";
}

// A list without entries writes no file, and an old file of that name stays; the user is told why.
void TestExport::listOfNothingWritesNoFile()
{
    QFETCH(QString, file);
    QFETCH(QString, view);
    ListWindow list;
    if (view == u"ancient")
        list.Model.Person().Birth = Date(-10, 1, 1);
    // The years are -2 to -1 for the ancient view, 2001 to 2001 for the empty one, an interval of
    // no length, and 2001 to 2003 for the rest.
    list.Show(view == u"ancient" ? -2 : 2001, view == u"empty" ? 2001 : view == u"ancient" ? -1 : 2003, false);
    const qsizetype built = list.Rows().EntryCount();
    // Apart from the empty interval there are entries built, so it is the filter, the rule, the
    // edits or the format that leaves nothing to write.
    QCOMPARE(built > 0, view != u"empty");
    if (view == u"filtered") {
        TKritPointFilter none;
        // With no kind of point allowed the filter hides each entry, though the list itself still
        // holds them.
        none.Kinds = 0;
        list.Rows().SetView(none, false, TCoincidenceRule{}, &list.Model);
    } else if (view == u"coincidences") {
        list.Rows().SetView(TKritPointFilter{}, true, TCoincidenceRule{1, 2}, &list.Model);
    } else if (view == u"emptied") {
        // Blanks alone must count as an emptied line, just like the empty text used in the CSV
        // test.
        for (int row = 0; row < list.Rows().rowCount(); ++row)
            if (list.Rows().PlaceAt(row).Kind == TKritPointRows::TRowKind::Entry)
                list.Edit(row, QStringLiteral("   "));
    }
    list.Dir.Write(file, "old");
    MessageRecorder recorder;
    QVERIFY(!list.Window->ListExport().ExportTo(list.Dir.FilePath(file)));
    QCOMPARE(recorder.Messages.size(), 1);
    // In the ancient case the text is given the number of points built, because the calendar could
    // take none of them; in the other cases nothing was left out and the number is 0.
    QCOMPARE(recorder.Messages[0].Text, NothingToExportText(view == u"ancient" ? built : 0));
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Warning);
    QCOMPARE(recorder.Messages[0].HelpContext, 3031);
    QCOMPARE(list.Dir.Read(file), QByteArray("old"));
}

void TestExport::listCommandOnItsOwn()
{
    ListWindow list;
    // An empty store that exists. The table of the last test shows that without a store file the
    // place of an export is not kept for the next session.
    list.Dir.Write(QStringLiteral("store"), QByteArray());
    // A model of its own, apart from the one in the list window, so the command is tested with no
    // more than what is handed to it here.
    TKritPointListModel rows;
    const double birth = DateToJD(list.Model.Person().Birth);
    rows.SetEntries(*BuildKritPointList(list.Model, list.Model.Person(), DateToJD(Date(2001, 1, 1)) - birth,
                        DateToJD(Date(2002, 1, 1)) - birth),
        nullptr);
    QWidget owner;
    TListExportCommand command({&owner, &rows, list.Dir.Path(), list.Dir.FilePath(QStringLiteral("store"))});
    const QString first = list.Dir.FilePath(QStringLiteral("критические точки.txt"));
    // With nothing stored yet the start is the default name in the working folder.
    QCOMPARE(command.StartFile(), first);

    QToolButton* button = command.AddButton(&owner);
    QCOMPARE(button->objectName(), QStringLiteral("sbExport"));
    QCOMPARE(HelpContextOf(button), 3031);

    // Collects the name each run offers. The first run offers the default, the second the file
    // just written, so the command remembers its last target.
    QStringList offered;
    const QString path = list.Dir.FilePath(QStringLiteral("own.txt"));
    command.AskFile = [&](const QString& start) {
        offered << start;
        return path;
    };
    MessageRecorder recorder;
    command.Run();
    // The file exists at this second run, yet the recorder stays empty: Run writes over the file
    // that AskFile returned without a further question.
    command.Run();
    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(offered, QStringList({first, path}));
    QStringList shown;
    // Each row of the model, empty ones included, is one line ending in CR LF in the text file.
    for (int row = 0; row < rows.rowCount(); ++row)
        shown << rows.LineAt(row) + QStringLiteral("\r\n");
    QCOMPARE(list.Dir.Read(QStringLiteral("own.txt")), shown.join(QString()).toUtf8());
}

void TestExport::listDialogStartsWhereTheLastExportWent_data()
{
    QTest::addColumn<bool>("store");         // whether the window-place store exists
    QTest::addColumn<bool>("closedStore");   // its folder closed to writing while the list is exported
    QTest::addColumn<QString>("exported");   // the file exported in the first session, in the working folder
    QTest::addColumn<bool>("removeFolder");  // the export's folder taken away before the next session
    QTest::addColumn<bool>("startsThere");   // the next session's dialog starts at that file, not the default
    QTest::newRow("to another folder") << true << false << "списки/мой список.csv" << false << true;
    // Blanks, a percent sign, a hash and an equals sign could be altered or cut off by the way the
    // store writes its values; the path has to come back unchanged.
    QTest::newRow("a name of odd characters") << true << false << "a%20b = #1 .ics" << false << true;
    QTest::newRow("its folder since removed") << true << false << "списки/мой список.csv" << true << false;
    // An export that was refused wrote nothing, so its path must not become the next start.
    QTest::newRow("a refused type") << true << false << "список.doc" << false << false;
    QTest::newRow("no store") << false << false << "списки/мой список.csv" << false << false;
    QTest::newRow("a store that cannot be replaced") << true << true << "списки/мой список.csv" << false << false;
}

void TestExport::listDialogStartsWhereTheLastExportWent()
{
    QFETCH(bool, store);
    QFETCH(bool, closedStore);
    QFETCH(QString, exported);
    QFETCH(bool, removeFolder);
    QFETCH(bool, startsThere);
    ListWindow list;
    const QString storePath = list.Dir.FilePath(QStringLiteral("store"));
    if (store)
        list.Dir.Write(QStringLiteral("store"), QByteArray());
    // The folder is made for each row, since the export does not create a missing one, as
    // listExportRefuses shows.
    QVERIFY(QDir(list.Dir.Path()).mkpath(QStringLiteral("списки")));
    list.Show(2001, 2002, false);
    const QString path = list.Dir.FilePath(exported);
    list.Window->ListExport().AskFile = [&](const QString&) { return path; };
    // Needed for the row with a calendar file, where the reminder is asked for; an answer has to
    // be there or the export would wait for a user.
    list.Window->ListExport().AskAlarm = [] { return 0; };
    {
        // An optional, so that the permissions are obeyed just in the row with the closed store
        // and just as long as the export runs.
        std::optional<FilePermissionsForRoot> obeyPermissions;
        if (closedStore) {
            QVERIFY(QFile::setPermissions(storePath, QFile::ReadOwner));
            // Closing the file alone is not enough, as a store can also be replaced by a new file
            // in the folder. The list itself goes to a subfolder with its own permissions and can
            // still be written.
            QVERIFY(QFile::setPermissions(list.Dir.Path(), QFile::ReadOwner | QFile::ExeOwner));
            obeyPermissions.emplace();
            // Permission bits do not stop every process, root above all. Opening for appending
            // tries the power to write without cutting the file; if it succeeds, the row cannot
            // show anything and is skipped.
            if (QFile(storePath).open(QIODevice::WriteOnly | QIODevice::Append))
                QSKIP("this process may write a file closed to writing and cannot give that power up");
        }
        MessageRecorder recorder;
        Control<QToolButton>(*list.Window, "sbExport").click();
        // Whether the name has a known list type decides what to expect: a file and no message, or
        // no file and one message.
        const bool written = ListFormatOfFile(path).has_value();
        // The list is written all the same, and the store's failure is not the user's concern.
        QCOMPARE(QFile::exists(path), written);
        QCOMPARE(recorder.Messages.size(), written ? 0 : 1);
        obeyPermissions.reset();
        if (closedStore)
            for (const QString& opened : {list.Dir.Path(), storePath})
                QVERIFY(QFile::setPermissions(opened, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    if (removeFolder)
        QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());

    // The next session: a window made anew over the same folder and store.
    list.Window.reset();
    list.Window = std::make_unique<TCritPointsWindow>(list.Model, list.ChartFont, list.Interval, storePath);
    list.Show(2001, 2002, false);
    QString offered;
    list.Window->ListExport().AskFile = [&](const QString& start) {
        offered = start;
        // Cancels the export: in this session just the offered name matters.
        return QString();
    };
    Control<QToolButton>(*list.Window, "sbExport").click();
    QCOMPARE(offered, startsThere ? path : list.Dir.FilePath(QStringLiteral("критические точки.txt")));
    // The export neither creates a store that was not there nor removes one that was.
    QCOMPARE(QFile::exists(storePath), store);
}

// Supplies main() with an application object, which widgets need before they can be built. The moc
// file below is included because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
