// What a screen reader is told: the chart's own interface with its lines, and a name on every control.
#include "About.h"
#include "AccessibleNames.h"
#include "ChartAccessible.h"
#include "ChartExportCommand.h"
#include "ChartExportDialog.h"
#include "ComparisonCommands.h"
#include "ComparisonDialog.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DateKit.h"
#include "DateLabelsDialog.h"
#include "HelpViewer.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "LineCommands.h"
#include "LineEditor.h"
#include "LineValues.h"
#include "MainWindow.h"
#include "NoteEditor.h"
#include "ObjectsDialog.h"
#include "PersonBookCommands.h"
#include "PersonBookWindow.h"
#include "PersonCard.h"
#include "PlanetsDialog.h"
#include "ShownLanguage.h"
#include "TempWorkDir.h"
#include "TwoLineChart.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// The two-line chart of «Проба», born 1.1.2000, from 25.12.1999 at 20 pixels a day, in a shown window.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir)
{
    // The chart's files and the store go into the folder before the form is built on it. Null
    // comes back when the window is never exposed, so each test checks the pointer before using
    // it.
    TwoLineChart(dir);
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    auto form = std::make_unique<TMainWindow>(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    form->ApplyInitialData({QStringLiteral("Проба"), Date(2000, 1, 1), Date(1999, 12, 25), 0, true});
    return form;
}

QString DateText(const TDateDan& d)
{
    return QStringLiteral("%1.%2.%3 %4").arg(d.Day).arg(d.Month).arg(d.Year).arg(d.FracHours);
}

QAccessibleInterface* ChartOf(TMainWindow& form)
{
    return QAccessible::queryAccessibleInterface(&Control<QWidget>(form, "ChartSurface"));
}

// The words each line's child should say at a moment, from the values table the values panel shows.
QStringList ExpectedValues(const TMainWindow& form, double momentJD)
{
    // Persons follow one another and each one's rows stay in table order; the chart's children are
    // compared by index, so they have to come in the same order.
    QStringList values;
    for (const auto& person : ComputeShownValues(form.Model(), momentJD))
        for (const auto& row : person.Table.Rows)
            values << QStringLiteral("фаза %1, высота %2, %3")
                          .arg(ValuesCellText(row, PhaseColumn), ValuesCellText(row, HeightColumn),
                              ValuesCellText(row, DirectionColumn));
    return values;
}

QStringList ChildTexts(QAccessibleInterface* chart, QAccessible::Text t)
{
    QStringList texts;
    for (int i = 0; i < chart->childCount(); ++i)
        texts << chart->child(i)->text(t);
    return texts;
}

// Every control of a shown window that a screen reader would hear of, without an accessible name or
// description, as "object name (class): what it lacks".
QStringList NamelessControls(QWidget& window)
{
    // isVisible is false for anything inside a hidden window, and such controls are skipped below,
    // so the window is shown and its events handled before the search. It is hidden again at the
    // end, and a caller that still needs it must show it.
    window.show();
    QApplication::processEvents();
    QStringList nameless;
    // The search goes through all levels but leaves out the window itself. Child dialogs are
    // skipped as windows, so each needs a call of its own.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Buttons count even without a focus policy, as those Qt makes for a tool bar's actions
        // take no keyboard focus.
        const bool interactive = control->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(control);
        if (!interactive || !control->isVisible() || control->isWindow())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        const QString what = QStringLiteral("%1 (%2)").arg(control->objectName(), control->metaObject()->className());
        // A tab bar speaks its tabs' names; Qt gives neither the bar nor its tabs a description.
        std::vector<QAccessibleInterface*> faces{face};
        // A tab bar is replaced by its tabs, which are checked for names only; a bar with no tabs
        // adds nothing to the report.
        const bool tabs = face && face->role() == QAccessible::PageTabList;
        if (tabs) {
            faces.clear();
            for (int i = 0; i < face->childCount(); ++i)
                faces.push_back(face->child(i));
        }
        // A missing interface and a blank name are both reported as a name, and the description is
        // looked at only when there is a name, so one face adds at most one entry.
        for (QAccessibleInterface* one : faces) {
            if (!one || one->text(QAccessible::Name).trimmed().isEmpty())
                nameless << what + QStringLiteral(": name");
            else if (!tabs && one->text(QAccessible::Description).trimmed().isEmpty())
                nameless << what + QStringLiteral(": description");
        }
    }
    window.hide();
    return nameless;
}
}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test; the names and descriptions that later checks
    // expect from captions and hints depend on it.
    void initTestCase() { InstallAccessibleNames(*qApp); }
    void namesFromLabelPlaceholderAndHint();
    void everyControlIsNamed();
    void chartNamesPersonDateAndScale();
    void chartLinesReadTheValues();
    void movesAreAnnounced();
    void comparedPersonsEachHaveTheirLines();
    // Slots run in the order declared here, so a new test belongs above this one.
    void chartSpeaksEnglish();
};

void TestAccessibility::chartNamesPersonDateAndScale()
{
    TempWorkDir dir;
    auto form = ShowForm(dir);
    QVERIFY(form);
    QAccessibleInterface* chart = ChartOf(*form);
    QVERIFY(chart);
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name),
        QStringLiteral("График: Проба, текущая дата 25.12.1999, масштаб 20 пикс. на день"));
    QVERIFY(chart->text(QAccessible::Description).startsWith(QStringLiteral("Значения линий на 25.12.1999 00:00:00")));
    // The chart is reached by Tab and takes the focus, as the moving keys need.
    QVERIFY(Control<QWidget>(*form, "ChartSurface").focusPolicy() & Qt::TabFocus);
    QVERIFY(chart->state().focusable);
}

void TestAccessibility::chartLinesReadTheValues()
{
    TempWorkDir dir;
    auto form = ShowForm(dir);
    QVERIFY(form);
    QAccessibleInterface* chart = ChartOf(*form);
    QCOMPARE(chart->childCount(), 2);
    QCOMPARE(ChildTexts(chart, QAccessible::Name), (QStringList{QStringLiteral("Десять"), QStringLiteral("Двадцать")}));
    // The expected words come from ComputeShownValues and not from fixed text, so the test ties
    // the chart to the values table and holds when the figures change.
    QCOMPARE(ChildTexts(chart, QAccessible::Value), ExpectedValues(*form, DateToJD(Date(1999, 12, 25))));
    QCOMPARE(chart->child(0)->text(QAccessible::Description),
        QStringLiteral("Следующая точка: середина 27.12.1999 00:00:00"));
    // A screen reader walks the tree both ways, so parent and index have to agree with child; an
    // index past the end gives null.
    QCOMPARE(chart->child(0)->parent(), chart);
    QCOMPARE(chart->indexOfChild(chart->child(1)), 1);
    QVERIFY(!chart->child(2));

    // At the keyboard's point the lines read there, not at the date's midnight.
    QTest::keyClick(&Control<QWidget>(*form, "ChartSurface"), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&Control<QWidget>(*form, "ChartSurface"), Qt::Key_Right, Qt::ControlModifier);
    // Two steps with Ctrl end at noon on the 29th. CurrentDate itself still says midnight, so the
    // children's words must not be taken from it alone.
    QCOMPARE(DateText(form->Model().View.CurrentDate), DateText(Date(1999, 12, 29)));
    const double stop = DateToJD(DateAtHours(1999, 12, 29, 12));
    QCOMPARE(ChildTexts(chart, QAccessible::Value), ExpectedValues(*form, stop));
    // Shows that noon and midnight really differ in words; otherwise the check before would pass
    // even for a chart that ignored the hour.
    QVERIFY(ChildTexts(chart, QAccessible::Value) != ExpectedValues(*form, DateToJD(Date(1999, 12, 29))));
    QVERIFY(chart->text(QAccessible::Description).startsWith(QStringLiteral("Значения линий на 29.12.1999 12:00:00")));

    // A hidden line is no child.
    form->Lines().HideLineClick(22);
    QCOMPARE(chart->childCount(), 1);
    QVERIFY(!chart->child(1) || !chart->child(1)->isValid());
}

void TestAccessibility::movesAreAnnounced()
{
    TempWorkDir dir;
    auto form = ShowForm(dir);
    QVERIFY(form);
    QWidget* surface = &Control<QWidget>(*form, "ChartSurface");
    QTest::keyClick(surface, Qt::Key_Right);
    QCOMPARE(ChartOf(*form)->text(QAccessible::Name),
        QStringLiteral("График: Проба, текущая дата 26.12.1999, масштаб 20 пикс. на день"));
    // The chart's name changed, and each line's value, with the words it says now.
    const auto events = ChartMovedEvents(surface);
    QCOMPARE(events.size(), size_t(3));
    QCOMPARE(events[0]->type(), QAccessible::NameChanged);
    QCOMPARE(events[0]->object(), surface);
    const QStringList values = ExpectedValues(*form, DateToJD(Date(1999, 12, 26)));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(events[i + 1]->type(), QAccessible::ValueChanged);
        QCOMPARE(events[i + 1]->child(), i);
        // The cast holds because the type was compared just above, and a failed QCOMPARE leaves
        // the test before it. Events are shifted by one against lines, as event 0 is the chart's
        // name.
        QCOMPARE(static_cast<QAccessibleValueChangeEvent*>(events[i + 1].get())->value().toString(), values[i]);
    }
}

void TestAccessibility::comparedPersonsEachHaveTheirLines()
{
    TempWorkDir dir;
    auto form = ShowForm(dir);
    QVERIFY(form);
    form->ShowComparison(
        {TChartPerson{QStringLiteral("Борис"), Date(2000, 1, 4), 0}}, TCompareLayout::Bands, TCompareAxis::ByDate);
    QAccessibleInterface* chart = ChartOf(*form);
    QVERIFY(chart->text(QAccessible::Name).startsWith(QStringLiteral("График: Проба, Борис, текущая дата")));
    // Two persons with two lines each give four children, the first person's lines before the
    // second's. The person's name stands before the line's when persons are compared; a chart of
    // one person says the line's name alone.
    QCOMPARE(ChildTexts(chart, QAccessible::Name),
        (QStringList{QStringLiteral("Проба: Десять"), QStringLiteral("Проба: Двадцать"),
            QStringLiteral("Борис: Десять"), QStringLiteral("Борис: Двадцать")}));
    QCOMPARE(ChildTexts(chart, QAccessible::Value), ExpectedValues(*form, DateToJD(Date(1999, 12, 25))));
}

void TestAccessibility::namesFromLabelPlaceholderAndHint()
{
    // Fields with no text of their own take their caption, placeholder or hint; what the program set stays.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно"));
    // The caption ends at x 50 on the same row as the field at x 60, so it is taken as the field's
    // name, without the ampersand and the colon.
    auto* caption = new QLabel(QStringLiteral("&Год:"), &window);
    caption->setGeometry(10, 10, 40, 20);
    auto* year = new QLineEdit(&window);
    year->setGeometry(60, 10, 60, 20);
    auto* over = new QLabel(QStringLiteral("Период"), &window);
    over->setGeometry(10, 50, 60, 16);
    auto* period = new QLineEdit(&window);
    period->setGeometry(10, 70, 60, 20);
    // This field and the next two stand away from the labels, so that no caption is near enough to
    // supply the name.
    auto* typed = new QLineEdit(&window);
    typed->setGeometry(300, 150, 60, 20);
    typed->setPlaceholderText(QStringLiteral("Имя или дата"));
    auto* hinted = new QLineEdit(&window);
    hinted->setGeometry(300, 250, 60, 20);
    hinted->setToolTip(QStringLiteral("Время рождения"));
    auto* named = new QLineEdit(&window);
    named->setGeometry(300, 350, 60, 20);
    named->setAccessibleName(QStringLiteral("Своё имя"));
    // The label is far from its field at the lower left, so only setBuddy can link the two.
    auto* buddy = new QLabel(QStringLiteral("Ме&сяц"), &window);
    buddy->setGeometry(500, 10, 40, 20);
    auto* month = new QLineEdit(&window);
    month->setGeometry(10, 400, 60, 20);
    buddy->setBuddy(month);
    window.show();
    QApplication::processEvents();
    const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    const auto description = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    };
    QCOMPARE(name(year), QStringLiteral("Год"));
    // A name from a caption is extended by the window's title for the description, while the
    // hinted field further down has its hint alone as the description.
    QCOMPARE(description(year), QStringLiteral("Год — Окно"));
    QCOMPARE(name(period), QStringLiteral("Период"));
    QCOMPARE(name(typed), QStringLiteral("Имя или дата"));
    QCOMPARE(name(hinted), QStringLiteral("Время рождения"));
    QCOMPARE(description(hinted), QStringLiteral("Время рождения"));
    QCOMPARE(name(named), QStringLiteral("Своё имя"));
    QCOMPARE(name(month), QStringLiteral("Месяц"));
}

void TestAccessibility::everyControlIsNamed()
{
    TempWorkDir dir;
    auto form = ShowForm(dir);
    QVERIFY(form);
    form->mnValuesClick(true);
    QCOMPARE(NamelessControls(*form), QStringList());
    // NamelessControls hid the form, so it is shown again before its dialogs are checked.
    form->show();
    // Both live on the stack with the form as parent. Declared after it, they are destroyed first
    // and leave its children, so the form does not delete them a second time.
    TPersonCard card(form.get());
    TObjectsDialog objects(form.get());
    objects.BuildCheckBoxes(form->Model());
    const std::vector<std::pair<const char*, QWidget*>> windows{
        {"initial data", &form->StartDanDialog()},
        {"date labels", &form->DataViewDialog()},
        {"note editor", &form->SaveInfoPointDialog()},
        {"line editor", &form->AddLineDialog()},
        {"planets", &form->SetPaintPlanetDialog()},
        {"interval", &form->ViewKritPointDialog()},
        {"about", &form->AboutDialog()},
        {"person book", &form->PersonBook().Dialog()},
        {"comparison", &form->Comparison().Dialog()},
        {"chart export", &form->ChartExport().Dialog()},
        {"help", HelpWindow()},
        {"person card", &card},
        {"objects", &objects},
    };
    // Findings from all the windows are gathered before the check, so one run names every gap with
    // its window's title.
    QStringList nameless;
    for (const auto& [title, window] : windows)
        for (const QString& control : NamelessControls(*window))
            nameless << QString::fromUtf8(title) + QStringLiteral(": ") + control;
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("; "))));
    form->mnListKritPointClick();
    QVERIFY(form->CritPointsWindow());
    // Pressed first so that the controls it opens are visible and get checked.
    Control<QToolButton>(*form->CritPointsWindow(), "sbFilters").click();
    const QStringList inList = NamelessControls(*form->CritPointsWindow());
    QVERIFY2(inList.isEmpty(), qPrintable(inList.join(QStringLiteral("; "))));
}

// The last of the tests: the English translator stays installed beside the Russian plurals once it was loaded.
void TestAccessibility::chartSpeaksEnglish()
{
    TempWorkDir dir;
    auto form = ShowForm(dir);
    QVERIFY(form);
    InstallTranslations(*QCoreApplication::instance(), TLanguage::English);
    QAccessibleInterface* chart = ChartOf(*form);
    // The texts are copied and Russian is restored before anything is compared, because a failed
    // QCOMPARE returns at once and would leave English installed.
    const QString name = chart->text(QAccessible::Name);
    const QString value = chart->child(0)->text(QAccessible::Value);
    const QString next = chart->child(0)->text(QAccessible::Description);
    InstallTranslations(*QCoreApplication::instance(), TLanguage::Russian);
    QCOMPARE(name, QStringLiteral("Chart: Проба, current date 12/25/1999, scale 20 px per day"));
    QVERIFY2(
        value.startsWith(QStringLiteral("phase ")) && value.contains(QStringLiteral(", height ")), qPrintable(value));
    QVERIFY2(next.startsWith(QStringLiteral("Next point: ")), qPrintable(next));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
