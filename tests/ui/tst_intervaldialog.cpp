/*
 * Checks the interval dialog as its user meets it: layout, tab order, help topic, input checking,
 * and the start and end dates it yields. Each test builds its own dialog, so no typed text carries
 * over from one test to another. Six texts go in through Fill in the order of DateFields,
 * btnOkClick or a real mouse click checks them, and Entered then gives the dates. A refusal is
 * seen in two places, the message caught by a MessageRecorder and the field left with the focus,
 * so the dialog has to be the active window by then.
 */
#include "ControlKit.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "IntervalDialog.h"
#include "MessageRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// Compared character for character with the message the dialog shows, so the wording here has to
// change together with the dialog's.
const QString BadNumber = QStringLiteral("Введены неверные данные! Будьте внимание!!!");
// The order is the contract for Fill, the rows of validation_data and datesAtMidnight_data: year,
// month, day of the start at 0 to 2, the same of the end at 3 to 5. It is the tab order too, but
// not the order in which the dialog checks the fields.
const QStringList DateFields{"edYearS", "edMoonS", "edDayS", "edYearE", "edMoonE", "edDayE"};

// Gives null when no line edit has that name; formAsDesigned checks for this before it reads the
// texts.
QLineEdit* Field(const TIntervalDialog& dlg, const QString& name)
{
    return dlg.findChild<QLineEdit*>(name);
}

// Needs a text for each of the six names, as the loop runs over DateFields and indexes the texts
// without a check.
void Fill(TIntervalDialog& dlg, const QStringList& texts)
{
    for (int i = 0; i < DateFields.size(); ++i)
        Field(dlg, DateFields[i])->setText(texts[i]);
}
}  // namespace

class TestIntervalDialog : public QObject {
    Q_OBJECT
private slots:
    // The program finds its help file in the working directory; the tests read the delivered one.
    void initTestCase() { HelpWindow()->SetHelpFile(QStringLiteral(KELVORA_DATA "/Kelvora.hlp")); }
    void formAsDesigned();
    void helpContextOnEveryPart();
    void tabOrderAsDesigned();
    void validation_data();
    void validation();
    void okClosesOnlyWhenValid();
    void datesAtMidnight_data();
    void datesAtMidnight();
    void centredOnScreen();
    void helpOpensTopic550_data();
    void helpOpensTopic550();
};

void TestIntervalDialog::formAsDesigned()
{
    TIntervalDialog dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Просмотр критических точек"));
    QCOMPARE(dlg.size(), QSize(444, 215));
    // Equal minimum and maximum mean that the user cannot resize the dialog.
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QCOMPARE(Control<QGroupBox>(dlg, "GroupBox1").title(), QStringLiteral(" Интревал просмотра "));
    QCOMPARE(Control<QGroupBox>(dlg, "GroupBox1").toolTip(),
        QStringLiteral("Задание интервала, на котором будут выбраны все критические точки"));
    QCOMPARE(Control<QLabel>(dlg, "Label1").text(), QStringLiteral("&Начало"));
    QCOMPARE(Control<QLabel>(dlg, "Label2").text(), QStringLiteral("&Конец"));
    // The buddy is what the mnemonic of the caption leads to: the letter marked in «&Начало» puts
    // the focus in the start year.
    QCOMPARE(Control<QLabel>(dlg, "Label1").buddy(), Field(dlg, QStringLiteral("edYearS")));
    QCOMPARE(Control<QLabel>(dlg, "Label2").buddy(), Field(dlg, QStringLiteral("edYearE")));
    QCOMPARE(Control<QLabel>(dlg, "Label3").text(), QStringLiteral("Год"));
    QCOMPARE(Control<QLabel>(dlg, "Label4").text(), QStringLiteral("Месяц"));
    QCOMPARE(Control<QLabel>(dlg, "Label5").text(), QStringLiteral("День"));
    QCOMPARE(Control<QPushButton>(dlg, "btnOk").text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn2").text(), QStringLiteral("Отмена"));
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn3").text(), QStringLiteral("&Справка"));
    QVERIFY(Control<QPushButton>(dlg, "btnOk").isDefault());
    QCOMPARE(Control<QCheckBox>(dlg, "cbInfoPoint").text(), QStringLiteral("Информация по точкам"));
    QCOMPARE(Control<QCheckBox>(dlg, "cbInfoPoint").toolTip(),
        QStringLiteral("Отображение информации по критическим точкам"));
    QVERIFY(!Control<QCheckBox>(dlg, "cbInfoPoint").isChecked());
    for (const QString& name : DateFields) {
        // The null check comes first: a failing QVERIFY2 leaves the test, so the next line never
        // dereferences a missing field.
        QVERIFY2(Field(dlg, name), qPrintable(name));
        QVERIFY2(Field(dlg, name)->text().isEmpty(), qPrintable(name));
    }

    // Every part lies inside the dialog and the date fields inside the group, none over another.
    dlg.show();
    // The geometry checks below wait for the shown window, when layout and style have settled the
    // real sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QList<QWidget*> parts{&Control<QGroupBox>(dlg, "GroupBox1"), &Control<QCheckBox>(dlg, "cbInfoPoint"),
        &Control<QPushButton>(dlg, "btnOk"), &Control<QPushButton>(dlg, "BitBtn2"),
        &Control<QPushButton>(dlg, "BitBtn3")};
    for (QWidget* part : parts)
        QVERIFY2(dlg.rect().contains(part->geometry()), qPrintable(part->objectName()));
    // Starting j after i compares each pair once and no part with itself: five parts make ten
    // pairs.
    for (int i = 0; i < parts.size(); ++i)
        for (int j = i + 1; j < parts.size(); ++j)
            QVERIFY(!parts[i]->geometry().intersects(parts[j]->geometry()));
    // A widget's geometry is in its parent's coordinates, so it compares with the group's
    // contentsRect only while the fields are direct children of the group.
    for (const QString& name : DateFields)
        QVERIFY2(Control<QGroupBox>(dlg, "GroupBox1").contentsRect().contains(Field(dlg, name)->geometry()),
            qPrintable(name));
    // A label narrower than its size hint would cut its caption off, for instance under a wider
    // font.
    for (QLabel* label : {&Control<QLabel>(dlg, "Label1"), &Control<QLabel>(dlg, "Label2"),
             &Control<QLabel>(dlg, "Label3"), &Control<QLabel>(dlg, "Label4"), &Control<QLabel>(dlg, "Label5")})
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    QVERIFY(
        Control<QCheckBox>(dlg, "cbInfoPoint").width() >= Control<QCheckBox>(dlg, "cbInfoPoint").sizeHint().width());
}

void TestIntervalDialog::helpContextOnEveryPart()
{
    TIntervalDialog dlg;
    QCOMPARE(HelpContextOf(&dlg), 550);
    const QList<QWidget*> parts = dlg.findChildren<QWidget*>();
    int named = 0;
    for (QWidget* part : parts) {
        // Qt creates helper widgets of its own inside controls, unnamed or named with the qt_
        // prefix; they are no part of the design and would upset the count.
        if (part->objectName().isEmpty() || part->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        ++named;
        QCOMPARE(HelpContextOf(part), 550);
    }
    // The group, five labels, six date fields, the check box and three buttons: 1 + 5 + 6 + 1 + 3
    // = 16. The count also keeps the loop from passing with nothing checked, and a new named
    // control has to raise it.
    QCOMPARE(named, 16);
}

void TestIntervalDialog::tabOrderAsDesigned()
{
    TIntervalDialog dlg;
    const QStringList expected{
        "edYearS", "edMoonS", "edDayS", "edYearE", "edMoonE", "edDayE", "cbInfoPoint", "btnOk", "BitBtn2", "BitBtn3"};
    QWidget* at = Field(dlg, expected.first());
    QStringList chain{at->objectName()};
    // The focus chain also links widgets that Tab skips, such as labels, so only those with the
    // TabFocus policy are recorded. The walk stops at ten names, before the ring closes.
    while (chain.size() < expected.size()) {
        at = at->nextInFocusChain();
        if (at->focusPolicy() & Qt::TabFocus)
            chain << at->objectName();
    }
    QCOMPARE(chain, expected);
}

void TestIntervalDialog::validation_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("failing");  // empty: accepted
    const QStringList valid{"2001", "1", "1", "2001", "1", "31"};
    // Copies the valid texts and replaces those at the given indexes of DateFields: {{4, "0"}}
    // gives 2001, 1, 1, 2001, 0, 31, so a row differs from accepted input only where it says. The
    // texts are read as UTF-8 for the sake of the Cyrillic one.
    auto with = [&valid](std::initializer_list<std::pair<int, const char*>> changes) {
        QStringList texts = valid;
        for (const auto& [i, text] : changes)
            texts[i] = QString::fromUtf8(text);
        return texts;
    };
    QTest::newRow("valid") << valid << QString();
    QTest::newRow("lowest bounds") << with({{0, "-6001"}, {1, "1"}, {2, "1"}}) << QString();
    QTest::newRow("highest bounds") << with({{3, "3777"}, {4, "12"}, {5, "31"}}) << QString();
    // A day is held to 1 to 31 whatever the month, and the row after this shows that the two dates
    // are not compared with each other either.
    QTest::newRow("31 February passes") << with({{1, "2"}, {2, "31"}}) << QString();
    QTest::newRow("end before start passes") << with({{0, "2005"}}) << QString();
    QTest::newRow("start year above 3777") << with({{0, "3778"}}) << QStringLiteral("edYearS");
    QTest::newRow("end year below -6001") << with({{3, "-6002"}}) << QStringLiteral("edYearE");
    QTest::newRow("start month 13") << with({{1, "13"}}) << QStringLiteral("edMoonS");
    QTest::newRow("end month 0") << with({{4, "0"}}) << QStringLiteral("edMoonE");
    QTest::newRow("start day 0") << with({{2, "0"}}) << QStringLiteral("edDayS");
    QTest::newRow("end day 32") << with({{5, "32"}}) << QStringLiteral("edDayE");
    QTest::newRow("letters") << with({{4, "янв"}}) << QStringLiteral("edMoonE");
    QTest::newRow("empty") << with({{2, ""}}) << QStringLiteral("edDayS");
    QTest::newRow("blank around") << with({{0, " 2001"}}) << QStringLiteral("edYearS");
    // Both years come before both months, and both months before both days.
    QTest::newRow("end year before start month") << with({{1, "13"}, {3, "x"}}) << QStringLiteral("edYearE");
    // The start day stands before the end month in DateFields, yet the end month is reported: the
    // check goes by kind of field, not by position.
    QTest::newRow("end month before start day") << with({{2, "40"}, {4, "13"}}) << QStringLiteral("edMoonE");
    QTest::newRow("all bad: start year") << QStringList{"a", "b", "c", "d", "e", "f"} << QStringLiteral("edYearS");
    QTest::newRow("days only bad: start day first") << with({{2, "99"}, {5, "99"}}) << QStringLiteral("edDayS");
}

void TestIntervalDialog::validation()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, failing);
    TIntervalDialog dlg;
    Fill(dlg, texts);
    QVERIFY(ShowActive(dlg));
    // Moves the focus off the date fields, so that finding it on the failing one proves that the
    // check put it there.
    Control<QPushButton>(dlg, "btnOk").setFocus();
    MessageRecorder recorder;
    QCOMPARE(dlg.btnOkClick(), failing.isEmpty());
    if (failing.isEmpty()) {
        QVERIFY(recorder.Messages.isEmpty());
        return;
    }
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages.first().Text, BadNumber);
    QCOMPARE(QApplication::focusWidget(), Field(dlg, failing));
    // Nothing is corrected behind the user's back.
    for (int i = 0; i < DateFields.size(); ++i)
        QCOMPARE(Field(dlg, DateFields[i])->text(), texts[i]);
}

void TestIntervalDialog::okClosesOnlyWhenValid()
{
    TIntervalDialog dlg;
    // Only the end month, 13, is out of range.
    Fill(dlg, {"2001", "1", "1", "2001", "13", "1"});
    MessageRecorder recorder;
    QVERIFY(ShowActive(dlg));
    QTest::mouseClick(&Control<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(recorder.Messages.size(), 1);

    Field(dlg, QStringLiteral("edMoonE"))->setText(QStringLiteral("12"));
    QTest::mouseClick(&Control<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Still the one message of the first click: the recorder lives through the whole test, so the
    // accepted click and the cancel further down must add none.
    QCOMPARE(recorder.Messages.size(), 1);

    // Cancel closes without a check, and the fields keep their texts for the next opening.
    QVERIFY(ShowActive(dlg));
    Field(dlg, QStringLiteral("edDayS"))->setText(QStringLiteral("x"));
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn2"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(Field(dlg, QStringLiteral("edDayS"))->text(), QStringLiteral("x"));
}

void TestIntervalDialog::datesAtMidnight_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QList<int>>("end");
    QTest::newRow("2001") << QStringList{"2001", "1", "1", "2001", "1", "31"} << QList<int>{2001, 1, 1}
                          << QList<int>{2001, 1, 31};
    QTest::newRow("negative year") << QStringList{"-44", "3", "15", "987", "12", "5"} << QList<int>{-44, 3, 15}
                                   << QList<int>{987, 12, 5};
    // The typed day comes back as 31 and is not carried over into March.
    QTest::newRow("31 February as typed")
        << QStringList{"2000", "2", "31", "2000", "3", "1"} << QList<int>{2000, 2, 31} << QList<int>{2000, 3, 1};
}

void TestIntervalDialog::datesAtMidnight()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, start);
    QFETCH(QList<int>, end);
    TIntervalDialog dlg;
    Fill(dlg, texts);
    // Accepts the texts first; the dates are read from Entered only after that.
    QVERIFY(dlg.btnOkClick());
    const TDateDan s = dlg.Entered().Start;
    const TDateDan e = dlg.Entered().End;
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    QCOMPARE((QList<int>{s.Year, s.Month, s.Day}), start);
    QCOMPARE((QList<int>{e.Year, e.Month, e.Day}), end);
    for (const TDateDan& d : {s, e}) {
        QCOMPARE((QList<int>{d.Hour, d.Min, d.Sec}), (QList<int>{0, 0, 0}));
        QCOMPARE(d.FracHours, 0.0);
    }
}

void TestIntervalDialog::centredOnScreen()
{
    TIntervalDialog dlg;
    // Puts the dialog in the corner first, so a centred position can only come from showing it.
    dlg.move(0, 0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QRect screen = dlg.screen()->geometry();
    const QRect frame = dlg.frameGeometry();
    // QRect::center rounds to whole pixels, a width of 444 from 0 giving 221, so one pixel of
    // difference is allowed.
    QVERIFY(std::abs(frame.center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(frame.center().y() - screen.center().y()) <= 1);
}

void TestIntervalDialog::helpOpensTopic550_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("help button") << QStringLiteral("BitBtn3");
    QTest::newRow("F1 in a date field") << QStringLiteral("edMoonE");
    QTest::newRow("F1 on the check box") << QStringLiteral("cbInfoPoint");
}

void TestIntervalDialog::helpOpensTopic550()
{
    QFETCH(QString, how);
    TIntervalDialog dlg;
    auto* target = dlg.findChild<QWidget*>(how);
    QVERIFY(target);
    // The button is clicked, while the other controls ask by key with the focus on them; both ways
    // must lead to the same topic.
    QCOMPARE(HelpTopicAskedFrom(target, how == QStringLiteral("BitBtn3") ? HelpAsk::Click : HelpAsk::Key), 550);
    // Asking for help must leave the dialog open.
    QVERIFY(dlg.isVisible());
}

QTEST_MAIN(TestIntervalDialog)
#include "tst_intervaldialog.moc"
