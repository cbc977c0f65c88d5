/*
 * Lays out the initial data dialog at fixed positions, fills it from the system clock and turns
 * its fields into one TInitialData record on OK. OKBtnClick reads everything through ReadFields; a
 * bad field aborts the reading, so Data changes as a whole or not at all, and Entered hands it
 * out. The Show methods go the other way, from records into the fields. The constructor creates
 * all controls first, because the tab chain and the first filling use them.
 */
#include "InitialDataDialog.h"

#include "PersonBook.h"

#include "Calendar.h"
#include "Constants.h"
#include "DialogKit.h"
#include "EditInput.h"
#include "HelpService.h"
#include "RadioGroup.h"
#include "ReadIntEdit.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int NumberFontPixels = 15;
constexpr int StoreFontPixels = 12;
}  // namespace

// F1 anywhere in the dialog, the sex choice included, opens the dialog's own topic.
TInitialDataDialog::TInitialDataDialog(QWidget* parent)
    : TDialogBase(parent,
        FixedLook(tr("Ввод начальных данных"), {328, 468}, DialogFontPixels, DisabledText::Black, Help::InitialData))
{
    CreateBirthGroup();
    CreateCurrentGroup();
    CreateStoreBox();
    CreateButtons();
    ChainTabOrder();
    FormCreate();
}

void TInitialDataDialog::CreateBirthGroup()
{
    // The controls inside are placed relative to the group box, not the dialog.
    GroupBox1 =
        AddControl<QGroupBox>(this, QStringLiteral("GroupBox1"), tr(" Начальные данные "), QRect(20, 10, 287, 229));
    MarkHelp(GroupBox1, Help::InitialData);
    edFIO = AddEdit(GroupBox1, QStringLiteral("edFIO"), tr("ФИО"), QRect(18, 38, 249, 24));
    Year = AddNumberEdit(GroupBox1, QStringLiteral("Year"), tr("Год"), QRect(17, 85, 70, 24));
    Moon = AddNumberEdit(GroupBox1, QStringLiteral("Moon"), tr("Месяц"), QRect(106, 85, 70, 24));
    Day = AddNumberEdit(GroupBox1, QStringLiteral("Day"), tr("День"), QRect(195, 85, 70, 24));
    Hour = AddNumberEdit(GroupBox1, QStringLiteral("Hour"), tr("Час"), QRect(17, 143, 70, 24));
    Min = AddNumberEdit(GroupBox1, QStringLiteral("Min"), tr("Минуты"), QRect(106, 143, 70, 24));
    Sec = AddNumberEdit(GroupBox1, QStringLiteral("Sec"), tr("Секунды"), QRect(193, 143, 70, 24));
    Pol = AddRadioGroup(GroupBox1, QStringLiteral("Pol"), tr("Пол"), {tr("Муж"), tr("Жен")}, QRect(17, 174, 246, 41));
    // The sex choice has no topic of its own.
    MarkHelp(Pol, Help::None);
}

void TInitialDataDialog::CreateStoreBox()
{
    // In the free strip between the current data and the buttons, in a smaller font so that it fits there; it
    // takes no tab stop, so the designed tab order stays as it is.
    cbStore =
        AddControl<QCheckBox>(this, QStringLiteral("cbStore"), tr("Записать в &картотеку"), QRect(20, 397, 287, 17));
    cbStore->setFont(DialogFont(StoreFontPixels, false));
    // The mouse can still focus the box but Tab skips it, so ChainTabOrder leaves it out too.
    cbStore->setFocusPolicy(Qt::ClickFocus);
    MarkHelp(cbStore, Help::PersonCard);
}

void TInitialDataDialog::CreateCurrentGroup()
{
    GroupBox2 =
        AddControl<QGroupBox>(this, QStringLiteral("GroupBox2"), tr("Текущие данные"), QRect(20, 250, 287, 147));
    // Only the box itself goes without a topic: AddEdit gives its three edits one, and the radio
    // group gets its own below.
    MarkHelp(GroupBox2, Help::None);
    NewYear = AddNumberEdit(GroupBox2, QStringLiteral("NewYear"), tr("Год"), QRect(17, 50, 70, 24));
    NewMoon = AddNumberEdit(GroupBox2, QStringLiteral("NewMoon"), tr("Месяц"), QRect(102, 50, 70, 24));
    NewDay = AddNumberEdit(GroupBox2, QStringLiteral("NewDay"), tr("День"), QRect(189, 50, 70, 24));
    rbCurrentDatePos = AddRadioGroup(GroupBox2, QStringLiteral("rbCurrentDatePos"), tr("Расположение на графике"),
        {tr("Начало"), tr("Середина")}, QRect(17, 87, 246, 41));
    rbCurrentDatePos->setToolTip(tr("Где на графиках будет отображаться текущая дата"));
    MarkHelp(rbCurrentDatePos, Help::InitialData);
}

void TInitialDataDialog::CreateButtons()
{
    // Fills the three button members, so it must run before ChainTabOrder lists them. When
    // OKBtnClick returns false, the dialog stays open.
    AddButtonRow({{OKBtn, QStringLiteral("OKBtn"), QRect(20, 414, 87, 33)},
                     {CancelBtn, QStringLiteral("CancelBtn"), QRect(114, 414, 96, 33)},
                     {HelpBtn, QStringLiteral("HelpBtn"), QRect(216, 414, 91, 33)}},
        [this] { return OKBtnClick(); });
}

void TInitialDataDialog::ChainTabOrder()
{
    const std::array<QWidget*, 15> order{edFIO, Year, Moon, Day, Hour, Min, Sec, Pol, NewYear, NewMoon, NewDay,
        rbCurrentDatePos, OKBtn, CancelBtn, HelpBtn};
    // A radio group takes its place in the chain through its buttons, which hold the focus.
    QList<QWidget*> chain;
    // Each group is replaced by its buttons in place. With two buttons in each of the two groups,
    // the 15 entries become a chain of 17.
    for (QWidget* widget : order) {
        if (auto* group = qobject_cast<TRadioGroup*>(widget))
            for (QRadioButton* button : group->Buttons())
                chain << button;
        else
            chain << widget;
    }
    SetTabChain(chain);
}

// Puts the caption directly above the edit. It is sized first because its height sets its
// position: for an edit at y 85, a caption 16 high goes to y 69.
QLineEdit* TInitialDataDialog::AddEdit(QWidget* group, const QString& name, const QString& label, const QRect& place)
{
    auto* edit = new QLineEdit(group);
    edit->setObjectName(name);
    edit->setGeometry(place);
    MarkHelp(edit, Help::InitialData);
    auto* caption = new QLabel(label, group);
    caption->setBuddy(edit);
    caption->adjustSize();
    caption->move(place.x(), place.y() - caption->height());
    return edit;
}

// Differs from AddEdit only in the font. It restricts no typing; the numbers are checked in
// ReadFields when OK is pressed.
QLineEdit* TInitialDataDialog::AddNumberEdit(
    QWidget* group, const QString& name, const QString& label, const QRect& place)
{
    QLineEdit* edit = AddEdit(group, name, label, place);
    edit->setFont(DialogFont(NumberFontPixels));
    return edit;
}

TRadioGroup* TInitialDataDialog::AddRadioGroup(
    QWidget* group, const QString& name, const QString& caption, const QStringList& items, const QRect& place)
{
    auto* radio = new TRadioGroup(caption, group);
    radio->setObjectName(name);
    radio->SetColumns(2);
    // The items must exist before one can be selected. Starting at index 0 means that a choice is
    // present from the beginning.
    radio->SetItems(items);
    radio->SetItemIndex(0);
    radio->setGeometry(place);
    return radio;
}

void TInitialDataDialog::FormCreate()
{
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight.
    FormCreate(QDateTime::currentDateTime());
}

void TInitialDataDialog::FormCreate(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    Year->setText(QString::number(date.year()));
    Moon->setText(QString::number(date.month()));
    Day->setText(QString::number(date.day()));
    Hour->setText(QString::number(time.hour()));
    Min->setText(QString::number(time.minute()));
    Sec->setText(QString::number(time.second()));
    // The current date starts as a copy of the birth date; the two are independent afterwards.
    NewYear->setText(Year->text());
    NewMoon->setText(Moon->text());
    NewDay->setText(Day->text());
}

// Passes two gates. The fields must read cleanly, or Data keeps its former contents. Then, if the
// box is checked and a StoreCheck is set, its answer decides; by that time Data already holds the
// new values, even if the name is refused.
bool TInitialDataDialog::OKBtnClick()
{
    if (!RunAbortable([this] { Data = ReadFields(); }))
        return false;
    // Storing the person into the book is asked for: its name must do for the book too.
    return !cbStore->isChecked() || !StoreCheck || StoreCheck(edFIO->text());
}

// The texts are listed in the same order as the edits in BirthEdit, since ShowPerson uses one
// index for both.
TBirthTexts TInitialDataDialog::BirthTexts() const
{
    return {Year->text(), Moon->text(), Day->text(), Hour->text(), Min->text(), Sec->text()};
}

QLineEdit* TInitialDataDialog::BirthEdit(BirthField field) const
{
    // The position in this array must equal the numeric value of the BirthField; reordering either
    // one alone would focus or fill the wrong box.
    const std::array<QLineEdit*, BirthFieldCount> edits{Year, Moon, Day, Hour, Min, Sec};
    return edits[size_t(field)];
}

TInitialData TInitialDataDialog::ReadFields() const
{
    TInitialData data;
    // The birth fields are checked as plain texts, so the callback is what leads back to the edit
    // to be focused. They come before the current date, so an error there is reported first.
    data.Birth = ReadBirthFields(BirthTexts(), [this](BirthField field) { BirthEdit(field)->setFocus(); });
    // The bounds are checked before the cast narrows the number to 16 bits.
    data.Current.Year = static_cast<int16_t>(ReadIntEdit(NewYear, MinYear, MaxYear));
    data.Current.Month = static_cast<uint16_t>(ReadIntEdit(NewMoon, 1, 12));
    data.Current.Day = static_cast<uint16_t>(ReadIntEdit(NewDay, 1, 31));
    // The title shows the numbers as typed, leading zeros included.
    data.Title = BirthTitle(edFIO->text(), BirthTexts());
    // Any index other than 0 counts as 1; ShowPerson applies the same rule in reverse.
    data.Pol = Pol->ItemIndex() == 0 ? 0 : 1;
    data.AtStart = rbCurrentDatePos->ItemIndex() == 0;
    data.Name = edFIO->text();
    data.BirthTexts = BirthTexts();
    data.Store = cbStore->isChecked();
    return data;
}

void TInitialDataDialog::ShowCurrentDatePos(bool atStart)
{
    // The inverse of ReadFields, where index 0 is read back as AtStart.
    rbCurrentDatePos->SetItemIndex(atStart ? 0 : 1);
}

void TInitialDataDialog::ShowCurrentDate(const TDateDan& date)
{
    NewYear->setText(QString::number(date.Year));
    NewMoon->setText(QString::number(date.Month));
    NewDay->setText(QString::number(date.Day));
}

// Puts the stored texts back unchanged, so "05" keeps its zero and the title comes out as first
// typed. The current date, its position and the store box are left alone.
void TInitialDataDialog::ShowPerson(const TInitialData& person)
{
    edFIO->setText(person.Name);
    for (int i = 0; i < BirthFieldCount; ++i)
        BirthEdit(BirthField(i))->setText(person.BirthTexts[size_t(i)]);
    Pol->SetItemIndex(person.Pol == 0 ? 0 : 1);
}

// Clears the record as well as the box; otherwise Entered() would go on reporting the request that
// was already taken.
void TInitialDataDialog::ClearStoreRequest()
{
    cbStore->setChecked(false);
    Data.Store = false;
}

void TInitialDataDialog::FocusName()
{
    edFIO->setFocus();
}
