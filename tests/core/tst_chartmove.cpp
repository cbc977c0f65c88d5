/*
 * Tests how keys, wheel turns, drags and zoom steps become moves of the chart's current date or
 * scale, where the present moment is marked, and how a walk goes from one curve point to the next.
 * The arithmetic tests feed table rows to free functions and compare plain results. The others
 * build a chart model on a temporary folder holding a small kelvora.ini, or paint into a recording
 * device and examine the lines it kept. Helpers at the top supply a fixed chart view, a loaded
 * model and readable date texts, so expected pixels and days can be worked out by hand.
 */
#include "ChartModel.h"
#include "ChartMove.h"
#include "ChartPaint.h"
#include "Constants.h"
#include "DateKit.h"
#include "KritPointList.h"
#include "PresentMoment.h"
#include "RecordingDevice.h"
#include "TempWorkDir.h"

#include <QDateTime>
#include <QPainter>
#include <QTest>

#include <limits>
#include <optional>

// QTest keeps table cells as QVariant values, so a type used in addColumn and QFETCH has to be
// known to the meta-type system.
Q_DECLARE_METATYPE(std::optional<TChartMove>)
Q_DECLARE_METATYPE(TDateDan)

namespace {
using Kind = TChartMove::Kind;

// The chart's left edge is fixed at x = 40, and the last geometry value follows from the width:
// 920 gives a right edge of 960. Expected x values in the tables below count from that 40.
TChartView State(int chartWidth, int mashtab, bool atStart, const TDateDan& current)
{
    TChartView state;
    state.Geometry = {251, 230, 40, chartWidth, 40 + chartWidth};
    state.Mashtab = mashtab;
    state.CurrentDatePos = atStart;
    state.CurrentDate = current;
    return state;
}

// Comparing texts makes a failed QCOMPARE print both dates. FracHours is part of the text, so two
// dates that differ only by a fraction still compare unequal. The numbers are not padded, so the
// text suits comparison only, not the format shown to users.
QString DateText(const TDateDan& d)
{
    return QStringLiteral("%1.%2.%3 %4:%5:%6 %7")
        .arg(d.Day)
        .arg(d.Month)
        .arg(d.Year)
        .arg(d.Hour)
        .arg(d.Min)
        .arg(d.Sec)
        .arg(d.FracHours);
}

constexpr int Max = std::numeric_limits<int>::max();

// The Moon with its fraction points, the Sun, and a hidden line of one hour whose points would be everywhere.
std::unique_ptr<TChartModel> PointChart(const TempWorkDir& dir, const QByteArray& extra = {})
{
    dir.WritePicture(QStringLiteral("default.bmp"));
    // Periods are in days: 0.0417 is about one hour. With Visible=0 that line must not take part
    // in a walk; if it did, its points would crowd out those of the Moon and the Sun and the
    // walking test would fail at once.
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_6]\r\nName=Солнце\r\nPeriod=365.2422\r\nColor=255\r\nflDopLine_8=0\r\nflDopLine_16=0\r\n"
        "[Line_7]\r\nName=Луна\r\nPeriod=27.3217\r\nColor=65280\r\nflDopLine_32=1\r\nPol_popr_g=180\r\n"
        "[Line_8]\r\nName=Час\r\nPeriod=0.0417\r\nColor=1\r\nVisible=0\r\n"
            + extra);
    // The model reads its settings from the folder, so both files have to be written before
    // LoadLines runs.
    auto model = std::make_unique<TChartModel>(dir.Path());
    model->View.Geometry = {251, 230, 40, 920, 960};
    model->LoadLines();
    model->SetInitialData({QString(), DateTime(1970, 5, 5, 7, 8, 9), Date(2024, 3, 1), 1, true});
    return model;
}

// The list's moments of the shown persons' visible lines in [fromJD - span, fromJD + span), as the list gives them.
std::vector<KritPointEntry> VisibleListAround(const TChartModel& model, double fromJD, double span)
{
    // The list is asked for in days since birth, while callers think in Julian days, so the birth
    // is subtracted from both ends. For a start 100 days after the birth and a span of 60, the
    // list is built for days 40 to 160.
    const double birth = DateToJD(model.Person().Birth);
    const auto list = BuildShownKritPointList(model, fromJD - span - birth, fromJD + span - birth);
    std::vector<KritPointEntry> entries;
    // Labels and entries share one index. Entries of hidden lines are dropped here, and the order
    // of the rest is kept, which the walking test relies on. Each label must name a line the model
    // has, because the result of FindLine is used unchecked.
    for (size_t i = 0; i < list->size(); ++i)
        if (model.FindLine(list->LabelOf(i).LineNumber)->Data.Visible)
            entries.push_back(list->At(i));
    return entries;
}

// The grey dashed lines among what was drawn: the mark of the present moment.
std::vector<RecordingDevice::Line> PresentMarks(const RecordingDevice::Drawing& drawn)
{
    // Colour alone would also catch solid grey lines. A solid pen has an empty dash pattern, so
    // asking for both leaves the dashed grey ones.
    std::vector<RecordingDevice::Line> marks;
    for (const auto& line : drawn.Lines)
        if (line.Pen.color() == QColor(128, 128, 128) && !line.Pen.dashPattern().isEmpty())
            marks.push_back(line);
    return marks;
}
}  // namespace

// QTest runs each private slot as a test, except that a slot ending in _data is called first to
// fill the table for the test of the same name. A renamed test therefore needs its _data slot
// renamed with it, or QFETCH finds no data.
class TestChartMove : public QObject {
    Q_OBJECT
private slots:
    void keyMoves_data();
    void keyMoves();
    void wheelNotchesGather_data();
    void wheelNotchesGather();
    void wheelMoves_data();
    void wheelMoves();
    void chartWidthDays_data();
    void chartWidthDays();
    void zoomSteps_data();
    void zoomSteps();
    void scaleText_data();
    void scaleText();
    void movedCurrentDay_data();
    void movedCurrentDay();
    void midnightRoundTrips();
    void dragFollowsPointer_data();
    void dragFollowsPointer();
    void dragInPiecesAddsUp();
    void setCurrentDateAsInitialData();
    void chartXOfMoment_data();
    void chartXOfMoment();
    void presentMarkPainted_data();
    void presentMarkPainted();
    void paintChartMarksPresentWhenOn();
    void presentKeyInSettings_data();
    void presentKeyInSettings();
    void pointWalkFollowsList_data();
    void pointWalkFollowsList();
    void pointAtDateLimits_data();
    void pointAtDateLimits();
    void pointOfEveryShownPerson_data();
    void pointOfEveryShownPerson();
    void pointStopText();
};

void TestChartMove::keyMoves_data()
{
    // The types streamed into a row must match the column types exactly, and QTest checks this at
    // run time. That is why keys are cast to int, single modifiers are wrapped in
    // Qt::KeyboardModifiers, and expected moves are built as optionals.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<std::optional<TChartMove>>("move");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const auto move = [](Kind kind, int count) { return std::optional<TChartMove>(TChartMove{kind, count}); };
    QTest::newRow("right") << int(Qt::Key_Right) << none << move(Kind::Days, 1);
    QTest::newRow("left") << int(Qt::Key_Left) << none << move(Kind::Days, -1);
    // Qt adds KeypadModifier to keys of the numeric pad. It must not count as a real modifier, or
    // the pad's arrows would stop working.
    QTest::newRow("keypad right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << move(Kind::Days, 1);
    QTest::newRow("page down") << int(Qt::Key_PageDown) << none << move(Kind::Widths, 1);
    QTest::newRow("page up") << int(Qt::Key_PageUp) << none << move(Kind::Widths, -1);
    QTest::newRow("home") << int(Qt::Key_Home) << none << move(Kind::Today, 0);
    QTest::newRow("ctrl plus") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << move(Kind::Zoom, 1);
    // On many keyboard layouts plus is typed with Shift, so Shift is accepted here, and the next
    // row takes the same key without Shift, which arrives as equals.
    QTest::newRow("ctrl shift plus") << int(Qt::Key_Plus)
                                     << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                     << move(Kind::Zoom, 1);
    QTest::newRow("ctrl equal") << int(Qt::Key_Equal) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << move(Kind::Zoom, 1);
    QTest::newRow("ctrl keypad plus") << int(Qt::Key_Plus)
                                      << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier)
                                      << move(Kind::Zoom, 1);
    QTest::newRow("ctrl minus") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << move(Kind::Zoom, -1);
    // An empty optional means the key is no chart move. The rows below pin down keys that must
    // stay free for others, such as Alt+Left and F2.
    const std::optional<TChartMove> nothing;
    QTest::newRow("plus alone") << int(Qt::Key_Plus) << none << nothing;
    QTest::newRow("alt left, the help window's back")
        << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << nothing;
    QTest::newRow("ctrl right: next point")
        << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << move(Kind::Point, 1);
    QTest::newRow("ctrl left: previous point")
        << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << move(Kind::Point, -1);
    // Shift is tolerated for zooming only; with Ctrl and an arrow it makes the combination unknown
    // rather than a walk to the next point.
    QTest::newRow("ctrl shift right") << int(Qt::Key_Right)
                                      << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << nothing;
    QTest::newRow("shift home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ShiftModifier) << nothing;
    QTest::newRow("ctrl alt minus") << int(Qt::Key_Minus)
                                    << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << nothing;
    QTest::newRow("F2 stays the dialog's") << int(Qt::Key_F2) << none << nothing;
    QTest::newRow("up") << int(Qt::Key_Up) << none << nothing;
}

void TestChartMove::keyMoves()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(std::optional<TChartMove>, move);
    QCOMPARE(KeyMove(key, modifiers), move);
}

// A notch is 120 units, as Qt reports wheel angles. Each row is one sequence of turns, with the
// whole notches each turn should yield. Fine-grained wheels send smaller parts, which are kept
// until they fill a notch.
void TestChartMove::wheelNotchesGather_data()
{
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<QList<int>>("notches");
    QTest::newRow("one notch each") << QList<int>{120, 120, -120} << QList<int>{1, 1, -1};
    QTest::newRow("two at once") << QList<int>{-240} << QList<int>{-2};
    QTest::newRow("parts add up") << QList<int>{40, 40, 40, 40} << QList<int>{0, 0, 1, 0};
    // 200 gives one notch and leaves 80; the following 40 completes the second.
    QTest::newRow("more than a notch keeps the rest") << QList<int>{200, 40} << QList<int>{1, 1};
    // The 100 gathered one way is forgotten when the wheel turns back, so -100 and -20 make -120,
    // one notch. Had it been kept, the sum after all three turns would be -20 and no notch would
    // come out.
    QTest::newRow("turning back drops the parts") << QList<int>{100, -100, -20} << QList<int>{0, 0, -1};
    // The largest int checks that adding a turn to the gathered rest does not spoil the count:
    // 2147483647 / 120 is 17895697.
    QTest::newRow("a huge turn") << QList<int>{Max} << QList<int>{Max / 120};
}

void TestChartMove::wheelNotchesGather()
{
    QFETCH(QList<int>, turns);
    QFETCH(QList<int>, notches);
    // One object takes all turns of the row, because the unfinished part lives in it between
    // calls.
    TWheelNotches wheel;
    QList<int> got;
    for (int turn : turns)
        got << wheel.Take(turn);
    QCOMPARE(got, notches);
}

void TestChartMove::wheelMoves_data()
{
    QTest::addColumn<int>("notches");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<std::optional<TChartMove>>("move");
    const auto move = [](Kind kind, int count) { return std::optional<TChartMove>(TChartMove{kind, count}); };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // For day and width moves the sign is turned round: a negative notch, towards the user, moves
    // to later dates. Zooming keeps the sign, so away from the user enlarges.
    QTest::newRow("towards the user: later") << -1 << none << move(Kind::Days, 1);
    QTest::newRow("away: earlier") << 2 << none << move(Kind::Days, -2);
    QTest::newRow("shift: widths") << -1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << move(Kind::Widths, 1);
    QTest::newRow("ctrl away: larger") << 1 << Qt::KeyboardModifiers(Qt::ControlModifier) << move(Kind::Zoom, 1);
    QTest::newRow("ctrl towards: smaller") << -3 << Qt::KeyboardModifiers(Qt::ControlModifier) << move(Kind::Zoom, -3);
    QTest::newRow("ctrl wins over shift")
        << 1 << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << move(Kind::Zoom, 1);
    // A turn that has not yet filled a notch yields no move at all, rather than a move by zero.
    QTest::newRow("no whole notch") << 0 << none << std::optional<TChartMove>();
}

void TestChartMove::wheelMoves()
{
    QFETCH(int, notches);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(std::optional<TChartMove>, move);
    QCOMPARE(WheelMove(notches, modifiers), move);
}

// The width of a page move is the number of whole days that fit: 920 / 50 is 18.4, so 18. The
// result is never below 1 in these rows, even for a chart of no width, so that a page key still
// moves the date.
void TestChartMove::chartWidthDays_data()
{
    QTest::addColumn<int>("chartWidth");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<int>("days");
    QTest::newRow("920 at 50") << 920 << 50 << 18;
    QTest::newRow("exact") << 900 << 50 << 18;
    QTest::newRow("one a day") << 1920 << 1 << 1920;
    QTest::newRow("wider than the chart: one") << 920 << 1000 << 1;
    QTest::newRow("largest scale") << 920 << Max << 1;
    QTest::newRow("no chart") << 0 << 50 << 1;
}

void TestChartMove::chartWidthDays()
{
    QFETCH(int, chartWidth);
    QFETCH(int, mashtab);
    QFETCH(int, days);
    QCOMPARE(ChartWidthDays(State(chartWidth, mashtab, true, Date(2024, 3, 1))), days);
}

// One step multiplies by 1.25 or by 0.8, rounds to the nearest whole number with halves going up,
// and changes the scale by at least 1 while staying between 1 and the largest int. Without that
// minimum, 1 would stick at 1.25 rounded to 1, and 2 at 1.6 rounded to 2.
void TestChartMove::zoomSteps_data()
{
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("zoomed");
    QTest::newRow("50 larger: 62.5 rounds up") << 50 << 1 << 63;
    QTest::newRow("50 smaller") << 50 << -1 << 40;
    QTest::newRow("2 larger: 2.5 rounds up") << 2 << 1 << 3;
    QTest::newRow("6 larger: 7.5 rounds up") << 6 << 1 << 8;
    QTest::newRow("3 larger") << 3 << 1 << 4;
    QTest::newRow("3 smaller: 2.4") << 3 << -1 << 2;
    QTest::newRow("1 larger: at least one more") << 1 << 1 << 2;
    QTest::newRow("2 smaller: 1.6 rounds to 2, at least one less") << 2 << -1 << 1;
    QTest::newRow("1 smaller stays") << 1 << -1 << 1;
    QTest::newRow("4 smaller: 3.2") << 4 << -1 << 3;
    QTest::newRow("7 smaller: 5.6") << 7 << -1 << 6;
    // Rounding happens after every step: 50 becomes 63, then 78.75 becomes 79. Multiplying once by
    // 1.5625 would give 78.125 and so 78.
    QTest::newRow("two steps larger") << 50 << 2 << 79;
    QTest::newRow("two steps smaller") << 50 << -2 << 32;
    QTest::newRow("there and back") << 40 << 1 << 50;
    QTest::newRow("no steps") << 50 << 0 << 50;
    // 2000000000 times 1.25 is 2500000000, past the range of int, so the product must be limited
    // before it is turned into an int.
    QTest::newRow("near the largest: held there") << 2000000000 << 1 << Max;
    QTest::newRow("largest larger stays") << Max << 1 << Max;
    QTest::newRow("largest smaller") << Max << -1 << 1717986918;
    QTest::newRow("many steps down end at 1") << 1000 << -100 << 1;
    QTest::newRow("many steps up end at the largest") << 1 << 200 << Max;
}

void TestChartMove::zoomSteps()
{
    QFETCH(int, mashtab);
    QFETCH(int, steps);
    QFETCH(int, zoomed);
    QCOMPARE(ZoomedMashtab(mashtab, steps), zoomed);
}

// A scale text must be a whole decimal number from 1 to the largest int. A number out of range is
// refused, not brought back to the nearest bound as zooming does. The bare literals become QString
// cells, since QTest streams a char pointer as a QString.
void TestChartMove::scaleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("scale");
    QTest::newRow("50") << "50" << std::optional<int>(50);
    QTest::newRow("1") << "1" << std::optional<int>(1);
    QTest::newRow("the largest") << "2147483647" << std::optional<int>(MaxMashtab);
    QTest::newRow("past the largest") << "2147483648" << std::optional<int>();
    QTest::newRow("0") << "0" << std::optional<int>();
    QTest::newRow("-3") << "-3" << std::optional<int>();
    QTest::newRow("empty") << "" << std::optional<int>();
    QTest::newRow("5x") << "5x" << std::optional<int>();
}

void TestChartMove::scaleText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, scale);
    // QString hands out its UTF-16 units as unsigned shorts, hence the cast. The view only borrows
    // them, so text has to outlive the call.
    QCOMPARE(
        ParseMashtab(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()))), scale);
}

void TestChartMove::movedCurrentDay_data()
{
    QTest::addColumn<TDateDan>("current");
    // The kind travels as an int, because no meta-type is declared for it here; the test casts it
    // back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<TDateDan>("moved");
    // This must stay the same day that the test passes to MovedCurrentDay as today, or the "today"
    // row fails.
    const TDateDan today = Date(2026, 12, 24);
    const auto row = [](const char* name, const TDateDan& current, Kind kind, int count, const TDateDan& moved) {
        QTest::newRow(name) << current << int(kind) << count << moved;
    };
    row("a day later", Date(2024, 3, 1), Kind::Days, 1, Date(2024, 3, 2));
    row("a day earlier over a month", Date(2024, 3, 1), Kind::Days, -1, Date(2024, 2, 29));
    row("over a year", Date(2024, 12, 31), Kind::Days, 1, Date(2025, 1, 1));
    row("the start-up time of day is dropped", DateTime(2024, 3, 1, 14, 5, 30), Kind::Days, 1, Date(2024, 3, 2));
    // The Gregorian calendar followed 4 October 1582 directly with 15 October, so these two dates
    // are one day apart in both directions.
    row("across the calendar reform", Date(1582, 10, 4), Kind::Days, 1, Date(1582, 10, 15));
    row("back across it", Date(1582, 10, 15), Kind::Days, -1, Date(1582, 10, 4));
    // Years are counted with a year 0, so the day before 1 January 0 is 31 December of -1.
    row("before year 1", Date(0, 1, 1), Kind::Days, -1, Date(-1, 12, 31));
    row("before -4712", Date(-5000, 3, 1), Kind::Days, -1, Date(-5000, 2, 29));
    row("a month of days", Date(2024, 3, 1), Kind::Days, 31, Date(2024, 4, 1));
    // A width is taken from the 920 pixels and scale 50 set in the test: 18 days, so 1 March leads
    // to 19 March.
    row("a width: 18 days at 920 px and 50", Date(2024, 3, 1), Kind::Widths, 1, Date(2024, 3, 19));
    row("a width back", Date(2024, 3, 19), Kind::Widths, -1, Date(2024, 3, 1));
    row("today", Date(1960, 5, 5), Kind::Today, 0, today);
    // A move past either end stops at the bound instead of being refused. The last row starts
    // outside the range, and there even a move to a later date brings the day back to the last
    // allowed one.
    row("held at the dialog's last day", Date(3777, 12, 30), Kind::Days, 5, Date(3777, 12, 31));
    row("held at the dialog's first day", Date(-6001, 1, 2), Kind::Widths, -1, Date(-6001, 1, 1));
    row("a day past the bounds comes back within", Date(3778, 3, 1), Kind::Days, 1, Date(3777, 12, 31));
}

void TestChartMove::movedCurrentDay()
{
    QFETCH(TDateDan, current);
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(TDateDan, moved);
    const TChartView state = State(920, 50, true, current);
    const auto day = MovedCurrentDay(state, {Kind(kind), count}, Date(2026, 12, 24));
    QVERIFY(day);
    // The text comparison comes first for a readable failure; the one after it also demands the
    // exact Julian day, with no leftover time of day.
    QCOMPARE(DateText(MidnightOf(*day)), DateText(moved));
    QCOMPARE(*day, DateToJD(moved));
    // Zooming changes no date, so it must yield nothing here whatever its count.
    QVERIFY(!MovedCurrentDay(state, {Kind::Zoom, 1}, Date(2026, 12, 24)));
}

void TestChartMove::midnightRoundTrips()
{
    // Every 7th day over the whole range the dialogs accept comes back whole, at midnight.
    for (double jd = FirstCurrentDay(); jd <= LastCurrentDay(); jd += 7) {
        const TDateDan d = MidnightOf(jd);
        if (DateToJD(d) != jd || d.FracHours != 0 || d.Hour != 0)
            QFAIL(qPrintable(QStringLiteral("%1: %2").arg(jd, 0, 'f', 1).arg(DateText(d))));
    }
    // Steps of 7 need not land on the last day, so both ends are checked by themselves.
    QCOMPARE(DateText(MidnightOf(FirstCurrentDay())), DateText(Date(Kelvora::MinYear, 1, 1)));
    QCOMPARE(DateText(MidnightOf(LastCurrentDay())), DateText(Date(Kelvora::MaxYear, 12, 31)));
}

// The days moved are the distance from pointer to anchor divided by the scale, cut towards zero,
// and the anchor follows by whole days only. From 100 to 155 at 50 the distance is -55: one day
// earlier, anchor at 150, and the 5 pixels over count in the next move.
void TestChartMove::dragFollowsPointer_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("newAnchor");
    QTest::newRow("right by a day: earlier") << 100 << 150 << 50 << -1 << 150;
    QTest::newRow("right, a part left over") << 100 << 155 << 50 << -1 << 150;
    QTest::newRow("left by two days: later") << 300 << 190 << 50 << 2 << 200;
    // Cutting towards zero makes both directions alike: 49 pixels either way move nothing.
    // Rounding down would move a day as soon as the pointer went one pixel to the right.
    QTest::newRow("less than a day") << 100 << 149 << 50 << 0 << 100;
    QTest::newRow("less than a day left") << 100 << 51 << 50 << 0 << 100;
    QTest::newRow("one pixel a day") << 10 << 3 << 1 << 7 << 3;
    QTest::newRow("largest scale") << 0 << -2000 << Max << 0 << 0;
    QTest::newRow("far off the window") << -30000 << 30000 << 1 << -60000 << 30000;
}

void TestChartMove::dragFollowsPointer()
{
    QFETCH(int, anchor);
    QFETCH(int, x);
    QFETCH(int, mashtab);
    QFETCH(int, days);
    QFETCH(int, newAnchor);
    const TDragStep step = DragStep(anchor, x, mashtab);
    QCOMPARE(step.Days, days);
    QCOMPARE(step.AnchorX, newAnchor);
}

void TestChartMove::dragInPiecesAddsUp()
{
    // A drag in many small moves lands where one long move lands: no pixel is lost between them.
    int anchor = 500;
    int days = 0;
    // Each move is 7 pixels, less than the 30 of a day, so single moves mostly yield 0. The fifth
    // stands 35 pixels from the anchor: one day, with the anchor at 470 and 5 pixels carried over.
    // If the anchor were set to x every time, no day would ever pass.
    for (int x = 500; x >= 137; x -= 7) {
        const TDragStep step = DragStep(anchor, x, 30);
        days += step.Days;
        anchor = step.AnchorX;
    }
    // The last x visited is 143, not 137, since 363 / 7 gives 51 whole steps. That is 357 pixels,
    // and 357 / 30 makes 11 days.
    QCOMPARE(days, DragStep(500, 500 - 7 * ((500 - 137) / 7), 30).Days);
    QCOMPARE(days, (7 * ((500 - 137) / 7)) / 30);
}

void TestChartMove::setCurrentDateAsInitialData()
{
    // A moved date gives the chart what the initial data dialog gives for the same date, and is no change
    // of the settings.
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_6]\r\nPeriod=365.2422\r\nColor=255\r\n[Line_7]\r\nPeriod=27.3217\r\n"
        "Color=65280\r\n");
    for (bool atStart : {true, false}) {
        TChartModel moved(dir.Path());
        TChartModel entered(dir.Path());
        // Both models get the same start, so a later difference can only come from the way the new
        // date was set. Modified is cleared last, so the check below sees only what SetCurrentDate
        // does to it.
        for (TChartModel* model : {&moved, &entered}) {
            model->View.Geometry = {251, 230, 40, 920, 960};
            model->View.CurrentDatePos = atStart;
            model->LoadLines();
            model->SetInitialData({QString(), DateTime(1970, 5, 5, 7, 8, 9), Date(2024, 3, 1), 1, atStart});
            model->Modified = false;
        }
        // The 13:00 is given on purpose: the moved chart must drop it and match the date entered
        // without a time.
        SetCurrentDate(moved, DateTime(2024, 4, 2, 13, 0, 0));
        entered.SetInitialData({QString(), DateTime(1970, 5, 5, 7, 8, 9), Date(2024, 4, 2), 1, atStart});
        QVERIFY(!moved.Modified);
        QCOMPARE(DateText(moved.View.CurrentDate), DateText(Date(2024, 4, 2)));
        QCOMPARE(moved.DayOffset, entered.DayOffset);
        for (size_t i = 0; i < moved.LineList.size(); ++i)
            QCOMPARE(moved.LineList[i]->ShownWave().StartAngle, entered.LineList[i]->ShownWave().StartAngle);
    }
}

// The expected x is 40 plus the days since the chart's first moment times the scale, rounded down.
// Two days and six hours are 2.25 days, 112.5 pixels at 50, hence 112.
void TestChartMove::chartXOfMoment_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<TDateDan>("current");
    QTest::addColumn<TDateDan>("moment");
    QTest::addColumn<int>("x");  // -1: not on the chart
    QTest::newRow("the left edge") << true << 50 << Date(2024, 3, 1) << Date(2024, 3, 1) << 40;
    QTest::newRow("noon of the first day") << true << 50 << Date(2024, 3, 1) << DateTime(2024, 3, 1, 12) << 65;
    QTest::newRow("two days and six hours") << true << 50 << Date(2024, 3, 1) << DateTime(2024, 3, 3, 6) << 40 + 112;
    // One second is far less than a pixel here. Cutting the negative distance towards zero would
    // put it at 40, so a moment before the start has to be recognised before or by the rounding.
    QTest::newRow("a second before the chart")
        << true << 50 << Date(2024, 3, 1) << DateTime(2024, 2, 29, 23, 59, 59) << -1;
    QTest::newRow("one pixel a day, the left edge") << true << 1 << Date(2024, 3, 1) << DateTime(2024, 3, 1, 0) << 40;
    // 920 pixels at 50 are 18.4 days: the moment 18.4 days on is the first column past the chart.
    QTest::newRow("just past the right edge") << true << 50 << Date(2024, 3, 1) << DateTime(2024, 3, 19, 9, 40) << -1;
    // 18.375 days make 918.75 pixels, still on the chart; at 9:40 it is just over 920, the width
    // itself, and so off it.
    QTest::newRow("just before it") << true << 50 << Date(2024, 3, 1) << DateTime(2024, 3, 19, 9, 0) << 40 + 918;
    // With the current date in the middle, the chart starts half its whole days earlier: 18 / 2 is
    // 9 days, so 10 March stands at 9 * 50 = 450 from the left edge.
    QTest::newRow("middle: the current date after 9 whole days")
        << false << 50 << Date(2024, 3, 10) << Date(2024, 3, 10) << 40 + 450;
    QTest::newRow("middle: before the current date") << false << 50 << Date(2024, 3, 10) << Date(2024, 3, 1) << 40;
    // The chart may begin at a time of day other than midnight. From noon to 18:00 is a quarter
    // day, 12.5 pixels, so 12.
    QTest::newRow("the start-up time of day at the left edge")
        << true << 50 << DateTime(2024, 3, 1, 12) << DateTime(2024, 3, 1, 18) << 40 + 12;
    QTest::newRow("largest scale, the same moment") << true << Max << Date(2024, 3, 1) << Date(2024, 3, 1) << 40;
    // A day is 2147483647 pixels wide at this scale, so one second already spans over 24000, far
    // past the right edge.
    QTest::newRow("largest scale, a second later")
        << true << Max << Date(2024, 3, 1) << DateTime(2024, 3, 1, 0, 0, 1) << -1;
}

void TestChartMove::chartXOfMoment()
{
    QFETCH(bool, atStart);
    QFETCH(int, mashtab);
    QFETCH(TDateDan, current);
    QFETCH(TDateDan, moment);
    QFETCH(int, x);
    // Places on the chart start at 40, so -1 cannot be mistaken for one.
    const auto at = ChartXOf(State(920, mashtab, atStart, current), DateToJD(moment));
    QCOMPARE(at.value_or(-1), x);
}

void TestChartMove::presentMarkPainted_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<int>("left");
    QTest::newRow("screen") << 1.0 << 1.0 << 0;
    QTest::newRow("600 dpi page") << 5.5 << 6.25 << 31;
}

void TestChartMove::presentMarkPainted()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(int, left);
    const TChartView state = State(920, 50, true, Date(2024, 3, 1));
    RecordingDevice device(12000, 8000);
    QPainter painter(&device);
    // Red differs from the mark's grey, so a pen left changed by the painting would show up below.
    painter.setPen(Qt::red);
    PaintPresentMoment(painter, state, DateToJD(DateTime(2024, 3, 3, 12)), QRect(left, 0, 4000, 3000), sx, sy);
    // Outside the chart nothing is drawn.
    PaintPresentMoment(painter, state, DateToJD(Date(2024, 2, 29)), QRect(left, 0, 4000, 3000), sx, sy);
    // 1 April is 31 days on, past the 18.4 days the chart holds. Together with the day before the
    // start, both sides are covered.
    PaintPresentMoment(painter, state, DateToJD(Date(2024, 4, 1)), QRect(left, 0, 4000, 3000), sx, sy);
    QCOMPARE(painter.pen().color(), QColor(Qt::red));  // the pen is left as found
    painter.end();
    // All lines are counted first, so that a stray line in another colour cannot slip by the grey
    // filter.
    QCOMPARE(device.Drawn.Lines.size(), size_t(1));
    const auto marks = PresentMarks(device.Drawn);
    QCOMPARE(marks.size(), size_t(1));
    const QLine at = marks.front().At;
    // Two and a half days at 50 are 125 pixels. The scaled value is cut to a whole number before
    // the page's offset is added: 165 * 5.5 is 907.5, so 907 + 31 = 938.
    const int x = static_cast<int>((40 + 125) * sx) + left;
    QCOMPARE(at, QLine(x, static_cast<int>(21 * sy), x, static_cast<int>(481 * sy)));
    // The pen stays one unit wide at either scale; only the position is scaled.
    QCOMPARE(marks.front().Pen.width(), 1);
}

void TestChartMove::paintChartMarksPresentWhenOn()
{
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.View.Geometry = {251, 230, 40, 920, 960};
    // Today at midnight at the left edge: the present lies some hours into the first day.
    model.View.CurrentDate = DateOfMoment(QDateTime::currentDateTime());
    // Every call paints into a new device, so marks from an earlier painting cannot be counted
    // again.
    const auto paint = [&] {
        RecordingDevice device;
        QPainter painter(&device);
        PaintChart(painter, model, QFont(QStringLiteral("Liberation Serif"), 8), 15, QRect(), 1, 1);
        painter.end();
        return PresentMarks(device.Drawn);
    };
    const auto marks = paint();
    QCOMPARE(marks.size(), size_t(1));
    // The clock is read again after painting and may have passed into the next pixel, hence the
    // tolerance of 1 below.
    const int expected = *ChartXOf(model.View, MomentJD(QDateTime::currentDateTime()));
    QVERIFY(std::abs(marks.front().At.x1() - expected) <= 1);
    // The present is still within the chart, so an empty result here is due to the switch alone.
    model.flTekMoment = false;
    QVERIFY(paint().empty());
    // A chart away from today shows no mark.
    model.flTekMoment = true;
    model.View.CurrentDate = Date(2001, 3, 1);
    QVERIFY(paint().empty());
}

// The key counts as on unless it holds the number 0. A save leaves it out only when the file had
// none and the mark is on; otherwise the current state is written as 0 or 1, which also replaces
// garbage or an odd number.
void TestChartMove::presentKeyInSettings_data()
{
    QTest::addColumn<QByteArray>("lines");  // the section Lines as the file holds it
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("written");  // the key's value after a save; empty: not written
    // The file's bytes are wrapped in QByteArray because a bare literal would be streamed as a
    // QString and not fit the column.
    QTest::newRow("no key: on, and a save writes none") << QByteArray("Mashtab=50\r\n") << true << true << "";
    QTest::newRow("no key, switched off") << QByteArray("Mashtab=50\r\n") << true << false << "0";
    QTest::newRow("off, switched on again") << QByteArray("flTekMoment=0\r\n") << false << true << "1";
    QTest::newRow("on, kept") << QByteArray("flTekMoment=1\r\n") << true << true << "1";
    QTest::newRow("garbage reads as on") << QByteArray("flTekMoment=да\r\n") << true << true << "1";
    // The key in capitals shows that its case does not matter, for reading as well as for the
    // value read back after the save.
    QTest::newRow("any other number is on") << QByteArray("FLTEKMOMENT=7\r\n") << true << false << "0";
}

void TestChartMove::presentKeyInSettings()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, read);
    QFETCH(bool, set);
    QFETCH(QString, written);
    TempWorkDir dir;
    dir.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\n" + lines);
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    model.ReadDisplaySettings();
    QCOMPARE(model.flTekMoment, read);
    model.flTekMoment = set;
    model.SaveSettings();
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    // An absent key gives the null default, which compares equal to the table's empty text.
    QCOMPARE(ini.ReadString(QStringLiteral("Lines"), QStringLiteral("flTekMoment"), QString()), written);
    // A fresh model reads only what the file now says, so this also proves that leaving the key
    // out still means on.
    TChartModel again(dir.Path());
    again.ReadDisplaySettings();
    QCOMPARE(again.flTekMoment, set);
}

void TestChartMove::pointWalkFollowsList_data()
{
    QTest::addColumn<TDateDan>("from");
    QTest::addColumn<int>("direction");
    QTest::newRow("forward from a midnight") << Date(2024, 3, 1) << 1;
    QTest::newRow("back from a midnight") << Date(2024, 3, 1) << -1;
    QTest::newRow("forward before the birth") << Date(1960, 7, 14) << 1;
    // The birth is 5 May 1970, 15 days back, so the stops run on into dates before it.
    QTest::newRow("back across the birth") << Date(1970, 5, 20) << -1;
}

void TestChartMove::pointWalkFollowsList()
{
    // Walked point by point from a stop's own moment, the stops are the list's moments in order, none left out
    // and none twice, the hidden line's never.
    QFETCH(TDateDan, from);
    QFETCH(int, direction);
    TempWorkDir dir;
    auto model = PointChart(dir);
    const double fromJD = DateToJD(from);
    std::vector<quint64> expected;
    for (const auto& e : VisibleListAround(*model, fromJD, 60)) {
        // Packed moments compare as plain integers in date order. The start itself is left out, as
        // a walk must leave the point it stands on. Points that fall on one moment are neighbours
        // in the list, so comparing with the last one kept is enough to count them as a single
        // stop.
        const quint64 moment = PackMoment(e.Moment);
        if ((direction > 0 ? moment > PackMoment(from) : moment < PackMoment(from))
            && (expected.empty() || expected.back() != moment))
            expected.push_back(moment);
    }
    // The list runs forward in time, but a walk back meets its latest moment first.
    if (direction < 0)
        std::reverse(expected.begin(), expected.end());
    // More moments than the 40 steps taken are needed, so the walk cannot run past the expected
    // ones.
    QVERIFY(expected.size() > 40);
    double at = fromJD;
    for (size_t i = 0; i < 40; ++i) {
        const auto stop = NeighbourPoint(*model, at, direction);
        QVERIFY(stop);
        // Packing and unpacking brings the stop's moment to the same precision as the expected one
        // before the texts are compared.
        QCOMPARE(DateText(UnpackMoment(PackMoment(stop->Entry.Moment))), DateText(UnpackMoment(expected[i])));
        QVERIFY(stop->Entry.LineName != QStringLiteral("Час"));
        QVERIFY(stop->PersonName.isEmpty());
        // One person: the axis is the person's own dates.
        QCOMPARE(DateText(MidnightOf(stop->AxisJD)), DateText(MidnightOf(DateToJD(stop->Entry.Moment))));
        // The next search starts exactly on this stop. If the search accepted its own starting
        // moment, the walk would stay at the first stop for good.
        at = stop->AxisJD;
    }
}

void TestChartMove::pointAtDateLimits_data()
{
    QTest::addColumn<double>("fromJD");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("found");
    QTest::newRow("back from the first day: none") << FirstCurrentDay() << -1 << false;
    QTest::newRow("forward from the first day") << FirstCurrentDay() << 1 << true;
    // The allowed range is half open: the last day belongs to it entirely, up to but not including
    // the midnight that ends it.
    QTest::newRow("forward from the last day's end: none") << LastCurrentDay() + 1 << 1 << false;
    QTest::newRow("back from the last day's end") << LastCurrentDay() + 1 << -1 << true;
}

void TestChartMove::pointAtDateLimits()
{
    // A line of a thousand days: its next point past the last day the dialog takes is no stop.
    QFETCH(double, fromJD);
    QFETCH(int, direction);
    QFETCH(bool, found);
    TempWorkDir dir;
    auto model = PointChart(dir, "[Line_9]\r\nName=Тысяча\r\nPeriod=1000\r\nColor=2\r\n");
    // Only the long line stays visible; the Moon and the Sun would otherwise offer a much nearer
    // point and hide the limit.
    for (const auto& line : model->LineList)
        line->Data.Visible = line->Data.Name == QStringLiteral("Тысяча");
    const auto stop = NeighbourPoint(*model, fromJD, direction);
    QCOMPARE(stop.has_value(), found);
    if (stop) {
        QVERIFY(stop->AxisJD >= FirstCurrentDay() && stop->AxisJD < LastCurrentDay() + 1);
        QVERIFY(direction > 0 ? stop->AxisJD > fromJD : stop->AxisJD < fromJD);
        // 1000 / 4 is 250 days, so the nearest point can be no farther away.
        QVERIFY(std::abs(stop->AxisJD - fromJD) <= 250);  // a quarter period holds the next point
    }
    // No visible line at all: nothing, at once.
    for (const auto& line : model->LineList)
        line->Data.Visible = false;
    // With every line hidden the search must end without a stop, not go on looking to the end of
    // the range.
    QVERIFY(!NeighbourPoint(*model, DateToJD(Date(2024, 3, 1)), direction));
}

void TestChartMove::pointOfEveryShownPerson_data()
{
    QTest::addColumn<int>("axis");
    QTest::newRow("by date") << int(TCompareAxis::ByDate);
    QTest::newRow("by age") << int(TCompareAxis::ByAge);
}

void TestChartMove::pointOfEveryShownPerson()
{
    // Two persons born a day apart, one line of 8 days: by date their points interleave a day apart, by age they
    // fall together on the first person's axis, where the first person's stands first.
    QFETCH(int, axis);
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    // Points of this line lie a quarter period apart, 2 days. The first person has them on 1, 3
    // and 5 January, the second on 2 and 4 January.
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_6]\r\nName=Восемь\r\nPeriod=8\r\nColor=255\r\nflDopLine_8=0\r\nflDopLine_16=0\r\n");
    TChartModel model(dir.Path());
    model.View.Geometry = {251, 230, 40, 920, 960};
    model.LoadLines();
    model.SetInitialData({QStringLiteral("Анна"), Date(2000, 1, 1), Date(2000, 2, 1), 0, true});
    model.SetComparedPersons({TChartPerson{QStringLiteral("Борис"), Date(2000, 1, 2), 0}});
    model.View.Axis = TCompareAxis(axis);
    const double first = DateToJD(Date(2000, 1, 1));
    const bool byAge = model.View.Axis == TCompareAxis::ByAge;
    const auto stop = NeighbourPoint(model, first + 0.5, 1);
    QVERIFY(stop);
    // Half a day after the first birth, the next point by date is the second person's birth, one
    // day on the axis. By age both have their next point at age 2, and the tie goes to the first
    // person.
    QCOMPARE(stop->AxisJD, first + (byAge ? 2 : 1));
    QCOMPARE(stop->PersonName, byAge ? QStringLiteral("Анна") : QStringLiteral("Борис"));
    // By age a point keeps its own date in the list's words.
    const auto back = NeighbourPoint(model, first + 1.5, -1);
    QVERIFY(back);
    QCOMPARE(back->PersonName, byAge ? QStringLiteral("Анна") : QStringLiteral("Борис"));
    if (byAge) {
        QCOMPARE(back->AxisJD, first);
        QCOMPARE(DateText(back->Entry.Moment), DateText(Date(2000, 1, 1)));
    } else {
        QCOMPARE(DateText(back->Entry.Moment), DateText(Date(2000, 1, 2)));
        // By date the list of both persons says the same.
        const auto list = VisibleListAround(model, first + 10, 10);
        // The start at 10 days is itself a point of the first person. The margin, under a tenth of
        // a second, keeps rounding in the conversion from taking it for the next one.
        const auto after = std::find_if(
            list.begin(), list.end(), [&](const KritPointEntry& e) { return DateToJD(e.Moment) > first + 10 + 1e-6; });
        QVERIFY(after != list.end());
        QCOMPARE(DateText(NeighbourPoint(model, first + 10, 1)->Entry.Moment), DateText(after->Moment));
    }
}

// The direction chooses the opening words, both with a stop and without one. Day, month and time
// are padded to two digits, and a person's name appears, followed by a colon, only when the stop
// carries one.
void TestChartMove::pointStopText()
{
    TPointStop stop;
    stop.Entry.Moment = DateTime(2001, 3, 5, 7, 8, 9);
    stop.Entry.LineName = QStringLiteral("Марс");
    stop.Entry.PointName = QStringLiteral("макс.");
    QCOMPARE(PointStopText(stop, 1), QStringLiteral("Следующая точка: Марс макс. 05.03.2001 07:08:09"));
    QCOMPARE(PointStopText(stop, -1), QStringLiteral("Предыдущая точка: Марс макс. 05.03.2001 07:08:09"));
    stop.PersonName = QStringLiteral("Анна");
    QCOMPARE(PointStopText(stop, 1), QStringLiteral("Следующая точка: Анна: Марс макс. 05.03.2001 07:08:09"));
    QCOMPARE(PointStopText(std::nullopt, 1), QStringLiteral("Дальше точек нет"));
    QCOMPARE(PointStopText(std::nullopt, -1), QStringLiteral("Раньше точек нет"));
}

// The macro creates the Qt application object before the tests run; the painting tests use fonts,
// which need one. The moc output is included below because the Q_OBJECT class is declared in a
// source file, not in a header.
QTEST_MAIN(TestChartMove)
#include "tst_chartmove.moc"
