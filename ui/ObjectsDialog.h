#pragma once

#include "DialogBase.h"

#include <vector>

class QCheckBox;
class QPushButton;
class QScrollArea;
class TChartModel;
struct TLineShown;

// The additional objects dialog: one check box per line numbered above the base planets, made
// at run time. Created anew for every use. A box is tied to a line by its tag (ObjectProperty.h),
// the line's number. The whole client area scrolls once the boxes reach below it.
class TObjectsDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TObjectsDialog(QWidget* parent = nullptr);

    // One box per line numbered above the base planets, in list order, top to bottom; the boxes
    // of an earlier call are replaced.
    void BuildCheckBoxes(const TChartModel& model);
    // Every box's tag and state: the line of that number is to be shown or hidden as its box says.
    std::vector<TLineShown> Choice() const;

protected:
    void FitToFrame() override;

private:
    // The scrolling client area; its widget holds the buttons and the check boxes.
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // "Отмена"
    QPushButton* BitBtn3 = nullptr;  // help

    void CreateButtons();
    QCheckBox* AddBox(const QString& caption, int tag, bool checked, int y);
    // The client area scrolls over everything it holds, with the top gap repeated below.
    void FitScrollRange();

    QWidget* Surface = nullptr;
    std::vector<QCheckBox*> Boxes;
};
