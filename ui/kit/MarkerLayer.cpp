/*
 * Draws and hit-tests two pictures per line on one surface widget, and handles their dragging and
 * context menu. A line number leads through Slots to an entry holding the picture, name and both
 * rectangles; Stack orders the single markers by slot × 2 + side, so 7 is the right marker of slot
 * 3. Paint walks Stack upwards and StackedAt downwards, so the marker drawn last is the one the
 * pointer hits. Slots are not reused, which keeps the numbers in Stack valid, whereas Dragged is a
 * place in Stack and holds only while nothing below it is taken out. A drag runs StartDrag,
 * DragTo, Drop.
 */
#include "MarkerLayer.h"

#include "Line.h"
#include "MarkerLayout.h"
#include "MarkerPicture.h"
#include "ObjectProperty.h"
#include "ShownText.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include <algorithm>

TMarkerLayer::TMarkerLayer(QWidget* surface, std::function<void(int)> onEdit, std::function<void(int)> onHide)
    : QObject(surface), Surface(surface), OnEdit(std::move(onEdit)), OnHide(std::move(onHide))
{
    setObjectName(QStringLiteral("MarkerLayer"));
    Menu = new QMenu(surface);
    Menu->setObjectName(QStringLiteral("MarkerMenu"));
    QAction* edit = Menu->addAction(tr("Параметры линии"));
    // The line is read from MenuLine when the command runs, not when it is connected, so one menu
    // serves every line.
    connect(edit, &QAction::triggered, this, [this] {
        if (OnEdit)
            OnEdit(MenuLine);
    });
    QAction* hide = Menu->addAction(tr("Сделать невидимой"));
    connect(hide, &QAction::triggered, this, [this] {
        if (OnHide)
            OnHide(MenuLine);
    });
}

TMarkerLayer::~TMarkerLayer() = default;

// Any edge other than RightEdge counts as the left one.
int TMarkerLayer::Side(int edge)
{
    return edge == RightEdge ? 1 : 0;
}

// The pointer leads into Entries, so it must not be kept across AddLine, which may move the
// vector's storage.
TMarkerLayer::TEntry* TMarkerLayer::Find(int number)
{
    const auto it = Slots.find(number);
    return it == Slots.end() ? nullptr : &Entries[it->second];
}

const TMarkerLayer::TEntry* TMarkerLayer::Find(int number) const
{
    const auto it = Slots.find(number);
    return it == Slots.end() ? nullptr : &Entries[it->second];
}

QPixmap TMarkerLayer::PictureOf(const TLine& line)
{
    // Both markers, and the lines that share a picture, share one transparent copy for the screen's resolution.
    const qreal ratio = Surface->devicePixelRatioF();
    // The ratio is part of the key, so a surface that has moved to a screen with another ratio
    // gets a fresh copy rather than one of the wrong resolution.
    const auto key = std::make_pair(line.Picture.cacheKey(), ratio);
    auto it = Pictures.find(key);
    if (it == Pictures.end())
        it = Pictures.emplace(key, MarkerPixmap(line.Picture, line.Metafile, line.Picture.size(), ratio)).first;
    return it->second;
}

void TMarkerLayer::AddLine(const TLine& line)
{
    // A line added again loses its old entry first, so it never has more than two markers in the
    // stack.
    RemoveLine(line.Number);
    const size_t slot = Entries.size();
    Entries.emplace_back();
    TEntry& entry = Entries[slot];
    entry.Number = line.Number;
    entry.Picture = PictureOf(line);
    entry.Name = line.Data.Name;
    // Rectangles are in logical pixels: a 64 × 64 pixmap with ratio 2 covers 32 × 32. Both markers
    // wait at the origin until Place moves them.
    const QRect start(QPoint(0, 0), entry.Picture.deviceIndependentSize().toSize());
    entry.Rects[0] = entry.Rects[1] = start;
    entry.Visible = line.Data.Visible;
    entry.Alive = true;
    Slots[line.Number] = slot;
    Stack.push_back(static_cast<unsigned>(slot * 2));
    Stack.push_back(static_cast<unsigned>(slot * 2 + 1));
}

void TMarkerLayer::Reserve(size_t lines)
{
    // One at a time the vectors grow as they always do: reserving each single line would copy them every time.
    if (lines < 2)
        return;
    Entries.reserve(Entries.size() + lines);
    Stack.reserve(Stack.size() + 2 * lines);
    Slots.reserve(Slots.size() + lines);
}

void TMarkerLayer::RemoveLine(int number)
{
    const auto it = Slots.find(number);
    if (it == Slots.end())
        return;
    // Copied out because erasing the iterator on the next line invalidates it.
    const size_t slot = it->second;
    Slots.erase(it);
    TEntry& entry = Entries[slot];
    if (entry.Visible)
        Repaint(entry.Rects[0] | entry.Rects[1]);
    entry.Alive = false;
    entry.Picture = QPixmap();
    entry.Name.clear();
    // Taking items out of the stack shifts the places above them, so a drag in progress ends here,
    // even one of another line's marker.
    Dragged.reset();
    // Halving drops the side, so both markers match: for slot 3, 6 / 2 and 7 / 2 are both 3.
    std::erase_if(Stack, [slot](unsigned stacked) { return stacked / 2 == slot; });
}

std::vector<int> TMarkerLayer::Lines() const
{
    std::vector<int> numbers;
    numbers.reserve(Slots.size());
    for (const auto& [number, slot] : Slots)
        numbers.push_back(number);
    // The hash map has no useful order; Shown relies on this sorting too.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void TMarkerLayer::SetVisible(int number, bool visible)
{
    if (TEntry* entry = Find(number); entry && entry->Visible != visible) {
        entry->Visible = visible;
        Repaint(entry->Rects[0] | entry->Rects[1]);
    }
}

QSize TMarkerLayer::PictureSize(int number) const
{
    const TEntry* entry = Find(number);
    return entry ? entry->Picture.deviceIndependentSize().toSize() : QSize();
}

void TMarkerLayer::Place(int number, int edge, int x, int y)
{
    TEntry* entry = Find(number);
    if (!entry)
        return;
    QRect& rect = entry->Rects[Side(edge)];
    // With no position from the layout the marker stays where it is. Only the corner moves, and no
    // repaint is requested here.
    if (const auto at = PlaceMarker(x, y, edge, rect.size(), PictureSize(number)))
        rect.moveTopLeft(*at);
}

void TMarkerLayer::Paint(QPainter& painter, const QRect& exposed) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const unsigned stacked : Stack) {
        const TEntry& entry = Entries[stacked / 2];
        const QRect& rect = RectOf(stacked);
        if (entry.Visible && rect.intersects(exposed))
            painter.drawPixmap(rect.topLeft(), entry.Picture);
    }
    painter.restore();
}

std::optional<size_t> TMarkerLayer::StackedAt(QPoint point) const
{
    // Counts down from the top and stops at 0 without wrapping the unsigned index. The whole
    // rectangle counts as a hit, transparent pixels included.
    for (size_t i = Stack.size(); i-- > 0;)
        if (Entries[Stack[i] / 2].Visible && RectOf(Stack[i]).contains(point))
            return i;
    return std::nullopt;
}

std::optional<TMarkerKey> TMarkerLayer::MarkerAt(QPoint point) const
{
    const auto at = StackedAt(point);
    if (!at)
        return std::nullopt;
    const unsigned stacked = Stack[*at];
    return TMarkerKey{Entries[stacked / 2].Number, stacked % 2 ? RightEdge : LeftEdge};
}

std::optional<TShownMarker> TMarkerLayer::Marker(int number, int edge) const
{
    const TEntry* entry = Find(number);
    if (!entry)
        return std::nullopt;
    return TShownMarker{entry->Rects[Side(edge)], entry->Picture, ShownText(entry->Name), entry->Visible};
}

QString TMarkerLayer::HintAt(QPoint point) const
{
    const auto at = StackedAt(point);
    return at ? ShownText(Entries[Stack[*at] / 2].Name) : QString();
}

// Places above the raised one drop by one: raising place 1 of 0, 1, 2, 3 gives 0, 2, 3, 1 and
// returns 3.
size_t TMarkerLayer::Raise(size_t place)
{
    const unsigned stacked = Stack[place];
    Stack.erase(Stack.begin() + static_cast<std::ptrdiff_t>(place));
    Stack.push_back(stacked);
    return Stack.size() - 1;
}

bool TMarkerLayer::StartDrag(QPoint point)
{
    const auto at = StackedAt(point);
    if (!at)
        return false;
    Dragged = Raise(*at);
    DragStart = point;
    // Drop returns the marker here after a click or a release outside the surface.
    PlaceBefore = RectOf(Stack[*Dragged]).topLeft();
    Repaint(RectOf(Stack[*Dragged]));
    Surface->setCursor(Qt::ClosedHandCursor);
    return true;
}

void TMarkerLayer::DragTo(QPoint point)
{
    if (!Dragged)
        return;
    // The marker follows the pointer as it will land when dropped here.
    QRect& rect = RectOf(Stack[*Dragged]);
    // A copy, since rect is a reference about to change; the repaint must cover both the old and
    // the new position.
    const QRect before = rect;
    rect.moveTopLeft(DropPlace(point, rect.size()));
    Repaint(before | rect);
}

void TMarkerLayer::Drop(QPoint point)
{
    if (!Dragged)
        return;
    QRect& rect = RectOf(Stack[*Dragged]);
    const QRect before = rect;
    // Without this case a plain click would shift the marker, because DropPlace offsets it from
    // the pointer.
    if (point == DragStart)
        rect.moveTopLeft(PlaceBefore);  // a click is no drag
    else if (Surface->rect().contains(point))
        rect.moveTopLeft(DropPlace(point, rect.size()));
    else
        rect.moveTopLeft(PlaceBefore);  // dropped where nothing takes it
    // Must come before ShowCursor, which does nothing during a drag and would leave the closed
    // hand in place.
    Dragged.reset();
    Repaint(before | rect);
    ShowCursor(point);
}

void TMarkerLayer::ShowCursor(QPoint point)
{
    if (Dragged)
        return;
    if (StackedAt(point))
        Surface->setCursor(Qt::OpenHandCursor);
    else
        Surface->unsetCursor();
}

QMenu& TMarkerLayer::MenuFor(int number)
{
    // Calling this for another line while the menu is open redirects its commands to that line.
    MenuLine = number;
    ObjectTag.Set(Menu, number);
    for (QAction* action : Menu->actions())
        action->setData(number);
    return *Menu;
}

void TMarkerLayer::OpenMenu(int number, QPoint global)
{
    MenuFor(number).popup(global);
}

// Each call adds a further connection; earlier actions keep running as well.
void TMarkerLayer::WhenMenuCloses(const QObject* receiver, const std::function<void()>& action)
{
    connect(Menu, &QMenu::aboutToHide, receiver, action);
}

std::vector<TChartMarker> TMarkerLayer::Shown() const
{
    std::vector<TChartMarker> shown;
    for (const int number : Lines()) {
        // Find cannot fail here, as Lines lists just the numbers in Slots. The order ignores
        // Stack, so raising a marker by a drag does not change the result.
        const TEntry& entry = *Find(number);
        if (entry.Visible)
            for (const QRect& rect : entry.Rects)
                shown.push_back({rect, entry.Picture});
    }
    return shown;
}

void TMarkerLayer::Repaint(const QRect& rect)
{
    Surface->update(rect);
}
