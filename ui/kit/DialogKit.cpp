/*
 * Small helpers that dialogs share: font, black text, centring, tab order, drawn icons and the
 * passing on of list keys. They keep no state between calls and work on the widget or painter they
 * are given.
 */
#include "DialogKit.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {
// The same picture in light greys, for a disabled button.
QPixmap Greyed(const QPixmap& pixmap)
{
    // This format keeps colour apart from alpha, so the grey can be written without scaling it by
    // the transparency.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes the brightness into 140 to 240: black becomes 140, a middle 128 becomes
            // 190, white becomes 240. Alpha stays, so the outline keeps its soft edge.
            const int grey = 140 + qGray(row[x]) * 100 / 255;
            row[x] = qRgba(grey, grey, grey, qAlpha(row[x]));
        }
    }
    QPixmap greyed = QPixmap::fromImage(image);
    greyed.setDevicePixelRatio(pixmap.devicePixelRatio());
    return greyed;
}
}  // namespace

QFont DialogFont(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixels);
    // A plain face leaves the weight unset, so that it follows the application's font.
    if (bold)
        font.setBold(true);
    return font;
}

void SetBlackText(QWidget* window, DisabledText disabled)
{
    QPalette black = window->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        if (disabled == DisabledText::Black) {
            black.setColor(role, Qt::black);
            continue;
        }
        // Leaves out the Disabled group, which keeps the colours the palette already had.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            black.setColor(group, role, Qt::black);
    }
    window->setPalette(black);
}

void CenterOnScreen(QWidget* window)
{
    const QScreen* where = window->screen();
    if (!where)
        return;
    const QRect area = where->geometry();
    const QRect frame = window->frameGeometry();
    // The frame counts with its title bar: 400 by 300 on a 1920 by 1080 screen at the origin lands
    // at 760, 390.
    window->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void SetTabChain(const QList<QWidget*>& order)
{
    // Each call puts a widget right after the one before it, so the pairs must be linked from
    // first to last. A list of one or none changes nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QIcon DrawnIcon(QSize grid, const std::function<void(QPainter&)>& draw, bool greyTwin)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        // A 16 by 16 grid gives pixmaps of 16 and 32 pixels; the painter's scale lets draw use
        // grid coordinates for both.
        QPixmap pixmap(grid * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter);
        // Painting must be finished before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap, QIcon::Normal);
        if (greyTwin)
            icon.addPixmap(Greyed(pixmap), QIcon::Disabled);
    }
    return icon;
}

void DrawHelpMark(QPainter& painter, double diameter, int fontPixels)
{
    // With the corner on a half pixel, the outline one unit wide covers whole pixels at its
    // outermost points.
    const QRectF disc(1.5, 1.5, diameter, diameter);
    painter.setPen(QPen(QColor(20, 70, 160), 1));
    painter.setBrush(QColor(40, 110, 210));
    painter.drawEllipse(disc);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(fontPixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
}

bool PassMovingKey(QEvent* event, QWidget* list)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    // True is returned whether or not the list made use of the key, so the caller can stop
    // handling it.
    QCoreApplication::sendEvent(list, event);
    return true;
}
