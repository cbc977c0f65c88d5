/*
 * Builds a fixed 354 by 256 dialog whose controls are placed by hand, in pixels, on one raised
 * panel. The constructor does all the work, sending each line of text through AddLabel for a
 * shared font, colour and alignment. After that only the OK button acts, closing the box through
 * accept.
 */
#include "About.h"

#include "DialogKit.h"
#include "ProgramIcon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int LabelFontPixels = 15;
constexpr int IconDesignSize = 32;
}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : TDialogBase(parent,
        {.Title = tr("О программе"),
            .FixedSize = {354, 256},
            .HelpKey = false,
            .Flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint})
{
    setWindowIcon(ProgramIcon());
    // The panel comes first because the icon, the labels and the button are all made as its
    // children.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(rect());

    ProgramIconImage = new QLabel(Panel1);
    ProgramIconImage->setObjectName(QStringLiteral("ProgramIconImage"));
    ProgramIconImage->setGeometry(18, 20, 39, 39);
    // The 32-pixel icon stretched over its place.
    ProgramIconImage->setPixmap(ProgramIconPixmap(IconDesignSize, devicePixelRatioF()));
    ProgramIconImage->setScaledContents(true);

    ProductName = AddLabel(QStringLiteral("ProductName"), tr("Ксантира"), QRect(70, 20, 221, 16));
    Comments = AddLabel(QStringLiteral("Comments"),
        tr("Расчёт циклов реальных и фиктивных планет по их периодам обращения"), QRect(18, 74, 319, 39));
    Comments->setWordWrap(true);
    // The long text wraps inside 39 pixels of height, so it starts at the top, replacing the
    // bottom alignment AddLabel has just set.
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Version = AddLabel(QStringLiteral("Version"), tr("Версия 2.0"), QRect(18, 116, 319, 16));
    Platform = AddLabel(QStringLiteral("Platform"), tr("Kelvora для Linux на Qt 6"), QRect(18, 136, 319, 16));
    Store = AddLabel(QStringLiteral("Store"), tr("Места окон: Tevrin/Kelvora/2.0"), QRect(18, 156, 319, 16));

    OKButton = new QPushButton(tr("OK"), Panel1);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(18, 200, 305, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Needs Panel1 to exist already. The label is returned so that the caller can still adjust it, as
// is done for Comments.
QLabel* TAboutBox::AddLabel(const QString& name, const QString& text, const QRect& place)
{
    auto* label = AddControl<QLabel>(Panel1, name, text, place);
    label->setFont(DialogFont(LabelFontPixels));
    QPalette black = label->palette();
    // Without a colour group named, this sets the text black for the active, inactive and disabled
    // states alike.
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
    // A 15-pixel face is 17 pixels high: standing on the bottom keeps the descenders inside 16.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}
