/*
 * Drives the date label dialog the way its caller and its user would and checks what it shows,
 * reads back, refuses and opens as help. Settings go in through Fill as a switch, a number of
 * format bits and a font size; the controls hold them, and LabelsOn, FormatData and FontSize read
 * them back. Format bits are 1 object, 2 point, 4 date, 8 time and 16 line colour, so 9 ticks
 * object and time. Each test builds its own dialog, so none depends on another. Where OK is
 * pressed, a MessageRecorder is created first and its Messages list shows what was refused.
 */
#include "ControlKit.h"
#include "DateLabelsDialog.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "MessageRecorder.h"
#include "RadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Compared with the dialog's messages character for character, so a reworded message has to change
// here as well. This one also covers whole numbers too large for an int, not just text that is no
// number.
const QString NotInteger = QStringLiteral("Не правильно введено значение шрифта");
// Expected for 1 and below, negative numbers included; 2 is the smallest size accepted.
const QString TooSmall = QStringLiteral("Слишком маленький размер шрифта");
// Expected from 51 up, as long as the number still fits an int; 50 is the largest size accepted.
const QString TooBig = QStringLiteral("Слишком большой размер шрифта");

// Everything the dialog shows, to see that a check or a refusal changes nothing.
struct Shown {
    // State of cbData, the switch for the other controls. It is kept apart from them so that a
    // test can leave it out of a comparison.
    bool Labels;
    // In the order of the format bits 1, 2, 4 and 8, which the expected lists in the data rows
    // rely on.
    QList<bool> Boxes;  // object, point, date, time
    // Index in rgColorData: 0 is black, 1 is the line colour and stands for format bit 16.
    int Color;
    // The raw text and not a number, so that refused input such as "abc" can be compared and a
    // silent change from "08" to "8" would be noticed.
    QString Size;
    // Compares member by member, so a field added here joins every comparison of two snapshots
    // without further code.
    bool operator==(const Shown&) const = default;
};

// Copies the values out of the controls, so a snapshot taken before an action stays as it was
// while the dialog changes. The order of the initialisers must follow the order of the fields in
// Shown.
Shown ShownBy(const TDateLabelsDialog& dlg)
{
    return {Control<QCheckBox>(dlg, "cbData").isChecked(),
        {Control<QCheckBox>(dlg, "cbNameObject").isChecked(), Control<QCheckBox>(dlg, "cbNamePoint").isChecked(),
            Control<QCheckBox>(dlg, "cbNameData").isChecked(), Control<QCheckBox>(dlg, "cbNameTime").isChecked()},
        Control<TRadioGroup>(dlg, "rgColorData").ItemIndex(), Control<QLineEdit>(dlg, "edFontSize").text()};
}

// The controls that follow cbData.
QList<QWidget*> Switched(const TDateLabelsDialog& dlg)
{
    // cbData and the three buttons are left out because they stay usable whatever the switch says.
    // In Qt a widget inside a disabled parent also reports itself disabled, so the boxes within
    // gbFormat pass whether they are switched directly or through the group.
    return {&Control<QGroupBox>(dlg, "gbFormat"), &Control<QCheckBox>(dlg, "cbNameObject"),
        &Control<QCheckBox>(dlg, "cbNamePoint"), &Control<QCheckBox>(dlg, "cbNameData"),
        &Control<QCheckBox>(dlg, "cbNameTime"), &Control<TRadioGroup>(dlg, "rgColorData"),
        &Control<QLineEdit>(dlg, "edFontSize"), &Control<QLabel>(dlg, "Label1")};
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like a test plus
// _data fills that test's table first, and the test then runs once for each row, so both names
// must be changed together.
class TestDateLabelsDialog : public QObject {
    Q_OBJECT
private slots:
    void formAsDesigned();
    void layoutTidy_data();
    void layoutTidy();
    void fillAndReadBack_data();
    void fillAndReadBack();
    void boxesReadBackOneByOne_data();
    void boxesReadBackOneByOne();
    void enablingRule_data();
    void enablingRule();
    void fontSizeCheck_data();
    void fontSizeCheck();
    void okButtonClosesOnlyWhenValid();
    void badSizeInDisabledBox();
    void cancelThenFillShowsFilled_data();
    void cancelThenFillShowsFilled();
    void helpContexts();
    void helpOpensTopic1100_data();
    void helpOpensTopic1100();
};

// Pins the look and the starting state of a dialog that has had no Fill: size, fonts, colours,
// captions, parents and default button. The dialog is shown only at the end, since just the
// centring check needs a real window.
void TestDateLabelsDialog::formAsDesigned()
{
    TDateLabelsDialog dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Дата события"));
    // Size, minimum and maximum are all equal, which is what makes the window impossible to
    // resize.
    QCOMPARE(dlg.size(), QSize(336, 317));
    QCOMPARE(dlg.minimumSize(), QSize(336, 317));
    QCOMPARE(dlg.maximumSize(), QSize(336, 317));
    QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dlg.font().family(), QStringLiteral("MS Sans Serif"));
    // family() gives just the first choice; families() also holds the substitutes for systems that
    // lack that font.
    QVERIFY(dlg.font().families().contains(QStringLiteral("Liberation Sans")));
    // Black text, yet a disabled control must still look disabled.
    const QPalette colours = Control<QLabel>(dlg, "Label1").palette();
    QCOMPARE(colours.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(colours.color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
    QVERIFY(colours.color(QPalette::Disabled, QPalette::WindowText) != QColor(Qt::black));
    QVERIFY(colours.color(QPalette::Disabled, QPalette::ButtonText) != QColor(Qt::black));

    // Before any Fill: labels off, and what they would switch is not usable.
    QVERIFY(!dlg.LabelsOn());
    for (QWidget* part : Switched(dlg))
        QVERIFY2(!part->isEnabled(), qPrintable(part->objectName()));
    QCOMPARE(Control<TRadioGroup>(dlg, "rgColorData").ItemIndex(), 0);

    // Comparing the search result with a list of exactly one widget catches a duplicate name as
    // well as a wrong widget. The helpers and data rows that look controls up by name depend on
    // this.
    const QList<QPair<QString, QWidget*>> named{{"cbData", &Control<QCheckBox>(dlg, "cbData")},
        {"gbFormat", &Control<QGroupBox>(dlg, "gbFormat")}, {"cbNameObject", &Control<QCheckBox>(dlg, "cbNameObject")},
        {"cbNamePoint", &Control<QCheckBox>(dlg, "cbNamePoint")},
        {"cbNameData", &Control<QCheckBox>(dlg, "cbNameData")}, {"cbNameTime", &Control<QCheckBox>(dlg, "cbNameTime")},
        {"rgColorData", &Control<TRadioGroup>(dlg, "rgColorData")}, {"Label1", &Control<QLabel>(dlg, "Label1")},
        {"edFontSize", &Control<QLineEdit>(dlg, "edFontSize")}, {"BitBtn1", &Control<QPushButton>(dlg, "BitBtn1")},
        {"BitBtn2", &Control<QPushButton>(dlg, "BitBtn2")}, {"BitBtn3", &Control<QPushButton>(dlg, "BitBtn3")}};
    // Each name belongs to one control only, so finding a control by its name finds that control.
    for (const auto& [name, widget] : named)
        QCOMPARE(dlg.findChildren<QWidget*>(name), QList<QWidget*>{widget});

    QCOMPARE(Control<QCheckBox>(dlg, "cbData").text(), QStringLiteral("Отображать дату события"));
    QCOMPARE(Control<QGroupBox>(dlg, "gbFormat").title(), QStringLiteral(" Формат надписи "));
    QCOMPARE(Control<QGroupBox>(dlg, "gbFormat").toolTip(),
        QStringLiteral("Задает информацию, которая будет входить в надпись"));
    const QList<QPair<QCheckBox*, QString>> boxes{{&Control<QCheckBox>(dlg, "cbNameObject"), "Название объекта"},
        {&Control<QCheckBox>(dlg, "cbNamePoint"), "Название точки"}, {&Control<QCheckBox>(dlg, "cbNameData"), "Дата"},
        {&Control<QCheckBox>(dlg, "cbNameTime"), "Время"}};
    for (const auto& [box, caption] : boxes) {
        QCOMPARE(box->text(), caption);
        // The four boxes must be children of the group, as their enabled state and their
        // coordinates follow from it.
        QCOMPARE(box->parentWidget(), &Control<QGroupBox>(dlg, "gbFormat"));
    }
    QCOMPARE(Control<TRadioGroup>(dlg, "rgColorData").title(), QStringLiteral(" Цвет надписи "));
    QCOMPARE(
        Control<TRadioGroup>(dlg, "rgColorData").toolTip(), QStringLiteral("Задает цвет, которым рисуется надпись"));
    QCOMPARE(Control<TRadioGroup>(dlg, "rgColorData").Items(), (QStringList{"Черный", "Цвет линии"}));
    QCOMPARE(Control<QLabel>(dlg, "Label1").text(), QStringLiteral("Размер шрифта для даты события"));
    QCOMPARE(Control<QLabel>(dlg, "Label1").buddy(), &Control<QLineEdit>(dlg, "edFontSize"));
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn1").text(), QStringLiteral("OK"));
    // Enter in the size box works only through the default button; okButtonClosesOnlyWhenValid
    // relies on it.
    QVERIFY(Control<QPushButton>(dlg, "BitBtn1").isDefault());
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn2").text(), QStringLiteral("Отмена"));
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn3").text(), QStringLiteral("&Справка"));

    dlg.show();
    // The frame is known only once the window system has put the window on screen, so the centre
    // cannot be measured earlier.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QPoint screenCentre = dlg.screen()->geometry().center();
    // The distance is the sum of the horizontal and vertical offsets. One pixel off in both
    // directions gives 2 and still passes, which leaves room for the rounding of centres to whole
    // pixels.
    QVERIFY((dlg.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

void TestDateLabelsDialog::layoutTidy_data()
{
    // One row per control, so a failure names the control and the others are still checked.
    QTest::addColumn<QString>("name");
    for (const char* name : {"cbData", "gbFormat", "cbNameObject", "cbNamePoint", "cbNameData", "cbNameTime",
             "rgColorData", "Label1", "edFontSize", "BitBtn1", "BitBtn2", "BitBtn3"})
        QTest::newRow(name) << name;
}

void TestDateLabelsDialog::layoutTidy()
{
    QFETCH(QString, name);
    TDateLabelsDialog dlg;
    // Geometry is settled and isVisible() true only after showing; without this the sibling check
    // below would skip everything and pass for nothing.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* widget = dlg.findChild<QWidget*>(name);
    QVERIFY(widget);
    QWidget* parent = widget->parentWidget();
    // A widget's geometry is given in its parent's coordinates, and so is the parent's rect(), so
    // the two can be compared directly. For a box inside gbFormat the parent is the group and not
    // the dialog.
    QVERIFY(parent->rect().contains(widget->geometry()));
    // No sibling overlaps it.
    for (QObject* object : parent->children()) {
        // Children may also be layouts or other objects that are not widgets; the cast gives null
        // for those and they are skipped.
        auto* sibling = qobject_cast<QWidget*>(object);
        if (sibling && sibling != widget && !sibling->isWindow() && sibling->isVisible())
            QVERIFY2(!sibling->geometry().intersects(widget->geometry()), qPrintable(sibling->objectName()));
    }
    // Its text is not cut off.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The size hint includes the tick mark or frame beside the text. The height is held only
        // to the font's line height, so a button may be lower than the style would like as long as
        // its text fits.
        QVERIFY(button->width() >= button->sizeHint().width());
        QVERIFY(button->height() >= QFontMetrics(button->font()).height());
    }
    if (auto* label = qobject_cast<QLabel*>(widget))
        QVERIFY(label->width() >= label->sizeHint().width());
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        QVERIFY(QFontMetrics(group->font()).horizontalAdvance(group->title()) < group->width());
    if (auto* radio = qobject_cast<TRadioGroup*>(widget)) {
        // The radio buttons have no rows of their own in the table, so they are measured here
        // through their group.
        for (QRadioButton* button : radio->Buttons()) {
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            QVERIFY(radio->contentsRect().contains(button->geometry()));
        }
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Two digits are as wide as an accepted size gets without leading zeros, the limit being
        // 50. The text must fit with more than 8 pixels to spare.
        edit->setText(QStringLiteral("50"));
        QVERIFY(edit->width() > QFontMetrics(edit->font()).horizontalAdvance(edit->text()) + 8);
    }
}

// Each row gives what goes into Fill, what the controls should then show, and the format number
// expected back. That number equals the input with just its lowest five bits kept.
void TestDateLabelsDialog::fillAndReadBack_data()
{
    QTest::addColumn<bool>("flData");
    QTest::addColumn<int>("formatData");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QList<bool>>("boxes");  // object, point, date, time
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("readBack");
    const bool on = true;
    const bool off = false;
    QTest::newRow("0 nothing") << on << 0 << 8 << QList<bool>{off, off, off, off} << 0 << 0;
    QTest::newRow("15 all texts") << on << 15 << 10 << QList<bool>{on, on, on, on} << 0 << 15;
    QTest::newRow("31 all, line colour") << on << 31 << 2 << QList<bool>{on, on, on, on} << 1 << 31;
    // Labels are off here, yet the colour and the size must still be shown and read back: the
    // switch disables the controls but does not clear them.
    QTest::newRow("16 line colour only") << off << 16 << 50 << QList<bool>{off, off, off, off} << 1 << 16;
    QTest::newRow("4 date only") << off << 4 << 12 << QList<bool>{off, off, on, off} << 0 << 4;
    QTest::newRow("9 name and time") << on << 9 << 8 << QList<bool>{on, off, off, on} << 0 << 9;
    QTest::newRow("18 point, line colour") << on << 18 << 8 << QList<bool>{off, on, off, off} << 1 << 18;
    // Bits above the five flags are not the dialog's: they never come back.
    QTest::newRow("32 alone") << on << 32 << 8 << QList<bool>{off, off, off, off} << 0 << 0;
    // 48 is 32 + 16. Bit 16 selects the line colour and returns, 32 is dropped, so 16 comes back.
    QTest::newRow("48 with line colour") << on << 48 << 8 << QList<bool>{off, off, off, off} << 1 << 16;
    // -1 has every bit set, so all boxes are ticked and the line colour is chosen; cut to five
    // bits it reads back as 31.
    QTest::newRow("all bits") << on << -1 << 8 << QList<bool>{on, on, on, on} << 1 << 31;
    // The low five bits of this number are just 5, that is 1 + 4: object and date are ticked and
    // the colour stays black.
    QTest::newRow("high bits and 5") << off << int(0x7FFFFFE0 | 5) << 8 << QList<bool>{on, off, on, off} << 0 << 5;
    // A stored size out of range is shown as it is; only OK checks it.
    QTest::newRow("size 60 from settings") << on << 1 << 60 << QList<bool>{on, off, off, off} << 0 << 1;
}

void TestDateLabelsDialog::fillAndReadBack()
{
    QFETCH(bool, flData);
    QFETCH(int, formatData);
    QFETCH(int, fontSize);
    QFETCH(QList<bool>, boxes);
    QFETCH(int, color);
    QFETCH(int, readBack);
    TDateLabelsDialog dlg;
    // From the opposite state, so that every control has to change.
    dlg.Fill(!flData, ~formatData & 31, fontSize + 1);
    // The first Fill used the inverted bits: for 9 it was 22, which ticks point and date and picks
    // the line colour. A control this second call forgot to set, or only ever turned on, would
    // therefore keep a wrong value and fail below.
    dlg.Fill(flData, formatData, fontSize);
    const Shown shown = ShownBy(dlg);
    QCOMPARE(shown.Labels, flData);
    QCOMPARE(shown.Boxes, boxes);
    QCOMPARE(shown.Color, color);
    QCOMPARE(shown.Size, QString::number(fontSize));
    QCOMPARE(dlg.LabelsOn(), flData);
    QCOMPARE(dlg.FormatData(), readBack);
    // Holds for 60 too: reading the size back does not limit it to the accepted range.
    QCOMPARE(dlg.FontSize(), fontSize);
    for (QWidget* part : Switched(dlg))
        QVERIFY2(part->isEnabled() == flData, qPrintable(part->objectName()));
}

void TestDateLabelsDialog::boxesReadBackOneByOne_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("flag");
    QTest::newRow("object") << "cbNameObject" << 1;
    QTest::newRow("point") << "cbNamePoint" << 2;
    QTest::newRow("date") << "cbNameData" << 4;
    QTest::newRow("time") << "cbNameTime" << 8;
}

// Goes the other way from fillAndReadBack: the controls are changed by mouse and only the reading
// side is checked, so a box tied to the wrong bit cannot be hidden by a matching mistake in Fill.
void TestDateLabelsDialog::boxesReadBackOneByOne()
{
    QFETCH(QString, box);
    QFETCH(int, flag);
    TDateLabelsDialog dlg;
    // Labels must be on or the boxes would ignore the click, and the format starts at 0 so that
    // the result is the clicked box's bit and nothing else.
    dlg.Fill(true, 0, 8);
    // What the user ticks is what comes back, each box with its own flag.
    auto* check = dlg.findChild<QCheckBox*>(box);
    QVERIFY(check);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The click lands on the tick mark at the left edge. The middle of the widget could lie beyond
    // the end of a short caption, where a check box does not react.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QCOMPARE(dlg.FormatData(), flag);
    // The colour must add its bit without disturbing the box: for the date row the value goes from
    // 4 to 20, and back to 4 once black is selected again.
    QTest::mouseClick(Control<TRadioGroup>(dlg, "rgColorData").Buttons()[1], Qt::LeftButton, {},
        QPoint(6, Control<TRadioGroup>(dlg, "rgColorData").Buttons()[1]->height() / 2));
    QCOMPARE(dlg.FormatData(), flag | 16);
    Control<TRadioGroup>(dlg, "rgColorData").SetItemIndex(0);
    QCOMPARE(dlg.FormatData(), flag);
}

void TestDateLabelsDialog::enablingRule_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("how");  // how cbData changes: by a click, by setChecked, or by Fill
    QTest::newRow("click switches off") << true << "click";
    QTest::newRow("click switches on") << false << "click";
    QTest::newRow("setChecked switches off") << true << "set";
    QTest::newRow("setChecked switches on") << false << "set";
    QTest::newRow("Fill switches off") << true << "fill";
    QTest::newRow("Fill switches on") << false << "fill";
}

// Checks that the controls follow cbData however it changes, since user, code and Fill reach it by
// different ways. Each row starts in one state and moves to the opposite one.
void TestDateLabelsDialog::enablingRule()
{
    QFETCH(bool, filled);
    QFETCH(QString, how);
    TDateLabelsDialog dlg;
    // 31 ticks every box and picks the line colour, so a control that loses its value when
    // switched is sure to show up.
    dlg.Fill(filled, 31, 8);
    QVERIFY(ShowActive(dlg));
    for (QWidget* part : Switched(dlg))
        QVERIFY2(part->isEnabled() == filled, qPrintable(part->objectName()));
    const Shown before = ShownBy(dlg);

    // In each branch only the switch changes; Fill is given the same format and size again, so the
    // comparison with the earlier snapshot holds for all three.
    if (how == QStringLiteral("click"))
        QTest::mouseClick(&Control<QCheckBox>(dlg, "cbData"), Qt::LeftButton, {},
            QPoint(8, Control<QCheckBox>(dlg, "cbData").height() / 2));
    else if (how == QStringLiteral("set"))
        Control<QCheckBox>(dlg, "cbData").setChecked(!filled);
    else
        dlg.Fill(!filled, 31, 8);
    QCOMPARE(Control<QCheckBox>(dlg, "cbData").isChecked(), !filled);
    for (QWidget* part : Switched(dlg))
        QVERIFY2(part->isEnabled() == !filled, qPrintable(part->objectName()));
    // The rest of the dialog stays usable, and the switched controls keep what they show.
    for (QWidget* always : {static_cast<QWidget*>(&Control<QCheckBox>(dlg, "cbData")),
             static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn1")),
             static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn2")),
             static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn3"))})
        QVERIFY(always->isEnabled());
    Shown after = ShownBy(dlg);
    // The switch is the one value meant to differ, so it is levelled out before the snapshots are
    // compared.
    after.Labels = before.Labels;
    QVERIFY(after == before);
    // Reading the format ignores the switch: even with labels off, all five bits come back.
    QCOMPARE(dlg.FormatData(), 31);
}

// Rows sit on both sides of each limit: 1 and 51 are refused, 2 and 50 accepted. The remaining
// rows cover text that cannot be read as a whole number.
void TestDateLabelsDialog::fontSizeCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::newRow("1") << "1" << true << TooSmall;
    QTest::newRow("2") << "2" << true << QString();
    QTest::newRow("50") << "50" << true << QString();
    QTest::newRow("51") << "51" << true << TooBig;
    QTest::newRow("0") << "0" << true << TooSmall;
    QTest::newRow("negative") << "-8" << true << TooSmall;
    // Still fits an int, so it is refused for its size; 99999999999 further down does not fit and
    // is refused as not being a number.
    QTest::newRow("huge") << "1000000" << true << TooBig;
    // Read as decimal 8, not as octal, and accepted.
    QTest::newRow("leading zero") << "08" << true << QString();
    QTest::newRow("letters") << "abc" << true << NotInteger;
    QTest::newRow("digits and letters") << "12pt" << true << NotInteger;
    QTest::newRow("fraction") << "8.5" << true << NotInteger;
    QTest::newRow("blank before") << " 8" << true << NotInteger;
    QTest::newRow("empty") << "" << true << NotInteger;
    QTest::newRow("past 32 bits") << "99999999999" << true << NotInteger;
    // The size is stored with labels off too, so the disabled box is checked all the same.
    QTest::newRow("labels off, letters") << "abc" << false << NotInteger;
    QTest::newRow("labels off, 51") << "51" << false << TooBig;
    QTest::newRow("labels off, 1") << "1" << false << TooSmall;
    QTest::newRow("labels off, 12") << "12" << false << QString();
}

void TestDateLabelsDialog::fontSizeCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, labels);
    QFETCH(QString, message);
    TDateLabelsDialog dlg;
    // 21 is 1 + 4 + 16, a mix of set and clear controls, so an unwanted change in either direction
    // is visible in the snapshot.
    dlg.Fill(labels, 21, 8);
    Control<QLineEdit>(dlg, "edFontSize").setText(text);
    const Shown typed = ShownBy(dlg);
    MessageRecorder recorder;
    // The handler is called directly on a dialog that was never shown. It returns true when the
    // size is accepted, which here is the same as the row having no message.
    QCOMPARE(dlg.BitBtn1Click(), message.isEmpty());
    // Neither outcome may rewrite the text: "08" stays "08" even though it reads back as 8.
    QCOMPARE(ShownBy(dlg), typed);
    if (message.isEmpty()) {
        QVERIFY(recorder.Messages.isEmpty());
        QCOMPARE(dlg.FontSize(), text.toInt());
        return;
    }
    // QCOMPARE leaves the test when it fails, so this check also guards the access to the first
    // entry below.
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, message);
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Error);
    QCOMPARE(recorder.Messages[0].Buttons, MsgButtons::OkHelp);
    QCOMPARE(recorder.Messages[0].HelpContext, 0);
}

// Runs the check through real clicks and keys on one open dialog: two refusals that keep it open,
// then a valid size that closes it. The message count grows across the steps, so their order
// matters.
void TestDateLabelsDialog::okButtonClosesOnlyWhenValid()
{
    TDateLabelsDialog dlg;
    dlg.Fill(true, 5, 8);
    // Qt reports a focus widget only for an active window, so the focus check below needs more
    // than a visible dialog.
    QVERIFY(ShowActive(dlg));
    Control<QLineEdit>(dlg, "edFontSize").setText(QStringLiteral("51"));
    MessageRecorder recorder;
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    // Visibility is the telling check here, because result() is already Rejected before any button
    // is pressed.
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, TooBig);
    QCOMPARE(QApplication::focusWidget(), &Control<QLineEdit>(dlg, "edFontSize"));
    QCOMPARE(Control<QLineEdit>(dlg, "edFontSize").text(), QStringLiteral("51"));

    // Enter in the size box presses the default button, which checks again.
    Control<QLineEdit>(dlg, "edFontSize").setText(QStringLiteral("x"));
    // A line edit does not consume Enter, so the key passes on to the dialog, which clicks its
    // default button.
    QTest::keyClick(&Control<QLineEdit>(dlg, "edFontSize"), Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(recorder.Messages[1].Text, NotInteger);

    Control<QLineEdit>(dlg, "edFontSize").setText(QStringLiteral("50"));
    QTest::keyClick(&Control<QLineEdit>(dlg, "edFontSize"), Qt::Key_Return);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Still 2, so the accepted size raised no message of its own.
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(dlg.FontSize(), 50);
    QCOMPARE(dlg.FormatData(), 5);
    QVERIFY(dlg.LabelsOn());
}

// A size can be mistyped and then disabled by switching labels off. OK still refuses it, and the
// user must have a way back to the box.
void TestDateLabelsDialog::badSizeInDisabledBox()
{
    TDateLabelsDialog dlg;
    dlg.Fill(true, 0, 8);
    QVERIFY(ShowActive(dlg));
    Control<QLineEdit>(dlg, "edFontSize").setText(QStringLiteral("1"));
    Control<QCheckBox>(dlg, "cbData").setChecked(false);
    MessageRecorder recorder;
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, TooSmall);
    // The box cannot take the focus: the switch that frees it does.
    QCOMPARE(QApplication::focusWidget(), &Control<QCheckBox>(dlg, "cbData"));

    // Space on the focused switch turns labels on again, which enables the size box: the way out
    // for someone using only the keyboard.
    QTest::keyClick(&Control<QCheckBox>(dlg, "cbData"), Qt::Key_Space);
    QVERIFY(Control<QLineEdit>(dlg, "edFontSize").isEnabled());
    Control<QLineEdit>(dlg, "edFontSize").setText(QStringLiteral("2"));
    // Labels go off again before OK, so acceptance is tested with the box disabled, this time
    // holding the smallest valid size.
    Control<QCheckBox>(dlg, "cbData").setChecked(false);
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(recorder.Messages.size(), 1);
    QVERIFY(!dlg.LabelsOn());
    QCOMPARE(dlg.FontSize(), 2);
}

void TestDateLabelsDialog::cancelThenFillShowsFilled_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc key") << true;
}

void TestDateLabelsDialog::cancelThenFillShowsFilled()
{
    QFETCH(bool, byEscape);
    TDateLabelsDialog dlg;
    // 6 is 2 + 4, point and date. The edits below turn the format into 21 (1 + 4 + 16), so
    // leftovers from the cancelled session could not pass for the filled values.
    dlg.Fill(true, 6, 10);
    const Shown filled = ShownBy(dlg);
    QVERIFY(ShowActive(dlg));
    // Change everything, a size that would be refused included.
    Control<QCheckBox>(dlg, "cbNameObject").setChecked(true);
    Control<QCheckBox>(dlg, "cbNamePoint").setChecked(false);
    Control<TRadioGroup>(dlg, "rgColorData").SetItemIndex(1);
    Control<QLineEdit>(dlg, "edFontSize").setText(QStringLiteral("99"));
    Control<QCheckBox>(dlg, "cbData").setChecked(false);
    MessageRecorder recorder;
    // The size box is disabled by now, so it does not handle Esc itself; the key moves up to the
    // dialog, which rejects. Both ways out must skip the size check, or the 99 would raise a
    // message.
    if (byEscape)
        QTest::keyClick(&Control<QLineEdit>(dlg, "edFontSize"), Qt::Key_Escape);
    else
        QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn2"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(recorder.Messages.isEmpty());

    // The next opening is filled from the settings, which the cancel left alone.
    dlg.Fill(true, 6, 10);
    // The same dialog object is shown a second time, so it is Fill and not a new construction that
    // has to clear the earlier edits, the disabled state included.
    QVERIFY(ShowActive(dlg));
    QVERIFY(ShownBy(dlg) == filled);
    QCOMPARE(dlg.FormatData(), 6);
    QCOMPARE(dlg.FontSize(), 10);
    for (QWidget* part : Switched(dlg))
        QVERIFY2(part->isEnabled(), qPrintable(part->objectName()));
}

// Walks every widget in the dialog, unnamed inner ones too, since F1 can be pressed on any that
// takes the focus. The dialog is checked on its own because a search for children does not return
// it.
void TestDateLabelsDialog::helpContexts()
{
    TDateLabelsDialog dlg;
    QCOMPARE(HelpContextOf(&dlg), 1100);
    const QList<QWidget*> parts = dlg.findChildren<QWidget*>();
    // Makes sure the search reached the radio buttons inside the group; otherwise the loop could
    // pass without having looked at them.
    QVERIFY(parts.contains(Control<TRadioGroup>(dlg, "rgColorData").Buttons()[1]));
    for (QWidget* part : parts) {
        // Used only in failure messages; the class name helps to identify a widget that has no
        // object name.
        const QString name =
            part->objectName().isEmpty() ? QString::fromLatin1(part->metaObject()->className()) : part->objectName();
        QVERIFY2(IsHelpMarked(part), qPrintable(name));
        QVERIFY2(HelpContextOf(part) == 1100, qPrintable(name));
    }
}

void TestDateLabelsDialog::helpOpensTopic1100_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("owned");  // by a window whose own F1 opens another topic
    QTest::newRow("Help button") << "button" << false;
    QTest::newRow("F1 in the size box") << "edFontSize" << false;
    QTest::newRow("F1 on a colour") << "colour" << false;
    QTest::newRow("F1 with an owner") << "cbNameTime" << true;
}

void TestDateLabelsDialog::helpOpensTopic1100()
{
    QFETCH(QString, how);
    QFETCH(bool, owned);
    // Must be declared before the dialog. Locals are destroyed in reverse order, so the dialog
    // goes first; a parent window destroyed earlier would try to delete a child that lives on the
    // stack.
    HelpKeyOwner owner;
    if (owned)
        QVERIFY(ShowActive(owner.Window));
    TDateLabelsDialog dlg(owned ? &owner.Window : nullptr);
    // Labels are on because the size box, the colours and cbNameTime are disabled otherwise, and a
    // disabled control cannot have the focus for F1.
    dlg.Fill(true, 0, 8);
    // The button and the colour need special handling, the colour because it is picked by its
    // place in the group. Any other value of the column is taken as an object name, so new rows
    // can name a control directly.
    QWidget* target = how == QStringLiteral("button") ? static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn3"))
        : how == QStringLiteral("colour") ? static_cast<QWidget*>(Control<TRadioGroup>(dlg, "rgColorData").Buttons()[0])
                                          : dlg.findChild<QWidget*>(how);
    QVERIFY(target);
    // Has to come before help is asked for. The folder macro must expand to a string literal, as
    // it is joined to the file name at compile time.
    HelpWindow()->SetHelpFile(QStringLiteral(KELVORA_DATA "/Kelvora.hlp"));
    QCOMPARE(HelpTopicAskedFrom(target, how == QStringLiteral("button") ? HelpAsk::Click : HelpAsk::Key), 1100);
    // Asking for help, by the button too, must not close the dialog.
    QVERIFY(dlg.isVisible());
    // F1 must be used up by the dialog; if it travelled on to the owning window, the owner's topic
    // would be recorded here.
    QVERIFY(owner.HelpUsed.isEmpty());
}

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// a Q_OBJECT class declared in a source file needs its generated code in the same unit.
QTEST_MAIN(TestDateLabelsDialog)
#include "tst_datelabelsdialog.moc"
