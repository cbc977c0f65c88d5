#pragma once

#include <QString>

class QApplication;
class QWidget;

// Gives every control that takes the focus an accessible name and description when Qt finds none in its own
// text: its label (a buddy, or the caption beside or above it), its placeholder, its hint; the description from
// its hint, else where it stands. Done for each widget as it is first shown, so no window needs to do it itself.
void InstallAccessibleNames(QApplication& app);

// The same for one widget now; a name or description set by the program stays.
void NameForScreenReader(QWidget* widget);

// The caption of the label that stands for the widget, its & removed: its buddy label, else the nearest label to
// its left on the same row, else right above it. Empty when there is none.
QString LabelCaptionOf(const QWidget* widget);
