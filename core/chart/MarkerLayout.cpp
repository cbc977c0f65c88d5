#include "MarkerLayout.h"

#include <algorithm>
#include <charconv>
#include <compare>

namespace {
// A sort key's bytes (digits, minus and "=" only, which order alike in any case) packed into two words, first byte
// highest and zeros after the end, so that comparing the words orders the keys as text: a key has at most sixteen
// bytes, five for the height, "=" and ten for the index.
struct TPackedKey {
    quint64 High = 0;
    quint64 Low = 0;
    auto operator<=>(const TPackedKey&) const = default;
};

TPackedKey Packed(const char* text, size_t size)
{
    TPackedKey key;
    for (size_t i = 0; i < std::min<size_t>(size, 16); ++i) {
        quint64& word = i < 8 ? key.High : key.Low;
        word |= quint64(static_cast<unsigned char>(text[i])) << (8 * (7 - i % 8));
    }
    return key;
}

// One line's layout entry: its sort key, and the height read back from the key, as the spreading reads it.
struct TEntry {
    TPackedKey Key;
    int Y = 0;
    int Index = 0;
    QSize Picture;
};

// The key's bytes, at most 16 of them: the height padded with zeros to four characters and cut after five, "=",
// then the index. Made without a QString, as a layout of many lines makes one per line.
size_t PutKey(char (&out)[24], int y, int index)
{
    char digits[12];
    const size_t width = size_t(std::to_chars(digits, digits + sizeof digits, y).ptr - digits);
    size_t size = 0;
    while (size + width < 4)
        out[size++] = '0';
    const size_t kept = std::min(width, 5 - size);
    std::copy(digits, digits + kept, out + size);
    size += kept;
    out[size++] = '=';
    return size_t(std::to_chars(out + size, out + sizeof out, index).ptr - out);
}

void SetKey(TEntry& entry, int y)
{
    char key[24];
    const size_t size = PutKey(key, y, entry.Index);
    entry.Key = Packed(key, size);
    // The height as the key reads back: a key like "00-5" reads as 0.
    const char* const eq = std::find(key, key + size, '=');
    int read = 0;
    const auto [end, error] = std::from_chars(key, eq, read);
    entry.Y = error == std::errc() && end == eq ? read : 0;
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
    char key[24];
    return QString::fromLatin1(key, qsizetype(PutKey(key, y, index)));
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
