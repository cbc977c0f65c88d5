#include "ProgramIcon.h"

#include <QPainter>
#include <QSvgRenderer>

// The icon has one drawing, the one also installed for the desktop; each size is rendered from it, so small
// and large icons stay sharp.
QPixmap ProgramIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer drawing(QStringLiteral(":/kelvora/kelvora.svg"));
    QPainter painter(&pixmap);
    drawing.render(&painter);
    return pixmap;
}

QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        QIcon made;
        for (int size : {16, 24, 32, 48, 64, 128})
            made.addPixmap(ProgramIconPixmap(size));
        return made;
    }();
    return icon;
}
