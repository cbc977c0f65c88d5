/*
 * Checks how entries and their notes are laid out as numbered rows, and that rows counted without
 * a list match the rows of a built one. The expected layout is written in a short notation, which
 * Expand turns into text and KindOf into the kind of row. Notes are put straight into the Lines of
 * TInfoPoints, so no notes file is needed.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "InfoPoints.h"
#include "KritPointRows.h"
#include "TempWorkDir.h"

#include <QTest>

namespace {
// Makes an entry in March 2001 of the line "Марс". Line number and point type matter most, as
// together they form the key of the notes: number 1 and type 3 look up "13".
KritPointEntry Entry(int day, int lineNumber, int pointType, const QString& pointName)
{
    KritPointEntry e;
    e.Moment.Year = 2001;
    e.Moment.Month = 3;
    e.Moment.Day = static_cast<uint16_t>(day);
    e.LineName = QStringLiteral("Марс");
    e.PointName = pointName;
    e.LineNumber = lineNumber;
    e.PointType = pointType;
    return e;
}

// Two maxima share the notes of one key; the start between them has a key of its own.
std::vector<KritPointEntry> ThreeEntries()
{
    // The first and third entry have the key "13" and the second has "10", so one stored note has
    // to appear twice, with another entry in between.
    return {Entry(1, 1, 3, QStringLiteral("макс.")), Entry(2, 1, 0, QStringLiteral("начало")),
        Entry(3, 1, 3, QStringLiteral("макс."))};
}

// "#0".."#2" stand for the entries' own lines, "-" for the empty line after each entry; the rest are note lines.
QString Expand(const QString& row, const std::vector<KritPointEntry>& entries)
{
    // The digits after "#" are an index into the entries, so "#2" becomes the line of the third
    // one.
    if (row.startsWith(u'#'))
        return KritPointLine(entries[row.mid(1).toUInt()]);
    return row == u'-' ? QString() : row;
}

// An empty string counts as a note line, not as the empty row after an entry. Both show as empty
// text, so only the kind tells them apart.
TKritPointRows::TRowKind KindOf(const QString& row)
{
    if (row.startsWith(u'#'))
        return TKritPointRows::TRowKind::Entry;
    return row == u'-' ? TKritPointRows::TRowKind::Empty : TKritPointRows::TRowKind::Note;
}
}  // namespace

class TestKritPointRows : public QObject {
    Q_OBJECT
private slots:
    void rowsOfEntriesAndNotes_data();
    void rowsOfEntriesAndNotes();
    void countedAsListed_data();
    void countedAsListed();
};

void TestKritPointRows::rowsOfEntriesAndNotes_data()
{
    QTest::addColumn<bool>("withNotes");
    QTest::addColumn<QStringList>("notesFile");
    QTest::addColumn<QStringList>("rows");
    // Without notes an entry takes two rows, its own line and an empty one, which makes six for
    // three entries.
    const QStringList bare{"#0", "-", "#1", "-", "#2", "-"};
    QTest::newRow("notes not shown") << false << QStringList{"13=1", "свадьба"} << bare;
    QTest::newRow("no note stored") << true << QStringList{"99=1", "чужая"} << bare;
    // Counts of zero and below add no rows, just like a key that is not there.
    QTest::newRow("a note of no lines") << true << QStringList{"13=0", "10=-2"} << bare;
    QTest::newRow("a count that is no number") << true << QStringList{"13=два", "свадьба"} << bare;
    QTest::newRow("one line") << true << QStringList{"13=1", "свадьба"}
                              << QStringList{"#0", "свадьба", "-", "#1", "-", "#2", "свадьба", "-"};
    // The blank line lies inside the three counted for "10", so it stays a row of the note and
    // does not end it.
    QTest::newRow("many lines, blank ones kept")
        << true << QStringList{"10=3", "раз", "", "три", "13=2", "свадьба", "переезд"}
        << QStringList{"#0", "свадьба", "переезд", "-", "#1", "раз", "", "три", "-", "#2", "свадьба", "переезд", "-"};
    QTest::newRow("a count running past the end")
        << true << QStringList{"10=1", "раз", "13=5", "свадьба", "переезд"}
        << QStringList{"#0", "свадьба", "переезд", "-", "#1", "раз", "-", "#2", "свадьба", "переезд", "-"};
}

void TestKritPointRows::rowsOfEntriesAndNotes()
{
    QFETCH(bool, withNotes);
    QFETCH(QStringList, notesFile);
    QFETCH(QStringList, rows);
    TInfoPoints notes;
    notes.Lines = notesFile;
    const std::vector<KritPointEntry> entries = ThreeEntries();
    TKritPointRows list;
    list.Assign(entries, withNotes ? &notes : nullptr);
    QCOMPARE(list.Count(), qint64(rows.size()));
    for (qint64 row = 0; row < list.Count(); ++row) {
        const QString& want = rows.at(row);
        QCOMPARE(list.Text(row), Expand(want, entries));
        const TKritPointRows::TRowPlace place = list.PlaceOf(row);
        QCOMPARE(place.Kind, KindOf(want));
        // Only entry rows have their index checked: the number in "#1" must be the entry that the
        // row belongs to.
        if (place.Kind == TKritPointRows::TRowKind::Entry)
            QCOMPARE(QString::number(place.Entry), want.mid(1));
    }
    // Rows just outside the range, before the first and after the last, give an empty string.
    QCOMPARE(list.Text(-1), QString());
    QCOMPARE(list.Text(list.Count()), QString());

    // A new list forgets the notes of the old one.
    list.Assign({entries.front()}, nullptr);
    QCOMPARE(list.Count(), qint64(2));
    // Without notes one block is expected, not none, and blocks from the former notes must not
    // remain.
    QCOMPARE(list.NoteBlocks().size(), size_t(1));
}

void TestKritPointRows::countedAsListed_data()
{
    QTest::addColumn<bool>("withNotes");
    QTest::addColumn<QStringList>("notesFile");
    QTest::newRow("notes off") << false << QStringList{"13=2", "а", "б"};
    QTest::newRow("notes on, none") << true << QStringList();
    QTest::newRow("maxima and starts noted") << true << QStringList{"13=2", "а", "б", "10=1", "в"};
    // The key asks for 40 lines but one is left, so the count must stop at the end of the notes,
    // as the list does.
    QTest::newRow("a count running past the end") << true << QStringList{"10=1", "в", "13=40", "а"};
}

void TestKritPointRows::countedAsListed()
{
    QFETCH(bool, withNotes);
    QFETCH(QStringList, notesFile);
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.Person().Birth.Year = 2000;
    model.Person().Birth.Month = 1;
    model.Person().Birth.Day = 1;
    auto line = std::make_unique<TLine>(1);
    // The interval of 1000 days holds ten periods, so noted kinds of points come up repeatedly.
    line->Data.Period = 100;
    line->Data.Name = QStringLiteral("Марс");
    model.LineList.push_back(std::move(line));
    model.InfoPoints.Lines = notesFile;
    const auto list = BuildKritPointList(model, model.Person(), 0, 1000);
    QVERIFY(list);
    TKritPointRows rows;
    rows.Assign(*list, withNotes ? &model.InfoPoints : nullptr);
    // Counts from the model alone, without the list. An entry with a note of two lines adds four
    // rows, one without a note adds two.
    const TKritPointCount count = CountKritPointRows(model, model.Person(), 0, 1000, withNotes);
    QCOMPARE(count.Entries, qint64(list->size()));
    QCOMPARE(count.Rows, rows.Count());
}

QTEST_GUILESS_MAIN(TestKritPointRows)
#include "tst_kritpointrows.moc"
