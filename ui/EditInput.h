#pragma once

#include <initializer_list>

class QLineEdit;

// The bounded integer of an edit box; on bad input shows the message, focuses the box and
// abandons the calling command (EAbort).
int ReadIntEdit(QLineEdit* edit, int lo, int hi);

// An edit box and the inclusive bounds of the integer it must hold.
struct TBoundedEdit {
    QLineEdit* Edit;
    int Lo;
    int Hi;
};

// True when every box holds an integer within its bounds; otherwise the first bad one in list
// order, and it alone, has been reported and focused.
bool CheckBoundedEdits(std::initializer_list<TBoundedEdit> edits);
