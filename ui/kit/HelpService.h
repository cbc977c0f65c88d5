#pragma once

class QObject;
class QWidget;

// How windows and dialogs reach help: they mark their parts with topics and ask for a topic here; only this
// unit knows the help window.

// The help topic F1 and the help button open for this object.
void MarkHelp(QObject* object, int context);
// The topic an object is marked with; 0 when none.
int HelpContextOf(const QObject* object);
// Whether the object was marked at all, even with 0 (no topic of its own).
bool IsHelpMarked(const QObject* object);
// One topic for a widget and every widget inside it, down to a group's radio buttons and a scroll area's bars.
void MarkHelpTree(QWidget* root, int context);

// Opens the help topic of a context number (from a menu, a dialog's help button, a message box).
void ShowHelpTopic(QWidget* parent, int context);
// A dialog's help button opens the topic the dialog is marked with.
void ShowDialogHelp(QWidget* dialog);
// F1 anywhere in a dialog opens the dialog's own topic, not its owner's.
void InstallHelpKey(QWidget* dialog);
// Every print dialog of the program, the chart's and the list's, has the printing topic on F1.
void MarkPrintDialog(QWidget* dialog);
