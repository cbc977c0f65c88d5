/*
 * Formats numbers, dates, times and CSV fields as plain text.
 */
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
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString IsoDateText(const TDateDan& moment)
{
    const int year = moment.Year;
    // Padded without its sign, since -44 would otherwise become "0-44".
    const QString digits = Padded(year < 0 ? -year : year, 4);
    return (year < 0 ? QStringLiteral("-") : QString()) + digits + u'-' + Padded(moment.Month, 2) + u'-'
        + Padded(moment.Day, 2);
}

QString IsoTimeText(const TDateDan& moment)
{
    return Padded(moment.Hour, 2) + u':' + Padded(moment.Min, 2) + u':' + Padded(moment.Sec, 2);
}
