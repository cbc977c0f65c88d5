/*
 * Drives the two dialogs that choose which chart lines are drawn: TPlanetsDialog with nineteen
 * fixed check boxes, and TObjectsDialog with boxes built from the model. Test data is written to a
 * settings file in a temporary directory, TChartModel loads it, a dialog takes its boxes from the
 * lines, and passing Choice() to SetLinesVisible writes the box states back. A box is tied to its
 * line by the number in ObjectTag: 0 to 18 in the base dialog, 19 and up in the other. The tests
 * build their own dialogs and models, but the help window is shared, so HelpFixture puts it back
 * after use.
 */
#include "ChartModel.h"
#include "ControlKit.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "MessageRecorder.h"
#include "ObjectProperty.h"
#include "ObjectsDialog.h"
#include "PlanetsDialog.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// A group button's caption names what its next click will do, so it follows the dialog's flag: the
// clearing caption while the flag is true, the setting caption while it is false.
const QString ClearReal = QStringLiteral("Очистить реальные планеты");
const QString SetReal = QStringLiteral("Установить реальные планеты");
const QString ClearFiktivn = QStringLiteral("Очистить фиктивные планеты");
const QString SetFiktivn = QStringLiteral("Установить фиктивные планеты");

// One line of the chart, used both to write the settings file and as the expected result after a
// test has run. Number may be 0 or negative; Name may stay empty where a test compares only
// visibility.
struct LineSpec {
    int Number;
    QString Name;
    bool Visible;
};

// A settings file section that makes a usable line.
QByteArray Section(const LineSpec& line)
{
    // {6, "Солнце", true} becomes section [Line_6] with Name=Солнце and Visible=1. The arg calls
    // are chained, so a name must hold no place marker such as %1, or the next call would fill
    // that one instead.
    return QStringLiteral("[Line_%1]\r\nName=%2\r\nPeriod=100.5\r\nColor=255\r\nVisible=%3\r\n")
        .arg(line.Number)
        .arg(line.Name)
        .arg(line.Visible ? 1 : 0)
        .toUtf8();
}

// A working directory and the lines loaded from it, in the order given.
struct ModelFixture {
    // The picture and the settings file must be in place before LoadLines runs, because the model
    // is given nothing but the directory path.
    explicit ModelFixture(const QList<LineSpec>& lines)
    {
        Dir.WritePicture(QStringLiteral("default.bmp"));
        QByteArray ini;
        for (const LineSpec& line : lines)
            ini += Section(line);
        Dir.Write(QStringLiteral("kelvora.ini"), ini);
        // Created before the model, so that messages from its construction and from loading are
        // both counted. The recorder ends with this constructor; Told keeps the count for the
        // test.
        MessageRecorder recorder;
        Model = std::make_unique<TChartModel>(Dir.Path());
        Model->LoadLines();
        Told = recorder.Messages.size();
    }

    // Gives null for a number that has no line, which applyToLines relies on to skip boxes. Tests
    // that use the result directly must ask only for numbers they put in the fixture.
    TLine* Line(int number) const { return Model->FindLine(number); }

    // Declared before Model so that it is destroyed after it: members go in reverse order, and the
    // model's directory has to outlast the model.
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model;
    // Messages recorded while loading; 0 means that the settings were read without complaint.
    qsizetype Told = 0;
};

// Base planets with and without a line, one hidden, and lines that belong to no base box.
const QList<LineSpec> BaseLines{{6, QStringLiteral("Хваршат"), true}, {15, QStringLiteral("Апам Напат"), false},
    {25, QStringLiteral("Объект"), true}, {2, QStringLiteral("Арта*"), true}, {-3, QStringLiteral("Минус"), false},
    {0, QStringLiteral("Рапитвина*"), false}};

// Additional objects among base planets and a negative number, not in number order.
const QList<LineSpec> MixedLines{{6, QStringLiteral("Солнце"), true}, {30, QStringLiteral("Тридцать"), true},
    {0, QStringLiteral("Рапитвина"), true}, {19, QStringLiteral("Девятнадцать"), false},
    {-2, QStringLiteral("Минус два"), true}, {18, QStringLiteral("Хирон"), true},
    {25, QStringLiteral("Двадцать пять"), true}, {21, QStringLiteral("Двадцать один"), false},
    {40, QStringLiteral("Сорок"), true}, {22, QStringLiteral("Двадцать два"), true}};

// Makes count additional objects numbered from 19, after one base planet that must get no box in
// the additional dialog. AddObjects(6) gives seven lines, 6 and 19 to 24, and so six boxes.
QList<LineSpec> AddObjects(int count)
{
    QList<LineSpec> lines{{6, QStringLiteral("Солнце"), true}};
    for (int i = 0; i < count; ++i)
        lines.append({19 + i, QStringLiteral("Объект %1").arg(i + 1), true});
    return lines;
}

// The check boxes a group holds, in the order they were made: top to bottom.
std::vector<QCheckBox*> BoxesIn(const QWidget& group)
{
    // Only direct children count, so a box placed on some other parent is missing from the result
    // and shows up as a wrong size in the tests.
    const QList<QCheckBox*> boxes = group.findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    return {boxes.begin(), boxes.end()};
}

std::vector<QCheckBox*> RealBoxes(const TPlanetsDialog& dlg)
{
    return BoxesIn(Control<QGroupBox>(dlg, "GroupBox1"));
}

std::vector<QCheckBox*> FiktivnBoxes(const TPlanetsDialog& dlg)
{
    return BoxesIn(Control<QGroupBox>(dlg, "GroupBox2"));
}

std::vector<QCheckBox*> CheckBoxes(const TObjectsDialog& dlg)
{
    return BoxesIn(Control<QWidget>(dlg, "Surface"));
}

// The real group comes first, so index 0 is cbHvarshat, index 13 is cbArta and index 18 is
// cbRapitvina. The alternating pattern in applyToLines depends on this order.
std::vector<QCheckBox*> AllBoxes(const TPlanetsDialog& dlg)
{
    std::vector<QCheckBox*> boxes = RealBoxes(dlg);
    const std::vector<QCheckBox*> fiktivn = FiktivnBoxes(dlg);
    boxes.insert(boxes.end(), fiktivn.begin(), fiktivn.end());
    return boxes;
}

// Checks the first count boxes from the top and clears the rest, whatever their state was. A count
// of 0 clears the group, and a count at or above its size checks it whole.
void SetChecked(const std::vector<QCheckBox*>& boxes, int count)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(int(i) < count);
}

// Compares the window with its title bar and borders against the whole screen, not the area left
// free by panels. The two pixels allow for rounding when halving odd sizes: an offset of (1, 1)
// passes, (2, 1) does not. The window must have been shown, or its frame is not known yet.
bool Centred(const QWidget& window)
{
    const QPoint screenCentre = window.screen()->geometry().center();
    return (window.frameGeometry().center() - screenCentre).manhattanLength() <= 2;
}

// A help file of its own, so that the topic shown can be read back from the help window.
class HelpFixture {
public:
    // The section numbers are the help contexts the dialogs ask for: 900 for base planets and 1000
    // for additional objects. Topic 1 belongs to neither. The file has to be set before ShowTopic,
    // since topic 1 is looked up in it.
    HelpFixture()
    {
        Dir.Write(QStringLiteral("Kelvora.hlp"),
            "<html><body><section data-context=\"1\"><h2>Другое</h2></section>"
            "<section data-context=\"900\"><h2>Базовые планеты</h2></section>"
            "<section data-context=\"1000\"><h2>Дополнительные объекты</h2></section></body></html>");
        HelpWindow()->SetHelpFile(Dir.FilePath(QStringLiteral("Kelvora.hlp")));
        // Start from another topic, so that a help request that does nothing is seen.
        HelpWindow()->ShowTopic(1);
        HelpWindow()->hide();
    }
    // The help window is not owned here and lives on into later tests, so it is hidden and its
    // file path cleared. This body runs before Dir is destroyed, so the window lets go of the file
    // first.
    ~HelpFixture()
    {
        HelpWindow()->hide();
        HelpWindow()->SetHelpFile(QString());
    }
    // A copy would reset the shared help window a second time, possibly while another fixture is
    // using it.
    HelpFixture(const HelpFixture&) = delete;
    HelpFixture& operator=(const HelpFixture&) = delete;

private:
    TempWorkDir Dir;
};

// The control's text is not cut off by its width.
void VerifyTextFits(const QAbstractButton* button)
{
    // sizeHint() accounts for the text in the current font, so the check follows the fonts in use.
    // A failure here leaves only this helper; the test is marked failed, but the calling slot runs
    // on.
    QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName() + button->text()));
}
}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table, and
// the slot of the same name without the ending then runs once for each row, so the two names must
// stay in step.
class TestPlanetsDialog : public QObject {
    Q_OBJECT
private slots:
    void baseFormAsDesigned();
    void basePlaces_data();
    void basePlaces();
    void baseBoxes_data();
    void baseBoxes();
    void fillFromLines_data();
    void fillFromLines();
    void refillFollowsLines();
    void zeroLineIsRapitvina();
    void groupButtonCaptions_data();
    void groupButtonCaptions();
    void formCreateOnActivation();
    void groupButtonToggles_data();
    void groupButtonToggles();
    void baseDialogResults_data();
    void baseDialogResults();
    void applyToLines_data();
    void applyToLines();

    // From here on the additional objects dialog is covered; the last two pairs, dialogHelp and
    // placeWhenShownAgain, run against both dialogs.
    void addFormAsDesigned();
    void addButtons_data();
    void addButtons();
    void buildCheckBoxes();
    void addObjectsScroll_data();
    void addObjectsScroll();
    void addApplyToLines();
    void dialogHelp_data();
    void dialogHelp();
    void placeWhenShownAgain_data();
    void placeWhenShownAgain();
};

void TestPlanetsDialog::baseFormAsDesigned()
{
    TPlanetsDialog dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Прорисовка базовых планет"));
    // With minimum and maximum equal to the size, the user cannot resize this dialog. The fixed
    // places checked in basePlaces rely on that.
    QCOMPARE(dlg.size(), QSize(475, 429));
    QCOMPARE(dlg.minimumSize(), QSize(475, 429));
    QCOMPARE(dlg.maximumSize(), QSize(475, 429));
    QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // family() gives the first entry of the font's list; the next check makes sure that a fallback
    // family is listed for systems where the first is not installed.
    QCOMPARE(dlg.font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(dlg.font().families().contains(QStringLiteral("Liberation Sans")));
    QCOMPARE(dlg.font().pixelSize(), 14);
    QVERIFY(dlg.font().bold());
    // A box inside a group is asked too, to show that the dialog's font reaches nested controls.
    QCOMPARE(Control<QCheckBox>(dlg, "cbDaena").font().pixelSize(), 14);
    QCOMPARE(dlg.palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(dlg.palette().color(QPalette::ButtonText), QColor(Qt::black));

    QVERIFY(Control<QPushButton>(dlg, "OKBtn").isDefault());
    QVERIFY(!Control<QPushButton>(dlg, "OKBtn").icon().isNull());
    // All checked at creation, so both buttons offer clearing.
    QVERIFY(dlg.flRealPlanet);
    QVERIFY(dlg.flFiktivnPlanet);
    QCOMPARE(Control<QPushButton>(dlg, "btClearRealPlanet").text(), ClearReal);
    QCOMPARE(Control<QPushButton>(dlg, "btClearFiktivnPlanet").text(), ClearFiktivn);
    QCOMPARE(RealBoxes(dlg).size(), size_t(13));
    QCOMPARE(FiktivnBoxes(dlg).size(), size_t(6));

    QVERIFY(ShowActive(dlg));
    // The focus can be asked for only once the window is active, so this check has to follow
    // ShowActive; the same goes for Centred, which needs the real frame.
    QCOMPARE(QApplication::focusWidget(), &Control<QPushButton>(dlg, "OKBtn"));
    QVERIFY(Centred(dlg));
}

void TestPlanetsDialog::basePlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("OKBtn") << "OKBtn" << QRect(369, 10, 95, 33) << "OK";
    QTest::newRow("CancelBtn") << "CancelBtn" << QRect(369, 49, 95, 33) << "Отмена";
    QTest::newRow("HelpBtn") << "HelpBtn" << QRect(369, 89, 95, 33) << "&Справка";
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(12, 10, 159, 405) << "Реальные планеты";
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(177, 10, 169, 208) << "Фиктивные планеты";
    QTest::newRow("btClearRealPlanet") << "btClearRealPlanet" << QRect(177, 256, 288, 41) << ClearReal;
    QTest::newRow("btClearFiktivnPlanet") << "btClearFiktivnPlanet" << QRect(177, 323, 286, 41) << ClearFiktivn;
}

// Checks one control for each row: its parent, place and text, and that it keeps clear of the
// other controls laid directly on the dialog.
void TestPlanetsDialog::basePlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    TPlanetsDialog dlg;
    auto* widget = dlg.findChild<QWidget*>(name);
    QVERIFY(widget);
    // Being a direct child means that the control's geometry is in dialog coordinates. The rect
    // and overlap checks below compare such coordinates and would mean nothing for a nested
    // control.
    QCOMPARE(widget->parentWidget(), &dlg);
    QCOMPARE(widget->geometry(), place);
    QVERIFY(dlg.rect().contains(place));
    const QList<QWidget*> fields{&Control<QPushButton>(dlg, "OKBtn"), &Control<QPushButton>(dlg, "CancelBtn"),
        &Control<QPushButton>(dlg, "HelpBtn"), &Control<QGroupBox>(dlg, "GroupBox1"),
        &Control<QGroupBox>(dlg, "GroupBox2"), &Control<QPushButton>(dlg, "btClearRealPlanet"),
        &Control<QPushButton>(dlg, "btClearFiktivnPlanet")};
    // Guards the overlap loop: a row for a control missing from this list would not be compared
    // fairly with the others.
    QVERIFY(fields.contains(widget));
    for (QWidget* other : fields)
        if (other != widget)
            QVERIFY2(!other->geometry().intersects(place), qPrintable(other->objectName()));
    // A group box has a title instead of a button text and is not a QAbstractButton, so it is
    // finished here and the button checks below never see it.
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(group->title(), text);
        return;
    }
    auto* button = qobject_cast<QPushButton*>(widget);
    QCOMPARE(button->text(), text);
    VerifyTextFits(button);
    // The "Установить" caption is the longer one and must fit as well.
    button->setText(text.replace(QStringLiteral("Очистить"), QStringLiteral("Установить")));
    // On the two group buttons this measures the longer caption. For OK, Cancel and Help the
    // replacement finds nothing, so the same text is simply measured again.
    VerifyTextFits(button);
}

void TestPlanetsDialog::baseBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("real");
    QTest::addColumn<int>("index");  // from the top of its group
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    // Tag is the number of the line that the box stands for. In the real group the tags run from 6
    // to 18 going down, but in the fictitious group they do not follow the order on screen: 2, 1,
    // 4, 3, 5, 0. A box must therefore be matched to its line by tag, not by position.
    const struct {
        const char* Name;
        const char* Caption;
        int Tag;
        int Y;
    } real[] = {{"cbHvarshat", "Солнце", 6, 20}, {"cbMahM", "Луна (муж)", 7, 50}, {"cbMahJ", "Луна (жен)", 8, 79},
        {"cbTiriy", "Меркурий", 9, 108}, {"cbAnahit", "Венера", 10, 138}, {"cbBahram", "Марс", 11, 167},
        {"cbMushtar", "Юпитер", 12, 199}, {"cbKeyvan", "Сатурн", 13, 226}, {"cbFarn", "Уран", 14, 256},
        {"cbApashNapat", "Нептун", 15, 286}, {"cbRamman", "Плутон", 16, 315}, {"cbDaena", "Прозерпина", 17, 345},
        {"cbShrita", "Хирон", 18, 374}},
      fiktivn[] = {{"cbArta", "Арта", 2, 20}, {"cbDrug", "Друдж", 1, 49}, {"cbAza", "Аза", 4, 79},
          {"cbLjucefer", "Люцефер", 3, 108}, {"cbUzel", "Узлы", 5, 138}, {"cbRapitvina", "Рапитвина", 0, 167}};
    int index = 0;
    for (const auto& box : real) {
        // The name is wrapped in a QByteArray because == between two char pointers would compare
        // addresses, not letters.
        const int height = QByteArray(box.Name) == "cbApashNapat" ? 20 : 21;
        QTest::newRow(box.Name) << box.Name << true << index++ << QString::fromUtf8(box.Caption) << box.Tag << box.Y
                                << height;
    }
    // The index counts from the top of the box's own group, so it starts again for the second one.
    index = 0;
    for (const auto& box : fiktivn)
        QTest::newRow(box.Name) << box.Name << false << index++ << QString::fromUtf8(box.Caption) << box.Tag << box.Y
                                << 21;
}

void TestPlanetsDialog::baseBoxes()
{
    QFETCH(QString, name);
    QFETCH(bool, real);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, tag);
    QFETCH(int, y);
    QFETCH(int, height);
    TPlanetsDialog dlg;
    auto* box = dlg.findChild<QCheckBox*>(name);
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), real ? &Control<QGroupBox>(dlg, "GroupBox1") : &Control<QGroupBox>(dlg, "GroupBox2"));
    // Ties the order in which boxes are made to their order on screen, which SetChecked and the
    // pattern tests take for granted.
    QCOMPARE((real ? RealBoxes(dlg) : FiktivnBoxes(dlg)).at(size_t(index)), box);
    QCOMPARE(box->text(), caption);
    // 0 is a real tag here, that of cbRapitvina, so the number alone cannot prove that a tag was
    // given. Whether it is set is checked separately.
    QVERIFY(ObjectTag.IsSet(box));
    QCOMPARE(ObjectTag.Of(box), tag);
    QCOMPARE(box->geometry(), QRect(10, y, 119, height));
    // For example, the last real box starts at 374 and is 21 high, so it ends at 395, inside the
    // group's height of 405.
    QVERIFY(box->parentWidget()->rect().contains(box->geometry()));
    QVERIFY(box->isChecked());
    QCOMPARE(HelpContextOf(box), 900);
    // Shown before measuring, because style and inherited fonts are fully applied to a control
    // only by the time it appears.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    VerifyTextFits(box);
}

// The expected states depend on how fillFromLines prepares the boxes: cbHvarshat and cbMahM are
// cleared first, the others are still checked from creation. A box with a line takes the line's
// name and visibility; a box without one keeps its caption and state.
void TestPlanetsDialog::fillFromLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    QTest::newRow("shown line, box was cleared") << "cbHvarshat"
                                                 << "Хваршат" << true;
    QTest::newRow("hidden line") << "cbApashNapat"
                                 << "Апам Напат" << false;
    QTest::newRow("shown fictitious line") << "cbArta"
                                           << "Арта*" << true;
    QTest::newRow("line 0") << "cbRapitvina"
                            << "Рапитвина*" << false;
    QTest::newRow("no line, cleared box stays") << "cbMahM"
                                                << "Луна (муж)" << false;
    QTest::newRow("no line, checked box stays") << "cbShrita"
                                                << "Хирон" << true;
    QTest::newRow("no line, fictitious") << "cbDrug"
                                         << "Друдж" << true;
}

void TestPlanetsDialog::fillFromLines()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    ModelFixture lines(BaseLines);
    // All six lines must load, including numbers 0 and -3; otherwise a row about a missing line
    // could pass for the wrong reason.
    QCOMPARE(lines.Model->LineList.size(), size_t(BaseLines.size()));
    TPlanetsDialog dlg;
    // One cleared box has a line (6) and one has none (7). After filling, the first must be
    // checked again and the second must still be cleared.
    Control<QCheckBox>(dlg, "cbHvarshat").setChecked(false);
    Control<QCheckBox>(dlg, "cbMahM").setChecked(false);
    dlg.FillFromLines(*lines.Model);
    auto* box = dlg.findChild<QCheckBox*>(name);
    QCOMPARE(box->text(), caption);
    QCOMPARE(box->isChecked(), checked);
    // Reading changes no line.
    QCOMPARE(lines.Line(15)->Data.Visible, false);
    QCOMPARE(lines.Line(25)->Data.Visible, true);
}

void TestPlanetsDialog::refillFollowsLines()
{
    ModelFixture lines(BaseLines);
    TPlanetsDialog dlg;
    dlg.FillFromLines(*lines.Model);
    // Boxes left cleared after a Cancel are read again from their lines; boxes without a line keep
    // what they were left with.
    dlg.btClearRealPlanetClick();
    lines.Line(6)->Data.Name = QStringLiteral("Солнце-2");
    lines.Line(15)->SetVisible(true);
    dlg.FillFromLines(*lines.Model);
    QCOMPARE(Control<QCheckBox>(dlg, "cbHvarshat").text(), QStringLiteral("Солнце-2"));
    QVERIFY(Control<QCheckBox>(dlg, "cbHvarshat").isChecked());
    QVERIFY(Control<QCheckBox>(dlg, "cbApashNapat").isChecked());
    QVERIFY(!Control<QCheckBox>(dlg, "cbMahJ").isChecked());
    QCOMPARE(Control<QCheckBox>(dlg, "cbMahJ").text(), QStringLiteral("Луна (жен)"));
}

void TestPlanetsDialog::zeroLineIsRapitvina()
{
    ModelFixture lines({{6, QStringLiteral("Солнце"), true}, {0, QStringLiteral("Рапитвина"), true}});
    TPlanetsDialog dlg;
    dlg.FillFromLines(*lines.Model);
    QCOMPARE(Control<QCheckBox>(dlg, "cbRapitvina").parentWidget(), &Control<QGroupBox>(dlg, "GroupBox2"));
    QVERIFY(Control<QCheckBox>(dlg, "cbRapitvina").isChecked());
    // Only its own box decides line 0: a box without a tag must not read as 0.
    Control<QCheckBox>(dlg, "cbRapitvina").setChecked(false);
    // Choice() carries the box states out of the dialog and SetLinesVisible writes them to the
    // lines; changing a box alone leaves its line as it was.
    lines.Model->SetLinesVisible(dlg.Choice());
    QVERIFY(!lines.Line(0)->Data.Visible);
    QVERIFY(lines.Line(6)->Data.Visible);
    for (QCheckBox* box : AllBoxes(dlg))
        box->setChecked(box == &Control<QCheckBox>(dlg, "cbRapitvina"));
    lines.Model->SetLinesVisible(dlg.Choice());
    QVERIFY(lines.Line(0)->Data.Visible);
    QVERIFY(!lines.Line(6)->Data.Visible);
}

// The flag is true when at least half of the group is checked, that is 2 * checked >= size. Three
// of six gives 6 >= 6, so a tie counts as checked. The real group has 13 boxes and cannot tie: six
// gives 12 < 13, seven gives 14 >= 13.
void TestPlanetsDialog::groupButtonCaptions_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<int>("checked");
    QTest::addColumn<bool>("flag");
    QTest::newRow("fictitious none") << false << 0 << false;
    QTest::newRow("fictitious two") << false << 2 << false;
    QTest::newRow("fictitious three (a tie)") << false << 3 << true;
    QTest::newRow("fictitious four") << false << 4 << true;
    QTest::newRow("fictitious all") << false << 6 << true;
    QTest::newRow("real none") << true << 0 << false;
    QTest::newRow("real six") << true << 6 << false;
    QTest::newRow("real seven") << true << 7 << true;
    QTest::newRow("real all") << true << 13 << true;
}

void TestPlanetsDialog::groupButtonCaptions()
{
    QFETCH(bool, real);
    QFETCH(int, checked);
    QFETCH(bool, flag);
    TPlanetsDialog dlg;
    SetChecked(real ? RealBoxes(dlg) : FiktivnBoxes(dlg), checked);
    // The other group is mostly cleared, and must not sway this one.
    SetChecked(real ? FiktivnBoxes(dlg) : RealBoxes(dlg), 1);
    // Called directly, so the count is tested without showing a window; formCreateOnActivation
    // covers the call made when the dialog becomes active.
    dlg.FormCreate();
    QCOMPARE(real ? dlg.flRealPlanet : dlg.flFiktivnPlanet, flag);
    QCOMPARE(
        (real ? &Control<QPushButton>(dlg, "btClearRealPlanet") : &Control<QPushButton>(dlg, "btClearFiktivnPlanet"))
            ->text(),
        real ? (flag ? ClearReal : SetReal) : (flag ? ClearFiktivn : SetFiktivn));
    // One checked box is below half in either group (2 < 6 and 2 < 13), so the other flag must be
    // false in each row.
    QVERIFY(!(real ? dlg.flFiktivnPlanet : dlg.flRealPlanet));
    QCOMPARE(
        (real ? &Control<QPushButton>(dlg, "btClearFiktivnPlanet") : &Control<QPushButton>(dlg, "btClearRealPlanet"))
            ->text(),
        real ? SetFiktivn : SetReal);
}

void TestPlanetsDialog::formCreateOnActivation()
{
    // Four of the six fictitious lines are hidden, which leaves cbUzel and cbRapitvina checked: 2
    // * 2 < 6, so the flag turns false. No real planet has a line here, so all 13 real boxes stay
    // checked and that flag stays true.
    ModelFixture lines({{1, QStringLiteral("Друдж"), false}, {2, QStringLiteral("Арта"), false},
        {3, QStringLiteral("Люцефер"), false}, {4, QStringLiteral("Аза"), false}});
    TPlanetsDialog dlg;
    dlg.FillFromLines(*lines.Model);
    QVERIFY(ShowActive(dlg));
    QVERIFY(!dlg.flFiktivnPlanet);
    QCOMPARE(Control<QPushButton>(dlg, "btClearFiktivnPlanet").text(), SetFiktivn);
    QVERIFY(dlg.flRealPlanet);

    // Coming back to the dialog from another window counts again.
    QWidget other;
    other.resize(100, 100);
    QVERIFY(ShowActive(other));
    SetChecked(RealBoxes(dlg), 2);
    SetChecked(FiktivnBoxes(dlg), 6);
    // All six boxes are checked by now, yet the caption is still the old one: changing boxes does
    // not recount, only activating the dialog does.
    QCOMPARE(Control<QPushButton>(dlg, "btClearFiktivnPlanet").text(), SetFiktivn);
    QVERIFY(ShowActive(dlg));
    QVERIFY(dlg.flFiktivnPlanet);
    QCOMPARE(Control<QPushButton>(dlg, "btClearFiktivnPlanet").text(), ClearFiktivn);
    // Two of thirteen is below half, so the real group has swung the other way in the same
    // recount.
    QVERIFY(!dlg.flRealPlanet);
    QCOMPARE(Control<QPushButton>(dlg, "btClearRealPlanet").text(), SetReal);
}

// Covers starts on both sides of the halfway mark, since the first click does the opposite of the
// flag: with 8 of 13 checked it clears, with 3 of 13 it checks.
void TestPlanetsDialog::groupButtonToggles_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<int>("checked");  // before the first click
    QTest::newRow("real all checked") << true << 13;
    QTest::newRow("real most checked") << true << 8;
    QTest::newRow("real few checked") << true << 3;
    QTest::newRow("fictitious all checked") << false << 6;
    QTest::newRow("fictitious half checked") << false << 3;
    QTest::newRow("fictitious none checked") << false << 0;
}

void TestPlanetsDialog::groupButtonToggles()
{
    QFETCH(bool, real);
    QFETCH(int, checked);
    TPlanetsDialog dlg;
    // RealBoxes and FiktivnBoxes return vectors by value; binding the result to a const reference
    // keeps it alive to the end of the test.
    const std::vector<QCheckBox*>& group = real ? RealBoxes(dlg) : FiktivnBoxes(dlg);
    const std::vector<QCheckBox*>& other = real ? FiktivnBoxes(dlg) : RealBoxes(dlg);
    QPushButton* button =
        real ? &Control<QPushButton>(dlg, "btClearRealPlanet") : &Control<QPushButton>(dlg, "btClearFiktivnPlanet");
    // A reference into the dialog, so it shows the current value after each click, while first
    // below is a copy of the value before any click.
    const bool& flag = real ? dlg.flRealPlanet : dlg.flFiktivnPlanet;
    const QString clear = real ? ClearReal : ClearFiktivn;
    const QString set = real ? SetReal : SetFiktivn;
    SetChecked(group, checked);
    SetChecked(other, 2);
    QVERIFY(ShowActive(dlg));
    const bool first = flag;
    QCOMPARE(first, 2 * checked >= int(group.size()));

    // The first click must flip the flag and the second bring it back. The group is set as a whole
    // each time: starting from 8 of 13, the first click leaves 0 checked and the second all 13,
    // not the 8 from the start.
    for (const bool expected : {!first, first}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(flag, expected);
        QCOMPARE(button->text(), expected ? clear : set);
        for (const QCheckBox* box : group)
            QVERIFY2(box->isChecked() == expected, qPrintable(box->objectName()));
        // The other group must still have exactly its top two boxes checked, so a click reaches
        // only its own group.
        for (size_t i = 0; i < other.size(); ++i)
            QCOMPARE(other[i]->isChecked(), i < 2);
    }
}

// The column how holds either the name of the button to click or the name of a key;
// baseDialogResults tells them apart by the two key names.
void TestPlanetsDialog::baseDialogResults_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "OKBtn" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "CancelBtn" << int(QDialog::Rejected);
    QTest::newRow("Esc") << "Esc" << int(QDialog::Rejected);
}

void TestPlanetsDialog::baseDialogResults()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    TPlanetsDialog dlg;
    QVERIFY(ShowActive(dlg));
    // Changes the boxes from their state at creation, so that the last check can tell boxes that
    // were kept from boxes that were reset on closing.
    dlg.btClearRealPlanetClick();
    // Keys go to the control with the focus, so the dialog has to be active by now. Return accepts
    // through the default button, OK.
    if (how == QStringLiteral("Enter"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (how == QStringLiteral("Esc"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(dlg.findChild<QPushButton*>(how), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
    // Closing keeps the boxes as they were left.
    QVERIFY(!Control<QCheckBox>(dlg, "cbHvarshat").isChecked());
}

void TestPlanetsDialog::applyToLines_data()
{
    QTest::addColumn<int>("pattern");  // 0 all cleared, 1 all checked, 2 every other box checked
    QTest::newRow("all cleared") << 0;
    QTest::newRow("all checked") << 1;
    QTest::newRow("every other") << 2;
}

void TestPlanetsDialog::applyToLines()
{
    QFETCH(int, pattern);
    // FillFromLines is deliberately not part of this test: the box states come only from the
    // pattern, and the captions stay as designed, which the caption check at the end relies on.
    ModelFixture lines(BaseLines);
    TPlanetsDialog dlg;
    const std::vector<QCheckBox*> boxes = AllBoxes(dlg);
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(pattern == 2 ? i % 2 == 0 : pattern == 1);
    // Lines without a box start opposite to what a stray write would give them.
    lines.Line(25)->SetVisible(pattern != 1);
    lines.Line(-3)->SetVisible(pattern != 1);
    lines.Model->SetLinesVisible(dlg.Choice());

    QCOMPARE(lines.Model->LineList.size(), size_t(BaseLines.size()));
    for (const QCheckBox* box : boxes)
        if (const TLine* line = lines.Line(ObjectTag.Of(box)))
            QVERIFY2(line->Data.Visible == box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(lines.Line(25)->Data.Visible, pattern != 1);
    QCOMPARE(lines.Line(-3)->Data.Visible, pattern != 1);
    // The boxes themselves are not touched, and Modified is the caller's.
    QCOMPARE(Control<QCheckBox>(dlg, "cbHvarshat").text(), QStringLiteral("Солнце"));
    QVERIFY(!lines.Model->Modified);
}

void TestPlanetsDialog::addFormAsDesigned()
{
    TObjectsDialog dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Прорисовка доп. объектов"));
    QCOMPARE(dlg.font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(dlg.font().families().contains(QStringLiteral("Liberation Sans")));
    QCOMPARE(dlg.font().pixelSize(), 13);
    QVERIFY(!dlg.font().bold());
    QVERIFY(!dlg.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(Control<QPushButton>(dlg, "BitBtn1").isDefault());
    // The dialog has no boxes of its own; they appear only when BuildCheckBoxes is given a model.
    QVERIFY(CheckBoxes(dlg).empty());
    QVERIFY(ShowActive(dlg));
    // This is the size with title bar and borders, so it can be read only after showing. The
    // resize calls below set the inner size without the frame.
    QCOMPARE(dlg.frameGeometry().size(), QSize(308, 186));
    QVERIFY(Centred(dlg));
    // Resizable both ways.
    dlg.resize(400, 300);
    QCOMPARE(dlg.size(), QSize(400, 300));
    // Goes below the opening size as well, to show that the contents do not hold the window open.
    dlg.resize(250, 120);
    QCOMPARE(dlg.size(), QSize(250, 120));
}

void TestPlanetsDialog::addButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");  // -1 for the help button, which keeps the dialog open
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(184, 24, 100, 25) << "OK" << int(QDialog::Accepted);
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(184, 64, 100, 25) << "Отмена" << int(QDialog::Rejected);
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(184, 104, 100, 25) << "&Справка" << -1;
}

void TestPlanetsDialog::addButtons()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, result);
    // One row clicks the help button, so a help file has to be in place before that.
    HelpFixture help;
    TObjectsDialog dlg;
    auto* button = dlg.findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QVERIFY(ShowActive(dlg));
    // Where the dialog's client area starts, while nothing is scrolled.
    QCOMPARE(QRect(button->mapTo(&dlg, QPoint(0, 0)), button->size()), place);
    VerifyTextFits(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The sign tells the help row apart, not zero, because QDialog::Rejected is itself 0. For the
    // help row the dialog stays open and has no result to compare.
    QCOMPARE(dlg.isVisible(), result < 0);
    if (result >= 0)
        QCOMPARE(dlg.result(), result);
}

void TestPlanetsDialog::buildCheckBoxes()
{
    ModelFixture lines(MixedLines);
    // Makes sure that all the odd numbers in MixedLines loaded without a message before the boxes
    // are judged by them.
    QCOMPARE(lines.Told, 0);
    TObjectsDialog dlg;
    dlg.BuildCheckBoxes(*lines.Model);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Of the ten lines, 6, 0, -2 and 18 get no box: 18 is the last base planet, and additional
    // objects begin at 19. The rest keep the order of the file and are not sorted, so 30 comes
    // before 19.
    const QList<LineSpec> expected{{30, QStringLiteral("Тридцать"), true}, {19, QStringLiteral("Девятнадцать"), false},
        {25, QStringLiteral("Двадцать пять"), true}, {21, QStringLiteral("Двадцать один"), false},
        {40, QStringLiteral("Сорок"), true}, {22, QStringLiteral("Двадцать два"), true}};
    const std::vector<QCheckBox*> boxes = CheckBoxes(dlg);
    QCOMPARE(boxes.size(), size_t(expected.size()));
    // Searches the whole dialog, while CheckBoxes looks only at the scrolled surface; equal counts
    // mean that no box was put anywhere else.
    QCOMPARE(dlg.findChildren<QCheckBox*>().size(), expected.size());
    // Rows are 34 pixels apart, starting at 10: the fourth box (i = 3) has its top at 10 + 34 * 3
    // = 112.
    for (int i = 0; i < expected.size(); ++i) {
        const QCheckBox* box = boxes[size_t(i)];
        const QString row = QString::number(i);
        QVERIFY2(ObjectTag.Of(box) == expected[i].Number, qPrintable(row));
        QVERIFY2(box->text() == expected[i].Name, qPrintable(row));
        QVERIFY2(box->isChecked() == expected[i].Visible, qPrintable(row));
        QVERIFY2(box->geometry() == QRect(10, 10 + 34 * i, 140, 17), qPrintable(row));
        // Position on the surface and position in the dialog agree because the surface starts at
        // the dialog's top left corner and nothing has been scrolled yet.
        QVERIFY2(box->mapTo(&dlg, QPoint(0, 0)) == QPoint(10, 10 + 34 * i), qPrintable(row));
        QVERIFY2(box->isVisible(), qPrintable(row));
        QVERIFY2(HelpContextOf(box) == 1000, qPrintable(row));
    }
    // A second build starts over instead of adding below.
    dlg.BuildCheckBoxes(*lines.Model);
    // Counted straight after the second build, with no event loop in between, so the old boxes
    // must already be gone; boxes only marked for later deletion would still be counted.
    QCOMPARE(dlg.findChildren<QCheckBox*>().size(), expected.size());
    QCOMPARE(CheckBoxes(dlg).front()->geometry().top(), 10);
}

// Four boxes end at 10 + 34 * 3 + 17 = 129 and fit the opening height. Six end at 10 + 34 * 5 + 17
// = 197, which is more than the 186 of the whole window with its frame.
void TestPlanetsDialog::addObjectsScroll_data()
{
    QTest::addColumn<int>("objects");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("four fit") << 4 << false;
    QTest::newRow("six reach below") << 6 << true;
    QTest::newRow("twelve") << 12 << true;
}

void TestPlanetsDialog::addObjectsScroll()
{
    QFETCH(int, objects);
    QFETCH(bool, scrolls);
    ModelFixture lines(AddObjects(objects));
    TObjectsDialog dlg;
    dlg.BuildCheckBoxes(*lines.Model);
    QCOMPARE(CheckBoxes(dlg).size(), size_t(objects));
    QVERIFY(ShowActive(dlg));
    QScrollBar* bar = Control<QScrollArea>(dlg, "ScrollBox1").verticalScrollBar();
    QCOMPARE(bar->maximum() > 0, scrolls);
    // The user scrolls with the bar, so it must be there exactly when needed.
    QCOMPARE(bar->isVisible(), scrolls);
    QCOMPARE(Control<QScrollArea>(dlg, "ScrollBox1").horizontalScrollBar()->maximum(), 0);
    // With no boxes there is no last one, and back() on an empty vector is undefined, so the
    // remaining checks are left out.
    if (objects == 0)
        return;
    QWidget* viewport = Control<QScrollArea>(dlg, "ScrollBox1").viewport();
    const QCheckBox* last = CheckBoxes(dlg).back();
    // Tells whether the last box lies wholly inside the visible part. The position is worked out
    // anew at each call, so the same lambda serves before scrolling, after it and after resizing.
    const auto lastShown = [&] {
        return viewport->rect().contains(QRect(last->mapTo(viewport, QPoint(0, 0)), last->size()));
    };
    QCOMPARE(lastShown(), !scrolls);
    bar->setValue(bar->maximum());
    QVERIFY(lastShown());
    // A window tall enough for all of them needs no scrolling.
    dlg.resize(dlg.width(), 10 + 34 * objects + 20);
    // The layout may catch up with the new size only after further events, so the check is
    // repeated until it holds or times out. For twelve objects the height is 10 + 34 * 12 + 20 =
    // 438, while the last box ends at 401.
    QTRY_COMPARE(bar->maximum(), 0);
    QVERIFY(lastShown());
}

void TestPlanetsDialog::addApplyToLines()
{
    ModelFixture lines(MixedLines);
    TObjectsDialog dlg;
    dlg.BuildCheckBoxes(*lines.Model);
    // Every box is turned over, so each of the six lines has to change; a line that was not
    // written would keep its loaded value and fail.
    for (QCheckBox* box : CheckBoxes(dlg))
        box->setChecked(!box->isChecked());
    lines.Model->SetLinesVisible(dlg.Choice());
    // The opposite of each visibility in MixedLines for numbers above 18. Names are left empty
    // because only Number and Visible are read here.
    const QList<LineSpec> flipped{
        {30, {}, false}, {19, {}, true}, {25, {}, false}, {21, {}, true}, {40, {}, false}, {22, {}, false}};
    for (const LineSpec& line : flipped)
        QVERIFY2(lines.Line(line.Number)->Data.Visible == line.Visible, qPrintable(QString::number(line.Number)));
    // Base planets and the negative number are left alone, and nothing counts as a settings change.
    for (const LineSpec& line : MixedLines)
        if (line.Number <= 18)
            QVERIFY2(lines.Line(line.Number)->Data.Visible == line.Visible, qPrintable(QString::number(line.Number)));
    QVERIFY(!lines.Model->Modified);
}

void TestPlanetsDialog::dialogHelp_data()
{
    QTest::addColumn<bool>("addObjects");  // the additional objects dialog; otherwise the base planets one
    QTest::addColumn<QString>("target");   // empty: the first check box
    QTest::addColumn<bool>("key");         // F1 there, or a click on it
    QTest::addColumn<int>("topic");
    QTest::newRow("base: Help button") << false << "HelpBtn" << false << 900;
    QTest::newRow("base: F1 on OK") << false << "OKBtn" << true << 900;
    QTest::newRow("base: F1 on a real box") << false << "cbKeyvan" << true << 900;
    QTest::newRow("base: F1 on a fictitious box") << false << "cbRapitvina" << true << 900;
    QTest::newRow("base: F1 on a group button") << false << "btClearFiktivnPlanet" << true << 900;
    QTest::newRow("add: Help button") << true << "BitBtn3" << false << 1000;
    QTest::newRow("add: F1 on OK") << true << "BitBtn1" << true << 1000;
    QTest::newRow("add: F1 on a check box") << true << "" << true << 1000;
}

// Both dialogs are made for each row, but help is asked for in only one of them. The row must
// reach its topic without a message, without closing the dialog and without changing a box.
void TestPlanetsDialog::dialogHelp()
{
    QFETCH(bool, addObjects);
    QFETCH(QString, target);
    QFETCH(bool, key);
    QFETCH(int, topic);
    HelpFixture help;
    MessageRecorder recorder;
    // Six objects give the additional dialog check boxes, which the row with an empty target needs
    // for its first box.
    ModelFixture lines(AddObjects(6));
    TPlanetsDialog base;
    TObjectsDialog add;
    add.BuildCheckBoxes(*lines.Model);
    // The casts are needed because the two branches have different types, and ?: does not look for
    // a shared base class by itself.
    QDialog& dlg = addObjects ? static_cast<QDialog&>(add) : static_cast<QDialog&>(base);
    QCOMPARE(HelpContextOf(&dlg), topic);
    // Every part of the additional objects dialog has its topic; in the base one the groups have none.
    QList<QWidget*> marked = add.findChildren<QWidget*>();
    // The additional dialog is checked through all its child widgets. For the base dialog the list
    // is replaced by its five buttons; baseBoxes checks the topic of the boxes.
    if (!addObjects) {
        marked.clear();
        for (const char* name : {"OKBtn", "CancelBtn", "HelpBtn", "btClearRealPlanet", "btClearFiktivnPlanet"})
            marked << base.findChild<QWidget*>(name);
    }
    for (const QWidget* part : marked)
        QVERIFY2(HelpContextOf(part) == topic, part->metaObject()->className());
    // Reads the states in the order findChildren returns them. No box is added or removed in
    // between, so the two lists can be compared item by item.
    const auto boxStates = [&dlg] {
        QList<bool> states;
        for (const QCheckBox* box : dlg.findChildren<QCheckBox*>())
            states << box->isChecked();
        return states;
    };
    const QList<bool> before = boxStates();
    QWidget* widget = target.isEmpty() ? CheckBoxes(add).front() : dlg.findChild<QWidget*>(target);
    QVERIFY(widget);
    QCOMPARE(HelpTopicAskedFrom(widget, key ? HelpAsk::Key : HelpAsk::Click, 1), topic);
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(dlg.isVisible());
    // Help changes no box.
    QCOMPARE(boxStates(), before);
    // Needed for the rows about the additional dialog, where boxStates looks only at that dialog's
    // boxes and would miss a change in the base one.
    QVERIFY(Control<QCheckBox>(base, "cbRapitvina").isChecked());
}

void TestPlanetsDialog::placeWhenShownAgain_data()
{
    QTest::addColumn<bool>("addObjects");  // the additional objects dialog; otherwise the base planets one
    QTest::newRow("base planets: centred again") << false;
    QTest::newRow("additional objects: left where put") << true;
}

// Moves a dialog, hides it and shows it again. The base dialog must return to the centre of the
// screen, while the additional one must keep the place and size that the user gave it.
void TestPlanetsDialog::placeWhenShownAgain()
{
    QFETCH(bool, addObjects);
    TPlanetsDialog base;
    TObjectsDialog add;
    QDialog& dlg = addObjects ? static_cast<QDialog&>(add) : static_cast<QDialog&>(base);
    QVERIFY(ShowActive(dlg));
    QVERIFY(Centred(dlg));
    const QSize size = dlg.size();
    // The shift adds up to 40 + 30 = 70 pixels, far beyond the 2 that Centred allows, so the two
    // outcomes cannot be confused.
    dlg.move(dlg.pos() + QPoint(-40, 30));
    // Read back instead of computed, so the later comparison uses the place the window really got.
    const QPoint moved = dlg.pos();
    QVERIFY(!Centred(dlg));
    // Only the additional dialog is resized, because the base one has a fixed size.
    if (addObjects)
        dlg.resize(size + QSize(50, 20));
    dlg.hide();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(Centred(dlg), !addObjects);
    if (addObjects) {
        QCOMPARE(dlg.pos(), moved);
        QCOMPARE(dlg.size(), size + QSize(50, 20));
    }
}

// Supplies main() with the application object that widgets need, then runs the slots. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlanetsDialog)
#include "tst_planetsdialog.moc"
