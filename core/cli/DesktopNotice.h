#pragma once

#include <QString>

#include <optional>

// One desktop notification through the freedesktop notification service on the session bus, from "Kelvora".
// Nothing when it was delivered; otherwise why not (no session bus, no service, the call refused).
std::optional<QString> SendDesktopNotice(const QString& summary, const QString& body);
