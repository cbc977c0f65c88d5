#pragma once

#include "DialogBase.h"
#include "PointWindows.h"

#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;

// The points' windows: whether the chart and the list show them, and each kind's window in degrees either side of
// its points. Created once; filled before every opening and read back after OK.
class TPointWindowsDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TPointWindowsDialog(QWidget* parent = nullptr);

    void Fill(const TPointWindows& windows);
    // True when every field holds degrees from 0 to 45 on the half-degree step; otherwise the user is told, the
    // field has the focus and the dialog stays open.
    bool OkClick();
    // What the fields hold, as OkClick checked them.
    TPointWindows Windows() const;
    // The field of a kind, for tests and for the focus.
    QDoubleSpinBox* Field(TPointKind kind) const { return Fields[static_cast<size_t>(kind)]; }

private:
    QCheckBox* cbShown = nullptr;
    std::array<QDoubleSpinBox*, PointKindCount> Fields{};
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
};
