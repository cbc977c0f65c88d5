#include "LineSection.h"

#include <QTest>

class TestLineSection : public QObject {
    Q_OBJECT
private slots:
    void keySpellings_data();
    void keySpellings();
};

void TestLineSection::keySpellings_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(LineKey::All.size()); ++i)
        QTest::newRow(LineKey::All[i].Written.data()) << i;
}

// The loader must find what the writers wrote, and the restore button what the delivered file holds.
void TestLineSection::keySpellings()
{
    QFETCH(int, index);
    const TLineKey& key = LineKey::All[index];
    QVERIFY(!key.Written.isEmpty());
    QCOMPARE(QString(key.Read).compare(QString(key.Written), Qt::CaseInsensitive), 0);
    if (!key.Initial.isEmpty())
        QCOMPARE(QString(key.Initial), QStringLiteral("def") + key.Written);
    for (int other = 0; other < int(LineKey::All.size()); ++other)
        if (other != index)
            QVERIFY(QString(LineKey::All[other].Written).compare(QString(key.Written), Qt::CaseInsensitive) != 0);
}

QTEST_GUILESS_MAIN(TestLineSection)
#include "tst_linesection.moc"
