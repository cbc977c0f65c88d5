#include "ShownText.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString Fsi(QChar(0x2068));
const QString Pdi(QChar(0x2069));

// The x of each position of the text as one line laid out left to right.
std::vector<qreal> CursorXs(const QString& text)
{
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    std::vector<qreal> xs;
    for (int i = 0; i < text.size(); ++i)
        xs.push_back(line.cursorToX(i));
    return xs;
}

}  // namespace

class TestShownText : public QObject {
    Q_OBJECT

private slots:
    void shownText_data();
    void shownText();
    void surroundingsKeepTheirOrder_data();
    void surroundingsKeepTheirOrder();
};

void TestShownText::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain name") << QStringLiteral("Иванов Иван") << QStringLiteral("Иванов Иван");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("right-to-left override") << QStringLiteral("Иван\u202Eвонави") << QStringLiteral("Иванвонави");
    QTest::newRow("every embedding and override")
        << QStringLiteral("\u202AА\u202BБ\u202CВ\u202DГ\u202EД") << QStringLiteral("АБВГД");
    QTest::newRow("isolates of its own") << QStringLiteral("\u2066А\u2067Б\u2068В\u2069Г") << QStringLiteral("АБВГ");
    QTest::newRow("left-to-right mark kept") << QStringLiteral("А\u200EБ") << QStringLiteral("А\u200EБ");
    QTest::newRow("Hebrew name") << QStringLiteral("שלום") << Fsi + QStringLiteral("שלום") + Pdi;
    QTest::newRow("Arabic name") << QStringLiteral("سلام 2") << Fsi + QStringLiteral("سلام 2") + Pdi;
    QTest::newRow("right-to-left mark") << QStringLiteral("Иван\u200F") << Fsi + QStringLiteral("Иван\u200F") + Pdi;
    QTest::newRow("stray closing isolate") << QStringLiteral("שלום\u2069 x") << Fsi + QStringLiteral("שלום x") + Pdi;
    // U+10800, a Cypriot letter, written right to left beyond the 16-bit range.
    QTest::newRow("right-to-left beyond 16 bits")
        << QString::fromUcs4(U"\U00010800") << Fsi + QString::fromUcs4(U"\U00010800") + Pdi;
    QTest::newRow("unpaired surrogate kept") << QString(QChar(0xD800)) + u'A' << QString(QChar(0xD800)) + u'A';
}

void TestShownText::shownText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownText(text), shown);
    QCOMPARE(ShownText(ShownText(text)), shown);
    // A whole line gets no isolate of its own: only the controls go.
    QCOMPARE(WithoutDirectionControls(text), QString(shown).remove(Fsi).remove(Pdi));
}

void TestShownText::surroundingsKeepTheirOrder_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("right-to-left override") << QStringLiteral("\u202EИванов");
    QTest::newRow("Hebrew name") << QStringLiteral("שלום");
    QTest::newRow("Arabic name ending in digits") << QStringLiteral("سلام 12");
}

// A row as the list window shows it: the user's text between the program's own; what follows the text stays to
// its right, in the order it was written.
void TestShownText::surroundingsKeepTheirOrder()
{
    QFETCH(QString, text);
    const QString before = QStringLiteral("05.03.2001  ");
    const QString shown = ShownText(text);
    const QString after = QStringLiteral(" 1/8 верх.");
    const std::vector<qreal> xs = CursorXs(before + shown + after);

    const auto userEnd = xs.begin() + before.size() + shown.size();
    const qreal userRight = *std::max_element(xs.begin() + before.size(), userEnd);
    QVERIFY(std::is_sorted(xs.begin(), xs.begin() + before.size()));
    QVERIFY2(std::is_sorted(userEnd, xs.end()), "what follows reads in its order");
    QVERIFY2(*userEnd >= userRight, "what follows stands right of the text");
}

QTEST_MAIN(TestShownText)
#include "tst_showntext.moc"
