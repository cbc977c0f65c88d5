#pragma once

#include "BirthData.h"
#include "ChartState.h"
#include "HelpTopics.h"
#include "IniFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace Kelvora {
inline const QString PersonsFileName = QStringLiteral("persons.ini");
}  // namespace Kelvora

// One person of the book: the name, the six birth fields exactly as typed, the sex.
struct TPerson {
    QString Name;
    TBirthTexts Birth;
    int Pol = 0;  // 0 men, 1 women
    bool operator==(const TPerson&) const = default;
};

// A person with the number of its section ("Person" followed by the number).
struct TBookEntry {
    int Number = 0;
    TPerson Person;
};

// One person of a stored comparison: the book section's number (0 for a shown person typed in, not from the book)
// and the pen of the person's waves.
struct TComparedPerson {
    int Number = 0;
    uint8_t Pen = 0;
    bool operator==(const TComparedPerson&) const = default;
};

// The comparison the book keeps: the persons in their order, the shown person first, and how they share the chart.
struct TBookComparison {
    std::vector<TComparedPerson> Persons;
    TCompareLayout Layout = TCompareLayout::Bands;
    TCompareAxis Axis = TCompareAxis::ByDate;
    bool operator==(const TBookComparison&) const = default;
};

// Names longer than this are not stored; a section holding one is passed over.
constexpr int MaxPersonName = 255;
// The recent list holds at most this many persons.
constexpr int MaxRecentPersons = 5;

// The person book in persons.ini: one section per person, the book's own state in section [Book].
// Every read sees the file as it is on disk now, every change is one atomic replacement of it.
class TPersonBook {
public:
    explicit TPersonBook(const QString& path);

    // The usable persons in file order; a section with a bad field is passed over.
    std::vector<TBookEntry> Persons() const;
    std::optional<TBookEntry> Find(int number) const;
    // The first person in file order, `except` passed over, whose name is the same as the given one
    // (SamePersonName).
    std::optional<TBookEntry> FindByName(const QString& name, int except = 0) const;
    // Whether another person than `except` bears the same name (SamePersonName).
    bool NameTaken(const QString& name, int except = 0) const;

    // Each change throws EWriteError when the file cannot be replaced; the file then stays as it was.
    int Add(const TPerson& person);
    void Replace(int number, const TPerson& person);
    void Remove(int number);

    // The persons opened last, most recent first, those no longer in the book left out.
    std::vector<TBookEntry> Recent() const;
    void MarkOpened(int number);
    bool OpenLastAtStart() const;
    void SetOpenLastAtStart(bool on);

    // The comparison last shown: persons no longer in the book, repeated or past the fourth are skipped, a bad pen
    // is the person's first pen; no persons when fewer than two remain, so the chart shows one person. The layout
    // and the axis are read either way (bands and dates when missing or unknown).
    TBookComparison Comparison() const;
    // Keeps the comparison in one replacement of the file (throws EWriteError as the changes above do).
    void SetComparison(const TBookComparison& comparison);
    // Back to one person: the kept comparison is emptied; a book that keeps none is not written at all.
    void ClearComparison();

    mutable IniFile Ini;  // reading brings it up to date with the disk
};

// The one name comparison of the book, its search, --person and the duplicate check: case aside, «ё» as «е», any
// run of blanks as one and none at the ends.
QString PersonNameKey(const QString& name);
bool SamePersonName(const QString& a, const QString& b);

// The section name of a person's number, and the number a section name stands for ("Person7", "person07": 7).
QString PersonSectionName(int number);
std::optional<int> PersonNumberFromSection(const QString& section);
// A person read from its section; nothing when a field is missing or bad.
std::optional<TPerson> ReadPerson(const IniFile& ini, const QString& section);

// The persons whose names hold every word of the query, compared as PersonNameKey gives them, ordered by name;
// all for an empty query.
std::vector<TBookEntry> FilterPersons(const std::vector<TBookEntry>& persons, const QString& query);

// The book's persons made ready for a search as one types: each name's key made once, the persons in name order
// (persons of equal keys in their given order), so that a search only tests the keys.
class TPersonSearch {
public:
    TPersonSearch() = default;
    explicit TPersonSearch(std::vector<TBookEntry> persons);

    // The persons in name order.
    const std::vector<TBookEntry>& Persons() const { return Sorted; }
    // The places in Persons() of those FilterPersons would give for the query, in the same order.
    std::vector<int> Find(const QString& query) const;

private:
    std::vector<TBookEntry> Sorted;
    std::vector<QString> Keys;
};

// The birth date and time of a person as the book's list shows them: "d.m.y" as typed and "hh:mm:ss", so the times
// of one column line up.
QString PersonDateText(const TPerson& person);
QString PersonTimeText(const TPerson& person);
QString PolText(int pol);

// What a person's name is checked for before it goes into the book. CheckPersonNameForm tells the user and calls
// focus when the name is empty or too long; ConfirmTakenName asks before a second person of the same name is
// stored, naming the one in the book as stored (and calls focus on No); CheckPersonName does both, asking only when
// taken gives the stored name. True: the name may be stored.
bool CheckPersonNameForm(const QString& name, const std::function<void()>& focus);
bool ConfirmTakenName(const QString& stored, const std::function<void()>& focus);
// The name of a person found, as the book holds it.
std::optional<QString> StoredName(const std::optional<TBookEntry>& entry);
using TakenNameCheck = std::function<std::optional<QString>()>;
bool CheckPersonName(const QString& name, const TakenNameCheck& taken, const std::function<void()>& focus);

// The book's section of the person a chart shows: a person whose name and birth make the chart's title and whose
// sex is the same, the chart's own section first while it still fits; 0 when the book holds no such person.
int ShownBookNumber(const std::vector<TBookEntry>& book, const TChartPerson& shown);
// A person of the book as a chart compares them, with the given pen.
TChartPerson ChartPersonOf(const TBookEntry& entry, uint8_t pen);

// The command line's --person option: "--person NAME" or "--person=NAME".
struct TPersonOption {
    bool Given = false;
    QString Name;  // empty when the option came without a name
};
TPersonOption PersonOption(const QStringList& arguments);
