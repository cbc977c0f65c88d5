#pragma once

#include <QString>

#include <functional>

// One place that shows messages. The windows install a handler that shows a real message box;
// tests install one that records what would have been shown.
enum class MsgIcon { None, Error, Warning, Question };
enum class MsgButtons { Ok, OkHelp, YesNoHelp, YesNoCancelHelp };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    QString Text;
    QString Caption;  // empty: the caption that goes with the icon
    MsgIcon Icon = MsgIcon::Error;
    MsgButtons Buttons = MsgButtons::OkHelp;
    int HelpContext = 0;
    bool DefaultNo = false;  // a question whose Yes destroys something: Enter must not say Yes
};

using MessageHandler = std::function<MsgAnswer(const MessageRequest&)>;

// Installs the handler and returns the one it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);
MsgAnswer ShowMessage(const MessageRequest& request);

// The answer that confirms nothing: what a box closed without a button, or no window at all, gives.
MsgAnswer CautiousAnswer(MsgButtons buttons);

// An error box with OK and Help.
void ShowError(const QString& text, int helpContext);

// The caption a box with this icon carries when the request names none.
QString DefaultCaption(MsgIcon icon);
