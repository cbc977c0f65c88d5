/*
 * Keeps persons in an ini file, one numbered section each, and a Book section with the recent
 * list, the start option and the last comparison. Reading walks hold the file in one update
 * bracket, and changes of several keys go through a batch that ends with Commit. Entries come out
 * through ReadPerson, which turns away unusable sections. The recent and compared lists store
 * numbers, looked up again at each reading, so a removed person drops out of them. The rest
 * searches names, checks them before saving, and matches chart persons with book entries.
 */
#include "PersonBook.h"

#include "Comparison.h"
#include "LineSection.h"
#include "Messages.h"
#include "ShownText.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

using namespace Kelvora;

namespace {
const QString BookSection = QStringLiteral("Book");
const QString NameKey = QStringLiteral("Name");
const QString PolKey = QStringLiteral("Pol");
const QString OpenLastKey = QStringLiteral("flOpenLast");
const std::array<QString, BirthFieldCount> BirthKeys{QStringLiteral("Year"), QStringLiteral("Month"),
    QStringLiteral("Day"), QStringLiteral("Hour"), QStringLiteral("Min"), QStringLiteral("Sec")};

// Compared and ComparedPens run in parallel: the pen at a place in one belongs to the number at
// that place in the other.
const QString ComparedKey = QStringLiteral("Compared");
const QString ComparedPensKey = QStringLiteral("ComparedPens");
const QString CompareLayoutKey = QStringLiteral("CompareLayout");
const QString CompareAxisKey = QStringLiteral("CompareAxis");
const QString BandsToken = QStringLiteral("bands");
const QString OverlayToken = QStringLiteral("overlay");
const QString ByDateToken = QStringLiteral("date");
const QString ByAgeToken = QStringLiteral("age");

// Section numbers stay well inside an int, so the next one can always be made.
constexpr int MaxPersonNumber = 999999999;

QString RecentKey(int slot)
{
    // Slots count from 0 in the code and from 1 in the file: slot 0 is Recent1.
    return QStringLiteral("Recent%1").arg(slot + 1);
}

// The recent list's slots, most recent first; the slots past its end emptied.
void WriteRecent(IniFile& ini, const std::vector<int>& recent)
{
    for (int slot = 0; slot < MaxRecentPersons; ++slot)
        ini.WriteString(BookSection, RecentKey(slot),
            size_t(slot) < recent.size() ? QString::number(recent[size_t(slot)]) : QString());
}

// The settings file drops one pair of quotes around a value: a name in quotes gets another pair to keep its own.
QString Storable(const QString& value)
{
    // The size test keeps a name that is a single quote mark from counting as both ends of a pair.
    // 'Anna' in single quotes is stored as "'Anna'", and reading takes off the outer pair.
    const bool quoted =
        value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
    return quoted ? u'"' + value + u'"' : value;
}

// Reads from one look at the file: the whole walk sees the same content and checks the disk once.
class ReadingAtOnce {
public:
    // These brackets nest: Recent holds one while each Find it calls opens another, so every
    // BeginUpdate needs its own EndUpdate.
    explicit ReadingAtOnce(IniFile& ini) : Ini(ini) { Ini.BeginUpdate(); }
    ~ReadingAtOnce() { Ini.EndUpdate(); }
    // A copy would call EndUpdate a second time for one BeginUpdate.
    ReadingAtOnce(const ReadingAtOnce&) = delete;
    ReadingAtOnce& operator=(const ReadingAtOnce&) = delete;

private:
    IniFile& Ini;
};

// A comma-separated list of whole numbers; an item that is no number reads as nothing.
std::vector<std::optional<int>> ReadNumberList(const IniFile& ini, const QString& key)
{
    std::vector<std::optional<int>> numbers;
    for (const QString& item : ini.ReadString(BookSection, key, QString()).split(u',', Qt::SkipEmptyParts)) {
        int number = 0;
        // An unreadable item keeps its place, so the items after it still meet their own pens:
        // with "1,x,3" and pens "0,1,2", person 3 gets pen 2.
        numbers.push_back(ParseIniInteger(item.trimmed(), number) ? std::optional<int>(number) : std::nullopt);
    }
    return numbers;
}

bool KnownComparePen(int pen)
{
    return pen >= StyleSolid && pen <= StyleDashDot;
}

void WritePerson(IniFile& ini, const QString& section, const TPerson& person)
{
    ini.WriteString(section, NameKey, Storable(person.Name.trimmed()));
    for (size_t i = 0; i < BirthKeys.size(); ++i)
        ini.WriteString(section, BirthKeys[i], person.Birth[i]);
    // ReadPerson refuses a sex other than 0 and 1, so any nonzero value is stored as 1.
    ini.WriteInteger(section, PolKey, person.Pol == 0 ? 0 : 1);
}

// The numbers of every person section, usable or not, so a new person never takes a bad one's place.
QSet<int> TakenNumbers(const IniFile& ini)
{
    QSet<int> numbers;
    for (const QString& name : ini.ReadSections())
        if (const auto n = PersonNumberFromSection(name))
            numbers.insert(*n);
    return numbers;
}
}  // namespace

QString PersonNameKey(const QString& name)
{
    // Case is folded before the replacement, so a capital Ё becomes ё first and then е. Runs of
    // blanks shrink to one, and blanks at the ends go: "Пётр  I" and " петр i" give the same key.
    return name.simplified().toCaseFolded().replace(u'ё', u'е');
}

bool SamePersonName(const QString& a, const QString& b)
{
    return PersonNameKey(a) == PersonNameKey(b);
}

QString PersonSectionName(int number)
{
    return QStringLiteral("Person") + QString::number(number);
}

std::optional<int> PersonNumberFromSection(const QString& section)
{
    static const QString prefix = QStringLiteral("Person");
    // With nine digits at most, the number built below reaches 999999999 and cannot overflow an
    // int. Leading zeros are accepted, so "Person07" gives 7.
    const qsizetype digits = section.size() - prefix.size();
    if (digits < 1 || digits > 9 || !section.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    int number = 0;
    for (qsizetype i = prefix.size(); i < section.size(); ++i) {
        const char16_t c = section.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c - u'0');
    }
    // This turns away zero, as in "Person0". Zero has its own meaning elsewhere: Comparison reads
    // it as a person typed in, and ShownBookNumber returns it when no entry fits.
    if (number < 1 || number > MaxPersonNumber)
        return std::nullopt;
    return number;
}

std::optional<TPerson> ReadPerson(const IniFile& ini, const QString& section)
{
    TPerson person;
    person.Name = ini.ReadString(section, NameKey, QString()).trimmed();
    if (person.Name.isEmpty() || person.Name.size() > MaxPersonName)
        return std::nullopt;
    // The birth texts stay as they were stored, without padding or trimming, because titles are
    // later compared by these very characters.
    for (size_t i = 0; i < BirthKeys.size(); ++i)
        person.Birth[i] = ini.ReadString(section, BirthKeys[i], QString());
    // The parsed date serves only as a test here; ChartPersonOf and PersonTimeText parse the texts
    // again when they need numbers.
    if (!ParseBirthFields(person.Birth))
        return std::nullopt;
    // A missing sex reads as the dialog's first choice; any value but 0 and 1 makes the person unusable.
    int pol = 0;
    const QString polText = ini.ReadString(section, PolKey, QStringLiteral("0"));
    if (!ParseIniInteger(polText, pol) || (pol != 0 && pol != 1))
        return std::nullopt;
    person.Pol = pol;
    return person;
}

TPersonBook::TPersonBook(const QString& path) : Ini(path)
{
}

std::vector<TBookEntry> TPersonBook::Persons() const
{
    ReadingAtOnce once(Ini);
    std::vector<TBookEntry> persons;
    QSet<int> seen;
    for (const QString& name : Ini.ReadSections()) {
        const auto number = PersonNumberFromSection(name);
        // "Person07" after "Person7" is the same person: the first section of a name is the one that counts.
        if (!number || seen.contains(*number))
            continue;
        // Marked before the section is read, so a number whose person turns out unusable is not
        // tried again under another spelling.
        seen.insert(*number);
        if (auto person = ReadPerson(Ini, PersonSectionName(*number)))
            persons.push_back({*number, std::move(*person)});
    }
    return persons;
}

std::optional<TBookEntry> TPersonBook::Find(int number) const
{
    // Comparison passes −1 for a list item that did not read, and may pass a 0 found after the
    // first place; both end here as not found.
    if (number < 1 || number > MaxPersonNumber || !Ini.SectionExists(PersonSectionName(number)))
        return std::nullopt;
    ReadingAtOnce once(Ini);
    if (auto person = ReadPerson(Ini, PersonSectionName(number)))
        return TBookEntry{number, std::move(*person)};
    return std::nullopt;
}

std::optional<TBookEntry> TPersonBook::FindByName(const QString& name, int except) const
{
    // The list Persons returns lives until the loop ends and is not used after the match, so the
    // entry can be moved out instead of copied. Numbers start at 1, so an except of 0 leaves
    // nobody out.
    for (TBookEntry& entry : Persons())
        if (entry.Number != except && SamePersonName(entry.Person.Name, name))
            return std::move(entry);
    return std::nullopt;
}

bool TPersonBook::NameTaken(const QString& name, int except) const
{
    return FindByName(name, except).has_value();
}

int TPersonBook::Add(const TPerson& person)
{
    // The batch opens before the numbers are read, so choosing a number and writing the person
    // belong to one change of the file.
    IniFile::Batch batch(Ini);
    // Numbered from what the file holds now, so a person another copy of the program added keeps its number.
    const QSet<int> taken = TakenNumbers(Ini);
    // An empty book starts at 1. Otherwise the new number follows the highest one and gaps stay
    // unused: with 1, 2 and 5 taken it is 6.
    int number = 1;
    if (!taken.isEmpty())
        number = *std::max_element(taken.begin(), taken.end()) + 1;
    // Gaps are filled only when the highest number allowed is already in use: with 1, 2 and
    // 999999999 taken, the loop stops at 3.
    if (number > MaxPersonNumber)
        for (number = 1; taken.contains(number);)
            ++number;
    WritePerson(Ini, PersonSectionName(number), person);
    batch.Commit();
    return number;
}

void TPersonBook::Replace(int number, const TPerson& person)
{
    // The number is used as given, without a look whether its section exists. The recent list
    // needs no change, since it holds the number and not the name.
    IniFile::Batch batch(Ini);
    WritePerson(Ini, PersonSectionName(number), person);
    batch.Commit();
}

void TPersonBook::Remove(int number)
{
    IniFile::Batch batch(Ini);
    std::vector<int> recent;
    // Recent gives only persons that still read, so writing its result back also clears slots that
    // point to nobody and closes the gaps. The compared list is left alone; Comparison skips
    // numbers it cannot find.
    for (const TBookEntry& entry : Recent())
        if (entry.Number != number)
            recent.push_back(entry.Number);
    Ini.EraseSection(PersonSectionName(number));
    WriteRecent(Ini, recent);
    batch.Commit();
}

std::vector<TBookEntry> TPersonBook::Recent() const
{
    ReadingAtOnce once(Ini);
    std::vector<TBookEntry> recent;
    for (int slot = 0; slot < MaxRecentPersons; ++slot) {
        int number = 0;
        // A slot that does not read is skipped rather than taken as the end of the list, so the
        // slots after it still count.
        if (!ParseIniInteger(Ini.ReadString(BookSection, RecentKey(slot), QString()), number))
            continue;
        const bool listed = std::any_of(
            recent.begin(), recent.end(), [number](const TBookEntry& entry) { return entry.Number == number; });
        if (listed)
            continue;
        if (auto entry = Find(number))
            recent.push_back(std::move(*entry));
    }
    return recent;
}

void TPersonBook::MarkOpened(int number)
{
    IniFile::Batch batch(Ini);
    // The opened person goes to the front and leaves its older place: 3, 1, 2 becomes 2, 3, 1 when
    // 2 is opened. In a full list the size test below drops the oldest.
    std::vector<int> recent{number};
    for (const TBookEntry& entry : Recent())
        if (entry.Number != number && recent.size() < size_t(MaxRecentPersons))
            recent.push_back(entry.Number);
    WriteRecent(Ini, recent);
    batch.Commit();
}

bool TPersonBook::OpenLastAtStart() const
{
    return Ini.ReadBool(BookSection, OpenLastKey, false);
}

void TPersonBook::SetOpenLastAtStart(bool on)
{
    Ini.WriteBool(BookSection, OpenLastKey, on);
}

TBookComparison TPersonBook::Comparison() const
{
    ReadingAtOnce once(Ini);
    // Numbers and pens are matched by place, so both lists have to come from the same state of the
    // file; the bracket above sees to that.
    const std::vector<std::optional<int>> numbers = ReadNumberList(Ini, ComparedKey);
    const std::vector<std::optional<int>> pens = ReadNumberList(Ini, ComparedPensKey);
    TBookComparison comparison;
    QSet<int> taken;
    for (size_t i = 0; i < numbers.size() && comparison.Persons.size() < size_t(MaxComparedPersons); ++i) {
        const int number = numbers[i].value_or(-1);
        // Only the first may be a person typed in; every other one comes from the book, once.
        const bool typedIn = i == 0 && number == 0;
        if (!typedIn && (taken.contains(number) || !Find(number)))
            continue;
        taken.insert(number);
        const int index = int(comparison.Persons.size());
        // The stored pen goes by the place in the file, the default pen by the place in the
        // result. With "5,99,7" and no person 99, person 7 takes the third stored pen or, lacking
        // a known one, the default for index 1.
        const int pen = i < pens.size() ? pens[i].value_or(-1) : -1;
        comparison.Persons.push_back({number, KnownComparePen(pen) ? uint8_t(pen) : DefaultComparePen(index)});
    }
    // One person left over is nothing to compare, so the result is either empty or holds at least
    // two.
    if (comparison.Persons.size() < 2)
        comparison.Persons.clear();
    // A missing or unknown word falls back to bands, and likewise to the date axis below; upper
    // and lower case count the same.
    const QString layout = Ini.ReadString(BookSection, CompareLayoutKey, QString()).trimmed();
    comparison.Layout =
        layout.compare(OverlayToken, Qt::CaseInsensitive) == 0 ? TCompareLayout::Overlay : TCompareLayout::Bands;
    const QString axis = Ini.ReadString(BookSection, CompareAxisKey, QString()).trimmed();
    comparison.Axis = axis.compare(ByAgeToken, Qt::CaseInsensitive) == 0 ? TCompareAxis::ByAge : TCompareAxis::ByDate;
    return comparison;
}

void TPersonBook::SetComparison(const TBookComparison& comparison)
{
    QStringList numbers;
    QStringList pens;
    // Both lists grow in step, which keeps each pen at the place of its person. Without persons
    // both are written empty, and Comparison then gives none.
    for (const TComparedPerson& person : comparison.Persons) {
        numbers << QString::number(person.Number);
        pens << QString::number(person.Pen);
    }
    IniFile::Batch batch(Ini);
    Ini.WriteString(BookSection, ComparedKey, numbers.join(u','));
    Ini.WriteString(BookSection, ComparedPensKey, pens.join(u','));
    Ini.WriteString(
        BookSection, CompareLayoutKey, comparison.Layout == TCompareLayout::Overlay ? OverlayToken : BandsToken);
    Ini.WriteString(BookSection, CompareAxisKey, comparison.Axis == TCompareAxis::ByAge ? ByAgeToken : ByDateToken);
    batch.Commit();
}

void TPersonBook::ClearComparison()
{
    // Not even the lock is taken for a book that keeps no comparison.
    if (Ini.ReadString(BookSection, ComparedKey, QString()).isEmpty())
        return;
    // The layout and the axis stay: the dialog offers them again next time.
    IniFile::Batch batch(Ini);
    Ini.WriteString(BookSection, ComparedKey, QString());
    Ini.WriteString(BookSection, ComparedPensKey, QString());
    batch.Commit();
}

std::vector<TBookEntry> FilterPersons(const std::vector<TBookEntry>& persons, const QString& query)
{
    // The search sorts its own copy, so the result comes in name order and not in the order of
    // persons. The keys are made anew on each call; a kept TPersonSearch makes them once for many
    // queries.
    const TPersonSearch search(persons);
    std::vector<TBookEntry> result;
    for (int place : search.Find(query))
        result.push_back(search.Persons()[size_t(place)]);
    return result;
}

TPersonSearch::TPersonSearch(std::vector<TBookEntry> persons)
{
    std::vector<std::pair<QString, size_t>> keyed;
    keyed.reserve(persons.size());
    for (size_t i = 0; i < persons.size(); ++i)
        keyed.emplace_back(PersonNameKey(persons[i].Person.Name), i);
    // Keys compare by character code, not by the rules of a language. Being stable, the sort
    // leaves persons with equal keys in the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Sorted.reserve(persons.size());
    Keys.reserve(persons.size());
    for (auto& [key, i] : keyed) {
        // Each index occurs once in keyed, so no person is moved from twice. Sorted and Keys are
        // filled together: a place Find takes from Keys is the place of the same person in Sorted.
        Sorted.push_back(std::move(persons[i]));
        Keys.push_back(std::move(key));
    }
}

std::vector<int> TPersonSearch::Find(const QString& query) const
{
    // The query is folded like the keys, and each word may stand anywhere, even inside a name: "an
    // smi" finds "Smith Anna". An empty query has no words to fail, so it finds everybody.
    const QStringList words = PersonNameKey(query).split(u' ', Qt::SkipEmptyParts);
    std::vector<int> found;
    found.reserve(Keys.size());
    for (size_t i = 0; i < Keys.size(); ++i) {
        const QString& key = Keys[i];
        if (std::all_of(words.begin(), words.end(), [&key](const QString& word) { return key.contains(word); }))
            found.push_back(static_cast<int>(i));
    }
    return found;
}

QString PersonDateText(const TPerson& person)
{
    return TypedDateText(person.Birth[BirthYear], person.Birth[BirthMonth], person.Birth[BirthDay]);
}

QString PersonTimeText(const TPerson& person)
{
    const auto birth = ParseBirthFields(person.Birth);
    // The book only holds persons whose fields read; anything else is shown as it stands.
    if (!birth)
        return person.Birth[BirthHour] + u':' + person.Birth[BirthMin] + u':' + person.Birth[BirthSec];
    // The time is padded, unlike the date, which PersonDateText leaves as typed: 7, 8 and 9 are
    // shown as 07:08:09.
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return twoDigits(birth->Hour) + u':' + twoDigits(birth->Min) + u':' + twoDigits(birth->Sec);
}

QString PolText(int pol)
{
    return pol == 0 ? QCoreApplication::translate("PersonBook", "Муж")
                    : QCoreApplication::translate("PersonBook", "Жен");
}

bool CheckPersonNameForm(const QString& name, const std::function<void()>& focus)
{
    // Trimmed as WritePerson trims it, so the length checked is the length stored. ReadPerson
    // applies the same two limits; a name that broke them would be written but not read back.
    const QString trimmed = name.trimmed();
    QString problem;
    if (trimmed.isEmpty())
        problem = QCoreApplication::translate("PersonBook", "Для записи в картотеку нужно ФИО!");
    else if (trimmed.size() > MaxPersonName)
        problem = QCoreApplication::translate("PersonBook", "ФИО длиннее %1 знаков в картотеку не записывается!")
                      .arg(MaxPersonName);
    if (problem.isEmpty())
        return true;
    ShowError(problem, Help::PersonCard);
    if (focus)
        focus();
    return false;
}

bool ConfirmTakenName(const QString& stored, const std::function<void()>& focus)
{
    const MsgAnswer answer = ShowMessage({QCoreApplication::translate("PersonBook",
                                              "В картотеке уже есть «%1». Записать ещё одного человека с таким ФИО?")
                                              .arg(ShownText(stored)),
        QString(), MsgIcon::Question, MsgButtons::YesNoHelp, Help::PersonCard});
    // Any answer but Yes counts as a refusal and sends the user back to the field.
    if (answer == MsgAnswer::Yes)
        return true;
    if (focus)
        focus();
    return false;
}

std::optional<QString> StoredName(const std::optional<TBookEntry>& entry)
{
    return entry ? std::optional<QString>(entry->Person.Name) : std::nullopt;
}

bool CheckPersonName(const QString& name, const TakenNameCheck& taken, const std::function<void()>& focus)
{
    if (!CheckPersonNameForm(name, focus))
        return false;
    // The lookup runs only for a name whose form is right. With no check given, the name counts as
    // free and no question is asked.
    const std::optional<QString> stored = taken ? taken() : std::nullopt;
    return !stored || ConfirmTakenName(*stored, focus);
}

int ShownBookNumber(const std::vector<TBookEntry>& book, const TChartPerson& shown)
{
    const auto fits = [&shown](const TBookEntry& entry) {
        // The title holds the name, date and time as typed, so the same birth written 5.3.2001 and
        // 05.03.2001 does not fit.
        return entry.Person.Pol == shown.Pol && BirthTitle(entry.Person.Name, entry.Person.Birth) == shown.Name;
    };
    // The entry whose number the person carries is tried first, which decides between two entries
    // with equal titles. If that entry is gone or no longer fits, the first one that fits is
    // taken.
    const auto own = std::find_if(
        book.begin(), book.end(), [&shown](const TBookEntry& entry) { return entry.Number == shown.BookNumber; });
    if (own != book.end() && fits(*own))
        return own->Number;
    const auto found = std::find_if(book.begin(), book.end(), fits);
    return found != book.end() ? found->Number : 0;
}

TChartPerson ChartPersonOf(const TBookEntry& entry, uint8_t pen)
{
    TChartPerson person;
    // The chart person carries the whole title as its name; ShownBookNumber relies on this when it
    // looks for the entry again.
    person.Name = BirthTitle(entry.Person.Name, entry.Person.Birth);
    // The book holds only persons whose fields read.
    if (const auto birth = ParseBirthFields(entry.Person.Birth))
        person.Birth = *birth;
    person.Pol = entry.Person.Pol == 0 ? 0 : 1;
    person.BookNumber = entry.Number;
    person.Pen = pen;
    return person;
}

TPersonOption PersonOption(const QStringList& arguments)
{
    static const QString option = QStringLiteral("--person");
    // Counting starts at 1 because the first argument is the program itself. The first --person
    // found decides, and later ones are not looked at.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The next argument is the value whatever it looks like. When --person comes last the
        // value is empty but the option still counts as given, unlike the default result at the
        // end.
        if (argument == option)
            return {true, i + 1 < arguments.size() ? arguments[i + 1].trimmed() : QString()};
        // The equals sign is part of the test, so "--persons" does not match. The option is 8
        // characters long, so "--person=Anna" is read from position 9 and gives "Anna".
        if (argument.startsWith(option + u'='))
            return {true, argument.mid(option.size() + 1).trimmed()};
    }
    return {};
}
