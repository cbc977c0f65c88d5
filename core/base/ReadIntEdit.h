#pragma once

#include <QString>

#include <functional>

// Reads a bounded integer (both bounds inclusive) from an edit field's text. On failure shows
// "Введены неверные данные! Будьте внимание!!!" (help 700), moves the focus to the field and
// throws EAbort, so nothing after the call in the calling command runs.
int ReadIntEdit(const QString& text, int lo, int hi, const std::function<void()>& focusField);

// Runs a command that may be abandoned by EAbort; true when it ran to its end.
bool RunAbortable(const std::function<void()>& command);
