/*
 * Locates the help file, decodes its bytes and cuts its HTML by regular expressions into a style
 * sheet and numbered topics. The steps are separate: FindHelpFile gives a path, DecodeHelpFile
 * takes the bytes read from it, and ParseHelpFile takes the decoded text and fills the THelpFile
 * that Find and Numbers look through. Topics keep the order of the document.
 */
#include "HelpFile.h"

#include "DesktopStart.h"

#include "Constants.h"
#include "ShownLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

using namespace Kelvora;

namespace {
constexpr auto PatternOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

int SectionNumber(const QString& attributes)
{
    static const QRegularExpression context(QStringLiteral("data-context\\s*=\\s*[\"']?\\s*(\\d+)"), PatternOptions);
    static const QRegularExpression id(QStringLiteral("\\bid\\s*=\\s*[\"']?\\s*topic-(\\d+)"), PatternOptions);
    // data-context is tried first, so it wins over an id such as topic-12 wherever the two stand
    // in the tag. 0 means no number.
    for (const QRegularExpression* pattern : {&context, &id}) {
        const QRegularExpressionMatch match = pattern->match(attributes);
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    return 0;
}

QString SectionTitle(const QString& html, int context)
{
    // The \1 makes the closing tag match the opening level. A heading that is missing or blank
    // once its markup is stripped gives the numbered title instead.
    static const QRegularExpression heading(QStringLiteral("<h([1-6])\\b[^>]*>(.*?)</h\\1\\s*>"), PatternOptions);
    const QRegularExpressionMatch match = heading.match(html);
    const QString title =
        match.hasMatch() ? QTextDocumentFragment::fromHtml(match.captured(2)).toPlainText() : QString();
    return title.simplified().isEmpty() ? QCoreApplication::translate("HelpFile", "Раздел № %1").arg(context)
                                        : title.simplified();
}

QString FindFileNamed(const QString& name)
{
    for (const QString& folder : HelpFileFolders()) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}
}  // namespace

const THelpTopic* THelpFile::Find(int context) const
{
    // The result points into Topics, so it must not be kept past a change to that list.
    for (const THelpTopic& topic : Topics)
        if (topic.Context == context)
            return &topic;
    return nullptr;
}

QList<int> THelpFile::Numbers() const
{
    QList<int> numbers;
    for (const THelpTopic& topic : Topics)
        numbers << topic.Context;
    return numbers;
}

QString DecodeHelpFile(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

THelpFile ParseHelpFile(const QString& source)
{
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), PatternOptions);
    static const QRegularExpression style(QStringLiteral("<style\\b[^>]*>(.*?)</style\\s*>"), PatternOptions);
    static const QRegularExpression section(QStringLiteral("<section\\b([^>]*)>(.*?)</section\\s*>"), PatternOptions);
    QString text = source;
    // Done first, so that a commented-out section is not taken and a closing tag inside a comment
    // cannot end a real section.
    text.remove(comment);
    THelpFile file;
    file.Style = style.match(text).captured(1).trimmed();
    // A section ends at the first closing tag after it, so sections must not be nested.
    for (const QRegularExpressionMatch& match : section.globalMatch(text)) {
        const int context = SectionNumber(match.captured(1));
        // Find sees the topics added so far: of two sections with one number the first stays.
        if (context <= 0 || file.Find(context))
            continue;
        const QString html = match.captured(2).trimmed();
        file.Topics.append({context, SectionTitle(html, context), html});
    }
    return file;
}

QStringList HelpFileFolders()
{
    // The order is the priority: a file in the current folder hides the installed one.
    QStringList folders{QDir::currentPath(), InstalledDataDir()};
    folders.removeDuplicates();
    return folders;
}

QString FindHelpFile()
{
    // The English file is sought in both folders before the other name is tried in either.
    if (ShownLanguage() == TLanguage::English) {
        const QString english = FindFileNamed(EnglishHelpFileName);
        if (!english.isEmpty())
            return english;
    }
    return FindFileNamed(HelpFileName);
}
