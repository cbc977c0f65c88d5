/*
 * Checks that FillMessageBox turns a MessageRequest into a QMessageBox with the right caption,
 * text, buttons and icon. The box is filled but never shown, so no event loop is needed.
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
};

void TestMessageBoxes::buttonsAndCaptions_data()
{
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
    QTest::newRow("plain") << int(MsgButtons::Ok) << int(MsgIcon::None) << "Ошибка!!!" << QStringList{"OK"};
}

void TestMessageBoxes::buttonsAndCaptions()
{
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    // A caption is passed only for the request without an icon. In the other rows it is empty, so
    // the expected title has to follow from the icon, as Error gives "Ошибка".
    MessageRequest request{QStringLiteral("Текст"), icon == int(MsgIcon::None) ? caption : QString(), MsgIcon(icon),
        MsgButtons(buttons), 700};
    QMessageBox box;
    FillMessageBox(box, request);
    QCOMPARE(box.windowTitle(), caption);
    QCOMPARE(box.text(), QStringLiteral("Текст"));
    QStringList shown;
    for (QAbstractButton* button : box.buttons())
        shown << button->text();
    // Both lists are sorted because QMessageBox orders its buttons by platform.
    shown.sort();
    texts.sort();
    QCOMPARE(shown, texts);
    // Compares only whether there is an icon, not which one.
    QCOMPARE(box.icon() == QMessageBox::NoIcon, icon == int(MsgIcon::None));
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
