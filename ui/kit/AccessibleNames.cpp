/*
 * Fills in what a screen reader reads out for controls that Qt leaves nameless or names only after
 * their group. An event filter on the application sees a widget's Show event and passes the widget
 * to NameForScreenReader, which settles the name first and the description second, because the
 * description may quote the name. The name comes from the first source that has text: the caption
 * label, the placeholder, the hints, or the combo or spin box around the field. Results are stored
 * on the widget itself, so a later show finds them and leaves them alone.
 */
#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>

namespace {
// A label beside a field may stand this far off its row or its left edge and still be its caption.
constexpr int NearPixels = 40;

QString WithoutAccelerator(QString text)
{
    // "&&" is a shown ampersand; a lone "&" only marks the accelerator.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The shown ampersands must be parked before this line, or they would go too: "&Save &&
    // close:" ends as "Save & close".
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.simplified().remove(QRegularExpression(QStringLiteral(":$")));
}

QString PlaceholderOf(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->placeholderText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->placeholderText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return edit->placeholderText();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->placeholderText();
    return {};
}

QString HintOf(const QWidget* widget)
{
    // The first hint that is more than blanks wins, so a tooltip goes before a status tip.
    for (const QString& hint : {widget->toolTip(), widget->statusTip(), widget->whatsThis()})
        if (!hint.trimmed().isEmpty())
            return hint.simplified();
    return {};
}

// A caption in the widget's own window: its group box, else the window's title.
QString WhereItStands(const QWidget* widget)
{
    // The nearest titled group wins and untitled ones are passed over. The walk ends at the first
    // window, so no caption is taken from the window that owns it.
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(up); group && !group->title().isEmpty())
            return WithoutAccelerator(group->title());
        if (up->isWindow())
            return up->windowTitle();
    }
    return {};
}

QString QtText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind).trimmed() : QString();
}

// Whether a screen reader should hear of the widget: what takes the focus or is pressed.
bool IsControl(const QWidget* widget)
{
    return !widget->isWindow()
        && (widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(widget));
}

class TNamingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The application's filter also sees events of objects that are no widgets; this check is
        // what makes the cast valid.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            NameForScreenReader(static_cast<QWidget*>(watched));
        // False lets the event travel on to the widget.
        return false;
    }
};
}  // namespace

// Looks only at the parent's direct children, since geometries can be compared only between
// siblings. A buddy ends the search at once; the candidates beside and above are weighed until the
// last label, so the order of the labels does not matter.
QString LabelCaptionOf(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return {};
    const QLabel* beside = nullptr;
    const QLabel* above = nullptr;
    const QRect place = widget->geometry();
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // A sign between fields ("×", ".") is no caption.
        const QString text = label->text();
        // isHidden, unlike !isVisible, lets through a label whose window is still on its way to
        // being shown.
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })
            || label->textFormat() == Qt::RichText || label->isHidden())
            continue;
        if (label->buddy() == widget)
            return WithoutAccelerator(label->text());
        if (label->buddy())
            continue;  // another control's caption
        const QRect at = label->geometry();
        // The centres may differ by half the field's height plus 2: for a field 24 high that is 14
        // pixels.
        const bool sameRow = std::abs(at.center().y() - place.center().y()) <= place.height() / 2 + 2;
        // Of several labels on the row, the one whose right edge reaches furthest towards the
        // field wins. With the field at 100, a label ending at 95 beats one ending at 70, and one
        // ending at 55 is too far off.
        if (sameRow && at.right() <= place.left() && place.left() - at.right() <= NearPixels
            && (!beside || at.right() > beside->geometry().right()))
            beside = label;
        // Sharing part of the field's width is enough; the left edges need not line up.
        const bool overColumn = at.left() < place.right() && at.right() > place.left();
        if (overColumn && at.bottom() <= place.top() && place.top() - at.bottom() <= NearPixels
            && (!above || at.bottom() > above->geometry().bottom()))
            above = label;
    }
    if (beside)
        return WithoutAccelerator(beside->text());
    return above ? WithoutAccelerator(above->text()) : QString();
}

void NameForScreenReader(QWidget* widget)
{
    if (!IsControl(widget))
        return;
    QString name = QtText(widget, QAccessible::Name);
    // Qt names a field in a group by the group's title, which its own caption or hint says better.
    const auto* group = qobject_cast<const QGroupBox*>(widget->parentWidget());
    // Compared without the accelerator, because the title may carry an & that the name Qt reports
    // lacks.
    const bool groupsName = group && !name.isEmpty() && name == WithoutAccelerator(group->title());
    if (widget->accessibleName().isEmpty() && (name.isEmpty() || groupsName)) {
        // The group's title is kept aside: if nothing better turns up it is not stored, but still
        // serves the description below.
        const QString weak = name;
        name.clear();
        for (const QString& found : {LabelCaptionOf(widget), PlaceholderOf(widget), HintOf(widget)})
            if (!found.isEmpty()) {
                name = found;
                break;
            }
        // The edit field inside a combo or spin box is that control to the user.
        QWidget* owner = widget->parentWidget();
        // Labels beside the combo or spin box are not siblings of the field inside it, so
        // LabelCaptionOf cannot find them from here. The cast of a null owner gives null.
        if (name.isEmpty() && (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)))
            name = QtText(owner, QAccessible::Name);
        if (!name.isEmpty())
            widget->setAccessibleName(name);
        else
            name = weak;
    }
    if (!widget->accessibleDescription().isEmpty() || !QtText(widget, QAccessible::Description).isEmpty())
        return;
    QString description = HintOf(widget);
    if (description.isEmpty())
        description = PlaceholderOf(widget);
    // A field named "Width" in a group "Size" gets "Width — Size".
    if (description.isEmpty())
        description = name.isEmpty()
            ? WhereItStands(widget)
            : QCoreApplication::translate("AccessibleNames", "%1 — %2").arg(name, WhereItStands(widget));
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

void InstallAccessibleNames(QApplication& app)
{
    app.installEventFilter(new TNamingFilter(&app));
}
