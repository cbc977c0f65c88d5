#pragma once

// The help file, Kelvora.hlp: an HTML file in UTF-8 with one <section> per help context number:
//
//   <!DOCTYPE html>
//   <html lang="ru"><head><meta charset="utf-8"><title>…</title>
//   <style>h2 { color: #1f3f7f; }</style></head>
//   <body>
//   <section id="topic-800" data-context="800">
//     <h2>Ввод начальных данных</h2>
//     <p>… <a href="#topic-700">Введены неверные данные</a> …</p>
//   </section>
//   …
//   </body></html>
//
// - A section's number is its data-context attribute, or else the N of an id "topic-N"; sections
//   without a number are skipped, and of two sections with the same number the first counts.
// - The first heading (h1 to h6) of a section is its title in the contents list.
// - Sections do not nest. Their inner HTML is kept as it stands, for Qt's rich text subset.
// - The <style> of the head, if any, applies to every topic. HTML comments are ignored.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One topic of the help file: its context number, its title and its HTML.
struct THelpTopic {
    int Context = 0;
    QString Title;
    QString Html;
};

// The help file split into its topics, in file order.
struct THelpFile {
    QString Style;  // the style sheet of the file's head, applied to every topic
    QList<THelpTopic> Topics;

    const THelpTopic* Find(int context) const;
    // The context numbers of the topics, in file order: the contents.
    QList<int> Numbers() const;
};

THelpFile ParseHelpFile(const QString& text);
// The file's bytes as text: UTF-8, without a leading byte order mark.
QString DecodeHelpFile(const QByteArray& bytes);

// The folders the help file is looked for in, in order: the working directory, then the installed
// data folder share/kelvora beside the program's bin folder.
QStringList HelpFileFolders();
// The help file of the shown language in the first of those folders that holds one: in English
// Kelvora.en.hlp, or Kelvora.hlp when no folder holds the English file; empty when none is found.
QString FindHelpFile();
