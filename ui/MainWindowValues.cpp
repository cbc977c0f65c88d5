// The main window's values panel: the lines' values at the moment under the pointer.
#include "Calendar.h"
#include "HelpService.h"
#include "LineValues.h"
#include "MainWindow.h"
#include "PointerTrack.h"
#include "ValuesPanel.h"
#include "WindowPlaces.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace {
bool Shown(const TValuesPanel* panel)
{
    return panel && !panel->isHidden();
}
}  // namespace

// What the panel needs beside the window's own state; a child of the window.
class TValuesSide : public QObject {
public:
    explicit TValuesSide(TMainWindow* form) : QObject(form), Form(form)
    {
        Update.setSingleShot(true);
        Update.setInterval(0);
        connect(&Update, &QTimer::timeout, this, [this] { Form->ValuesUpdate(); });
    }

    // The chart surface changes its width with the panel's, not only with the window's.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the window is taken down it is a TMainWindow no more, and its children still hear of sizes.
        if (event->type() == QEvent::Resize && qobject_cast<TMainWindow*>(parent()) && watched == Form->ChartSurface) {
            const TChartGeometry was = Form->Model.View.Geometry;
            Form->FitChartToWindow();
            const TChartGeometry& now = Form->Model.View.Geometry;
            if (now.ChartWidth != was.ChartWidth || now.ChartLeft != was.ChartLeft)
                Form->RefreshChart();
        }
        return QObject::eventFilter(watched, event);
    }

    TMainWindow* Form;
    // Moves of the pointer between two passes of the event loop come to one table.
    QTimer Update;
    std::optional<double> PointerJD;  // nothing while the pointer is off the chart
    std::optional<double> ShownJD;    // the moment the panel shows; nothing when it must be computed anew
    int Width = DefaultValuesWidth;
};

void TMainWindow::CreateValuesItem(QMenu* info)
{
    Values = new TValuesSide(this);
    mnValues = info->addAction(QStringLiteral("Значения линий"));
    mnValues->setCheckable(true);
    mnValues->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    mnValues->setStatusTip(QStringLiteral("Панель со значениями всех видимых линий в точке под указателем"));
    MarkHelp(mnValues, Kelvora::Help::ValuesPanel);
    connect(mnValues, &QAction::triggered, this, &TMainWindow::mnValuesClick);
}

void TMainWindow::mnValuesClick(bool shown)
{
    mnValues->setChecked(shown);
    if (!shown) {
        if (Shown(ValuesPanel)) {
            Values->Width = ValuesPanel->width();
            ValuesPanel->hide();
        }
        RefreshChart();
        return;
    }
    if (!ValuesPanel) {
        ValuesPanel = new TValuesPanel(this);
        addDockWidget(Qt::RightDockWidgetArea, ValuesPanel);
        connect(ValuesPanel, &TValuesPanel::Closed, this, [this] {
            Values->Width = ValuesPanel->width();
            mnValues->setChecked(false);
            RefreshChart();
        });
        ChartSurface->installEventFilter(Values);
    }
    ValuesPanel->show();
    resizeDocks({ValuesPanel}, {Values->Width}, Qt::Horizontal);
    Values->ShownJD.reset();
    RefreshChart();
    ValuesUpdate();
}

int TMainWindow::ValuesPanelWidth() const
{
    if (!Shown(ValuesPanel))
        return 0;
    return std::max(0, width() - ChartSurface->width());
}

void TMainWindow::ValuesPointerAt(const std::optional<TDateDan>& date)
{
    if (!Shown(ValuesPanel))
        return;
    Values->PointerJD = date ? std::optional<double>(DateToJD(*date)) : std::nullopt;
    Values->Update.start();
}

void TMainWindow::ValuesPointerLeft()
{
    if (!Shown(ValuesPanel))
        return;
    Values->PointerJD.reset();
    Values->Update.start();
}

void TMainWindow::ValuesChanged()
{
    if (!Shown(ValuesPanel))
        return;
    Values->ShownJD.reset();
    Values->Update.start();
}

void TMainWindow::ValuesUpdate()
{
    if (!Shown(ValuesPanel))
        return;
    const double moment = Values->PointerJD.value_or(DateToJD(Model.View.CurrentDate));
    if (Values->ShownJD == moment)
        return;
    Values->ShownJD = moment;
    ValuesPanel->Show(ComputeLineValues(Model, moment));
}

void TMainWindow::ValuesFromStore()
{
    Registry store(StorePath);
    if (!store.OpenKey())
        return;
    const int desktopWidth = screen() ? screen()->virtualGeometry().width() : 1024;
    const TValuesPlace place = ReadValuesPlace(store, desktopWidth);
    Values->Width = place.Width;
    if (place.Shown)
        mnValuesClick(true);
}

void TMainWindow::ValuesToStore(Registry& store) const
{
    // Never shown in this run: what the store holds still stands.
    if (!ValuesPanel)
        return;
    const bool shown = Shown(ValuesPanel);
    WriteValuesPlace(store, {shown, shown ? ValuesPanel->width() : Values->Width});
}
