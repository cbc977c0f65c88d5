/*
 * Keeps notes in a text file as blocks: a header "key=count" followed by that many lines. The
 * whole file stays in memory as Lines; lookups read from there, and storing a note changes Lines
 * and then writes everything back in the encoding found on loading. Load therefore comes first, or
 * Store would write a file holding only the new note.
 */
#include "InfoPoints.h"

#include "KelvoraError.h"
#include "QtText.h"
#include "UtilGraph.h"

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
}  // namespace

void TInfoPoints::Load(const QString& path)
{
    if (!ReadTextLines(path, Lines, Encoding)) {
        Lines.clear();
        Encoding = TextEncoding::Utf8;
    }
}

std::optional<QStringList> TInfoPoints::Lookup(const QString& key) const
{
    const Header header = FindHeader(Lines, key);
    if (header.Index < 0 || !header.Count)
        return std::nullopt;
    // A negative count is taken as an empty note, and mid() stops at the end of the file when the
    // count promises too many lines.
    const qsizetype count = std::max(0, *header.Count);
    return Lines.mid(header.Index + 1, count);
}

void TInfoPoints::Store(const QString& key, const QString& text, const QString& path)
{
    Header header = FindHeader(Lines, key);
    if (header.Index < 0 || !header.Count) {
        // The new header goes to the top because the search takes the first match, so it wins over
        // a header of the same key whose count cannot be read.
        Lines.insert(0, key + QStringLiteral("=0"));
        header = {0, 0};
    }
    const qsizetype h = header.Index;
    // The count is cut to the lines that exist: a header at index 2 of 5 lines claiming 9 has only
    // 2 to remove.
    const qsizetype old = std::min<qsizetype>(std::max(0, *header.Count), Lines.size() - h - 1);
    Lines.remove(h + 1, old);
    const QStringList note = NoteLines(text);
    for (qsizetype i = 0; i < note.size(); ++i)
        Lines.insert(h + 1 + i, note.at(i));
    Lines[h] = key + u'=' + QString::number(note.size());

    const std::vector<QString> all(Lines.begin(), Lines.end());
    const auto bytes = EncodeText(JoinLinesCrLf(all), Encoding);
    if (!bytes || !WriteFileAtomically(path, *bytes))
        throw EWriteError(WriteErrorText(path));
}

QStringList NoteLines(const QString& text)
{
    const std::vector<QString> split = SplitLines(text);
    return QStringList(split.begin(), split.end());
}
