/*
 * Reads bounded numbers from edit fields and abandons the command on bad input: ReadIntEdit throws
 * EAbort, and RunAbortable, placed around the whole command, turns it into false.
 */
#include "ReadIntEdit.h"

#include "Calendar.h"
#include "Constants.h"
#include "KelvoraError.h"
#include "Messages.h"
#include "QtText.h"

#include <QCoreApplication>

int ReadIntEdit(const QString& text, int lo, int hi, const std::function<void()>& focusField)
{
    const auto value = ParseDecimalInt(View(text));
    if (value && *value >= lo && *value <= hi)
        return *value;
    ShowError(QCoreApplication::translate("ReadIntEdit", "Введены неверные данные! Будьте внимание!!!"),
        Kelvora::Help::BadNumber);
    // Runs after the message has been answered; an empty function is allowed.
    if (focusField)
        focusField();
    throw EAbort{};
}

bool RunAbortable(const std::function<void()>& command)
{
    // Other exceptions pass through to the caller.
    try {
        command();
        return true;
    } catch (const EAbort&) {
        return false;
    }
}
