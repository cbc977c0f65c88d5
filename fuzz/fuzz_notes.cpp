// The input bytes as infoPoint.lnk: the notes are loaded, looked up by the keys the file itself
// names and by the usual ones, and one note is stored and read back.
#include "FuzzDir.h"
#include "InfoPoints.h"
#include "KelvoraError.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {
constexpr int KeysFromFile = 32;  // headers looked up per input; more adds time, not paths

// The lookups must never return more lines than follow the header.
void LookUp(const TInfoPoints& notes, const QString& key)
{
    const auto found = notes.Lookup(key);
    if (found && found->size() > notes.Lines.size())
        FuzzDir::Fail("a note longer than the file");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzDir& dir = FuzzDir::Get();
    const QString name = QStringLiteral("infoPoint.lnk");
    dir.Write(name, reinterpret_cast<const char*>(data), size);
    const QString path = dir.FilePath(name);

    TInfoPoints notes;
    notes.Load(path);
    for (qsizetype i = 0; i < notes.Lines.size() && i < KeysFromFile; ++i) {
        const QString& line = notes.Lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            LookUp(notes, line.left(eq));
    }
    for (const char* key : {"13", "124", "0", "-1", ""})
        LookUp(notes, QString::fromLatin1(key));

    try {
        notes.Store(QStringLiteral("13"), QStringLiteral("первая\r\n\r\nтретья\n"), path);
    } catch (const EWriteError&) {
        return 0;
    }
    TInfoPoints reread;
    reread.Load(path);
    const auto note = reread.Lookup(QStringLiteral("13"));
    if (!note || *note != QStringList{"первая", "", "третья"})
        FuzzDir::Fail("the stored note does not read back");
    return 0;
}
