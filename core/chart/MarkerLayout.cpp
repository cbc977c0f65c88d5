#include "MarkerLayout.h"

#include "Calendar.h"
#include "QtText.h"

#include <algorithm>

namespace {
struct TEntry {
    QString Key;
    QSize Picture;
};

int KeyY(const QString& key)
{
    const qsizetype eq = key.indexOf(u'=');
    return eq < 0 ? 0 : ParseDecimalInt(View(key.left(eq))).value_or(0);
}

int KeyIndex(const QString& key)
{
    const qsizetype eq = key.indexOf(u'=');
    return eq < 0 ? 0 : ParseDecimalInt(View(key.mid(eq + 1))).value_or(0);
}

// Moves an entry off its neighbours, reading every entry afresh so that a moved one counts as moved.
void Spread(std::vector<TEntry>& entries)
{
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        const int y = KeyY(entries[i].Key);
        const int h = entries[i].Picture.height();
        int moved = 0;
        int gap = 0;
        int prev = 0;
        bool lookBelow = true;
        if (i == 0) {
            gap = 2 * h;
            prev = y - 2 * h;
        } else {
            prev = KeyY(entries[i - 1].Key);
            gap = y - prev;
            if (gap < h) {
                moved = prev + h;
                lookBelow = false;
            } else if (i == count - 1) {
                lookBelow = false;
            }
        }
        if (lookBelow) {
            const int next = KeyY(entries[i + 1].Key);
            if (next - y < h) {
                const int overlap = h - (next - y);
                moved = gap - overlap > h ? y - overlap : prev + h;
            }
        }
        if (moved > 0)
            entries[i].Key = MarkerKey(moved, KeyIndex(entries[i].Key));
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
    std::vector<TEntry> entries;
    entries.reserve(lines.size());
    for (const TMarkerInput& line : lines)
        entries.push_back({MarkerKey(line.Y, line.Index), line.Picture});
    // Equal keys keep the lines' order; a sort rather than insertion one by one, which is quadratic.
    std::stable_sort(entries.begin(), entries.end(),
        [](const TEntry& a, const TEntry& b) { return QString::compare(a.Key, b.Key, Qt::CaseInsensitive) < 0; });
    if (entries.size() >= 2)
        Spread(entries);

    const int limit = g.ChartMidY + g.Amplitude + 10;
    int shift = 0;
    std::vector<TMarkerPlace> places;
    places.reserve(entries.size());
    for (const TEntry& entry : entries) {
        int y = KeyY(entry.Key);
        if (y > limit) {
            shift += entry.Picture.width() + 1;
            y = limit;
        }
        const int x = edge == LeftEdge ? g.ChartLeft - 3 + shift : g.ChartRight + 1 - shift;
        places.push_back({KeyIndex(entry.Key), x, y});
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
