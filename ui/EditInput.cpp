#include "EditInput.h"

#include "ReadIntEdit.h"

#include <QLineEdit>

int ReadIntEdit(QLineEdit* edit, int lo, int hi)
{
    return ReadIntEdit(edit->text(), lo, hi, [edit] { edit->setFocus(); });
}

bool CheckBoundedEdits(std::initializer_list<TBoundedEdit> edits)
{
    // The first bad box abandons the loop, so no later box is reported.
    return RunAbortable([&edits] {
        for (const TBoundedEdit& field : edits)
            ReadIntEdit(field.Edit, field.Lo, field.Hi);
    });
}
