#pragma once

// Writes small Windows metafiles: a placeable header, the standard header and the records given, in
// little-endian 16-bit words. Used to make the sample marker, metafiles written the way drawing programs and
// office suites write them, and the broken ones the tests refuse.

#include <QByteArray>
#include <QList>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace Wmf {

// Record functions, as the metafile format numbers them.
constexpr uint16_t Eof = 0x0000;
constexpr uint16_t SaveDc = 0x001E;
constexpr uint16_t RealizePalette = 0x0035;
constexpr uint16_t CreatePalette = 0x00F7;
constexpr uint16_t SetBkMode = 0x0102;
constexpr uint16_t SetMapMode = 0x0103;
constexpr uint16_t SetRop2 = 0x0104;
constexpr uint16_t SetPolyFillMode = 0x0106;
constexpr uint16_t SetStretchBltMode = 0x0107;
constexpr uint16_t RestoreDc = 0x0127;
constexpr uint16_t SelectObject = 0x012D;
constexpr uint16_t SetTextAlign = 0x012E;
constexpr uint16_t DeleteObject = 0x01F0;
constexpr uint16_t SetBkColor = 0x0201;
constexpr uint16_t SetTextColor = 0x0209;
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;
constexpr uint16_t SetViewportOrg = 0x020D;
constexpr uint16_t SetViewportExt = 0x020E;
constexpr uint16_t SelectPalette = 0x0234;
constexpr uint16_t CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateFontIndirect = 0x02FB;
constexpr uint16_t CreateBrushIndirect = 0x02FC;
constexpr uint16_t Polygon = 0x0324;
constexpr uint16_t Polyline = 0x0325;
constexpr uint16_t IntersectClipRect = 0x0416;
constexpr uint16_t Ellipse = 0x0418;
constexpr uint16_t Rectangle = 0x041B;
constexpr uint16_t TextOut = 0x0521;
constexpr uint16_t PolyPolygon = 0x0538;
constexpr uint16_t Escape = 0x0626;
constexpr uint16_t Chord = 0x0830;
constexpr uint16_t ExtTextOut = 0x0A32;
constexpr uint16_t DibStretchBlt = 0x0B41;
constexpr uint16_t StretchDib = 0x0F43;

constexpr int MmAnisotropic = 8;
constexpr uint32_t SrcCopy = 0x00CC0020;

constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableBytes = 22;
constexpr int HeaderBytes = 18;

// A Windows colour value: 0x00BBGGRR.
constexpr uint32_t Colour(int r, int g, int b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

class Writer {
public:
    // frame: the picture's box in its own units; inch: units per inch.
    Writer(QRect frame, int inch) : Frame(frame), Inch(inch) {}

    // One record with its parameter words.
    void Record(uint16_t function, std::initializer_list<int> params)
    {
        Records.append({function, QList<int>(params)});
    }
    void Record(uint16_t function, const QList<int>& params) { Records.append({function, params}); }

    // The usual opening: the window covers the frame.
    void Window()
    {
        Record(SetWindowOrg, {Frame.top(), Frame.left()});
        Record(SetWindowExt, {Frame.height(), Frame.width()});
    }
    // A solid pen or brush of the colour, made and selected; the object table slot it takes is returned.
    int Pen(uint32_t colour, int width = 1)
    {
        Record(CreatePenIndirect, {0, width, 0, int(colour & 0xFFFF), int(colour >> 16)});
        return SelectNew();
    }
    int HollowPen()
    {
        Record(CreatePenIndirect, {5, 0, 0, 0, 0});
        return SelectNew();
    }
    int Brush(uint32_t colour)
    {
        Record(CreateBrushIndirect, {0, int(colour & 0xFFFF), int(colour >> 16), 0});
        return SelectNew();
    }
    // Shapes by their box, in the record's reversed order of bottom, right, top, left.
    void FillRect(QRect box) { Record(Rectangle, {box.bottom() + 1, box.right() + 1, box.top(), box.left()}); }
    void FillEllipse(QRect box) { Record(Ellipse, {box.bottom() + 1, box.right() + 1, box.top(), box.left()}); }

    // The whole file; the header's sizes follow the records unless a test overrides them after.
    QByteArray Bytes() const
    {
        QByteArray body;
        uint32_t maxRecord = 3;
        for (const auto& [function, params] : Records) {
            const uint32_t words = 3 + uint32_t(params.size());
            maxRecord = std::max(maxRecord, words);
            Put32(body, words);
            Put16(body, function);
            for (int p : params)
                Put16(body, uint16_t(p));
        }
        Put32(body, 3);
        Put16(body, Eof);

        QByteArray out;
        Put32(out, PlaceableKey);
        Put16(out, 0);
        Put16(out, uint16_t(Frame.left()));
        Put16(out, uint16_t(Frame.top()));
        Put16(out, uint16_t(Frame.right() + 1));
        Put16(out, uint16_t(Frame.bottom() + 1));
        Put16(out, uint16_t(Inch));
        Put32(out, 0);
        uint16_t sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= uint16_t(uint8_t(out[i]) | uint8_t(out[i + 1]) << 8);
        Put16(out, sum);

        Put16(out, 1);      // a metafile in memory
        Put16(out, 9);      // header words
        Put16(out, 0x300);  // version
        Put32(out, uint32_t(HeaderBytes + body.size()) / 2);
        Put16(out, uint16_t(Objects));
        Put32(out, maxRecord);
        Put16(out, 0);
        return out + body;
    }

    static void Put16(QByteArray& out, uint16_t v)
    {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    }
    static void Put32(QByteArray& out, uint32_t v)
    {
        Put16(out, uint16_t(v & 0xFFFF));
        Put16(out, uint16_t(v >> 16));
    }
    // Overwrites the word at a byte offset, as a test that makes a header lie does.
    static void Poke16(QByteArray& bytes, int at, uint16_t v)
    {
        bytes[at] = char(v & 0xFF);
        bytes[at + 1] = char(v >> 8);
    }
    static void Poke32(QByteArray& bytes, int at, uint32_t v)
    {
        Poke16(bytes, at, uint16_t(v & 0xFFFF));
        Poke16(bytes, at + 2, uint16_t(v >> 16));
    }

    // Little-endian words of bytes, the last one padded: strings and bitmaps inside records.
    static QList<int> Words(const QByteArray& bytes)
    {
        QList<int> words;
        for (qsizetype i = 0; i < bytes.size(); i += 2)
            words.append(uint8_t(bytes[i]) | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0));
        return words;
    }

    // A font of the face and height (in the file's units), made and selected, as drawing programs make one.
    int Font(const QByteArray& face, int height)
    {
        QList<int> params{-height, 0, 0, 0, 400, 0, 0, 0, 0};
        params += Words(face.left(31) + QByteArray(32 - std::min<qsizetype>(face.size(), 31), '\0'));
        Record(CreateFontIndirect, params);
        return SelectNew();
    }
    // Text at a point, written the way most programs write it, with its box and no spacing array.
    void Text(int x, int y, const QByteArray& text)
    {
        QList<int> params{y, x, int(text.size()), 0};
        params += Words(text);
        Record(ExtTextOut, params);
    }
    // A bitmap of one colour, cols x rows pixels, stretched into a box, as office suites embed pictures.
    void Picture(uint16_t function, QRect box, uint32_t colour, int cols = 2, int rows = 2)
    {
        QByteArray dib;
        const int rowBytes = (cols * 3 + 3) / 4 * 4;
        Put32(dib, 40);
        Put32(dib, uint32_t(cols));
        Put32(dib, uint32_t(rows));
        Put16(dib, 1);
        Put16(dib, 24);
        Put32(dib, 0);
        Put32(dib, uint32_t(rowBytes * rows));
        Put32(dib, 2835);
        Put32(dib, 2835);
        Put32(dib, 0);
        Put32(dib, 0);
        for (int y = 0; y < rows; ++y) {
            QByteArray row;
            for (int x = 0; x < cols; ++x)
                row.append(char(colour >> 16)).append(char(colour >> 8)).append(char(colour));
            dib += row + QByteArray(rowBytes - row.size(), '\0');
        }
        QList<int> params{int(SrcCopy & 0xFFFF), int(SrcCopy >> 16)};
        if (function == StretchDib)
            params.append(0);  // the colours are the bitmap's own
        params += {rows, cols, 0, 0, box.height(), box.width(), box.top(), box.left()};
        Record(function, params + Words(dib));
    }
    // A palette of the colours, made, selected and realized; its slot is returned.
    int Palette(std::initializer_list<uint32_t> colours)
    {
        QList<int> params{0x300, int(colours.size())};
        for (uint32_t c : colours)
            params += {int(c & 0xFFFF), int(c >> 16)};
        Record(CreatePalette, params);
        const int slot = TakeSlot();
        Record(SelectPalette, {slot});
        Record(RealizePalette, {});
        return slot;
    }

    // Deletes a made object; its slot is the next one a new object takes.
    void Delete(int slot)
    {
        Record(DeleteObject, {slot});
        Slots[slot] = false;
    }

private:
    // A new object takes the first free slot of the object table, as a reader fills it.
    int TakeSlot()
    {
        const int slot = int(Slots.indexOf(false) >= 0 ? Slots.indexOf(false) : Slots.size());
        if (slot == Slots.size())
            Slots.append(true);
        Slots[slot] = true;
        Objects = std::max(Objects, int(Slots.size()));
        return slot;
    }
    int SelectNew()
    {
        const int slot = TakeSlot();
        Record(SelectObject, {slot});
        return slot;
    }

    struct TRecord {
        uint16_t Function;
        QList<int> Params;
    };
    QRect Frame;
    int Inch;
    int Objects = 0;
    QList<bool> Slots;
    QList<TRecord> Records;
};

// The sample marker: on a white ground a filled blue ellipse and a red bar across it, 24 x 16 pixels at
// 96 pixels per inch (1440 units per inch, 15 units a pixel).
inline QByteArray SampleMarker()
{
    Writer w(QRect(0, 0, 360, 240), 1440);
    w.Window();
    w.Pen(Colour(255, 255, 255));
    w.Brush(Colour(255, 255, 255));
    w.FillRect(QRect(0, 0, 360, 240));
    w.Pen(Colour(0, 0, 160));
    w.Brush(Colour(0, 0, 255));
    w.FillEllipse(QRect(30, 15, 300, 210));
    w.Pen(Colour(200, 0, 0));
    w.Brush(Colour(255, 0, 0));
    w.FillRect(QRect(0, 105, 360, 30));
    return w.Bytes();
}

// A metafile as a vector drawing program writes one, 48 x 32 pixels: the window set before an anisotropic
// map mode, line joins as escapes, text alignment and colour, a hollow pen, a poly-polygon of two green
// boxes (the left half and the top-right quarter), a blue box below the right one, and a line of text.
inline QByteArray AsDrawingProgramWrites()
{
    Writer w(QRect(0, 0, 600, 400), 1200);
    w.Record(SetWindowExt, {400, 600});
    w.Record(SetWindowOrg, {0, 0});
    w.Record(SetMapMode, {MmAnisotropic});
    w.Record(SetBkMode, {1});
    w.Record(SetPolyFillMode, {1});
    w.Record(SetTextAlign, {0x18});
    w.Record(SetTextColor, {0, 0});
    w.Record(Escape, {0x0016, 4, 0, 0});  // line join
    w.Record(Escape, {0x0017, 4, 4, 0});  // miter limit
    w.HollowPen();
    const int green = w.Brush(Colour(0, 160, 0));
    w.Record(PolyPolygon, {2, 4, 4, 0, 0, 300, 0, 300, 400, 0, 400, 450, 0, 600, 0, 600, 200, 450, 200});
    w.Delete(green);
    w.Brush(Colour(0, 0, 255));
    w.Record(Polygon, {4, 450, 200, 600, 200, 600, 400, 450, 400});
    w.Font("Arial", 100);
    w.Record(SetTextColor, {int(Colour(200, 0, 0) & 0xFFFF), 0});
    w.Text(310, 300, "Kelvora");
    return w.Bytes();
}

// A metafile as an office suite writes one, 48 x 32 pixels: a comment escape, the window without a map
// mode, the state saved, a palette, stretch mode and clip, an orange picture stretched over the left half
// and a purple one over the top-right quarter, a thick black line along the bottom right, and clipped text.
inline QByteArray AsOfficeSuiteWrites()
{
    Writer w(QRect(0, 0, 720, 480), 1440);
    w.Record(Escape, {0x000F, 8, 0x5453, 0x5241, 0x4956, 0x5745});  // a comment naming the writer
    w.Record(SetWindowOrg, {0, 0});
    w.Record(SetWindowExt, {480, 720});
    w.Record(SaveDc, {});
    w.Palette({Colour(255, 128, 0), Colour(128, 0, 128)});
    w.Record(SetBkMode, {1});
    w.Record(SetBkColor, {0xFFFF, 0xFF});
    w.Record(SetTextAlign, {0});
    w.Record(SetTextColor, {0, 0});
    w.Record(SetRop2, {13});
    w.Record(SetStretchBltMode, {3});
    w.Record(IntersectClipRect, {480, 720, 0, 0});
    w.Picture(StretchDib, QRect(0, 0, 360, 480), Colour(255, 128, 0));
    w.Picture(DibStretchBlt, QRect(360, 0, 360, 240), Colour(128, 0, 128), 1, 1);
    w.Pen(Colour(0, 0, 0), 60);
    w.Record(Polyline, {2, 380, 420, 700, 420});
    w.Font("Times New Roman", 120);
    w.Record(ExtTextOut, QList<int>{300, 370, 2, 4, 360, 240, 720, 480} + Writer::Words("Ok"));
    w.Record(RestoreDc, {-1});
    return w.Bytes();
}

// A metafile made by hand that starts with an anisotropic map mode and sets window and viewport, 96 x 48
// pixels: a red box over the right half. With yUp, the window's y axis points up and the box covers the
// frame's lower half of units, which then shows at the bottom right. The renderer fills a rectangle only
// when its corners come in the device's order, so the box is a polygon.
inline QByteArray HandMadeAnisotropic(bool yUp)
{
    Writer w(QRect(0, 0, 100, 50), 100);
    w.Record(SetMapMode, {MmAnisotropic});
    w.Record(SetWindowOrg, {yUp ? 50 : 0, 0});
    w.Record(SetWindowExt, {yUp ? -50 : 50, 100});
    w.Record(SetViewportOrg, {0, 0});
    w.Record(SetViewportExt, {48, 96});
    w.Pen(Colour(255, 0, 0));
    w.Brush(Colour(255, 0, 0));
    const int bottom = yUp ? 25 : 50;
    w.Record(Polygon, {4, 50, 0, 100, 0, 100, bottom, 50, bottom});
    return w.Bytes();
}

// Broken metafiles, each refused as an unreadable picture.
// The header claims twice the words the file holds.
inline QByteArray SizesThatLie()
{
    QByteArray bytes = SampleMarker();
    Writer::Poke32(bytes, PlaceableBytes + 6, uint32_t(bytes.size() - PlaceableBytes));
    return bytes;
}
// The file ends inside the ellipse record.
inline QByteArray Truncated()
{
    const QByteArray bytes = SampleMarker();
    return bytes.left(bytes.size() - 40);
}
// The first record's size is 0: a reader that trusts it stays on that record for ever.
inline QByteArray RecordThatLoops()
{
    QByteArray bytes = SampleMarker();
    Writer::Poke32(bytes, PlaceableBytes + HeaderBytes, 0);
    return bytes;
}

}  // namespace Wmf
