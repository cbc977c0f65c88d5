/*
 * Turns text typed for a line into values fit to store, and writes a finished entry into its
 * settings section. CheckPeriodText retries IsPeriodForm while it swaps commas for points, then
 * hands the text to ParsePeriod for its size and to FitsFourDecimals for its precision.
 * WriteLineSection checks nothing itself, so the entry must have passed these checks before.
 */
#include "LineSection.h"

#include "IniFile.h"
#include "Line12.h"

#include <algorithm>

namespace {
// Compares against the ASCII range because QChar::isDigit also accepts the digits of other
// scripts.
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
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // fails.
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
    // "1,2,3" becomes "1.2,3", then "1.2.3", and comes back invalid with both commas changed. The
    // loop ends because each pass uses up a comma.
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
    // lastIndexOf gives -1 when a separator is absent, so a bare name is kept from index 0.
    const qsizetype cut = std::max(typed.lastIndexOf(QLatin1Char('/')), typed.lastIndexOf(QLatin1Char('\\')));
    const QString name = typed.mid(cut + 1);
    return name == QStringLiteral(".") || name == QStringLiteral("..") ? QString() : name;
}

void WriteLineSection(IniFile& ini, const QString& section, const TLineEntry& entry, bool withVisible)
{
    IniFile::Batch batch(ini);
    ini.WriteString(section, LineKey::Name.Written, entry.Name);
    ini.WriteString(section, LineKey::Picture.Written, entry.Picture);
    ini.WriteString(section, LineKey::Period.Written, entry.Period);
    ini.WriteInteger(section, LineKey::Color.Written, entry.Colour);
    // The style key is not written here at all, so an existing one stays.
    if (withVisible)
        ini.WriteBool(section, LineKey::Visible.Written, true);
    ini.WriteInteger(section, LineKey::PolWomen.Written, entry.PolWomen);
    ini.WriteInteger(section, LineKey::PolMen.Written, entry.PolMen);
    ini.WriteBool(section, LineKey::Points8.Written, entry.Points8);
    ini.WriteBool(section, LineKey::Points16.Written, entry.Points16);
    ini.WriteBool(section, LineKey::Points32.Written, entry.Points32);
    batch.Commit();
}
