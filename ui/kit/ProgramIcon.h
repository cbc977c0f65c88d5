#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon: three sine waves of different periods over a time axis, on a white square, as
// data/desktop/kelvora.svg draws it. Also the icon of every window of the program.
QIcon ProgramIcon();
// The icon's drawing rendered at one size, for a place that shows it as a picture; on a screen of a finer
// device pixel ratio drawn at as many device pixels, so that it stays sharp there.
QPixmap ProgramIconPixmap(int size, qreal ratio = 1);
