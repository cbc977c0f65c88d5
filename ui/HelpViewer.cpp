#include "HelpViewer.h"

#include <QMessageBox>

void ShowHelpTopic(QWidget* parent, int context)
{
    // The help texts come with the help window; until then the user learns which topic applies.
    QMessageBox::information(parent, QStringLiteral("Справка"), QStringLiteral("Раздел справки № %1").arg(context));
}
