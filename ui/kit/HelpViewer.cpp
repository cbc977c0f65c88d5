// The help window over the help file (HelpFile.h).
//
// - A link "#topic-N" opens topic N and goes into the back and forward history; a link to any
//   other "#name" scrolls to <a name="name"> within the topic; other links are not followed.

#include "HelpViewer.h"

#include "Constants.h"
#include "Messages.h"
#include "ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

using namespace Kelvora;

namespace {
const QString TopicScheme = QStringLiteral("kelvora-help");
const QString TopicPrefix = QStringLiteral("topic-");

QUrl TopicUrl(int context)
{
    QUrl url;
    url.setScheme(TopicScheme);
    url.setPath(TopicPrefix + QString::number(context));
    return url;
}

// The N of "topic-N", or 0.
int TopicNumber(const QString& name)
{
    if (!name.startsWith(TopicPrefix))
        return 0;
    bool ok = false;
    const int number = name.mid(TopicPrefix.size()).toInt(&ok);
    return ok ? number : 0;
}

QString PageOf(const THelpTopic& topic)
{
    return QStringLiteral("<html><body>") + topic.Html + QStringLiteral("</body></html>");
}
}  // namespace

// Serves the topics of the help file as pages, so the browser's own history covers them.
class THelpBrowser : public QTextBrowser {
public:
    THelpBrowser(const THelpFile& file, QWidget* parent) : QTextBrowser(parent), File(file) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::HtmlResource || name.scheme() != TopicScheme)
            return QVariant();
        const int context = TopicNumber(name.path());
        if (const THelpTopic* topic = File.Find(context))
            return PageOf(*topic);
        // A topic that went away with a changed file, reached through the history.
        return QCoreApplication::translate("THelpViewer", "<p>В справке нет раздела № %1.</p>").arg(context);
    }

private:
    const THelpFile& File;
};

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Справка - Ксантира"));
    setWindowIcon(ProgramIcon());
    resize(860, 600);
    // Help never keeps the program running once its main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    CreateToolBar();
    CreateBody();
}

void THelpViewer::CreateToolBar()
{
    auto* back = new QAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Назад"), this);
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    back->setToolTip(tr("Предыдущий просмотренный раздел (Alt+←)"));
    back->setEnabled(false);
    auto* forward = new QAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Вперёд"), this);
    forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    forward->setToolTip(tr("Следующий просмотренный раздел (Alt+→)"));
    forward->setEnabled(false);
    auto* home = new QAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Обзор"), this);
    home->setToolTip(tr("Общий обзор программы"));
    auto* close = new QAction(tr("Закрыть"), this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    for (QAction* action : {back, forward, home, close}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    auto make = [this](QAction* action, const QString& name) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };
    btnBack = make(back, QStringLiteral("btnBack"));
    btnForward = make(forward, QStringLiteral("btnForward"));
    btnHome = make(home, QStringLiteral("btnHome"));
    auto* row = new QHBoxLayout;
    row->addWidget(btnBack);
    row->addWidget(btnForward);
    row->addWidget(btnHome);
    row->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void THelpViewer::CreateBody()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(tr("Содержание"), left);
    ContentsList = new QListWidget(left);
    ContentsList->setObjectName(QStringLiteral("lbContents"));
    ContentsList->setWordWrap(true);
    ContentsList->setSpacing(1);
    caption->setBuddy(ContentsList);
    leftLayout->addWidget(caption);
    leftLayout->addWidget(ContentsList);
    TopicView = new THelpBrowser(File, splitter);
    TopicView->setObjectName(QStringLiteral("Browser"));
    TopicView->setAccessibleName(QCoreApplication::translate("THelpViewer", "Текст раздела справки"));
    // Links are followed here: topic links by number, nothing outside the help file.
    TopicView->setOpenLinks(false);
    splitter->addWidget(left);
    splitter->addWidget(TopicView);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 600});
    layout()->addWidget(splitter);

    QAction* back = btnBack->defaultAction();
    QAction* forward = btnForward->defaultAction();
    connect(back, &QAction::triggered, TopicView, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, TopicView, &QTextBrowser::forward);
    connect(btnHome->defaultAction(), &QAction::triggered, this, [this] { GoTo(Help::MainWindow); });
    connect(TopicView, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(TopicView, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(TopicView, &QTextBrowser::anchorClicked, this, &THelpViewer::OpenLink);
    // The browser's own source() catches up only after this signal: the number comes from its URL.
    connect(TopicView, &QTextBrowser::sourceChanged, this,
        [this](const QUrl& url) { MarkInContents(TopicNumber(url.path())); });
    auto open = [this](QListWidgetItem* item) { GoTo(item->data(Qt::UserRole).toInt()); };
    connect(ContentsList, &QListWidget::itemClicked, this, open);
    connect(ContentsList, &QListWidget::itemActivated, this, open);
}

bool THelpViewer::ShowTopic(int context)
{
    if (!Reload())
        return false;
    if (!GoTo(context == Help::None ? Help::MainWindow : context))
        return false;
    Present();
    return true;
}

int THelpViewer::CurrentTopic() const
{
    return TopicNumber(TopicView->source().path());
}

void THelpViewer::SetHelpFile(const QString& path)
{
    ForcedPath = path;
}

QList<int> THelpViewer::TopicNumbers() const
{
    return File.Numbers();
}

// Reads the file anew at every request, so an edited or newly placed file is seen at once.
bool THelpViewer::Reload()
{
    const QString path = ForcedPath.isEmpty() ? FindHelpFile() : ForcedPath;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ShowMessage({NotFoundText(), QString(), MsgIcon::Error, MsgButtons::Ok, Help::None});
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage({tr("Не удаётся прочитать файл справки %1.").arg(QDir::toNativeSeparators(path)), QString(),
            MsgIcon::Error, MsgButtons::Ok, Help::None});
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (path == LoadedPath && bytes == LoadedBytes)
        return true;
    File = ParseHelpFile(DecodeHelpFile(bytes));
    LoadedPath = path;
    LoadedBytes = bytes;
    TopicView->document()->setDefaultStyleSheet(File.Style);
    FillContents();
    if (CurrentTopic() != 0)
        TopicView->reload();
    return true;
}

QString THelpViewer::NotFoundText() const
{
    const QString name = ForcedPath.isEmpty() ? HelpFileName : QFileInfo(ForcedPath).fileName();
    const QStringList folders =
        ForcedPath.isEmpty() ? HelpFileFolders() : QStringList{QFileInfo(ForcedPath).absolutePath()};
    QStringList shown;
    for (const QString& folder : folders)
        shown << QDir::toNativeSeparators(folder);
    return tr("Файл справки %1 не найден.\nИскали в папках:\n%2").arg(name, shown.join(QChar('\n')));
}

void THelpViewer::FillContents()
{
    ContentsList->clear();
    for (const THelpTopic& topic : File.Topics) {
        auto* item = new QListWidgetItem(topic.Title, ContentsList);
        item->setData(Qt::UserRole, topic.Context);
    }
    MarkInContents(CurrentTopic());
}

void THelpViewer::MarkInContents(int current)
{
    // Following the topic must not count as a click on the list.
    const QSignalBlocker quiet(ContentsList);
    for (int row = 0; row < ContentsList->count(); ++row)
        if (ContentsList->item(row)->data(Qt::UserRole).toInt() == current) {
            ContentsList->setCurrentRow(row);
            return;
        }
    ContentsList->clearSelection();
}

bool THelpViewer::GoTo(int context)
{
    if (!File.Find(context)) {
        ShowMessage(
            {tr("В справке нет раздела № %1.").arg(context), QString(), MsgIcon::Error, MsgButtons::Ok, Help::None});
        return false;
    }
    TopicView->setSource(TopicUrl(context), QTextDocument::HtmlResource);
    return true;
}

void THelpViewer::OpenLink(const QUrl& url)
{
    const QString fragment = url.fragment();
    if (const int context = TopicNumber(fragment))
        GoTo(context);
    else if (!fragment.isEmpty())
        TopicView->scrollToAnchor(fragment);
}

void THelpViewer::Present()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void THelpViewer::AttachTo(QWidget* owner)
{
    if (owner == this)
        owner = nullptr;
    if (owner != Owner) {
        if (Owner)
            Owner->removeEventFilter(this);
        Owner = owner;
        if (Owner)
            Owner->installEventFilter(this);
    }
    create();
    // A window that belongs to the modal window is not blocked by it.
    windowHandle()->setTransientParent(Owner && Owner->windowHandle() ? Owner->windowHandle() : nullptr);
}

bool THelpViewer::event(QEvent* event)
{
    // A modal window opened while help is open would shut help out: help belongs to it instead,
    // unless that window is one help itself opened (its own message).
    if (event->type() == QEvent::WindowBlocked) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->windowHandle()
            && !windowHandle()->isAncestorOf(modal->windowHandle(), QWindow::IncludeTransients))
            AttachTo(modal);
    }
    return QWidget::event(event);
}

bool THelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    // Once its modal window is gone, the help window belongs to the next one in front, if any.
    if (watched == Owner && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] { AttachTo(QApplication::activeModalWidget()); });
    return QWidget::eventFilter(watched, event);
}

THelpViewer* HelpWindow()
{
    static QPointer<THelpViewer> window;
    if (!window) {
        window = new THelpViewer;
        // A top-level window must go before the application object does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [] { delete window.data(); });
    }
    return window;
}
