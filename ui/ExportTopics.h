#pragma once

namespace Kelvora::Help {
constexpr int ExportChart = 3030;  // the chart export dialog
constexpr int ExportList = 3031;   // the critical points list's export
}  // namespace Kelvora::Help
