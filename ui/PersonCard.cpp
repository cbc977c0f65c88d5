/*
 * Edits one person in a small form and releases the result only after its checks pass. InitNew or
 * InitFrom loads the fields, OKBtnClick checks them in order and stores them in Data, and Entered
 * gives Data to the caller after the dialog was accepted. The six birth fields are reached by
 * index through BirthEdit, so loading and reading share one order. The caller sets TakenName
 * before running the card, as the card itself does not know the book.
 */
#include "PersonCard.h"

#include "DialogKit.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "RadioGroup.h"
#include "ReadIntEdit.h"
#include "ShownText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int NumberFontPixels = 15;
}  // namespace

TPersonCard::TPersonCard(QWidget* parent)
    : TDialogBase(parent,
        {.FixedSize = {328, 282},
            .FontPixels = DialogFontPixels,
            .Black = DisabledText::Black,
            .HelpContext = Help::PersonCard})
{
    edFIO = AddField(QStringLiteral("edFIO"), tr("ФИО"), QRect(20, 30, 288, 24));
    edFIO->setMaxLength(MaxPersonName);
    Year = AddField(QStringLiteral("Year"), tr("Год"), QRect(20, 84, 90, 24));
    Moon = AddField(QStringLiteral("Moon"), tr("Месяц"), QRect(119, 84, 90, 24));
    Day = AddField(QStringLiteral("Day"), tr("День"), QRect(218, 84, 90, 24));
    Hour = AddField(QStringLiteral("Hour"), tr("Час"), QRect(20, 138, 90, 24));
    Min = AddField(QStringLiteral("Min"), tr("Минуты"), QRect(119, 138, 90, 24));
    Sec = AddField(QStringLiteral("Sec"), tr("Секунды"), QRect(218, 138, 90, 24));
    for (QLineEdit* edit : {Year, Moon, Day, Hour, Min, Sec})
        edit->setFont(DialogFont(NumberFontPixels));
    Pol = new TRadioGroup(tr("Пол"), this);
    Pol->setObjectName(QStringLiteral("Pol"));
    Pol->SetColumns(2);
    Pol->SetItems({tr("Муж"), tr("Жен")});
    Pol->SetItemIndex(0);
    Pol->setGeometry(20, 172, 288, 45);
    MarkHelpTree(Pol, Help::PersonCard);
    AddButtonRow({{OKBtn, QStringLiteral("OKBtn"), QRect(20, 232, 87, 33)},
                     {CancelBtn, QStringLiteral("CancelBtn"), QRect(114, 232, 96, 33)},
                     {HelpBtn, QStringLiteral("HelpBtn"), QRect(216, 232, 92, 33)}},
        [this] { return OKBtnClick(); });
    // Gives the card the state of a new person even before a caller loads one.
    InitNew();
}

QLineEdit* TPersonCard::AddField(const QString& name, const QString& label, const QRect& place)
{
    auto* edit = AddControl<QLineEdit>(this, name, QString(), place);
    MarkHelp(edit, Help::PersonCard);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(edit);
    // The label's height is known only after this, and the move needs it: a label 16 pixels high
    // over a field at y 84 goes to y 68.
    caption->adjustSize();
    caption->move(place.x(), place.y() - caption->height());
    return edit;
}

QLineEdit* TPersonCard::BirthEdit(BirthField field) const
{
    // The order must match both BirthField and the order of texts in a person's Birth, since the
    // loops turn a plain index into a field.
    const std::array<QLineEdit*, BirthFieldCount> edits{Year, Moon, Day, Hour, Min, Sec};
    return edits[size_t(field)];
}

void TPersonCard::InitNew()
{
    // The date starts empty and has to be typed, while hour, minute and second start at 0.
    InitFrom({QString(),
        {QString(), QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, 0});
    // Comes after InitFrom, which sets the title for changing a person.
    setWindowTitle(tr("Новый человек"));
}

void TPersonCard::InitFrom(const TPerson& person)
{
    setWindowTitle(tr("Изменение данных - %1").arg(ShownText(person.Name)));
    edFIO->setText(person.Name);
    for (int i = 0; i < BirthFieldCount; ++i)
        BirthEdit(BirthField(i))->setText(person.Birth[size_t(i)]);
    // Any value other than 0 selects the second item; OKBtnClick turns the choice back into 0 or
    // 1.
    Pol->SetItemIndex(person.Pol == 0 ? 0 : 1);
    edFIO->setFocus();
}

bool TPersonCard::OKBtnClick()
{
    // The fields in the order they stand: the name, then the birth moment as the initial data dialog checks it.
    const QString name = edFIO->text();
    TBirthTexts birth;
    for (int i = 0; i < BirthFieldCount; ++i)
        birth[size_t(i)] = BirthEdit(BirthField(i))->text();
    const auto focusName = [this] { edFIO->setFocus(); };
    // Each failed check returns at once, so the user meets one problem at a time and the dialog's
    // last good Data is left untouched.
    if (!CheckPersonNameForm(name, focusName))
        return false;
    // Run only for its checks: the values read are dropped and the texts are kept as typed. The
    // callback puts the focus on the field that failed.
    if (!RunAbortable([&] { ReadBirthFields(birth, [this](BirthField field) { BirthEdit(field)->setFocus(); }); }))
        return false;
    // Comes last, so the user is asked about a shared name only when all fields are in order.
    // Without a TakenName function the question is skipped; a refusal puts the focus back on the
    // name.
    if (const auto stored = TakenName ? TakenName(name) : std::nullopt; stored && !ConfirmTakenName(*stored, focusName))
        return false;
    // The name loses its outer spaces here; the birth texts are stored unchanged.
    Data = TPerson{name.trimmed(), birth, Pol->ItemIndex() == 0 ? 0 : 1};
    return true;
}
