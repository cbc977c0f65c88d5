/*
 * Routes each message to one replaceable handler and returns its answer. Until a handler is
 * installed, requests get the cautious answer for their buttons. ShowMessage passes a request on
 * unchanged, so an empty caption is left for the handler to fill, for which DefaultCaption serves.
 */
#include "Messages.h"

#include <QCoreApplication>

#include <utility>

namespace {
MsgAnswer NoWindowAnswer(const MessageRequest& request)
{
    return CautiousAnswer(request.Buttons);
}

MessageHandler& CurrentHandler()
{
    // Built on first use, so a handler can be installed even while other static objects are being
    // set up.
    static MessageHandler handler = NoWindowAnswer;
    return handler;
}
}  // namespace

MsgAnswer CautiousAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkHelp:
        return MsgAnswer::Ok;
    case MsgButtons::YesNoHelp:
        return MsgAnswer::No;
    case MsgButtons::YesNoCancelHelp:
        return MsgAnswer::Cancel;
    }
    return MsgAnswer::Ok;
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    // An empty handler puts the windowless one back, since calling an empty std::function would
    // throw.
    return std::exchange(CurrentHandler(), handler ? std::move(handler) : MessageHandler(NoWindowAnswer));
}

MsgAnswer ShowMessage(const MessageRequest& request)
{
    return CurrentHandler()(request);
}

void ShowError(const QString& text, int helpContext)
{
    ShowMessage({text, QString(), MsgIcon::Error, MsgButtons::OkHelp, helpContext});
}

QString DefaultCaption(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error:
        return QCoreApplication::translate("Messages", "Ошибка");
    case MsgIcon::Warning:
        return QCoreApplication::translate("Messages", "Предупреждение");
    case MsgIcon::Question:
        return QCoreApplication::translate("Messages", "Подтверждение");
    case MsgIcon::None:
        break;
    }
    // The program's name: «Ксантира» in Russian, "Kelvora" in English, as the desktop entry says it.
    return QCoreApplication::translate("Messages", "Ксантира");
}
