#pragma once

class QLineEdit;

// The bounded integer of an edit box; on bad input shows the message, focuses the box and
// abandons the calling command (EAbort).
int ReadIntEdit(QLineEdit* edit, int lo, int hi);
