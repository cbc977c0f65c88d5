#include "TextForms.h"

QString Padded(int value, int digits)
{
    return QString::number(value).rightJustified(digits, u'0');
}

QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

namespace {
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Calls add for each character XML can hold: a surrogate pair at once, as two code units.
template <typename Add> void ForEachXmlChar(const QString& text, Add add)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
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
    static constexpr QStringView marks = u"&<>\"'";
    static const QString entities[] = {QStringLiteral("&amp;"), QStringLiteral("&lt;"), QStringLiteral("&gt;"),
        QStringLiteral("&quot;"), QStringLiteral("&apos;")};
    QString escaped;
    escaped.reserve(text.size());
    ForEachXmlChar(text, [&escaped](QStringView c) {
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
    const int year = moment.Year;
    const QString digits = Padded(year < 0 ? -year : year, 4);
    return (year < 0 ? QStringLiteral("-") : QString()) + digits + u'-' + Padded(moment.Month, 2) + u'-'
        + Padded(moment.Day, 2);
}

QString IsoTimeText(const TDateDan& moment)
{
    return Padded(moment.Hour, 2) + u':' + Padded(moment.Min, 2) + u':' + Padded(moment.Sec, 2);
}
