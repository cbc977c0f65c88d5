/*
 * Shows a scrolling list of check boxes for the lines numbered above LastBasePlanet and writes
 * their states back as visibility. BuildCheckBoxes makes the boxes anew from the model, and
 * ApplyToLines finds each line again by the number in the box's tag, so no line pointers are held
 * in between. Boxes and buttons lie on one scrolled surface, whose minimum size must be measured
 * again whenever the boxes change. The first show fits the window to its frame and centres it.
 */
#include "SetAddPaint.h"

#include "ChartModel.h"
#include "DialogKit.h"
#include "ObjectProperty.h"
#include "constmy.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 13;
constexpr QSize OuterSize(308, 186);
constexpr int FirstBoxY = 10;
constexpr int BoxX = 10;
constexpr int BoxWidth = 140;
constexpr int BoxHeight = 17;
}  // namespace

TfDrawAddObject::TfDrawAddObject(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Прорисовка доп. объектов"));
    setFont(DialogFont(DialogFontPixels, false));
    // Until the window system tells the frame, the client area takes the whole outer size.
    resize(OuterSize);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    // Made without a parent because setWidget hands it over to the scroll area, which then owns
    // it.
    Surface = new QWidget;
    Surface->setObjectName(QStringLiteral("Surface"));
    ScrollBox1->setWidget(Surface);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    CreateButtons();
    // The buttons alone already need a scroll range, before there are any boxes.
    FitScrollRange();
    // One topic covers the whole dialog, the scroll bars and every box included.
    MarkHelpTree(this, Help::AddObjectDialog);
    InstallHelpKey(this);
}

void TfDrawAddObject::CreateButtons()
{
    auto add = [this](const QString& name, const QString& caption, QStyle::StandardPixmap icon, int y) {
        auto* button = new QPushButton(style()->standardIcon(icon), caption, Surface);
        button->setObjectName(name);
        button->setGeometry(184, y, 100, 25);
        return button;
    };
    BitBtn1 = add(QStringLiteral("BitBtn1"), QStringLiteral("OK"), QStyle::SP_DialogOkButton, 24);
    BitBtn2 = add(QStringLiteral("BitBtn2"), QStringLiteral("Отмена"), QStyle::SP_DialogCancelButton, 64);
    BitBtn3 = add(QStringLiteral("BitBtn3"), QStringLiteral("&Справка"), QStyle::SP_DialogHelpButton, 104);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ShowDialogHelp(this); });
}

void TfDrawAddObject::BuildCheckBoxes(const TChartModel& model)
{
    // The boxes are deleted at once, which also takes them off the surface; otherwise
    // FitScrollRange would still count the old ones.
    for (QCheckBox* box : Boxes)
        delete box;
    Boxes.clear();
    int y = FirstBoxY;
    for (const auto& line : model.LineList) {
        if (line->Number <= LastBasePlanet)
            continue;
        QCheckBox* box = AddBox(line->Data.Name, line->Number, line->Data.Visible, y);
        // A step of twice the height leaves a gap as high as a box: with a height of 17 the boxes
        // start at 10, 44, 78 and so on.
        y += 2 * box->height();
    }
    FitScrollRange();
    // The new boxes take the dialog's topic too.
    MarkHelpTree(this, Help::AddObjectDialog);
}

QCheckBox* TfDrawAddObject::AddBox(const QString& caption, int tag, bool checked, int y)
{
    auto* box = new QCheckBox(caption, Surface);
    box->setGeometry(BoxX, y, BoxWidth, BoxHeight);
    ObjectTag.Set(box, tag);
    box->setChecked(checked);
    // Made after the surface may have been shown, so it must be shown itself.
    box->show();
    Boxes.push_back(box);
    return box;
}

void TfDrawAddObject::ApplyToLines(TChartModel& model) const
{
    // A box whose line is no longer in the model is skipped.
    for (const QCheckBox* box : Boxes)
        if (TLine* line = model.FindLine(ObjectTag.Of(box)))
            line->SetVisible(box->isChecked());
}

void TfDrawAddObject::FitScrollRange()
{
    QRect extent;
    for (QWidget* part : Surface->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        extent |= part->geometry();
    // QRect's right and bottom are the last pixels inside, hence the + 1; the extra FirstBoxY
    // leaves the same margin below as above. With the buttons alone the extent ends at 283 and
    // 128, giving a minimum of 284 by 139.
    Surface->setMinimumSize(extent.right() + 1, extent.bottom() + 1 + FirstBoxY);
}

void TfDrawAddObject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed once: a later show must keep the size and place the user gave it.
    if (Placed)
        return;
    Placed = true;
    FitOuterSize();
    CenterOnScreen(this);
}

void TfDrawAddObject::FitOuterSize()
{
    // OuterSize includes the frame, but resize sets the client area, so the margins are taken off.
    // With margins of 8 at the left, right and bottom and 31 at the top, the client area is 292 by
    // 147. Without a native window the margins count as zero.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(OuterSize.width() - frame.left() - frame.right(), OuterSize.height() - frame.top() - frame.bottom());
}
