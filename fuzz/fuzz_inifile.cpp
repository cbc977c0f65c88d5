// The input bytes as kelvora.ini: sections, keys, integers and booleans read through IniFile,
// then one write and a re-read that must see the write and leave the other values alone.
#include "FuzzDir.h"
#include "IniFile.h"
#include "KelvoraError.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
const QString Lines = QStringLiteral("Lines");
const QString Mashtab = QStringLiteral("Mashtab");
const QStringList LineKeys{"Name", "BitmapName", "Period", "Color", "Visible", "Style", "Pol_popr_m", "Pol_popr_g",
    "flDopLine_8", "flDopLine_16", "flDopLine_32", "defName"};
constexpr int SectionsChecked = 24;  // enough to reach every kind of line without slowing each run

struct Seen {
    QString Section, Key, Value;
};

// What the file says now, for the first sections and the keys the program reads.
std::vector<Seen> Snapshot(const IniFile& ini)
{
    std::vector<Seen> seen;
    const QStringList sections = ini.ReadSections();
    for (qsizetype i = 0; i < sections.size() && i < SectionsChecked; ++i) {
        const QString& section = sections.at(i);
        if (!ini.SectionExists(section))
            FuzzDir::Fail("a listed section does not exist");
        for (const QString& key : LineKeys) {
            const QString value = ini.ReadString(section, key, QStringLiteral("\x01"));
            if (value.size() > IniFile::MaxValueLength)
                FuzzDir::Fail("a value longer than the cap");
            seen.push_back({section, key, value});
            (void)ini.ReadInteger(section, key, -7);
            (void)ini.ReadBool(section, key, true);
        }
    }
    for (const char* key : {"Mashtab", "CurrentDatePos", "FontDataSize", "flData", "FormatData", "FontSize"})
        (void)ini.ReadInteger(Lines, QString::fromLatin1(key), 0);
    return seen;
}

bool IsMashtabOfLines(const Seen& s)
{
    return QString::compare(s.Section, Lines, Qt::CaseInsensitive) == 0
        && QString::compare(s.Key, Mashtab, Qt::CaseInsensitive) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzDir& dir = FuzzDir::Get();
    const QString name = QStringLiteral("kelvora.ini");
    dir.Write(name, reinterpret_cast<const char*>(data), size);

    IniFile ini(dir.FilePath(name));
    const std::vector<Seen> before = Snapshot(ini);
    int parsed = 0;
    (void)ParseIniInteger(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), parsed);

    try {
        ini.WriteInteger(Lines, Mashtab, 42);
    } catch (const EWriteError&) {
        return 0;  // a file that cannot be written back as it was is refused, and that is the outcome
    }

    dir.Age(name);
    IniFile again(dir.FilePath(name));
    if (again.ReadInteger(Lines, Mashtab, -1) != 42)
        FuzzDir::Fail("the written value does not read back");
    for (const Seen& s : before) {
        if (IsMashtabOfLines(s))
            continue;
        if (again.ReadString(s.Section, s.Key, QStringLiteral("\x01")) != s.Value)
            FuzzDir::Fail("a write changed another value");
    }
    return 0;
}
