/*
 * Hands the box's text and a refocusing callback to another ReadIntEdit overload.
 */
#include "EditInput.h"

#include "ReadIntEdit.h"

#include <QLineEdit>

int ReadIntEdit(QLineEdit* edit, int lo, int hi)
{
    return ReadIntEdit(edit->text(), lo, hi, [edit] { edit->setFocus(); });
}
