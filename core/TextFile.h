#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The text files the program keeps (settings, notes): UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1251 as files carried over from Windows are; written back as they were read.
enum class TextEncoding { Utf8, Utf8Bom, Cp1251 };

// Nothing when no converter for Windows-1251 is at hand. A byte Windows-1251 leaves undefined
// reads as the code point of the same number, so that it is written back unchanged.
std::optional<QString> DecodeText(const QByteArray& bytes, TextEncoding& encoding);
// Characters Windows-1251 cannot hold become '?'. Windows-1251 bytes that would read back as UTF-8 of
// other text are not written: the text goes out as UTF-8 then, so that the file keeps its meaning.
std::optional<QByteArray> EncodeText(const QString& text, TextEncoding encoding);

// Lines split at CR LF, lone CR and lone LF; a line end after the last line starts no empty line.
std::vector<QString> SplitLines(const QString& text);
// Every line followed by CR LF.
QString JoinLinesCrLf(const std::vector<QString>& lines);

// A whole text file as lines; false when it is no ordinary file or cannot be read or decoded.
bool ReadTextLines(const QString& path, QStringList& lines, TextEncoding& encoding);

// Replaces the file atomically (temporary file in the same folder, then rename); false when that
// fails, and then the old file is whole.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// "Невозможно записать в <path>".
QString WriteErrorText(const QString& path);
