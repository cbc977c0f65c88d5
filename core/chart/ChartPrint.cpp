/*
 * Derives the factors that carry window pixels to printer dots; landscape stretches the chart to
 * the page's full height, portrait keeps the printer's own scale.
 */
#include "ChartPrint.h"

TPrintScale ChartPrintScale(
    const TPrintPage& page, double screenDpi, int clientWidth, int clientHeight, int statusBarHeight)
{
    TPrintScale s;
    s.SX = page.DpiX / screenDpi;
    s.SY = page.DpiY / screenDpi;
    if (s.SX == 0)
        s.SX = 1;
    if (s.SY == 0)
        s.SY = 1;
    s.L = static_cast<int>(5 * s.SX);
    const int right = page.Width - s.L;
    int bottom = 0;
    if (page.Landscape) {
        s.KY = static_cast<double>(page.Height) / clientHeight;
        bottom = page.Height;
    } else {
        s.KY = s.SY;
        bottom = static_cast<int>((clientHeight - statusBarHeight) * s.SY);
    }
    // With a width of 1000 and L = 20, this is 960 × 0.98 / clientWidth.
    s.KX = (right - s.L) * 0.98 / clientWidth;
    s.Target = QRect(QPoint(s.L, 0), QPoint(right, bottom));
    return s;
}
