#pragma once

#include "FileLock.h"
#include "TextFile.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// A private-profile settings file: case-insensitive sections and keys, file order,
// comments and unknown lines kept, the text's encoding kept as found. A value in one pair of
// matching quotes reads without them.
// Every operation sees the file as it is on disk now; every write replaces it atomically. A change
// (one write, or a Batch) reads the file anew under a lock that other copies of the program respect,
// so that what another copy wrote before it is kept.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& FileName() const { return Path; }
    // The folder the file stands in, made absolute once: the names the file gives are relative to it.
    const QDir& Folder() const;
    // Empty while the file can be read (or is missing); else what the user is told: the file exists but
    // cannot be read or decoded, and so is never written over.
    QString Problem() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    QStringList ReadSections() const;
    // A number that changes whenever the section's lines change or the file is read anew; 0 for no section.
    // Numbers are never reused, in any file.
    quint64 SectionRevision(const QString& section) const;
    bool SectionExists(const QString& section) const;

    // Each write throws EWriteError ("Невозможно записать в <path>") when the file cannot be replaced.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void EraseSection(const QString& section);

    // Groups reads, or writes, on one look at the file; nests. The outermost EndUpdate writes
    // (and may throw EWriteError); CancelUpdate drops the pending changes instead. The first write takes
    // the file's lock (a Batch takes it at its start, before it reads) and holds it to the outermost end.
    void BeginUpdate();
    void EndUpdate();
    void CancelUpdate();

    // Groups the writes of one scope; the changes are dropped if the scope is left by an exception.
    class Batch {
    public:
        explicit Batch(IniFile& ini) : Ini(ini) { Ini.BeginChange(); }
        ~Batch()
        {
            if (!Done)
                Ini.CancelUpdate();
        }
        void Commit()
        {
            Done = true;
            Ini.EndUpdate();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        IniFile& Ini;
        bool Done = false;
    };

    static constexpr int MaxValueLength = 1023;

private:
    // The key and the value are kept as places in the text, which many lines would otherwise hold twice.
    struct Line {
        QString Text;  // the line as it stands, without its line end
        quint32 KeyAt = 0;
        quint32 KeySize = 0;
        quint32 ValueAt = 0;
        quint32 ValueSize = 0;
        // The trimmed key of a key=value line, empty for any other line.
        QStringView Key() const { return QStringView(Text).sliced(KeyAt, KeySize); }
        // The trimmed value of a key=value line.
        QStringView Value() const { return QStringView(Text).sliced(ValueAt, ValueSize); }
    };
    // A line whose key and value are the trimmed parts of its text before and after the given place.
    static Line KeyLine(QString text, qsizetype eq);
    struct Section {
        QString Name;    // the name between the brackets, trimmed
        QString Header;  // the header line as it stands
        std::vector<Line> Lines;
        quint64 Revision = 0;
    };
    void Refresh() const;
    void ReadIfChanged() const;
    void BeginChange();
    void Load() const;
    void Parse(const QByteArray& bytes) const;
    void RebuildIndex() const;
    std::optional<QByteArray> Serialize() const;
    Section& AppendSection(const QString& name);
    void Changed();
    void Store();
    void Forget() const;
    [[noreturn]] void Fail();
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    static const Line* KeyIn(const Section& section, QStringView key);
    const Line* FindKey(const QString& section, const QString& key) const;

    QString Path;
    mutable std::optional<QDir> Dir;        // Folder(), once asked for
    mutable std::vector<QString> Preamble;  // lines before the first section header
    mutable std::vector<Section> Sections;
    mutable QHash<QString, int> Index;  // case-folded name -> first section of that name
    mutable QString LastName;           // the name FindSection found last, as it was asked for
    mutable int LastFound = -1;         // its section, or -1
    mutable TextEncoding FileEncoding = TextEncoding::Utf8;
    mutable FileSnapshot Disk;  // the bytes last read from or written to disk
    mutable bool Loaded = false;
    mutable bool Unreadable = false;       // the file exists but could not be read or decoded
    mutable QString UnreadableWhy;         // and why, in words for the user
    std::unique_ptr<FileChangeLock> Lock;  // held from a change's start to the end of its outermost batch
    int UpdateDepth = 0;
    bool Dirty = false;
};

// Reads an integer as the settings file stores it: decimal with an optional sign, or 0x/0X hexadecimal.
bool ParseIniInteger(QStringView text, int& value);
