#pragma once

#include <QRect>

// How the window's chart maps onto a printed page.
struct TPrintScale {
    double SX = 1;  // printer dots per window pixel, horizontally
    double SY = 1;  // and vertically
    int L = 0;      // left margin in printer dots, about five window pixels
    double KX = 1;  // window pixels to printer dots, horizontally
    double KY = 1;  // and vertically
    QRect Target;   // left L, top 0, right page width - L
};

struct TPrintPage {
    int DpiX = 0;
    int DpiY = 0;
    int Width = 0;  // in printer dots
    int Height = 0;
    bool Landscape = false;
};

// A printer reporting a resolution of 0 counts as having the window's resolution.
// clientHeight includes the status bar.
TPrintScale ChartPrintScale(
    const TPrintPage& page, double screenDpi, int clientWidth, int clientHeight, int statusBarHeight);
