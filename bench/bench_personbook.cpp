// The person book with 10,000 persons: reading it, searching it and adding to it, each against the least that work
// can cost on the same file.
#include "BenchTable.h"
#include "PersonBook.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

// Writes a settings file of generated persons, times the book on it, and then times the bare
// counterpart of each operation. The results are checked before any row is printed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int Count = 10000;
    QByteArray ini;
    // The remainders keep every field in its range while varying it. Person 7 becomes "Человек 7
    // Орлова", 1907, month 8, day 8, 07:07:49, Pol 1. Every seventh name ends in "Орлова", so the
    // search below has 1428 persons to find.
    for (int n = 1; n <= Count; ++n)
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
    const QString path = QDir(dir.path()).filePath(QStringLiteral("persons.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(ini);
    file.close();

    TPersonBook book(path);
    size_t loaded = 0;
    // The count is kept outside the lambda, so that the work has a visible result and can be
    // checked at the end.
    const double read = MedianMs([&] { loaded = book.Persons().size(); }, 21);
    // The same keys straight from the settings file, without checking or collecting anything.
    IniFile raw(path);
    // Summing the lengths gives the bare reads a result that is used. It must not be zero at the
    // end.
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

    // Taken once, so that neither search measurement includes reading the file.
    const std::vector<TBookEntry> persons = book.Persons();
    size_t found = 0;
    const double search = MedianMs([&] { found = FilterPersons(persons, QStringLiteral("орлова")).size(); }, 51);
    const double bareSearch = MedianMs(
        [&] {
            size_t hits = 0;
            for (const TBookEntry& entry : persons)
                hits += entry.Person.Name.contains(QStringLiteral("орлова"), Qt::CaseInsensitive);
            // Adding the hits to an outer variable keeps the loop from being work without a
            // result.
            found += hits;
        },
        51);

    const TPerson person{QStringLiteral("Новый человек"), {"1985", "6", "15", "14", "05", "30"}, 1};
    int flip = 0;
    const double add = MedianMs(
        [&] {
            // The person is removed under the number Add returned, so the book does not grow from
            // repeat to repeat.
            const int number = book.Add(person);
            book.Remove(number);
            ++flip;
        },
        21);
    // Read only after the additions and removals, so the bare writes use the file as the book left
    // it.
    QFile written(path);
    written.open(QIODevice::ReadOnly);
    QByteArray bytes = written.readAll();
    written.close();
    const double bareWrite = MedianMs(
        [&] {
            // The size stays the same while one byte alternates between '0' and '1', so
            // consecutive writes differ in content. In the text generated above, which ends in
            // "Pol=0" and a line break of two bytes, this is the last digit.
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
    // Adding and removing are two changes of the file, so the bare cost of one replacement counts
    // twice.
    PrintRow(qPrintable(what + QStringLiteral(": one person added, then removed")), add,
        "two atomic replacements of the same bytes", 2 * bareWrite);
    return 0;
}
