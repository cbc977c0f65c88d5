#include "CritPointsWindow.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "Constants.h"
#include "CritPhases.h"
#include "CritPointsFilterRow.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "InfoPoints.h"
#include "IntervalDialog.h"
#include "KelvoraError.h"
#include "KritInterval.h"
#include "ListExportCommand.h"
#include "ListPrint.h"
#include "Messages.h"
#include "QtText.h"
#include "Registry.h"
#include "ShownLanguage.h"
#include "ShownText.h"
#include "WindowPlaces.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QSet>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace Kelvora;

namespace {
constexpr int PanelHeight = 33;
constexpr int ButtonSize = 25;
constexpr int IconSize = 20;
// Rendering sizes beyond this would only stall the window; the typed size itself is kept.
constexpr int MaxRenderedFontSize = 1000;

// The panel's icons are drawn on a 20 × 20 grid.
QIcon PanelIcon(const std::function<void(QPainter&)>& draw)
{
    return DrawnIcon(QSize(IconSize, IconSize), draw);
}

void DrawPrinter(QPainter& p)
{
    const QPen outline(QColor(60, 60, 60), 1);
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 6));  // the sheet going in
    p.setBrush(QColor(150, 150, 155));
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 12.5, 11, 6));  // the printed sheet
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(6.5, 15), QPointF(13.5, 15));
    p.drawLine(QPointF(6.5, 17), QPointF(11.5, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 60));
    p.drawEllipse(QPointF(15.5, 10), 1, 1);
}

void DrawCalendar(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 3.5, 15, 14));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(2.5, 3.5, 15, 4));
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5.5, 1.5, 1.5, 4));
    p.drawRect(QRectF(13, 1.5, 1.5, 4));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(4.5 + col * 3.2, 9.5 + row * 2.6, 1.8, 1.6));
    // The chosen span of days.
    p.setBrush(QColor(30, 110, 220));
    p.drawRect(QRectF(7.7, 12.1, 8, 1.6));
}

void DrawHelp(QPainter& p)
{
    DrawHelpMark(p, 17, 14);
}

QToolButton* AddToolButton(QWidget* panel, const QString& name, const QString& hint, const QIcon& icon, int x)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(IconSize, IconSize));
    button->setGeometry(x, (PanelHeight - ButtonSize) / 2, ButtonSize, ButtonSize);
    MarkHelp(button, Help::KritPoints);
    return button;
}

// The list font's size; a size of 0 or below gives the platform's default size.
void ApplySize(QFont& font, int points)
{
    if (points > 0) {
        font.setPointSize(std::min(points, MaxRenderedFontSize));
        return;
    }
    const QFont platform = QApplication::font();
    if (platform.pointSizeF() > 0)
        font.setPointSizeF(platform.pointSizeF());
    else
        font.setPixelSize(platform.pixelSize());
}

// Rounded up, so that a list that does not fit never reads as fitting.
qint64 Megabytes(qint64 bytes)
{
    constexpr qint64 Megabyte = 1024 * 1024;
    return bytes / Megabyte + (bytes % Megabyte != 0);
}

QString CountText(qint64 count)
{
    return ShownLocale().toString(count);
}

// A count beyond int, as the plural forms take it: the same last two digits, never one.
int PluralOf(qint64 count)
{
    return count <= std::numeric_limits<int>::max() ? static_cast<int>(count) : static_cast<int>(count % 100 + 100);
}

// The search and the ordering run as one merge: the progress is the share of the entries listed so far.
void ShowProgress(QProgressDialog& progress, qint64 done, qint64 total)
{
    progress.setValue(static_cast<int>(total > 0 ? std::clamp<qint64>(done * 1000 / total, 0, 1000) : 1000));
    QCoreApplication::processEvents();
}

// Wraps one line at word boundaries, a word longer than the width where it must.
void WrapLine(const QString& text, const QFont& font, QPaintDevice* device, int width, std::vector<QString>& out)
{
    if (text.isEmpty() || QFontMetrics(font, device).horizontalAdvance(text) <= width) {
        out.push_back(text);
        return;
    }
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        out.push_back(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
}
// A funnel on the tool bar's 20 × 20 grid; filled while the list is narrowed or shows coincidences.
QIcon FunnelIcon(bool active)
{
    return DrawnIcon(QSize(20, 20), [active](QPainter& p) {
        QPainterPath funnel;
        funnel.moveTo(2.5, 3.5);
        funnel.lineTo(17.5, 3.5);
        funnel.lineTo(11.5, 10.5);
        funnel.lineTo(11.5, 17.5);
        funnel.lineTo(8.5, 15.5);
        funnel.lineTo(8.5, 10.5);
        funnel.closeSubpath();
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(active ? QColor(30, 110, 220) : QColor(Qt::white));
        p.drawPath(funnel);
    });
}

bool FiltersActive(const TListFilterSettings& settings)
{
    return !settings.Filter.KeepsAll() || settings.Coincidences;
}
}  // namespace

TCritPointsWindow::TCritPointsWindow(
    TChartModel& model, const QFont& chartFont, TIntervalDialog& interval, const QString& storePath, QWidget* parent)
    : QWidget(parent, Qt::Tool), Chart(model), ChartFont(chartFont), Interval(interval), StorePath(storePath)
{
    setObjectName(QStringLiteral("fKritPoint"));
    setWindowTitle(tr("Критические точки"));
    MarkHelp(this, Help::KritPoints);
    // The window itself can hold the focus, and then F1 prints.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(4 * ButtonSize + 40, PanelHeight + 60);
    resize(249, 480);
    move(301, 138);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Rows = new TKritPointListModel(this);
    CreatePanel();
    CreateList();
    column->addWidget(Panel1);
    column->addWidget(Memo1, 1);
    CreateFilters(column);
    AskPrinter = [this](QPrinter& printer) { return DefaultAskPrinter(printer); };
    Font = Memo1->font();
    FormCreate();
}

TCritPointsWindow::~TCritPointsWindow()
{
    // An open line editor commits while the window goes; this window's fields are gone by then.
    disconnect(Rows, nullptr, this, nullptr);
    Registry store(StorePath);
    if (!store.OpenKey())
        return;
    try {
        store.WriteInteger(KritPointFontKey, ListFontSize);
    } catch (const std::exception&) {
        // Losing the font size is better than failing while the program closes.
    }
}

void TCritPointsWindow::CreatePanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(PanelHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    sbPrint = AddToolButton(Panel1, QStringLiteral("sbPrint"), tr("Печать "), PanelIcon(DrawPrinter), 4);
    SpeedButton2 = AddToolButton(Panel1, QStringLiteral("SpeedButton2"), tr("Задание интервала просмотра"),
        PanelIcon(DrawCalendar), 4 + ButtonSize + 2);
    edFontSize = new QLineEdit(Panel1);
    edFontSize->setObjectName(QStringLiteral("edFontSize"));
    edFontSize->setToolTip(tr("Размер шрифта"));
    edFontSize->setAlignment(Qt::AlignCenter);
    edFontSize->setGeometry(4 + 2 * (ButtonSize + 2) + 4, (PanelHeight - 23) / 2, 25, 23);
    edFontSize->setTextMargins(0, 0, 0, 0);
    MarkHelp(edFontSize, Help::KritPoints);
    SpeedButton3 = AddToolButton(Panel1, QStringLiteral("SpeedButton3"), tr("Справка"), PanelIcon(DrawHelp),
        edFontSize->geometry().right() + 1 + 6);
    connect(sbPrint, &QToolButton::clicked, this, &TCritPointsWindow::sbPrintClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TCritPointsWindow::IntervalCommand);
    connect(SpeedButton3, &QToolButton::clicked, this, &TCritPointsWindow::SpeedButton3Click);
    connect(edFontSize, &QLineEdit::returnPressed, this, &TCritPointsWindow::edFontSizeEnter);
    CreateExportButton();
}

void TCritPointsWindow::CreateExportButton()
{
    Export = std::make_unique<TListExportCommand>(TListExportSource{this, Rows, Chart.WorkDir, StorePath, &Chart});
    sbExport = Export->AddButton(Panel1);
    const QRect help = SpeedButton3->geometry();
    // The design's width, or more where the caption's words need it.
    sbExport->setGeometry(help.right() + 1 + 6, help.top(), std::max(76, sbExport->sizeHint().width()), help.height());
    connect(sbExport, &QToolButton::clicked, this, [this] { Export->Run(); });
}

void TCritPointsWindow::CreateList()
{
    Memo1 = new QListView(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(tr("Список критических точек"));
    // Only the rows in sight are laid out and made: a list of millions shows at once.
    Memo1->setUniformItemSizes(true);
    // The view places its rows in batches between events: the first rows show before the last are placed.
    Memo1->setLayoutMode(QListView::Batched);
    Memo1->setBatchSize(1 << 20);
    Memo1->setModel(Rows);
    Memo1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    Memo1->setSelectionMode(QAbstractItemView::SingleSelection);
    Memo1->setTextElideMode(Qt::ElideNone);
    Memo1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette plain = Memo1->palette();
    plain.setColor(QPalette::Base, Qt::white);
    plain.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(plain);
    MarkHelp(Memo1, Help::KritPoints);
    // An edited line may be wider than all before it.
    connect(Rows, &QAbstractItemModel::dataChanged, this, &TCritPointsWindow::UpdateRowSize);
}

void TCritPointsWindow::FormCreate()
{
    Registry store(StorePath);
    if (!store.OpenKey())
        return;
    const QRect desktop = screen() ? screen()->virtualGeometry() : QRect(0, 0, 1024, 768);
    // Each value counts as soon as it is read; the first missing one, or one no window can have, ends the reading.
    for (const auto& [name, part] : KritPointPlaceKeys) {
        int value = 0;
        if (!store.ReadInteger(name, value) || !UsablePlaceValue(part, value, desktop)) {
            SetListFontSize(ChartFont.pointSize());
            return;
        }
        QRect place(x(), y(), width(), height());
        SetPlaceValue(part, value, place);
        if (part == TPlacePart::Width || part == TPlacePart::Height)
            resize(place.size());
        else
            move(place.topLeft());
    }
    int fontSize = 0;
    SetListFontSize(store.ReadInteger(KritPointFontKey, fontSize) ? fontSize : ChartFont.pointSize());
}

bool TCritPointsWindow::IntervalCommand()
{
    if (Interval.exec() != QDialog::Accepted)
        return false;
    ApplyInterval();
    return true;
}

void TCritPointsWindow::ApplyInterval()
{
    QFont font = ChartFont;
    ApplySize(font, ListFontSize);
    SetListFont(font);
    const TKritInterval& interval = Interval.Entered();
    const TDayInterval days = DayOffsetsOf(Chart.Person().Birth, interval.Start, interval.End);
    ShowKritPoints(days.S, days.E, interval.WithNotes);
}

void TCritPointsWindow::ShowKritPoints(double S, double E, bool withNotes)
{
    if (Building)
        return;
    const TKritPointCount count = CountShownKritPointRows(Chart, S, E, withNotes);
    if (!AgreedToBuild(count, withNotes))
        return;
    Building = true;
    try {
        QProgressDialog progress(tr("Поиск критических точек…"), tr("Отмена"), 0, 1000, this);
        progress.setWindowTitle(tr("Критические точки"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        progress.setMinimumDuration(500);
        auto list = BuildShownKritPointList(Chart, S, E, [&progress](qint64 done, qint64 total) {
            ShowProgress(progress, done, total);
            return !progress.wasCanceled();
        });
        if (list) {
            LastBuilt = TBuilt{S, E, withNotes};
            Rows->SetEntries(std::move(*list), withNotes ? &Chart.InfoPoints : nullptr);
            Memo1->scrollToTop();
        }
    } catch (const std::exception&) {
        // A failed search has appended nothing yet: the list is left empty, without a message.
        Rows->Clear();
    }
    Building = false;
    ApplyFilters();
}

void TCritPointsWindow::ShowAgain()
{
    if (LastBuilt)
        ShowKritPoints(LastBuilt->S, LastBuilt->E, LastBuilt->WithNotes);
}

bool TCritPointsWindow::AgreedToBuild(const TKritPointCount& count, bool withNotes)
{
    // With notes a few entries can carry millions of note lines: the rows shown decide.
    const QString size = withNotes && count.Rows != KritPointEntryRows(0) * count.Entries
        ? tr("В заданном интервале %1 критических точек, вместе с заметками %2.", nullptr, PluralOf(count.Entries))
              .arg(CountText(count.Entries), tr("%1 строк", nullptr, PluralOf(count.Rows)).arg(CountText(count.Rows)))
        : tr("В заданном интервале %1 критических точек.", nullptr, PluralOf(count.Entries))
              .arg(CountText(count.Entries));
    const qint64 needed = KritPointListBytes(count, withNotes);
    const qint64 budget = KritPointMemoryBudget();
    // The view counts its rows in int; beyond that, or beyond what memory holds, the list cannot be shown.
    if (count.Rows > std::numeric_limits<int>::max() || needed > budget) {
        const QString shorten = withNotes ? tr("Сократите интервал просмотра или выключите «Информация по точкам».")
                                          : tr("Сократите интервал просмотра.");
        const QString memory = tr("Для такого списка нужно около %1 МБ памяти, а свободно не более %2 МБ.")
                                   .arg(CountText(Megabytes(needed)), CountText(Megabytes(budget)));
        ShowError(tr("Слишком много строк в списке критических точек.\n%1\n%2\n%3").arg(size, memory, shorten),
            Help::KritPoints);
        return false;
    }
    if (count.Rows <= KritPointRowsWarnAbove)
        return true;
    const MessageRequest ask{
        tr("%1\nПостроение такого списка может занять много времени и памяти. Построить список?").arg(size), QString(),
        MsgIcon::Warning, MsgButtons::YesNoHelp, Help::KritPoints};
    return ShowMessage(ask) == MsgAnswer::Yes;
}

void TCritPointsWindow::SetListFontSize(int n)
{
    ListFontSize = n;
    edFontSize->setText(QString::number(n));
    QFont font = Font;
    ApplySize(font, n);
    SetListFont(font);
}

void TCritPointsWindow::edFontSizeEnter()
{
    SetListFontSize(ParseDecimalInt(View(edFontSize->text())).value_or(ListFontSize));
}

void TCritPointsWindow::SetListFont(const QFont& font)
{
    Font = font;
    Memo1->setFont(font);
    UpdateRowSize();
}

void TCritPointsWindow::UpdateRowSize()
{
    const QFontMetrics metrics(Font, Memo1->viewport());
    // Room for the item's text margins on both sides, as the view's style draws them.
    const int margins = 2 * (Memo1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Memo1) + 1) + 4;
    Rows->SetRowSize(QSize(Rows->WidestLine(metrics) + margins, metrics.height() + 4));
}

QString TCritPointsWindow::ListText() const
{
    QStringList lines;
    lines.reserve(Rows->rowCount());
    for (int row = 0; row < Rows->rowCount(); ++row)
        lines << Rows->LineAt(row);
    return lines.join(u'\n');
}

std::vector<QString> TCritPointsWindow::PrintLines(const QFont& font, QPaintDevice& device, int width) const
{
    std::vector<QString> lines;
    lines.reserve(static_cast<size_t>(Rows->rowCount()));
    for (int row = 0; row < Rows->rowCount(); ++row)
        WrapLine(WithoutDirectionControls(Rows->LineAt(row)), font, &device, width, lines);
    return lines;
}

void TCritPointsWindow::PrintList(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(tr("Не удалось начать печать."), Help::KritPoints);
        return;
    }
    // The document is ended however drawing ends.
    struct TEndDocument {
        QPainter& Painter;
        ~TEndDocument()
        {
            if (Painter.isActive())
                Painter.end();
        }
    } endDocument{painter};
    PaintList(painter, printer, [&printer] { return printer.newPage(); });
}

void TCritPointsWindow::PaintList(QPainter& painter, QPaintDevice& device, const std::function<bool()>& newPage) const
{
    painter.setFont(Font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(Font, &device);
    const TListPrintFrame frame =
        ListPrintFrame(device.width(), device.height(), device.logicalDpiX(), device.logicalDpiY(), metrics.height());
    const std::vector<QString> lines = PrintLines(Font, device, frame.RightX - frame.MarginX);
    const QString title = tr("Критические точки - %1").arg(ListTitleNames());
    TListPrintHeader header;
    header.TitleWidth = metrics.horizontalAdvance(title);
    header.NumberHeight = metrics.height();
    header.NumberWidth = [&metrics](int page) { return metrics.horizontalAdvance(QString::number(page)); };
    const std::vector<TPrintedPage> pages = LayoutListPages(frame, header, static_cast<qsizetype>(lines.size()));
    // The layout gives the tops of the texts; the painter draws at their base lines.
    const int ascent = metrics.ascent();
    for (const TPrintedPage& page : pages) {
        if (page.Number > 1 && !newPage())
            return;
        painter.drawText(page.TitleX, page.HeaderY + ascent, title);
        painter.drawText(page.NumberX, page.HeaderY + ascent, QString::number(page.Number));
        for (const TPrintedLine& line : page.Lines)
            painter.drawText(frame.MarginX, line.Y + ascent, lines[static_cast<size_t>(line.Index)]);
    }
}

QString TCritPointsWindow::ListTitleNames() const
{
    if (!Chart.Comparing())
        return Chart.Person().Name;
    QStringList names;
    for (size_t i = 0; i < Chart.Persons.size(); ++i)
        names << ListedPersonName(Chart.Persons[i], static_cast<int>(i));
    return names.join(QStringLiteral(", "));
}

bool TCritPointsWindow::DefaultAskPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Печать"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    MarkPrintDialog(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

void TCritPointsWindow::sbPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!AskPrinter || !AskPrinter(printer))
        return;
    PrintList(printer);
}

void TCritPointsWindow::SpeedButton3Click()
{
    ShowHelpTopic(this, Help::KritPoints);
}

bool TCritPointsWindow::event(QEvent* event)
{
    // A tool window lets its owner's shortcuts work; F1 here means this window's print and help.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TCritPointsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // F1 prints only while the window itself holds the focus; in a control it opens the help.
    QWidget* focus = focusWidget();
    if (!focus || focus == this)
        sbPrintClick();
    else
        ShowHelpTopic(this, Help::KritPoints);
    event->accept();
}

void TCritPointsWindow::closeEvent(QCloseEvent* event)
{
    // The window, its list and its font size stay for the next showing.
    hide();
    event->accept();
}

void TCritPointsWindow::CreateFilters(QVBoxLayout* column)
{
    Filters = new TCritPointsFilterRow(Chart, StorePath, this);
    MarkHelpTree(Filters, Help::ListFilters);
    column->insertWidget(1, Filters);
    sbFilters = new QToolButton(Panel1);
    sbFilters->setObjectName(QStringLiteral("sbFilters"));
    sbFilters->setToolTip(tr("Фильтры и совпадения"));
    sbFilters->setAutoRaise(true);
    sbFilters->setCheckable(true);
    sbFilters->setIconSize(QSize(20, 20));
    // After the export button, or the help button where there is none, with the same gap.
    const QRect before = sbExport ? sbExport->geometry() : SpeedButton3->geometry();
    sbFilters->setGeometry(
        QRect(before.right() + 1 + 6, SpeedButton3->y(), SpeedButton3->width(), SpeedButton3->height()));
    MarkHelp(sbFilters, Help::ListFilters);
    bool shown = false;
    Registry store(StorePath);
    if (store.OpenKey())
        store.ReadBool(ListFiltersShowKey, shown);
    Filters->setVisible(shown);
    sbFilters->setChecked(shown);
    connect(sbFilters, &QToolButton::toggled, this, [this](bool on) {
        Filters->setVisible(on);
        Registry store(StorePath);
        if (!store.OpenKey())
            return;
        try {
            store.WriteBool(ListFiltersShowKey, on);
        } catch (const EWriteError&) {
            // Passed over quietly, as the window places are.
        }
    });
    connect(Filters, &TCritPointsFilterRow::Changed, this, &TCritPointsWindow::ApplyFilters);
    ApplyFilters();
}

void TCritPointsWindow::ApplyFilters()
{
    const TListFilterSettings& settings = Filters->Settings();
    Rows->SetView(settings.Filter, settings.Coincidences, settings.Rule, &Chart);
    Filters->FitMinLinesToChart();
    Filters->ShowCount(
        Rows->EntryCount(), settings.Coincidences ? std::optional<qsizetype>(Rows->CoincidenceCount()) : std::nullopt);
    sbFilters->setIcon(FunnelIcon(FiltersActive(settings)));
    UpdateRowSize();
}
