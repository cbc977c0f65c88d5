#pragma once

#include "HelpFile.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QListWidget;
class QToolButton;
class QUrl;
class THelpBrowser;

// The help window: a contents list beside one topic at a time, with back and forward through
// the topics seen. One window serves the whole program (HelpWindow()).
class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Shows, raises and activates the window at the topic of a context number; 0 (no topic of its
    // own) shows the overview. False, after one message, when the file or the topic is missing.
    bool ShowTopic(int context);
    // The context number of the topic shown; 0 before the first.
    int CurrentTopic() const;

    // Reads this file instead of looking the help file up; an empty path restores the lookup.
    void SetHelpFile(const QString& path);
    // The file the topics were last read from.
    QString LoadedFile() const { return LoadedPath; }
    QList<int> TopicNumbers() const;

    // Keeps the window usable while a modal window is open: it belongs to the modal window in
    // front, or to none. A modal window opened later takes the window over in the same way.
    void AttachTo(QWidget* owner);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolBar();
    void CreateBody();
    bool Reload();
    void FillContents();
    void MarkInContents(int context);
    bool GoTo(int context);
    void OpenLink(const QUrl& url);
    void Present();
    QString NotFoundText() const;

    THelpBrowser* TopicView = nullptr;
    QListWidget* ContentsList = nullptr;
    QToolButton* btnBack = nullptr;
    QToolButton* btnForward = nullptr;
    QToolButton* btnHome = nullptr;
    THelpFile File;
    QString ForcedPath;
    QString LoadedPath;
    QByteArray LoadedBytes;
    QPointer<QWidget> Owner;
};

// The one help window of the program, made on first use.
THelpViewer* HelpWindow();
