#include "NoteEditor.h"

#include "ChartModel.h"
#include "Constants.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "KritPoints.h"
#include "Messages.h"
#include "RadioGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 13;

QStringList Names(const std::vector<QString>& names)
{
    return QStringList(names.begin(), names.end());
}
}  // namespace

TNoteEditor::TNoteEditor(TChartModel& model, QWidget* parent)
    : TDialogBase(parent,
        {.Title = tr("Информация по точкам"),
            .FixedSize = {617, 404},
            .FontPixels = DialogFontPixels,
            .Bold = false,
            // F1 anywhere in the editor, the note text included, opens the editor's topic.
            .HelpContext = Help::PointNotes}),
      Model(model)
{
    CreateControls();
    CreateButtons();
}

void TNoteEditor::CreateControls()
{
    Label1 = AddControl<QLabel>(this, QStringLiteral("Label1"), tr("Объект: "), QRect(31, 20, 250, 18));
    MarkHelp(Label1, Help::PointNotes);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Entries stand for the lines one to one: a typed text must never become an entry.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(31, 40, 250, 24);
    ComboBox1->setToolTip(tr("Выбор названия планеты"));
    MarkHelp(ComboBox1, Help::PointNotes);
    Label1->setBuddy(ComboBox1);
    // Typing changes the text, choosing an entry the index (its text may be the same): both show anew.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TNoteEditor::ComboBox1Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TNoteEditor::ComboBox1Change);

    rgTypePoint = new TRadioGroup(tr(" Тип точки "), this);
    rgTypePoint->setObjectName(QStringLiteral("rgTypePoint"));
    rgTypePoint->SetColumns(2);
    rgTypePoint->SetItems(Names(PointTypeNames()));
    rgTypePoint->SetItemIndex(0);
    rgTypePoint->setGeometry(316, 10, 270, 132);
    rgTypePoint->setToolTip(tr("Указание типа точки"));
    MarkHelpTree(rgTypePoint, Help::PointNotes);
    connect(rgTypePoint, &TRadioGroup::ItemIndexChanged, this, &TNoteEditor::rgTypePointClick);

    Label2 = AddControl<QLabel>(
        this, QStringLiteral("Label2"), tr("Информация по выбранной точке:"), QRect(31, 152, 555, 18));
    MarkHelp(Label2, Help::PointNotes);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(31, 172, 555, 159);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the buttons, so the keyboard alone never gets stuck in the text.
    Memo1->setTabChangesFocus(true);
    MarkHelp(Memo1, Help::PointNotes);
    Label2->setBuddy(Memo1);
}

void TNoteEditor::CreateButtons()
{
    auto add = [this](const QString& name, const QString& caption, QStyle::StandardPixmap icon, int x) {
        auto* button = new QPushButton(style()->standardIcon(icon), caption, this);
        button->setObjectName(name);
        button->setGeometry(x, 350, 110, 33);
        // Enter in the object field must not close the editor and lose the typed note.
        button->setAutoDefault(false);
        MarkHelp(button, Help::PointNotes);
        return button;
    };
    BitBtn3 = add(QStringLiteral("BitBtn3"), tr("Записать"), QStyle::SP_DialogSaveButton, 31);
    BitBtn1 = add(QStringLiteral("BitBtn1"), QStringLiteral("OK"), QStyle::SP_DialogOkButton, 358);
    BitBtn2 = add(QStringLiteral("BitBtn2"), tr("&Справка"), QStyle::SP_DialogHelpButton, 476);
    connect(BitBtn3, &QPushButton::clicked, this, &TNoteEditor::BitBtn3Click);
    // Closing stores nothing: only "Записать" writes.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ShowDialogHelp(this); });
    SetTabChain({ComboBox1, rgTypePoint, Memo1, BitBtn3, BitBtn1, BitBtn2});
}

void TNoteEditor::LoadObjects()
{
    {
        // The entries go in as a whole; the note is shown once, for the first of them.
        const QSignalBlocker quiet(ComboBox1);
        Memo1->clear();
        ComboBox1->clear();
        for (const auto& line : Model.LineList)
            ComboBox1->addItem(line->Data.Name);
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    }
    ComboBox1Change();
}

void TNoteEditor::ComboBox1Change()
{
    ShowNote();
}

void TNoteEditor::rgTypePointClick()
{
    ShowNote();
}

void TNoteEditor::ShowNote()
{
    Memo1->clear();
    const TLine* line = ShownLine();
    if (!line)
        return;
    const QString key = NoteKey(*line);
    if (key.isEmpty())
        return;
    if (const auto note = Model.InfoPoints.Lookup(key))
        Memo1->setPlainText(note->join(u'\n'));
}

void TNoteEditor::BitBtn3Click()
{
    // A text that names no line has no key: there is nothing the note could belong to.
    const TLine* line = SelectedLine();
    if (!line)
        return;
    const QString key = NoteKey(*line);
    if (key.isEmpty())
        return;
    try {
        Model.InfoPoints.Store(key, MemoText(), Model.InfoPointsPath());
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
    }
}

TLine* TNoteEditor::ShownLine() const
{
    const QString text = ComboBox1->currentText();
    for (const auto& line : Model.LineList)
        if (line->Data.Name.compare(text, Qt::CaseInsensitive) == 0)
            return line.get();
    return nullptr;
}

TLine* TNoteEditor::SelectedLine() const
{
    const int index = ComboBox1->currentIndex();
    // Typing leaves the index on the entry chosen before: it counts only while the text is still its own.
    const bool entryCurrent = index >= 0 && index < ComboBox1->count() && size_t(index) < Model.LineList.size()
        && ComboBox1->itemText(index).compare(ComboBox1->currentText(), Qt::CaseInsensitive) == 0;
    return entryCurrent ? Model.LineList[size_t(index)].get() : ShownLine();
}

QString TNoteEditor::NoteKey(const TLine& line) const
{
    const int kind = rgTypePoint->ItemIndex();
    if (kind < 0)
        return {};
    return QString::number(static_cast<qint64>(line.Number) * 10 + kind);
}

QString TNoteEditor::MemoText() const
{
    // The raw text keeps no-break spaces, which the plain text would turn into blanks.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}
