/*
 * Tests a tool window that lists where periodic lines reach their start, maximum, middle and
 * minimum within a span of time, together with its notes, printing, exports, font size and stored
 * geometry. Each test builds its own fixture, then fills the list either from dates, through the
 * interval dialog and ApplyInterval, or from day counts, through ShowKritPoints. Results are read
 * back as list text, model rows, painted texts, files or recorded messages. The store must exist
 * before the window is created, and lines and notes must be in the model before a list is built.
 * Without notes an entry takes two rows, its text and an empty one, and many expected counts and
 * row indexes rest on that.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DateKit.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "IntervalDialog.h"
#include "IntervalKit.h"
#include "Line.h"
#include "ListExportCommand.h"
#include "MessageRecorder.h"
#include "RecordingDevice.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// A chart with lines set directly, its interval dialog and, once made, the list window.
struct Fixture {
    // Members are destroyed in reverse order, so the window goes first. Its destructor writes the
    // font size to the store, and it works with the model, font and dialog declared above it, so
    // Window has to stay the last member.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    QFont ChartFont{QStringLiteral("DejaVu Sans"), 11};
    TIntervalDialog Interval;
    std::unique_ptr<TCritPointsWindow> Window;

    // A null pointer leaves the store file out altogether, while a pointer to an empty array
    // creates an empty file. The window tells the two apart: with an empty store its font size
    // falls back to the chart font's 11, without a store it stays 0.
    explicit Fixture(const QByteArray* store = nullptr)
    {
        // Has to happen before Window is made, because geometry and font size are read from the
        // store at creation.
        if (store)
            Dir.Write(QStringLiteral("store"), *store);
        // The cycles count from this date. With period 100 the four points come 25 days apart: 1
        // January, 26 January, 20 February and 16 March 2000, then 10 April starts the next cycle.
        Model.Person().Birth = Date(2000, 1, 1);
        Model.Person().Name = QStringLiteral("Иванов  1.1.2000  0:0:0");
        Window = std::make_unique<TCritPointsWindow>(Model, ChartFont, Interval, StorePath());
    }

    QString StorePath() const { return Dir.FilePath(QStringLiteral("store")); }

    // A line gives 4 points per period as it stands, 8 with eighths and 32 with all. The model
    // holds the line through a pointer, so the returned reference stays valid when later calls
    // make the list grow.
    TLine& AddLine(int number, const QString& name, double period, bool eighths = false, bool all = false)
    {
        auto line = std::make_unique<TLine>(number);
        line->Data.Period = period;
        line->Data.Name = name;
        // "all" has to switch on the eighths too: the 32 points are 4 quarters, 4 further eighths,
        // 8 further sixteenths and 16 further thirty-seconds.
        line->Data.flDopLine_8 = eighths || all;
        line->Data.flDopLine_16 = all;
        line->Data.flDopLine_32 = all;
        Model.LineList.push_back(std::move(line));
        return *Model.LineList.back();
    }

    // The interval command after the dialog closed with OK on these dates.
    void ShowInterval(const TDateDan& start, const TDateDan& end, bool notes = false)
    {
        // A failed QVERIFY returns from this helper and skips ApplyInterval, but the calling test
        // runs on with its failure already recorded, so follow-up failures there may be mere
        // consequences.
        QVERIFY(EnterInterval(Interval, {start.Year, start.Month, start.Day, end.Year, end.Month, end.Day}, notes));
        Window->ApplyInterval();
    }

    // Empty rows are kept, so indexes here equal row numbers in the list model. An empty list text
    // splits into one empty string, not into none, which is why tests for an empty list compare
    // ListText itself.
    QStringList Lines() const { return Window->ListText().split(u'\n'); }
};

constexpr qint64 Megabyte = 1024 * 1024;

// The memory a list may take, set for one test.
struct MemoryBudget {
    // The budget is a global setting that outlives the fixture. Resetting it in the destructor
    // also covers a test that returns early from a failed check, so the next test starts with the
    // default again.
    explicit MemoryBudget(qint64 bytes) { SetKritPointMemoryBudget(bytes); }
    ~MemoryBudget() { SetKritPointMemoryBudget(std::nullopt); }
    // A copy would reset the budget on its own destruction, while the test holding the original
    // still depends on it.
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;
};

// Makes a count findable whatever characters group its digits: "112 000" becomes "112000".
// Separate numbers in one message run together, so callers look for a part or a prefix and do not
// compare for equality.
QString Digits(const QString& text)
{
    return QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

// Pages of a PDF file: page objects, not the page tree.
int PdfPages(const QByteArray& pdf)
{
    // The lookahead rejects the "s" of "/Pages", the type of the tree nodes, which would otherwise
    // raise the count. Reading the file as Latin-1 maps every byte to one character, so binary
    // streams do not disturb the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// The texts drawn at each base line of a recorded page run, in drawing order.
QStringList TextsAt(const RecordingDevice::Drawing& drawn, int x)
{
    // The x position tells the kinds of text apart: list lines start at the left margin, 236 in
    // these tests, while titles are centred and page numbers stand at the right. The comparison is
    // exact, so the expected x must be computed with the same font metrics and rounding as the
    // painting.
    QStringList texts;
    for (const RecordingDevice::Text& text : drawn.Texts)
        if (text.At.x() == x)
            texts << text.Content;
    return texts;
}
}  // namespace

// Qt Test calls initTestCase first and then the test slots in the order declared here. A slot
// ending in _data is no test itself: it supplies the table for the slot of the same name, which
// then runs once per row and gets its values through QFETCH. A new test has to be declared among
// these slots, or it is not run.
class TestCritPointsWindow : public QObject {
    Q_OBJECT
private slots:
    // The program finds its help file in the working directory; the tests read the delivered one.
    void initTestCase() { HelpWindow()->SetHelpFile(QStringLiteral(KELVORA_DATA "/Kelvora.hlp")); }
    void formAsDesigned();
    void comparedPersonsListedWithTheirNames();
    void listFormat_data();
    void listFormat();
    void endDateNotCovered();
    void emptyInterval_data();
    void emptyInterval();
    void notesUnderEntries_data();
    void notesUnderEntries();
    void hiddenLinesListedToo();
    void fontSizeEnter_data();
    void fontSizeEnter();
    void fontSizeResizesRows();
    void intervalCommandUsesChartFont();
    void intervalCommandCancelKeepsList();
    void storeReadAtCreation_data();
    void storeReadAtCreation();
    void fontSizeWrittenAtDestruction_data();
    void fontSizeWrittenAtDestruction();
    void closingOnlyHides();
    void warnsAboveLimit_data();
    void warnsAboveLimit();
    void refusesAboveMaximum();
    void cancelledBuildKeepsList();
    void cancelNearTheEnd();
    void noteLinesCountAsRows_data();
    void noteLinesCountAsRows();
    void editedLineKept();
    void printsPagesAt600Dpi();
    void printWrapsLongLines();
    void printShortListToPdf();
    void printToUnwritableFile();
    void f1PrintsOnlyFromWindowItself();
    void lineNamesShownWithoutDirectionControls_data();
    void lineNamesShownWithoutDirectionControls();
};

void TestCritPointsWindow::formAsDesigned()
{
    Fixture f;
    TCritPointsWindow& w = *f.Window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Критические точки"));
    QVERIFY(w.isWindow());
    QCOMPARE(w.windowType(), Qt::Tool);
    QVERIFY(!w.isModal());
    // The fixture wrote no store, so these are the built-in size and place. They are checked
    // before show(), since a window manager may move or resize a window once it is on the screen.
    QCOMPARE(w.size(), QSize(249, 480));
    QCOMPARE(w.pos(), QPoint(301, 138));
    QCOMPARE(HelpContextOf(&w), 500);
    QCOMPARE(Control<QFrame>(w, "Panel1").height(), 33);
    QCOMPARE(Control<QToolButton>(w, "sbPrint").toolTip(), QStringLiteral("Печать "));
    QCOMPARE(Control<QToolButton>(w, "SpeedButton2").toolTip(), QStringLiteral("Задание интервала просмотра"));
    QCOMPARE(Control<QLineEdit>(w, "edFontSize").toolTip(), QStringLiteral("Размер шрифта"));
    QCOMPARE(Control<QToolButton>(w, "SpeedButton3").toolTip(), QStringLiteral("Справка"));
    QCOMPARE(Control<QLineEdit>(w, "edFontSize").width(), 25);
    for (QToolButton* b : {&Control<QToolButton>(w, "sbPrint"), &Control<QToolButton>(w, "SpeedButton2"),
             &Control<QToolButton>(w, "SpeedButton3")}) {
        QVERIFY(b->autoRaise());
        QVERIFY(!b->icon().isNull());
    }
    for (QWidget* part : {static_cast<QWidget*>(&Control<QLineEdit>(w, "edFontSize")),
             static_cast<QWidget*>(&Control<QListView>(w, "Memo1"))})
        QCOMPARE(HelpContextOf(part), 500);
    QCOMPARE(Control<QListView>(w, "Memo1").objectName(), QStringLiteral("Memo1"));
    // With uniform sizes the view measures one row for all of them, which matters for lists of
    // hundreds of thousands of rows. The price is that a font change has to renew that one size,
    // which fontSizeResizesRows checks.
    QVERIFY(Control<QListView>(w, "Memo1").uniformItemSizes());
    QCOMPARE(w.ListText(), QString());
    QCOMPARE(w.ListModel()->rowCount(), 0);

    // The list fills what the tool bar leaves; the tool bar's controls lie in it side by side.
    w.show();
    // Layouts are settled when the window is shown, so child geometries are compared only after it
    // is exposed. From here on sizes are taken from the window itself, not from the designed 249
    // by 480.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(Control<QFrame>(w, "Panel1").geometry(), QRect(0, 0, w.width(), 33));
    QCOMPARE(Control<QListView>(w, "Memo1").geometry(), QRect(0, 33, w.width(), w.height() - 33));
    const QList<QWidget*> tools{&Control<QToolButton>(w, "sbPrint"), &Control<QToolButton>(w, "SpeedButton2"),
        &Control<QLineEdit>(w, "edFontSize"), &Control<QToolButton>(w, "SpeedButton3")};
    // The tools are given from left to right. Each must lie wholly inside the panel, and the right
    // edge of one must come before the left edge of the next, so neither overlap nor a changed
    // order passes.
    for (int i = 0; i < tools.size(); ++i) {
        QVERIFY2(Control<QFrame>(w, "Panel1").contentsRect().contains(tools[i]->geometry()),
            qPrintable(tools[i]->objectName()));
        if (i > 0)
            QVERIFY(tools[i - 1]->geometry().right() < tools[i]->geometry().left());
    }
}

void TestCritPointsWindow::listFormat_data()
{
    QTest::addColumn<TDateDan>("birth");
    QTest::addColumn<TDateDan>("start");
    QTest::addColumn<TDateDan>("end");
    QTest::addColumn<QStringList>("lines");
    // The two spaces at the end of each entry belong to the format and are compared too.
    const QString n = QStringLiteral("  00:00:00  Name начало  ");
    const QString x = QStringLiteral("  00:00:00  Name макс.  ");
    const QString m = QStringLiteral("  00:00:00  Name середина  ");
    const QString i = QStringLiteral("  00:00:00  Name мин.  ");
    // The interval has 366 days with a point every 25, so the entries lie on days 0 to 350: 15 of
    // them, in 30 rows. Day 375 would fall in January 2001, beyond the end.
    QTest::newRow("year 2000, period 100")
        << Date(2000, 1, 1) << Date(2000, 1, 1) << Date(2001, 1, 1)
        << QStringList{"01.01.2000" + n, "", "26.01.2000" + x, "", "20.02.2000" + m, "", "16.03.2000" + i, "",
               "10.04.2000" + n, "", "05.05.2000" + x, "", "30.05.2000" + m, "", "24.06.2000" + i, "", "19.07.2000" + n,
               "", "13.08.2000" + x, "", "07.09.2000" + m, "", "02.10.2000" + i, "", "27.10.2000" + n, "",
               "21.11.2000" + x, "", "16.12.2000" + m, ""};
    // Years are written without padding, so 987 stays three digits wide.
    QTest::newRow("year below 1000") << Date(987, 1, 1) << Date(987, 1, 1) << Date(987, 1, 2)
                                     << QStringList{"01.01.987" + n, ""};
    // A negative year keeps its sign in the date, and the cycle still starts on the day of birth,
    // 15 March.
    QTest::newRow("negative year") << Date(-44, 3, 15) << Date(-44, 3, 1) << Date(-44, 4, 1)
                                   << QStringList{"15.03.-44" + n, ""};
    // Cycles run backwards from the birth as well. 7 December 1999 is 25 days before it, which is
    // day 75 of the preceding cycle and therefore a minimum. The point before that, on 12
    // November, lies ahead of the start.
    QTest::newRow("start before birth") << Date(2000, 1, 1) << Date(1999, 12, 1) << Date(2000, 1, 2)
                                        << QStringList{"07.12.1999" + i, "", "01.01.2000" + n, ""};
}

void TestCritPointsWindow::listFormat()
{
    QFETCH(TDateDan, birth);
    QFETCH(TDateDan, start);
    QFETCH(TDateDan, end);
    QFETCH(QStringList, lines);
    Fixture f;
    // Replaces the fixture's birth date before the list is built, so that the cycle of each row
    // starts on its own date.
    f.Model.Person().Birth = birth;
    f.AddLine(6, QStringLiteral("Name"), 100);
    f.ShowInterval(start, end);
    // Every entry is followed by one empty line, the last one too.
    QCOMPARE(f.Lines(), lines);
    // The model must agree with the joined text: as many rows as strings, the closing empty one
    // included.
    QCOMPARE(f.Window->ListModel()->rowCount(), static_cast<int>(lines.size()));
}

void TestCritPointsWindow::endDateNotCovered()
{
    Fixture f;
    // Period 1 with eighths puts a point every three hours, so the 7/8 point falls at 21:00 and a
    // wrongly included end date would show at once at 00:00.
    f.AddLine(6, QStringLiteral("Сутки"), 1, true);
    f.ShowInterval(Date(2001, 1, 1), Date(2001, 1, 31));
    const QStringList lines = f.Lines();
    QVERIFY(lines.first().startsWith(QStringLiteral("01.01.2001  00:00:00  Сутки")));
    // The last point lies on 30 January, the 7/8 point at 21:00; nothing of 31 January.
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("30.01.2001  21:00:00  Сутки 7/8  "));
    QVERIFY(!f.Window->ListText().contains(QStringLiteral("31.01.2001")));
    // The end is exclusive: 1 to 30 January makes 30 days of 8 points, 240 entries.
    QCOMPARE(f.Window->ListModel()->EntryCount(), 30 * 8);
}

void TestCritPointsWindow::emptyInterval_data()
{
    QTest::addColumn<TDateDan>("start");
    QTest::addColumn<TDateDan>("end");
    // Because the end date is not covered, an interval from a day to the same day holds nothing,
    // not even a point at midnight. Reversed dates are treated the same way, as an empty interval.
    QTest::newRow("1 March to 1 March") << Date(2001, 3, 1) << Date(2001, 3, 1);
    QTest::newRow("end before start") << Date(2001, 3, 2) << Date(2001, 3, 1);
}

void TestCritPointsWindow::emptyInterval()
{
    QFETCH(TDateDan, start);
    QFETCH(TDateDan, end);
    Fixture f;
    f.AddLine(6, QStringLiteral("Сутки"), 1, false, true);
    // Fills the list first. Without old content the later checks for an empty list would pass even
    // if the command did nothing.
    f.ShowInterval(Date(2001, 1, 1), Date(2001, 1, 2));
    QVERIFY(!f.Window->ListText().isEmpty());
    // A new interval replaces the old list, even by nothing.
    f.ShowInterval(start, end);
    QCOMPARE(f.Window->ListText(), QString());
    QCOMPARE(f.Window->ListModel()->rowCount(), 0);
}

void TestCritPointsWindow::notesUnderEntries_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("lines");
    // Four points in 91 days, none of them with a note. The same entries come back in the second
    // row with the notes put between.
    const QStringList plain{"01.01.2000  00:00:00  Марс начало  ", "", "26.01.2000  00:00:00  Марс макс.  ", "",
        "20.02.2000  00:00:00  Марс середина  ", "", "16.03.2000  00:00:00  Марс мин.  ", ""};
    QTest::newRow("unchecked: an empty line after each entry") << false << plain;
    // 10 has an empty note, 13 two lines, 11 a count that is no number, 12 more lines than follow.
    QTest::newRow("checked: the notes between")
        << true
        << QStringList{"01.01.2000  00:00:00  Марс начало  ", "", "26.01.2000  00:00:00  Марс макс.  ", "Первая строка",
               "  вторая = с отступом", "", "20.02.2000  00:00:00  Марс середина  ", "",
               "16.03.2000  00:00:00  Марс мин.  ", "последняя", ""};
}

void TestCritPointsWindow::notesUnderEntries()
{
    QFETCH(bool, checked);
    QFETCH(QStringList, lines);
    Fixture f;
    f.AddLine(1, QStringLiteral("Марс"), 100);
    f.Model.InfoPoints.Lines = {"10=0", "13=2", "Первая строка", "  вторая = с отступом", "11=x", "12=5", "последняя"};
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 4, 1), checked);
    QCOMPARE(f.Lines(), lines);
    // The notes are read when the list is made; later changes do not reach it.
    f.Model.InfoPoints.Lines.clear();
    QCOMPARE(f.Lines(), lines);
}

void TestCritPointsWindow::hiddenLinesListedToo()
{
    // Visibility belongs to the chart, and the list ignores it. Both lines start at the same
    // moment, and the one added first, which also has the lower number, comes first.
    Fixture f;
    f.AddLine(6, QStringLiteral("Видимая"), 100).SetVisible(true);
    f.AddLine(7, QStringLiteral("Скрытая"), 100).SetVisible(false);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 1, 2));
    QCOMPARE(f.Lines(),
        (QStringList{"01.01.2000  00:00:00  Видимая начало  ", "", "01.01.2000  00:00:00  Скрытая начало  ", ""}));
}

void TestCritPointsWindow::fontSizeEnter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shown");
    // The typed text must be a whole number in full. "14pt" is rejected as a whole, not cut to 14,
    // and the box goes back to the size in force, 12.
    QTest::newRow("number") << QStringLiteral("14") << 14 << QStringLiteral("14");
    QTest::newRow("letters keep the size") << QStringLiteral("abc") << 12 << QStringLiteral("12");
    QTest::newRow("empty keeps the size") << QString() << 12 << QStringLiteral("12");
    QTest::newRow("number with letters") << QStringLiteral("14pt") << 12 << QStringLiteral("12");
    // Zero and negative numbers pass as numbers: they are kept and shown as typed, although no
    // font can have such a size.
    QTest::newRow("zero accepted") << QStringLiteral("0") << 0 << QStringLiteral("0");
    QTest::newRow("negative accepted") << QStringLiteral("-3") << -3 << QStringLiteral("-3");
}

void TestCritPointsWindow::fontSizeEnter()
{
    QFETCH(QString, typed);
    QFETCH(int, size);
    QFETCH(QString, shown);
    Fixture f;
    TCritPointsWindow& w = *f.Window;
    // Gives the box and the list a known size to fall back to, different from the chart font's 11,
    // so a rejected entry can be told from a reset.
    w.SetListFontSize(12);
    QCOMPARE(Control<QListView>(w, "Memo1").font().pointSize(), 12);
    Control<QLineEdit>(w, "edFontSize").setText(typed);
    QTest::keyClick(&Control<QLineEdit>(w, "edFontSize"), Qt::Key_Return);
    QCOMPARE(w.ListFontSize, size);
    QCOMPARE(Control<QLineEdit>(w, "edFontSize").text(), shown);
    // Sizes of 0 and below give the platform's default size.
    const int expected = size > 0 ? size : QApplication::font().pointSize();
    QCOMPARE(Control<QListView>(w, "Memo1").font().pointSize(), expected);
    QCOMPARE(w.ListFont().pointSize(), expected);
}

void TestCritPointsWindow::fontSizeResizesRows()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    f.ShowInterval(Date(2000, 1, 1), Date(2001, 1, 1));
    TCritPointsWindow& w = *f.Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.SetListFontSize(8);
    // The view may put off its new layout until events are handled, so the row is measured after
    // they have been processed.
    QApplication::processEvents();
    const QModelIndex first = w.ListModel()->index(0);
    const QRect small = Control<QListView>(w, "Memo1").visualRect(first);
    w.SetListFontSize(20);
    QApplication::processEvents();
    const QRect large = Control<QListView>(w, "Memo1").visualRect(first);
    // From 8 to 20 points is a factor of 2.5. Asking for more than 2 leaves room for rounding, yet
    // fails if the view still uses the row size of the old font.
    QVERIFY2(large.height() > small.height() * 2, qPrintable(QString("%1 %2").arg(small.height()).arg(large.height())));
    // A whole entry line fits its row: nothing is cut off.
    const QFontMetrics metrics(Control<QListView>(w, "Memo1").font());
    QVERIFY(large.width() > metrics.horizontalAdvance(w.ListModel()->LineAt(0)));
    QVERIFY(large.height() >= metrics.height());
}

void TestCritPointsWindow::intervalCommandUsesChartFont()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    // Changed after the window was created, so the test passes only if the command looks at the
    // chart font again and keeps no copy from creation.
    f.ChartFont = QFont(QStringLiteral("Liberation Serif"), 9);
    f.Window->SetListFontSize(15);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 2, 1));
    // The chart font as it is now, at the list's own size.
    QCOMPARE(Control<QListView>(*f.Window, "Memo1").font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(Control<QListView>(*f.Window, "Memo1").font().pointSize(), 15);
    QCOMPARE(f.Window->ListFont().family(), QStringLiteral("Liberation Serif"));

    // With size 0 the family still follows the chart font, but the point size comes from the
    // application font, not from the chart font's 9.
    f.Window->SetListFontSize(0);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 2, 1));
    QCOMPARE(Control<QListView>(*f.Window, "Memo1").font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(Control<QListView>(*f.Window, "Memo1").font().pointSize(), QApplication::font().pointSize());
}

void TestCritPointsWindow::intervalCommandCancelKeepsList()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    TIntervalDialog& d = f.Interval;
    // IntervalCommand waits until the dialog is closed, so the answer has to be queued beforehand.
    // The zero timer fires inside the dialog's own event loop and presses the buttons there. The
    // flag is captured by value because the lambda runs after answer() has returned.
    auto answer = [&d](bool ok) {
        QTimer::singleShot(0, [&d, ok] {
            if (!ok) {
                Control<QPushButton>(d, "BitBtn2").click();
                return;
            }
            Control<QLineEdit>(d, "edYearS").setText(QStringLiteral("2000"));
            Control<QLineEdit>(d, "edMoonS").setText(QStringLiteral("1"));
            Control<QLineEdit>(d, "edDayS").setText(QStringLiteral("1"));
            Control<QLineEdit>(d, "edYearE").setText(QStringLiteral("2000"));
            Control<QLineEdit>(d, "edMoonE").setText(QStringLiteral("2"));
            Control<QLineEdit>(d, "edDayE").setText(QStringLiteral("1"));
            Control<QPushButton>(d, "btnOk").click();
        });
    };
    answer(true);
    QVERIFY(f.Window->IntervalCommand());
    const QString built = f.Window->ListText();
    QCOMPARE(built.left(10), QStringLiteral("01.01.2000"));
    // From 1 January to 1 February there are 31 days, which hold day 0 and day 25 of the cycle.
    QCOMPARE(f.Window->ListModel()->EntryCount(), 2);

    // The dialog still has the dates from the first round. Cancelling must return false and leave
    // the list exactly as it was built.
    answer(false);
    QVERIFY(!f.Window->IntervalCommand());
    QCOMPARE(f.Window->ListText(), built);
}

void TestCritPointsWindow::storeReadAtCreation_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("fontSize");
    // Values are read in the order width, left, top, height, font, which is not the order of the
    // size and place columns.
    QTest::newRow("all present") << QByteArray("KritPointWidth=300\nKritPointLeft=50\nKritPointTop=60\n"
                                               "KritPointHeight=400\nKritPointFont=13\n")
                                 << QSize(300, 400) << QPoint(50, 60) << 13;
    // The font comes last in the reading order, so its absence costs nothing else. 11 is the size
    // of the fixture's chart font.
    QTest::newRow("font missing: chart font size") << QByteArray("KritPointWidth=300\nKritPointLeft=50\n"
                                                                 "KritPointTop=60\nKritPointHeight=400\n")
                                                   << QSize(300, 400) << QPoint(50, 60) << 11;
    // Reading stops at the first missing value: the later ones are not applied.
    QTest::newRow("height missing") << QByteArray("KritPointWidth=300\nKritPointLeft=50\nKritPointTop=60\n"
                                                  "KritPointFont=13\n")
                                    << QSize(300, 480) << QPoint(50, 60) << 11;
    // An unreadable value stops the reading just as a missing one does. The width of 300 before it
    // stays applied, while top, height and font after it are ignored.
    QTest::newRow("left not a number") << QByteArray("KritPointWidth=300\nKritPointLeft=x\nKritPointTop=60\n"
                                                     "KritPointHeight=400\nKritPointFont=13\n")
                                       << QSize(300, 480) << QPoint(301, 138) << 11;
    // The file exists but is empty, so the font size is the chart font's 11. This differs from
    // having no file at all, where it is 0.
    QTest::newRow("empty store") << QByteArray() << QSize(249, 480) << QPoint(301, 138) << 11;
}

void TestCritPointsWindow::storeReadAtCreation()
{
    QFETCH(QByteArray, store);
    QFETCH(QSize, size);
    QFETCH(QPoint, place);
    QFETCH(int, fontSize);
    Fixture f(&store);
    QCOMPARE(f.Window->size(), size);
    QCOMPARE(f.Window->pos(), place);
    QCOMPARE(f.Window->ListFontSize, fontSize);
    QCOMPARE(Control<QLineEdit>(*f.Window, "edFontSize").text(), QString::number(fontSize));
    QCOMPARE(Control<QListView>(*f.Window, "Memo1").font().pointSize(), fontSize);
}

void TestCritPointsWindow::fontSizeWrittenAtDestruction_data()
{
    QTest::addColumn<bool>("storeExists");
    QTest::newRow("store exists") << true;
    QTest::newRow("no store") << false;
}

void TestCritPointsWindow::fontSizeWrittenAtDestruction()
{
    QFETCH(bool, storeExists);
    // FormWidth is a key the test expects the window to leave alone. KritPointFont is an old value
    // that has to be replaced, not joined by a second line with the same key.
    const QByteArray store("FormWidth=700\nKritPointFont=9\n");
    Fixture f(storeExists ? &store : nullptr);
    if (!storeExists) {
        // Without the store nothing is read: size 0 and an empty box.
        QCOMPARE(f.Window->ListFontSize, 0);
        QCOMPARE(Control<QLineEdit>(*f.Window, "edFontSize").text(), QString());
        QCOMPARE(f.Window->size(), QSize(249, 480));
        QCOMPARE(f.Window->pos(), QPoint(301, 138));
    }
    f.Window->SetListFontSize(17);
    // Runs the destructor, which is the moment of writing. A missing store is not created by it,
    // so a program without one leaves no file behind.
    f.Window.reset();
    if (!storeExists) {
        QVERIFY(!QFile::exists(f.StorePath()));
        return;
    }
    const QString written = QString::fromUtf8(f.Dir.Read(QStringLiteral("store")));
    QVERIFY2(written.contains(QStringLiteral("KritPointFont=17")), qPrintable(written));
    QVERIFY(!written.contains(QStringLiteral("KritPointFont=9")));
    QVERIFY(written.contains(QStringLiteral("FormWidth=700")));
}

void TestCritPointsWindow::closingOnlyHides()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 6, 1));
    // A QPointer turns null when its object is deleted, so the check after close() shows whether
    // the window was merely hidden.
    QPointer<TCritPointsWindow> window = f.Window.get();
    window->SetListFontSize(14);
    const QString built = window->ListText();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->close());
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->ListText(), built);
    QCOMPARE(window->ListFontSize, 14);
    // The dialog keeps its dates as well, so the command can start from them when the window is
    // opened again.
    QCOMPARE(Control<QLineEdit>(f.Interval, "edYearE").text(), QStringLiteral("2000"));
}

void TestCritPointsWindow::warnsAboveLimit_data()
{
    QTest::addColumn<int>("answer");
    // The answer travels as a plain int, and the test casts it back to the enumeration.
    QTest::newRow("no keeps the previous list") << int(MsgAnswer::No);
    QTest::newRow("yes builds") << int(MsgAnswer::Yes);
}

void TestCritPointsWindow::warnsAboveLimit()
{
    QFETCH(int, answer);
    Fixture f;
    f.AddLine(6, QStringLiteral("Сутки"), 1, false, true);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 1, 2));
    const QString before = f.Window->ListText();
    // 32 points a day for 3500 days.
    MessageRecorder recorder(static_cast<MsgAnswer>(answer));
    f.Window->ShowKritPoints(0, 3500, false);
    QCOMPARE(recorder.Messages.size(), 1);
    const MessageRequest& asked = recorder.Messages.first();
    QCOMPARE(asked.Icon, MsgIcon::Warning);
    QCOMPARE(asked.Buttons, MsgButtons::YesNoHelp);
    QCOMPARE(asked.HelpContext, 500);
    // 32 points a day times 3500 days is 112000, the number of entries, and the user must see it
    // in the question.
    QVERIFY2(Digits(asked.Text).contains(QStringLiteral("112000")), qPrintable(asked.Text));
    if (static_cast<MsgAnswer>(answer) == MsgAnswer::No) {
        QCOMPARE(f.Window->ListText(), before);
        return;
    }
    QCOMPARE(f.Window->ListModel()->EntryCount(), 112000);
    QCOMPARE(f.Window->ListModel()->rowCount(), 224000);
    // Entry 111999 is the last one and stands in row 2 * 111999 = 223998. Day 3500 would be 1
    // August 2009 and is excluded, and 31/32 of a day is 23:15.
    QCOMPARE(f.Window->ListModel()->LineAt(223998), QStringLiteral("31.07.2009  23:15:00  Сутки 31/32  "));

    // Exactly at the limit no question is asked.
    recorder.Messages.clear();
    // 100000 / 32 is 3125 days, which a double holds exactly, so the count hits the limit
    // precisely and shows that the question begins above it, not at it.
    f.Window->ShowKritPoints(0, 100000.0 / 32, false);
    QCOMPARE(f.Window->ListModel()->EntryCount(), 100000);
    QVERIFY(recorder.Messages.isEmpty());
}

void TestCritPointsWindow::refusesAboveMaximum()
{
    // Lowers the budget so that the refusal does not depend on the memory of the machine. Declared
    // before the fixture, it outlives the window.
    const MemoryBudget budget(100 * Megabyte);
    Fixture f;
    f.AddLine(6, QStringLiteral("Быстрая"), 0.01, false, true);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 1, 2));
    const QString before = f.Window->ListText();
    MessageRecorder recorder(MsgAnswer::Yes);
    // 3200 points a day for 2000 days.
    f.Window->ShowKritPoints(0, 2000, false);
    QCOMPARE(recorder.Messages.size(), 1);
    const MessageRequest& refused = recorder.Messages.first();
    QCOMPARE(refused.Icon, MsgIcon::Error);
    QCOMPARE(refused.HelpContext, 500);
    // The recorder answers Yes to everything, so the single message and the unchanged list show
    // that a refusal cannot be confirmed away.
    QVERIFY2(Digits(refused.Text).startsWith(QStringLiteral("6400000")), qPrintable(refused.Text));
    // What the list would need and what it may have, in megabytes.
    const qint64 needed = KritPointListBytes({6'400'000, 12'800'000}, false);
    QVERIFY2(refused.Text.contains(QLocale(QLocale::Russian).toString((needed + Megabyte - 1) / Megabyte)),
        qPrintable(refused.Text));
    QVERIFY2(refused.Text.contains(QStringLiteral("не более 100 МБ")), qPrintable(refused.Text));
    QCOMPARE(f.Window->ListText(), before);
}

void TestCritPointsWindow::cancelledBuildKeepsList()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Сутки"), 1, false, true);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 1, 3));
    // An edit in the old list shows that cancelling keeps that very list. A list built again from
    // the old interval would have lost it.
    f.Window->ListModel()->setData(f.Window->ListModel()->index(1), QStringLiteral("правка"), Qt::EditRole);
    const QString before = f.Window->ListText();
    // 80 000 points: below the question, above the first progress report.
    bool cancelled = false;
    // ShowKritPoints blocks, so the cancelling is queued and runs when the build lets events
    // through. If the dialog is not there yet or its label is wrong, the flag stays false and the
    // check after the build fails.
    QTimer::singleShot(0, f.Window.get(), [&f, &cancelled] {
        if (auto* progress = f.Window->findChild<QProgressDialog*>()) {
            QCOMPARE(progress->labelText(), QStringLiteral("Поиск критических точек…"));
            progress->cancel();
            cancelled = true;
        }
    });
    MessageRecorder recorder;
    f.Window->ShowKritPoints(0, 2500, false);
    QVERIFY(cancelled);
    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(f.Window->ListText(), before);
    // The progress dialog must be gone once the build returns, or each further build would leave
    // another child in the window.
    QVERIFY(!f.Window->findChild<QProgressDialog*>());
}

void TestCritPointsWindow::cancelNearTheEnd()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Сутки"), 1, false, true);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 1, 3));
    const QString before = f.Window->ListText();
    // 80 000 points: the search and the ordering are one merge, and "Отмена" holds to its last report.
    int cancelledAt = -1;
    // A zero interval makes the timer fire whenever the build lets events through, so it can wait
    // for the last report, unlike the single shot in cancelledBuildKeepsList.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, f.Window.get(), [&f, &cancelledAt] {
        auto* progress = f.Window->findChild<QProgressDialog*>();
        if (progress && cancelledAt < 0 && progress->value() >= progress->maximum()) {
            cancelledAt = progress->value();
            progress->cancel();
        }
    });
    poll.start(0);
    MessageRecorder recorder;
    f.Window->ShowKritPoints(0, 2500, false);
    poll.stop();
    // 1000 is the top of the progress scale, so the cancelling came at the final report. The new
    // list must still be dropped there and not take the place of the old one.
    QCOMPARE(cancelledAt, 1000);
    QCOMPARE(f.Window->ListText(), before);
    QVERIFY(recorder.Messages.isEmpty());
}

void TestCritPointsWindow::noteLinesCountAsRows_data()
{
    QTest::addColumn<bool>("notes");
    QTest::addColumn<int>("noteLines");
    QTest::addColumn<double>("days");
    QTest::addColumn<int>("icon");  // -1: no message
    QTest::addColumn<qint64>("rows");
    // Марс, period 100: over 1000 days 10 of each of its four points; the note belongs to the maxima.
    const int none = -1;
    // 1000 days are 10 periods of 4 points, 40 entries in 80 rows. Day 1000 itself would start the
    // next period and is excluded.
    QTest::newRow("notes off: a long note shows nothing") << false << 100000 << 1000.0 << none << qint64(40 * 2);
    // Each of the 10 maxima adds its 2 note lines: 80 + 20 = 100 rows.
    QTest::newRow("short note: no question") << true << 2 << 1000.0 << none << qint64(40 * 2 + 10 * 2);
    // Still only 40 entries, but 80 + 10 * 100000 = 1,000,080 rows, so the question must depend on
    // rows and not on entries alone.
    QTest::newRow("note lines make it long: asked")
        << true << 100000 << 1000.0 << int(MsgIcon::Warning) << qint64(40 * 2 + 10 * 100000);
    // 50 periods give 400 + 50 * 100000 = 5,000,400 rows, which exceed the 32 MB budget. This
    // leads to a refusal with no question before it.
    QTest::newRow("note lines make it too long: refused")
        << true << 100000 << 5000.0 << int(MsgIcon::Error) << qint64(200 * 2 + 50 * 100000);
}

void TestCritPointsWindow::noteLinesCountAsRows()
{
    QFETCH(bool, notes);
    QFETCH(int, noteLines);
    QFETCH(double, days);
    QFETCH(int, icon);
    QFETCH(qint64, rows);
    // Room for a million rows, not for five.
    const MemoryBudget budget(32 * Megabyte);
    Fixture f;
    f.AddLine(1, QStringLiteral("Марс"), 100);
    f.Model.InfoPoints.Lines = {QStringLiteral("13=%1").arg(noteLines)};
    for (int i = 0; i < noteLines; ++i)
        f.Model.InfoPoints.Lines << QStringLiteral("строка %1").arg(i);
    // The count is worked out before any list exists, which lets the window ask or refuse without
    // first using up the memory.
    QCOMPARE(CountKritPointRows(f.Model, f.Model.Person(), 0, days, notes).Rows, rows);
    MessageRecorder recorder(MsgAnswer::Yes);
    f.Window->ShowKritPoints(0, days, notes);
    QCOMPARE(recorder.Messages.size(), icon < 0 ? 0 : 1);
    if (icon >= 0) {
        QCOMPARE(int(recorder.Messages.first().Icon), icon);
        QVERIFY2(Digits(recorder.Messages.first().Text).contains(QString::number(rows)),
            qPrintable(recorder.Messages.first().Text));
    }
    // What was counted is what is shown, or nothing when refused.
    QCOMPARE(qint64(f.Window->ListModel()->rowCount()), icon == int(MsgIcon::Error) ? 0 : rows);
}

void TestCritPointsWindow::editedLineKept()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 3, 1));
    TKritPointListModel& rows = *f.Window->ListModel();
    // Row 2 is the second entry and row 1 the empty line after the first. Both can be edited, so
    // an empty line can be turned into text.
    QVERIFY(rows.flags(rows.index(2)).testFlag(Qt::ItemIsEditable));
    QVERIFY(rows.setData(rows.index(2), QStringLiteral("26.01.2000 — свадьба"), Qt::EditRole));
    QVERIFY(rows.setData(rows.index(1), QStringLiteral("между"), Qt::EditRole));
    QCOMPARE(f.Lines(),
        (QStringList{"01.01.2000  00:00:00  Марс начало  ", "между", "26.01.2000 — свадьба", "",
            "20.02.2000  00:00:00  Марс середина  ", ""}));
    // The edit role gives back the edited text, so opening the editor again starts from it and not
    // from the computed entry.
    QCOMPARE(rows.data(rows.index(2), Qt::EditRole).toString(), QStringLiteral("26.01.2000 — свадьба"));

    RecordingDevice device(4960, 7016, 600);
    QPainter painter(&device);
    // The callback stands for starting a new page; returning true lets the painting go on.
    f.Window->PaintList(painter, device, [] { return true; });
    painter.end();
    // Empty lines leave no text behind.
    QCOMPARE(TextsAt(device.Drawn, 236),
        (QStringList{"01.01.2000  00:00:00  Марс начало  ", "между", "26.01.2000 — свадьба",
            "20.02.2000  00:00:00  Марс середина  "}));

    // The editor opened by a double click writes into the same place.
    f.Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    // Row 4 is the third entry. The plain click comes before the double click, as it does with a
    // real mouse, and both need the window shown so that the row has a rectangle.
    QListView& view = *&Control<QListView>(*f.Window, "Memo1");
    const QRect row4 = view.visualRect(rows.index(4));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, row4.center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, row4.center());
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("20.02.2000  00:00:00  Марс середина  "));
    editor->setText(QStringLiteral("середина года"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits the text through a queued call after the Return key, so the new value is
    // awaited, not read at once.
    QTRY_COMPARE(rows.LineAt(4), QStringLiteral("середина года"));

    // The window may go while a line is being edited, as at the program's end.
    QVERIFY(ShowActive(*f.Window));
    // Leaves an editor open on purpose. Destroying the window then takes the view, the editor and
    // the model down together, and the test passes if that ends without a crash.
    view.edit(rows.index(0));
    QVERIFY(view.viewport()->findChild<QLineEdit*>());
    f.Window.reset();
}

void TestCritPointsWindow::printsPagesAt600Dpi()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    // 3653 days with a point every 25 give 147 entries in 294 rows, enough for at least three
    // pages at 12 points.
    f.ShowInterval(Date(2000, 1, 1), Date(2010, 1, 1));
    f.Window->SetListFontSize(12);
    const QStringList lines = f.Lines();
    RecordingDevice device(4960, 7016, 600);
    int newPages = 0;
    QPainter painter(&device);
    // The comma expression counts the page and returns true. The callback is not called for the
    // first page, so there is one title more than there are calls.
    f.Window->PaintList(painter, device, [&newPages] { return ++newPages, true; });
    painter.end();

    // The metrics are made for the recording device. Screen metrics would give other widths and
    // heights than those used in painting at 600 dpi.
    const QFontMetrics metrics(f.Window->ListFont(), &device);
    const QString title = QStringLiteral("Критические точки - Иванов  1.1.2000  0:0:0");
    // The print width runs from 236 to 4488. The title is centred in it, with each half rounded
    // down separately as the painting does, since TextsAt needs the exact x.
    const int titleX = 236 + (4488 - 236) / 2 - metrics.horizontalAdvance(title) / 2;
    const QStringList titles = TextsAt(device.Drawn, titleX);
    QCOMPARE(titles.size(), newPages + 1);
    QVERIFY(newPages >= 2);
    QCOMPARE(titles.first(), title);
    QCOMPARE(
        TextsAt(device.Drawn, 4488 - 2 * metrics.horizontalAdvance(QStringLiteral("1"))).first(), QStringLiteral("1"));
    // Every line that has text once, in order, at the left margin; empty lines take their room.
    QStringList written = lines;
    written.removeAll(QString());
    QCOMPARE(TextsAt(device.Drawn, 236), written);
    // Lines follow one another at 1.3 times the font height, in whole device units. The first two
    // texts are two steps apart because the empty row between the entries takes one.
    const int step = 13 * metrics.height() / 10;
    std::vector<int> bases;
    for (const RecordingDevice::Text& text : device.Drawn.Texts)
        if (text.At.x() == 236)
            bases.push_back(text.At.y());
    QCOMPARE(bases[1] - bases[0], 2 * step);
    // Headers at the top margin, the first line two number heights below; nothing starts past the limit.
    const int ascent = metrics.ascent();
    int baseOfFirstLine = -1;
    for (const RecordingDevice::Text& text : device.Drawn.Texts) {
        // The y of a recorded text is its base line, so the ascent is taken off to get its top. No
        // top may lie below 7016 - 708 = 6308.
        QVERIFY(text.At.y() - ascent <= 7016 - 708);
        if (text.At.x() == 236 && baseOfFirstLine < 0)
            baseOfFirstLine = text.At.y();
        if (text.Content == title)
            QCOMPARE(text.At.y(), 236 + ascent);
    }
    QCOMPARE(baseOfFirstLine, 236 + 2 * metrics.height() + ascent);
}

void TestCritPointsWindow::printWrapsLongLines()
{
    Fixture f;
    f.AddLine(1, QStringLiteral("Марс"), 100);
    QStringList words;
    for (int i = 0; i < 80; ++i)
        words << QStringLiteral("слово%1").arg(i);
    f.Model.InfoPoints.Lines = {"10=1", words.join(u' ')};
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 1, 2), true);
    f.Window->SetListFontSize(12);
    RecordingDevice device(4960, 7016, 600);
    QPainter painter(&device);
    f.Window->PaintList(painter, device, [] { return true; });
    painter.end();
    const QStringList printed = TextsAt(device.Drawn, 236);
    QCOMPARE(printed.first(), QStringLiteral("01.01.2000  00:00:00  Марс начало  "));
    const QStringList wrapped = printed.mid(1);
    QVERIFY2(wrapped.size() > 2, qPrintable(QString::number(wrapped.size())));
    // Broken only between words, each piece within the print width.
    const QFontMetrics metrics(f.Window->ListFont(), &device);
    // Joining the pieces again proves that no word was lost, doubled or split. They are trimmed
    // because a piece may keep the space at which it was broken, and that space may reach past the
    // print width of 4252.
    QStringList again;
    for (const QString& piece : wrapped) {
        QVERIFY(metrics.horizontalAdvance(piece.trimmed()) <= 4488 - 236);
        again << piece.trimmed();
    }
    QCOMPARE(again.join(u' '), words.join(u' '));
}

void TestCritPointsWindow::printShortListToPdf()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 6, 1));
    const QString path = f.Dir.FilePath(QStringLiteral("list.pdf"));
    int asked = 0;
    // Takes the place of the print dialog. The function may set up the printer, and its result
    // says whether the user confirmed.
    f.Window->AskPrinter = [&asked, &path](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    f.Window->sbPrintClick();
    QCOMPARE(asked, 1);
    QVERIFY(QFile::exists(path));
    // The 152 days hold 7 entries, which fit on one page.
    QCOMPARE(PdfPages(f.Dir.Read(QStringLiteral("list.pdf"))), 1);

    // A long list goes on as many pages as it needs.
    f.ShowInterval(Date(2000, 1, 1), Date(2020, 1, 1));
    // The same function is still set, so it raises the counter to 2 and prints over the same file.
    // With 293 entries in 20 years the list needs several pages.
    f.Window->sbPrintClick();
    QVERIFY(PdfPages(f.Dir.Read(QStringLiteral("list.pdf"))) > 3);

    // A print dialog that is not confirmed prints nothing.
    QFile::remove(path);
    f.Window->AskPrinter = [&asked](QPrinter&) { return ++asked, false; };
    f.Window->sbPrintClick();
    QCOMPARE(asked, 3);
    QVERIFY(!QFile::exists(path));
}

void TestCritPointsWindow::printToUnwritableFile()
{
    Fixture f;
    f.AddLine(6, QStringLiteral("Марс"), 100);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 6, 1));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folders do not exist, so the printer cannot open its file. PrintList is called directly,
    // which leaves the choice of a printer out of the test.
    printer.setOutputFileName(f.Dir.FilePath(QStringLiteral("no/such/folder/list.pdf")));
    MessageRecorder recorder;
    f.Window->PrintList(printer);
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages.first().Icon, MsgIcon::Error);
}

void TestCritPointsWindow::f1PrintsOnlyFromWindowItself()
{
    // The main window's own F1 must not reach into the tool window.
    HelpKeyOwner owner;
    owner.Window.show();
    Fixture f;
    // Setting a parent without flags would turn the window into an embedded child widget. Passing
    // its own flags keeps it a tool window, which the isWindow() check below confirms.
    f.Window->setParent(&owner.Window, f.Window->windowFlags());
    f.AddLine(6, QStringLiteral("Марс"), 100);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 6, 1));
    int asked = 0;
    // Refusing the print dialog is enough: the counter shows that F1 started the print command,
    // and nothing reaches a printer.
    f.Window->AskPrinter = [&asked](QPrinter&) { return ++asked, false; };
    QVERIFY(ShowActive(*f.Window));
    QVERIFY(f.Window->isWindow());
    // With the focus on the window itself and not on a control, F1 means printing. The owner's
    // record staying empty shows that the key did not travel on to the main window.
    f.Window->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.Window.get());
    QTest::keyClick(f.Window.get(), Qt::Key_F1);
    QCOMPARE(asked, 1);
    QVERIFY(owner.HelpUsed.isEmpty());

    // In a control F1 is the help key, and the list is not printed.
    for (QWidget* control : {static_cast<QWidget*>(&Control<QListView>(*f.Window, "Memo1")),
             static_cast<QWidget*>(&Control<QLineEdit>(*f.Window, "edFontSize"))}) {
        // The same key now leads to help topic 500, and the unchanged counter shows that it did
        // not print as well.
        QCOMPARE(HelpTopicAskedFrom(control, HelpAsk::Key), 500);
        QCOMPARE(asked, 1);
    }
    QCOMPARE(HelpTopicAskedFrom(&Control<QToolButton>(*f.Window, "SpeedButton3"), HelpAsk::Click), 500);
    QCOMPARE(asked, 1);
    QVERIFY(owner.HelpUsed.isEmpty());
}

void TestCritPointsWindow::lineNamesShownWithoutDirectionControls_data()
{
    QTest::addColumn<QString>("name");
    // The three names cover an override, an embedding whose closing character stands inside the
    // word, and an isolate that is left open. Taking the control characters out must give the same
    // word in all three.
    QTest::newRow("right-to-left override") << QStringLiteral("\u202EМарс");
    QTest::newRow("embedding closed") << QStringLiteral("\u202BМа\u202Cрс");
    QTest::newRow("isolate left open") << QStringLiteral("\u2067Марс");
}

// A line's name cannot turn the rest of its row around on the screen or on paper; the list's text, which the
// exports and the clipboard take, keeps the name as the settings file has it.
void TestCritPointsWindow::lineNamesShownWithoutDirectionControls()
{
    QFETCH(QString, name);
    Fixture f;
    f.AddLine(6, name, 100);
    f.ShowInterval(Date(2000, 1, 1), Date(2000, 3, 1));
    const TKritPointListModel& rows = *f.Window->ListModel();
    const QString shown = QStringLiteral("01.01.2000  00:00:00  Марс начало  ");
    // The display role gives the cleaned name and the edit role the stored one. Mixing them up
    // would either let a name reorder its row on the screen or change the name in the exported
    // text.
    QCOMPARE(rows.data(rows.index(0), Qt::DisplayRole).toString(), shown);
    QCOMPARE(rows.data(rows.index(0), Qt::EditRole).toString(),
        QStringLiteral("01.01.2000  00:00:00  ") + name + QStringLiteral(" начало  "));
    QCOMPARE(f.Lines().first(), rows.data(rows.index(0), Qt::EditRole).toString());

    RecordingDevice device(4960, 7016, 600);
    QPainter painter(&device);
    f.Window->PaintList(painter, device, [] { return true; });
    painter.end();
    QCOMPARE(TextsAt(device.Drawn, 236).first(), shown);
}

// Two persons: their entries in one time order after their names, and the exports carry the names, edits too.
void TestCritPointsWindow::comparedPersonsListedWithTheirNames()
{
    Fixture f;
    f.AddLine(12, QStringLiteral("Марс"), 686.98);
    f.AddLine(3, QStringLiteral("Меркурий"), 87.97);
    f.Model.Person().Name = QStringLiteral("Анна");
    TChartPerson boris;
    boris.Name = QStringLiteral("Борис");
    boris.Birth = DateTime(1988, 8, 8, 8, 0, 0);
    // The second person was born more than eleven years before the first. The interval is
    // therefore taken as calendar dates for both and not as days counted from each birth.
    f.Model.SetComparedPersons({boris});
    f.ShowInterval(Date(2001, 1, 1), Date(2003, 1, 1));
    const QStringList lines = f.Lines();
    // Makes sure the loop below has at least five entries to check and does not pass for want of
    // any.
    QVERIFY(lines.size() > 8);
    bool anna = false;
    bool borisSeen = false;
    TDateDan previous{};
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        anna = anna || lines[i].startsWith(QStringLiteral("Анна: "));
        borisSeen = borisSeen || lines[i].startsWith(QStringLiteral("Борис: "));
        QVERIFY2(lines[i].startsWith(QStringLiteral("Анна: ")) || lines[i].startsWith(QStringLiteral("Борис: ")),
            qPrintable(lines[i]));
        // By date everyone's entries lie in the dialog's dates, one time order.
        const TDateDan moment = f.Window->ListModel()->Entries().MomentOf(size_t(i / 2));
        QVERIFY(moment.Year >= 2001 && moment.Year < 2003);
        QVERIFY(i == 0 || DateToJD(previous) <= DateToJD(moment));
        previous = moment;
    }
    QVERIFY(anna && borisSeen);
    // Printed as shown, under a title naming both persons.
    RecordingDevice device(4960, 7016, 600);
    QPainter painter(&device);
    f.Window->PaintList(painter, device, [] { return true; });
    painter.end();
    QStringList written = lines;
    written.removeAll(QString());
    QCOMPARE(TextsAt(device.Drawn, 236), written);
    QVERIFY(std::any_of(device.Drawn.Texts.begin(), device.Drawn.Texts.end(),
        [](const RecordingDevice::Text& t) { return t.Content == QStringLiteral("Критические точки - Анна, Борис"); }));

    TKritPointListModel& rows = *f.Window->ListModel();
    const QString first = rows.LineAt(0);
    const QString second = rows.LineAt(2);
    // Replaces just the name before the first colon and keeps the rest of the entry. The new name
    // belongs to nobody in the model, so it can reach the exports only through the edited line.
    const QString renamed = QStringLiteral("Вера: ") + second.mid(second.indexOf(QStringLiteral(": ")) + 2);
    QVERIFY(rows.setData(rows.index(2), renamed, Qt::EditRole));
    MessageRecorder recorder;
    QVERIFY(f.Window->ListExport().ExportTo(f.Dir.FilePath(QStringLiteral("list.csv"))));
    QVERIFY(f.Window->ListExport().ExportTo(f.Dir.FilePath(QStringLiteral("list.txt"))));
    QVERIFY(recorder.Messages.isEmpty());
    const QStringList csv = QString::fromUtf8(f.Dir.Read(QStringLiteral("list.csv"))).split(QStringLiteral("\r\n"));
    QCOMPARE(csv[0], QStringLiteral("Дата,Время,Человек,Линия,Точка,Заметка"));
    // csv[0] is the header, so csv[1] is the first entry and csv[2] the second, which stands in
    // list row 2. Column 2, counted from 0, holds the person, and the date and time before it
    // contain no commas that would shift it.
    QCOMPARE(csv[1].section(u',', 2, 2), first.section(u':', 0, 0));
    QCOMPARE(csv[2].section(u',', 2, 2), QStringLiteral("Вера"));
    const QStringList text = QString::fromUtf8(f.Dir.Read(QStringLiteral("list.txt"))).split(QStringLiteral("\r\n"));
    // The text export keeps the empty rows, so its indexes match the list rows, unlike the
    // table's.
    QCOMPARE(text[0], first);
    QCOMPARE(text[2], renamed);
}

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestCritPointsWindow)
#include "tst_critpointswindow.moc"
