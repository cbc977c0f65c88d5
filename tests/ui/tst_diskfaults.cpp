/*
 * Runs the main window on a small file system that is either full or read-only, and checks that
 * failed saves are reported while the files keep their bytes. Each data row picks one fault. The
 * test fills the disk with data and one note, remembers the file contents, brings on the fault,
 * then tries three saves: settings, a note, and closing the window. The order matters, because the
 * data must be in place before the disk stops taking writes.
 */
#include "ControlKit.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "NoteEditor.h"
#include "RadioGroup.h"
#include "SmallDisk.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

namespace {
void CopyData(const QString& to)
{
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        if (!name.endsWith(QStringLiteral(".hlp")))
            QFile::copy(data.filePath(name), QDir(to).filePath(name));
}

// Gives an empty array for a file that cannot be opened as well as for an empty one.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

class TestDiskFaults : public QObject {
    Q_OBJECT
private slots:
    void faultsTellAndKeepFiles_data();
    void faultsTellAndKeepFiles();
};

void TestDiskFaults::faultsTellAndKeepFiles_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("full disk") << false;
    QTest::newRow("read-only working directory") << true;
}

void TestDiskFaults::faultsTellAndKeepFiles()
{
    QFETCH(bool, readOnly);
    TempWorkDir dir;
    const QString work = dir.FilePath(QStringLiteral("work"));
    SmallDisk disk(work, 256);
    if (!disk.Mounted)
        QSKIP("a small file system of its own needs root");
    CopyData(work);
    QFile notes(QDir(work).filePath(QStringLiteral("infoPoint.lnk")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("13=1\r\nстарая заметка\r\n");
    notes.close();
    const QByteArray settingsBefore = Read(QDir(work).filePath(QStringLiteral("kelvora.ini")));
    const QByteArray notesBefore = Read(QDir(work).filePath(QStringLiteral("infoPoint.lnk")));
    if (readOnly)
        QVERIFY(disk.MakeReadOnly());
    else
        disk.Fill();

    MessageRecorder recorder{MsgAnswer::Yes};
    // The store lies beside the work folder, so it is outside the faulty disk.
    TMainWindow form(work, dir.FilePath(QStringLiteral("store")));
    QCOMPARE(form.Model().LineList.size(), size_t(19));
    QCOMPARE(form.Model().InfoPoints.Lookup(QStringLiteral("13")).value_or(QStringList()),
        QStringList{QStringLiteral("старая заметка")});
    form.ApplyMashtabText(QStringLiteral("77"));
    QVERIFY(!form.SaveSettings());
    // A big new note cannot fit on the full disk either: stored as the note editor's "Записать" stores it.
    TNoteEditor& editor = form.SaveInfoPointDialog();
    editor.LoadObjects();
    auto& objects = Control<QComboBox>(editor, QStringLiteral("ComboBox1"));
    objects.setCurrentIndex(objects.findText(form.Model().FindLine(1)->Data.Name));
    Control<TRadioGroup>(editor, QStringLiteral("rgTypePoint")).SetItemIndex(3);
    // 20000 Cyrillic letters take 40000 bytes in UTF-8.
    Control<QPlainTextEdit>(editor, QStringLiteral("Memo1")).setPlainText(QString(20000, u'ж'));
    // The failed SaveSettings call comes earlier, so only messages beyond this count belong to the
    // note.
    const qsizetype toldBefore = recorder.Messages.size();
    editor.BitBtn3Click();
    QCOMPARE(recorder.Messages.size(), toldBefore + 1);
    QVERIFY(recorder.Messages.last().Text.startsWith(QStringLiteral("Невозможно записать в ")));
    QCOMPARE(form.Model().InfoPoints.Lookup(QStringLiteral("13"))->first().size(), 20000);  // kept in memory
    // Exit with Yes: the save fails, the user is told and the window stays open.
    QCloseEvent close;
    // sendEvent returns after the window has handled the event, and a QCloseEvent starts out
    // accepted, so a refusal is visible at once.
    QApplication::sendEvent(&form, &close);
    QVERIFY(!close.isAccepted());
    QStringList texts;
    for (const MessageRequest& m : recorder.Messages)
        texts << m.Text;
    const QString failed =
        QStringLiteral("Невозможно записать в %1").arg(QDir(work).filePath(QStringLiteral("kelvora.ini")));
    // One from the direct SaveSettings call, one from closing.
    QCOMPARE(texts.count(failed), 2);
    QCOMPARE(Read(QDir(work).filePath(QStringLiteral("kelvora.ini"))), settingsBefore);
    QCOMPARE(Read(QDir(work).filePath(QStringLiteral("infoPoint.lnk"))), notesBefore);
}

QTEST_MAIN(TestDiskFaults)
#include "tst_diskfaults.moc"
