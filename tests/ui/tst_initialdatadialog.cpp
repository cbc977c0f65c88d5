/*
 * Drives the dialog that takes a person's name, birth moment and current date, and checks its
 * look, its validation, the data it hands back, its focus order and its help topics. The radio
 * group it uses is also tested alone. Most tests build a fresh dialog, put texts into its edits by
 * object name, run the check behind the OK button and compare what Entered() returns. Messages are
 * read from a recorder and focus from the application, so tests that look at focus first make the
 * window active. The small helpers share one ordered list of the nine number fields, and many
 * expected values lean on that order.
 */
#include "ControlKit.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "InitialDataDialog.h"
#include "MessageRecorder.h"
#include "RadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>

namespace {
// Compared letter for letter with the recorded message, so the wording, punctuation included, must
// stay equal to what the dialog shows.
const QString BadNumber = QStringLiteral("Введены неверные данные! Будьте внимание!!!");
// The order carries meaning: FillValid pairs it with its texts by index, Texts() reads the edits
// in it, and the "all nine" row expects errors to be reported in it. The first six fields are the
// birth moment, the last three the current date.
const QStringList NumberFields{"Year", "Moon", "Day", "Hour", "Min", "Sec", "NewYear", "NewMoon", "NewDay"};

// Gives a writable edit even from a const dialog. The pointer is only borrowed from the dialog and
// must not outlive it.
QLineEdit* Field(const TInitialDataDialog& dlg, const QString& name)
{
    return &Control<QLineEdit>(dlg, name);
}

// Valid texts in every number field, so that a test changes only what it is about.
void FillValid(TInitialDataDialog& dlg)
{
    // One text for each entry of NumberFields, in the same order: born 1960-3-5 at 12:30:15,
    // current date 2024-6-1. A new field needs a text at the same index here, and
    // enteredHoldsLastCleanCheck expects these very numbers.
    const QStringList texts{"1960", "3", "5", "12", "30", "15", "2024", "6", "1"};
    for (int i = 0; i < NumberFields.size(); ++i)
        Field(dlg, NumberFields[i])->setText(texts[i]);
}

// The substring test catches both Year and NewYear. For the other seven fields "1" lies in range,
// be it a month, a day, an hour, a minute or a second.
QString ValidText(const QString& field)
{
    return field.contains(QStringLiteral("Year")) ? QStringLiteral("2000") : QStringLiteral("1");
}

// 3778 is one past the highest year that numberFieldBounds accepts. 99 is too big for a month,
// day, hour, minute or second alike, but would pass as a year, hence the two cases.
QString BadText(const QString& field)
{
    return field.contains(QStringLiteral("Year")) ? QStringLiteral("3778") : QStringLiteral("99");
}

// The name comes first and the nine number fields follow in the order of NumberFields, ten strings
// in all. Comparing two such lists shows that a step left every typed text alone.
QStringList Texts(const TInitialDataDialog& dlg)
{
    QStringList texts{Control<QLineEdit>(dlg, "edFIO").text()};
    for (const QString& name : NumberFields)
        texts << Field(dlg, name)->text();
    return texts;
}

// The control that holds the focus, a radio group standing for its buttons.
QString FocusName()
{
    // Null when no window of the application is active. The placeholder then makes a comparison
    // fail with a readable text instead of a crash.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("<none>");
    // A focused radio button is reported as group and caption, for example "Pol/Муж", because the
    // group's object name alone would not tell which choice has the focus. The cast below relies
    // on a focused direct child of a TRadioGroup being a radio button.
    if (auto* group = qobject_cast<TRadioGroup*>(focus->parentWidget()))
        return group->objectName() + QStringLiteral("/") + static_cast<QRadioButton*>(focus)->text();
    return focus->objectName();
}
}  // namespace

// Qt Test finds the tests as private slots and runs them in the order declared. A slot ending in
// _data fills the table for the test of the same name, which then runs once per row. There is no
// init or cleanup slot, so each test makes its own objects on the stack and nothing carries over
// through this class.
class TestInitialDataDialog : public QObject {
    Q_OBJECT
private slots:
    void formAsDesigned();
    void placesAsDesigned_data();
    void placesAsDesigned();
    void storeBoxHasAPlaceOfItsOwn();
    void numberFieldBounds_data();
    void numberFieldBounds();
    void firstBadFieldOnly_data();
    void firstBadFieldOnly();
    void okButtonClosesOnlyWhenValid();
    void enteredHoldsLastCleanCheck();
    void personRoundTripsThroughRecord();
    void formCreateFillsFromMoment_data();
    void formCreateFillsFromMoment();
    void formCreateUsesNow();
    void showCurrentDatePos_data();
    void showCurrentDatePos();
    void textsKeptAfterCancel_data();
    void textsKeptAfterCancel();
    void tabOrderAsDesigned_data();
    void tabOrderAsDesigned();
    void helpContexts_data();
    void helpContexts();
    void helpOpensTopic800_data();
    void helpOpensTopic800();
    void radioGroupIndex_data();
    void radioGroupIndex();
    void radioGroupColumnsAndItems();
};

// Pins the properties that hold right after construction, before anything is typed. Only the last
// step, the position on the screen, needs the dialog shown.
void TestInitialDataDialog::formAsDesigned()
{
    TInitialDataDialog dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Ввод начальных данных"));
    // Size, minimum and maximum being equal is what keeps the user from resizing the dialog. The
    // fixed places in placesAsDesigned_data depend on it.
    QCOMPARE(dlg.size(), QSize(328, 468));
    QCOMPARE(dlg.minimumSize(), QSize(328, 468));
    QCOMPARE(dlg.maximumSize(), QSize(328, 468));
    const Qt::WindowFlags flags = dlg.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    // QFont::family() gives the family asked for, not the one the system found, so this holds also
    // where that font is not installed.
    QCOMPARE(dlg.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(dlg.font().pixelSize(), 14);
    QVERIFY(dlg.font().bold());
    QCOMPARE(dlg.palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(Control<QLineEdit>(dlg, "edFIO").font().pixelSize(), 14);
    // The number fields are one pixel larger than the form's 14 and than the name edit, so they
    // need a font of their own and cannot just inherit the form's.
    for (const QString& name : NumberFields) {
        QCOMPARE(Field(dlg, name)->font().pixelSize(), 15);
        QVERIFY(Field(dlg, name)->font().bold());
    }

    // Each control is found by its name, of its kind, and no other child bears that name.
    const QList<QPair<QString, QWidget*>> named{{"edFIO", &Control<QLineEdit>(dlg, "edFIO")},
        {"Year", &Control<QLineEdit>(dlg, "Year")}, {"Moon", &Control<QLineEdit>(dlg, "Moon")},
        {"Day", &Control<QLineEdit>(dlg, "Day")}, {"Hour", &Control<QLineEdit>(dlg, "Hour")},
        {"Min", &Control<QLineEdit>(dlg, "Min")}, {"Sec", &Control<QLineEdit>(dlg, "Sec")},
        {"Pol", &Control<TRadioGroup>(dlg, "Pol")}, {"NewYear", &Control<QLineEdit>(dlg, "NewYear")},
        {"NewMoon", &Control<QLineEdit>(dlg, "NewMoon")}, {"NewDay", &Control<QLineEdit>(dlg, "NewDay")},
        {"rbCurrentDatePos", &Control<TRadioGroup>(dlg, "rbCurrentDatePos")},
        {"OKBtn", &Control<QPushButton>(dlg, "OKBtn")}, {"CancelBtn", &Control<QPushButton>(dlg, "CancelBtn")},
        {"HelpBtn", &Control<QPushButton>(dlg, "HelpBtn")}};
    // findChildren searches the whole tree, group boxes included. Comparing with a list of exactly
    // one widget catches a second child of the same name, which would make a lookup by name
    // ambiguous.
    for (const auto& [name, widget] : named)
        QCOMPARE(dlg.findChildren<QWidget*>(name), QList<QWidget*>{widget});

    QVERIFY(Control<QLineEdit>(dlg, "edFIO").text().isEmpty());
    QCOMPARE(Control<TRadioGroup>(dlg, "Pol").Items(), (QStringList{"Муж", "Жен"}));
    QCOMPARE(Control<TRadioGroup>(dlg, "Pol").ItemIndex(), 0);
    QCOMPARE(Control<TRadioGroup>(dlg, "Pol").Columns(), 2);
    QCOMPARE(Control<TRadioGroup>(dlg, "rbCurrentDatePos").Items(), (QStringList{"Начало", "Середина"}));
    QCOMPARE(Control<TRadioGroup>(dlg, "rbCurrentDatePos").ItemIndex(), 0);
    QCOMPARE(Control<TRadioGroup>(dlg, "rbCurrentDatePos").Columns(), 2);
    QCOMPARE(Control<TRadioGroup>(dlg, "rbCurrentDatePos").toolTip(),
        QStringLiteral("Где на графиках будет отображаться текущая дата"));
    QCOMPARE(Control<QPushButton>(dlg, "OKBtn").text(), QStringLiteral("OK"));
    QVERIFY(Control<QPushButton>(dlg, "OKBtn").isDefault());
    QCOMPARE(Control<QPushButton>(dlg, "CancelBtn").text(), QStringLiteral("Отмена"));
    QCOMPARE(Control<QPushButton>(dlg, "HelpBtn").text(), QStringLiteral("&Справка"));

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Read after the window is exposed, since the frame and the final position are not settled
    // before. Two pixels of summed x and y distance leave room for rounding when odd and even
    // sizes are halved.
    const QPoint screenCentre = dlg.screen()->geometry().center();
    QVERIFY((dlg.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

// Each row gives a control, its parent and its rectangle in the parent's coordinates. So edFIO at
// (18, 38) inside GroupBox1 at (20, 10) stands at (38, 48) in the dialog. Moving a group box
// therefore changes only that box's own row.
void TestInitialDataDialog::placesAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("label");  // the edit's label, empty for other controls
    const QString form = QString();
    QTest::newRow("group 1") << "GroupBox1" << form << QRect(20, 10, 287, 229) << "";
    QTest::newRow("edFIO") << "edFIO"
                           << "GroupBox1" << QRect(18, 38, 249, 24) << "ФИО";
    QTest::newRow("Year") << "Year"
                          << "GroupBox1" << QRect(17, 85, 70, 24) << "Год";
    QTest::newRow("Moon") << "Moon"
                          << "GroupBox1" << QRect(106, 85, 70, 24) << "Месяц";
    QTest::newRow("Day") << "Day"
                         << "GroupBox1" << QRect(195, 85, 70, 24) << "День";
    QTest::newRow("Hour") << "Hour"
                          << "GroupBox1" << QRect(17, 143, 70, 24) << "Час";
    QTest::newRow("Min") << "Min"
                         << "GroupBox1" << QRect(106, 143, 70, 24) << "Минуты";
    QTest::newRow("Sec") << "Sec"
                         << "GroupBox1" << QRect(193, 143, 70, 24) << "Секунды";
    QTest::newRow("Pol") << "Pol"
                         << "GroupBox1" << QRect(17, 174, 246, 41) << "";
    QTest::newRow("group 2") << "GroupBox2" << form << QRect(20, 250, 287, 147) << "";
    QTest::newRow("NewYear") << "NewYear"
                             << "GroupBox2" << QRect(17, 50, 70, 24) << "Год";
    QTest::newRow("NewMoon") << "NewMoon"
                             << "GroupBox2" << QRect(102, 50, 70, 24) << "Месяц";
    QTest::newRow("NewDay") << "NewDay"
                            << "GroupBox2" << QRect(189, 50, 70, 24) << "День";
    QTest::newRow("rbCurrentDatePos") << "rbCurrentDatePos"
                                      << "GroupBox2" << QRect(17, 87, 246, 41) << "";
    QTest::newRow("OKBtn") << "OKBtn" << form << QRect(20, 414, 87, 33) << "";
    QTest::newRow("CancelBtn") << "CancelBtn" << form << QRect(114, 414, 96, 33) << "";
    QTest::newRow("HelpBtn") << "HelpBtn" << form << QRect(216, 414, 91, 33) << "";
}

// Compares the geometry first, then runs extra fitting checks according to what the control is: a
// labelled edit, a group box, a radio group or a push button. The fitting checks measure with the
// fonts really in use, so they can fail on a system whose fonts are wider even though the
// rectangles match.
void TestInitialDataDialog::placesAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, label);
    TInitialDataDialog dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* widget = dlg.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), place);
    // Nothing may be cut off: the text of each caption fits where it stands.
    if (!label.isEmpty()) {
        // The label is found through its buddy link, not its text, since captions such as "Год"
        // occur in both groups. This also proves that the link exists: without it caption stays
        // null and the test stops here.
        QLabel* caption = nullptr;
        for (QLabel* candidate : widget->parentWidget()->findChildren<QLabel*>())
            if (candidate->buddy() == widget)
                caption = candidate;
        QVERIFY(caption);
        QCOMPARE(caption->text(), label);
        const QFontMetrics metrics(caption->font());
        QCOMPARE(caption->x(), place.x());
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. For an edit with
        // top 85 a label ending on row 84 passes: it may touch the edit but not overlap it.
        QVERIFY(caption->geometry().bottom() < place.top());
        QVERIFY(caption->width() >= metrics.horizontalAdvance(label));
        QVERIFY(caption->height() >= metrics.height());
        QVERIFY(widget->parentWidget()->contentsRect().contains(caption->geometry()));
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        const QFontMetrics metrics(group->font());
        QVERIFY(metrics.horizontalAdvance(group->title()) <= group->width());
        QVERIFY(group->parentWidget()->rect().contains(group->geometry()));
    }
    // The buttons are placed by the group itself and have no rows in the table, so they are
    // checked for size and for lying inside the group rather than for exact places.
    if (auto* radio = qobject_cast<TRadioGroup*>(widget)) {
        for (QRadioButton* button : radio->Buttons()) {
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            QVERIFY2(button->height() >= QFontMetrics(button->font()).height(), qPrintable(button->text()));
            QVERIFY(radio->rect().contains(button->geometry()));
        }
    }
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QVERIFY(button->width() >= button->sizeHint().width());
}

// «Записать в картотеку» stands in the dialog itself, clear of every frame and control, and shows whole.
void TestInitialDataDialog::storeBoxHasAPlaceOfItsOwn()
{
    TInitialDataDialog dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QCheckBox& box = Control<QCheckBox>(dlg, "cbStore");
    QCOMPARE(box.parentWidget(), &dlg);
    QVERIFY(dlg.rect().contains(box.geometry()));
    // Only direct children are taken, because their geometry is in the dialog's own coordinates
    // like that of the box. Controls inside the group boxes have coordinates relative to those,
    // and are covered by the boxes' frames anyway.
    for (const QWidget* other : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != &box && other->isVisible())
            QVERIFY2(!other->geometry().intersects(box.geometry()), qPrintable(other->objectName()));
    // initFrom copies the box's rectangle, font and state into the option. The style needs them to
    // work out where it would draw the tick square.
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    QVERIFY(box.rect().contains(indicator));
    QVERIFY(box.height() >= QFontMetrics(box.font()).height());
    QVERIFY(box.width() >= box.sizeHint().width());
}

// Rows sit on both sides of the limits: years -6001 to 3777, months 1 to 12, days 1 to 31, hours 0
// to 23, with 59 the last minute. A change of a limit in the dialog must be followed here and in
// BadText.
void TestInitialDataDialog::numberFieldBounds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Year lowest") << "Year"
                                 << "-6001" << true;
    QTest::newRow("Year highest") << "Year"
                                  << "3777" << true;
    QTest::newRow("Year below") << "Year"
                                << "-6002" << false;
    QTest::newRow("Year above") << "Year"
                                << "3778" << false;
    QTest::newRow("Moon 0") << "Moon"
                            << "0" << false;
    QTest::newRow("Moon 12") << "Moon"
                             << "12" << true;
    QTest::newRow("Moon 13") << "Moon"
                             << "13" << false;
    QTest::newRow("Day 0") << "Day"
                           << "0" << false;
    // The day is held against 31 alone and not against the length of the month, so 31 February
    // passes the check. Code that takes the entered date must reckon with such days.
    QTest::newRow("Day 31 of February") << "Day"
                                        << "31" << true;  // the month is 2 in this case
    QTest::newRow("Day 32") << "Day"
                            << "32" << false;
    QTest::newRow("Hour 0") << "Hour"
                            << "0" << true;
    QTest::newRow("Hour 23") << "Hour"
                             << "23" << true;
    QTest::newRow("Hour 24") << "Hour"
                             << "24" << false;
    QTest::newRow("Hour -1") << "Hour"
                             << "-1" << false;
    QTest::newRow("Min 59") << "Min"
                            << "59" << true;
    QTest::newRow("Min 60") << "Min"
                            << "60" << false;
    QTest::newRow("Sec 0") << "Sec"
                           << "0" << true;
    QTest::newRow("Sec 60") << "Sec"
                            << "60" << false;
    QTest::newRow("NewYear lowest") << "NewYear"
                                    << "-6001" << true;
    QTest::newRow("NewYear highest") << "NewYear"
                                     << "3777" << true;
    QTest::newRow("NewYear below") << "NewYear"
                                   << "-6002" << false;
    QTest::newRow("NewYear above") << "NewYear"
                                   << "3778" << false;
    QTest::newRow("NewMoon 13") << "NewMoon"
                                << "13" << false;
    QTest::newRow("NewDay 31") << "NewDay"
                               << "31" << true;
    QTest::newRow("NewDay 32") << "NewDay"
                               << "32" << false;
    // These last rows are about the form of the text and not its value: a leading zero is allowed,
    // while blanks, letters, a decimal point or no text at all are refused. The blanks show that
    // the check does not trim.
    QTest::newRow("leading zero") << "Day"
                                  << "05" << true;
    QTest::newRow("trailing blank") << "Moon"
                                    << "3 " << false;
    QTest::newRow("leading blank") << "Sec"
                                   << " 3" << false;
    QTest::newRow("empty") << "NewDay"
                           << "" << false;
    QTest::newRow("letters") << "Year"
                             << "19a0" << false;
    QTest::newRow("fraction") << "Hour"
                              << "1.5" << false;
}

void TestInitialDataDialog::numberFieldBounds()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    TInitialDataDialog dlg;
    FillValid(dlg);
    // February is set before the text under test, so that a row about Moon overwrites it. The
    // other way round, those rows would always test "2".
    Control<QLineEdit>(dlg, "Moon").setText(QStringLiteral("2"));
    Field(dlg, field)->setText(text);
    // The focus is compared below, and QApplication::focusWidget() answers only for an active
    // window.
    QVERIFY(ShowActive(dlg));
    // Puts the focus on a button outside the number fields. A refused text must then visibly pull
    // it to the bad field, and an accepted one must leave it here.
    Control<QPushButton>(dlg, "OKBtn").setFocus();
    MessageRecorder recorder;
    QCOMPARE(dlg.OKBtnClick(), accepted);
    // The check may not tidy up what was typed: "05" stays "05", and a refused text stays for the
    // user to correct.
    QCOMPARE(Field(dlg, field)->text(), text);
    if (accepted) {
        QVERIFY(recorder.Messages.isEmpty());
        QCOMPARE(QApplication::focusWidget(), &Control<QPushButton>(dlg, "OKBtn"));
        return;
    }
    // Exactly one message, with its text, help topic, icon and buttons all fixed. One bad field
    // must not lead to a chain of messages.
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, BadNumber);
    QCOMPARE(recorder.Messages[0].HelpContext, 700);
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Error);
    QCOMPARE(recorder.Messages[0].Buttons, MsgButtons::OkHelp);
    QCOMPARE(FocusName(), field);
}

// The bad fields are listed in another order than the one they are reported in. This shows that
// the report follows the dialog's own order, not the order in which the texts were set.
void TestInitialDataDialog::firstBadFieldOnly_data()
{
    QTest::addColumn<QStringList>("bad");
    QTest::addColumn<QStringList>("reported");  // in the order successive checks report them
    QTest::newRow("Moon before NewDay") << QStringList{"NewDay", "Moon"} << QStringList{"Moon", "NewDay"};
    QTest::newRow("Sec before NewYear") << QStringList{"NewYear", "Sec"} << QStringList{"Sec", "NewYear"};
    QTest::newRow("all nine") << QStringList{"NewDay", "NewMoon", "NewYear", "Sec", "Min", "Hour", "Day", "Moon",
        "Year"} << NumberFields;
}

// Repairs one field per round, so each check must stop at the next bad one. In the first row Moon
// and NewDay both hold 99: round one reports Moon, which becomes 1, round two reports NewDay, and
// the final check passes.
void TestInitialDataDialog::firstBadFieldOnly()
{
    QFETCH(QStringList, bad);
    QFETCH(QStringList, reported);
    TInitialDataDialog dlg;
    FillValid(dlg);
    for (const QString& field : bad)
        Field(dlg, field)->setText(BadText(field));
    QVERIFY(ShowActive(dlg));
    MessageRecorder recorder;
    for (const QString& field : reported) {
        QVERIFY2(!dlg.OKBtnClick(), qPrintable(field));
        QCOMPARE(recorder.Messages.size(), 1);
        QCOMPARE(FocusName(), field);
        // Emptied in every round, so that the size of 1 counts only the message of the current
        // check.
        recorder.Messages.clear();
        Field(dlg, field)->setText(ValidText(field));
    }
    QVERIFY(dlg.OKBtnClick());
    QVERIFY(recorder.Messages.isEmpty());
}

void TestInitialDataDialog::enteredHoldsLastCleanCheck()
{
    TInitialDataDialog dlg;
    FillValid(dlg);
    Control<QLineEdit>(dlg, "edFIO").setText(QStringLiteral("Петров"));
    // The zero is there to tell text from number: the title must keep "05" as typed while
    // Birth.Day becomes 5.
    Control<QLineEdit>(dlg, "Day").setText(QStringLiteral("05"));
    Control<TRadioGroup>(dlg, "Pol").SetItemIndex(1);
    dlg.ShowCurrentDatePos(false);
    QVERIFY(dlg.OKBtnClick());
    const TInitialData& data = dlg.Entered();
    // The title joins the texts as they stand in the edits, day before month before year, with two
    // spaces between the parts. Month 3 gets no zero added.
    QCOMPARE(data.Title, QStringLiteral("Петров  05.3.1960  12:30:15"));
    // The members are gathered into lists of int so that all six are compared at once and a
    // failure does not depend on their own integer types.
    QCOMPARE((QList<int>{
                 data.Birth.Year, data.Birth.Month, data.Birth.Day, data.Birth.Hour, data.Birth.Min, data.Birth.Sec}),
        (QList<int>{1960, 3, 5, 12, 30, 15}));
    // The time of day as hours: 12:30:15 is 12 + 30/60 + 15/3600, about 12.5042. QCOMPARE allows a
    // tiny relative difference for doubles, so the order of the additions does not matter.
    QCOMPARE(data.Birth.FracHours, 12.5 + 15.0 / 3600);
    QCOMPARE((QList<int>{data.Current.Year, data.Current.Month, data.Current.Day}), (QList<int>{2024, 6, 1}));
    QCOMPARE(data.Pol, 1);
    QVERIFY(!data.AtStart);
    // A failed check hands back nothing new: the last clean values stay.
    Control<QLineEdit>(dlg, "edFIO").setText(QStringLiteral("Сидоров"));
    Control<QLineEdit>(dlg, "Year").setText(QStringLiteral("1970"));
    // Spoils only the last field in checking order, after Year was given a good new value. Had the
    // check stored fields one by one as they passed, the year would already read 1970; the 1960
    // expected below shows that the data change all together or not at all.
    Control<QLineEdit>(dlg, "NewDay").setText(QStringLiteral("32"));
    MessageRecorder recorder;
    QVERIFY(!dlg.OKBtnClick());
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(dlg.Entered().Title, QStringLiteral("Петров  05.3.1960  12:30:15"));
    QCOMPARE(int(dlg.Entered().Birth.Year), 1960);
}

void TestInitialDataDialog::personRoundTripsThroughRecord()
{
    TInitialDataDialog dlg;
    FillValid(dlg);
    TInitialData person;
    // The outer spaces and the ampersand are there on purpose: the name must come back neither
    // trimmed nor changed by Qt's use of & as a shortcut mark.
    person.Name = QStringLiteral(" Анна & Белова ");
    // Year, month, day, hour, minute and second, in the order of the edits. "012" must read as 12,
    // as the month below shows, and not as the octal 10.
    person.BirthTexts = {QStringLiteral("2001"), QStringLiteral("012"), QStringLiteral("31"), QStringLiteral("23"),
        QStringLiteral("59"), QStringLiteral("059")};
    person.Pol = 1;
    dlg.ShowPerson(person);
    Control<QCheckBox>(dlg, "cbStore").setChecked(true);
    QVERIFY(dlg.OKBtnClick());
    const TInitialData& data = dlg.Entered();
    // The texts come back as typed, leading zeros and spaces kept; the numbers read from them.
    QCOMPARE(data.Name, person.Name);
    QCOMPARE(data.BirthTexts, person.BirthTexts);
    QCOMPARE(data.Pol, 1);
    QCOMPARE(int(data.Birth.Month), 12);
    QVERIFY(data.Store);
    // The request lives in two places, the tick in the box and the flag in the entered data, and
    // both must go. The second OK check reads the box again and would bring the flag back if the
    // tick had been left.
    dlg.ClearStoreRequest();
    QVERIFY(!Control<QCheckBox>(dlg, "cbStore").isChecked());
    QVERIFY(!dlg.Entered().Store);
    QVERIFY(dlg.OKBtnClick());
    QVERIFY(!dlg.Entered().Store);
}

// Works through real clicks and keys instead of calling OKBtnClick, so it also covers the link
// from the button to closing the dialog. Two bad fields are set to see it refuse twice before it
// closes.
void TestInitialDataDialog::okButtonClosesOnlyWhenValid()
{
    TInitialDataDialog dlg;
    FillValid(dlg);
    Control<QLineEdit>(dlg, "edFIO").setText(QStringLiteral("Петров"));
    Control<QLineEdit>(dlg, "Moon").setText(QStringLiteral("13"));
    // Three characters but the value 32, so it is refused for its value: a leading zero does not
    // help a day past 31.
    Control<QLineEdit>(dlg, "NewDay").setText(QStringLiteral("032"));
    const QStringList typed = Texts(dlg);
    QVERIFY(ShowActive(dlg));
    MessageRecorder recorder;
    QTest::mouseClick(&Control<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    // Rejected is also the result a QDialog starts with, so the visibility above is what proves
    // that the dialog stayed open.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(FocusName(), QStringLiteral("Moon"));
    QCOMPARE(Texts(dlg), typed);

    // Enter presses the default button, which checks the fields again.
    Control<QLineEdit>(dlg, "Moon").setText(QStringLiteral("12"));
    // A line edit passes Return on after handling it, and the dialog then presses its default
    // button. Moon is good by now, so the second message must be about NewDay.
    QTest::keyClick(&Control<QLineEdit>(dlg, "Moon"), Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(FocusName(), QStringLiteral("NewDay"));

    Control<QLineEdit>(dlg, "NewDay").setText(QStringLiteral("31"));
    QTest::mouseClick(&Control<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Still two, so the click that closed the dialog raised no message of its own.
    QCOMPARE(recorder.Messages.size(), 2);
}

void TestInitialDataDialog::formCreateFillsFromMoment_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QStringList>("texts");  // Year, Moon, Day, Hour, Min, Sec
    // Values below ten must be written without a leading zero; the midnight row adds that zero
    // itself is written as "0" and not left out.
    QTest::newRow("single digits") << QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))
                                   << QStringList{"2024", "3", "5", "7", "8", "9"};
    QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))
                              << QStringList{"2000", "1", "1", "0", "0", "0"};
    QTest::newRow("year's last second") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))
                                        << QStringList{"1999", "12", "31", "23", "59", "59"};
}

// The constructor has already filled the edits with the present time, so FormCreate must overwrite
// them all. The name is set beforehand to show that it is not touched.
void TestInitialDataDialog::formCreateFillsFromMoment()
{
    QFETCH(QDateTime, moment);
    QFETCH(QStringList, texts);
    TInitialDataDialog dlg;
    Control<QLineEdit>(dlg, "edFIO").setText(QStringLiteral("Сидоров"));
    dlg.FormCreate(moment);
    // The first three texts are expected a second time because the current date starts as the same
    // day. For 2024-3-5 7:08:09 the list is the name, then 2024, 3, 5, 7, 8, 9 and again 2024, 3,
    // 5.
    QCOMPARE(Texts(dlg), QStringList{"Сидоров"} + texts + texts.mid(0, 3));
}

void TestInitialDataDialog::formCreateUsesNow()
{
    // The clock cannot be fixed from here, so two readings taken around the construction enclose
    // the moment the dialog used.
    const QDateTime before = QDateTime::currentDateTime();
    TInitialDataDialog dlg;
    const QDateTime after = QDateTime::currentDateTime();
    // Digits only, without sign or leading zero, except for a lone 0 as at midnight.
    const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]*)$"));
    for (const QString& name : NumberFields)
        QVERIFY2(plain.match(Field(dlg, name)->text()).hasMatch(), qPrintable(name));
    const QDateTime filled(
        QDate(Control<QLineEdit>(dlg, "Year").text().toInt(), Control<QLineEdit>(dlg, "Moon").text().toInt(),
            Control<QLineEdit>(dlg, "Day").text().toInt()),
        QTime(Control<QLineEdit>(dlg, "Hour").text().toInt(), Control<QLineEdit>(dlg, "Min").text().toInt(),
            Control<QLineEdit>(dlg, "Sec").text().toInt()));
    // The edits hold whole seconds, so the lower reading is cut to the second as well. A dialog
    // made at 10:00:00.700 shows 10:00:00, which would otherwise seem to lie before the first
    // reading.
    QVERIFY(filled >= before.addMSecs(-before.time().msec()));
    QVERIFY(filled <= after);
    QCOMPARE(Control<QLineEdit>(dlg, "NewYear").text(), Control<QLineEdit>(dlg, "Year").text());
    QCOMPARE(Control<QLineEdit>(dlg, "NewMoon").text(), Control<QLineEdit>(dlg, "Moon").text());
    QCOMPARE(Control<QLineEdit>(dlg, "NewDay").text(), Control<QLineEdit>(dlg, "Day").text());
}

void TestInitialDataDialog::showCurrentDatePos_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("expected");
    QTest::newRow("start to middle") << 0 << false << 1;
    QTest::newRow("middle to start") << 1 << true << 0;
    QTest::newRow("start stays") << 0 << true << 0;
    QTest::newRow("middle stays") << 1 << false << 1;
}

// Index 0 stands for the start and 1 for the middle, so true must lead to 0. The rows where the
// choice already agrees guard against a plain toggle.
void TestInitialDataDialog::showCurrentDatePos()
{
    QFETCH(int, shown);
    QFETCH(bool, atStart);
    QFETCH(int, expected);
    TInitialDataDialog dlg;
    Control<TRadioGroup>(dlg, "rbCurrentDatePos").SetItemIndex(shown);
    Control<TRadioGroup>(dlg, "Pol").SetItemIndex(1);
    Control<QLineEdit>(dlg, "edFIO").setText(QStringLiteral("Имя"));
    // The constructor writes days without a leading zero, so this text would be lost if the fields
    // were filled anew, whatever today's date is.
    Control<QLineEdit>(dlg, "Day").setText(QStringLiteral("05"));
    const QStringList texts = Texts(dlg);
    dlg.ShowCurrentDatePos(atStart);
    QCOMPARE(Control<TRadioGroup>(dlg, "rbCurrentDatePos").ItemIndex(), expected);
    // Nothing else is set.
    QCOMPARE(Texts(dlg), texts);
    QCOMPARE(Control<TRadioGroup>(dlg, "Pol").ItemIndex(), 1);
}

void TestInitialDataDialog::textsKeptAfterCancel_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc key") << true;
}

// The same dialog object is shown twice. Closing it by Cancel or Esc must neither check nor reset
// the fields, and showing it again must not fill them anew.
void TestInitialDataDialog::textsKeptAfterCancel()
{
    QFETCH(bool, byEscape);
    TInitialDataDialog dlg;
    QVERIFY(ShowActive(dlg));
    Control<QLineEdit>(dlg, "edFIO").setText(QStringLiteral("Новое имя"));
    Control<QLineEdit>(dlg, "Year").setText(QStringLiteral("19x"));  // kept even when it would not pass
    Control<QLineEdit>(dlg, "NewDay").setText(QStringLiteral("07"));
    Control<TRadioGroup>(dlg, "Pol").SetItemIndex(1);
    const QStringList typed = Texts(dlg);
    MessageRecorder recorder;
    if (byEscape)
        QTest::keyClick(&Control<QLineEdit>(dlg, "edFIO"), Qt::Key_Escape);
    else
        QTest::mouseClick(&Control<QPushButton>(dlg, "CancelBtn"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // The year "19x" would have raised a message had cancelling gone through the OK check.
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(ShowActive(dlg));
    QCOMPARE(Texts(dlg), typed);
    QCOMPARE(Control<TRadioGroup>(dlg, "Pol").ItemIndex(), 1);
}

void TestInitialDataDialog::tabOrderAsDesigned_data()
{
    QTest::addColumn<int>("pol");
    QTest::addColumn<int>("position");
    QTest::newRow("first items chosen") << 0 << 0;
    QTest::newRow("second items chosen") << 1 << 1;
}

// Walks the focus once round the dialog in both directions. It runs with the first and then the
// second button chosen in both groups, since the chosen button decides where Tab enters a group.
void TestInitialDataDialog::tabOrderAsDesigned()
{
    QFETCH(int, pol);
    QFETCH(int, position);
    TInitialDataDialog dlg;
    Control<TRadioGroup>(dlg, "Pol").SetItemIndex(pol);
    dlg.ShowCurrentDatePos(position == 0);
    QVERIFY(ShowActive(dlg));
    // A radio group counts as a single stop, on its chosen button, and this builds the name
    // FocusName() gives for it. The other button must not turn up in the walk.
    const QString polStop = QStringLiteral("Pol/") + Control<TRadioGroup>(dlg, "Pol").Items()[pol];
    const QString positionStop =
        QStringLiteral("rbCurrentDatePos/") + Control<TRadioGroup>(dlg, "rbCurrentDatePos").Items()[position];
    const QStringList expected{"edFIO", "Year", "Moon", "Day", "Hour", "Min", "Sec", polStop, "NewYear", "NewMoon",
        "NewDay", positionStop, "OKBtn", "CancelBtn", "HelpBtn"};
    Control<QLineEdit>(dlg, "edFIO").setFocus(Qt::TabFocusReason);
    QStringList forward;
    // One round more than there are stops, to see the wrap: 15 stops give 16 names, the last being
    // edFIO again. The name is noted before the key is sent, so the last key press goes
    // unrecorded.
    for (int i = 0; i <= expected.size(); ++i) {
        forward << FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(forward, expected + QStringList{"edFIO"});
    // The walk above ended one Tab past edFIO, on Year, so the focus is set back before going the
    // other way.
    Control<QLineEdit>(dlg, "edFIO").setFocus(Qt::BacktabFocusReason);
    QStringList backward;
    for (int i = 0; i <= expected.size(); ++i) {
        backward << FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    // Backwards the walk starts on edFIO, jumps to HelpBtn and ends on edFIO, which is the forward
    // list reversed with edFIO put in front.
    QStringList reversed(expected.rbegin(), expected.rend());
    QCOMPARE(backward, QStringList{"edFIO"} + reversed);
}

void TestInitialDataDialog::helpContexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("context");
    QTest::newRow("form") << "" << 800;
    for (const char* edit : {"edFIO", "Year", "Moon", "Day", "Hour", "Min", "Sec", "NewYear", "NewMoon", "NewDay"})
        QTest::newRow(edit) << edit << 800;
    QTest::newRow("group 1") << "GroupBox1" << 800;
    // The group's own topic is 0, yet helpOpensTopic800 expects F1 on one of its buttons to open
    // 800. The value of a control is therefore not always the topic the user gets to see.
    QTest::newRow("sex choice") << "Pol" << 0;
    QTest::newRow("group 2") << "GroupBox2" << 0;
    QTest::newRow("position choice") << "rbCurrentDatePos" << 800;
    QTest::newRow("OK") << "OKBtn" << 800;
    QTest::newRow("Cancel") << "CancelBtn" << 800;
    QTest::newRow("Help") << "HelpBtn" << 800;
}

void TestInitialDataDialog::helpContexts()
{
    QFETCH(QString, name);
    QFETCH(int, context);
    TInitialDataDialog dlg;
    QObject* object = name.isEmpty() ? &dlg : dlg.findChild<QObject*>(name);
    QVERIFY(object);
    // The mark is demanded apart from the number, also for the two groups whose expected topic is
    // 0.
    QVERIFY(IsHelpMarked(object));
    QCOMPARE(HelpContextOf(object), context);
}

void TestInitialDataDialog::helpOpensTopic800_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("owned");  // by a window whose own F1 opens another topic
    QTest::newRow("Help button") << "button" << false;
    QTest::newRow("F1 in an edit") << "Year" << false;
    QTest::newRow("F1 on the sex choice") << "Pol" << false;
    QTest::newRow("F1 with an owner") << "NewDay" << true;
}

void TestInitialDataDialog::helpOpensTopic800()
{
    QFETCH(QString, how);
    QFETCH(bool, owned);
    // Declared before the dialog so that it is destroyed after it. The dialog lies on the stack
    // but may be a child of this window, and a parent destroyed first would try to delete it.
    HelpKeyOwner owner;
    if (owned)
        QVERIFY(ShowActive(owner.Window));
    TInitialDataDialog dlg(owned ? &owner.Window : nullptr);
    // The column names either the Help button, the sex choice or an edit. For the choice the key
    // goes to its first button, because the buttons and not the group take the keyboard focus.
    QWidget* target = how == QStringLiteral("button") ? static_cast<QWidget*>(&Control<QPushButton>(dlg, "HelpBtn"))
        : how == QStringLiteral("Pol") ? static_cast<QWidget*>(Control<TRadioGroup>(dlg, "Pol").Buttons().first())
                                       : Field(dlg, how);
    MessageRecorder recorder;
    // Must come before the question below, which needs a help file to look up the topic in. The
    // path is joined while compiling, so the macro has to be a string literal.
    HelpWindow()->SetHelpFile(QStringLiteral(KELVORA_DATA "/Kelvora.hlp"));
    QCOMPARE(HelpTopicAskedFrom(target, how == QStringLiteral("button") ? HelpAsk::Click : HelpAsk::Key), 800);
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(dlg.isVisible());
    // F1 must be dealt with by the dialog itself. If it went on to the owner, that window would
    // note it here and open a topic of its own.
    QVERIFY(owner.HelpUsed.isEmpty());
}

// All rows work on three items, indexes 0 to 2, with -1 for no choice. What lies outside is pulled
// to the nearest end: -5 becomes -1 and 7 becomes 2.
void TestInitialDataDialog::radioGroupIndex_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("expected");
    QTest::newRow("none to second") << -1 << 1 << 1;
    QTest::newRow("first to none") << 0 << -1 << -1;
    QTest::newRow("below -1 is none") << 2 << -5 << -1;
    QTest::newRow("past the end is the last") << 0 << 7 << 2;
    QTest::newRow("same index") << 1 << 1 << 1;
}

void TestInitialDataDialog::radioGroupIndex()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expected);
    TRadioGroup group(QStringLiteral("Выбор"));
    QCOMPARE(group.ItemIndex(), -1);
    group.SetItems({"А", "Б", "В"});
    // Filling an empty group chooses nothing, so a user of the class that wants a first choice has
    // to set it.
    QCOMPARE(group.ItemIndex(), -1);
    group.SetItemIndex(from);
    // Created only after the starting index is set, so it counts nothing but the change under
    // test.
    QSignalSpy changed(&group, &TRadioGroup::ItemIndexChanged);
    group.SetItemIndex(to);
    QCOMPARE(group.ItemIndex(), expected);
    // Signalled only when the index really changes, and then once, with the index after it was
    // brought into range: going from 0 to 7 reports 2.
    QCOMPARE(changed.size(), from == expected ? 0 : 1);
    if (from != expected)
        QCOMPARE(changed.at(0).at(0).toInt(), expected);
    // The buttons must agree with the index. For -1 no i matches, so all three have to be
    // unchecked.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group.Buttons()[i]->isChecked(), i == expected);

    // A click chooses too, and tells once.
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // Drops the signal of the change above, leaving only what the click causes.
    changed.clear();
    // On the indicator: the caption's free space right of the text takes no clicks.
    QRadioButton* first = group.Buttons()[0];
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2));
    QCOMPARE(group.ItemIndex(), 0);
    QCOMPARE(changed.size(), expected == 0 ? 0 : 1);
}

void TestInitialDataDialog::radioGroupColumnsAndItems()
{
    TRadioGroup group(QStringLiteral("Выбор"));
    group.resize(300, 120);
    group.SetColumns(2);
    // Three items in two columns make two rows, 3 / 2 rounded up. The first column takes А and Б,
    // and В starts the second on the same height as А.
    group.SetItems({"А", "Б", "В"});
    group.SetItemIndex(2);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // Filled column by column: two in the first column, the third at the top of the second.
    const QList<QRadioButton*>& buttons = group.Buttons();
    QCOMPARE(buttons[0]->x(), buttons[1]->x());
    QVERIFY(buttons[1]->y() > buttons[0]->y());
    QVERIFY(buttons[2]->x() > buttons[0]->x());
    QCOMPARE(buttons[2]->y(), buttons[0]->y());

    // New items keep the choice while it still names an item, else the last one.
    QSignalSpy changed(&group, &TRadioGroup::ItemIndexChanged);
    group.SetItems({"Один", "Два", "Три", "Четыре"});
    QCOMPARE(group.Items(), (QStringList{"Один", "Два", "Три", "Четыре"}));
    QCOMPARE(group.ItemIndex(), 2);
    QVERIFY(group.Buttons()[2]->isChecked());
    // The caption behind index 2 is now another one, but the index is the same, and only a change
    // of index is signalled.
    QVERIFY(changed.isEmpty());
    // Index 2 no longer exists among two items, so the choice falls back to 1 and is signalled.
    // The empty list that follows leaves nothing to choose, giving -1 and a second signal.
    group.SetItems({"Да", "Нет"});
    QCOMPARE(group.ItemIndex(), 1);
    QCOMPARE(changed.size(), 1);
    group.SetItems({});
    QCOMPARE(group.ItemIndex(), -1);
    QVERIFY(group.Buttons().isEmpty());
    QCOMPARE(changed.size(), 2);

    // A count below one is raised to one, so the layout has at least one column to fill.
    group.SetColumns(0);
    QCOMPARE(group.Columns(), 1);
}

// Supplies main(), with the application object that widgets need, and runs the class. The moc file
// is included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestInitialDataDialog)
#include "tst_initialdatadialog.moc"
