// The window-place store with the list filter's keys of 10,000 and 100,000 left-out lines: the filters read and
// one filter change written, each against the least that work can cost on the same file.
#include "BenchTable.h"
#include "KritPointFilterStore.h"
#include "Registry.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// False when what was read back is not what was written.
bool MeasureStore(const QString& dir, int count)
{
    const QString path = QDir(dir).filePath(QStringLiteral("2.0"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=700\nKritPointShow=1\n");
    file.close();
    TListFilterSettings settings;
    settings.Filter.Lines = TLineChoice::Chosen;
    for (int n = 0; n < count; ++n)
        settings.Filter.Unchosen.insert(19 + n);
    Registry store(path);
    store.OpenKey();
    WriteListFilterSettings(store, settings);

    TListFilterSettings read;
    const double readMs = MedianMs(
        [&] {
            Registry store(path);
            store.OpenKey();
            read = ReadListFilterSettings(store);
        },
        7);
    size_t lines = 0;
    const double bareReadMs = MedianMs([&] { lines = SplitLines(QString::fromUtf8(ReadAll(path))).size(); }, 7);

    int flip = 0;
    const double writeMs = MedianMs(
        [&] {
            settings.Rule.WindowHours = 24 + flip++ % 2;  // a real change each time, so the file is rewritten
            Registry store(path);
            store.OpenKey();
            WriteListFilterSettings(store, settings);
        },
        7);
    QByteArray bytes = ReadAll(path);
    const double bareWriteMs = MedianMs(
        [&] {
            bytes[bytes.size() - 3] = static_cast<char>('0' + flip++ % 2);
            WriteFileAtomically(path, bytes);
        },
        7);

    if (read.Filter.Unchosen.size() != size_t(count) || lines < size_t(count)) {
        std::fprintf(stderr, "wrong result: %zu left-out lines read\n", read.Filter.Unchosen.size());
        return false;
    }
    const QString what =
        QStringLiteral("window-place store, %1 left-out lines, %2 KB").arg(count).arg(bytes.size() / 1024);
    PrintRow(qPrintable(what + QStringLiteral(": the list filters read")), readMs,
        "the file read and split into lines bare", bareReadMs);
    PrintRow(qPrintable(what + QStringLiteral(": one filter change written")), writeMs,
        "the file read, then one atomic replacement of the same bytes", bareReadMs + bareWriteMs);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    for (int count : {10'000, 100'000})
        if (!MeasureStore(dir.path(), count))
            return 1;
    return 0;
}
