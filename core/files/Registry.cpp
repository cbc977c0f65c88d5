/*
 * Keeps a file of Name=value lines in memory, answers reads by a case-folded name index and writes
 * the whole file back on a change. OpenKey loads the lines, and until it succeeds reads return
 * false and writes do nothing. A write changes one line and marks the store dirty; outside a batch
 * it is stored at once, inside one the outermost EndUpdate stores it. Two range checks for window
 * places stand apart from the store.
 */
#include "Registry.h"

#include "Calendar.h"
#include "KelvoraError.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

// The name of a Name=value line, or an empty view for any other line.
QStringView NameOf(const QString& line)
{
    // The first equals sign splits the line, so a value may hold more of them: "A=b=c" is name A
    // with value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView() : QStringView(line).left(eq).trimmed();
}

std::u16string_view ValueOf(const QString& line)
{
    // The result points into the line's own text, so it must be used before that line is replaced
    // or the list changes.
    const QStringView value = QStringView(line).mid(line.indexOf(u'=') + 1).trimmed();
    return {reinterpret_cast<const char16_t*>(value.utf16()), static_cast<size_t>(value.size())};
}

// A name as the map keys it, regardless of case; the names the program writes take the quick way.
QString FoldedName(QStringView name)
{
    QString folded(name.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : name) {
        // One character beyond ASCII sends the whole name through Unicode folding, and the part
        // folded so far is dropped.
        if (c.unicode() >= 0x80)
            return name.toString().toCaseFolded();
        *out++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
    return folded;
}

std::optional<QStringList> ReadLines(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::vector<QString> lines = SplitLines(QString::fromUtf8(file.readAll()));
    return QStringList(lines.begin(), lines.end());
}

}  // namespace

QString Registry::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tevrin/Kelvora/2.0");
}

Registry::Registry(QString path) : Path(std::move(path))
{
}

bool Registry::OpenKey()
{
    const auto lines = ReadLines(Path);
    Open = lines.has_value();
    Lines = lines.value_or(QStringList());
    Dirty = false;
    return Open;
}

void Registry::CloseKey()
{
    Open = false;
    Lines.clear();
    Dirty = false;
    // With the depth at zero, an EndUpdate still to come returns at once; changes not yet stored
    // are lost.
    UpdateDepth = 0;
}

TStoreLines& TStoreLines::operator=(QStringList lines)
{
    Lines = std::move(lines);
    LineOf.clear();
    LineOf.reserve(Lines.size());
    // From the end, so that of two lines of one name the first wins.
    for (int i = int(Lines.size()) - 1; i >= 0; --i) {
        // With "Left=1" at 0 and "left=2" at 1, index 1 goes in first and 0 then overwrites it, so
        // Find gives 0.
        const QStringView name = NameOf(Lines[i]);
        if (!name.isEmpty())
            LineOf.insert(FoldedName(name), i);
    }
    return *this;
}

int TStoreLines::Find(const QString& name) const
{
    return name.isEmpty() ? -1 : LineOf.value(FoldedName(name), -1);
}

void TStoreLines::Append(const QString& name, const QString& line)
{
    // The size before the append is the new line's index, so this must come first. The name must
    // not be in the index yet, or its first line would no longer be found.
    LineOf.insert(FoldedName(name), int(Lines.size()));
    Lines.append(line);
}

bool Registry::ReadInteger(const QString& name, int& value) const
{
    if (!Open)
        return false;
    const int i = Lines.Find(name);
    // On a missing or malformed number the caller's value stays untouched, so it can hold a
    // default beforehand.
    const auto number = i >= 0 ? ParseDecimalInt(ValueOf(Lines[i])) : std::nullopt;
    if (number)
        value = *number;
    return number.has_value();
}

bool Registry::ReadBool(const QString& name, bool& value) const
{
    int number = 0;
    if (!ReadInteger(name, number))
        return false;
    value = number != 0;
    return true;
}

bool Registry::ReadString(const QString& name, QString& value) const
{
    const int i = Open ? Lines.Find(name) : -1;
    if (i < 0)
        return false;
    const std::u16string_view text = ValueOf(Lines[i]);
    value = QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
    return true;
}

void Registry::WriteInteger(const QString& name, int value)
{
    WriteValue(name, QString::number(value));
}

void Registry::WriteString(const QString& name, const QString& value)
{
    if (!value.contains(u'\n') && !value.contains(u'\r'))
        WriteValue(name, value);
}

void Registry::WriteValue(const QString& name, const QString& value)
{
    if (!Open || name.isEmpty())
        return;
    const QString text = name + QLatin1Char('=') + value;
    const int i = Lines.Find(name);
    if (i >= 0) {
        if (Lines[i] == text)
            return;  // the file would say the same
        // The index stays valid because the new line's name folds to the same key.
        Lines.Replace(i, text);
    } else {
        Lines.Append(name, text);
    }
    Dirty = true;
    if (UpdateDepth == 0)
        Store();
}

void Registry::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void Registry::BeginUpdate()
{
    ++UpdateDepth;
}

void Registry::EndUpdate()
{
    if (UpdateDepth == 0)
        return;
    if (--UpdateDepth == 0 && Dirty)
        Store();
}

void Registry::Store()
{
    // Cleared before writing, so a failed write is not tried again by a later EndUpdate.
    Dirty = false;
    if (!Open)
        return;
    if (!QFileInfo(Path).isFile()) {
        CloseKey();  // the key has gone: it is never created
        return;
    }
    QByteArray bytes;
    for (const QString& line : std::as_const(Lines)) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    if (!WriteFileAtomically(Path, bytes)) {
        Lines = ReadLines(Path).value_or(QStringList());  // keep what the file really holds
        throw EWriteError(WriteErrorText(Path));
    }
}

bool UsableWindowSide(int side, int desktopLength)
{
    // For a desktop 1920 long, sides 1 to 3840 pass. The 64-bit product keeps doubling a large
    // length from overflowing.
    return side > 0 && qint64(side) <= 2 * qint64(std::max(desktopLength, 1));
}

bool UsableWindowCorner(int corner, int desktopOrigin, int desktopLength)
{
    const qint64 reach = 2 * qint64(std::max(desktopLength, 1));
    // With origin -1920 and length 3840 the reach is 7680, so corners from -9600 to 9600 pass.
    return qint64(corner) >= desktopOrigin - reach && qint64(corner) <= desktopOrigin + desktopLength + reach;
}
