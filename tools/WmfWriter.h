#pragma once

// Writes small Windows metafiles: a placeable header, the standard header and the records given, in
// little-endian 16-bit words. Used to make the sample marker and the broken ones the tests refuse.

#include <QByteArray>
#include <QList>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace Wmf {

// Record functions, as the metafile format numbers them.
constexpr uint16_t Eof = 0x0000;
constexpr uint16_t SetBkMode = 0x0102;
constexpr uint16_t SelectObject = 0x012D;
constexpr uint16_t DeleteObject = 0x01F0;
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;
constexpr uint16_t CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateBrushIndirect = 0x02FC;
constexpr uint16_t Polygon = 0x0324;
constexpr uint16_t Ellipse = 0x0418;
constexpr uint16_t Rectangle = 0x041B;
constexpr uint16_t TextOut = 0x0521;
constexpr uint16_t Chord = 0x0830;
constexpr uint16_t StretchDib = 0x0F43;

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

    // Deletes a made object; its slot is the next one a new object takes.
    void Delete(int slot)
    {
        Record(DeleteObject, {slot});
        Slots[slot] = false;
    }

private:
    // A new object takes the first free slot of the object table, as a reader fills it.
    int SelectNew()
    {
        const int slot = int(Slots.indexOf(false) >= 0 ? Slots.indexOf(false) : Slots.size());
        if (slot == Slots.size())
            Slots.append(true);
        Slots[slot] = true;
        Objects = std::max(Objects, int(Slots.size()));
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
