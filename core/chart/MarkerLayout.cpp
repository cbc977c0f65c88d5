#include "MarkerLayout.h"

#include "Calendar.h"
#include "QtText.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {
// One line's layout entry: its sort key, in Latin-1 bytes (digits, minus and "=" only, which order alike in any case),
// and the height read back from the key, as the spreading reads it.
struct TEntry {
    std::string Key;
    int Y = 0;
    int Index = 0;
    QSize Picture;
};

int KeyY(const QString& key)
{
    const qsizetype eq = key.indexOf(u'=');
    return eq < 0 ? 0 : ParseDecimalInt(View(key.left(eq))).value_or(0);
}

void SetKey(TEntry& entry, int y)
{
    // A height of at most five digits reads back as itself: its key is made without a QString, as many lines need.
    if (y >= 0 && y <= 99999) {
        char text[24];
        char* end = std::to_chars(text, text + 5, y).ptr;
        const auto digits = end - text;
        entry.Key.assign(std::max<std::ptrdiff_t>(0, 4 - digits), '0');
        entry.Key.append(text, end);
        entry.Key += '=';
        end = std::to_chars(text, text + sizeof text, entry.Index).ptr;
        entry.Key.append(text, end);
        entry.Y = y;
        return;
    }
    const QString key = MarkerKey(y, entry.Index);
    entry.Key = key.toLatin1().toStdString();
    entry.Y = KeyY(key);
}

// Moves an entry off its neighbours, reading every entry afresh so that a moved one counts as moved.
void Spread(std::vector<TEntry>& entries)
{
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        const int y = entries[i].Y;
        const int h = entries[i].Picture.height();
        int moved = 0;
        int gap = 0;
        int prev = 0;
        bool lookBelow = true;
        if (i == 0) {
            gap = 2 * h;
            prev = y - 2 * h;
        } else {
            prev = entries[i - 1].Y;
            gap = y - prev;
            if (gap < h) {
                moved = prev + h;
                lookBelow = false;
            } else if (i == count - 1) {
                lookBelow = false;
            }
        }
        if (lookBelow) {
            const int next = entries[i + 1].Y;
            if (next - y < h) {
                const int overlap = h - (next - y);
                moved = gap - overlap > h ? y - overlap : prev + h;
            }
        }
        if (moved > 0)
            SetKey(entries[i], moved);
    }
}
}  // namespace

QString MarkerKey(int y, int index)
{
    QString digits = QString::number(y).rightJustified(4, u'0');
    return digits.left(5) + u'=' + QString::number(index);
}

std::vector<TMarkerPlace> LayoutMarkers(const std::vector<TMarkerInput>& lines, int edge, const TChartGeometry& g)
{
    std::vector<TEntry> entries(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        entries[i].Index = lines[i].Index;
        entries[i].Picture = lines[i].Picture;
        SetKey(entries[i], lines[i].Y);
    }
    // Equal keys keep the lines' order; a sort rather than insertion one by one, which is quadratic.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Key < b.Key; });
    if (entries.size() >= 2)
        Spread(entries);

    const int limit = g.ChartMidY + g.Amplitude + 10;
    int shift = 0;
    std::vector<TMarkerPlace> places;
    places.reserve(entries.size());
    for (const TEntry& entry : entries) {
        int y = entry.Y;
        if (y > limit) {
            shift += entry.Picture.width() + 1;
            y = limit;
        }
        const int x = edge == LeftEdge ? g.ChartLeft - 3 + shift : g.ChartRight + 1 - shift;
        places.push_back({entry.Index, x, y});
    }
    return places;
}

std::optional<QPoint> PlaceMarker(int x, int y, int edge, QSize markerSize, QSize leftPicture)
{
    const int top = y - leftPicture.height() / 2;
    if (edge == LeftEdge)
        return QPoint(x - markerSize.width(), top);
    if (edge == RightEdge)
        return QPoint(x, top);
    return std::nullopt;
}

QPoint DropPlace(QPoint windowPoint, QSize size)
{
    return {windowPoint.x() - size.width() / 3, windowPoint.y() - size.height() / 3};
}
