#pragma once

#include "ShownLanguage.h"

#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;

// The language menu «Язык / Language» at the end of the help menu: Русский, English or as the system speaks,
// kept in the window-place store and applied at the next start.
class TLanguageCommands : public QObject {
    Q_OBJECT
public:
    // storePath is the window-place store.
    TLanguageCommands(QObject* parent, QString storePath);

    void CreateItems(QMenu* help);
    void Choose(TLanguageChoice choice);

    // The stored choice; Russian when the store holds none or an unknown word.
    static TLanguageChoice StoredChoice(const QString& storePath);

private:
    QString StorePath;
    QActionGroup* Items = nullptr;
};
