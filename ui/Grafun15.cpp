/*
 * Builds the main window, restores its place and settings, and turns menu, mouse, paint and size
 * events into calls on the chart model and its painter. TChartSurface only forwards its paint and
 * mouse events to TForm1, which keeps the chart's state in Model and refreshes
 * Model.State.Geometry whenever the window changes. A command changes Model first and then calls
 * RefreshChart, which brings FormPaint round again. The order in the constructor matters: the
 * status bar sits on the surface, and FormCreate fills the line menus, measures the panels and
 * computes the geometry from widgets made before it.
 */
#include "Grafun15.h"

#include "ChartPaint.h"
#include "Dialdan.h"
#include "Messages.h"
#include "PointerTrack.h"
#include "QtText.h"
#include "RadioGroup.h"
#include "UtilGraph.h"
#include "constmy.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <QWindow>

using namespace Kelvora;

namespace {
constexpr int StatusBarHeight = 30;
constexpr int WindowFontPixels = 18;

// Connects no slot itself: the caller connects the returned action. The hint comes back as a
// StatusTip event when the item is highlighted, and TForm1::event shows it in PanelContext.
QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, const QString& hint,
    int helpContext = Help::None)
{
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    action->setStatusTip(hint);
    action->setProperty("helpContext", helpContext);
    return action;
}

QLabel* AddPanel(QHBoxLayout* layout, const QString& caption)
{
    // Created without a parent. The layout is already installed on Panel1, so adding the label
    // makes it a child of Panel1, which then owns it.
    auto* panel = new QLabel(caption);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(panel);
    return panel;
}

// Limits in points for a font picked by the user. A size read from the settings goes through the
// wider clamp in FormCreate instead.
constexpr int MinChartFontSize = 4;
constexpr int MaxChartFontSize = 30;

// The number of an edit the initial data dialog has already checked.
int IntOf(const QLineEdit* edit)
{
    // Text that does not parse becomes 0 without any message, so this is no substitute for the
    // dialog's own check.
    return ParseDecimalInt(View(edit->text())).value_or(0);
}

// Menu captions show a line's name literally, ampersands included.
QString MenuCaption(const QString& name)
{
    // Works on a copy, because replace changes the string in place. "A&B" becomes "A&&B", which a
    // menu draws as "A&B"; a single ampersand would vanish and underline the B.
    return QString(name).replace(u'&', QStringLiteral("&&"));
}
}  // namespace

TForm1::TForm1(const QString& workDir, const QString& storePath, QWidget* parent) : QMainWindow(parent), Model(workDir)
{
    setWindowTitle(AppTitle);
    setProperty("helpContext", Help::MainWindow);
    ChartSurface = new TChartSurface(this);
    setCentralWidget(ChartSurface);
    // A provisional size: PlaceFromStore, called from FormCreate, replaces it with the stored
    // place or the whole screen.
    resize(625, 302 + menuBar()->sizeHint().height());
    CreateMenus();
    CreateStatusBar();
    FormCreate(storePath);
    CreateDialogs();
}

void TForm1::CreateDialogs()
{
    // One dialog serves every DateEnterClick. It must outlive exec(), because ApplyInitialData
    // reads its edits after it has closed.
    StartDanDlg = new TStartDanDlg(this);
}

TForm1::~TForm1() = default;

void TForm1::CreateMenus()
{
    QMenu* input = menuBar()->addMenu(QStringLiteral("&Ввод"));
    input->menuAction()->setStatusTip(QStringLiteral("Ввод и изменение данных"));
    input->menuAction()->setProperty("helpContext", Help::InputMenu);
    connect(AddItem(input, QStringLiteral("&Начальные данные"), Qt::Key_F2,
                QStringLiteral("Ввод начальной и текущей даты, расположения текущей точки на экране"), Help::DateEnter),
        &QAction::triggered, this, &TForm1::DateEnterClick);
    connect(AddItem(input, QStringLiteral("&Масштаб"), Qt::Key_F3, QStringLiteral("Задание масштаба изображения")),
        &QAction::triggered, this, &TForm1::MashtabClick);
    input->addSeparator();
    AddItem(input, QStringLiteral("&Печать"), Qt::Key_F5, QStringLiteral("Печать графиков"), Help::Print);
    // Ctrl+F1 belongs to this separator, so it does nothing.
    input->addSeparator();
    QAction* exit = AddItem(
        input, QStringLiteral("&Выход"), QKeySequence(Qt::ALT | Qt::Key_F4), QStringLiteral("Выход из программы"));
    connect(exit, &QAction::triggered, this, &TForm1::CloseClick);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Редактирование"));
    edit->menuAction()->setStatusTip(QStringLiteral("Редактирование данных"));
    // This action and the next are kept in members because their state can change later;
    // FormCreate already switches mnViewAddObject according to the number of additional objects.
    mnViewMainObject = AddItem(edit, QStringLiteral("&Прорисовка базовых планет"), Qt::Key_F4,
        QStringLiteral("Управление появлением основных графиков на экране"), Help::BasePlanets);
    mnViewAddObject = AddItem(edit, QStringLiteral("Прорисовка дополнительных &объектов"), Qt::Key_F6,
        QStringLiteral("Управление появлением дополнительных графиков на экране"));
    edit->addSeparator();
    AddItem(
        edit, QStringLiteral("&Дата событий"), Qt::Key_F7, QStringLiteral("Прорисовка даты возле критических точек"));
    connect(AddItem(edit, QStringLiteral("&Шрифт"), QKeySequence(), QStringLiteral("Шрифт для русского текста")),
        &QAction::triggered, this, &TForm1::mnSetFontClick);
    edit->addSeparator();
    AddItem(edit, QStringLiteral("Добавить &линию"), Qt::Key_F8,
        QStringLiteral("Подключить дополнительный график к уже существующим"));
    // This submenu and the next start empty. AddLineMenuItems gives each of them one item per
    // line.
    mnDeleteLine = edit->addMenu(QStringLiteral("Удалить линию"));
    mnDeleteLine->menuAction()->setStatusTip(QStringLiteral("Удалить линию из программы"));
    mnParameterLine = edit->addMenu(QStringLiteral("Параметры линии"));
    mnParameterLine->menuAction()->setStatusTip(QStringLiteral("Параметры линии "));
    edit->addSeparator();
    AddItem(edit, QStringLiteral("&Сохранить настройки"), QKeySequence(),
        QStringLiteral("Сохранение всех изменений, произведенных в программе"));

    QMenu* info = menuBar()->addMenu(QStringLiteral("&Информация"));
    AddItem(info, QStringLiteral("&Список критических точек"), QKeySequence(Qt::CTRL | Qt::Key_F2),
        QStringLiteral("Вызов окна, в котором можно просмотреть список критических точек"));
    AddItem(info, QStringLiteral("&Изменение информации по  точкам"), QKeySequence(Qt::CTRL | Qt::Key_F3),
        QStringLiteral("Изменение информации по критическим точкам"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
    help->menuAction()->setStatusTip(QStringLiteral("Помощь в работе"));
    AddItem(help, QStringLiteral("&О программе"), QKeySequence(), QStringLiteral("О программе"));
    AddItem(help, QStringLiteral("&Ксантира"), QKeySequence(), QString(), Help::Kelvora);
    AddItem(help, QStringLiteral("&Справка"), Qt::Key_F1, QStringLiteral("Получение справки о работе программы"),
        Help::MainWindow);

    // Opened by contextMenuEvent. Its first two entries run the same slots as the menu bar's
    // items, so both ways behave alike.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Начальные данные"), this, &TForm1::DateEnterClick);
    PopupMenu1->addAction(QStringLiteral("Масштаб"), this, &TForm1::MashtabClick);
    PopupMenu1->addAction(QStringLiteral("Печать"));
    PopupMenu1->addAction(QStringLiteral("Прорисовка"));
}

void TForm1::CreateStatusBar()
{
    // A child of the chart surface, not QMainWindow's own status bar. It covers the bottom of the
    // surface, which is why ComputeGeometry passes its height along with the surface's full
    // height.
    Panel1 = new QFrame(ChartSurface);
    Panel1->setFixedHeight(StatusBarHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    QFont windowFont = Panel1->font();
    windowFont.setPixelSize(WindowFontPixels);
    // Set on the parent so that the three panels inherit it. SetPanelWidths measures with the
    // inherited font, so it has to run after this.
    Panel1->setFont(windowFont);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(1);
    PanelDate = AddPanel(bar, QStringLiteral(" Дата:"));
    PanelTime = AddPanel(bar, QStringLiteral(" Время:"));
    PanelContext = AddPanel(bar, QString());
    // Ignoring the width hint keeps a long hint or line text from widening the window; the text is
    // cut off instead.
    PanelContext->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // QLabel has no double-click signal, so eventFilter watches both panels to open the initial
    // data dialog.
    PanelDate->installEventFilter(this);
    PanelTime->installEventFilter(this);
    // Index 2 is PanelContext, the third panel added; it takes the width that the two fixed panels
    // leave.
    bar->setStretch(2, 1);
    auto* column = new QVBoxLayout(ChartSurface);
    column->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free height and so pushes Panel1 to the bottom edge.
    column->addStretch(1);
    column->addWidget(Panel1);
}

// Restores the state in dependent steps: the window is placed before the geometry is computed from
// it, and the lines are loaded before their menu items are made and the additional objects
// counted.
void TForm1::FormCreate(const QString& storePath)
{
    Model.ReadScaleSettings();
    Registry store(storePath);
    store.OpenKey();
    PlaceFromStore(store);
    ComputeGeometry();
    Model.State.Pol = 0;
    Model.LastLineNumber = 0;
    // LoadLines yields line numbers, and FindLine's result is dereferenced unchecked, so every
    // number returned must belong to a line in the model.
    for (int n : Model.LoadLines())
        AddLineMenuItems(*Model.FindLine(n));
    SetPanelWidths();
    Model.SetDatesToNow();
    Model.ReadDisplaySettings();
    ChartFont = QFont(Model.FontName);
    // setPointSize needs a positive size, so a stored 0 is shown as 1 point. Model.FontSize itself
    // keeps the stored value.
    ChartFont.setPointSize(std::clamp(Model.FontSize, 1, 1000));
    Model.LoadInfoPoints();
    // Cleared after the loading steps, so that nothing they did counts as a change by the user.
    Model.Modified = false;
    mnViewAddObject->setEnabled(CountAddObjects() > 0);
}

// The stored place is taken whole or not at all: all five values must be readable and the size
// positive. A stored height of 600 with a width of 0 therefore gives the full screen, not a
// mixture. The && chain stops at the first value that is missing.
void TForm1::PlaceFromStore(Registry& store)
{
    int height = 0, left = 0, top = 0, width = 0;
    bool showKritPoints = false;
    if (store.ReadInteger(QStringLiteral("FormHeight"), height) && store.ReadInteger(QStringLiteral("FormLeft"), left)
        && store.ReadInteger(QStringLiteral("FormTop"), top) && store.ReadInteger(QStringLiteral("FormWidth"), width)
        && store.ReadBool(QStringLiteral("KritPointShow"), showKritPoints) && width > 0 && height > 0) {
        SetOuterGeometry(QRect(left, top, width, height));
        return;
    }
    // screen() may be null; a 1024 by 768 rectangle at the origin then stands in for it.
    const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    SetOuterGeometry(QRect(0, 0, screenRect.width(), screenRect.height()));
}

// Takes the size with the frame, while resize() wants it without, so the margins come off. An
// outer 800 by 600 with margins of 8 left, right and bottom and 31 on top gives 784 by 561. Before
// the native window exists the margins count as zero, so showEvent calls this again with the
// remembered rectangle.
void TForm1::SetOuterGeometry(const QRect& outer)
{
    PlacedOuter = outer;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    move(outer.topLeft());
    // At least 1 pixel each way, even when the margins exceed the outer size.
    resize(std::max(1, outer.width() - frame.left() - frame.right()),
        std::max(1, outer.height() - frame.top() - frame.bottom()));
}

// Fixed widths, measured on sample texts, keep the panels from shifting as FormMouseMove rewrites
// them. The frame is added on both sides because a label's fixed width includes it.
void TForm1::SetPanelWidths()
{
    const QFontMetrics metrics(PanelDate->font());
    const int frame = 2 * PanelDate->frameWidth();
    PanelDate->setFixedWidth(metrics.horizontalAdvance(QStringLiteral(" Дата: 29.12.2000_")) + frame);
    PanelTime->setFixedWidth(metrics.horizontalAdvance(QStringLiteral(" Время: 24.60_")) + frame);
}

// Both items carry the line's number as data, so a handler can find the line even when two lines
// share a name. Only the parameter item is returned; the delete item is reached through
// mnDeleteLine.
QAction* TForm1::AddLineMenuItems(const TLine& line)
{
    QAction* edit = mnParameterLine->addAction(MenuCaption(line.Data.Name));
    edit->setData(line.Number);
    QAction* remove = mnDeleteLine->addAction(MenuCaption(line.Data.Name));
    remove->setData(line.Number);
    return edit;
}

void TForm1::ComputeGeometry()
{
    // The leading :: picks the free function; without it the member's name would hide it and the
    // call would not compile. The width includes the window frame, but the height is that of the
    // surface inside it.
    Model.State.Geometry = ::ComputeGeometry(frameGeometry().width(), ChartSurface->height(), Panel1->height());
}

void TForm1::RefreshChart()
{
    // Only schedules a repaint. Several calls in a row may merge into one paint event, and the
    // drawing reads Model as it stands by then.
    ChartSurface->update();
}

int TForm1::StepTextWidth() const
{
    // Measured with the surface as the paint device, so that the width suits its resolution, and
    // with the current ChartFont, so a new font takes effect at the next paint.
    return QFontMetrics(ChartFont, ChartSurface).horizontalAdvance(QStringLiteral("25."));
}

void TForm1::FormPaint(QPainter& canvas)
{
    // Recomputed before each drawing, so the chart fits the present size whichever event caused
    // the paint.
    ComputeGeometry();
    PaintChart(canvas, Model, ChartFont, StepTextWidth(), ChartSurface->rect(), 1, 1);
}

// Where no date lies under the pointer, both panels keep the last one shown.
void TForm1::FormMouseMove(int X, int /*Y*/)
{
    if (const auto date = DateUnderPointer(Model.State, X)) {
        PanelDate->setText(PanelDateText(*date));
        PanelTime->setText(PanelTimeText(*date));
    }
}

// A press that hits no line leaves the panel as it was. The text stays until FormMouseUp clears
// the panel, which it does whether or not a line was hit.
void TForm1::FormMouseDown(int X, int Y)
{
    if (const auto text = LineUnderPointer(Model, X, Y))
        PanelContext->setText(*text);
}

void TForm1::FormMouseUp()
{
    PanelContext->clear();
}

void TForm1::DateEnterClick()
{
    // Brings the choice in line with the chart before opening. If the dialog is cancelled, Model
    // stays untouched.
    StartDanDlg->ShowCurrentDatePos(Model.State.CurrentDatePos);
    if (StartDanDlg->exec() != QDialog::Accepted)
        return;
    ApplyInitialData();
}

// Call only after the dialog was accepted: IntOf turns bad text into 0, and the casts to 16 bits
// would silently cut larger numbers.
void TForm1::ApplyInitialData()
{
    const TStartDanDlg& d = *StartDanDlg;
    TDateDan birth;
    birth.Year = static_cast<int16_t>(IntOf(d.Year));
    birth.Month = static_cast<uint16_t>(IntOf(d.Moon));
    birth.Day = static_cast<uint16_t>(IntOf(d.Day));
    birth.Hour = static_cast<uint16_t>(IntOf(d.Hour));
    birth.Min = static_cast<uint16_t>(IntOf(d.Min));
    birth.Sec = static_cast<uint16_t>(IntOf(d.Sec));
    // Must follow the assignments of hour, minute and second. The current date below carries no
    // time and skips this step.
    SetFracHours(birth);
    // Joined from the texts as typed, not from the numbers, so "05" stays "05": day 5, month 3,
    // year 1990 at 7:05:00 gives "5.3.1990  7:05:00" after the name.
    const QString title = d.edFIO->text() + QStringLiteral("  ") + d.Day->text() + u'.' + d.Moon->text() + u'.'
        + d.Year->text() + QStringLiteral("  ") + d.Hour->text() + u':' + d.Min->text() + u':' + d.Sec->text();
    TDateDan current;
    current.Year = static_cast<int16_t>(IntOf(d.NewYear));
    current.Month = static_cast<uint16_t>(IntOf(d.NewMoon));
    current.Day = static_cast<uint16_t>(IntOf(d.NewDay));
    // For the sex, index 0 gives 0 and any other index gives 1. For the position, index 0 gives
    // true, the value ShowCurrentDatePos is given at the next opening.
    Model.SetInitialData(birth, current, d.Pol->ItemIndex() == 0 ? 0 : 1, d.rbCurrentDatePos->ItemIndex() == 0, title);
    setWindowTitle(AppTitle + QStringLiteral(" - ") + title);
    RefreshChart();
}

void TForm1::MashtabClick()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Изменение масштаба"),
        QStringLiteral("Новый масштаб"), QLineEdit::Normal, QString::number(Model.State.Mashtab), &ok);
    // ok tells Cancel from an empty entry, so cancelling brings no error message.
    if (ok)
        ApplyMashtabText(text);
}

// Accepts whole numbers from 1 up. "0" gets the message and leaves the scale alone; the number
// already in use returns quietly without touching the model or repainting.
void TForm1::ApplyMashtabText(const QString& text)
{
    const auto scale = ParseDecimalInt(View(text));
    if (!scale || *scale < 1) {
        ShowMessage({QStringLiteral("Введено неверное значение"), QStringLiteral("Ошибка!!!"), MsgIcon::None,
            MsgButtons::Ok, Help::None});
        return;
    }
    if (*scale == Model.State.Mashtab)
        return;
    Model.SetMashtab(*scale);
    RefreshChart();
}

void TForm1::mnSetFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, ChartFont, this, QString(), QFontDialog::ScalableFonts);
    if (ok)
        ApplyChartFont(font);
}

// The size falls back to Model.FontSize when the font was set in pixels, since pointSize() is then
// -1. The clamp comes last and covers both cases: 48 becomes 30.
void TForm1::ApplyChartFont(const QFont& font)
{
    // Only the face and the size are taken over; colour and effects stay out of the chart.
    const int size =
        std::clamp(font.pointSize() > 0 ? font.pointSize() : Model.FontSize, MinChartFontSize, MaxChartFontSize);
    ChartFont = QFont(font.family(), size);
    // The model keeps the face and size next to ChartFont, as FormCreate rebuilds the font from
    // them; both must change together.
    Model.FontName = font.family();
    Model.FontSize = size;
    Model.Modified = true;
    RefreshChart();
}

void TForm1::CloseClick()
{
    close();
}

bool TForm1::event(QEvent* event)
{
    // Menu hints arrive here, and an empty tip clears the panel when the highlight leaves.
    // Returning true keeps the event from QMainWindow, which would look for a QStatusBar.
    if (event->type() == QEvent::StatusTip) {
        PanelContext->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        ComputeGeometry();
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the double click here; everything else passes on to the panels
    // unchanged.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == PanelDate || watched == PanelTime)) {
        DateEnterClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

TChartSurface::TChartSurface(TForm1* form) : QWidget(form), Form(form)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // With autoFillBackground on, Qt fills the surface with this white before paintEvent runs.
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Without tracking, move events come only while a button is held, and the date panels would
    // not follow the pointer.
    setMouseTracking(true);
}

void TChartSurface::paintEvent(QPaintEvent* /*event*/)
{
    QPainter canvas(this);
    Form->FormPaint(canvas);
}

void TChartSurface::mouseMoveEvent(QMouseEvent* event)
{
    // Positions are relative to the surface, the same coordinates FormPaint draws in, so they need
    // no conversion.
    Form->FormMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TChartSurface::mousePressEvent(QMouseEvent* event)
{
    Form->FormMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mousePressEvent(event);
}

void TChartSurface::mouseReleaseEvent(QMouseEvent* event)
{
    Form->FormMouseUp();
    QWidget::mouseReleaseEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame is known only once the window is shown: the stored size is the outer size.
    if (!OuterApplied) {
        // Once only: showing the window again after hiding it must not undo a size the user has
        // since chosen.
        OuterApplied = true;
        SetOuterGeometry(PlacedOuter);
    }
    ComputeGeometry();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ComputeGeometry();
    RefreshChart();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, unlike exec(), and expects screen coordinates, hence globalPos().
    PopupMenu1->popup(event->globalPos());
}
