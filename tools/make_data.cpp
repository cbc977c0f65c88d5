// Writes the data delivered with Kelvora: one marker picture per base planet,
// default.bmp and kelvora.ini describing the base planets' lines.
//
//   make_data [output-folder]      (default: data/ beside tools/)
//
// Needs a Qt platform plugin only for font access; run with QT_QPA_PLATFORM=offscreen.

#include "AtomicFile.h"
#include "Constants.h"
#include "IniFile.h"
#include "KelvoraError.h"
#include "LineSection.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kCanvas = 16;             // usual marker size in pixels
constexpr int kMaxCanvas = 20;          // a wide mark may grow up to this
constexpr int kSuper = 8;               // supersampling factor for the coverage estimate
constexpr double kInkThreshold = 0.40;  // coverage from which a pixel is painted

struct Mark {
    QString text;          // characters to draw
    bool bold = false;     // bold strokes survive 16 pixels better for letters
    double embolden = 0;   // extra stroke width in pixels for glyphs whose lines are too thin
    double xScale = 1;     // below 1 narrows two-letter marks so they keep their height
    double height = 14;    // target ink height in pixels
    double maxWidth = 14;  // widest ink allowed, in pixels
};

struct Planet {
    QString name;
    const char* file;
    double period;
    int polM;
    int polG;
    QRgb rgb;       // as 0xRRGGBB
    Mark symbol;    // astronomical symbol, empty text if there is none
    Mark fallback;  // letters used when there is no symbol or the font lacks it
};

Mark symbol(const QString& text, double embolden)
{
    return Mark{text, false, embolden};
}

Mark letters(const QString& text)
{
    if (text.size() == 1)
        return Mark{text, true};
    return Mark{text, true, 0, 0.8, 14, 18};
}

// Index in this table is the line number.
const std::vector<Planet>& planets()
{
    static const std::vector<Planet> table = {
        {QStringLiteral("Рапитвина"), "rapitvina", 1461.0, 0, 0, 0xA08000, {}, letters(QStringLiteral("Р"))},
        {QStringLiteral("Друдж"), "drudzh", 3232.5754, 0, 0, 0x604080, {}, letters(QStringLiteral("Д"))},
        {QStringLiteral("Арта"), "arta", 2556.75, 0, 0, 0xE06080, {}, letters(QStringLiteral("АР"))},
        {QStringLiteral("Люцефер"), "lucifer", 4383.0, 0, 0, 0xC00080, {}, letters(QStringLiteral("Л"))},
        {QStringLiteral("Аза"), "aza", 5113.5, 0, 0, 0x604000, {}, letters(QStringLiteral("АЗ"))},
        {QStringLiteral("Узлы"), "nodes", 6798.38, 0, 0, 0x004080, symbol(QStringLiteral("\u260A"), 0.6),
            letters(QStringLiteral("УЗ"))},
        {QStringLiteral("Солнце"), "sun", 365.2422, 0, 0, 0xE06C00, symbol(QStringLiteral("\u2609"), 0.6),
            letters(QStringLiteral("С"))},
        {QStringLiteral("Луна (муж)"), "moon_m", 27.3217, 0, 180, 0x0080FF, symbol(QStringLiteral("\u263D"), 1.0),
            letters(QStringLiteral("ЛМ"))},
        {QStringLiteral("Луна (жен)"), "moon_f", 29.5306, 180, 0, 0xE000E0, symbol(QStringLiteral("\u263E"), 1.0),
            letters(QStringLiteral("ЛЖ"))},
        {QStringLiteral("Меркурий"), "mercury", 87.9691, 0, 0, 0x008B8B, symbol(QStringLiteral("\u263F"), 0.3),
            letters(QStringLiteral("МЕ"))},
        {QStringLiteral("Венера"), "venus", 224.7008, 0, 0, 0x00A000, symbol(QStringLiteral("\u2640"), 0.3),
            letters(QStringLiteral("В"))},
        {QStringLiteral("Марс"), "mars", 686.98, 0, 0, 0xE00000, symbol(QStringLiteral("\u2642"), 0.3),
            letters(QStringLiteral("МА"))},
        {QStringLiteral("Юпитер"), "jupiter", 4332.59, 0, 0, 0x8060FF, symbol(QStringLiteral("\u2643"), 0),
            letters(QStringLiteral("Ю"))},
        {QStringLiteral("Сатурн"), "saturn", 10759.22, 0, 0, 0x000000, symbol(QStringLiteral("\u2644"), 0.3),
            letters(QStringLiteral("СА"))},
        {QStringLiteral("Уран"), "uranus", 30688.5, 0, 0, 0x0000FF, symbol(QStringLiteral("\u2645"), 0),
            letters(QStringLiteral("УР"))},
        {QStringLiteral("Нептун"), "neptune", 60182.0, 0, 0, 0x000080, symbol(QStringLiteral("\u2646"), 0),
            letters(QStringLiteral("Н"))},
        {QStringLiteral("Плутон"), "pluto", 90560.0, 0, 0, 0x800000, symbol(QStringLiteral("\u2647"), 0.3),
            letters(QStringLiteral("ПЛ"))},
        {QStringLiteral("Прозерпина"), "proserpina", 225360.0, 0, 0, 0x406000, {}, letters(QStringLiteral("ПР"))},
        {QStringLiteral("Хирон"), "chiron", 18426.0, 0, 0, 0x800040, symbol(QStringLiteral("\u26B7"), 0.3),
            letters(QStringLiteral("Х"))},
    };
    return table;
}

// Windows colour values are 0x00BBGGRR.
quint32 windowsColour(QRgb rgb)
{
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

QRawFont dejaVuSans(bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(256);
    f.setBold(bold);
    QRawFont raw = QRawFont::fromFont(f);
    if (raw.familyName() != QLatin1String("DejaVu Sans")) {
        std::fprintf(stderr, "make_data: DejaVu Sans not found (got %s)\n", qPrintable(raw.familyName()));
        std::exit(1);
    }
    return raw;
}

bool fontHas(const QRawFont& font, const QString& text)
{
    const auto ucs4 = text.toUcs4();
    return std::all_of(ucs4.begin(), ucs4.end(), [&](char32_t c) { return font.supportsCharacter(c); });
}

// Outline of the text in one font only, so a missing glyph is never silently borrowed from another.
QPainterPath textPath(const QRawFont& font, const QString& text)
{
    QPainterPath path;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPointF pen(0, 0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return path;
}

// Draws the outline scaled to the mark's height (less if too wide), centred with at least a
// one-pixel white border, in `colour` on white with hard pixels: a light fringe would stay visible
// once the bottom-left white is made transparent.
QImage renderMark(const QPainterPath& outline, QRgb colour, const Mark& mark)
{
    const QRectF br = outline.boundingRect();
    // The stroke adds half its width on every side, so fit the glyph into what is left.
    const double inkH = mark.height - mark.embolden;
    const double inkW = std::min<double>(mark.maxWidth, kMaxCanvas - 2) - mark.embolden;
    double scale = inkH / br.height();
    if (br.width() * mark.xScale * scale > inkW)
        scale = inkW / (br.width() * mark.xScale);
    const double w = br.width() * mark.xScale * scale + mark.embolden;
    const double h = br.height() * scale + mark.embolden;
    // The small epsilon keeps an exact fit from growing the picture by a pixel.
    const int cw = std::max(kCanvas, int(std::ceil(w - 1e-6)) + 2);
    const int ch = std::max(kCanvas, int(std::ceil(h - 1e-6)) + 2);

    QImage big(cw * kSuper, ch * kSuper, QImage::Format_Grayscale8);
    big.fill(255);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        p.translate((cw - w + mark.embolden) / 2.0, (ch - h + mark.embolden) / 2.0);
        p.scale(scale * mark.xScale, scale);
        p.translate(-br.topLeft());
        p.fillPath(outline, Qt::black);
        if (mark.embolden > 0) {
            // Pen width is given in outline units, so undo the scale (the narrowing is ignored).
            QPen pen(Qt::black, mark.embolden / scale);
            pen.setJoinStyle(Qt::RoundJoin);
            p.strokePath(outline, pen);
        }
    }

    QImage out(cw, ch, QImage::Format_RGB32);
    out.fill(qRgb(255, 255, 255));
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            int ink = 0;
            for (int sy = 0; sy < kSuper; ++sy) {
                const uchar* row = big.constScanLine(y * kSuper + sy) + x * kSuper;
                for (int sx = 0; sx < kSuper; ++sx)
                    ink += 255 - row[sx];
            }
            if (ink >= kInkThreshold * 255 * kSuper * kSuper)
                out.setPixel(x, y, colour | 0xFF000000u);
        }
    }
    return out;
}

QImage renderDiamond()
{
    QImage out(kCanvas, kCanvas, QImage::Format_RGB32);
    out.fill(qRgb(255, 255, 255));
    // 11 pixels tall and wide; its middle row is row 8, the row a marker is centred on.
    const int cx = 7, cy = 8, r = 5;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (std::abs(x - cx) + std::abs(y - cy) <= r)
                out.setPixel(x, y, qRgb(0, 0, 0));
    return out;
}

void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// 24-bit bottom-up BMP with a plain BITMAPINFOHEADER, which every Windows loader accepts.
QByteArray encodeBmp(const QImage& img)
{
    const int w = img.width(), h = img.height();
    const int stride = (w * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(stride) * quint32(h);
    QByteArray b;
    b.append("BM", 2);
    put32(b, 14 + 40 + pixelBytes);
    put32(b, 0);
    put32(b, 14 + 40);
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);  // BI_RGB
    put32(b, pixelBytes);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            b.append(char(qBlue(c)));
            b.append(char(qGreen(c)));
            b.append(char(qRed(c)));
        }
        b.append(stride - w * 3, '\0');
    }
    return b;
}

// Replaces the file whole, so that a failed run leaves the delivered file as it was.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!WriteFileAtomically(path, bytes)) {
        std::fprintf(stderr, "make_data: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A base planet's line as its section describes it: shown, solid, with the 1/8 points only.
TLineDef lineOf(const Planet& p)
{
    TLineDef line;
    line.Period = p.period;
    line.Pol_popr[0] = p.polM;
    line.Pol_popr[1] = p.polG;
    line.Name = p.name;
    line.Color = static_cast<int32_t>(windowsColour(p.rgb));
    line.Style = StyleSolid;
    line.Visible = true;
    line.flDopLine_8 = true;
    line.flDopLine_16 = false;
    line.flDopLine_32 = false;
    line.Picture = QString::fromLatin1(p.file) + QStringLiteral(".bmp");
    return line;
}

// The general settings and every base planet's section, in one replacement of the file at path; throws
// EWriteError when it cannot be written.
void writeSettings(const QString& path)
{
    IniFile ini(path);
    IniFile::Batch batch(ini);
    const std::pair<QString, QString> general[] = {
        {QStringLiteral("Mashtab"), QStringLiteral("50")},
        {QStringLiteral("CurrentDatePos"), QStringLiteral("1")},
        {QStringLiteral("FontDataSize"), QStringLiteral("8")},
        {QStringLiteral("flData"), QStringLiteral("0")},
        {QStringLiteral("FormatData"), QStringLiteral("0")},
        {QStringLiteral("FontName"), QStringLiteral("Times New Roman")},
        {QStringLiteral("FontSize"), QStringLiteral("8")},
        {QStringLiteral("FontCharset"), QStringLiteral("204")},
    };
    for (const auto& [key, value] : general)
        ini.WriteString(Kelvora::LinesSection, key, value);
    const auto& table = planets();
    for (size_t n = 0; n < table.size(); ++n) {
        const TLineDef line = lineOf(table[n]);
        // Four decimals, unpadded, as the delivered file has always listed the periods.
        WriteLineSection(ini, LineSectionName(static_cast<int>(n)), line, QString::number(line.Period, 'f', 4),
            TSectionWrite::Delivered);
    }
    batch.Commit();
}

// The settings file written by the program's own writer into a fresh file, so that nothing found at the target
// shapes it; empty when it cannot be written.
QByteArray buildIni()
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {};
    const QString path = scratch.filePath(QStringLiteral("kelvora.ini"));
    try {
        writeSettings(path);
    } catch (const EWriteError&) {
        return {};
    }
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString outDir = args.size() > 1 ? args.at(1) : QStringLiteral(KELVORA_DEFAULT_OUT);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "make_data: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    const QDir dir(outDir);

    const QRawFont regular = dejaVuSans(false);
    const QRawFont bold = dejaVuSans(true);

    bool ok = true;
    for (const Planet& p : planets()) {
        Mark mark = p.fallback;
        if (!p.symbol.text.isEmpty()) {
            if (fontHas(regular, p.symbol.text))
                mark = p.symbol;
            else
                std::fprintf(stderr, "make_data: no glyph for %s, drawing the letter\n", p.file);
        }
        const QRawFont& font = mark.bold ? bold : regular;
        if (!fontHas(font, mark.text)) {
            std::fprintf(stderr, "make_data: font lacks the mark for %s\n", p.file);
            return 1;
        }
        const QImage img = renderMark(textPath(font, mark.text), p.rgb, mark);
        const QString path = dir.filePath(QString::fromLatin1(p.file) + QStringLiteral(".bmp"));
        ok = writeFile(path, encodeBmp(img)) && ok;
        std::printf("%-12s %2dx%-2d %s\n", p.file, img.width(), img.height(), qPrintable(mark.text));
    }
    ok = writeFile(dir.filePath(QStringLiteral("default.bmp")), encodeBmp(renderDiamond())) && ok;
    const QByteArray ini = buildIni();
    if (ini.isEmpty()) {
        std::fprintf(stderr, "make_data: cannot write the settings file\n");
        return 1;
    }
    ok = writeFile(dir.filePath(QStringLiteral("kelvora.ini")), ini) && ok;
    return ok ? 0 : 1;
}
