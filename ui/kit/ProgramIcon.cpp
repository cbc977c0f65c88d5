#include "ProgramIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
const QString Drawing = QStringLiteral(":/kelvora/kelvora.svg");

QPixmap Render(QSvgRenderer& drawing, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawing.render(&painter);
    return pixmap;
}
}  // namespace

// The icon has one drawing, the one also installed for the desktop; each size is rendered from it, so small
// and large icons stay sharp.
QPixmap ProgramIconPixmap(int size, qreal ratio)
{
    QSvgRenderer drawing(Drawing);
    if (!(ratio > 1))
        return Render(drawing, size);
    QPixmap pixmap = Render(drawing, qRound(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        // The drawing is read once for all the sizes.
        QSvgRenderer drawing(Drawing);
        QIcon made;
        for (int size : {16, 24, 32, 48, 64, 128})
            made.addPixmap(Render(drawing, size));
        return made;
    }();
    return icon;
}
