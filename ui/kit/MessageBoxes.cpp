/*
 * Turns a message request into a modal box and the user's click back into a MsgAnswer.
 * InstallMessageBoxes registers ShowMessageBox as the handler; that fills a box through
 * FillMessageBox, runs it, and maps the result with AnswerOf. ButtonsOf is the one table of which
 * buttons a request gets and how they are captioned. Help is not an answer: it opens the topic and
 * the same box runs again.
 */
#include "MessageBoxes.h"

#include "HelpService.h"
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

namespace {
QMessageBox::Icon BoxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QMessageBox::StandardButton Button;
    // Points to a string literal, so copies of the struct need no ownership.
    const char* Caption;  // translated where the button gets it
};

QList<ButtonSpec> ButtonsOf(MsgButtons buttons)
{
    const ButtonSpec ok{QMessageBox::Ok, QT_TRANSLATE_NOOP("MessageBoxes", "OK")};
    const ButtonSpec yes{QMessageBox::Yes, QT_TRANSLATE_NOOP("MessageBoxes", "Да")};
    const ButtonSpec no{QMessageBox::No, QT_TRANSLATE_NOOP("MessageBoxes", "Нет")};
    const ButtonSpec cancel{QMessageBox::Cancel, QT_TRANSLATE_NOOP("MessageBoxes", "Отмена")};
    const ButtonSpec help{QMessageBox::Help, QT_TRANSLATE_NOOP("MessageBoxes", "Справка")};
    switch (buttons) {
    case MsgButtons::Ok:
        return {ok};
    case MsgButtons::OkHelp:
        return {ok, help};
    case MsgButtons::YesNoHelp:
        return {yes, no, help};
    case MsgButtons::YesNoCancelHelp:
        return {yes, no, cancel, help};
    }
    // Reached only by a value outside the enumeration; the box then still has a button to close
    // it.
    return {ok};
}

MsgAnswer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    // Help and NoButton are handled by ShowMessageBox before this call, so what arrives here is
    // Ok.
    default:
        return MsgAnswer::Ok;
    }
}

MsgAnswer ShowMessageBox(const MessageRequest& request)
{
    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(QApplication::activeWindow());
    FillMessageBox(box, request);
    for (;;) {
        // A click on Help ends exec() as well, hence the loop.
        box.exec();
        const int clicked = box.standardButton(box.clickedButton());
        if (clicked == QMessageBox::Help) {
            ShowHelpTopic(&box, request.HelpContext);
            continue;
        }
        // Closing the box without a button is the same as its cautious answer.
        return clicked == QMessageBox::NoButton ? CautiousAnswer(request.Buttons) : AnswerOf(clicked);
    }
}
}  // namespace

void FillMessageBox(QMessageBox& box, const MessageRequest& request)
{
    box.setWindowTitle(request.Caption.isEmpty() ? DefaultCaption(request.Icon) : request.Caption);
    box.setText(request.Text);
    box.setIcon(BoxIcon(request.Icon));
    QMessageBox::StandardButtons all;
    for (const ButtonSpec& choice : ButtonsOf(request.Buttons))
        all |= choice.Button;
    // This creates the buttons, so it must come before box.button() and setDefaultButton(), which
    // look them up.
    box.setStandardButtons(all);
    for (const ButtonSpec& choice : ButtonsOf(request.Buttons))
        box.button(choice.Button)->setText(QCoreApplication::translate("MessageBoxes", choice.Caption));
    const bool question = request.Buttons == MsgButtons::YesNoHelp || request.Buttons == MsgButtons::YesNoCancelHelp;
    // DefaultNo counts only for questions: YesNoHelp with it set starts on No, without it on Yes,
    // and OkHelp starts on Ok either way.
    box.setDefaultButton(!question ? QMessageBox::Ok : request.DefaultNo ? QMessageBox::No : QMessageBox::Yes);
    // F1 is the Help button's key, so it does exactly what the button does.
    if (QAbstractButton* help = box.button(QMessageBox::Help)) {
        // The box owns the shortcut. Going through click() makes Help the clicked button, which
        // the loop in ShowMessageBox checks.
        auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &box);
        QObject::connect(key, &QShortcut::activated, help, &QAbstractButton::click);
    }
}

void InstallMessageBoxes()
{
    SetMessageHandler(ShowMessageBox);
}
