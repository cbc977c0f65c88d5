/*
 * Turns the six typed birth texts into a date, and joins them with a name into a title that can be
 * taken apart again. Both readers use the same bounds and the same final step, and differ in how
 * they report a bad field.
 */
#include "BirthData.h"

#include "Calendar.h"
#include "Constants.h"
#include "KelvoraError.h"
#include "QtText.h"
#include "ReadIntEdit.h"
#include "ShownLanguage.h"
#include "ShownText.h"

#include <QRegularExpression>

const std::array<TFieldBounds, BirthFieldCount>& BirthBounds()
{
    static const std::array<TFieldBounds, BirthFieldCount> bounds{
        {{Kelvora::MinYear, Kelvora::MaxYear}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}}};
    return bounds;
}

namespace {
TDateDan DateOf(const std::array<int, BirthFieldCount>& v)
{
    TDateDan date;
    date.Year = static_cast<int16_t>(v[BirthYear]);
    date.Month = static_cast<uint16_t>(v[BirthMonth]);
    date.Day = static_cast<uint16_t>(v[BirthDay]);
    date.Hour = static_cast<uint16_t>(v[BirthHour]);
    date.Min = static_cast<uint16_t>(v[BirthMin]);
    date.Sec = static_cast<uint16_t>(v[BirthSec]);
    // DateToJD reads FracHours, so filling the clock fields alone would not be enough.
    SetFracHours(date);
    return date;
}
}  // namespace

TDateDan ReadBirthFields(const TBirthTexts& texts, const std::function<void(BirthField)>& focus)
{
    std::array<int, BirthFieldCount> values{};
    for (int i = 0; i < BirthFieldCount; ++i) {
        const auto field = static_cast<BirthField>(i);
        // The throw at a bad field leaves the loop, so DateOf gets six checked values or is not
        // reached.
        values[size_t(i)] =
            ReadIntEdit(texts[size_t(i)], BirthBounds()[size_t(i)].Lo, BirthBounds()[size_t(i)].Hi, [&focus, field] {
                if (focus)
                    focus(field);
            });
    }
    return DateOf(values);
}

std::optional<TDateDan> ParseBirthFields(const TBirthTexts& texts)
{
    std::array<int, BirthFieldCount> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const auto value = ParseDecimalInt(View(texts[i]));
        if (!value || *value < BirthBounds()[i].Lo || *value > BirthBounds()[i].Hi)
            return std::nullopt;
        values[i] = *value;
    }
    return DateOf(values);
}

QString TypedDateText(const QString& year, const QString& month, const QString& day)
{
    if (ShownLanguage() == TLanguage::English)
        return month + u'/' + day + u'/' + year;
    return day + u'.' + month + u'.' + year;
}

QString NameFromTitle(const QString& title)
{
    // The match starts at the blanks before the date and runs to the end, time included: "Anna
    // 5.3.2001  7:8:9" leaves "Anna".
    static const QRegularExpression birth(QStringLiteral(R"(\s{2}-?\d.*$)"));
    return QString(title).remove(birth).trimmed();
}

QString BirthTitle(const QString& name, const TBirthTexts& t)
{
    // ShownBookNumber compares whole titles, so a change to the separators or the order of parts
    // also changes which persons it matches.
    return ShownText(name) + QStringLiteral("  ") + TypedDateText(t[BirthYear], t[BirthMonth], t[BirthDay])
        + QStringLiteral("  ") + t[BirthHour] + u':' + t[BirthMin] + u':' + t[BirthSec];
}
