#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

// The frame of a printed page, in printer pixels: one-centimetre margins, the right edge, the bottom
// limit a line may start past only as the last line of the page, and the step from one line to the next.
struct TListPrintFrame {
    int MarginX = 0;
    int MarginY = 0;
    int RightX = 0;
    int BottomY = 0;
    int Step = 0;
};

// One centimetre in pixels at the given pixels per inch, truncated.
int ListPrintMargin(int pixelsPerInch);

// lineHeight is the height of one text line in the printer font.
TListPrintFrame ListPrintFrame(int pageWidth, int pageHeight, int ppx, int ppy, int lineHeight);

struct TPrintedLine {
    qsizetype Index = 0;  // the print line's number, from 0
    int Y = 0;            // its top
};

struct TPrintedPage {
    int Number = 1;
    int HeaderY = 0;
    int TitleX = 0;
    int NumberX = 0;
    std::vector<TPrintedLine> Lines;  // all drawn at the frame's MarginX
};

// The sizes of the header texts in the printer font.
struct TListPrintHeader {
    int TitleWidth = 0;
    int NumberHeight = 0;
    std::function<int(int page)> NumberWidth;  // the width of the page number's decimal text
};

// Which print lines go on which page at which y. A line is drawn before the page-full test, so the
// last line of a page may reach below BottomY; no page follows the last line.
std::vector<TPrintedPage> LayoutListPages(
    const TListPrintFrame& frame, const TListPrintHeader& header, qsizetype lineCount);
