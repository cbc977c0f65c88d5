#pragma once

#include "DateFields.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The forms of text that the exports and the command line's tables share.

// A number with leading zeros to at least this many digits: Padded(7, 2) is "07".
QString Padded(int value, int digits);

// RFC 4180: a field with a comma, a quote or a line break goes in quotes, its quotes doubled.
QString CsvField(const QString& text);

// The text without the characters XML 1.0 cannot hold anywhere: control characters but tab and line
// breaks, lone surrogates, U+FFFE and U+FFFF.
QString XmlCharsOnly(const QString& text);
// Text as XML character data or an attribute value: XmlCharsOnly, with & < > " ' escaped.
QString XmlEscaped(const QString& text);

// "2001-03-05"; a negative year with its sign ("-0044-03-15"), every year with at least four digits.
QString IsoDateText(const TDateDan& moment);
// "07:08:09".
QString IsoTimeText(const TDateDan& moment);

// The same forms appended to UTF-8 bytes, for writers that put a whole file into one buffer.

// The text as QString::toUtf8 gives it, a lone surrogate as '?'.
void AppendUtf8(QByteArray& out, QStringView text);
// CsvField's form of the lines joined by LF.
void AppendCsvField(QByteArray& out, const QStringList& lines);
void AppendCsvField(QByteArray& out, QStringView text);
// The number with leading zeros to at least this many digits, as Padded writes it.
void AppendPadded(QByteArray& out, int value, int digits);
void AppendIsoDate(QByteArray& out, const TDateDan& moment);
void AppendIsoTime(QByteArray& out, const TDateDan& moment);
