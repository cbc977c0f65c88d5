/*
 * Closes a real main window in a throwaway work folder and checks what the user is asked, what
 * reaches the settings file and the store, and whether the window agrees to go. ShowForm writes a
 * store and opens the window on it, TryClose plays the user's close and returns the verdict, and a
 * MessageRecorder supplies the answer and keeps the texts. The recorder has to exist before the
 * close. The two printing tests look at a PDF and the printing flag instead.
 */
#include "ChartModel.h"
#include "ChartPrintCommand.h"
#include "HelpTopics.h"
#include "HelpViewer.h"
#include "KelvoraError.h"
#include "MainWindow.h"
#include "MarkerLayer.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {
// Gives null when the window is not exposed in time, so callers verify the pointer before using
// it. The move is needed because the conditional makes a new pointer, and a unique_ptr cannot be
// copied.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir)
{
    QFile file(dir.FilePath(QStringLiteral("store")));
    if (file.open(QIODevice::WriteOnly))
        file.write("FormLeft=10\nFormTop=20\nFormWidth=900\nFormHeight=600\nKritPointShow=0\n");
    file.close();
    auto form = std::make_unique<TMainWindow>(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form->show();
    return QTest::qWaitForWindowExposed(form.get()) ? std::move(form) : nullptr;
}

// Pages of a PDF file: the page objects, not the page tree.
int PdfPages(const QByteArray& pdf)
{
    // The lookahead rejects the page tree: "/Type /Pages" does not count, while "/Type /Page" and
    // "/Type/Page" before a line end do. Latin-1 turns each byte into one character, so binary
    // parts of the PDF cannot upset the decoding.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Sends the event instead of calling close(), which would also hide the window on success.
// sendEvent returns after the handler has run, question included, and a new event starts out
// accepted, so false means the handler refused it.
bool TryClose(TMainWindow& form)
{
    QCloseEvent event;
    QApplication::sendEvent(&form, &event);
    return event.isAccepted();
}
}  // namespace

class TestShutdown : public QObject {
    Q_OBJECT
private slots:
    void printsOnePageToPdf();
    void printCommandOnItsOwn();
    void noQuestionWithoutChanges();
    void questionAnswers_data();
    void questionAnswers();
    void failedSaveKeepsWindowOpen();
    void windowPlacesWritten();
    void noStoreNothingWritten();
    void helpGoesWithTheMainWindow();
};

void TestShutdown::printsOnePageToPdf()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // Every event date label on, as the settings keep it.
    dir.Write(QStringLiteral("kelvora.ini"),
        dir.Read(QStringLiteral("kelvora.ini"))
            .replace("flData=0", "flData=1")
            .replace("FormatData=0", "FormatData=15"));
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.FilePath(QStringLiteral("chart.pdf")));
    form->PrintChart(printer);
    QVERIFY(!form->ChartPrint().Printing());
    const QByteArray pdf = dir.Read(QStringLiteral("chart.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PdfPages(pdf), 1);
    // Printing is no change of the chart: a set flag here would bring up the save question at the
    // next close.
    QVERIFY(!form->Model().Modified);
}

void TestShutdown::printCommandOnItsOwn()
{
    // The command needs only what its source hands it: no main window.
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.Person().Name = QStringLiteral("Иванов");
    const QFont font(QStringLiteral("DejaVu Sans"), 11);
    QWidget window;
    // Captured by reference below and declared before the command, so it outlives it, as do the
    // model, font and window whose addresses are handed over.
    int prepared = 0;
    TChartPrintCommand command({&window, &model, &font, [] { return QSize(900, 640); }, [] { return 20; },
        [&prepared] {
            ++prepared;
            TChartPrintScene scene;
            scene.StepTextWidth = 20;
            scene.Extras.Title = QStringLiteral("Иванов");
            return scene;
        }});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.FilePath(QStringLiteral("chart.pdf")));
    command.Print(printer);
    QCOMPARE(prepared, 1);
    QVERIFY(!command.Printing());
    QCOMPARE(printer.docName(), QStringLiteral("Иванов"));
    QCOMPARE(PdfPages(dir.Read(QStringLiteral("chart.pdf"))), 1);
    // A printer that cannot start is told, and the command is not left printing.
    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    nowhere.setOutputFileName(dir.FilePath(QStringLiteral("no such folder/chart.pdf")));
    // The folder does not exist, so printing has to fail by exception, and the printing flag must
    // be cleared on that way out as well.
    QVERIFY_THROWS_EXCEPTION(KelvoraError, command.Print(nowhere));
    QVERIFY(!command.Printing());
}

void TestShutdown::noQuestionWithoutChanges()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    MessageRecorder recorder;
    QVERIFY(TryClose(*form));
    QVERIFY(recorder.Messages.isEmpty());
}

void TestShutdown::questionAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes saves and closes") << int(MsgAnswer::Yes) << true << true;
    QTest::newRow("no closes without saving") << int(MsgAnswer::No) << true << false;
    QTest::newRow("cancel stays open") << int(MsgAnswer::Cancel) << false << false;
}

void TestShutdown::questionAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    // An unsaved change is what brings the question up. The value also marks the file: Mashtab=77
    // must be there after Yes and absent after No and Cancel.
    form->ApplyMashtabText(QStringLiteral("77"));
    MessageRecorder recorder{MsgAnswer(answer)};
    QCOMPARE(TryClose(*form), closes);
    QCOMPARE(recorder.Messages.size(), 1);
    const MessageRequest& m = recorder.Messages.first();
    QCOMPARE(m.Text, QStringLiteral("В программе произведены изменения. Вы желаете их сохранить?"));
    QCOMPARE(m.Buttons, MsgButtons::YesNoCancelHelp);
    QCOMPARE(m.Icon, MsgIcon::Warning);
    QCOMPARE(m.HelpContext, 1400);
    QCOMPARE(dir.Read(QStringLiteral("kelvora.ini")).contains("Mashtab=77"), saved);
}

void TestShutdown::failedSaveKeepsWindowOpen()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    form->ApplyMashtabText(QStringLiteral("77"));
    // The settings file turned into a folder: it cannot be replaced.
    QFile::remove(dir.FilePath(QStringLiteral("kelvora.ini")));
    QVERIFY(QDir(dir.Path()).mkdir(QStringLiteral("kelvora.ini")));
    MessageRecorder recorder{MsgAnswer::Yes};
    QVERIFY(!TryClose(*form));
    // The question comes first, then the report of the failed write. A close that went on
    // regardless would lose the change.
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(recorder.Messages.at(1).Text,
        QStringLiteral("Невозможно записать в %1").arg(dir.FilePath(QStringLiteral("kelvora.ini"))));
}

void TestShutdown::windowPlacesWritten()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QVERIFY(TryClose(*form));
    const QString store = QString::fromUtf8(dir.Read(QStringLiteral("store")));
    // These are the values ShowForm put in, and they must survive the close. The line end belongs
    // to the pattern: without it FormLeft=100 would pass for FormLeft=10.
    QVERIFY2(store.contains(QStringLiteral("FormLeft=10\n")), qPrintable(store));
    QVERIFY(store.contains(QStringLiteral("FormTop=20\n")));
    QVERIFY(store.contains(QStringLiteral("FormWidth=900\n")));
    QVERIFY(store.contains(QStringLiteral("FormHeight=600\n")));
    QVERIFY(store.contains(QStringLiteral("KritPointShow=0\n")));
}

void TestShutdown::noStoreNothingWritten()
{
    TempWorkDir dir;
    // Built here and not by ShowForm, which would write a store first.
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(TryClose(form));
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("store"))));
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("kelvora.ini"))));
}

void TestShutdown::helpGoesWithTheMainWindow()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    HelpWindow()->SetHelpFile(QStringLiteral(KELVORA_DATA "/Kelvora.hlp"));
    form->mnHelpClick(Kelvora::Help::MainWindow);
    // The pointer turns null if the viewer is deleted, so the last check can accept either end:
    // destroyed or merely hidden.
    QPointer<THelpViewer> help = HelpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QAction* exit = nullptr;
    for (QAction* item : form->findChildren<QAction*>())
        if (item->text() == QStringLiteral("&Выход"))
            exit = item;
    QVERIFY(exit);
    // «Выход» as the user chooses it while the program runs: the loop ends, and help is gone with the window.
    QTimer::singleShot(0, exit, &QAction::trigger);
    // The timer fires once exec has started the loop. Triggering before exec would quit a loop
    // that does not run yet, and exec would then go on waiting.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
    QVERIFY(!help || !help->isVisible());
}

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
