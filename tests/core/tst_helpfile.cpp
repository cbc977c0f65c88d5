/*
 * Checks how the help file is read and what the delivered help files hold. Bytes go through
 * `DecodeHelpFile` to text and then through `ParseHelpFile` to a list of topics plus a style;
 * small HTML samples in data tables pin down the parsing rules, including those for damaged input.
 * The delivered Russian and English files are then compared with the context numbers the program
 * uses, with its own table of topics and with each other. Cutting the Russian file at several
 * lengths shows that what remains is a clean beginning of the full list.
 */
#include "HelpFile.h"
#include "HelpTopics.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {
const QString DeliveredHelp = QStringLiteral(KELVORA_DATA "/Kelvora.hlp");
const QString DeliveredEnglishHelp = QStringLiteral(KELVORA_DATA "/Kelvora.en.hlp");
// Every help context number the program uses.
const QList<int> AllContexts{4, 7, 8, 9, 100, 200, 300, 400, 500, 550, 600, 700, 800, 900, 1000, 1100, 1200, 1400, 1500,
    2000,
    // the parts added beside the program's own windows
    3000, 3001, 3010, 3011, 3020, 3030, 3031, 3060, 3061, 3100, 3200, 3210};

// An unreadable file and an empty one look alike here. Tests that would pass on no topics at all
// must check for that themselves.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

THelpFile Delivered(const QString& path = DeliveredHelp)
{
    return ParseHelpFile(DecodeHelpFile(ReadBytes(path)));
}

// The topics a topic's links lead to, each as often as it is linked.
QList<int> LinkTargets(const THelpTopic& topic)
{
    // Only links of the form `#topic-` plus digits count; other anchors and outside links are
    // ignored.
    static const QRegularExpression link(QStringLiteral("href=\"#topic-(\\d+)\""));
    QList<int> targets;
    for (const QRegularExpressionMatch& match : link.globalMatch(topic.Html))
        targets << match.captured(1).toInt();
    // Sorted, because a translation may put the same links in another order within the text.
    // Repeats are kept, so a link dropped from one language still shows.
    std::sort(targets.begin(), targets.end());
    return targets;
}

// Declares the column and the rows for two tests, which therefore run once per language.
void AddDeliveredFiles()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Russian") << DeliveredHelp;
    QTest::newRow("English") << DeliveredEnglishHelp;
}

QStringList Titles(const THelpFile& file)
{
    QStringList titles;
    for (const THelpTopic& topic : file.Topics)
        titles << topic.Title;
    return titles;
}
}  // namespace

class TestHelpFile : public QObject {
    Q_OBJECT
private slots:
    void parseRules_data();
    void parseRules();
    void styleAndBody_data();
    void styleAndBody();
    void linksReachEveryTopic_data() { AddDeliveredFiles(); }
    void linksReachEveryTopic();
    void everyTopicOfTheProgramIsInTheFile_data() { AddDeliveredFiles(); }
    void everyTopicOfTheProgramIsInTheFile();
    void englishFileFollowsTheRussian();
    void missingTopic_data();
    void missingTopic();
    void damagedFile_data();
    void damagedFile();
    void cutShortKeepsWholeTopics_data();
    void cutShortKeepsWholeTopics();
};

void TestHelpFile::parseRules_data()
{
    // `numbers` and `titles` run in parallel, one item for each topic expected. A section that
    // should be skipped shows by its absence from both.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("both attributes") << "<section id=\"topic-5\" data-context=\"5\"><h2>Пять</h2></section>"
                                     << QList<int>{5} << QStringList{"Пять"};
    QTest::newRow("number from data-context")
        << "<section data-context='12'><h3>Двенадцать</h3></section>" << QList<int>{12} << QStringList{"Двенадцать"};
    // Upper-case tags and attributes are read like lower-case ones, and without `data-context` the
    // number is taken from the end of the id.
    QTest::newRow("number from id") << "<SECTION ID=\"topic-7\"><h2>Семь</h2></SECTION>" << QList<int>{7}
                                    << QStringList{"Семь"};
    QTest::newRow("file order kept")
        << "<section data-context=\"30\"><h2>Б</h2></section><section data-context=\"4\"><h2>А</h2></section>"
        << QList<int>{30, 4} << QStringList{"Б", "А"};
    // A repeated number keeps its first section; the later one is dropped entirely and does not
    // replace the first.
    QTest::newRow("first of two with one number")
        << "<section data-context=\"9\"><h2>Первый</h2></section><section data-context=\"9\"><h2>Второй</h2></section>"
        << QList<int>{9} << QStringList{"Первый"};
    QTest::newRow("section without number skipped")
        << "<section id=\"other\"><h2>Нет</h2></section><section data-context=\"1\"><h2>Да</h2></section>"
        << QList<int>{1} << QStringList{"Да"};
    // 0 is no valid topic number, so the section is treated like one without a number.
    QTest::newRow("number 0 skipped") << "<section data-context=\"0\"><h2>Ноль</h2></section>" << QList<int>{}
                                      << QStringList{};
    QTest::newRow("commented out") << "<!-- <section data-context=\"2\"><h2>Старый</h2></section> -->"
                                      "<section data-context=\"3\"><h2>Новый</h2></section>"
                                   << QList<int>{3} << QStringList{"Новый"};
    // A title is plain text: entities become characters, inner tags vanish, and the line break
    // with the space after it shrinks to a single space.
    QTest::newRow("markup and entities in the title")
        << "<section data-context=\"8\"><h2>Ввод &laquo;данных&raquo;\n <i>окно</i></h2><p>текст</p></section>"
        << QList<int>{8} << QStringList{"Ввод «данных» окно"};
    // The position decides, not the level: the `h4` comes first in the text and wins over the `h1`
    // after it.
    QTest::newRow("first heading of any level")
        << "<section data-context=\"11\"><p>вступление</p><h4>Четвёртый</h4><h1>Первый</h1></section>" << QList<int>{11}
        << QStringList{"Четвёртый"};
    // Without a heading the title is made from the number, here 6. `linksReachEveryTopic` relies
    // on this form to find topics that lack a heading of their own.
    QTest::newRow("no heading") << "<section data-context=\"6\"><p>Только текст</p></section>" << QList<int>{6}
                                << QStringList{"Раздел № 6"};
    // A heading of nothing but white space counts as missing.
    QTest::newRow("empty heading") << "<section data-context=\"13\"><h2> </h2></section>" << QList<int>{13}
                                   << QStringList{"Раздел № 13"};
    QTest::newRow("no sections") << "<html><body><p>Пусто</p></body></html>" << QList<int>{} << QStringList{};
}

void TestHelpFile::parseRules()
{
    QFETCH(QString, html);
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, titles);
    const THelpFile file = ParseHelpFile(html);
    QCOMPARE(file.Numbers(), numbers);
    QCOMPARE(Titles(file), titles);
}

void TestHelpFile::styleAndBody_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("body");
    // Both the style and the section's body lose the white space around them. The heading stays in
    // the body although the title is also taken from it.
    QTest::newRow("style of the head") << "<head><style type=\"text/css\">\n h2 { color: red; }\n</style></head>"
                                          "<section data-context=\"1\">\n  <h2>А</h2><p>текст</p>\n</section>"
                                       << "h2 { color: red; }"
                                       << "<h2>А</h2><p>текст</p>";
    QTest::newRow("no style") << "<section data-context=\"1\"><p>текст</p></section>"
                              << ""
                              << "<p>текст</p>";
    QTest::newRow("style commented out")
        << "<!-- <style>h2 { color: red; }</style> --><section data-context=\"1\"><p>x</p></section>"
        << ""
        << "<p>x</p>";
    QTest::newRow("links and anchors kept")
        << "<section data-context=\"1\"><a name=\"n\"></a><a href=\"#topic-2\">два</a></section>"
        << ""
        << "<a name=\"n\"></a><a href=\"#topic-2\">два</a>";
}

void TestHelpFile::styleAndBody()
{
    QFETCH(QString, html);
    QFETCH(QString, style);
    QFETCH(QString, body);
    const THelpFile file = ParseHelpFile(html);
    QCOMPARE(file.Style, style);
    // The count is checked first because `first()` needs a topic to exist.
    QCOMPARE(file.Topics.size(), 1);
    QCOMPARE(file.Topics.first().Html, body);
}

void TestHelpFile::linksReachEveryTopic()
{
    QFETCH(QString, path);
    const THelpFile file = Delivered(path);
    const QList<int> numbers = file.Numbers();
    // The set comparison finds missing and surplus numbers but hides repeats; the size comparison
    // after it rules those out.
    QCOMPARE(QSet<int>(numbers.begin(), numbers.end()), QSet<int>(AllContexts.begin(), AllContexts.end()));
    QCOMPARE(numbers.size(), AllContexts.size());

    QSet<int> fromOverview;
    for (const THelpTopic& topic : file.Topics) {
        // A title in this form was made up by the parser, which means the delivered section has no
        // heading.
        QVERIFY2(!topic.Title.startsWith(QStringLiteral("Раздел №")), qPrintable(QString::number(topic.Context)));
        for (const int target : LinkTargets(topic)) {
            // The message names both ends of a dead link, such as "100 -> 3000".
            QVERIFY2(file.Find(target), qPrintable(QStringLiteral("%1 -> %2").arg(topic.Context).arg(target)));
            if (topic.Context == 100)
                fromOverview << target;
        }
    }
    // The overview leads to every other topic.
    for (int context : AllContexts)
        if (context != 100)
            QVERIFY2(fromOverview.contains(context), qPrintable(QString::number(context)));
}

// The program's table of topics and the delivered file name the same topics, each number once.
void TestHelpFile::everyTopicOfTheProgramIsInTheFile()
{
    const QList<int> topics(Kelvora::Help::Topics.begin(), Kelvora::Help::Topics.end());
    // A number listed twice would shrink the set and make the sizes differ.
    QCOMPARE(QSet<int>(topics.begin(), topics.end()).size(), topics.size());
    QFETCH(QString, path);
    const QList<int> numbers = Delivered(path).Numbers();
    QCOMPARE(QSet<int>(topics.begin(), topics.end()), QSet<int>(numbers.begin(), numbers.end()));
}

// The English help is the Russian one in other words: the same topics in the same order, each leading to the
// same topics, and not a Russian letter left.
void TestHelpFile::englishFileFollowsTheRussian()
{
    // Works on the whole decoded text and not on the topics, so that Russian left in the page
    // title, in a comment or between sections is found as well.
    const QString text = DecodeHelpFile(ReadBytes(DeliveredEnglishHelp));
    QVERIFY(!text.isEmpty());
    QVERIFY(text.contains(QStringLiteral("<html lang=\"en\">")));
    QVERIFY(text.contains(QStringLiteral("<title>Help - Kelvora</title>")));
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{052F}]"));
    const QRegularExpressionMatch russian = cyrillic.match(text);
    // Shows 80 characters around the first Russian letter, starting 40 before it. `qMax` covers a
    // hit near the beginning, and also the -1 that `capturedStart` gives when nothing matched.
    QVERIFY2(!russian.hasMatch(), qPrintable(text.mid(qMax(0, russian.capturedStart() - 40), 80)));

    const THelpFile english = ParseHelpFile(text);
    const THelpFile source = Delivered();
    // Lists are compared, so the order counts too. This must come before the loop, which
    // dereferences what `Find` returns for the same numbers in the Russian file.
    QCOMPARE(english.Numbers(), source.Numbers());
    QCOMPARE(english.Style, source.Style);
    for (const THelpTopic& topic : english.Topics) {
        QVERIFY2(!topic.Title.isEmpty(), qPrintable(QString::number(topic.Context)));
        QCOMPARE(LinkTargets(topic), LinkTargets(*source.Find(topic.Context)));
    }
}

void TestHelpFile::missingTopic_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("context");
    const QString two = QStringLiteral("<section data-context=\"1\"><h2>А</h2></section>"
                                       "<section data-context=\"2\"><h2>Б</h2></section>");
    QTest::newRow("number not in the file") << two << 3;
    QTest::newRow("zero") << two << 0;
    QTest::newRow("negative") << two << -1;
    QTest::newRow("empty file") << QString() << 1;
    // The commented section stands before two real ones, so the sample does have topics and only
    // number 4 has to be absent.
    QTest::newRow("only in a comment") << "<!-- <section data-context=\"4\"><h2>В</h2></section> -->" + two << 4;
    QTest::newRow("section numbered 0") << "<section data-context=\"0\"><h2>Г</h2></section>" + two << 0;
}

void TestHelpFile::missingTopic()
{
    QFETCH(QString, html);
    QFETCH(int, context);
    const THelpFile file = ParseHelpFile(html);
    // An unknown number gives a null pointer, which callers must expect.
    QCOMPARE(file.Find(context), nullptr);
    // `Find` points into the file's own list and gives no copy, so the pointer is good only as
    // long as that `THelpFile` lives.
    for (const THelpTopic& topic : file.Topics)
        QCOMPARE(file.Find(topic.Context), &topic);
}

void TestHelpFile::damagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("empty") << QByteArray() << QList<int>{} << QStringList{};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<section data-context=\"5\"><h2>Пять</h2></section>")
                                     << QList<int>{5} << QStringList{"Пять"};
    // A section without its end tag is dropped, while the whole ones before it stay.
    QTest::newRow("last section not closed")
        << QByteArray("<section data-context=\"1\"><h2>Один</h2></section><section data-context=\"2\"><h2>Два</h2>")
        << QList<int>{1} << QStringList{"Один"};
    // A section reaches to the first end tag after it. Section 2 therefore becomes part of section
    // 1's body and is no topic of its own, and the first heading gives the title.
    QTest::newRow("a section opened inside another")
        << QByteArray("<section data-context=\"1\"><h2>Один</h2><section data-context=\"2\"><h2>Два</h2></section>")
        << QList<int>{1} << QStringList{"Один"};
    // An unclosed heading is no heading, so the title falls back to the number.
    QTest::newRow("heading not closed") << QByteArray("<section data-context=\"4\"><h2>Четыре<p>текст</p></section>")
                                        << QList<int>{4} << QStringList{"Раздел № 4"};
    // A comment without an end hides nothing: the section after its opening is still read, and
    // without a heading it gets the title made from its number.
    QTest::newRow("comment not closed") << QByteArray(
        "<section data-context=\"1\"><h2>Один</h2></section><!-- <section data-context=\"2\"></section>")
                                        << QList<int>{1, 2} << QStringList{"Один", "Раздел № 2"};
    QTest::newRow("number not a number") << QByteArray(
        "<section data-context=\"x7\"><h2>Нет</h2></section><section id=\"topic-\"><h2>Нет</h2></section>")
                                         << QList<int>{} << QStringList{};
    // Each bad byte becomes one U+FFFD, and the letters and tags around the two bytes are kept.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("<section data-context=\"3\"><h2>Три\xFF\xFE</h2></section>") << QList<int>{3}
        << QStringList{QStringLiteral("Три\uFFFD\uFFFD")};
    // The five bytes of the heading come out as five replacement characters; the markup is plain
    // ASCII, so number and title are still found.
    QTest::newRow("Windows-1251 text") << QByteArray(
        "<section data-context=\"6\"><h2>\xD8\xE5\xF1\xF2\xFC</h2></section>")
                                       << QList<int>{6} << QStringList{QString(5, QChar(0xFFFD))};
    // The length is passed along because the very first byte is zero, where a constructor reading
    // up to a terminator would stop and give an empty array.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02<\x00section>\xFF\x00</section>\x7F", 24) << QList<int>{}
                            << QStringList{};
}

void TestHelpFile::damagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, titles);
    const QString text = DecodeHelpFile(bytes);
    // The mark has to go during decoding; the parser is handed text that starts with the real
    // content.
    QVERIFY(!text.startsWith(QChar(0xFEFF)));
    const THelpFile file = ParseHelpFile(text);
    QCOMPARE(file.Numbers(), numbers);
    QCOMPARE(Titles(file), titles);
}

void TestHelpFile::cutShortKeepsWholeTopics_data()
{
    QTest::addColumn<double>("share");
    QTest::newRow("a quarter") << 0.25;
    QTest::newRow("half") << 0.5;
    QTest::newRow("three quarters") << 0.75;
    QTest::newRow("all but the last bytes") << 0.999;
}

// A file cut short, as by a full disk, keeps the topics it holds whole and loses the rest.
void TestHelpFile::cutShortKeepsWholeTopics()
{
    QFETCH(double, share);
    const QByteArray whole = ReadBytes(DeliveredHelp);
    QVERIFY(!whole.isEmpty());
    const THelpFile full = ParseHelpFile(DecodeHelpFile(whole));
    // The product is cut to a whole number of bytes, so the end may fall inside a tag or in the
    // middle of a two-byte Russian letter. The decoder and the parser both have to cope with that.
    const THelpFile cut = ParseHelpFile(DecodeHelpFile(whole.left(qsizetype(whole.size() * share))));
    QVERIFY(cut.Topics.size() <= full.Topics.size());
    // A quarter of the file is not required to hold a complete topic; from half on at least one is
    // expected.
    if (share >= 0.5)
        QVERIFY(!cut.Topics.isEmpty());
    // Comparing by index demands that the topics left are the first ones of the full file, in
    // order and unchanged, with no half-read topic at the end.
    for (qsizetype i = 0; i < cut.Topics.size(); ++i) {
        QCOMPARE(cut.Topics[i].Context, full.Topics[i].Context);
        QCOMPARE(cut.Topics[i].Title, full.Topics[i].Title);
        QCOMPARE(cut.Topics[i].Html, full.Topics[i].Html);
    }
    // For this to hold at a share of 0.25, any style of the delivered file has to end within its
    // first quarter. Moving it further down would break this row.
    QCOMPARE(cut.Style, full.Style);
}

QTEST_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
