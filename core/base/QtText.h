#pragma once

#include <QString>

#include <string_view>

// A QString as the standard-library view the pure arithmetic units take.
inline std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}
