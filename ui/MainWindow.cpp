/*
 * Runs the main window: it builds the menus, the chart surface and the bar on it, passes the
 * user's actions to dialogs and command objects, and keeps the picture in step with the Chart
 * model. A change of data, scale, font or labels is put into the model and ends in RefreshChart,
 * which places geometry, labels and markers anew and then tells the helpers that follow the chart.
 * TChartSurface paints what the window holds and offers the mouse first to the markers, then to
 * the labels, then to the chart itself. The constructor's order matters, because later steps use
 * what earlier ones made. On closing, the question about unsaved changes comes before the window
 * places are stored.
 */
#include "MainWindow.h"

#include "About.h"
#include "Calendar.h"
#include "ChartExportCommand.h"
#include "ChartPaint.h"
#include "ChartPicture.h"
#include "ChartPrint.h"
#include "ChartPrintCommand.h"
#include "CoincidenceMarks.h"
#include "ComparisonCommands.h"
#include "Constants.h"
#include "CritPointsWindow.h"
#include "DateLabelsDialog.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "KelvoraError.h"
#include "LanguageCommands.h"
#include "LineCommands.h"
#include "LineEditor.h"
#include "MarkerLayer.h"
#include "MarkerLayout.h"
#include "Messages.h"
#include "NavigationBar.h"
#include "NoteEditor.h"
#include "PersonBookCommands.h"
#include "PlanetsDialog.h"
#include "PointWindowsCommand.h"
#include "PointerTrack.h"
#include "QtText.h"
#include "TimeMoves.h"
#include "UpcomingCommands.h"
#include "ValuesSide.h"
#include "WindowPlaces.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

using namespace Kelvora;

namespace {
constexpr int StatusBarHeight = 30;
constexpr int WindowFontPixels = 18;

QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, const QString& hint,
    int helpContext = Help::None)
{
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    action->setStatusTip(hint);
    // An item left at Help::None has no topic of its own; MenuHelpContext then looks further out
    // for one.
    MarkHelp(action, helpContext);
    return action;
}

// Qt sends ShortcutOverride before it looks for a shortcut and KeyPress when none takes the key,
// so both types count. Only the bare key passes: Ctrl+F1 or Shift+F1 does not.
bool IsHelpKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
}

QLabel* AddPanel(QHBoxLayout* layout, const QString& name, const QString& caption)
{
    auto* panel = new QLabel(caption);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(panel);
    return panel;
}

// The dialog in the slot, made there from the arguments the first time it is asked for.
template <class Dialog, class... Args> Dialog& MadeOnce(Dialog*& slot, Args&&... args)
{
    // The arguments count only on the first call. Later calls return the same dialog as it was
    // last left, so whoever shows it has to fill in what may have changed.
    if (!slot)
        slot = new Dialog(std::forward<Args>(args)...);
    return *slot;
}

constexpr int MinChartFontSize = 4;
constexpr int MaxChartFontSize = 30;
}  // namespace

TMainWindow::TMainWindow(const QString& workDir, const QString& storePath, QWidget* parent)
    : QMainWindow(parent), Chart(workDir)
{
    setWindowTitle(tr("Ксантира"));
    MarkHelp(this, Help::MainWindow);
    // The surface comes first because the coincidence marks, the values side, the line commands
    // and the status bar are all given it.
    ChartSurface = new TChartSurface(this);
    ChartSurface->setObjectName(QStringLiteral("ChartSurface"));
    setCentralWidget(ChartSurface);
    resize(625, 302 + menuBar()->sizeHint().height());
    Coincidences = new TCoincidenceMarks(Chart, storePath, this);
    connect(Coincidences, &TCoincidenceMarks::Changed, ChartSurface, qOverload<>(&QWidget::update));
    ConnectValuesSide();
    Language = new TLanguageCommands(this, storePath);
    Upcoming = new TUpcomingCommands(Chart, this, storePath);
    // The two dialogs are passed as functions, so that they are still built only when a line
    // command first asks for one.
    LineCmds = std::make_unique<TLineCommands>(Chart,
        TLineCommandsSource{this, ChartSurface, [this]() -> TLineEditor& { return AddLineDialog(); },
            [this]() -> TPlanetsDialog& { return SetPaintPlanetDialog(); }, [this] { RefreshChart(); },
            [this] { FormMouseUp(); }},
        nullptr);
    // The helpers above put their own items into the menus and so have to exist by now. The status
    // bar has to stand before FormCreate, which measures its panels and fits the chart to its
    // height.
    CreateMenus();
    CreateStatusBar();
    FormCreate(storePath);
    CreateTimeItems();
    CreatePointWindowsItem();
    Values->FromStore(StorePath);
    connect(Upcoming, &TUpcomingCommands::DayChosen, Time, &TTimeMoves::MoveTo);
    StartMoment = QDateTime::currentDateTime();
    // The list window takes the chart, its font and the store path, so it can open only after
    // FormCreate has set them.
    if (ShowKritPointAtStart)
        mnListKritPointClick();
    Upcoming->StartUp();
}

TInitialDataDialog& TMainWindow::StartDanDialog()
{
    // Not left to MadeOnce, because a new dialog also needs its start moment and its link to the
    // person book, each given once. StartMoment was taken when the window was made, so a dialog
    // first opened an hour later still begins from that earlier time.
    if (!StartDanDlg) {
        StartDanDlg = new TInitialDataDialog(this);
        StartDanDlg->FormCreate(StartMoment);
        PersonBook().Connect(*StartDanDlg);
    }
    return *StartDanDlg;
}

TDateLabelsDialog& TMainWindow::DataViewDialog()
{
    return MadeOnce(DataView, this);
}

TNoteEditor& TMainWindow::SaveInfoPointDialog()
{
    return MadeOnce(SaveInfoPoint, Chart, this);
}

TLineEditor& TMainWindow::AddLineDialog()
{
    return MadeOnce(AddLine, Chart.WorkDir, this);
}

TPlanetsDialog& TMainWindow::SetPaintPlanetDialog()
{
    return MadeOnce(SetPaintPlanet, this);
}

TIntervalDialog& TMainWindow::ViewKritPointDialog()
{
    return MadeOnce(ViewKritPoint, this);
}

TAboutBox& TMainWindow::AboutDialog()
{
    return MadeOnce(AboutBox, this);
}

// Defined where the types held by the unique_ptr members are complete, which deleting them
// requires.
TMainWindow::~TMainWindow() = default;

void TMainWindow::CreateMenus()
{
    QMenu* input = menuBar()->addMenu(tr("&Ввод"));
    input->menuAction()->setStatusTip(tr("Ввод и изменение данных"));
    MarkHelp(input->menuAction(), Help::InputMenu);
    connect(AddItem(input, tr("&Начальные данные"), Qt::Key_F2,
                tr("Ввод начальной и текущей даты, расположения текущей точки на экране"), Help::DateEnter),
        &QAction::triggered, this, &TMainWindow::DateEnterClick);
    connect(AddItem(input, tr("&Масштаб"), Qt::Key_F3, tr("Задание масштаба изображения")), &QAction::triggered, this,
        &TMainWindow::MashtabClick);
    input->addSeparator();
    connect(AddItem(input, tr("&Печать"), Qt::Key_F5, tr("Печать графиков"), Help::Print), &QAction::triggered, this,
        &TMainWindow::PrintClick);
    connect(ChartExport().AddMenuItem(input), &QAction::triggered, this, &TMainWindow::mnExportChartClick);
    // Ctrl+F1 belongs to this separator, so it does nothing.
    input->addSeparator();
    QAction* exit = AddItem(input, tr("&Выход"), QKeySequence(Qt::ALT | Qt::Key_F4), tr("Выход из программы"));
    connect(exit, &QAction::triggered, this, &TMainWindow::CloseClick);

    QMenu* edit = menuBar()->addMenu(tr("&Редактирование"));
    edit->menuAction()->setStatusTip(tr("Редактирование данных"));
    Lines().AddVisibilityItems(edit);
    edit->addSeparator();
    connect(AddItem(edit, tr("&Дата событий"), Qt::Key_F7, tr("Прорисовка даты возле критических точек")),
        &QAction::triggered, this, &TMainWindow::mnDataOnMonitorClick);
    connect(AddItem(edit, tr("&Шрифт"), QKeySequence(), tr("Шрифт для русского текста")), &QAction::triggered, this,
        &TMainWindow::mnSetFontClick);
    edit->addSeparator();
    Lines().AddLineItems(edit);
    edit->addSeparator();
    connect(AddItem(edit, tr("&Сохранить настройки"), QKeySequence(),
                tr("Сохранение всех изменений, произведенных в программе")),
        &QAction::triggered, this, &TMainWindow::mnSaveParamClick);
    // The marks put their own item into this menu, so they have to be made before it.
    Coincidences->CreateItem(edit);

    QMenu* info = menuBar()->addMenu(tr("&Информация"));
    connect(AddItem(info, tr("&Список критических точек"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                tr("Вызов окна, в котором можно просмотреть список критических точек")),
        &QAction::triggered, this, &TMainWindow::mnListKritPointClick);
    connect(AddItem(info, tr("&Изменение информации по  точкам"), QKeySequence(Qt::CTRL | Qt::Key_F3),
                tr("Изменение информации по критическим точкам")),
        &QAction::triggered, this, &TMainWindow::mnSetInfoPointClick);
    Values->CreateItem(info);
    Upcoming->CreateItem(info);

    QMenu* help = menuBar()->addMenu(tr("?"));
    help->menuAction()->setStatusTip(tr("Помощь в работе"));
    connect(AddItem(help, tr("&О программе"), QKeySequence(), tr("О программе")), &QAction::triggered, this,
        &TMainWindow::mnAboutClick);
    connect(AddItem(help, tr("&Ксантира"), QKeySequence(), QString(), Help::Kelvora), &QAction::triggered, this,
        [this] { mnHelpClick(Help::Kelvora); });
    connect(AddItem(help, tr("&Справка"), Qt::Key_F1, tr("Получение справки о работе программы"), Help::MainWindow),
        &QAction::triggered, this, [this] { mnHelpClick(Help::MainWindow); });
    Language->CreateItems(help);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(tr("Начальные данные"), this, &TMainWindow::DateEnterClick);
    PopupMenu1->addAction(tr("Масштаб"), this, &TMainWindow::MashtabClick);
    PopupMenu1->addAction(tr("Печать"), this, &TMainWindow::PrintClick);
    PopupMenu1->addAction(tr("Прорисовка"), LineCmds.get(), &TLineCommands::mnSetVisibleClick);
    // The menu takes the release of the button that opened it.
    connect(PopupMenu1, &QMenu::aboutToHide, this, &TMainWindow::FormMouseUp);

    // The search goes down through submenus as well. It finds only the menus present now; one made
    // later is not caught by this loop and gets no F1 handling from it.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->installEventFilter(this);

    // F10 opens the menu bar as desktop programs do, for a keyboard that has no handy Alt.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(Qt::Key_F10);
    // On an empty bar value(0) gives a null action instead of reading past the end.
    connect(menuKey, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    // The action sits in no menu, so its shortcut works only because the window itself holds it.
    addAction(menuKey);
}

int TMainWindow::MenuHelpContext(const QMenu* menu) const
{
    // An item without a topic of its own takes its menu's, and at last the window's.
    if (const QAction* item = menu->activeAction(); item && HelpContextOf(item) != Help::None)
        return HelpContextOf(item);
    // A submenu has the menu around it as its parent, so the walk goes outward and ends where the
    // cast meets the menu bar. For example, "Масштаб" in the first menu has no topic, and F1 on it
    // gives that menu's Help::InputMenu.
    for (const QMenu* open = menu; open; open = qobject_cast<const QMenu*>(open->parentWidget()))
        if (HelpContextOf(open->menuAction()) != Help::None)
            return HelpContextOf(open->menuAction());
    return HelpContextOf(this);
}

void TMainWindow::MenuHelp(QMenu* menu)
{
    // Read before the menus close, since the answer depends on which item is highlighted.
    const int context = MenuHelpContext(menu);
    // The menu gives way to the help window.
    for (QMenu* open = menu; open; open = qobject_cast<QMenu*>(open->parentWidget()))
        open->close();
    mnHelpClick(context);
}

void TMainWindow::CreateStatusBar()
{
    // The bar is a child of the chart surface, held at its lower edge by the stretch above it. It
    // therefore covers part of the surface, which is why FitChartToWindow passes its height along.
    Panel1 = new QFrame(ChartSurface);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(StatusBarHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    // Opaque, so that a text changed in the bar does not draw the whole chart again beneath it.
    Panel1->setAutoFillBackground(true);
    QFont windowFont = Panel1->font();
    windowFont.setPixelSize(WindowFontPixels);
    Panel1->setFont(windowFont);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(1);
    PanelDate = AddPanel(bar, QStringLiteral("PanelDate"), tr(" Дата:"));
    PanelTime = AddPanel(bar, QStringLiteral("PanelTime"), tr(" Время:"));
    PanelPersons = AddPanel(bar, QStringLiteral("PanelPersons"), QString());
    PanelPersons->hide();
    PanelContext = AddPanel(bar, QStringLiteral("PanelContext"), QString());
    // With its size hint ignored, a long hint or line name cannot widen the window; the panel just
    // takes the room the others leave.
    PanelContext->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Lets eventFilter see a double click on the date or the time, which opens the initial data
    // dialog.
    PanelDate->installEventFilter(this);
    PanelTime->installEventFilter(this);
    bar->setStretchFactor(PanelContext, 1);
    auto* column = new QVBoxLayout(ChartSurface);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(Panel1);
}

void TMainWindow::FormCreate(const QString& storePath)
{
    StorePath = storePath;
    Chart.ReadScaleSettings();
    Registry store(storePath);
    store.OpenKey();
    // The window gets its place before the chart is fitted, because the chart's width is taken
    // from the window's.
    PlaceFromStore(store);
    FitChartToWindow();
    Chart.Person().Pol = 0;
    Chart.LastLineNumber = 0;
    // LoadLines has returned before the loop starts, so the pointers are taken from the finished
    // set of lines and not while it is still growing.
    std::vector<const TLine*> loaded;
    for (int n : Chart.LoadLines())
        loaded.push_back(Chart.FindLine(n));
    Lines().AddLines(loaded);
    SetPanelWidths();
    Chart.SetDatesToNow();
    Chart.ReadDisplaySettings();
    // ChartFontOf builds the font from the chart's settings, so they have to be read first.
    Font = ChartFontOf(Chart);
    Chart.LoadInfoPoints();
    // Asked for after the lines, the settings and the notes have been read, so that a problem
    // recorded in one of these steps can still be reported.
    for (const QString& problem : Chart.UnreadableFiles())
        ShowError(problem, Help::None);
    // Cleared once loading is over, so that FormCloseQuery asks only about changes made from here
    // on.
    Chart.Modified = false;
    Lines().EnableAddObjectsItem();
    Coincidences->ReadFromStore(store);
}

void TMainWindow::PlaceFromStore(Registry& store)
{
    bool showKritPoints = false;
    // The virtual geometry spans all the screens joined in one desktop, so a place on a second
    // screen can count too.
    const QRect desktop = screen() ? screen()->virtualGeometry() : QRect(0, 0, 1024, 768);
    const auto place = ReadWindowPlace(store, MainWindowPlaceKeys, desktop);
    // Both the place and the flag have to be in the store. With either one missing the window
    // takes the whole screen, as on a first start.
    if (place && store.ReadBool(KritPointShowKey, showKritPoints)) {
        SetOuterGeometry(*place);
        // The critical points window needs the dialogs, which come right after the main window.
        ShowKritPointAtStart = showKritPoints;
        return;
    }
    const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    SetOuterGeometry(QRect(0, 0, screenRect.width(), screenRect.height()));
}

// Before the window has a frame the margins are empty and the inner size comes out as the outer
// one, so the rectangle is kept and showEvent applies it again. With margins of 8 left, 31 top, 8
// right and 8 bottom, an outer 800 by 600 gives an inner 784 by 561. The corner needs no
// correction, because move already counts the frame; the lower bound of 1 keeps a tiny stored
// place from giving an empty window.
void TMainWindow::SetOuterGeometry(const QRect& outer)
{
    PlacedOuter = outer;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    move(outer.topLeft());
    resize(std::max(1, outer.width() - frame.left() - frame.right()),
        std::max(1, outer.height() - frame.top() - frame.bottom()));
}

void TMainWindow::SetPanelWidths()
{
    const QFontMetrics metrics(PanelDate->font());
    const int frame = 2 * PanelDate->frameWidth();
    // Another language's words take at least the room the Russian ones do, whatever the panels then say.
    const auto room = [&metrics, frame](const char* russian) {
        return std::max(metrics.horizontalAdvance(QString::fromUtf8(russian)), metrics.horizontalAdvance(tr(russian)))
            + frame;
    };
    // Of a fixed size both ways, a panel's new text lays out neither the bar nor the window: the pointer changes
    // them at every move.
    const QMargins margins = Panel1->layout()->contentsMargins();
    // What the bar's height leaves inside its own frame and margins: 30 - 2 * 1 - 1 - 1 = 26
    // pixels.
    const int height = StatusBarHeight - 2 * Panel1->frameWidth() - margins.top() - margins.bottom();
    // The sample texts are only measured, never shown. The widths follow the bar's font, which
    // CreateStatusBar has to set first.
    PanelDate->setFixedSize(room(QT_TR_NOOP(" Дата: 29.12.2000_")), height);
    PanelTime->setFixedSize(room(QT_TR_NOOP(" Время: 24.60_")), height);
}

// Works from the window's outer width, the surface's height and the bar's height. It only stores
// the new geometry; placing labels and markers by it and painting are left to the caller.
void TMainWindow::FitChartToWindow()
{
    // The values panel, when shown, takes its width from the chart.
    Chart.SetGeometry(
        ComputeGeometry(frameGeometry().width() - Values->PanelWidth(), ChartSurface->height(), Panel1->height()));
}

void TMainWindow::RebuildDateLabels()
{
    Labels.Rebuild(Chart, Font, ChartSurface);
}

void TMainWindow::FormActivate()
{
    // The geometry comes first, since the labels and markers placed below depend on it.
    FitChartToWindow();
    RebuildDateLabels();
    Lines().LayoutMarkers(LeftEdge);
    Lines().LayoutMarkers(RightEdge);
}

void TMainWindow::CreatePointWindowsItem()
{
    PointWindowsCmd = new TPointWindowsCommand(Chart, this);
    // The menu is found by its translated caption, which has to stay the same as in CreateMenus,
    // ampersand included, or no item is added. The search also has to run in the same language the
    // menus were built in.
    for (QAction* item : menuBar()->actions())
        if (item->text() == tr("&Редактирование"))
            PointWindowsCmd->CreateItem(item->menu());
    connect(PointWindowsCmd, &TPointWindowsCommand::Changed, this, [this] {
        RefreshChart();
        // The list window does not exist until it is first opened; after that it has to be shown
        // anew, because its list depends on the changed settings.
        if (KritPointWindow)
            KritPointWindow->ShowAgain();
    });
}

// The single way to bring the picture up to date after a change of the model. Values and
// Coincidences are used unchecked and so have to exist before the first call, while Upcoming and
// Navigation may still be null.
void TMainWindow::RefreshChart()
{
    FormActivate();
    Lines().ShowMarkersOfVisibleLines();
    Coincidences->Update();
    // This only asks for a paint and returns, so the helpers below normally hear of the change
    // before the chart is drawn.
    ChartSurface->update();
    Values->ChartChanged();
    if (Upcoming)
        Upcoming->ChartChanged();
    if (Navigation)
        Navigation->ChartChanged();
}

int TMainWindow::StepTextWidth() const
{
    // Measured anew at each call, so it follows a changed font. FormPaint and PrintScene both use
    // it, which gives the page the same step as the screen.
    return QFontMetrics(Font, ChartSurface).horizontalAdvance(QStringLiteral("25."));
}

void TMainWindow::FormPaint(QPainter& canvas)
{
    // Painted from the bottom up: the bands first, so that they do not cover the chart, then the
    // chart, then the date labels. The surface adds the markers afterwards.
    PaintCoincidences(canvas, Chart.View.Geometry, Coincidences->Bands(), ChartSurface->rect(), 1, 1);
    // Where the screen has finer pixels than the window's, the waves follow them instead of whole window pixels.
    const TWaveDrawing waves = ChartSurface->devicePixelRatioF() > 1 ? TWaveDrawing::Smooth : TWaveDrawing::Columns;
    PaintChart(canvas, Chart, Font, StepTextWidth(), ChartSurface->rect(), 1, 1, waves);
    Labels.Paint(canvas);
}

void TMainWindow::FormMouseMove(int X, int /*Y*/)
{
    // Where the pointer is over no date, the panels keep their last text, but the values side is
    // still told, with an empty date.
    const auto date = DateUnderPointer(Chart.View, X);
    if (date) {
        const bool byAge = Chart.Comparing() && Chart.View.Axis == TCompareAxis::ByAge;
        // The age is read without a test, which relies on there being one wherever a date was
        // found.
        PanelDate->setText(
            byAge ? PanelAgeText(*AgeUnderPointer(Chart.View, Chart.Person(), X)) : PanelDateText(*date));
        PanelTime->setText(PanelTimeText(*date));
        if (byAge)
            PanelPersons->setText(PersonDatesUnderPointer(Chart, X).value_or(QString()));
    }
    Values->PointerAt(date);
}

void TMainWindow::ShowComparison(const std::vector<TChartPerson>& others, TCompareLayout layout, TCompareAxis axis)
{
    Chart.SetComparedPersons(others);
    Chart.View.Layout = layout;
    Chart.View.Axis = axis;
    // Comparing is asked only after the persons and the axis are set, since both decide whether
    // the persons panel is needed.
    ShowPersonsPanel(Chart.Comparing() && axis == TCompareAxis::ByAge);
    RefreshChart();
}

void TMainWindow::ShowOnePerson()
{
    Chart.ShowOnePerson();
    ShowPersonsPanel(false);
    RefreshChart();
}

void TMainWindow::ShowPersonsPanel(bool shown)
{
    // Emptied even when it is about to be shown, so that dates from an earlier comparison do not
    // stand there until the pointer moves.
    PanelPersons->clear();
    PanelPersons->setVisible(shown);
    RefreshChart();
    // The panels move at once, so that the next paint already has them where they go.
    Panel1->layout()->activate();
}

void TMainWindow::FormMouseDown(int X, int Y)
{
    // The text stays until FormMouseUp clears it. A press that meets no line leaves the panel as
    // it was.
    if (const auto text = LineUnderPointer(Chart, X, Y))
        PanelContext->setText(*text);
}

void TMainWindow::FormMouseUp()
{
    PanelContext->clear();
}

void TMainWindow::DateEnterClick()
{
    TInitialDataDialog& dialog = StartDanDialog();
    // The dialog lives on between uses, so the position is set from the chart before each showing.
    dialog.ShowCurrentDatePos(Chart.View.CurrentDatePos);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyInitialData(dialog.Entered());
    PersonBook().StoreEnteredPerson();
}

void TMainWindow::ApplyInitialData(const TInitialData& data)
{
    Chart.SetInitialData(data);
    setWindowTitle(tr("Ксантира - %1").arg(data.Title));
    RefreshChart();
}

void TMainWindow::MashtabClick()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Изменение масштаба"), tr("Новый масштаб"), QLineEdit::Normal,
        QString::number(Chart.View.Mashtab), &ok);
    if (ok)
        ApplyMashtabText(text);
}

void TMainWindow::ApplyMashtabText(const QString& text)
{
    const auto scale = ParseMashtab(View(text));
    if (!scale) {
        ShowMessage({tr("Введено неверное значение"), tr("Ошибка!!!"), MsgIcon::None, MsgButtons::Ok, Help::None});
        return;
    }
    // An unchanged scale ends here, without touching the model or drawing again.
    if (*scale == Chart.View.Mashtab)
        return;
    Chart.SetMashtab(*scale);
    RefreshChart();
}

void TMainWindow::mnSetFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, Font, this, QString(), QFontDialog::ScalableFonts);
    if (ok)
        ApplyChartFont(font);
}

void TMainWindow::mnDataOnMonitorClick()
{
    TDateLabelsDialog& dialog = DataViewDialog();
    dialog.Fill(Chart.flData, Chart.FormatData, Chart.FontDataSize);
    if (dialog.exec() == QDialog::Accepted)
        ApplyDateLabelSettings(dialog.Settings());
}

void TMainWindow::ApplyDateLabelSettings(const TDateLabelSettings& settings)
{
    Chart.flData = settings.LabelsOn;
    Chart.SetFontDataSize(settings.FontSize);
    Chart.FormatData = settings.FormatData;
    // Makes FormCloseQuery ask about saving when the window closes.
    Chart.Modified = true;
    RefreshChart();
}

void TMainWindow::ApplyChartFont(const QFont& font)
{
    // Only the face and the size are taken over; colour and effects stay out of the chart.
    const int size =
        std::clamp(font.pointSize() > 0 ? font.pointSize() : Chart.FontSize, MinChartFontSize, MaxChartFontSize);
    // A font sized in pixels reports a point size of -1, and the chart then keeps its former size.
    // A choice of 72 points becomes 30, one of 2 becomes 4. Font is changed in place because the
    // print command holds a pointer to it.
    Font = QFont(font.family(), size);
    Chart.FontName = font.family();
    Chart.FontSize = size;
    Chart.Modified = true;
    RefreshChart();
}

void TMainWindow::CloseClick()
{
    close();
}

void TMainWindow::mnSetInfoPointClick()
{
    TNoteEditor& dialog = SaveInfoPointDialog();
    // The editor is kept between uses, so its objects are loaded before each showing and not just
    // when it is made.
    dialog.LoadObjects();
    dialog.exec();
}

void TMainWindow::mnCoincidencesClick(bool on)
{
    Coincidences->SetOn(on);
}

void TMainWindow::mnValuesClick(bool shown)
{
    Values->SetShown(shown);
}

void TMainWindow::ConnectValuesSide()
{
    Values = new TValuesSide(Chart, this, ChartSurface);
    connect(Values, &TValuesSide::ChartRoomChanged, this, &TMainWindow::RefreshChart);
    connect(Values, &TValuesSide::SurfaceResized, this, [this] {
        // While the window is taken down it is a TMainWindow no more, and its children still hear of sizes.
        if (!qobject_cast<TMainWindow*>(static_cast<QObject*>(this)))
            return;
        // Has to be a copy: a reference would change along with the geometry, and the comparison
        // below would never find a difference.
        const TChartGeometry was = Chart.View.Geometry;
        FitChartToWindow();
        const TChartGeometry& now = Chart.View.Geometry;
        // Refreshing only on a real change of width or left edge keeps a resize that alters
        // neither from doing the whole work again.
        if (now.ChartWidth != was.ChartWidth || now.ChartLeft != was.ChartLeft)
            RefreshChart();
    });
}

void TMainWindow::mnListKritPointClick()
{
    // The window and its link to the coincidence filters are made together and once; later calls
    // only bring the same window forward.
    if (!KritPointWindow) {
        KritPointWindow = new TCritPointsWindow(Chart, Font, ViewKritPointDialog(), StorePath, this);
        Coincidences->FollowFilters(&KritPointWindow->FilterRow());
    }
    KritPointWindow->show();
    // An open window may lie behind the others, where show alone would change nothing.
    KritPointWindow->raise();
    KritPointWindow->activateWindow();
}

void TMainWindow::mnHelpClick(int context)
{
    ShowHelpTopic(this, context);
}

void TMainWindow::mnAboutClick()
{
    AboutDialog().exec();
}

TChartPrintCommand& TMainWindow::ChartPrint()
{
    // The surface size, the bar height and the scene are passed as functions, so each print reads
    // them as they are then and not as they were when the command was made.
    if (!ChartPrintCmd)
        ChartPrintCmd = std::make_unique<TChartPrintCommand>(
            TChartPrintSource{this, &Chart, &Font, [this] { return ChartSurface->size(); },
                [this] { return Panel1->height(); }, [this] { return PrintScene(); }});
    return *ChartPrintCmd;
}

void TMainWindow::PrintClick()
{
    ChartPrint().Run();
}

void TMainWindow::PrintChart(QPrinter& printer)
{
    ChartPrint().Print(printer);
}

TChartPrintScene TMainWindow::PrintScene()
{
    // A hidden window hears of a new size only when shown again; the page shows the size it has now.
    FitChartToWindow();
    // The bands follow the geometry the window has now.
    Coincidences->Update();
    // Filled only after the geometry and the bands are up to date. Title, labels and markers
    // travel in the scene, so the print command needs no access to the window's own parts.
    TChartPrintScene scene{StepTextWidth(), Coincidences->Bands(), {}};
    scene.Extras.Title = Chart.Person().Name;
    scene.Extras.LabelFont = Labels.Font();
    scene.Extras.Labels = Labels.Items();
    scene.Extras.Markers = Lines().ShownMarkers();
    return scene;
}

// A failed write is reported here and returned as false. FormCloseQuery hands that on, so the
// window stays open and the changes are not lost.
bool TMainWindow::SaveSettings()
{
    try {
        Chart.SaveSettings();
        return true;
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
        return false;
    }
}

void TMainWindow::mnSaveParamClick()
{
    SaveSettings();
}

bool TMainWindow::FormCloseQuery()
{
    if (!Chart.Modified)
        return true;
    const MsgAnswer answer = ShowMessage({tr("В программе произведены изменения. Вы желаете их сохранить?"), QString(),
        MsgIcon::Warning, MsgButtons::YesNoCancelHelp, Help::SaveQuestion});
    if (answer == MsgAnswer::Yes)
        return SaveSettings();
    // No lets the window close and drops the changes; Cancel keeps it open.
    return answer == MsgAnswer::No;
}

void TMainWindow::FormClose()
{
    Registry store(StorePath);
    if (!store.OpenKey())
        return;
    try {
        store.BeginUpdate();
        // The outer rectangle is stored, which is what SetOuterGeometry expects when the place is
        // read back.
        WriteWindowPlace(store, MainWindowPlaceKeys, frameGeometry());
        if (KritPointWindow && KritPointWindow->isVisible()) {
            // Written as the window reads them back: its frame's corner and its inner size.
            const QRect place(KritPointWindow->pos(), KritPointWindow->size());
            WriteWindowPlace(store, KritPointPlaceKeys, place);
        }
        // Written even when false, because PlaceFromStore takes a place without this flag as no
        // place at all.
        store.WriteBool(KritPointShowKey, KritPointWindow && KritPointWindow->isVisible());
        Values->ToStore(store);
        store.EndUpdate();
    } catch (const EWriteError&) {
        // The window places are a convenience: a store that cannot be written is passed over quietly.
    }
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Runs while the list window is still open: it stores that window's place and whether it is
    // visible, and closing it first would always store false.
    FormClose();
    if (KritPointWindow)
        KritPointWindow->close();
    event->accept();
}

bool TMainWindow::event(QEvent* event)
{
    // Hints of the menu items and those sent by the surface's ShowLabelHint both arrive here and
    // share one panel. Returning true keeps the event from going on to QMainWindow.
    if (event->type() == QEvent::StatusTip) {
        PanelContext->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && IsHelpKey(event)) {
        // F1 on an open menu is help on its highlighted item, never a shortcut.
        if (event->type() == QEvent::KeyPress)
            MenuHelp(menu);
        // An accepted ShortcutOverride makes Qt deliver the same F1 as a KeyPress instead of
        // firing the shortcut, so help opens once, on that second event.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == PanelDate || watched == PanelTime)) {
        DateEnterClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

TChartSurface::TChartSurface(TMainWindow* form) : QWidget(form), Form(form)
{
    // Qt fills the surface with the white set below before each paint, so FormPaint starts from a
    // clear ground.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Without tracking, moves would come only while a button is held, and the date panel and the
    // hints could not follow a free pointer.
    setMouseTracking(true);
}

void TChartSurface::paintEvent(QPaintEvent* event)
{
    QPainter canvas(this);
    Form->FormPaint(canvas);
    // The markers lie above everything else on the chart.
    Form->Lines().Markers().Paint(canvas, event->rect());
}

// Asks in the reverse of the painting order, so that the topmost thing under the pointer gives the
// hint: marker, then label, then coincidence band.
QString TChartSurface::HintAt(QPoint at) const
{
    if (const QString marker = Form->Lines().Markers().HintAt(at); !marker.isEmpty())
        return marker;
    // Tests whether a label was found, not its index, so the first label, index 0, counts as well.
    if (const auto label = Form->Labels.LabelAt(at))
        return Form->Labels.Items()[*label].Hint;
    return Form->CoincidenceMarks().HintAt(at);
}

bool TChartSurface::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // An empty hint also takes away a tip left over from the place before.
        if (const QString hint = HintAt(help->pos()); !hint.isEmpty())
            QToolTip::showText(help->globalPos(), hint, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// An ignored event goes up to the parent, where TMainWindow::contextMenuEvent opens PopupMenu1.
void TChartSurface::contextMenuEvent(QContextMenuEvent* event)
{
    // Over a marker its line's menu; elsewhere the window's own.
    if (const auto marker = Form->Lines().Markers().MarkerAt(event->pos()))
        Form->Lines().Markers().OpenMenu(marker->Number, event->globalPos());
    else
        event->ignore();
}

void TChartSurface::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    TMarkerLayer& markers = Form->Lines().Markers();
    // A marker being dragged has the move to itself: neither the cursor shape, the hints nor the
    // date panel follow it.
    if (markers.Dragging()) {
        markers.DragTo(at);
        return;
    }
    markers.ShowCursor(at);
    if (Form->Labels.Dragging()) {
        Form->Labels.DragTo(at);
        // Labels are painted as part of the chart, so moving one needs a new paint of the surface.
        update();
        return;
    }
    // The drag comes before FormMouseMove, so the panels read the date after the chart has been
    // moved under the pointer.
    if (event->buttons() & Qt::MiddleButton)
        Form->TimeMoves().DragTo(at.x());
    // While a button is held the panel names the pressed line.
    if (event->buttons() == Qt::NoButton)
        ShowLabelHint(HintAt(at));
    Form->FormMouseMove(at.x(), at.y());
}

void TChartSurface::leaveEvent(QEvent* event)
{
    // Otherwise the hint of the last thing passed would stay in the bar after the pointer has
    // gone.
    ShowLabelHint(QString());
    Form->ValuesSide().PointerLeft();
    QWidget::leaveEvent(event);
}

void TChartSurface::ShowLabelHint(const QString& hint)
{
    // The pointer moves many times over the same thing; only a changed hint is worth an event.
    if (hint == LabelHint)
        return;
    LabelHint = hint;
    QStatusTipEvent tip(hint);
    // Qt passes a status tip up through the parents, so it reaches TMainWindow::event. sendEvent
    // is done with it on return, which lets the event live on the stack.
    QApplication::sendEvent(this, &tip);
}

void TChartSurface::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A marker lies above the chart: its press starts a drag, and nothing else hears of it.
    if (event->button() == Qt::LeftButton && Form->Lines().Markers().StartDrag(at))
        return;
    // A middle press does not end here: it starts the drag in time and also goes on to
    // FormMouseDown, which names the line under it.
    if (event->button() == Qt::MiddleButton)
        Form->TimeMoves().StartDrag(at.x());
    // A label is a thing of its own on the chart: pressing it starts a drag, not a line query.
    if (event->button() == Qt::LeftButton && Form->Labels.StartDrag(at))
        return;
    Form->FormMouseDown(at.x(), at.y());
    QWidget::mousePressEvent(event);
}

void TChartSurface::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button drops a marker; letting go of another one during the drag takes the
    // ordinary way below.
    if (TMarkerLayer& markers = Form->Lines().Markers(); markers.Dragging() && event->button() == Qt::LeftButton) {
        markers.Drop(event->position().toPoint());
        return;
    }
    if (event->button() == Qt::MiddleButton)
        Form->TimeMoves().EndDrag();
    if (Form->Labels.Dragging()) {
        Form->Labels.Drop(event->position().toPoint(), rect());
        update();
        return;
    }
    // Clears the line name shown by the press. The releases that end a marker or label drag return
    // earlier, as their presses never asked for a line.
    Form->FormMouseUp();
    QWidget::mouseReleaseEvent(event);
}

void TMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame is known only once the window is shown: the stored size is the outer size.
    if (!OuterApplied) {
        // Applied on the first showing only; a window hidden and shown again keeps the size the
        // user has given it since.
        OuterApplied = true;
        SetOuterGeometry(PlacedOuter);
    }
    FitChartToWindow();
}

void TMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RefreshChart();
}

void TMainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}
