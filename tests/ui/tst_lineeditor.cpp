/*
 * Tests the line editor dialog on its own: its layout, its checks on OK, how it loads and restores
 * a section, and the colour, file and help windows it opens. Controls are reached by object name,
 * and a temporary folder plays the working directory. BitBtn1Click checks the period, then the
 * file name, then the picture; only a full pass updates the record that Entered() returns. Windows
 * that block are driven through WhileModal, which acts from a timer inside their event loop.
 * Pictures carry a one-letter mark in their colour, so a comparison of folder trees shows which
 * file was copied where.
 */
#include "ControlKit.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "IniFile.h"
#include "LineEditor.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
const QString BadPeriod = QStringLiteral("Не правильно введено значение периода");
const QString BadFileName = QStringLiteral("Не правильно задано имя файла");

// Everything the editor hands to the add and edit commands, and its caption.
struct Shown {
    QString Caption;
    QString Name;
    QString FileName;
    QString Period;
    int32_t Colour;
    // ShownBy fills PolM from GetPolPopr(1) and PolG from GetPolPopr(2), so each holds 0 or 180
    // for its pair of buttons.
    int PolM;
    int PolG;
    bool Points8;
    bool Points16;
    bool Points32;
    // Compares member by member, so a field added to the struct takes part in every QCOMPARE
    // without further work.
    bool operator==(const Shown&) const = default;
};

// The values stand in the order of the members of Shown, as this is an aggregate. Changing one
// order without the other could mix up fields of the same type, such as the three strings or the
// two angles.
Shown ShownBy(const TLineEditor& dlg)
{
    return {dlg.windowTitle(), Control<QLineEdit>(dlg, "edName").text(), Control<QLineEdit>(dlg, "edFileName").text(),
        dlg.PeriodText(), dlg.PanelColour(), dlg.GetPolPopr(1), dlg.GetPolPopr(2),
        Control<QCheckBox>(dlg, "cb1_8").isChecked(), Control<QCheckBox>(dlg, "cb1_16").isChecked(),
        Control<QCheckBox>(dlg, "cb1_32").isChecked()};
}

// Lets QCOMPARE print what differs.
char* toString(const Shown& s)
{
    // QTest finds this function by the type of its argument, so it has to stay in the same
    // namespace as Shown. QTest frees the returned text itself.
    return QTest::toString(QStringLiteral("«%1» name «%2» file «%3» period «%4» colour %5 pol %6/%7 points %8%9%10")
                               .arg(s.Caption, s.Name, s.FileName, s.Period)
                               .arg(s.Colour)
                               .arg(s.PolM)
                               .arg(s.PolG)
                               .arg(int(s.Points8))
                               .arg(int(s.Points16))
                               .arg(int(s.Points32)));
}

// Runs `act` on the modal window that `trigger` opens, once it is up; true when it came and `act`
// closed it. A window left open is closed after a while, so that a fault fails instead of hanging.
bool WhileModal(const std::function<void(QWidget*)>& act, const std::function<void()>& trigger)
{
    // Shared by the poll, the closing timer and the caller. One object is made per call, so a
    // timer left over from an earlier call sees that call's Over and not the present one's.
    struct State {
        bool Came = false;
        bool LeftOpen = false;
        bool Over = false;
    };
    auto state = std::make_shared<State>();  // the closing timer may fire after this call
    // Polls until the window is up; it stops with this call, so nothing of it outlives the test.
    QTimer poll;
    poll.setInterval(10);
    // activeModalWidget() is null until trigger has opened its window, so the first ticks may find
    // nothing. Capturing poll and act by reference is possible because poll ends with this
    // function.
    QObject::connect(&poll, &QTimer::timeout, [&poll, &act, state] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before act runs: act may wait in an event loop of its own, as helpOpensTopics
        // does, and another tick would then run it a second time.
        poll.stop();
        state->Came = true;
        act(modal);
        // The window is the timer's context, so the timer is dropped if the window is destroyed
        // first. A dialog that is used again may be open anew after three seconds, and Over keeps
        // this old timer from closing it.
        QTimer::singleShot(3000, modal, [state, modal] {
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible() && !state->Over) {
                state->LeftOpen = true;
                dialog->reject();
            }
        });
    });
    poll.start();
    trigger();
    state->Over = true;
    // False in two cases: no modal window came while trigger ran, or act left it open and the
    // timer had to close it.
    return state->Came && !state->LeftOpen;
}

// A settings file in a throw-away folder.
struct IniFixture {
    TempWorkDir Dir;
    // Declared after Dir, whose path it needs. It is constructed before the body writes the file,
    // so the tests count on the settings being read after that.
    IniFile Ini{Dir.FilePath(QStringLiteral("kelvora.ini"))};
    explicit IniFixture(const QByteArray& text) { Dir.Write(QStringLiteral("kelvora.ini"), text); }
};

// A marker picture whose colour carries a one-letter mark, so that the tables can tell copies apart.
QByteArray MarkedPicture(QChar mark)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(mark.unicode() & 0xFF, 40, 80));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The mark of a picture made by MarkedPicture; anything else is shown as "~" and its bytes.
QString MarkOf(const QByteArray& bytes)
{
    const QImage image = QImage::fromData(bytes, "BMP");
    // The picture is built again from its red value and compared byte for byte. So a different
    // image that happens to have a fitting first pixel is not taken for a marked one, and text
    // such as "junk" comes out as "~junk".
    if (!image.isNull() && bytes == MarkedPicture(QChar(qRed(image.pixel(0, 0)))))
        return QString(QChar(qRed(image.pixel(0, 0))));
    return QLatin1Char('~') + QString::fromUtf8(bytes);
}

// A folder tree as "path=mark" and "path/" entries, to see what a check wrote.
QStringList Tree(const QString& root, const QString& skip = QString())
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // The "/" is added before the prefix test, so that skipping "work" does not also skip a
        // neighbour whose name only begins with it.
        if (!skip.isEmpty() && (relative == skip || relative.startsWith(skip + QLatin1Char('/'))))
            continue;
        if (it.fileInfo().isDir()) {
            entries << relative + QLatin1Char('/');
            continue;
        }
        QFile file(path);
        entries << relative + QLatin1Char('=') + (file.open(QIODevice::ReadOnly) ? MarkOf(file.readAll()) : "?");
    }
    // QDirIterator promises no order, so the list is sorted to make two trees comparable.
    entries.sort();
    return entries;
}

// Puts "name=mark" pictures, "name=~bytes" other files and "name/" folders under a root.
void Place(const QString& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(root).mkpath(entry));
            continue;
        }
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const QString path = QDir(root).filePath(entry.left(eq));
        // Parent folders are made as needed, so a row may name a file without listing its folder
        // first.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString content = entry.mid(eq + 1);
        // Text after "~" is written as it stands, so "default.bmp=~" makes an empty file. Without
        // "~" the first character becomes the mark, so at least one character has to follow the
        // "=".
        file.write(content.startsWith(QLatin1Char('~')) ? content.mid(1).toUtf8() : MarkedPicture(content.at(0)));
    }
}

QColor PixelAt(QWidget* widget, QPoint at)
{
    // grab() draws the widget itself, so the point counts from the widget's own corner and nothing
    // that lies over it on the screen matters.
    return widget->grab().toImage().pixelColor(at);
}

// The rows of a wave picture where the curve passes a column (its blue pixels).
QList<int> CurveRows(const QImage& image, int column)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(column, y);
        // Blue has to exceed red by more than 60, which leaves out the grey axis: a grey of 128
        // would need more than 188. The alpha limit drops the faint pixels at the edge of a
        // smoothed curve.
        if (c.alpha() > 100 && c.blue() > 120 && c.blue() > c.red() + 60)
            rows << y;
    }
    return rows;
}
}  // namespace

// Stands outside the unnamed namespace because TLineEntry is a global type, and QTest looks for
// toString in the namespace of the type it prints.
char* toString(const TLineEntry& e)
{
    const TLineDef& l = e.Line;
    // The first call fills %1 to %3 and each later one takes the lowest number left, so the order
    // of the calls has to follow the numbering. The period appears twice, as the text kept for the
    // file and as the number.
    return QTest::toString(QStringLiteral("name «%1» file «%2» period «%3» (%4) colour %5 pol %6/%7 points %8%9%10")
                               .arg(l.Name, l.Picture, e.Period)
                               .arg(l.Period)
                               .arg(l.Color)
                               .arg(l.Pol_popr[0])
                               .arg(l.Pol_popr[1])
                               .arg(int(l.flDopLine_8))
                               .arg(int(l.flDopLine_16))
                               .arg(int(l.flDopLine_32)));
}

// Lets QVariant hold a Shown, which the QTest columns and QFETCH need. The macro has to stand at
// global scope, after the full definition of the type.
Q_DECLARE_METATYPE(Shown)

class TestLineEditor : public QObject {
    Q_OBJECT
private slots:
    void formAsDesigned();
    void placesAsDesigned_data();
    void placesAsDesigned();
    void helpContexts_data();
    void helpContexts();
    void periodCheck_data();
    void periodCheck();
    void fileCheck_data();
    void fileCheck();
    void pictureCheck_data();
    void pictureCheck();
    void okAndCancelButtons();
    void enteredAfterPassingCheck();
    void initNewLine();
    void initFromSection_data();
    void initFromSection();
    void restoreInitialValues_data();
    void restoreInitialValues();
    void restoreKeepsLastDeliveredSection();
    void polButtonsExclusiveInPairs();
    void colourSwatch_data();
    void colourSwatch();
    void colourDialogStartsFromLastPick();
    void fileDialogChoosesPicture();
    void helpOpensTopics();
    void picturesShowTheirShapes();
};

void TestLineEditor::formAsDesigned()
{
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Новая линия"));
    QCOMPARE(dlg.size(), QSize(342, 366));
    // An ordinary resizable frame, not a fixed dialog frame.
    QVERIFY(dlg.minimumSize() != dlg.maximumSize());
    QVERIFY(!dlg.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dlg.font().families().value(0), QStringLiteral("MS Sans Serif"));
    // At least one more family must follow the first, as a substitute on systems that do not have
    // that font.
    QVERIFY(dlg.font().families().size() >= 2);
    QCOMPARE(dlg.font().pixelSize(), 13);

    const QList<QPair<QString, QWidget*>> named{{"Label1", &Control<QLabel>(dlg, "Label1")},
        {"Label2", &Control<QLabel>(dlg, "Label2")}, {"Label3", &Control<QLabel>(dlg, "Label3")},
        {"Label4", &Control<QLabel>(dlg, "Label4")}, {"Label5", &Control<QLabel>(dlg, "Label5")},
        {"Label6", &Control<QLabel>(dlg, "Label6")}, {"edName", &Control<QLineEdit>(dlg, "edName")},
        {"edFileName", &Control<QLineEdit>(dlg, "edFileName")},
        {"SpeedButton5", &Control<QToolButton>(dlg, "SpeedButton5")},
        {"edPeriod", &Control<QLineEdit>(dlg, "edPeriod")}, {"Panel1", &Control<QFrame>(dlg, "Panel1")},
        {"pol_m_0", &Control<QToolButton>(dlg, "pol_m_0")}, {"pol_m_180", &Control<QToolButton>(dlg, "pol_m_180")},
        {"pol_g_0", &Control<QToolButton>(dlg, "pol_g_0")}, {"pol_g_180", &Control<QToolButton>(dlg, "pol_g_180")},
        {"gbDrawPoint", &Control<QGroupBox>(dlg, "gbDrawPoint")}, {"cb1_8", &Control<QCheckBox>(dlg, "cb1_8")},
        {"cb1_16", &Control<QCheckBox>(dlg, "cb1_16")}, {"cb1_32", &Control<QCheckBox>(dlg, "cb1_32")},
        {"btnSetDefault", &Control<QPushButton>(dlg, "btnSetDefault")},
        {"BitBtn3", &Control<QPushButton>(dlg, "BitBtn3")}, {"BitBtn1", &Control<QPushButton>(dlg, "BitBtn1")},
        {"BitBtn2", &Control<QPushButton>(dlg, "BitBtn2")}};
    // Each name belongs to one control only, so finding a control by its name finds that control.
    for (const auto& [name, widget] : named) {
        QVERIFY2(widget, qPrintable(name));
        // Comparing with a list of one widget fails both when the name is missing and when a
        // second control has it.
        QCOMPARE(dlg.findChildren<QWidget*>(name), QList<QWidget*>{widget});
    }
    QCOMPARE(Control<QLabel>(dlg, "Label1").buddy(), &Control<QLineEdit>(dlg, "edName"));
    QCOMPARE(Control<QLabel>(dlg, "Label3").buddy(), &Control<QLineEdit>(dlg, "edPeriod"));
    QCOMPARE(Control<QToolButton>(dlg, "SpeedButton5").toolTip(), QStringLiteral("Выбор существующего имени файла"));
    QCOMPARE(Control<QFrame>(dlg, "Panel1").toolTip(),
        QStringLiteral("Для изменения цвета дважды \"щелкните\" указателем мыши"));
    QCOMPARE(Control<QGroupBox>(dlg, "gbDrawPoint").toolTip(),
        QStringLiteral("Выбор точек, которые будут отображаться на графике"));
    QCOMPARE(Control<QFrame>(dlg, "Panel1").frameShape(), QFrame::Panel);
    QCOMPARE(Control<QFrame>(dlg, "Panel1").frameShadow(), QFrame::Raised);
    // The dialog is not shown yet, so isVisible() would be false for every control. isHidden()
    // tells whether this button was hidden explicitly.
    QVERIFY(Control<QPushButton>(dlg, "btnSetDefault").isHidden());
    QVERIFY(Control<QPushButton>(dlg, "BitBtn1").isDefault());
    QVERIFY(!Control<QToolButton>(dlg, "SpeedButton5").icon().isNull());
    for (QToolButton* pol : {&Control<QToolButton>(dlg, "pol_m_0"), &Control<QToolButton>(dlg, "pol_m_180"),
             &Control<QToolButton>(dlg, "pol_g_0"), &Control<QToolButton>(dlg, "pol_g_180")}) {
        QVERIFY(pol->isCheckable());
        QVERIFY(!pol->icon().isNull());
    }

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // frameGeometry() counts the window frame too, so this asks for the designed size of the
    // window as a whole.
    QCOMPARE(dlg.frameGeometry().size(), QSize(342, 366));
    const QPoint screenCentre = dlg.screen()->geometry().center();
    // Centres are computed in whole pixels, and halving the sizes can round, hence the small
    // distance allowed.
    QVERIFY((dlg.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

// Positions are relative to the parent, and inGroup says that the parent is gbDrawPoint. The box
// cb1_8 at (8, 24) in the group at (16, 224) thus stands at (24, 248) in the dialog. An empty text
// stands for a control that starts empty or shows no text.
void TestLineEditor::placesAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inGroup");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1" << false << QRect(16, 24, 67, 16) << "Название";
    QTest::newRow("edName") << "edName" << false << QRect(104, 24, 209, 24) << "";
    QTest::newRow("Label2") << "Label2" << false << QRect(16, 56, 78, 16) << "Имя файла";
    QTest::newRow("edFileName") << "edFileName" << false << QRect(104, 56, 177, 24) << "default.bmp";
    QTest::newRow("SpeedButton5") << "SpeedButton5" << false << QRect(288, 56, 25, 25) << "";
    QTest::newRow("Label3") << "Label3" << false << QRect(16, 96, 52, 16) << "Период";
    // The fields hold these values in a dialog that has just been constructed, before InitNewLine
    // is called.
    QTest::newRow("edPeriod") << "edPeriod" << false << QRect(72, 96, 89, 24) << "30.000";
    QTest::newRow("Label6") << "Label6" << false << QRect(184, 96, 83, 16) << "Цвет линии ";
    QTest::newRow("Panel1") << "Panel1" << false << QRect(272, 96, 41, 25) << "";
    QTest::newRow("Label4") << "Label4" << false << QRect(16, 144, 161, 16) << "Вид линии для мужчин ";
    QTest::newRow("pol_m_0") << "pol_m_0" << false << QRect(192, 136, 49, 33) << "";
    QTest::newRow("pol_m_180") << "pol_m_180" << false << QRect(264, 136, 49, 33) << "";
    QTest::newRow("Label5") << "Label5" << false << QRect(16, 184, 162, 16) << "Вид линии для женщин ";
    QTest::newRow("pol_g_0") << "pol_g_0" << false << QRect(192, 176, 49, 33) << "";
    QTest::newRow("pol_g_180") << "pol_g_180" << false << QRect(264, 176, 49, 33) << "";
    QTest::newRow("gbDrawPoint") << "gbDrawPoint" << false << QRect(16, 224, 73, 97) << "Точки";
    QTest::newRow("cb1_8") << "cb1_8" << true << QRect(8, 24, 41, 17) << "1/8";
    QTest::newRow("cb1_16") << "cb1_16" << true << QRect(8, 48, 49, 17) << "1/16";
    QTest::newRow("cb1_32") << "cb1_32" << true << QRect(8, 72, 49, 17) << "1/32";
    QTest::newRow("btnSetDefault") << "btnSetDefault" << false << QRect(104, 232, 209, 25) << "Первоначальное значение";
    QTest::newRow("BitBtn3") << "BitBtn3" << false << QRect(104, 264, 209, 25) << "&Справка";
    QTest::newRow("BitBtn1") << "BitBtn1" << false << QRect(104, 296, 100, 25) << "OK";
    QTest::newRow("BitBtn2") << "BitBtn2" << false << QRect(216, 296, 97, 25) << "Отмена";
}

void TestLineEditor::placesAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(bool, inGroup);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Searched as a plain QWidget because the rows cover several kinds of control; the casts
    // further down choose the check that suits each kind.
    auto* widget = dlg.findChild<QWidget*>(name);
    QVERIFY(widget);
    // The cast gives both branches one pointer type, which the conditional operator needs.
    QCOMPARE(widget->parentWidget(), inGroup ? static_cast<QWidget*>(&Control<QGroupBox>(dlg, "gbDrawPoint")) : &dlg);
    if (qobject_cast<QCheckBox*>(widget)) {
        // A point box may be wider than designed, to hold this style's indicator and its text.
        QCOMPARE(widget->pos(), place.topLeft());
        QCOMPARE(widget->height(), place.height());
        QVERIFY(widget->width() >= place.width());
        QVERIFY(Control<QGroupBox>(dlg, "gbDrawPoint").contentsRect().contains(widget->geometry()));
    } else {
        QCOMPARE(widget->geometry(), place);
    }
    // Tested for every row: a control that sticks out of its parent would be cut off.
    QVERIFY(widget->parentWidget()->rect().contains(widget->geometry()));
    // Each text is the designed one and fits where it stands.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        const QFontMetrics metrics(label->font());
        QVERIFY(metrics.horizontalAdvance(text) <= label->width());
        QVERIFY(metrics.height() <= label->height());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->text(), text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(group->title(), text);
        QVERIFY(QFontMetrics(group->font()).horizontalAdvance(text) < group->width());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), text);
        // Buttons without a text show only a picture or nothing, so the width that a text would
        // need is not asked of them.
        if (!text.isEmpty())
            QVERIFY2(
                button->sizeHint().width() <= button->width(), qPrintable(QString::number(button->sizeHint().width())));
    }
}

void TestLineEditor::helpContexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("form") << "";
    for (const char* part : {"edName", "edFileName", "edPeriod", "cb1_8", "cb1_16", "cb1_32", "Panel1", "gbDrawPoint",
             "BitBtn1", "BitBtn2", "BitBtn3", "btnSetDefault"})
        QTest::newRow(part) << part;
}

void TestLineEditor::helpContexts()
{
    QFETCH(QString, name);
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    // The empty name of the first row stands for the dialog itself.
    QObject* part = name.isEmpty() ? &dlg : dlg.findChild<QObject*>(name);
    QVERIFY(part);
    QCOMPARE(HelpContextOf(part), 1200);
    // The colour dialog is made on its first use.
    QVERIFY(WhileModal(
        [](QWidget* modal) {
            // If this comparison fails, the lambda returns before reject(). WhileModal's timer
            // then closes the dialog, so the test fails instead of hanging.
            QCOMPARE(HelpContextOf(modal), 1500);
            static_cast<QDialog*>(modal)->reject();
        },
        [&] { dlg.Panel1DblClick(); }));
}

// Commas are turned into dots before the check and stay so in the field even when the text is
// refused: "1,2,3" is left as "1.2.3". The two short periods lie on either side of the rounding
// limit, as 0.00005 still rounds up in the fourth decimal and 0.00004 becomes zero.
void TestLineEditor::periodCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("after");  // the text the field then holds
    // The text rules themselves are tested with the core check; these show what the dialog does with them.
    QTest::newRow("decimal comma") << "30,5" << true << "30.5";
    QTest::newRow("letters") << "abc" << false << "abc";
    QTest::newRow("two commas") << "1,2,3" << false << "1.2.3";
    QTest::newRow("zero with decimals") << "0,000" << false << "0.000";
    QTest::newRow("saved as zero") << "0.00004" << false << "0.00004";
    QTest::newRow("shortest saved") << "0.00005" << true << "0.00005";
}

void TestLineEditor::periodCheck()
{
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    QFETCH(QString, after);
    TempWorkDir dir;
    // With the default picture in place the file check passes, so a refusal in this test can come
    // only from the period.
    dir.WritePicture(QStringLiteral("default.bmp"));
    TLineEditor dlg(dir.Path());
    dlg.InitNewLine();
    Control<QLineEdit>(dlg, "edPeriod").setText(typed);
    MessageRecorder recorder;
    QCOMPARE(dlg.BitBtn1Click(), passes);
    QCOMPARE(dlg.PeriodText(), after);
    // PeriodText() and the visible field have to agree, because the text is what goes into the
    // settings file.
    QCOMPARE(Control<QLineEdit>(dlg, "edPeriod").text(), after);
    if (passes) {
        QVERIFY(recorder.Messages.isEmpty());
        return;
    }
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, BadPeriod);
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Error);
    QCOMPARE(recorder.Messages[0].Buttons, MsgButtons::OkHelp);
    QCOMPARE(recorder.Messages[0].HelpContext, 0);
}

void TestLineEditor::fileCheck_data()
{
    // The working folder is work/ under a root; else/ and the root itself are outside it.
    QTest::addColumn<QStringList>("before");  // the root's tree
    QTest::addColumn<QString>("chosen");      // a path under the root picked with the file button, or none
    QTest::addColumn<bool>("chosenGone");     // removed again before OK
    QTest::addColumn<QString>("typed");       // "%ROOT%" stands for the root's absolute path
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("field");          // the file field afterwards
    QTest::addColumn<QStringList>("workAfter");  // the working folder's tree afterwards

    const QStringList plain{"work/", "else/"};
    // When a file of that name is already in the working folder, nothing has to be chosen or
    // copied.
    QTest::newRow("bare name present") << plain + QStringList{"work/default.bmp=W"} << "" << false << "default.bmp"
                                       << true << "default.bmp" << QStringList{"default.bmp=W"};
    QTest::newRow("missing, nothing chosen")
        << plain << "" << false << "default.bmp" << false << "default.bmp" << QStringList{};
    QTest::newRow("chosen elsewhere, copied under its name")
        << plain + QStringList{"else/star.bmp=S"} << "else/star.bmp" << false << "star.bmp" << true << "star.bmp"
        << QStringList{"star.bmp=S"};
    // The chosen file gives the contents and the field gives the name, so the copy of star.bmp
    // arrives as mine.bmp with the mark S.
    QTest::newRow("chosen earlier, copied under the typed name")
        << plain + QStringList{"else/star.bmp=S"} << "else/star.bmp" << false << "mine.bmp" << true << "mine.bmp"
        << QStringList{"mine.bmp=S"};
    // A file that is already there wins over the chosen one: the mark stays W and does not become
    // S.
    QTest::newRow("existing file never overwritten")
        << plain + QStringList{"work/star.bmp=W", "else/star.bmp=S"} << "else/star.bmp" << false << "star.bmp" << true
        << "star.bmp" << QStringList{"star.bmp=W"};
    // A choice from the working folder itself is copied in the same way, and the original remains
    // beside the copy.
    QTest::newRow("chosen file in the working folder")
        << plain + QStringList{"work/a.bmp=A"} << "work/a.bmp" << false << "b.bmp" << true << "b.bmp"
        << QStringList{"a.bmp=A", "b.bmp=A"};
    // Only the last part of the typed path counts. On a pass the field is shortened to it, while a
    // refusal leaves the field as it was typed, as the next row shows.
    QTest::newRow("parent part ignored, found inside") << plain + QStringList{"x.bmp=R", "work/x.bmp=W"} << "" << false
                                                       << "../x.bmp" << true << "x.bmp" << QStringList{"x.bmp=W"};
    QTest::newRow("parent part ignored, not found outside")
        << plain + QStringList{"x.bmp=R"} << "" << false << "../x.bmp" << false << "../x.bmp" << QStringList{};
    QTest::newRow("backslash parent part ignored") << plain + QStringList{"x.bmp=R", "work/x.bmp=W"} << "" << false
                                                   << "..\\x.bmp" << true << "x.bmp" << QStringList{"x.bmp=W"};
    QTest::newRow("absolute path, nothing chosen")
        << plain + QStringList{"else/star.bmp=S"} << "" << false << "%ROOT%/else/star.bmp" << false
        << "%ROOT%/else/star.bmp" << QStringList{};
    // The typed path supplies only the name star.bmp. The contents come from the chosen other.bmp,
    // so the copy is marked O although the typed path leads to a file marked S.
    QTest::newRow("absolute path, copied under its name part")
        << plain + QStringList{"else/star.bmp=S", "else/other.bmp=O"} << "else/other.bmp" << false
        << "%ROOT%/else/star.bmp" << true << "star.bmp" << QStringList{"star.bmp=O"};
    QTest::newRow("chosen file gone") << plain + QStringList{"else/star.bmp=S"} << "else/star.bmp" << true << "star.bmp"
                                      << false << "star.bmp" << QStringList{};
    // The name belongs to a folder, so it neither counts as the file nor can be copied over, and
    // the folder has to stay.
    QTest::newRow("copy fails: a folder has the name")
        << plain + QStringList{"work/pic.bmp/", "else/star.bmp=S"} << "else/star.bmp" << false << "pic.bmp" << false
        << "pic.bmp" << QStringList{"pic.bmp/"};
    // Names such as ".." and "sub/", and the empty name, give no usable file name. They are
    // refused even though a good file has been chosen.
    QTest::newRow("parent folder as the name")
        << plain + QStringList{"else/star.bmp=S"} << "else/star.bmp" << false << ".." << false << ".." << QStringList{};
    QTest::newRow("folder part only") << plain + QStringList{"else/star.bmp=S"} << "else/star.bmp" << false << "sub/"
                                      << false << "sub/" << QStringList{};
    QTest::newRow("empty name") << plain + QStringList{"else/star.bmp=S"} << "else/star.bmp" << false << "" << false
                                << "" << QStringList{};
    // The chosen file is junk, but it is not needed because star.bmp is already present, so its
    // contents do not matter.
    QTest::newRow("the file present is checked, not the chosen one")
        << plain + QStringList{"work/star.bmp=W", "else/star.bmp=~junk"} << "else/star.bmp" << false << "star.bmp"
        << true << "star.bmp" << QStringList{"star.bmp=W"};
}

void TestLineEditor::fileCheck()
{
    QFETCH(QStringList, before);
    QFETCH(QString, chosen);
    QFETCH(bool, chosenGone);
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    QFETCH(QString, field);
    QFETCH(QStringList, workAfter);
    TempWorkDir root;
    Place(root.Path(), before);
    const QString work = root.FilePath(QStringLiteral("work"));
    // The editor is given work/ and not the root, so that a copy landing outside the working
    // folder would show up in the second tree.
    TLineEditor dlg(work);
    dlg.InitNewLine();
    if (!chosen.isEmpty()) {
        const QString path = root.FilePath(chosen);
        dlg.ChooseFile(path);
        QCOMPARE(dlg.ChosenFile(), path);
        // ChooseFile puts the bare file name into the field, so the typed text of the row has to
        // be set after it.
        QCOMPARE(Control<QLineEdit>(dlg, "edFileName").text(), QFileInfo(path).fileName());
        if (chosenGone)
            QVERIFY(QFile::remove(path));
    }
    // Taken after the chosen file may have been removed, so the later comparison sees only what
    // the check itself does outside work/.
    const QStringList outside = Tree(root.Path(), QStringLiteral("work"));
    Control<QLineEdit>(dlg, "edFileName").setText(QString(typed).replace(QStringLiteral("%ROOT%"), root.Path()));
    MessageRecorder recorder;
    QCOMPARE(dlg.BitBtn1Click(), passes);
    QCOMPARE(
        Control<QLineEdit>(dlg, "edFileName").text(), QString(field).replace(QStringLiteral("%ROOT%"), root.Path()));
    // Both trees are compared for refused input as well: a failed check may leave no partial copy
    // behind.
    QCOMPARE(Tree(work), workAfter);
    QCOMPARE(Tree(root.Path(), QStringLiteral("work")), outside);
    if (passes) {
        QVERIFY(recorder.Messages.isEmpty());
        // What passed is a picture file inside the working folder, as the field names it.
        QVERIFY(QFileInfo(QDir(work).filePath(Control<QLineEdit>(dlg, "edFileName").text())).isFile());
        return;
    }
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, BadFileName);
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Error);
    QCOMPARE(recorder.Messages[0].Buttons, MsgButtons::OkHelp);
    QCOMPARE(recorder.Messages[0].HelpContext, 0);
}

void TestLineEditor::pictureCheck_data()
{
    QTest::addColumn<QStringList>("before");     // the root's tree, as in fileCheck
    QTest::addColumn<QString>("chosen");         // a path under the root picked with the file button, or none
    QTest::addColumn<QString>("typed");          // the file field
    QTest::addColumn<QString>("broken");         // the file the message names, under the root
    QTest::addColumn<QStringList>("workAfter");  // the working folder's tree afterwards

    const QStringList plain{"work/", "else/"};
    QTest::newRow("present, not a picture") << plain + QStringList{"work/default.bmp=~junk"} << ""
                                            << "default.bmp"
                                            << "work/default.bmp" << QStringList{"default.bmp=~junk"};
    // Nothing follows the "~", so the file exists with zero bytes. It passes as a file name and
    // fails only as a picture.
    QTest::newRow("present, empty") << plain + QStringList{"work/default.bmp=~"} << ""
                                    << "default.bmp"
                                    << "work/default.bmp" << QStringList{"default.bmp=~"};
    // The message names the file under else/, which shows that the chosen picture is tested where
    // it lies, before the copy is made.
    QTest::newRow("chosen, not a picture: not copied") << plain + QStringList{"else/star.bmp=~junk"} << "else/star.bmp"
                                                       << "star.bmp"
                                                       << "else/star.bmp" << QStringList{};
    // The file in the working folder is the one the line would use, so it is tested and reported.
    // The good picture chosen elsewhere neither replaces it nor makes the check pass.
    QTest::newRow("broken file present, a good chosen one not copied over it")
        << plain + QStringList{"work/star.bmp=~junk", "else/star.bmp=S"} << "else/star.bmp"
        << "star.bmp"
        << "work/star.bmp" << QStringList{"star.bmp=~junk"};
}

void TestLineEditor::pictureCheck()
{
    QFETCH(QStringList, before);
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, broken);
    QFETCH(QStringList, workAfter);
    TempWorkDir root;
    Place(root.Path(), before);
    const QString work = root.FilePath(QStringLiteral("work"));
    TLineEditor dlg(work);
    dlg.InitNewLine();
    if (!chosen.isEmpty())
        dlg.ChooseFile(root.FilePath(chosen));
    Control<QLineEdit>(dlg, "edFileName").setText(typed);
    MessageRecorder recorder;
    // The period keeps the valid value set by InitNewLine, so the picture is the only thing left
    // to refuse.
    QVERIFY(!dlg.BitBtn1Click());
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(
        recorder.Messages[0].Text, QStringLiteral("Не удалось загрузить рисунок маркера ") + root.FilePath(broken));
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Error);
    QCOMPARE(recorder.Messages[0].Buttons, MsgButtons::OkHelp);
    QCOMPARE(recorder.Messages[0].HelpContext, 0);
    // The dialog is never shown here, so it is asked for its own focus widget; the application's
    // would not be set.
    QCOMPARE(dlg.focusWidget(), &Control<QLineEdit>(dlg, "edFileName"));
    QCOMPARE(Control<QLineEdit>(dlg, "edFileName").text(), typed);
    QCOMPARE(Tree(work), workAfter);
}

// Walks one dialog through a refusal of the period, a refusal of the file, a pass and a cancel.
// The recorder is kept throughout, so its size gives the running total: 1, 2, still 2, then 3.
void TestLineEditor::okAndCancelButtons()
{
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    dlg.InitNewLine();
    Control<QLineEdit>(dlg, "edPeriod").setText(QStringLiteral("1,2,3"));
    QVERIFY(ShowActive(dlg));
    MessageRecorder recorder;

    // The period is checked first; a failure keeps the dialog open on the period field.
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    // result() keeps its initial value, Rejected, as long as accept() has not been called.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, BadPeriod);
    QCOMPARE(QApplication::focusWidget(), &Control<QLineEdit>(dlg, "edPeriod"));
    QCOMPARE(Control<QLineEdit>(dlg, "edPeriod").text(), QStringLiteral("1.2.3"));

    // Then the file, which is missing; Enter presses OK as well.
    Control<QLineEdit>(dlg, "edPeriod").setText(QStringLiteral("29,5306"));
    // Return in a line edit presses the dialog's default button. The period is valid now, so the
    // check goes on to default.bmp, which does not exist yet.
    QTest::keyClick(&Control<QLineEdit>(dlg, "edPeriod"), Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(recorder.Messages[1].Text, BadFileName);
    QCOMPARE(QApplication::focusWidget(), &Control<QLineEdit>(dlg, "edFileName"));

    dir.WritePicture(QStringLiteral("default.bmp"));
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(dlg.PeriodText(), QStringLiteral("29.5306"));

    // Cancel checks nothing and keeps what the field shows.
    dlg.InitNewLine();
    Control<QLineEdit>(dlg, "edPeriod").setText(QStringLiteral("1,2,3"));
    // This call brings the third message and turns the commas into dots. The click on Cancel
    // further down must add no message and leave that text alone.
    QVERIFY(dlg.BitBtn1Click() == false);
    QVERIFY(ShowActive(dlg));
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn2"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(recorder.Messages.size(), 3);
    QCOMPARE(Control<QLineEdit>(dlg, "edPeriod").text(), QStringLiteral("1.2.3"));
}

// The commands write the record, so it must hold the fields as the check left them, and only after a pass.
void TestLineEditor::enteredAfterPassingCheck()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    TLineEditor dlg(dir.Path());
    MessageRecorder recorder;
    dlg.InitNewLine();
    Control<QLineEdit>(dlg, "edName").setText(QStringLiteral("Луна"));
    // The folder part is typed on purpose: the record has to hold the name as the check shortened
    // it, default.bmp, not the text entered here.
    Control<QLineEdit>(dlg, "edFileName").setText(QStringLiteral("pictures/default.bmp"));
    Control<QLineEdit>(dlg, "edPeriod").setText(QStringLiteral("29,5306"));
    dlg.SetPanelColour(0x123456);
    Control<QToolButton>(dlg, "pol_g_180").click();
    Control<QCheckBox>(dlg, "cb1_8").setChecked(true);
    Control<QCheckBox>(dlg, "cb1_32").setChecked(true);
    // Before the first pass the record is empty, although all the fields are already filled in.
    QCOMPARE(dlg.Entered(), TLineEntry{});
    QVERIFY(dlg.BitBtn1Click());
    // Pol_popr holds the value of the pol_m pair first and that of the pol_g pair second, so
    // clicking pol_g_180 gives {0, 180}. The period is kept twice, as the number and as the text
    // with its dot.
    const TLineEntry passed{{.Period = 29.5306,
                                .Pol_popr = {0, 180},
                                .Name = QStringLiteral("Луна"),
                                .Color = 0x123456,
                                .flDopLine_8 = true,
                                .flDopLine_32 = true,
                                .Picture = QStringLiteral("default.bmp")},
        QStringLiteral("29.5306")};
    QCOMPARE(dlg.Entered(), passed);

    // A failed period or file check leaves the last record as it was.
    Control<QLineEdit>(dlg, "edName").setText(QStringLiteral("Другая"));
    Control<QCheckBox>(dlg, "cb1_16").setChecked(true);
    Control<QLineEdit>(dlg, "edPeriod").setText(QStringLiteral("0"));
    QVERIFY(!dlg.BitBtn1Click());
    QCOMPARE(dlg.Entered(), passed);
    // The period has to be valid again here; otherwise the check would stop there once more and
    // never reach the missing file.
    Control<QLineEdit>(dlg, "edPeriod").setText(QStringLiteral("12"));
    Control<QLineEdit>(dlg, "edFileName").setText(QStringLiteral("missing.bmp"));
    QVERIFY(!dlg.BitBtn1Click());
    QCOMPARE(dlg.Entered(), passed);
    QCOMPARE(recorder.Messages.size(), 2);
}

void TestLineEditor::initNewLine()
{
    // No value here is one that a new line starts with, so a field that InitNewLine forgot would
    // show. The defPeriod key is there to bring up the restore button, which has to disappear
    // again.
    IniFixture fx("[Line_3]\nName=Марс\nBitMapName=mars.bmp\nPeriod=686.98\nColor=255\nPol_popr_m=180\n"
                  "Pol_popr_g=180\nflDopLine_8=1\nflDopLine_16=1\nflDopLine_32=1\ndefPeriod=686.98\n");
    // The contents are no picture, which does not matter: OK is never pressed here, and choosing
    // only remembers the path.
    fx.Dir.Write(QStringLiteral("chosen.bmp"), "C");
    TLineEditor dlg(fx.Dir.Path());
    dlg.InitFromSection(fx.Ini, QStringLiteral("Line_3"));
    dlg.ChooseFile(fx.Dir.FilePath(QStringLiteral("chosen.bmp")));
    QVERIFY(!Control<QPushButton>(dlg, "btnSetDefault").isHidden());

    dlg.InitNewLine();
    // Colour 0 is black, and a value of 0 for both pairs means that the two "0" buttons are down.
    QCOMPARE(ShownBy(dlg), (Shown{"Новая линия", "", "default.bmp", "30.000", 0, 0, 0, false, false, false}));
    QVERIFY(Control<QPushButton>(dlg, "btnSetDefault").isHidden());
    QVERIFY(Control<QToolButton>(dlg, "pol_m_0").isChecked() && !Control<QToolButton>(dlg, "pol_m_180").isChecked());
    QVERIFY(Control<QToolButton>(dlg, "pol_g_0").isChecked() && !Control<QToolButton>(dlg, "pol_g_180").isChecked());
    QCOMPARE(Control<QFrame>(dlg, "Panel1").palette().color(QPalette::Window), QColor(Qt::black));
    // The restore source and the chosen file outlive a new line.
    QCOMPARE(dlg.DefSection, QStringLiteral("Line_3"));
    QCOMPARE(dlg.DefIniFile, &fx.Ini);
    QCOMPARE(dlg.ChosenFile(), fx.Dir.FilePath(QStringLiteral("chosen.bmp")));
}

void TestLineEditor::initFromSection_data()
{
    QTest::addColumn<QByteArray>("section");  // the body of [Line_7]
    QTest::addColumn<Shown>("expected");
    // The period is taken over as text, so the trailing zeros of 686.9800 stay; a number would
    // lose them.
    QTest::newRow("every key") << QByteArray(
        "Name=Марс\nBitMapName=mars.bmp\nPeriod=686.9800\nColor=255\nPol_popr_m=180\nPol_popr_g=0\n"
        "flDopLine_8=1\nflDopLine_16=0\nflDopLine_32=1\n")
                               << Shown{"Изменение параметров - Марс", "Марс", "mars.bmp", "686.9800", 255, 180, 0,
                                      true, false, true};
    // The editor knows only 0 and 180, and both 90 and -45 are shown as 180. The colour may be
    // written in hexadecimal.
    QTest::newRow("90 degrees shown as 180, hexadecimal colour")
        << QByteArray("Name=Луна\nPeriod=29.53\nColor=0xFF0000\nPol_popr_m=90\nPol_popr_g=-45\nflDopLine_16=1\n")
        << Shown{"Изменение параметров - Луна", "Луна", "default.bmp", "29.53", 0xFF0000, 180, 180, false, true, false};
    // A missing period leaves the field empty and does not give the 30.000 of a new line, while a
    // missing picture name does become default.bmp.
    QTest::newRow("only the colour: editor defaults") << QByteArray(
        "Color=0\n") << Shown{"Изменение параметров - ", "", "default.bmp", "", 0, 0, 0, false, false, false};
    // Key names are matched without regard to letter case.
    QTest::newRow("keys spelled otherwise")
        << QByteArray("name=Солнце\nBitmapName=sun.bmp\nPERIOD=365.25\ncolor=65280\npol_popr_g=180\nFLDOPLINE_32=1\n")
        << Shown{"Изменение параметров - Солнце", "Солнце", "sun.bmp", "365.25", 65280, 0, 180, false, false, true};
}

void TestLineEditor::initFromSection()
{
    QFETCH(QByteArray, section);
    QFETCH(Shown, expected);
    // The neighbours are there to be ignored: reading past the end of [Line_7] would bring in the
    // 180 and the name of [Line_8].
    IniFixture fx("[Lines]\nMashtab=50\n[Line_7]\n" + section + "[Line_8]\nName=Другая\nPol_popr_m=180\n");
    TLineEditor dlg(fx.Dir.Path());
    // The fields are changed first, so that a key missing from the section has to reset its
    // control instead of just finding it at its default.
    Control<QLineEdit>(dlg, "edName").setText(QStringLiteral("прежнее"));
    Control<QCheckBox>(dlg, "cb1_8").setChecked(true);
    Control<QToolButton>(dlg, "pol_m_180").setChecked(true);
    dlg.InitFromSection(fx.Ini, QStringLiteral("Line_7"));
    QCOMPARE(ShownBy(dlg), expected);
    // The section has no "def" key, so there is nothing to restore: the button stays hidden and no
    // source is remembered.
    QVERIFY(Control<QPushButton>(dlg, "btnSetDefault").isHidden());
    QVERIFY(dlg.DefSection.isEmpty());
    QVERIFY(!dlg.DefIniFile);
}

void TestLineEditor::restoreInitialValues_data()
{
    QTest::addColumn<QByteArray>("initial");  // the "def" keys of [Line_4]
    QTest::addColumn<Shown>("restored");
    QTest::newRow("every initial key") << QByteArray(
        "defName=Меркурий\ndefBitMapName=mercury.bmp\ndefPeriod=87.97\ndefColor=16711680\n"
        "defPol_popr_m=180\ndefPol_popr_g=180\ndefflDopLine_8=1\ndefflDopLine_16=1\ndefflDopLine_32=1\n")
                                       << Shown{"Изменение параметров - Меркурий", "Меркурий", "mercury.bmp", "87.97",
                                              16711680, 180, 180, true, true, true};
    // A "def" key that is missing falls back to the editor's default, not to the line's present
    // value. So the name becomes empty and does not stay "Мой Меркурий".
    QTest::newRow("only the initial period")
        << QByteArray("defPeriod=87.97\n")
        << Shown{"Изменение параметров - ", "", "default.bmp", "87.97", 0, 0, 0, false, false, false};
}

void TestLineEditor::restoreInitialValues()
{
    QFETCH(QByteArray, initial);
    QFETCH(Shown, restored);
    const QByteArray text = "[Line_4]\nName=Мой Меркурий\nBitMapName=my.bmp\nPeriod=88\nColor=255\nPol_popr_m=0\n"
                            "Pol_popr_g=0\nflDopLine_8=0\nflDopLine_16=0\nflDopLine_32=0\n"
        + initial;
    IniFixture fx(text);
    TLineEditor dlg(fx.Dir.Path());
    dlg.InitFromSection(fx.Ini, QStringLiteral("Line_4"));
    QCOMPARE(ShownBy(dlg),
        (Shown{"Изменение параметров - Мой Меркурий", "Мой Меркурий", "my.bmp", "88", 255, 0, 0, false, false, false}));
    QVERIFY(!Control<QPushButton>(dlg, "btnSetDefault").isHidden());
    QCOMPARE(dlg.DefSection, QStringLiteral("Line_4"));
    QCOMPARE(dlg.DefIniFile, &fx.Ini);

    // Typed changes are replaced as well.
    Control<QLineEdit>(dlg, "edPeriod").setText(QStringLiteral("12"));
    Control<QCheckBox>(dlg, "cb1_16").setChecked(true);
    QVERIFY(ShowActive(dlg));
    QTest::mouseClick(&Control<QPushButton>(dlg, "btnSetDefault"), Qt::LeftButton);
    QCOMPARE(ShownBy(dlg), restored);
    // Restoring writes nothing.
    QCOMPARE(fx.Dir.Read(QStringLiteral("kelvora.ini")), text);
}

void TestLineEditor::restoreKeepsLastDeliveredSection()
{
    IniFixture fx("[Line_2]\nName=Сатурн\nPeriod=10759\ndefName=Сатурн\ndefPeriod=10759.22\ndefColor=128\n"
                  "[Line_25]\nName=Своя\nPeriod=40\n");
    TLineEditor dlg(fx.Dir.Path());
    dlg.InitFromSection(fx.Ini, QStringLiteral("Line_2"));
    QVERIFY(!Control<QPushButton>(dlg, "btnSetDefault").isHidden());
    // A section without initial values hides the button but leaves the remembered source from
    // [Line_2] in place.
    dlg.InitFromSection(fx.Ini, QStringLiteral("Line_25"));
    QVERIFY(Control<QPushButton>(dlg, "btnSetDefault").isHidden());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Изменение параметров - Своя"));
    QCOMPARE(dlg.DefSection, QStringLiteral("Line_2"));
    QCOMPARE(dlg.DefIniFile, &fx.Ini);
    // Called directly because the button is hidden and could not be clicked. The values come from
    // [Line_2] although [Line_25] was loaded last: the period is 10759.22 from defPeriod, not
    // 10759.
    dlg.btnSetDefaultClick();
    QCOMPARE(ShownBy(dlg),
        (Shown{"Изменение параметров - Сатурн", "Сатурн", "default.bmp", "10759.22", 128, 0, 0, false, false, false}));

    // Without any section of initial values restoring has nothing to read.
    TLineEditor fresh(fx.Dir.Path());
    const Shown before = ShownBy(fresh);
    // DefIniFile is still null in a new dialog, so the handler has to return without touching the
    // fields.
    fresh.btnSetDefaultClick();
    QCOMPARE(ShownBy(fresh), before);
}

void TestLineEditor::polButtonsExclusiveInPairs()
{
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    QVERIFY(ShowActive(dlg));
    QTest::mouseClick(&Control<QToolButton>(dlg, "pol_m_180"), Qt::LeftButton);
    QVERIFY(!Control<QToolButton>(dlg, "pol_m_0").isChecked());
    // The pairs are separate: pressing a button of the pol_m pair must not release one of the
    // pol_g pair.
    QVERIFY(Control<QToolButton>(dlg, "pol_g_0").isChecked());
    QCOMPARE(dlg.GetPolPopr(1), 180);
    QCOMPARE(dlg.GetPolPopr(2), 0);
    // A pressed button stays pressed: one of a pair is always down.
    QTest::mouseClick(&Control<QToolButton>(dlg, "pol_m_180"), Qt::LeftButton);
    QVERIFY(Control<QToolButton>(dlg, "pol_m_180").isChecked());
    QVERIFY(!Control<QToolButton>(dlg, "pol_m_0").isChecked());
    QTest::mouseClick(&Control<QToolButton>(dlg, "pol_g_180"), Qt::LeftButton);
    QTest::mouseClick(&Control<QToolButton>(dlg, "pol_m_0"), Qt::LeftButton);
    QCOMPARE(dlg.GetPolPopr(1), 0);
    QCOMPARE(dlg.GetPolPopr(2), 180);
    QVERIFY(!Control<QToolButton>(dlg, "pol_g_0").isChecked());
    // Of the arguments tried, only 1 reads the pol_m pair. The pairs stand at 0 and 180 here, so
    // the 180 shows that 0, 3 and -1 are answered like 2.
    for (int other : {0, 3, -1})
        QCOMPARE(dlg.GetPolPopr(other), 180);
}

// The number holds red in its lowest byte and blue in its highest, the order of a Windows colour
// value. So 0x123456 means red 0x56, green 0x34 and blue 0x12.
void TestLineEditor::colourSwatch_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    QTest::newRow("green") << 0x00FF00 << QColor(0, 255, 0);
    QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
    QTest::newRow("mixed") << 0x123456 << QColor(0x56, 0x34, 0x12);
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
}

void TestLineEditor::colourSwatch()
{
    QFETCH(int, windows);
    QFETCH(QColor, colour);
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    // Sets a grey first, so that every row is a real change, also the black one, which is the
    // colour a new dialog starts with.
    dlg.SetPanelColour(0x808080);
    dlg.SetPanelColour(windows);
    QCOMPARE(dlg.PanelColour(), windows);
    QCOMPARE(Control<QFrame>(dlg, "Panel1").palette().color(QPalette::Window), colour);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The swatch paints the colour inside its bevel.
    QCOMPARE(PixelAt(&Control<QFrame>(dlg, "Panel1"), Control<QFrame>(dlg, "Panel1").rect().center()), colour);
}

void TestLineEditor::colourDialogStartsFromLastPick()
{
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    dlg.SetPanelColour(0x00FF00);
    QVERIFY(ShowActive(dlg));
    // Filled inside the modal window and compared after it, here and in the later rounds.
    QColor opened;
    // Not preset from the panel: the first opening starts from black.
    QVERIFY(WhileModal(
        [&](QWidget* modal) {
            QCOMPARE(modal, &Control<QColorDialog>(dlg, "ColorDialog1"));
            opened = Control<QColorDialog>(dlg, "ColorDialog1").currentColor();
            Control<QColorDialog>(dlg, "ColorDialog1").setCurrentColor(QColor(10, 20, 30));
            Control<QColorDialog>(dlg, "ColorDialog1").accept();
        },
        [&] { QTest::mouseDClick(&Control<QFrame>(dlg, "Panel1"), Qt::LeftButton); }));
    QCOMPARE(opened, QColor(Qt::black));
    // The picked colour is packed with red lowest: 30 * 65536 + 20 * 256 + 10 = 1971210.
    QCOMPARE(dlg.PanelColour(), 30 << 16 | 20 << 8 | 10);
    QCOMPARE(Control<QFrame>(dlg, "Panel1").palette().color(QPalette::Window), QColor(10, 20, 30));

    // Later openings start from the last pick; cancelling keeps panel and pick.
    dlg.SetPanelColour(255);
    // Two rounds are needed. The first sets another colour and cancels, and only the second can
    // show that this colour was not remembered as the last pick.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(WhileModal(
            [&](QWidget*) {
                opened = Control<QColorDialog>(dlg, "ColorDialog1").currentColor();
                Control<QColorDialog>(dlg, "ColorDialog1").setCurrentColor(QColor(200, 200, 0));
                Control<QColorDialog>(dlg, "ColorDialog1").reject();
            },
            [&] { dlg.Panel1DblClick(); }));
        QCOMPARE(opened, QColor(10, 20, 30));
        QCOMPARE(dlg.PanelColour(), 255);
    }
}

void TestLineEditor::fileDialogChoosesPicture()
{
    TempWorkDir work;
    TempWorkDir elsewhere;
    // The contents are no pictures, and the choice still succeeds: the dialog only takes the path,
    // and the picture is tested on OK. The capitals in logo.WMF check that the filter ignores
    // letter case.
    elsewhere.Write(QStringLiteral("star.bmp"), "S");
    elsewhere.Write(QStringLiteral("logo.WMF"), "L");
    elsewhere.Write(QStringLiteral("notes.txt"), "N");
    const QString cwd = QDir::currentPath();
    TLineEditor dlg(work.Path());
    QVERIFY(ShowActive(dlg));
    QString filterShown;
    QStringList listed;
    QVERIFY(WhileModal(
        [&](QWidget* modal) {
            QCOMPARE(modal, &Control<QFileDialog>(dlg, "OpenDialog1"));
            QCOMPARE(Control<QFileDialog>(dlg, "OpenDialog1").fileMode(), QFileDialog::ExistingFile);
            // The combo box, the list and the name field are found by the object names that Qt's
            // own file dialog gives them; a native system dialog would not have them.
            if (auto* combo = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                filterShown = combo->currentText();
            Control<QFileDialog>(dlg, "OpenDialog1").setDirectory(elsewhere.Path());
            auto* view = modal->findChild<QListView*>(QStringLiteral("listView"));
            // The model reads a folder in the background, so this waits until at least the two
            // expected rows are there.
            if (view && QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 3000)) {
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
                    // Files that the filter rejects may be listed but greyed out, so only enabled
                    // rows count as offered.
                    if (index.flags().testFlag(Qt::ItemIsEnabled))
                        listed << index.data().toString();
                }
            }
            // As the user types it: the dialog does not retype a name into a focused name field.
            if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QStringLiteral("star.bmp"));
            static_cast<QDialog*>(&Control<QFileDialog>(dlg, "OpenDialog1"))
                ->accept();  // QFileDialog's own accept is protected
        },
        [&] { QTest::mouseClick(&Control<QToolButton>(dlg, "SpeedButton5"), Qt::LeftButton); }));
    QCOMPARE(filterShown, QStringLiteral("Графические файлы (*.bmp, *.wmf)"));
    listed.sort();
    QCOMPARE(listed, (QStringList{"logo.WMF", "star.bmp"}));
    QCOMPARE(dlg.ChosenFile(), elsewhere.FilePath(QStringLiteral("star.bmp")));
    QCOMPARE(Control<QLineEdit>(dlg, "edFileName").text(), QStringLiteral("star.bmp"));
    // Choosing changes neither the working folder nor its files.
    QCOMPARE(QDir::currentPath(), cwd);
    QVERIFY(Tree(work.Path()).isEmpty());

    // Cancel keeps the earlier choice.
    Control<QLineEdit>(dlg, "edFileName").setText(QStringLiteral("typed.bmp"));
    QVERIFY(WhileModal(
        [&](QWidget*) { Control<QFileDialog>(dlg, "OpenDialog1").reject(); }, [&] { dlg.SpeedButton5Click(); }));
    QCOMPARE(dlg.ChosenFile(), elsewhere.FilePath(QStringLiteral("star.bmp")));
    QCOMPARE(Control<QLineEdit>(dlg, "edFileName").text(), QStringLiteral("typed.bmp"));
}

void TestLineEditor::helpOpensTopics()
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("Kelvora.hlp"),
        "<html><body>"
        "<section data-context=\"100\"><h2>Главное окно</h2></section>"
        "<section data-context=\"1200\"><h2>Линия</h2></section>"
        "<section data-context=\"1500\"><h2>Цвет</h2></section>"
        "</body></html>");
    THelpViewer* help = HelpWindow();
    // The viewer does not belong to this test, so its file is cleared at the end, before the
    // temporary folder goes away.
    help->SetHelpFile(dir.FilePath(QStringLiteral("Kelvora.hlp")));
    TLineEditor dlg(dir.Path());
    MessageRecorder recorder;
    QCOMPARE(HelpTopicAskedFrom(&Control<QPushButton>(dlg, "BitBtn3"), HelpAsk::Click), 1200);
    QCOMPARE(HelpTopicAskedFrom(&Control<QLineEdit>(dlg, "edPeriod"), HelpAsk::Key), 1200);
    QCOMPARE(HelpTopicAskedFrom(&Control<QToolButton>(dlg, "pol_g_180"), HelpAsk::Key), 1200);
    // F1 in the colour dialog opens the colour topic.
    int inColourDialog = 0;
    // Moves the viewer to another topic first, so that 1500 can come only from the key press in
    // the colour dialog.
    help->ShowTopic(100);
    QVERIFY(ShowActive(dlg));
    QVERIFY(WhileModal(
        [&](QWidget*) {
            // The key goes to the widget that has the focus, which is in the colour dialog only
            // after that window has become active.
            QVERIFY(QTest::qWaitFor(
                [&] { return QApplication::activeWindow() == &Control<QColorDialog>(dlg, "ColorDialog1"); }));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            inColourDialog = help->CurrentTopic();
            Control<QColorDialog>(dlg, "ColorDialog1").reject();
        },
        [&] { dlg.Panel1DblClick(); }));
    QCOMPARE(inColourDialog, 1500);
    QVERIFY(recorder.Messages.isEmpty());
    help->SetHelpFile(QString());
    help->hide();
}

void TestLineEditor::picturesShowTheirShapes()
{
    TempWorkDir dir;
    TLineEditor dlg(dir.Path());
    // 35 / 4 is a whole-number division, so this is column 3 + 8 = 11. There the wave is near its
    // first peak or trough, where the two shapes differ most.
    const int quarter = 3 + 35 / 4;  // a quarter period into the wave
    for (QToolButton* button : {&Control<QToolButton>(dlg, "pol_m_0"), &Control<QToolButton>(dlg, "pol_g_0"),
             &Control<QToolButton>(dlg, "pol_m_180"), &Control<QToolButton>(dlg, "pol_g_180")}) {
        const QImage image = button->icon().pixmap(button->iconSize()).toImage();
        const bool falling = button->objectName().endsWith(QStringLiteral("180"));
        const QList<int> rows = CurveRows(image, quarter);
        QVERIFY2(!rows.isEmpty(), qPrintable(button->objectName()));
        const int axis = image.height() / 2;
        for (int y : rows)
            QVERIFY2(falling ? y > axis + 3 : y < axis - 3, qPrintable(button->objectName()));
        // The axis stands left of where the wave begins.
        const QColor axisPixel = image.pixelColor(1, axis);
        // Equal red and blue mean grey, and the alpha limit makes sure that something is drawn
        // there at all.
        QVERIFY(axisPixel.alpha() > 100 && axisPixel.red() == axisPixel.blue());
    }

    // The file button's disabled twin is grey; its ordinary picture is not.
    const QIcon floppy = Control<QToolButton>(dlg, "SpeedButton5").icon();
    const QImage normal = floppy.pixmap(Control<QToolButton>(dlg, "SpeedButton5").iconSize(), QIcon::Normal).toImage();
    const QImage disabled =
        floppy.pixmap(Control<QToolButton>(dlg, "SpeedButton5").iconSize(), QIcon::Disabled).toImage();
    bool colourful = false;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            const QColor n = normal.pixelColor(x, y);
            const QColor d = disabled.pixelColor(x, y);
            // One clearly blue pixel is enough. Without it a picture that was grey from the start
            // would pass the comparison with its disabled twin.
            colourful = colourful || (n.alpha() > 0 && n.blue() - n.red() > 60);
            QVERIFY(d.red() == d.green() && d.green() == d.blue());
            // Equal alpha means that the disabled picture has the same outline and only its
            // colours are gone.
            QCOMPARE(d.alpha(), n.alpha());
        }
    QVERIFY(colourful);
    Control<QToolButton>(dlg, "SpeedButton5").setEnabled(false);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QImage shown = Control<QToolButton>(dlg, "SpeedButton5").grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The grab holds the button's background and frame as well as the icon, so a slight
            // tint is accepted where the icon alone had to be exactly grey.
            QVERIFY(std::abs(c.red() - c.blue()) < 24);
        }
}

QTEST_MAIN(TestLineEditor)
#include "tst_lineeditor.moc"
