/*
 * Drives the help window and the About box through their real widgets and checks what they show.
 * Most help tests take the one shared window from FreshViewer, point it at a delivered, generated
 * or absent file, ask for a topic by its context number, then read the text, heading and contents
 * list back from the child widgets by object name. A MessageRecorder, set up before the request,
 * holds the messages the request raises, so a test can demand none or exactly one. The shared
 * window, the working directory, the shown language and the message handler outlive a single test,
 * so a test that changes one of the last three puts it back before it ends.
 */
#include "About.h"
#include "ControlKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "MessageBoxes.h"
#include "MessageRecorder.h"
#include "ProgramIcon.h"
#include "ShownLanguage.h"
#include "TempWorkDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {
// KELVORA_DATA has to be a string literal, because the compiler joins it to the file name here.
const QString DeliveredHelp = QStringLiteral(KELVORA_DATA "/Kelvora.hlp");
const QString DeliveredEnglishHelp = QStringLiteral(KELVORA_DATA "/Kelvora.en.hlp");

// An unreadable file gives an empty string, not a failure here; the checks on the parsed topics
// have to catch it.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A help file of topics given as number and body, each titled "Раздел N".
QByteArray SmallHelp(const QList<QPair<int, QString>>& topics)
{
    // The page declares the same encoding that toUtf8 writes at the end, so the Cyrillic headings
    // survive the round trip.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n");
    // The first arg fills all the %1 marks at once and the second puts the body in for %2. Number
    // 20 with "<p>Второй.</p>" becomes a section with id topic-20, data-context 20 and the heading
    // "Раздел 20". The body goes in last, so a percent mark in it is not taken for a place to
    // fill.
    for (const auto& [context, body] : topics)
        html += QStringLiteral("<section id=\"topic-%1\" data-context=\"%1\"><h2>Раздел %1</h2>%2</section>\n")
                    .arg(context)
                    .arg(body);
    return (html + QStringLiteral("</body></html>\n")).toUtf8();
}

// The viewer as a test finds it: hidden, reading the given file, with no history to speak of.
THelpViewer* FreshViewer(const QString& file)
{
    // This is the same window in each test that calls here, so the file and topic of the test
    // before may still be in it. Hiding it first makes a later isVisible() proof that the request
    // itself opened the window.
    THelpViewer* viewer = HelpWindow();
    viewer->hide();
    viewer->SetHelpFile(file);
    return viewer;
}

// Plain text has no tags in it, so a phrase is found even where the help file sets part of it in
// bold or as a link.
QString Shown(const THelpViewer* viewer)
{
    return Control<QTextBrowser>(*viewer, "Browser").toPlainText();
}

// The topic's first line: its heading.
QString ShownTitle(const THelpViewer* viewer)
{
    return Control<QTextBrowser>(*viewer, "Browser").document()->firstBlock().text();
}

// Tracks whether a window is blocked by a modal one.
class BlockWatch : public QObject {
public:
    // Starts as not blocked, so the filter must be installed while no modal window is up; a block
    // that began earlier would go unseen.
    bool Blocked = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            Blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            Blocked = false;
        // False lets the event travel on to the window, which must still react to being blocked.
        return false;
    }
};

// Restores the working directory when it goes.
class CurrentDirGuard {
public:
    CurrentDirGuard() : Saved(QDir::currentPath()) {}
    // Runs on an early return too, and QVERIFY and QCOMPARE return from the test function when
    // they fail.
    ~CurrentDirGuard() { QDir::setCurrent(Saved); }

private:
    QString Saved;
};
}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once for each row
// of the slot with the same name plus "_data". CheckTopicShown is an ordinary static method, so it
// is not taken for a test; two of the tests share it.
class TestHelpViewer : public QObject {
    Q_OBJECT
private slots:
    void everyContextHasTopic_data();
    void everyContextHasTopic();
    void englishTopics_data();
    void englishTopics();
    void contentsListsTopics();
    void backAndForward_data();
    void backAndForward();
    void escapeCloses_data();
    void escapeCloses();
    void linkOpensTopic();
    void missingFile();
    void missingTopic_data();
    void missingTopic();
    void contextZeroOpensOverview();
    void lookupOrder();
    void helpOfTheShownLanguage_data();
    void helpOfTheShownLanguage();
    void editedFileShowsAtOnce();
    void usableBesideModalDialog();
    void messageBoxHelpButton();
    void aboutBoxAsDesigned();
    void aboutBoxTextsFit();
    void aboutOkCloses_data();
    void aboutOkCloses();
    void programIcon();

private:
    // The viewer shows the topic of a context number from this file, titled and marked in the contents.
    static void CheckTopicShown(const QString& path, int context, const QString& mentions);
};

// A row pairs a context number with a phrase that must occur in the plain text of its topic.
// Rewording the help file can therefore break a row, and a context number without a row is not
// covered by this test.
void TestHelpViewer::everyContextHasTopic_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("mentions");  // a phrase the topic cannot do without
    // Qt Test turns a plain literal given to << into a QString, which is what the column type asks
    // for.
    QTest::newRow("4 initial data command") << 4 << "F2";
    QTest::newRow("7 input menu") << 7 << "Новый масштаб";
    QTest::newRow("8 base planets command") << 8 << "F4";
    QTest::newRow("9 printing") << 9 << "одной странице";
    QTest::newRow("100 main window") << 100 << "Ctrl+F3";
    QTest::newRow("200 the program") << 200 << "180°";
    QTest::newRow("300 delete question") << 300 << "Вы действительно хотите его удалить?";
    QTest::newRow("400 delete forbidden") << 400 << "не подлежит удалению";
    QTest::newRow("500 critical points") << 500 << "Задание интервала просмотра";
    QTest::newRow("550 interval") << 550 << "Информация по точкам";
    QTest::newRow("600 print dialog") << 600 << "Печать в файл";
    QTest::newRow("700 bad number") << 700 << "Введены неверные данные! Будьте внимание!!!";
    QTest::newRow("800 initial data dialog") << 800 << "Расположение на графике";
    QTest::newRow("900 base planets dialog") << 900 << "Очистить реальные планеты";
    QTest::newRow("1000 additional objects") << 1000 << "номером больше 18";
    QTest::newRow("1100 date labels") << 1100 << "Отображать дату события";
    QTest::newRow("1200 line editor") << 1200 << "Первоначальное значение";
    QTest::newRow("1400 save question") << 1400 << "В программе произведены изменения. Вы желаете их сохранить?";
    QTest::newRow("1500 colour dialog") << 1500 << "цвет";
    QTest::newRow("2000 point notes") << 2000 << "Записать";
    QTest::newRow("3011 navigation bar") << 3011 << "т/д";
    QTest::newRow("3020 values panel") << 3020 << "Прожито дней";
}

void TestHelpViewer::everyContextHasTopic()
{
    QFETCH(int, context);
    QFETCH(QString, mentions);
    CheckTopicShown(DeliveredHelp, context, mentions);
}

// A sample of topics from the English file. The phrases for 100 and 200 are the same as in the
// Russian rows; the sentences in the other rows tell the translation apart.
void TestHelpViewer::englishTopics_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("100 main window") << 100 << "Ctrl+F3";
    QTest::newRow("200 the program") << 200 << "180°";
    QTest::newRow("700 bad number") << 700 << "Invalid data entered!";
    QTest::newRow("1400 save question") << 1400 << "Do you want to save them?";
    QTest::newRow("3031 list export") << 3031 << "Gregorian date of the same day";
}

void TestHelpViewer::englishTopics()
{
    QFETCH(int, context);
    QFETCH(QString, mentions);
    CheckTopicShown(DeliveredEnglishHelp, context, mentions);
}

// The checks here return from this helper only, not from the test that called it. Both callers
// make it their last statement, so nothing runs on after a failure.
void TestHelpViewer::CheckTopicShown(const QString& path, int context, const QString& mentions)
{
    THelpViewer* viewer = FreshViewer(path);
    // Has to exist before ShowTopic, or a message raised by the request would not be recorded.
    MessageRecorder recorder;
    QVERIFY(viewer->ShowTopic(context));
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(viewer->isVisible());
    // The same Russian title is expected for the English file: it does not come from the help file
    // being read.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Справка - Ксантира"));
    QCOMPARE(viewer->CurrentTopic(), context);
    QVERIFY2(Shown(viewer).contains(mentions), qPrintable(mentions));
    // The heading shown is the title the contents list marks.
    const THelpFile file = ParseHelpFile(ReadText(path));
    // The file is parsed a second time, apart from the window, to have titles to compare the
    // widgets with.
    const THelpTopic* topic = file.Find(context);
    QVERIFY(topic);
    QCOMPARE(ShownTitle(viewer), topic->Title);
    // currentItem() is null when no row is marked; checking it first turns that into a failed test
    // instead of a crash on the next line.
    QVERIFY(Control<QListWidget>(*viewer, "lbContents").currentItem());
    QCOMPARE(Control<QListWidget>(*viewer, "lbContents").currentItem()->text(), topic->Title);
    // The contents list keeps the context number of a row under Qt::UserRole, beside the visible
    // title.
    QCOMPARE(Control<QListWidget>(*viewer, "lbContents").currentItem()->data(Qt::UserRole).toInt(), context);
}

void TestHelpViewer::contentsListsTopics()
{
    THelpViewer* viewer = FreshViewer(DeliveredHelp);
    QVERIFY(viewer->ShowTopic(100));
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const THelpFile file = ParseHelpFile(ReadText(DeliveredHelp));
    QListWidget* list = &Control<QListWidget>(*viewer, "lbContents");
    // Equal counts come first, because the loop below indexes the parsed topics by the row of the
    // list. The rows must follow the order of the file.
    QCOMPARE(list->count(), file.Topics.size());
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->item(row)->text(), file.Topics[row].Title);
        QCOMPARE(list->item(row)->data(Qt::UserRole).toInt(), file.Topics[row].Context);
    }
    // A click on a title opens its topic.
    for (int context : {800, 1400}) {
        QListWidgetItem* item = nullptr;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == context)
                item = list->item(row);
        QVERIFY(item);
        // A row outside the visible part has a rectangle outside the viewport, and a click at its
        // centre would miss it.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QCOMPARE(viewer->CurrentTopic(), context);
    }
}

// Both rows walk the same history; they differ only in how a step back or forward is asked for.
void TestHelpViewer::backAndForward_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("buttons") << false;
    QTest::newRow("Alt+Left and Alt+Right") << true;
}

void TestHelpViewer::backAndForward()
{
    QFETCH(bool, byKeys);
    TempWorkDir dir;
    // Topics 1 to 3 build the history; 4 is held back for the step that cuts it off.
    dir.Write(QStringLiteral("Kelvora.hlp"), SmallHelp({{1, "один"}, {2, "два"}, {3, "три"}, {4, "четыре"}}));
    // A window of its own, so that no earlier test's topics stand in its history.
    THelpViewer own;
    THelpViewer* viewer = &own;
    viewer->SetHelpFile(dir.FilePath(QStringLiteral("Kelvora.hlp")));
    MessageRecorder recorder;
    for (int context : {1, 2, 3})
        QVERIFY(viewer->ShowTopic(context));
    // The Alt+arrow keys need an active window, so exposure alone would not be enough here.
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    // The key for back goes to the topic text and the one for forward to the contents list, so the
    // keys are shown to work from either part of the window.
    auto back = [&] {
        if (byKeys)
            QTest::keyClick(&Control<QTextBrowser>(*viewer, "Browser"), Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(&Control<QToolButton>(*viewer, "btnBack"), Qt::LeftButton);
    };
    auto forward = [&] {
        if (byKeys)
            QTest::keyClick(&Control<QListWidget>(*viewer, "lbContents"), Qt::Key_Right, Qt::AltModifier);
        else
            QTest::mouseClick(&Control<QToolButton>(*viewer, "btnForward"), Qt::LeftButton);
    };
    // The history is 1, 2, 3 with the window at 3: there is a way back but none ahead.
    QVERIFY(Control<QToolButton>(*viewer, "btnBack").isEnabled());
    QVERIFY(!Control<QToolButton>(*viewer, "btnForward").isEnabled());
    back();
    QCOMPARE(viewer->CurrentTopic(), 2);
    QVERIFY(Shown(viewer).contains(QStringLiteral("два")));
    back();
    QCOMPARE(viewer->CurrentTopic(), 1);
    QVERIFY(!Control<QToolButton>(*viewer, "btnBack").isEnabled());
    // One step too many at the start of the history: it must change nothing, by button or by key.
    back();
    QCOMPARE(viewer->CurrentTopic(), 1);
    forward();
    QCOMPARE(viewer->CurrentTopic(), 2);
    forward();
    QCOMPARE(viewer->CurrentTopic(), 3);
    QVERIFY(!Control<QToolButton>(*viewer, "btnForward").isEnabled());
    // A new topic seen from the middle of the history cuts off what lay ahead.
    back();
    // The window stands at 2 in the history 1, 2, 3. Opening 4 drops 3 and leaves 1, 2, 4, so the
    // next step back reaches 2; had 3 been kept, that step would land on 3.
    QVERIFY(viewer->ShowTopic(4));
    QVERIFY(!Control<QToolButton>(*viewer, "btnForward").isEnabled());
    back();
    QCOMPARE(viewer->CurrentTopic(), 2);
    QVERIFY(recorder.Messages.isEmpty());
}

void TestHelpViewer::escapeCloses_data()
{
    QTest::addColumn<QString>("focus");
    // The value is the object name of the widget that gets the key, looked up with findChild in
    // the test.
    QTest::newRow("in the topic") << QStringLiteral("Browser");
    QTest::newRow("in the contents") << QStringLiteral("lbContents");
}

void TestHelpViewer::escapeCloses()
{
    QFETCH(QString, focus);
    THelpViewer* viewer = FreshViewer(DeliveredHelp);
    QVERIFY(viewer->ShowTopic(100));
    // Focus and keyboard shortcuts depend on the window being active, so the key is not sent
    // before that.
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    auto* part = viewer->findChild<QWidget*>(focus);
    QVERIFY(part);
    part->setFocus();
    QTest::keyClick(part, Qt::Key_Escape);
    QVERIFY(!viewer->isVisible());
    // Opened again, it shows the topic asked for.
    QVERIFY(viewer->ShowTopic(800));
    // 800 differs from the 100 shown before closing, so a window that merely came back with its
    // old topic would fail.
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->CurrentTopic(), 800);
}

void TestHelpViewer::linkOpensTopic()
{
    TempWorkDir dir;
    // Topic 10 links to one topic that exists and one that does not, so a single page serves both
    // halves of the test.
    dir.Write(QStringLiteral("Kelvora.hlp"),
        SmallHelp({{10,
                       "<p>Смотрите <a href=\"#topic-20\">второй раздел</a> и "
                       "<a href=\"#topic-99\">пропавший раздел</a>.</p>"},
            {20, "<p>Второй.</p>"}}));
    THelpViewer* viewer = FreshViewer(dir.FilePath(QStringLiteral("Kelvora.hlp")));
    MessageRecorder recorder;
    QVERIFY(viewer->ShowTopic(10));
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // Finds the link by its text and clicks it as a user would. cursorRect gives viewport
    // coordinates, so the click must go to the viewport and not to the browser itself.
    auto click = [viewer](const QString& text) {
        QTextBrowser* browser = &Control<QTextBrowser>(*viewer, "Browser");
        const QTextCursor found = browser->document()->find(text);
        QTextCursor inside(browser->document());
        // Two characters in, the point is well inside the link and not on its edge: for "второй
        // раздел" the cursor stands before the third letter.
        inside.setPosition(found.selectionStart() + 2);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(inside).center());
    };
    click(QStringLiteral("второй раздел"));
    QCOMPARE(viewer->CurrentTopic(), 20);
    QVERIFY(Shown(viewer).contains(QStringLiteral("Второй.")));
    QVERIFY(Control<QToolButton>(*viewer, "btnBack").isEnabled());
    QTest::mouseClick(&Control<QToolButton>(*viewer, "btnBack"), Qt::LeftButton);
    QCOMPARE(viewer->CurrentTopic(), 10);
    QVERIFY(recorder.Messages.isEmpty());

    // A link to a topic the file lacks tells so once and stays put.
    click(QStringLiteral("пропавший раздел"));
    // Exactly one message also shows that the browser did not try to follow the link on its own;
    // the topic stays at 10.
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, QStringLiteral("В справке нет раздела № 99."));
    QCOMPARE(viewer->CurrentTopic(), 10);
}

void TestHelpViewer::missingFile()
{
    TempWorkDir dir;
    // The path is never written to, so the folder exists and the file does not.
    const QString absent = dir.FilePath(QStringLiteral("Kelvora.hlp"));
    THelpViewer* viewer = FreshViewer(absent);
    MessageRecorder recorder;
    QVERIFY(!viewer->ShowTopic(800));
    QCOMPARE(recorder.Messages.size(), 1);
    // A reference into the recorder's list: it must not be used after the list is cleared below.
    const MessageRequest& message = recorder.Messages[0];
    QVERIFY2(message.Text.startsWith(QStringLiteral("Файл справки Kelvora.hlp не найден.")), qPrintable(message.Text));
    // The message also names the folder that was searched, written with the separators of the
    // platform.
    QVERIFY2(message.Text.contains(QDir::toNativeSeparators(dir.Path())), qPrintable(message.Text));
    // A Help button here would only lead back to the missing file.
    QCOMPARE(message.Buttons, MsgButtons::Ok);
    QCOMPARE(message.Icon, MsgIcon::Error);
    QVERIFY(!viewer->isVisible());

    // Through the program's entry point, too, exactly one message.
    recorder.Messages.clear();
    ShowHelpTopic(nullptr, 100);
    QCOMPARE(recorder.Messages.size(), 1);
    QVERIFY(!viewer->isVisible());
}

void TestHelpViewer::missingTopic_data()
{
    QTest::addColumn<int>("context");
    QTest::newRow("unknown number") << 4242;
    QTest::newRow("negative number") << -5;
    // 800 exists and 801 does not: the number has to match exactly, with no falling back to a
    // neighbour.
    QTest::newRow("number next to a real one") << 801;
}

void TestHelpViewer::missingTopic()
{
    QFETCH(int, context);
    THelpViewer* viewer = FreshViewer(DeliveredHelp);
    // Opens a real topic before the recorder starts, so there is something for the window to stay
    // at when the request fails.
    QVERIFY(viewer->ShowTopic(900));
    MessageRecorder recorder;
    QVERIFY(!viewer->ShowTopic(context));
    QCOMPARE(recorder.Messages.size(), 1);
    // The number appears in the message as it was asked for, so -5 reads "№ -5."
    QCOMPARE(recorder.Messages[0].Text, QStringLiteral("В справке нет раздела № %1.").arg(context));
    QCOMPARE(recorder.Messages[0].Buttons, MsgButtons::Ok);
    // The window stays at what it showed.
    QCOMPARE(viewer->CurrentTopic(), 900);
}

void TestHelpViewer::contextZeroOpensOverview()
{
    THelpViewer* viewer = FreshViewer(DeliveredHelp);
    // Starting from another topic makes the arrival at 100 a real change and not a leftover.
    QVERIFY(viewer->ShowTopic(700));
    MessageRecorder recorder;
    ShowHelpTopic(nullptr, 0);
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->CurrentTopic(), 100);
    // The overview button leads there as well.
    QVERIFY(viewer->ShowTopic(700));
    QTest::mouseClick(&Control<QToolButton>(*viewer, "btnHome"), Qt::LeftButton);
    QCOMPARE(viewer->CurrentTopic(), 100);
}

void TestHelpViewer::lookupOrder()
{
    // Declared before the directory is changed, as it remembers the one that is current at this
    // moment.
    CurrentDirGuard restore;
    TempWorkDir work;
    QVERIFY(QDir::setCurrent(work.Path()));
    // cleanPath takes out the ".." by text alone: a test in /b/tests gives /b/share/kelvora.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kelvora"));
    // No folder of the source tree: the product finds its help where it runs or where it is installed.
    QCOMPARE(HelpFileFolders(), (QStringList{QDir::currentPath(), installed}));
    // The test later deletes this folder with all it holds, so it must not go on when the folder
    // was there before.
    if (QFileInfo::exists(installed))
        QSKIP("An installed help folder already stands beside the test.");
    QVERIFY(QDir().mkpath(installed));
    // Clears the folder away on every way out of the function, a failed check included, so that
    // the next run is not skipped because of a leftover.
    struct RemoveAfter {
        QString Path;
        ~RemoveAfter() { QDir(Path).removeRecursively(); }
    } removeInstalled{installed};
    // Both copies hold topic 800 with different bodies, so the text shown tells which file was
    // read.
    work.Write(QStringLiteral("Kelvora.hlp"), SmallHelp({{800, "из рабочей папки"}}));
    QFile installedFile(QDir(installed).filePath(QStringLiteral("Kelvora.hlp")));
    QVERIFY(installedFile.open(QIODevice::WriteOnly));
    installedFile.write(SmallHelp({{800, "из папки установки"}}));
    // Closing writes out what is still buffered; the viewer reads the file by its path.
    installedFile.close();

    // With no path given, the viewer looks through the folders itself.
    THelpViewer* viewer = FreshViewer(QString());
    MessageRecorder recorder;
    QVERIFY(viewer->ShowTopic(800));
    QVERIFY(Shown(viewer).contains(QStringLiteral("из рабочей папки")));
    // The expected path is built from QDir::current() and not from work.Path(), as the two may
    // spell one folder differently when a symbolic link is involved.
    QCOMPARE(viewer->LoadedFile(), QDir::current().filePath(QStringLiteral("Kelvora.hlp")));

    // With the copy in the working directory gone, the same request must move on to the installed
    // one. The file is therefore looked up again for each request, not once per window.
    QVERIFY(QFile::remove(QDir::current().filePath(QStringLiteral("Kelvora.hlp"))));
    QVERIFY(viewer->ShowTopic(800));
    QVERIFY(Shown(viewer).contains(QStringLiteral("из папки установки")));

    QVERIFY(recorder.Messages.isEmpty());

    // With neither, the help is missing: the source tree it was built from is never looked in.
    QVERIFY(installedFile.remove());
    QVERIFY(!viewer->ShowTopic(800));
    QCOMPARE(recorder.Messages.size(), 1);
    QVERIFY2(recorder.Messages[0].Text.startsWith(QStringLiteral("Файл справки Kelvora.hlp не найден.")),
        qPrintable(recorder.Messages[0].Text));
    // The message must not mention the source tree's data folder either.
    QVERIFY(!recorder.Messages[0].Text.contains(QDir::toNativeSeparators(QStringLiteral(KELVORA_DATA))));
}

// The fallback goes one way: English without its own file takes the Russian one, but Russian with
// only the English file shows nothing and reports it.
void TestHelpViewer::helpOfTheShownLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");  // the delivered files in the working directory
    QTest::addColumn<QString>("shown");      // the file the topic comes from; empty when none
    const QString russian = QStringLiteral("Kelvora.hlp");
    const QString english = QStringLiteral("Kelvora.en.hlp");
    QTest::newRow("English, both files") << "en" << QStringList{russian, english} << english;
    QTest::newRow("English, only its own file") << "en" << QStringList{english} << english;
    QTest::newRow("English, Russian file only") << "en" << QStringList{russian} << russian;
    QTest::newRow("English, no file") << "en" << QStringList{} << QString();
    QTest::newRow("Russian, both files") << "ru" << QStringList{russian, english} << russian;
    QTest::newRow("Russian, English file only") << "ru" << QStringList{english} << QString();
}

// The help window reads the file of the language the program speaks, and the Russian one when that is missing.
void TestHelpViewer::helpOfTheShownLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(QString, shown);
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kelvora"));
    // A file in the installed folder would be found too and would spoil the rows that expect a
    // file to be missing.
    if (QFileInfo::exists(installed))
        QSKIP("An installed help folder already stands beside the test.");
    CurrentDirGuard restore;
    TempWorkDir work;
    for (const QString& name : files)
        QVERIFY(QFile::copy(QStringLiteral(KELVORA_DATA "/") + name, work.FilePath(name)));
    QVERIFY(QDir::setCurrent(work.Path()));
    // Sets Russian again however the test ends; other tests here compare Russian titles and
    // messages.
    struct RussianAfter {
        ~RussianAfter() { SetShownLanguage(TLanguage::Russian); }
    } russianAfter;
    // The result is dereferenced unchecked, so a row must use a code that LanguageFromCode knows.
    SetShownLanguage(*LanguageFromCode(language));

    THelpViewer* viewer = FreshViewer(QString());
    MessageRecorder recorder;
    // The message names Kelvora.hlp in both languages. "Kelvora.en.hlp" does not contain that
    // text, so naming just the English file would fail.
    if (shown.isEmpty()) {
        QVERIFY(!viewer->ShowTopic(800));
        QCOMPARE(recorder.Messages.size(), 1);
        QVERIFY2(
            recorder.Messages[0].Text.contains(QStringLiteral("Kelvora.hlp")), qPrintable(recorder.Messages[0].Text));
        return;
    }
    QVERIFY(viewer->ShowTopic(800));
    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(viewer->LoadedFile(), QDir::current().filePath(shown));
    // Parsed from the delivered original; the copy in the working directory has the same content.
    const THelpFile file = ParseHelpFile(ReadText(QStringLiteral(KELVORA_DATA "/") + shown));
    QVERIFY(file.Find(800));
    QCOMPARE(ShownTitle(viewer), file.Find(800)->Title);
    QCOMPARE(Control<QListWidget>(*viewer, "lbContents").count(), file.Topics.size());
    // The first title shows that the contents list, too, was filled from the file of this
    // language.
    QCOMPARE(Control<QListWidget>(*viewer, "lbContents").item(0)->text(), file.Topics.first().Title);
}

void TestHelpViewer::editedFileShowsAtOnce()
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("Kelvora.hlp"), SmallHelp({{1, "старый текст"}}));
    THelpViewer* viewer = FreshViewer(dir.FilePath(QStringLiteral("Kelvora.hlp")));
    QVERIFY(viewer->ShowTopic(1));
    QVERIFY(Shown(viewer).contains(QStringLiteral("старый текст")));
    // The same path gets a new body for topic 1 and a second topic, so both the text and the
    // length of the contents list must change.
    dir.Write(QStringLiteral("Kelvora.hlp"), SmallHelp({{1, "новый текст"}, {2, "ещё раздел"}}));
    // SetHelpFile is not called again: asking for the topic must be enough to pick up the edit,
    // even though its number is already on show.
    QVERIFY(viewer->ShowTopic(1));
    QVERIFY(Shown(viewer).contains(QStringLiteral("новый текст")));
    QCOMPARE(Control<QListWidget>(*viewer, "lbContents").count(), 2);
    QCOMPARE(viewer->TopicNumbers(), (QList<int>{1, 2}));
}

void TestHelpViewer::usableBesideModalDialog()
{
    THelpViewer* viewer = FreshViewer(DeliveredHelp);
    ShowHelpTopic(nullptr, 100);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    BlockWatch watch;
    // Installed before the dialog opens, so that the watch sees a block from its beginning.
    viewer->installEventFilter(&watch);
    QDialog dialog;
    // The results are kept in locals and checked after exec(), since a QVERIFY inside the lambda
    // would leave only the lambda and the dialog would stay open. The starting values true and 0
    // make the test fail if the lambda never runs.
    bool blockedBefore = false;
    bool blockedAfter = true;
    int topic = 0;
    // A zero timer fires once the event loop of exec() is running, when the dialog is already
    // modal.
    QTimer::singleShot(0, &dialog, [&] {
        blockedBefore = watch.Blocked;
        ShowHelpTopic(&dialog, 800);
        blockedAfter = watch.Blocked;
        topic = viewer->CurrentTopic();
        dialog.done(0);
    });
    dialog.exec();
    viewer->removeEventFilter(&watch);
    // Opened before the dialog or from it, the help window takes input while the dialog is still open.
    QVERIFY(!blockedBefore);
    QVERIFY(!blockedAfter);
    QCOMPARE(topic, 800);
}

void TestHelpViewer::messageBoxHelpButton()
{
    THelpViewer* viewer = FreshViewer(DeliveredHelp);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    BlockWatch watch;
    viewer->installEventFilter(&watch);
    // This test needs real message boxes, not recorded ones; the handler is taken out again below.
    InstallMessageBoxes();
    int step = 0;
    bool blockedWhileBoxOpen = true;
    int topic = 0;
    QTimer driver;
    // The Help button closes the box for a moment and opens it again: drive it step by step.
    connect(&driver, &QTimer::timeout, [&] {
        // Between the two showings of the box there may be no modal widget at all; such a tick
        // does nothing and the next one looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The step moves on before the click, so a tick that comes while the click is still being
        // handled does not press Help twice.
        if (step == 0) {
            step = 1;
            box->button(QMessageBox::Help)->click();
        } else if (step == 1 && viewer->isVisible()) {
            step = 2;
            blockedWhileBoxOpen = watch.Blocked;
            topic = viewer->CurrentTopic();
            box->button(QMessageBox::Ok)->click();
        }
    });
    // ShowError blocks until the box is answered, so the timer has to be running before the call;
    // it ticks inside the box's own event loop.
    driver.start(20);
    ShowError(QStringLiteral("Введены неверные данные! Будьте внимание!!!"), 700);
    driver.stop();
    SetMessageHandler(nullptr);
    viewer->removeEventFilter(&watch);
    // 2 means that the box came back after Help and was then closed with OK.
    QCOMPARE(step, 2);
    QCOMPARE(topic, 700);
    QVERIFY(!blockedWhileBoxOpen);
}

void TestHelpViewer::aboutBoxAsDesigned()
{
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(box.size(), QSize(354, 256));
    // Equal minimum and maximum sizes keep the user from resizing the box.
    QCOMPARE(box.minimumSize(), QSize(354, 256));
    QCOMPARE(box.maximumSize(), QSize(354, 256));
    // CustomizeWindowHint turns off the default title bar buttons, so the title hint has to be set
    // on its own and the button hints must be absent.
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
             Qt::WindowContextHelpButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY(!flags.testFlag(button));

    QCOMPARE(Control<QFrame>(box, "Panel1").geometry(), QRect(0, 0, 354, 256));
    QCOMPARE(Control<QFrame>(box, "Panel1").frameShape(), QFrame::Panel);
    QCOMPARE(Control<QFrame>(box, "Panel1").frameShadow(), QFrame::Raised);
    QCOMPARE(Control<QFrame>(box, "Panel1").lineWidth(), 1);

    // The rectangles are relative to Panel1, which is why the loop checks the parent as well as
    // the geometry.
    const QList<QPair<QWidget*, QRect>> places{{&Control<QLabel>(box, "ProgramIconImage"), QRect(18, 20, 39, 39)},
        {&Control<QLabel>(box, "ProductName"), QRect(70, 20, 221, 16)},
        {&Control<QLabel>(box, "Comments"), QRect(18, 74, 319, 39)},
        {&Control<QLabel>(box, "Version"), QRect(18, 116, 319, 16)},
        {&Control<QLabel>(box, "Platform"), QRect(18, 136, 319, 16)},
        {&Control<QLabel>(box, "Store"), QRect(18, 156, 319, 16)},
        {&Control<QPushButton>(box, "OKButton"), QRect(18, 200, 305, 25)}};
    for (const auto& [widget, place] : places) {
        QCOMPARE(widget->parentWidget(), &Control<QFrame>(box, "Panel1"));
        QCOMPARE(widget->geometry(), place);
    }
    QCOMPARE(Control<QLabel>(box, "ProductName").text(), QStringLiteral("Ксантира"));
    QVERIFY(Control<QLabel>(box, "Comments").wordWrap());
    QCOMPARE(Control<QPushButton>(box, "OKButton").text(), QStringLiteral("OK"));
    QVERIFY(Control<QPushButton>(box, "OKButton").isDefault());
    QVERIFY(Control<QLabel>(box, "ProgramIconImage").hasScaledContents());
    // The picture is 32 by 32 while its label is 39 by 39; scaled contents stretch it to fit.
    QCOMPARE(Control<QLabel>(box, "ProgramIconImage").pixmap().size(), QSize(32, 32));
    for (QLabel* label : {&Control<QLabel>(box, "ProductName"), &Control<QLabel>(box, "Comments"),
             &Control<QLabel>(box, "Version"), &Control<QLabel>(box, "Platform"), &Control<QLabel>(box, "Store")}) {
        // This is the family asked for, not the one the system puts in its place, so the test
        // passes where the font is not installed. value(0) gives an empty string for an empty list
        // instead of failing.
        QCOMPARE(label->font().families().value(0), QStringLiteral("MS Sans Serif"));
        // pixelSize() is -1 for a font set in points, so this also fixes the unit.
        QCOMPARE(label->font().pixelSize(), 15);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!label->text().isEmpty());
    }

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The box has its final place and frame only once it is shown. The allowance of 2 covers
    // rounding of one pixel across and one down.
    const QPoint screenCentre = box.screen()->geometry().center();
    QVERIFY((box.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

void TestHelpViewer::aboutBoxTextsFit()
{
    TAboutBox box;
    // Nothing may be cut off: each line fits its width, the credit text its two lines.
    for (QLabel* label : {&Control<QLabel>(box, "ProductName"), &Control<QLabel>(box, "Version"),
             &Control<QLabel>(box, "Platform"), &Control<QLabel>(box, "Store")}) {
        // Measured with the label's own font, since bold text runs wider than regular text of the
        // same size.
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }
    // heightForWidth gives the height of the text when wrapped at the label's width; it must not
    // exceed the label's fixed height.
    QVERIFY2(Control<QLabel>(box, "Comments").heightForWidth(Control<QLabel>(box, "Comments").width())
            <= Control<QLabel>(box, "Comments").height(),
        qPrintable(QString::number(
            Control<QLabel>(box, "Comments").heightForWidth(Control<QLabel>(box, "Comments").width()))));
}

void TestHelpViewer::aboutOkCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("space on OK") << "space";
}

// The key for "enter" goes to the box itself, so it works only through the default button; the
// space goes to the OK button directly.
void TestHelpViewer::aboutOkCloses()
{
    QFETCH(QString, how);
    TAboutBox box;
    int result = -1;
    QTimer::singleShot(0, &box, [&] {
        if (how == QStringLiteral("click"))
            QTest::mouseClick(&Control<QPushButton>(box, "OKButton"), Qt::LeftButton);
        else if (how == QStringLiteral("enter"))
            QTest::keyClick(&box, Qt::Key_Return);
        else
            QTest::keyClick(&Control<QPushButton>(box, "OKButton"), Qt::Key_Space);
        // Still open: the step did not close it.
        if (box.isVisible())
            box.done(-2);
    });
    // Returns when the step closes the box, or through done(-2) when it did not, so a broken
    // button fails the comparison with Accepted instead of hanging the run.
    result = box.exec();
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
}

void TestHelpViewer::programIcon()
{
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    // An image is needed to read single pixels; a pixmap does not offer that.
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // A white square with coloured waves on it.
    int white = 0;
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Pure white counts as background; opaque pixels with a saturation above 150 of 255
            // count as waves. Blended edge pixels may fall into neither group.
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == QColor(Qt::white))
                ++white;
            else if (pixel.alpha() == 255 && pixel.hsvSaturation() > 150)
                ++coloured;
        }
    // The limits are loose, out of 32 * 32 = 1024 pixels, so small changes to the drawing pass
    // while a blank or wholly coloured icon fails.
    QVERIFY2(white > 300, qPrintable(QString::number(white)));
    QVERIFY2(coloured > 30, qPrintable(QString::number(coloured)));
    // Every size is the drawing rendered at that size, not another size scaled.
    for (int size : {16, 24, 32, 48, 64, 128})
        QCOMPARE(icon.pixmap(QSize(size, size)).toImage(), ProgramIconPixmap(size).toImage());
    // Copies of one QIcon share a cache key, so equal keys show that the windows use the program's
    // icon itself and not a second one that looks the same.
    QCOMPARE(TAboutBox().windowIcon().cacheKey(), icon.cacheKey());
    QCOMPARE(HelpWindow()->windowIcon().cacheKey(), icon.cacheKey());
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included because
// the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
