// What a screen reader is told: the chart's own interface with its lines, and a name on every control.
#include "ChartAccessible.h"
#include "ControlKit.h"
#include "DateKit.h"
#include "LineCommands.h"
#include "LineValues.h"
#include "MainWindow.h"
#include "TempWorkDir.h"
#include "TwoLineChart.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

namespace {
// The two-line chart of «Проба», born 1.1.2000, from 25.12.1999 at 20 pixels a day, in a shown window.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir)
{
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

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void chartNamesPersonDateAndScale();
    void chartLinesReadTheValues();
    void movesAreAnnounced();
    void comparedPersonsEachHaveTheirLines();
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
    QCOMPARE(ChildTexts(chart, QAccessible::Value), ExpectedValues(*form, DateToJD(Date(1999, 12, 25))));
    QCOMPARE(chart->child(0)->text(QAccessible::Description),
        QStringLiteral("Следующая точка: середина 27.12.1999 00:00:00"));
    QCOMPARE(chart->child(0)->parent(), chart);
    QCOMPARE(chart->indexOfChild(chart->child(1)), 1);
    QVERIFY(!chart->child(2));

    // At the keyboard's point the lines read there, not at the date's midnight.
    QTest::keyClick(&Control<QWidget>(*form, "ChartSurface"), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&Control<QWidget>(*form, "ChartSurface"), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(DateText(form->Model().View.CurrentDate), DateText(Date(1999, 12, 29)));
    const double stop = DateToJD(DateAtHours(1999, 12, 29, 12));
    QCOMPARE(ChildTexts(chart, QAccessible::Value), ExpectedValues(*form, stop));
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
    QCOMPARE(ChildTexts(chart, QAccessible::Name),
        (QStringList{QStringLiteral("Проба: Десять"), QStringLiteral("Проба: Двадцать"),
            QStringLiteral("Борис: Десять"), QStringLiteral("Борис: Двадцать")}));
    QCOMPARE(ChildTexts(chart, QAccessible::Value), ExpectedValues(*form, DateToJD(Date(1999, 12, 25))));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
