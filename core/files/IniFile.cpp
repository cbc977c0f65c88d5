#include "IniFile.h"

#include "Calendar.h"
#include "KelvoraError.h"
#include "QtText.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <optional>

namespace {

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Line ends inside a name or value would split it into lines of their own.
QString OneLine(const QString& text)
{
    QString result = text;
    result.replace(u'\r', u' ');
    result.replace(u'\n', u' ');
    return result;
}

// The text as the file can hold it: line ends made blanks and, for names, the spaces around dropped.
// Most texts need neither, and then the text itself is used, with no copy made.
const QString& Writable(const QString& text, bool trim, QString& store)
{
    const bool oneLine = std::none_of(text.cbegin(), text.cend(), IsLineEnd);
    const bool bare = !trim || text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace());
    if (oneLine && bare)
        return text;
    store = oneLine ? text : OneLine(text);
    if (trim)
        store = store.trimmed();
    return store;
}

QString Capped(const QString& text)
{
    if (text.size() <= IniFile::MaxValueLength)
        return text;
    qsizetype length = IniFile::MaxValueLength;
    if (text.at(length - 1).isHighSurrogate())
        --length;  // never leave half a character
    return text.left(length);
}

// One pair of matching quotes around a value is no part of it.
QStringView Unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// Where the trimmed part of a text's span begins and how long it is.
std::pair<qsizetype, qsizetype> TrimmedSpan(QStringView text, qsizetype from, qsizetype to)
{
    while (from < to && text[from].isSpace())
        ++from;
    while (to > from && text[to - 1].isSpace())
        --to;
    return {from, to - from};
}

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Case-insensitive equality, with the ASCII keys the program writes compared in place.
bool SameKey(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;  // simple case folding keeps every character one unit long
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < u'a' || (x | 0x20) > u'z')
            return false;
    }
    return true;
}

quint64 NewRevision()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

}  // namespace

bool ParseIniInteger(QStringView text, int& value)
{
    const QStringView t = text.trimmed();
    if (t.size() > 2 && t.at(0) == u'0' && (t.at(1) == u'x' || t.at(1) == u'X')) {
        quint64 result = 0;
        for (qsizetype i = 2; i < t.size(); ++i) {
            const int digit = HexDigit(t.at(i));
            if (digit < 0)
                return false;
            result = result * 16 + quint64(digit);
            if (result > 0xFFFFFFFFu)
                return false;
        }
        value = int(quint32(result));  // 0x80000000 and above wrap as a 32-bit value does
        return true;
    }
    const auto number = ParseDecimalInt(View(t));
    if (number)
        value = *number;
    return number.has_value();
}

IniFile::IniFile(QString path) : Path(std::move(path))
{
}

const QDir& IniFile::Folder() const
{
    if (!Dir)
        Dir = QFileInfo(Path).absoluteDir();
    return *Dir;
}

QString IniFile::Problem() const
{
    Refresh();
    return Unreadable ? UnreadableFileText(Path, UnreadableWhy) : QString();
}

void IniFile::Refresh() const
{
    if (Loaded && UpdateDepth > 0)
        return;  // a batch works on the content it began with, plus its own changes
    ReadIfChanged();
}

void IniFile::ReadIfChanged() const
{
    if (!Loaded || !Disk.Current(Path))
        Load();
}

void IniFile::Load() const
{
    Unreadable = !Disk.Read(Path);
    UnreadableWhy = Disk.Failure();
    Parse(Disk.Bytes());
    Loaded = true;
}

void IniFile::Parse(const QByteArray& bytes) const
{
    Preamble.clear();
    Sections.clear();
    QString text;
    QString failure;
    if (auto decoded = DecodeText(bytes, FileEncoding, &failure)) {
        text = std::move(*decoded);
    } else {
        Unreadable = true;  // what cannot be read cannot be written back as it was
        UnreadableWhy = failure;
    }

    for (QString& raw : SplitLines(text)) {
        const QString stripped = raw.trimmed();
        if (stripped.startsWith(u'[') && stripped.indexOf(u']') > 0) {
            const QString name = stripped.mid(1, stripped.indexOf(u']') - 1).trimmed();
            Sections.push_back(Section{name, std::move(raw), {}, NewRevision()});
            continue;
        }
        if (Sections.empty()) {
            Preamble.push_back(std::move(raw));
            continue;
        }
        const qsizetype eq = stripped.startsWith(u';') ? -1 : raw.indexOf(u'=');
        Sections.back().Lines.push_back(KeyLine(std::move(raw), eq));
    }
    RebuildIndex();
}

void IniFile::RebuildIndex() const
{
    LastFound = -1;
    Index.clear();
    Index.reserve(qsizetype(Sections.size()));
    for (int i = 0; i < int(Sections.size()); ++i) {
        const QString folded = Sections[i].Name.toCaseFolded();
        if (!Index.contains(folded))
            Index.insert(folded, i);  // the first section of a name is the one that counts
    }
}

std::optional<QByteArray> IniFile::Serialize() const
{
    qsizetype size = 0;
    const auto measure = [&size](const QString& line) { size += line.size() + 2; };
    const auto append = [](QString& text, const QString& line) {
        text += line;
        text += QLatin1String("\r\n");
    };
    for (const QString& line : Preamble)
        measure(line);
    for (const Section& section : Sections) {
        measure(section.Header);
        for (const Line& line : section.Lines)
            measure(line.Text);
    }
    QString text;
    text.reserve(size);
    for (const QString& line : Preamble)
        append(text, line);
    for (const Section& section : Sections) {
        append(text, section.Header);
        for (const Line& line : section.Lines)
            append(text, line.Text);
    }
    return EncodeText(text, FileEncoding);
}

const IniFile::Section* IniFile::FindSection(const QString& name) const
{
    // A section's keys are mostly read and written one after another: its name is folded once.
    if (LastFound >= 0 && name == LastName)
        return &Sections[size_t(LastFound)];
    const auto it = Index.constFind(name.toCaseFolded());
    if (it == Index.cend())
        return nullptr;
    LastName = name;
    LastFound = *it;
    return &Sections[size_t(*it)];
}

IniFile::Section* IniFile::FindSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

IniFile::Line IniFile::KeyLine(QString text, qsizetype eq)
{
    Line line{std::move(text)};
    // A line too long for the places to hold is kept as text only, as a comment is.
    if (eq < 0 || line.Text.size() > qsizetype(UINT32_MAX))
        return line;
    const auto [keyAt, keySize] = TrimmedSpan(line.Text, 0, eq);
    if (keySize == 0)
        return line;
    const auto [valueAt, valueSize] = TrimmedSpan(line.Text, eq + 1, line.Text.size());
    line.KeyAt = quint32(keyAt);
    line.KeySize = quint32(keySize);
    line.ValueAt = quint32(valueAt);
    line.ValueSize = quint32(valueSize);
    return line;
}

const IniFile::Line* IniFile::KeyIn(const Section& section, QStringView key)
{
    for (const Line& line : section.Lines) {
        if (!key.isEmpty() && SameKey(line.Key(), key))
            return &line;
    }
    return nullptr;
}

const IniFile::Line* IniFile::FindKey(const QString& section, const QString& key) const
{
    const Section* found = FindSection(section);
    return found ? KeyIn(*found, key) : nullptr;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    Refresh();
    const Line* line = FindKey(section, key);
    return Capped(line ? Unquoted(line->Value()).toString() : def);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    Refresh();
    const Line* line = FindKey(section, key);
    int value = def;
    if (line && ParseIniInteger(Unquoted(line->Value()), value))
        return value;
    return def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QStringList IniFile::ReadSections() const
{
    Refresh();
    QStringList names;
    names.reserve(qsizetype(Sections.size()));
    for (const Section& section : Sections)
        names.append(section.Name);
    return names;
}

quint64 IniFile::SectionRevision(const QString& section) const
{
    Refresh();
    const Section* found = FindSection(section);
    return found ? found->Revision : 0;
}

bool IniFile::SectionExists(const QString& section) const
{
    Refresh();
    return FindSection(section) != nullptr;
}

IniFile::Section& IniFile::AppendSection(const QString& name)
{
    // A blank line keeps the new section apart from the text before it.
    std::vector<Line>* lastLines = Sections.empty() ? nullptr : &Sections.back().Lines;
    const bool endsBlank = lastLines ? (!lastLines->empty() && IsBlank(lastLines->back().Text))
                                     : (Preamble.empty() || IsBlank(Preamble.back()));
    if (!endsBlank) {
        if (lastLines) {
            lastLines->push_back(Line{});
            Sections.back().Revision = NewRevision();
        } else
            Preamble.emplace_back();
    }
    Sections.push_back(Section{name, QLatin1Char('[') + name + QLatin1Char(']'), {}, NewRevision()});
    Index.insert(name.toCaseFolded(), int(Sections.size()) - 1);
    return Sections.back();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!Lock) {  // every write is part of a change made under the lock
        Batch one(*this);
        WriteString(section, key, value);
        one.Commit();
        return;
    }
    Refresh();
    QString sectionStore;
    QString keyStore;
    QString valueStore;
    const QString& sectionName = Writable(section, true, sectionStore);  // as the header will read back
    const QString& keyName = Writable(key, true, keyStore);
    const QString& valueText = Writable(value, false, valueStore);
    const auto text = [&] { return keyName + QLatin1Char('=') + valueText; };

    Section* target = FindSection(sectionName);
    if (!target)
        target = &AppendSection(sectionName);
    if (Line* line = const_cast<Line*>(KeyIn(*target, keyName))) {
        if (line->Key() == keyName && (line->Value() == valueText || line->Text == text()))
            return;  // the file would say the same
        *line = KeyLine(text(), keyName.size());
        target->Revision = NewRevision();
    } else {
        std::vector<Line>& lines = target->Lines;
        // After the last key line; in a section without keys, after its last non-blank line.
        auto at = lines.end();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->KeySize > 0) {
                at = it.base();
                break;
            }
        }
        if (at == lines.end()) {
            at = lines.begin();
            for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
                if (!IsBlank(it->Text)) {
                    at = it.base();
                    break;
                }
            }
        }
        lines.insert(at, KeyLine(text(), keyName.size()));
        target->Revision = NewRevision();
    }
    Changed();
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString& section)
{
    if (!Lock) {  // every write is part of a change made under the lock
        Batch one(*this);
        EraseSection(section);
        one.Commit();
        return;
    }
    Refresh();
    const auto it = Index.constFind(OneLine(section).toCaseFolded());
    if (it == Index.cend())
        return;
    Sections.erase(Sections.begin() + *it);
    RebuildIndex();
    Changed();
}

void IniFile::Changed()
{
    Dirty = true;
    if (UpdateDepth == 0)
        Store();
}

void IniFile::Store()
{
    Dirty = false;
    if (Unreadable)
        Fail();  // never replace a file whose content could not be seen
    const std::optional<QByteArray> serialized = Serialize();
    if (!serialized)
        Fail();
    const QByteArray& bytes = *serialized;
    if (Disk.Exists() ? bytes == Disk.Bytes() : bytes.isEmpty())
        return;  // the file already says this

    if (!WriteFileAtomically(Path, bytes))
        Fail();
    Disk.Wrote(Path, bytes);
}

void IniFile::Forget() const
{
    Loaded = false;
    Preamble.clear();
    Sections.clear();
    Index.clear();
    LastFound = -1;
    Disk.Forget();
}

void IniFile::Fail()
{
    Forget();
    Dirty = false;
    throw EWriteError(WriteErrorText(Path));
}

void IniFile::BeginUpdate()
{
    if (UpdateDepth == 0)
        Refresh();
    ++UpdateDepth;
}

void IniFile::BeginChange()
{
    if (!Lock) {
        Lock = std::make_unique<FileChangeLock>(Path);
        // Inside a batch of reads the file is looked at again: this change applies to what is on disk now.
        if (UpdateDepth > 0 && !Dirty)
            ReadIfChanged();
    }
    BeginUpdate();
}

void IniFile::EndUpdate()
{
    if (UpdateDepth == 0)
        return;
    if (--UpdateDepth > 0)
        return;
    const auto unlock = qScopeGuard([this] { Lock.reset(); });
    if (Dirty)
        Store();
}

void IniFile::CancelUpdate()
{
    if (UpdateDepth > 0)
        --UpdateDepth;
    Forget();  // the next operation reads the file as it is on disk
    Dirty = false;
    if (UpdateDepth == 0)
        Lock.reset();
}
