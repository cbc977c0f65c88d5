/*
 * Builds the small pieces of CSV, XML and ISO date text, either as a returned QString or appended
 * as UTF-8 to a buffer the caller goes on filling. IsoDateText and IsoTimeText run the appending
 * versions and widen the result, so a change there reaches both forms. CSV quoting is written
 * separately for each form, though both ask NeedsQuotes, so a change to the quoting must be made
 * twice. The appenders write at the buffer's end and leave what is already there alone.
 */
#include "TextForms.h"

#include <algorithm>

QString Padded(int value, int digits)
{
    return QString::number(value).rightJustified(digits, u'0');
}

namespace {
bool NeedsQuotes(QStringView text)
{
    // Spaces, tabs and semicolons do not call for quotes.
    for (const QChar c : text)
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

// The text with its quotes doubled, as UTF-8.
void AppendQuoted(QByteArray& out, QStringView text)
{
    // from marks the first character not yet copied. Each pass copies up to and including a quote,
    // then adds its twin: a"b goes out as a" then " then b.
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u'"'); at >= 0; at = text.indexOf(u'"', from)) {
        AppendUtf8(out, text.mid(from, at + 1 - from));
        out += '"';
        from = at + 1;
    }
    AppendUtf8(out, text.mid(from));
}

}  // namespace

namespace {
// The digits of the value, at least this many, at p; returns the end.
char* PutPadded(char* p, unsigned value, int digits)
{
    // An unsigned of 32 bits has at most ten digits, so twelve places suffice as long as digits is
    // no more than 12.
    char reversed[12];
    int n = 0;
    // The digits come out lowest first. The test stands at the end so that 0 still gives one
    // digit.
    do
        reversed[n++] = static_cast<char>('0' + value % 10);
    while ((value /= 10) > 0);
    while (n < digits)
        reversed[n++] = '0';
    while (n > 0)
        *p++ = reversed[--n];
    return p;
}
}  // namespace

void AppendPadded(QByteArray& out, int value, int digits)
{
    char text[16];
    char* p = text;
    if (value < 0)
        *p++ = '-';
    // Widened before the sign is turned, because -2147483648 has no positive int; 2147483648 fits
    // the unsigned parameter.
    p = PutPadded(p, static_cast<unsigned>(value < 0 ? -static_cast<long long>(value) : value), digits);
    out.append(text, p - text);
}

QString CsvField(const QString& text)
{
    if (!NeedsQuotes(text))
        return text;
    // The text say "hi" becomes "say ""hi""" with the outer quotes.
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void AppendUtf8(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    // At most three bytes for each UTF-16 unit; the buffer is cut to what was written.
    out.resize(at + 3 * text.size());
    // Taken after the resize, which may move the buffer.
    auto* o = reinterpret_cast<unsigned char*>(out.data() + at);
    const char16_t* u = text.utf16();
    const char16_t* end = u + text.size();
    while (u < end) {
        const char32_t c = *u++;
        if (c < 0x80) {
            *o++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *o++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && u < end && QChar::isLowSurrogate(*u)) {
            // The low half is consumed here too. A pair gives four bytes for two units, within the
            // six reserved: D83D DE00 becomes F0 9F 98 80.
            const char32_t full = QChar::surrogateToUcs4(static_cast<char16_t>(c), *u++);
            *o++ = static_cast<unsigned char>(0xF0 | (full >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((full >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((full >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (full & 0x3F));
        } else {
            *o++ = '?';
        }
    }
    out.resize(reinterpret_cast<char*>(o) - out.data());
}

void AppendCsvField(QByteArray& out, const QStringList& lines)
{
    // Two or more lines always need quotes, since the LF that joins them is itself a line break.
    // An empty list, like a single empty line, adds nothing.
    const bool quoted = lines.size() > 1 || std::any_of(lines.begin(), lines.end(), NeedsQuotes);
    if (!quoted) {
        if (!lines.isEmpty())
            AppendUtf8(out, lines.front());
        return;
    }
    out += '"';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        AppendQuoted(out, lines[i]);
    }
    out += '"';
}

void AppendCsvField(QByteArray& out, QStringView text)
{
    if (!NeedsQuotes(text)) {
        AppendUtf8(out, text);
        return;
    }
    out += '"';
    AppendQuoted(out, text);
    out += '"';
}

void AppendIsoDate(QByteArray& out, const TDateDan& moment)
{
    const int year = moment.Year;
    char text[16];
    char* p = text;
    if (year < 0)
        *p++ = '-';
    // The sign is already written, so the padding counts digits alone: -44 gives -0044.
    p = PutPadded(p, static_cast<unsigned>(year < 0 ? -year : year), 4);
    *p++ = '-';
    p = PutPadded(p, moment.Month, 2);
    *p++ = '-';
    p = PutPadded(p, moment.Day, 2);
    out.append(text, p - text);
}

void AppendIsoTime(QByteArray& out, const TDateDan& moment)
{
    char text[16];
    char* p = PutPadded(text, moment.Hour, 2);
    *p++ = ':';
    p = PutPadded(p, moment.Min, 2);
    *p++ = ':';
    p = PutPadded(p, moment.Sec, 2);
    out.append(text, p - text);
}

namespace {
bool IsXmlChar(char32_t c)
{
    // Surrogates, D800 to DFFF, fall in the gap between two ranges, so a lone one is refused when
    // tested as a single unit.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Calls add for each character XML can hold: a surrogate pair at once, as two code units.
template <typename Add> void ForEachXmlChar(const QString& text, Add add)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A full pair needs no IsXmlChar test, because every pair lies within 10000 to 10FFFF. The
        // extra step of i keeps its low half from being looked at again as a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            add(QStringView(text).mid(i, 2));
            ++i;
        } else if (IsXmlChar(c.unicode())) {
            add(QStringView(text).mid(i, 1));
        }
    }
}
}  // namespace

QString XmlCharsOnly(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    ForEachXmlChar(text, [&kept](QStringView c) { kept += c; });
    return kept;
}

QString XmlEscaped(const QString& text)
{
    // The order must match entities, as a mark's position here is the index there.
    static constexpr QStringView marks = u"&<>\"'";
    static const QString entities[] = {QStringLiteral("&amp;"), QStringLiteral("&lt;"), QStringLiteral("&gt;"),
        QStringLiteral("&quot;"), QStringLiteral("&apos;")};
    QString escaped;
    escaped.reserve(text.size());
    ForEachXmlChar(text, [&escaped](QStringView c) {
        // One pass over the source, so the & of an inserted entity is not escaped again: < becomes
        // &lt; and not &amp;lt;. The first unit is enough to look at, since no mark is a
        // surrogate.
        const qsizetype mark = marks.indexOf(c.front());
        if (mark < 0)
            escaped += c;
        else
            escaped += entities[mark];
    });
    return escaped;
}

QString IsoDateText(const TDateDan& moment)
{
    QByteArray text;
    AppendIsoDate(text, moment);
    // Latin-1 is enough, as the text holds nothing but digits and hyphens.
    return QString::fromLatin1(text);
}

QString IsoTimeText(const TDateDan& moment)
{
    QByteArray text;
    AppendIsoTime(text, moment);
    return QString::fromLatin1(text);
}
