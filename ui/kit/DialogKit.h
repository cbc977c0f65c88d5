#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QEvent;
class QIcon;
class QPainter;
class QWidget;

// The frame of the fixed-size dialogs: a title and a close button, nothing else.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The dialogs were laid out in "MS Sans Serif"; "Liberation Sans" stands in where that face is missing.
QFont DialogFont(int pixels, bool bold = true);

// Whether disabled controls turn black as well or keep the style's grey.
enum class DisabledText { Black, Grey };
// The dialogs were designed with black text; some styles draw it lighter.
void SetBlackText(QWidget* window, DisabledText disabled);

// A dialog opens in the middle of its screen, wherever its owner stands.
void CenterOnScreen(QWidget* window);

// The tab order as designed, first to last; the chain Qt makes follows creation order instead.
void SetTabChain(const QList<QWidget*>& order);

// Most controls are just a caption, the object name tests look them up by, and the place the design gives them.
template <typename Control>
Control* AddControl(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* control = new Control(text, parent);
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

// A search box hands the list it narrows the keys that move in it, so one can type and pick without the mouse: true
// when the event was such a key and went to the list.
bool PassMovingKey(QEvent* event, QWidget* list);

// A picture drawn on a grid of the given size stays crisp at single and double pixel density; with greyTwin the
// disabled state gets a greyed copy instead of the style's guess.
QIcon DrawnIcon(QSize grid, const std::function<void(QPainter&)>& draw, bool greyTwin = false);
// The blue disc with a white question mark that the help buttons show, its corner at (1.5, 1.5).
void DrawHelpMark(QPainter& painter, double diameter, int fontPixels);
