/*
 * Keeps the notes as one list of text lines and finds a block by scanning for its header from the
 * top. Store changes that list first, then takes the file lock, merges with the file if it no
 * longer matches the last snapshot, and writes the whole text back. ReadFile serves both Load and
 * that merge; while its last attempt failed and the file is unchanged, Store refuses to write.
 */
#include "InfoPoints.h"

#include "Calendar.h"
#include "FileLock.h"
#include "KelvoraError.h"
#include "QtText.h"

namespace {
struct Header {
    qsizetype Index = -1;
    std::optional<int> Count;  // nothing when the text after "=" is not a number
};

// The first line, from the top, whose text before its first "=" is the key.
Header FindHeader(const QStringList& lines, const QString& key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        return {i, ParseDecimalInt(View(line.mid(eq + 1)))};
    }
    return {};
}

// Replaces the note lines of the key's block, or puts a new block at the top.
void PutNote(QStringList& lines, const QString& key, const QStringList& note)
{
    Header header = FindHeader(lines, key);
    // A header without a usable count cannot tell where its note ends, so it is left alone; the
    // new block goes above it, where later searches find it first.
    if (header.Index < 0 || !header.Count) {
        lines.insert(0, key + QStringLiteral("=0"));
        header = {0, 0};
    }
    const qsizetype h = header.Index;
    // Clamped to the lines that exist: a header "K=5" at index 0 of 3 lines removes 2, and a
    // negative count removes none.
    const qsizetype old = std::min<qsizetype>(std::max(0, *header.Count), lines.size() - h - 1);
    lines.remove(h + 1, old);
    for (qsizetype i = 0; i < note.size(); ++i)
        lines.insert(h + 1 + i, note.at(i));
    lines[h] = key + u'=' + QString::number(note.size());
}
}  // namespace

void TInfoPoints::Load(const QString& path)
{
    Unsaved.clear();
    LoadProblem.clear();
    QString why;
    if (!ReadFile(path, Lines, Encoding, &why)) {
        Lines.clear();
        Encoding = TextEncoding::Utf8;
        LoadProblem = UnreadableFileText(path, why);
    }
}

bool TInfoPoints::ReadFile(const QString& path, QStringList& lines, TextEncoding& encoding, QString* why)
{
    Unreadable = true;
    if (!Disk.Read(path)) {
        if (why)
            *why = Disk.Failure();
        return false;
    }
    const std::optional<QString> text = DecodeText(Disk.Bytes(), encoding, why);
    if (!text)
        return false;
    const std::vector<QString> split = SplitLines(*text);
    lines = QStringList(split.begin(), split.end());
    Unreadable = false;
    return true;
}

std::optional<QStringList> TInfoPoints::Lookup(const QString& key) const
{
    const Header header = FindHeader(Lines, key);
    if (header.Index < 0 || !header.Count)
        return std::nullopt;
    const qsizetype count = std::max(0, *header.Count);
    return Lines.mid(header.Index + 1, count);
}

void TInfoPoints::Store(const QString& key, const QString& text, const QString& path)
{
    // Memory changes before the file is touched, so a throw below keeps the note and its key for
    // the next Store.
    PutNote(Lines, key, NoteLines(text));
    Unsaved.removeAll(key);
    Unsaved.append(key);

    // Held until the function returns, so that the check, the merge and the write happen under one
    // lock.
    const FileChangeLock lock(path);
    if (!Disk.Current(path)) {
        QStringList onDisk;
        TextEncoding encoding = Encoding;
        if (!ReadFile(path, onDisk, encoding))
            throw EWriteError(WriteErrorText(path));
        // Lookup still reads the old Lines here, which is why they are replaced only after the
        // loop.
        for (const QString& unsaved : std::as_const(Unsaved))
            PutNote(onDisk, unsaved, Lookup(unsaved).value_or(QStringList()));
        Lines = onDisk;
        Encoding = encoding;
    } else if (Unreadable) {
        throw EWriteError(WriteErrorText(path));
    }

    const std::vector<QString> all(Lines.begin(), Lines.end());
    const auto bytes = EncodeText(JoinLinesCrLf(all), Encoding);
    if (!bytes || !WriteFileAtomically(path, *bytes))
        throw EWriteError(WriteErrorText(path));
    Disk.Wrote(path, *bytes);
    Unsaved.clear();
}

QStringList NoteLines(const QString& text)
{
    const std::vector<QString> split = SplitLines(text);
    return QStringList(split.begin(), split.end());
}
