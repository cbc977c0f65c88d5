#include "ListPrint.h"

#include <QTest>

namespace {
// An A4 sheet's printable area at 600 pixels per inch.
constexpr int A4Width = 4960;
constexpr int A4Height = 7016;

TListPrintHeader Header(int titleWidth, int numberHeight, int digitWidth)
{
    TListPrintHeader header;
    header.TitleWidth = titleWidth;
    header.NumberHeight = numberHeight;
    header.NumberWidth = [digitWidth](int page) { return digitWidth * static_cast<int>(QString::number(page).size()); };
    return header;
}

// Small numbers that can be followed by hand: text from y 20, a step of 20, full past y 100.
TListPrintFrame SmallFrame()
{
    TListPrintFrame frame;
    frame.MarginX = 10;
    frame.MarginY = 10;
    frame.RightX = 200;
    frame.BottomY = 100;
    frame.Step = 20;
    return frame;
}

QList<int> LinesPerPage(const std::vector<TPrintedPage>& pages)
{
    QList<int> counts;
    for (const TPrintedPage& page : pages)
        counts << static_cast<int>(page.Lines.size());
    return counts;
}
}  // namespace

class TestListPrint : public QObject {
    Q_OBJECT
private slots:
    void margins_data();
    void margins();
    void frameOf600DpiPage();
    void lineStep_data();
    void lineStep();
    void pagination_data();
    void pagination();
    void linesFollowInOrderAcrossPages();
    void a4At600DpiFillsPageOnceYPassesLimit();
    void headerPlaces_data();
    void headerPlaces();
};

void TestListPrint::margins_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("margin");
    QTest::newRow("600 dpi") << 600 << 236;
    QTest::newRow("300 dpi") << 300 << 118;
    QTest::newRow("1200 dpi") << 1200 << 472;
    QTest::newRow("96 dpi") << 96 << 37;
    QTest::newRow("72 dpi") << 72 << 28;
    // The factor as written lies just below 1/2.54, so a whole inch in centimetres truncates down.
    QTest::newRow("254 dpi") << 254 << 99;
}

void TestListPrint::margins()
{
    QFETCH(int, ppi);
    QFETCH(int, margin);
    QCOMPARE(ListPrintMargin(ppi), margin);
}

void TestListPrint::frameOf600DpiPage()
{
    const TListPrintFrame frame = ListPrintFrame(A4Width, A4Height, 600, 600, 100);
    QCOMPARE(frame.MarginX, 236);
    QCOMPARE(frame.MarginY, 236);
    QCOMPARE(frame.RightX, A4Width - 472);
    QCOMPARE(frame.BottomY, A4Height - 708);
    QCOMPARE(frame.Step, 130);

    // Horizontal and vertical resolutions are taken apart.
    const TListPrintFrame mixed = ListPrintFrame(2480, 7016, 300, 600, 10);
    QCOMPARE(mixed.MarginX, 118);
    QCOMPARE(mixed.RightX, 2480 - 236);
    QCOMPARE(mixed.MarginY, 236);
    QCOMPARE(mixed.BottomY, 7016 - 708);
}

void TestListPrint::lineStep_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("step");
    QTest::newRow("10") << 10 << 13;
    QTest::newRow("47 truncates 61.1") << 47 << 61;
    QTest::newRow("50") << 50 << 65;
    QTest::newRow("90 exactly 117") << 90 << 117;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("0") << 0 << 0;
}

void TestListPrint::lineStep()
{
    QFETCH(int, height);
    QFETCH(int, step);
    QCOMPARE(ListPrintFrame(1000, 1000, 100, 100, height).Step, step);
}

void TestListPrint::pagination_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("perPage");
    QTest::addColumn<QList<int>>("lastY");
    // Lines at 20, 40, 60, 80 and 100: after the one at 100, y is 120 and the page is full.
    QTest::newRow("no lines: one page, header only") << 0 << QList<int>{0} << QList<int>{};
    QTest::newRow("one line") << 1 << QList<int>{1} << QList<int>{20};
    QTest::newRow("exactly one page: no empty page after") << 5 << QList<int>{5} << QList<int>{100};
    QTest::newRow("one more") << 6 << QList<int>{5, 1} << QList<int>{100, 20};
    QTest::newRow("exactly two pages") << 10 << QList<int>{5, 5} << QList<int>{100, 100};
    QTest::newRow("three pages") << 12 << QList<int>{5, 5, 2} << QList<int>{100, 100, 40};
}

void TestListPrint::pagination()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, perPage);
    QFETCH(QList<int>, lastY);
    const std::vector<TPrintedPage> pages = LayoutListPages(SmallFrame(), Header(50, 5, 8), lines);
    QCOMPARE(LinesPerPage(pages), perPage);
    for (size_t p = 0; p < pages.size(); ++p) {
        QCOMPARE(pages[p].Number, static_cast<int>(p) + 1);
        QCOMPARE(pages[p].HeaderY, 10);
        if (!pages[p].Lines.empty()) {
            QCOMPARE(pages[p].Lines.front().Y, 20);
            QCOMPARE(pages[p].Lines.back().Y, lastY[static_cast<int>(p)]);
        }
    }
}

void TestListPrint::linesFollowInOrderAcrossPages()
{
    const std::vector<TPrintedPage> pages = LayoutListPages(SmallFrame(), Header(50, 5, 8), 12);
    qsizetype expected = 0;
    for (const TPrintedPage& page : pages)
        for (const TPrintedLine& line : page.Lines)
            QCOMPARE(line.Index, expected++);
    QCOMPARE(expected, 12);
}

void TestListPrint::a4At600DpiFillsPageOnceYPassesLimit()
{
    // Text 100 high: step 130, header 2 × 100, first line at 236 + 200 = 436; the page is full once
    // y passes 7016 - 708 = 6308, which the line at 436 + 45 × 130 = 6286 makes happen.
    const TListPrintFrame frame = ListPrintFrame(A4Width, A4Height, 600, 600, 100);
    const std::vector<TPrintedPage> pages = LayoutListPages(frame, Header(1000, 100, 50), 100);
    QCOMPARE(LinesPerPage(pages), (QList<int>{46, 46, 8}));
    QCOMPARE(pages[0].Lines.front().Y, 436);
    QCOMPARE(pages[0].Lines.back().Y, 6286);
    // The last line of a page starts above the limit and reaches below it.
    QVERIFY(pages[0].Lines.back().Y + 100 > frame.BottomY);
    QCOMPARE(pages[1].Lines.front().Y, 436);
    QCOMPARE(pages[1].Lines.front().Index, 46);
    QCOMPARE(pages[2].Lines.back().Index, 99);
}

void TestListPrint::headerPlaces_data()
{
    QTest::addColumn<int>("titleWidth");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QList<int>>("titleX");
    QTest::addColumn<QList<int>>("numberX");
    // Page 4960 wide at 600 dpi: the print area runs from 236 to 4488, its middle at 236 + 2126.
    QTest::newRow("even title") << 1000 << 1 << QList<int>{236 + 2126 - 500} << QList<int>{4488 - 2 * 50};
    QTest::newRow("odd title halves down") << 1001 << 1 << QList<int>{236 + 2126 - 500} << QList<int>{4488 - 100};
    // Lines of 100 fill 46 to a page, so page 10 starts at line 414; its number is two digits wide.
    QTest::newRow("page ten") << 300 << 10 << QList<int>(10, 236 + 2126 - 150)
                              << (QList<int>(9, 4488 - 100) << 4488 - 200);
}

void TestListPrint::headerPlaces()
{
    QFETCH(int, titleWidth);
    QFETCH(int, pages);
    QFETCH(QList<int>, titleX);
    QFETCH(QList<int>, numberX);
    const TListPrintFrame frame = ListPrintFrame(A4Width, A4Height, 600, 600, 100);
    const std::vector<TPrintedPage> laid = LayoutListPages(frame, Header(titleWidth, 100, 50), 46 * (pages - 1) + 1);
    QCOMPARE(static_cast<int>(laid.size()), pages);
    for (int p = 0; p < pages; ++p) {
        QCOMPARE(laid[static_cast<size_t>(p)].TitleX, titleX[p]);
        QCOMPARE(laid[static_cast<size_t>(p)].NumberX, numberX[p]);
        QCOMPARE(laid[static_cast<size_t>(p)].HeaderY, 236);
    }
}

QTEST_APPLESS_MAIN(TestListPrint)
#include "tst_listprint.moc"
