#pragma once

class QWidget;

// Opens the help topic of a context number.
void ShowHelpTopic(QWidget* parent, int context);
