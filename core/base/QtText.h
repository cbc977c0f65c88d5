#pragma once

#include <QString>

#include <string_view>

// A QString, or a view of one, as the standard-library view the pure arithmetic units take.
inline std::u16string_view View(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}
