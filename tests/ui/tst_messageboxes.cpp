/*
 * Checks how FillMessageBox() turns a MessageRequest into a QMessageBox: title, text, icon, button
 * captions and the button that Enter presses. The boxes are filled and inspected directly, never
 * run as modal dialogs, so no test waits for an answer.
 */
#include "MessageBoxes.h"
#include "Messages.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    void buttonsAndCaptions_data();
    void buttonsAndCaptions();
    void enterGivesTheDefault_data();
    void enterGivesTheDefault();
};

void TestMessageBoxes::buttonsAndCaptions_data()
{
    // The enums travel through the table as int and are cast back when the request is built.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("error") << int(MsgButtons::OkHelp) << int(MsgIcon::Error) << "Ошибка"
                           << QStringList{"OK", "Справка"};
    QTest::newRow("question") << int(MsgButtons::YesNoHelp) << int(MsgIcon::Question) << "Подтверждение"
                              << QStringList{"Да", "Нет", "Справка"};
    QTest::newRow("save question") << int(MsgButtons::YesNoCancelHelp) << int(MsgIcon::Warning) << "Предупреждение"
                                   << QStringList{"Да", "Нет", "Отмена", "Справка"};
    // The one row without an icon, and the one whose caption is given by the request; the titles
    // of the others must follow from their icon.
    QTest::newRow("plain") << int(MsgButtons::Ok) << int(MsgIcon::None) << "Ошибка!!!" << QStringList{"OK"};
}

void TestMessageBoxes::buttonsAndCaptions()
{
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    // The caption is passed on only for MsgIcon::None. For the error row it stays empty, yet the
    // title must come out as "Ошибка".
    MessageRequest request{QStringLiteral("Текст"), icon == int(MsgIcon::None) ? caption : QString(), MsgIcon(icon),
        MsgButtons(buttons), 700};
    QMessageBox box;
    FillMessageBox(box, request);
    QCOMPARE(box.windowTitle(), caption);
    QCOMPARE(box.text(), QStringLiteral("Текст"));
    QStringList shown;
    for (QAbstractButton* button : box.buttons())
        shown << button->text();
    // Both lists are sorted because the order of the buttons depends on the platform's style.
    shown.sort();
    texts.sort();
    QCOMPARE(shown, texts);
    QCOMPARE(box.icon() == QMessageBox::NoIcon, icon == int(MsgIcon::None));
}

void TestMessageBoxes::enterGivesTheDefault_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("defaultNo");
    QTest::addColumn<QString>("answer");
    QTest::newRow("error") << int(MsgButtons::OkHelp) << false << "OK";
    QTest::newRow("question") << int(MsgButtons::YesNoHelp) << false << "Да";
    // With defaultNo set, Enter must answer "Нет", so that a hasty key press destroys nothing.
    QTest::newRow("destroying question") << int(MsgButtons::YesNoHelp) << true << "Нет";
    QTest::newRow("save question") << int(MsgButtons::YesNoCancelHelp) << false << "Да";
    QTest::newRow("destroying question with Cancel") << int(MsgButtons::YesNoCancelHelp) << true << "Нет";
}

void TestMessageBoxes::enterGivesTheDefault()
{
    QFETCH(int, buttons);
    QFETCH(bool, defaultNo);
    QFETCH(QString, answer);
    MessageRequest request{QStringLiteral("Текст"), QString(), MsgIcon::Question, MsgButtons(buttons), 700, defaultNo};
    QMessageBox box;
    FillMessageBox(box, request);
    box.show();
    // The key press is sent only once the box is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Return);
    // clickedButton() is null until a button has been pressed; this stops the test before the next
    // line would use it.
    QVERIFY(box.clickedButton());
    QCOMPARE(box.clickedButton()->text(), answer);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
