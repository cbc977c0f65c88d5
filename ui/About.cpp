#include "About.h"

#include "DialogKit.h"
#include "constmy.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace {
constexpr int LabelFontPixels = 15;
constexpr int IconDesignSize = 32;

// One wave over the icon's zero line, with its dots at the maxima and minima it reaches.
void DrawWave(QPainter& painter, const QColor& color, double cycles, double phase)
{
    constexpr double left = 4, right = 28, mid = 15.5, amplitude = 9;
    constexpr double turn = 2 * std::numbers::pi;
    auto at = [&](double u) {
        return QPointF(left + (right - left) * u, mid - amplitude * std::sin(turn * cycles * u + phase));
    };
    QPainterPath path(at(0));
    for (int i = 1; i <= 64; ++i)
        path.lineTo(at(i / 64.0));
    painter.setPen(QPen(color, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The extremes fall where the phase passes a quarter turn plus whole half turns.
    for (int k = -4; k <= 4; ++k) {
        const double u = (turn / 4 + k * turn / 2 - phase) / (turn * cycles);
        if (u >= 0 && u <= 1)
            painter.drawEllipse(at(u), 2.2, 2.2);
    }
}

// Drawn at every size from the 32-pixel design, so small and large icons stay sharp.
QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size) / IconDesignSize, double(size) / IconDesignSize);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 3, 3);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(3, 15.5), QPointF(29, 15.5));
    for (int x = 4; x <= 28; x += 6)
        painter.drawLine(QPointF(x + 0.5, 14), QPointF(x + 0.5, 17));
    DrawWave(painter, QColor(0, 120, 215), 1, 0);
    return pixmap;
}
}  // namespace

QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        QIcon made;
        for (int size : {16, 24, IconDesignSize, 48, 64, 128})
            made.addPixmap(DrawIcon(size));
        return made;
    }();
    return icon;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("О программе"));
    setWindowIcon(ProgramIcon());
    setFixedSize(354, 256);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(rect());

    ProgramIconImage = new QLabel(Panel1);
    ProgramIconImage->setObjectName(QStringLiteral("ProgramIconImage"));
    ProgramIconImage->setGeometry(18, 20, 39, 39);
    // The 32-pixel icon stretched over its place.
    ProgramIconImage->setPixmap(DrawIcon(IconDesignSize));
    ProgramIconImage->setScaledContents(true);

    ProductName = AddLabel(QStringLiteral("ProductName"), Kelvora::AppTitle, QRect(70, 20, 221, 16));
    Comments = AddLabel(QStringLiteral("Comments"),
        QStringLiteral("Расчёт циклов реальных и фиктивных планет по их периодам обращения"), QRect(18, 74, 319, 39));
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Version = AddLabel(QStringLiteral("Version"), QStringLiteral("Версия 2.0"), QRect(18, 116, 319, 16));
    Platform =
        AddLabel(QStringLiteral("Platform"), QStringLiteral("Kelvora для Linux на Qt 6"), QRect(18, 136, 319, 16));
    Store =
        AddLabel(QStringLiteral("Store"), QStringLiteral("Места окон: Tevrin/Kelvora/2.0"), QRect(18, 156, 319, 16));

    OKButton = new QPushButton(QStringLiteral("OK"), Panel1);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(18, 200, 305, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* TAboutBox::AddLabel(const QString& name, const QString& text, const QRect& place)
{
    auto* label = AddControl<QLabel>(Panel1, name, text, place);
    label->setFont(DialogFont(LabelFontPixels));
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
    // A 15-pixel face is 17 pixels high: standing on the bottom keeps the descenders inside 16.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
}
