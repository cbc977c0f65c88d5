#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The store's lines as they stand, so unknown lines survive a rewrite, and where each name stands, so that
// finding a value costs no scan of the file.
class TStoreLines {
public:
    TStoreLines& operator=(QStringList lines);
    void clear() { *this = QStringList(); }

    // The first line of the name, regardless of case; -1 when there is none.
    int Find(const QString& name) const;
    const QString& operator[](int i) const { return Lines[i]; }
    // A line of the same name in place of line i.
    void Replace(int i, const QString& line) { Lines[i] = line; }
    void Append(const QString& name, const QString& line);

    QStringList::const_iterator begin() const { return Lines.cbegin(); }
    QStringList::const_iterator end() const { return Lines.cend(); }

private:
    QStringList Lines;
    QHash<QString, int> LineOf;  // a case-folded name to its first line
};

// The window-place store: a file of Name=value lines (32-bit integers, and a few one-line texts) standing in
// for the registry key. It is opened, never created: without the file every read fails and nothing is written.
class Registry {
public:
    // The store's file: Tevrin/Kelvora/2.0 under the user's configuration folder.
    static QString DefaultPath();

    explicit Registry(QString path = DefaultPath());

    // Opens the existing file; false (and every later read fails) when it does not exist.
    bool OpenKey();
    bool IsOpen() const { return Open; }

    // False when the key is not open, or the value is missing or not an integer.
    bool ReadInteger(const QString& name, int& value) const;
    bool ReadBool(const QString& name, bool& value) const;
    // The value as written, without the spaces around it; false when the key is not open or the value missing.
    bool ReadString(const QString& name, QString& value) const;

    // Nothing happens when the key is not open. Throws EWriteError when the file cannot be replaced.
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    // A value of one line; one with a line break would end the store's line, and is not written.
    void WriteString(const QString& name, const QString& value);

    // Groups writes into one replacement of the file.
    void BeginUpdate();
    void EndUpdate();

    void CloseKey();

private:
    void WriteValue(const QString& name, const QString& value);
    void Store();

    QString Path;
    bool Open = false;
    TStoreLines Lines;
    int UpdateDepth = 0;
    bool Dirty = false;
};

// Whether a window place read from the store can be a window on a desktop of the given extent along one
// axis: a side from 1 to twice the desktop's length, a corner at most that far outside the desktop.
// Other values come from a broken store; no screen shows such a window and nothing can paint it.
bool UsableWindowSide(int side, int desktopLength);
bool UsableWindowCorner(int corner, int desktopOrigin, int desktopLength);
