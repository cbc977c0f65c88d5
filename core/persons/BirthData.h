#pragma once

#include "DateFields.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

// The six birth fields of a person as typed: year, month, day, hour, minute, second.
enum BirthField { BirthYear, BirthMonth, BirthDay, BirthHour, BirthMin, BirthSec, BirthFieldCount };
using TBirthTexts = std::array<QString, BirthFieldCount>;

// The bounds of each birth field, both inclusive, in the order the fields are checked.
struct TFieldBounds {
    int Lo = 0;
    int Hi = 0;
};
const std::array<TFieldBounds, BirthFieldCount>& BirthBounds();

// Checks the fields in order as the initial data dialog does: at the first bad one shows the bad-number message,
// calls focus with that field and throws EAbort.
TDateDan ReadBirthFields(const TBirthTexts& texts, const std::function<void(BirthField)>& focus);
// The same check without a word to the user; nothing when a field is bad.
std::optional<TDateDan> ParseBirthFields(const TBirthTexts& texts);

// A date's fields as typed, in the shown order: "d.m.y" in Russian, "m/d/y" in English.
QString TypedDateText(const QString& year, const QString& month, const QString& day);
// "name  d.m.y  h:m:s", every part as typed; the name as ShownText shows it, since the title is only shown.
QString BirthTitle(const QString& name, const TBirthTexts& texts);
// The name a title was made from: what stands before the two blanks that BirthTitle puts before the birth date.
QString NameFromTitle(const QString& title);
