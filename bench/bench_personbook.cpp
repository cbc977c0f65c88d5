// The person book with 10,000 persons: reading it, searching it and adding to it, each against the least that work
// can cost on the same file; and the book's window and the comparison dialog with 100,000 persons, a key typed into
// their search.
#include "BenchTable.h"
#include "ComparisonDialog.h"
#include "PersonBook.h"
#include "PersonBookWindow.h"
#include "ShownText.h"
#include "TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>
#include <set>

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

// The row of one key typed into a window's search, against the bare test a search of the book must come close to: a
// case-insensitive substring test of every name; false, saying so, when the window's list was wrong.
bool PrintKeyRow(const char* window, int count, double key, const std::vector<TBookEntry>& persons, bool right)
{
    size_t hits = 0;
    const double bare = MedianMs(
        [&] {
            for (const TBookEntry& entry : persons)
                hits += entry.Person.Name.contains(QStringLiteral("орлова"), Qt::CaseInsensitive);
        },
        11);
    if (!right || hits == 0) {
        std::fprintf(stderr, "wrong result: the %s's list among %d persons\n", window, count);
        return false;
    }
    const QString what = QStringLiteral("%1, %2 persons: one key typed into the search, the list drawn")
                             .arg(QLatin1String(window))
                             .arg(count);
    PrintRow(qPrintable(what), key, "a bare case-insensitive substring test of every name", bare);
    return true;
}

// One key typed into the search of the book's window and the list drawn, against the bare test of every name.
bool WindowSearchRow(const QString& path, int count)
{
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
    return PrintKeyRow("person book window", count, key, persons, list->model()->rowCount() > 0);
}

// Whether the comparison dialog's list shows the shown person, then exactly the persons the book's own filter finds
// for the query, each checked when compared.
bool ComparisonRowsRight(
    const QAbstractItemModel& rows, const std::vector<TBookEntry>& expected, int shown, const std::set<int>& compared)
{
    if (rows.rowCount() != int(expected.size()) + 1 || rows.index(0, 0).data(Qt::UserRole).toInt() != shown)
        return false;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex name = rows.index(row, 0);
        const int number = name.data(Qt::UserRole).toInt();
        const bool checked = name.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (checked != compared.contains(number))
            return false;
        if (row > 0
            && (number != expected[size_t(row - 1)].Number
                || name.data().toString() != ShownText(expected[size_t(row - 1)].Person.Name)))
            return false;
    }
    return true;
}

// One key typed into the comparison dialog's search and its person list drawn, against the bare test of every name.
bool ComparisonSearchRow(const QString& path, int count)
{
    TPersonBook book(path);
    const std::vector<TBookEntry> persons = book.Persons();
    // Person 1 shown; 7 («Орлова») and 8 («Орлов») compared, so one query hides a checked person and the other
    // shows them again.
    const std::set<int> compared{1, 7, 8};
    TComparisonDialog dialog;
    dialog.Start({persons.front().Person.Name, PersonDateText(persons.front().Person), 1, persons,
        {{{1, 0}, {7, 1}, {8, 2}}, TCompareLayout::Bands, TCompareAxis::ByDate}});
    dialog.show();
    auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("edSearch"));
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("lvPersons"));
    const QStringList queries{QStringLiteral("орлов"), QStringLiteral("орлова")};
    // What the list must show for each query: the book's own filter, the shown person left to the first row.
    std::vector<std::vector<TBookEntry>> expected;
    for (const QString& query : queries) {
        expected.push_back(FilterPersons(persons, query));
        std::erase_if(expected.back(), [](const TBookEntry& entry) { return entry.Number == 1; });
    }
    int typed = 0;
    bool right = true;
    const double key = MedianMs(
        [&] {
            search->setText(queries[typed % 2]);
            list->grab();
        },
        11,
        [&] {
            right = right && ComparisonRowsRight(*list->model(), expected[size_t(typed % 2)], 1, compared);
            ++typed;
        });
    return PrintKeyRow("comparison dialog", count, key, persons, right);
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
    constexpr int LargeCount = 100000;
    const QString large = QDir(dir.path()).filePath(QStringLiteral("large.ini"));
    WriteBook(large, LargeCount);
    const bool window = WindowSearchRow(large, LargeCount);
    return window && ComparisonSearchRow(large, LargeCount) ? 0 : 1;
}
