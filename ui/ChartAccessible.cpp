/*
 * Gives assistive tools a small tree for a painted chart: one node for the surface and a child
 * node for each line shown. MakeChartAccessible records a surface's model and cursor, and
 * ChartFactory builds the surface's node from that record when Qt asks for one. The nodes store no
 * words: each request computes them from the model as it stands. NotifyChartMoved sends the same
 * words out as events after a move.
 */
#include "ChartAccessible.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "KritPointList.h"
#include "KritPoints.h"
#include "LineValues.h"
#include "ShownLanguage.h"

#include <QHash>
#include <QWidget>

namespace {
// The model is pointed to, not copied, so it must outlive the surface's entry in Sources.
struct TChartSource {
    const TChartModel* Model = nullptr;
    TChartCursor Cursor;
};

QHash<const QObject*, TChartSource>& Sources()
{
    static QHash<const QObject*, TChartSource> sources;
    return sources;
}

// Qt offers a factory objects of many classes, so the choice rests on the entry in Sources and not
// on the class name. Null leaves the object to the other factories.
QAccessibleInterface* ChartFactory(const QString& /*className*/, QObject* object)
{
    const auto found = Sources().constFind(object);
    if (found == Sources().cend() || !object->isWidgetType())
        return nullptr;
    return new TChartAccessible(static_cast<QWidget*>(object), *found->Model, found->Cursor);
}

// One line of the chart: no widget of its own, it reads its words from the chart each time it is asked.
class TChartLineAccessible : public QAccessibleInterface {
public:
    TChartLineAccessible(TChartAccessible* chart, int index) : Chart(chart), Index(index) {}

    // Validity follows the chart: with four lines shown, the object for index 4 is invalid, and it
    // becomes valid again when a fifth line returns.
    bool isValid() const override { return Chart->isValid() && Index < Chart->childCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Chart->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return Chart; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    // A line keeps no rectangle of its own and answers with the whole chart's.
    QRect rect() const override { return Chart->rect(); }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        const auto lines = Chart->Lines();
        // The chart may show fewer lines now than when this object was made, so the index is
        // checked at each reading.
        if (Index >= static_cast<int>(lines.size()))
            return {};
        switch (t) {
        case QAccessible::Name:
            return lines[Index].Name;
        case QAccessible::Value:
            return lines[Index].Value;
        case QAccessible::Description:
            return lines[Index].Description;
        default:
            return {};
        }
    }

private:
    TChartAccessible* Chart;
    int Index;
};
}  // namespace

TChartAccessible::TChartAccessible(QWidget* surface, const TChartModel& model, TChartCursor cursor)
    : QAccessibleWidget(surface, QAccessible::Chart), Model(model), Cursor(std::move(cursor))
{
}

// The lines were registered with Qt, which keeps them by id, so they are deleted through that id
// and not directly. They point back at this chart and must not outlive it.
TChartAccessible::~TChartAccessible()
{
    for (QAccessible::Id id : Children)
        QAccessible::deleteAccessibleInterface(id);
}

double TChartAccessible::MomentJD() const
{
    // There are two ways to fall back to the current date: no cursor function was given, or the
    // function has no position to report.
    if (Cursor)
        if (const auto at = Cursor())
            return *at;
    return DateToJD(Model.View.CurrentDate);
}

// Flattens the persons' tables into one list, person by person. A line's place in this list is its
// child index, so childCount, child and the line objects all depend on this order.
std::vector<TChartAccessible::TLineSpeech> TChartAccessible::Lines() const
{
    std::vector<TLineSpeech> lines;
    for (const TPersonValues& person : ComputeShownValues(Model, MomentJD())) {
        for (const TLineValue& row : person.Table.Rows) {
            TLineSpeech line;
            if (Model.Comparing())
                AppendPersonPrefix(line.Name, person.Name);
            line.Name += row.Name;
            // The three texts go into one arg call, which fills all the markers at once, so a
            // percent sign inside a cell is not taken for a marker.
            line.Value = tr("фаза %1, высота %2, %3")
                             .arg(ValuesCellText(row, PhaseColumn), ValuesCellText(row, HeightColumn),
                                 ValuesCellText(row, DirectionColumn));
            line.Description = tr("Следующая точка: %1").arg(ValuesCellText(row, NextColumn));
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

QString TChartAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        QStringList persons;
        for (size_t i = 0; i < Model.Persons.size(); ++i)
            persons << ListedPersonName(Model.Persons[i], static_cast<int>(i));
        return tr("График: %1, текущая дата %2, масштаб %3 пикс. на день")
            .arg(persons.join(QStringLiteral(", ")), ShownDateText(Model.View.CurrentDate))
            .arg(Model.View.Mashtab);
    }
    // Uses the same MomentJD as Lines, so the time spoken here matches the values read. The name
    // above gives the current date even when the keyboard stands elsewhere.
    if (t == QAccessible::Description) {
        TDateDan moment;
        JDToDate(moment, MomentJD());
        return tr("Значения линий на %1; стрелки двигают дату, Ctrl со стрелками ведёт от точки к точке")
            .arg(ValuesMomentText(moment));
    }
    return QAccessibleWidget::text(t);
}

// Counts what the chart shows now. Children can be longer, since lines once made are kept after
// the chart shows fewer.
int TChartAccessible::childCount() const
{
    return static_cast<int>(Lines().size());
}

QAccessibleInterface* TChartAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Lines are made in order up to the one asked for, so that a place in Children equals the
    // line's index: asking for 2 when none exist makes 0, 1 and 2.
    while (static_cast<int>(Children.size()) <= index) {
        auto* line = new TChartLineAccessible(const_cast<TChartAccessible*>(this), static_cast<int>(Children.size()));
        Children.push_back(QAccessible::registerAccessibleInterface(line));
    }
    return QAccessible::accessibleInterface(Children[index]);
}

// Searches only the lines already made, and gives -1 for anything else.
int TChartAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (size_t i = 0; i < Children.size(); ++i)
        if (QAccessible::accessibleInterface(Children[i]) == child)
            return static_cast<int>(i);
    return -1;
}

// Call this before the surface is first asked for its interface, because Qt caches the one it gets
// then. The surface's entry replaces an earlier one for the same surface.
void MakeChartAccessible(QWidget* surface, const TChartModel& model, TChartCursor cursor)
{
    static const bool installed = [] {
        QAccessible::installFactory(ChartFactory);
        return true;
    }();
    (void)installed;
    Sources().insert(surface, {&model, std::move(cursor)});
    // Entries are keyed by address, so one left behind could be matched to a new object made at
    // the same place.
    QObject::connect(surface, &QObject::destroyed, [surface] { Sources().remove(surface); });
}

std::vector<std::unique_ptr<QAccessibleEvent>> ChartMovedEvents(QWidget* surface)
{
    std::vector<std::unique_ptr<QAccessibleEvent>> events;
    events.push_back(std::make_unique<QAccessibleEvent>(surface, QAccessible::NameChanged));
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(surface);
    // Without an interface for the surface, only the name change is reported.
    for (int i = 0; chart && i < chart->childCount(); ++i) {
        auto changed =
            std::make_unique<QAccessibleValueChangeEvent>(surface, chart->child(i)->text(QAccessible::Value));
        // A line has no QObject, so the event names the surface and tells the line by its child
        // number.
        changed->setChild(i);
        events.push_back(std::move(changed));
    }
    return events;
}

void NotifyChartMoved(QWidget* surface)
{
    // Without a listening screen reader the lines' words are not worth making.
    if (!QAccessible::isActive())
        return;
    // The vector owns the events and frees them once all have been sent.
    for (const auto& event : ChartMovedEvents(surface))
        QAccessible::updateAccessibility(event.get());
}
