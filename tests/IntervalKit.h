#pragma once

#include "ControlKit.h"
#include "IntervalDialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include <array>

// The interval dialog's date fields (start year, month, day, then the end's) and its notes box set as a user
// fills them, then its OK check: true when the dialog would close.
inline bool EnterInterval(TIntervalDialog& dialog, const std::array<int, 6>& fields, bool notes)
{
    static const std::array<const char*, 6> names{"edYearS", "edMoonS", "edDayS", "edYearE", "edMoonE", "edDayE"};
    for (size_t i = 0; i < names.size(); ++i)
        Control<QLineEdit>(dialog, names[i]).setText(QString::number(fields[i]));
    Control<QCheckBox>(dialog, "cbInfoPoint").setChecked(notes);
    return dialog.btnOkClick();
}
