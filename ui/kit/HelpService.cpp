/*
 * Ties objects to help topics through a property and opens the help window on a topic. A request
 * from a dialog reads the dialog's mark, attaches the viewer to the window it must stay usable
 * beside, then shows the topic.
 */
#include "HelpService.h"

#include "Constants.h"
#include "HelpViewer.h"
#include "ObjectProperty.h"

#include <QApplication>
#include <QDialog>
#include <QShortcut>
#include <QWidget>

namespace {
constexpr TIntProperty HelpContextProperty("helpContext");

// The window help must stay usable beside: the dialog that asks, else the modal window in front.
QWidget* ModalOwner(QWidget* parent)
{
    QWidget* window = parent ? parent->window() : nullptr;
    if (qobject_cast<QDialog*>(window))
        return window;
    // Also reached without a parent, or from a window that is no dialog; null when nothing modal
    // is open.
    return QApplication::activeModalWidget();
}
}  // namespace

void MarkHelp(QObject* object, int context)
{
    HelpContextProperty.Set(object, context);
}

int HelpContextOf(const QObject* object)
{
    return HelpContextProperty.Of(object);
}

bool IsHelpMarked(const QObject* object)
{
    return HelpContextProperty.IsSet(object);
}

void MarkHelpTree(QWidget* root, int context)
{
    MarkHelp(root, context);
    // The search is recursive and overwrites marks set earlier inside the tree, so a part with its
    // own topic must be marked afterwards.
    for (QWidget* part : root->findChildren<QWidget*>())
        MarkHelp(part, context);
}

void ShowHelpTopic(QWidget* parent, int context)
{
    THelpViewer* viewer = HelpWindow();
    viewer->AttachTo(ModalOwner(parent));
    viewer->ShowTopic(context);
}

void ShowDialogHelp(QWidget* dialog)
{
    ShowHelpTopic(dialog, HelpContextOf(dialog));
}

void InstallHelpKey(QWidget* dialog)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    // The topic is read when F1 is pressed, so a mark set after this call still counts. The
    // shortcut belongs to the dialog and goes with it.
    QObject::connect(key, &QShortcut::activated, dialog, [dialog] { ShowDialogHelp(dialog); });
}

void MarkPrintDialog(QWidget* dialog)
{
    MarkHelp(dialog, Kelvora::Help::PrintDialog);
    InstallHelpKey(dialog);
}
