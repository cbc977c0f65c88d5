#include "ListPrint.h"

namespace {
// 1/2.54 as the program has always held it, in extended precision.
constexpr long double InchesPerCm = 0.3937007874015748L;

// Centred title and the page number near the right edge; returns the y below the header.
int PlaceHeader(TPrintedPage& page, const TListPrintFrame& frame, const TListPrintHeader& header, int y)
{
    page.HeaderY = y;
    page.TitleX = frame.MarginX + (frame.RightX - frame.MarginX) / 2 - header.TitleWidth / 2;
    const int numberWidth = header.NumberWidth ? header.NumberWidth(page.Number) : 0;
    page.NumberX = frame.RightX - 2 * numberWidth;
    return y + 2 * header.NumberHeight;
}
}  // namespace

int ListPrintMargin(int pixelsPerInch)
{
    return static_cast<int>(pixelsPerInch * InchesPerCm);
}

TListPrintFrame ListPrintFrame(int pageWidth, int pageHeight, int ppx, int ppy, int lineHeight)
{
    TListPrintFrame frame;
    frame.MarginX = ListPrintMargin(ppx);
    frame.MarginY = ListPrintMargin(ppy);
    frame.RightX = pageWidth - 2 * frame.MarginX;
    frame.BottomY = pageHeight - 3 * frame.MarginY;
    // 1.3 times the text height, truncated; in integers, since 1.3 has no exact binary form (1.3L * 90 < 117).
    frame.Step = static_cast<int>(13LL * lineHeight / 10);
    return frame;
}

std::vector<TPrintedPage> LayoutListPages(
    const TListPrintFrame& frame, const TListPrintHeader& header, qsizetype lineCount)
{
    std::vector<TPrintedPage> pages(1);
    int y = PlaceHeader(pages.back(), frame, header, frame.MarginY);
    for (qsizetype i = 0; i < lineCount; ++i) {
        pages.back().Lines.push_back({i, y});
        y += frame.Step;
        if (y > frame.BottomY && i < lineCount - 1) {
            TPrintedPage next;
            next.Number = pages.back().Number + 1;
            pages.push_back(std::move(next));
            y = PlaceHeader(pages.back(), frame, header, frame.MarginY);
        }
    }
    return pages;
}
