/*
 * Builds a scrolling dialog of three buttons and one check box per chart line numbered above
 * LastBasePlanet, then hands the boxes' states back as pairs of line number and shown flag.
 * Buttons and boxes are children of one surface inside the scroll area, so they scroll together.
 * BuildCheckBoxes fills the surface from the model and Choice reads it back through the shared
 * list of boxes. The children are placed by hand and no layout measures them, so FitScrollRange
 * has to run again whenever they change.
 */
#include "ObjectsDialog.h"

#include "ChartModel.h"
#include "Constants.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "ObjectProperty.h"
#include "ShownText.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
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

TObjectsDialog::TObjectsDialog(QWidget* parent)
    : TDialogBase(parent,
        {.Title = tr("Прорисовка доп. объектов"),
            .FontPixels = DialogFontPixels,
            .Bold = false,
            .HelpContext = Help::AddObjectDialog,
            // A later show keeps the size and place the user gave it.
            .PlaceOnce = true,
            .Flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint})
{
    // Until the window system tells the frame, the client area takes the whole outer size.
    resize(OuterSize);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(tr("Добавленные объекты"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    Surface = new QWidget;
    Surface->setObjectName(QStringLiteral("Surface"));
    ScrollBox1->setWidget(Surface);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    CreateButtons();
    FitScrollRange();
    // One topic covers the whole dialog, the scroll bars and every box included.
    MarkHelpTree(this, Help::AddObjectDialog);
}

void TObjectsDialog::CreateButtons()
{
    AddButtonRow({{BitBtn1, QStringLiteral("BitBtn1"), QRect(184, 24, 100, 25)},
        {BitBtn2, QStringLiteral("BitBtn2"), QRect(184, 64, 100, 25)},
        {BitBtn3, QStringLiteral("BitBtn3"), QRect(184, 104, 100, 25)}, Surface, true});
}

void TObjectsDialog::BuildCheckBoxes(const TChartModel& model)
{
    // Deleting a box also takes it off Surface, so FitScrollRange below no longer counts it. The
    // list must be cleared before AddBox fills it again, as its pointers are dead by then.
    for (QCheckBox* box : Boxes)
        delete box;
    Boxes.clear();
    int y = FirstBoxY;
    for (const auto& line : model.LineList) {
        if (line->Number <= LastBasePlanet)
            continue;
        QCheckBox* box = AddBox(ShownText(line->Data.Name), line->Number, line->Data.Visible, y);
        // The step is twice the box height, 34 pixels: the boxes stand at y 10, 44, 78 and so on.
        // Skipped lines leave no gap, since y moves only after a box is made.
        y += 2 * box->height();
    }
    FitScrollRange();
    // The new boxes take the dialog's topic too.
    MarkHelpTree(this, Help::AddObjectDialog);
}

QCheckBox* TObjectsDialog::AddBox(const QString& caption, int tag, bool checked, int y)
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

std::vector<TLineShown> TObjectsDialog::Choice() const
{
    std::vector<TLineShown> choice;
    // The order is that of the boxes, so that of the model's list; unchecked boxes are included,
    // which is how a line gets hidden.
    for (const QCheckBox* box : Boxes)
        choice.push_back({ObjectTag.Of(box), box->isChecked()});
    return choice;
}

void TObjectsDialog::FitScrollRange()
{
    // Starts as a null rectangle, which adds nothing to a union. Only direct children count,
    // because their geometry is in Surface's own coordinates.
    QRect extent;
    for (QWidget* part : Surface->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        extent |= part->geometry();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. Five boxes end at
    // pixel 162, so the height becomes 162 + 1 + 10 = 173.
    Surface->setMinimumSize(extent.right() + 1, extent.bottom() + 1 + FirstBoxY);
}

void TObjectsDialog::FitToFrame()
{
    // Without a native window the margins are zero and the client area keeps 308 by 186. With
    // margins of 4 at the sides and below and 30 on top it becomes 300 by 152.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(OuterSize.width() - frame.left() - frame.right(), OuterSize.height() - frame.top() - frame.bottom());
}
