#pragma once

class QMessageBox;
struct MessageRequest;

// Shows every message of the program in a modal message box with buttons in the shown language; the Help
// button opens the message's help topic and leaves the box open.
void InstallMessageBoxes();

// The box a request is shown in (exposed so its buttons and texts can be checked).
void FillMessageBox(QMessageBox& box, const MessageRequest& request);
