#include "LineSection.h"

#include "Constants.h"
#include "IniFile.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>

namespace {
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
}  // namespace

bool IsPeriodForm(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipDigits = [&] {
        const qsizetype from = i;
        while (i < n && IsAsciiDigit(text[i]))
            ++i;
        return i - from;
    };
    const auto skipSign = [&] {
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
    };
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    skipSign();
    qsizetype mantissa = skipDigits();
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        mantissa += skipDigits();
    }
    if (mantissa == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        skipSign();
        if (skipDigits() == 0)
            return false;
    }
    return i == n;
}

TPeriodCheck CheckPeriodText(const QString& typed)
{
    TPeriodCheck check{typed, false};
    // Each pass turns one comma into a point, so a decimal comma is accepted.
    while (!IsPeriodForm(check.Text)) {
        const qsizetype comma = check.Text.indexOf(QLatin1Char(','));
        if (comma < 0)
            return check;
        check.Text[comma] = QLatin1Char('.');
    }
    // The wave divides by it, and what the editor enters keeps to the settings' four decimals.
    const auto period = ParsePeriod(check.Text);
    check.Valid = period && FitsFourDecimals(*period);
    return check;
}

QString PictureFileName(const QString& typed)
{
    const qsizetype cut = std::max(typed.lastIndexOf(QLatin1Char('/')), typed.lastIndexOf(QLatin1Char('\\')));
    const QString name = typed.mid(cut + 1);
    return name == QStringLiteral(".") || name == QStringLiteral("..") ? QString() : name;
}

QString LineSectionName(int number)
{
    return QStringLiteral("Line_") + QString::number(number);
}

namespace {
// Digits with at most one point between digits, the way the settings file writes a period, read the same (correctly
// rounded) as through the C locale, at a fraction of its cost; nothing for any other text.
std::optional<double> PlainDecimal(QStringView text)
{
    char digits[64];
    if (text.isEmpty() || text.size() > qsizetype(sizeof digits))
        return std::nullopt;
    qsizetype point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && point < 0 && i > 0 && i + 1 < text.size())
            point = i;
        else if (c < u'0' || c > u'9')
            return std::nullopt;
        digits[i] = static_cast<char>(c);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits, digits + text.size(), value);
    if (error != std::errc() || end != digits + text.size())
        return std::nullopt;
    return value;
}
}  // namespace

std::optional<double> ParsePeriod(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = 0;
    if (const std::optional<double> plain = PlainDecimal(trimmed)) {
        ok = true;
        value = *plain;
    } else {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(trimmed, &ok);
    }
    if (!ok || !std::isfinite(value) || value < MinPeriod)
        return std::nullopt;
    return value;
}

namespace {
// The period with four decimals as the settings file has always had them ("%10.4f" through Qt), without the
// cost of a formatter: a save writes every line's period. Qt rounds a value halfway between two four-decimal
// numbers away from zero, to_chars to the even one; such values are the odd multiples of 1/32.
struct TFourDecimals {
    std::array<char, 512> Text{};
    size_t Size = 0;
};

bool HalfwayAtFourDecimals(double value)
{
    const double scaled = value * 32;
    return std::isfinite(scaled) && std::fabs(scaled) < 0x1p53 && scaled == std::floor(scaled)
        && std::fmod(scaled, 2.0) != 0;
}

// One unit up in the last place of a decimal text, carrying through nines.
void RoundUpLastDigit(TFourDecimals& out)
{
    for (size_t i = out.Size; i-- > 0;) {
        char& c = out.Text[i];
        if (c == '.')
            continue;
        if (c < '0' || c > '9')
            break;
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    const size_t at = out.Text[0] == '-' ? 1 : 0;
    std::copy_backward(out.Text.begin() + at, out.Text.begin() + out.Size, out.Text.begin() + out.Size + 1);
    out.Text[at] = '1';
    ++out.Size;
}

TFourDecimals FourDecimals(double period)
{
    TFourDecimals out;
    const bool halfway = HalfwayAtFourDecimals(period);
    char* first = out.Text.data();
    const auto [end, error] =
        std::to_chars(first, first + out.Text.size() - 1, period, std::chars_format::fixed, halfway ? 5 : 4);
    if (error != std::errc())
        return out;
    out.Size = static_cast<size_t>(end - first);
    if (halfway) {
        --out.Size;  // the exact fifth decimal, a 5
        RoundUpLastDigit(out);
    }
    return out;
}

// Whether the written text reads back as a period a line can have, as ParsePeriod reads it.
bool ReadsBackUsable(const TFourDecimals& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.Text.data(), text.Text.data() + text.Size, value);
    return error == std::errc() && end == text.Text.data() + text.Size && std::isfinite(value) && value >= MinPeriod;
}
}  // namespace

bool FitsFourDecimals(double period)
{
    return ReadsBackUsable(FourDecimals(period));
}

QString FormatPeriod(double period)
{
    const TFourDecimals text = FourDecimals(period);
    if (ReadsBackUsable(text))
        return QString::fromLatin1(text.Text.data(), static_cast<qsizetype>(text.Size)).rightJustified(10);
    // A hand-written period too short for four decimals must still load at the next start.
    return QString::number(period, 'f', QLocale::FloatingPointShortest).rightJustified(10);
}

namespace {
// The keys each writer writes, in its order.
std::span<const TLineKey* const> KeysWritten(TSectionWrite how)
{
    using namespace LineKey;
    static const std::array<const TLineKey*, 10> save{
        &Period, &Color, &PolWomen, &PolMen, &Visible, &Points8, &Points16, &Points32, &Name, &Style};
    static const std::array<const TLineKey*, 10> added{
        &Name, &Picture, &Period, &Color, &Visible, &PolWomen, &PolMen, &Points8, &Points16, &Points32};
    static const std::array<const TLineKey*, 9> edited{
        &Name, &Picture, &Period, &Color, &PolWomen, &PolMen, &Points8, &Points16, &Points32};
    static const std::array<const TLineKey*, 11> delivered{
        &Name, &Picture, &Period, &Color, &Visible, &Style, &PolMen, &PolWomen, &Points8, &Points16, &Points32};
    switch (how) {
    case TSectionWrite::Save:
        return save;
    case TSectionWrite::NewLine:
        return added;
    case TSectionWrite::Delivered:
        return delivered;
    case TSectionWrite::EditedLine:
        break;
    }
    return edited;
}

// The key's value under the given name: its written spelling or its initial value's key.
void WriteLineKey(IniFile& ini, const QString& section, const QString& name, const TLineKey& key, const TLineDef& line,
    const QString& periodText)
{
    if (&key == &LineKey::Name)
        ini.WriteString(section, name, line.Name);
    else if (&key == &LineKey::Picture)
        ini.WriteString(section, name, line.Picture);
    else if (&key == &LineKey::Period)
        ini.WriteString(section, name, periodText);
    else if (&key == &LineKey::Color)
        ini.WriteInteger(section, name, line.Color);
    else if (&key == &LineKey::Visible)
        ini.WriteBool(section, name, line.Visible);
    else if (&key == &LineKey::Style)
        ini.WriteInteger(section, name, line.Style);
    else if (&key == &LineKey::PolMen)
        ini.WriteInteger(section, name, line.Pol_popr[0]);
    else if (&key == &LineKey::PolWomen)
        ini.WriteInteger(section, name, line.Pol_popr[1]);
    else
        ini.WriteBool(section, name,
            &key == &LineKey::Points8        ? line.flDopLine_8
                : &key == &LineKey::Points16 ? line.flDopLine_16
                                             : line.flDopLine_32);
}
}  // namespace

void WriteLineSection(
    IniFile& ini, const QString& section, const TLineDef& line, const QString& periodText, TSectionWrite how)
{
    IniFile::Batch batch(ini);
    // A section another copy erased is written whole again, or its line would come back with another picture.
    const bool recreated = how == TSectionWrite::Save && !ini.SectionExists(section);
    TLineDef written = line;
    written.Visible = line.Visible || how == TSectionWrite::NewLine;  // a new line starts shown
    for (const TLineKey* key : KeysWritten(how))
        WriteLineKey(ini, section, key->Written, *key, written, periodText);
    if (recreated)
        WriteLineKey(ini, section, LineKey::Picture.Written, LineKey::Picture, written, periodText);
    if (how == TSectionWrite::Delivered)
        for (const TLineKey* key : KeysWritten(how))
            if (!key->Initial.isEmpty())
                WriteLineKey(ini, section, key->Initial, *key, written, periodText);
    batch.Commit();
}

TLineDef ReadLineSection(const IniFile& ini, const QString& section)
{
    const auto period = ParsePeriod(ini.ReadString(section, LineKey::Period.Read, QString()));
    if (!period)
        throw EPeriodError();
    TLineDef line;
    line.Period = *period;
    line.Pol_popr[1] = ini.ReadInteger(section, LineKey::PolWomen.Read, 0);
    line.Pol_popr[0] = ini.ReadInteger(section, LineKey::PolMen.Read, 0);
    line.Name = ini.ReadString(section, LineKey::Name.Read, QString());
    line.Color = ini.ReadInteger(section, LineKey::Color.Read, 0);
    const int style = ini.ReadInteger(section, LineKey::Style.Read, StyleSolid);
    line.Style = static_cast<uint8_t>(style >= 0 && style <= MaxLineStyle ? style : StyleSolid);
    line.flDopLine_8 = ini.ReadBool(section, LineKey::Points8.Read, true);
    line.flDopLine_16 = ini.ReadBool(section, LineKey::Points16.Read, true);
    line.flDopLine_32 = ini.ReadBool(section, LineKey::Points32.Read, false);
    line.Picture = ini.ReadString(section, LineKey::Picture.Read, Kelvora::DefaultPicture);
    line.Visible = ini.ReadBool(section, LineKey::Visible.Read, true);
    return line;
}
