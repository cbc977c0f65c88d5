#include "ChartModel.h"
#include "Comparison.h"
#include "DateKit.h"
#include "LineMarkerKit.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"
#include "TimeMoves.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TCompareLayout)
Q_DECLARE_METATYPE(TCompareAxis)

namespace {
// The window on the delivered lines, 1000 × 600, the present moment's mark off so that two paints can be compared.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir)
{
    dir.CopyDeliveredData();
    const QString store = dir.FilePath(QStringLiteral("store"));
    QFile file(store);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    file.close();
    auto form = std::make_unique<TMainWindow>(dir.Path(), store);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    form->mnTekMomentClick(false);
    TInitialData data{QStringLiteral("Анна  1.1.2000"), Date(2000, 1, 1), Date(2001, 3, 1), 0, true};
    form->ApplyInitialData(data);
    return form;
}

TChartPerson Boris()
{
    TChartPerson person;
    person.Name = QStringLiteral("Борис  1.1.2010");
    person.Birth = Date(2010, 1, 1);
    person.Pol = 1;
    person.Pen = StyleDash;
    return person;
}

QWidget* Surface(TMainWindow& form)
{
    return form.findChild<QWidget*>(QStringLiteral("ChartSurface"));
}

QImage Grab(TMainWindow& form)
{
    return Surface(form)->grab().toImage();
}

// How many of a row's pixels across the chart are not white: a zero line paints nearly all of them.
int PaintedAcross(const QImage& image, const TChartGeometry& g, int y)
{
    int painted = 0;
    for (int x = g.ChartLeft; x < g.ChartRight; ++x)
        painted += image.pixel(x, y) != qRgb(255, 255, 255);
    return painted;
}
}  // namespace

class TestComparisonChartWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages.emplace(); }
    void cleanup() { Messages.reset(); }
    void paintsBothPersonsAndReturns_data();
    void paintsBothPersonsAndReturns();
    void statusBarReadsTheAge();
    void movingAndZoomingByAge();

private:
    std::optional<MessageRecorder> Messages;
};

void TestComparisonChartWindow::paintsBothPersonsAndReturns_data()
{
    QTest::addColumn<TCompareLayout>("layout");
    QTest::addColumn<TCompareAxis>("axis");
    QTest::newRow("bands by date") << TCompareLayout::Bands << TCompareAxis::ByDate;
    QTest::newRow("bands by age") << TCompareLayout::Bands << TCompareAxis::ByAge;
    QTest::newRow("overlay by date") << TCompareLayout::Overlay << TCompareAxis::ByDate;
    QTest::newRow("overlay by age") << TCompareLayout::Overlay << TCompareAxis::ByAge;
}

void TestComparisonChartWindow::paintsBothPersonsAndReturns()
{
    QFETCH(TCompareLayout, layout);
    QFETCH(TCompareAxis, axis);
    TempWorkDir dir;
    const auto form = ShowForm(dir);
    QVERIFY(form);
    const QImage single = Grab(*form);
    form->ShowComparison({Boris()}, layout, axis);
    QCOMPARE(form->Model().Persons.size(), size_t(2));
    const QImage compared = Grab(*form);
    QVERIFY(compared != single);
    const TChartGeometry& g = form->Model().View.Geometry;
    // Each band's zero line, the second one dashed in Борис's pen.
    if (layout == TCompareLayout::Bands) {
        for (int band = 0; band < 2; ++band)
            QVERIFY(PaintedAcross(compared, g, BandGeometry(g, band, 2).ChartMidY) > g.ChartWidth / 2);
        // The markers stay with the first person's waves, clear of the second band's.
        for (const auto& line : form->Model().LineList)
            if (line->Data.Visible)
                for (const TShownMarker& marker :
                    {LeftMarkerOf(*form, line->Number), RightMarkerOf(*form, line->Number)})
                    QVERIFY(marker.Rect.center().y() < BandGeometry(g, 1, 2).ChartMidY);
    }
    // The single chart comes back exactly as it was.
    form->ShowOnePerson();
    QCOMPARE(form->Model().Persons.size(), size_t(1));
    QCOMPARE(Grab(*form), single);
    QVERIFY(Messages->Messages.empty());
}

void TestComparisonChartWindow::statusBarReadsTheAge()
{
    TempWorkDir dir;
    const auto form = ShowForm(dir);
    QVERIFY(form);
    auto* date = form->findChild<QLabel*>(QStringLiteral("PanelDate"));
    auto* persons = form->findChild<QLabel*>(QStringLiteral("PanelPersons"));
    QVERIFY(date && persons);
    QVERIFY(persons->isHidden());
    form->ShowComparison({Boris()}, TCompareLayout::Bands, TCompareAxis::ByAge);
    QVERIFY(!persons->isHidden());
    const TChartView& view = form->Model().View;
    const QPoint at(view.Geometry.ChartLeft + view.Mashtab, view.Geometry.ChartMidY);
    QMouseEvent move(
        QEvent::MouseMove, at, Surface(*form)->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Surface(*form), &move);
    // A day after 1.3.2001: Анна has lived 426 days, and Борис is as old on 3.3.2011.
    QCOMPARE(date->text(), QStringLiteral(" День: 426"));
    QCOMPARE(persons->text(), QStringLiteral(" Анна: 2.3.2001  Борис: 3.3.2011"));
    // The navigation panel names the current position's age.
    auto* navigation = form->findChild<QLabel*>(QStringLiteral("PanelNavigation"));
    QVERIFY(navigation);
    QCOMPARE(navigation->text(), QStringLiteral("день 425 · %1 т/д").arg(view.Mashtab));
    // By date the date panel reads the date again, and one person hides the persons' dates.
    form->ShowComparison({Boris()}, TCompareLayout::Bands, TCompareAxis::ByDate);
    QVERIFY(persons->isHidden());
    QApplication::sendEvent(Surface(*form), &move);
    QCOMPARE(date->text(), QStringLiteral(" Дата: 2.3.2001"));
    QVERIFY(navigation->text().startsWith(QStringLiteral("01.03.2001")));
    form->ShowOnePerson();
    QVERIFY(persons->isHidden());
}

void TestComparisonChartWindow::movingAndZoomingByAge()
{
    TempWorkDir dir;
    const auto form = ShowForm(dir);
    QVERIFY(form);
    form->ShowComparison({Boris()}, TCompareLayout::Overlay, TCompareAxis::ByAge);
    auto* navigation = form->findChild<QLabel*>(QStringLiteral("PanelNavigation"));
    QVERIFY(navigation);
    const QImage before = Grab(*form);
    // A day on: Анна is a day older at the current position, and the chart moved with her.
    QVERIFY(form->TimeMoves().Key(Qt::Key_Right, Qt::NoModifier));
    const int scale = form->Model().View.Mashtab;
    QCOMPARE(navigation->text(), QStringLiteral("день 426 · %1 т/д").arg(scale));
    QVERIFY(Grab(*form) != before);
    // Zooming changes the scale around the same age.
    QVERIFY(form->TimeMoves().Key(Qt::Key_Plus, Qt::ControlModifier));
    QVERIFY(form->Model().View.Mashtab != scale);
    QCOMPARE(navigation->text(), QStringLiteral("день 426 · %1 т/д").arg(form->Model().View.Mashtab));
}

QTEST_MAIN(TestComparisonChartWindow)
#include "tst_comparisonchart.moc"
