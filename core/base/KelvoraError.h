#pragma once

#include <QString>
#include <stdexcept>

// An error the user is told about: the text is the Russian message to show.
class KelvoraError : public std::runtime_error {
public:
    explicit KelvoraError(const QString& message) : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// Raised when a settings or store file cannot be replaced; the old file stays whole.
class EWriteError : public KelvoraError {
public:
    using KelvoraError::KelvoraError;
};

// Raised when a marker picture cannot be loaded.
class EPictureError : public KelvoraError {
public:
    using KelvoraError::KelvoraError;
};

// Abandons the calling command silently once its message has been shown.
struct EAbort {};
