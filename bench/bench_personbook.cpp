// The person book with 10,000 persons: reading it, searching it and adding to it, each against the least that work
// can cost on the same file; and the book's window with 100,000 persons, a key typed into its search.
#include "BenchTable.h"
#include "PersonBook.h"
#include "PersonBookWindow.h"
#include "TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {
// A book of count persons, every seventh an «Орлова», the rest «Орлов».
void WriteBook(const QString& path, int count)
{
    QByteArray ini;
    for (int n = 1; n <= count; ++n)
        ini += QStringLiteral("[Person%1]\r\nName=Человек %1 Орлов%2\r\nYear=%3\r\nMonth=%4\r\nDay=%5\r\nHour=%6\r\n"
                              "Min=%7\r\nSec=%8\r\nPol=%9\r\n")
                   .arg(n)
                   .arg(n % 7 == 0 ? QStringLiteral("а") : QString())
                   .arg(1900 + n % 120)
                   .arg(1 + n % 12)
                   .arg(1 + n % 28)
                   .arg(n % 24)
                   .arg(n % 60)
                   .arg(n * 7 % 60)
                   .arg(n % 2)
                   .toUtf8();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(ini);
}

// One key typed into the search of the book's window and the list drawn, against the bare test of every name.
bool WindowSearchRow(const QString& path, int count)
{
    WriteBook(path, count);
    TPersonBook book(path);
    TPersonBookWindow window(book);
    window.Start(0);
    window.show();
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("edSearch"));
    auto* list = window.findChild<QTreeView*>(QStringLiteral("lvPersons"));
    const std::vector<TBookEntry> persons = book.Persons();
    int typed = 0;
    const double key = MedianMs(
        [&] {
            // The query grows and shrinks by one letter, as typing and deleting do.
            search->setText(typed++ % 2 ? QStringLiteral("орлова") : QStringLiteral("орлов"));
            list->grab();
        },
        11);
    size_t hits = 0;
    const double bare = MedianMs(
        [&] {
            for (const TBookEntry& entry : persons)
                hits += entry.Person.Name.contains(QStringLiteral("орлова"), Qt::CaseInsensitive);
        },
        11);
    if (list->model()->rowCount() == 0 || hits == 0) {
        std::fprintf(stderr, "wrong result: nothing found among %d persons\n", count);
        return false;
    }
    const QString what =
        QStringLiteral("person book window, %1 persons: one key typed into the search, the list drawn").arg(count);
    PrintRow(qPrintable(what), key, "a bare case-insensitive substring test of every name", bare);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int Count = 10000;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("persons.ini"));
    WriteBook(path, Count);

    TPersonBook book(path);
    size_t loaded = 0;
    const double read = MedianMs([&] { loaded = book.Persons().size(); }, 21);
    // The same keys straight from the settings file, without checking or collecting anything.
    IniFile raw(path);
    qsizetype chars = 0;
    const double bareRead = MedianMs(
        [&] {
            raw.BeginUpdate();
            for (const QString& section : raw.ReadSections())
                for (const char* key : {"Name", "Year", "Month", "Day", "Hour", "Min", "Sec", "Pol"})
                    chars += raw.ReadString(section, QLatin1String(key), QString()).size();
            raw.EndUpdate();
        },
        21);

    const std::vector<TBookEntry> persons = book.Persons();
    size_t found = 0;
    // As the book's window searches: the names' keys made once when the book is read, then tested per key typed.
    const TPersonSearch index(persons);
    const double search = MedianMs([&] { found = index.Find(QStringLiteral("орлова")).size(); }, 51);
    const double bareSearch = MedianMs(
        [&] {
            size_t hits = 0;
            for (const TBookEntry& entry : persons)
                hits += entry.Person.Name.contains(QStringLiteral("орлова"), Qt::CaseInsensitive);
            found += hits;
        },
        51);

    const TPerson person{QStringLiteral("Новый человек"), {"1985", "6", "15", "14", "05", "30"}, 1};
    int flip = 0;
    const double add = MedianMs(
        [&] {
            const int number = book.Add(person);
            book.Remove(number);
            ++flip;
        },
        21);
    QFile written(path);
    written.open(QIODevice::ReadOnly);
    QByteArray bytes = written.readAll();
    written.close();
    const double bareWrite = MedianMs(
        [&] {
            bytes[bytes.size() - 3] = static_cast<char>('0' + flip++ % 2);
            WriteFileAtomically(path, bytes);
        },
        21);
    if (loaded != size_t(Count) || chars == 0 || found == 0) {
        std::fprintf(stderr, "wrong result: %zu persons read\n", loaded);
        return 1;
    }
    const QString what = QStringLiteral("person book, %1 persons, %2 KB").arg(Count).arg(bytes.size() / 1024);
    PrintRow(qPrintable(what + QStringLiteral(": every person read and checked")), read,
        "the same keys read bare from the settings file", bareRead);
    PrintRow(qPrintable(what + QStringLiteral(": a search as one types, ordered by name")), search,
        "a bare case-insensitive substring test of every name", bareSearch);
    PrintRow(qPrintable(what + QStringLiteral(": one person added, then removed")), add,
        "two atomic replacements of the same bytes", 2 * bareWrite);
    return WindowSearchRow(QDir(dir.path()).filePath(QStringLiteral("large.ini")), 100000) ? 0 : 1;
}
