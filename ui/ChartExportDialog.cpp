/*
 * Asks for a picture file and a size, checks both and passes them to the Write hook. The
 * constructor builds the rows and starts with the window's size chosen; Fill must supply that size
 * before PictureSize can return it. OK runs btnOkClick, where a failed check goes through Refuse,
 * which shows the message and moves the focus. Browsing only fills in the file name field, so
 * typed and chosen names meet the same checks.
 */
#include "ChartExportDialog.h"

#include "Calendar.h"
#include "ChartExport.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "HelpTopics.h"
#include "Messages.h"
#include "QtText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;

// The filters of the file dialog, each with the extension a name without one gets.
struct TPictureType {
    // Compared as a whole with the filter the file dialog hands back, so the texts of the types
    // must differ from one another.
    QString Filter;
    QString Extension;
};
// Made at each use, so that the filters speak the language shown now.
std::vector<TPictureType> PictureTypes()
{
    // The first entry is the one preselected when the current name has none of these extensions,
    // so the order matters.
    return {{TChartExportDialog::tr("Рисунок PNG (*.png)"), QStringLiteral("png")},
        {TChartExportDialog::tr("Рисунок SVG (*.svg)"), QStringLiteral("svg")},
        {TChartExportDialog::tr("Документ PDF (*.pdf)"), QStringLiteral("pdf")}};
}
}  // namespace

TChartExportDialog::TChartExportDialog(QWidget* parent)
    : TDialogBase(
        parent, FixedLook(tr("Экспорт графика"), {468, 262}, DialogFontPixels, DisabledText::Grey, Help::ExportChart))
{
    setObjectName(QStringLiteral("fExportChart"));
    CreateFileRow();
    CreateSizeGroup();
    // The button row has to be made before the tab chain below, which names its three buttons.
    AddButtonRow({{btnOk, QStringLiteral("btnOk"), QRect(140, 216, 100, 33)},
                     {BitBtn2, QStringLiteral("BitBtn2"), QRect(248, 216, 100, 33)},
                     {BitBtn3, QStringLiteral("BitBtn3"), QRect(356, 216, 100, 33)}},
        [this] { return btnOkClick(); });
    MarkHelpTree(this, Help::ExportChart);
    SetTabChain({edFileName, btBrowse, rbWindowSize, rbOwnSize, edWidth, edHeight, btnOk, BitBtn2, BitBtn3});
    // The real file dialog sits behind the same hook that a caller may replace later.
    AskFileName = [this](const QString& current) { return DefaultAskFileName(current); };
    rbWindowSize->setChecked(true);
    // Brings the own size's fields in line with the choice just made, so they start disabled.
    rbSizeClick();
}

void TChartExportDialog::CreateFileRow()
{
    Label1 = AddControl<QLabel>(this, QStringLiteral("Label1"), tr("&Файл:"), QRect(12, 16, 60, 24));
    edFileName = new QLineEdit(this);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    edFileName->setGeometry(72, 16, 280, 24);
    edFileName->setToolTip(tr("Файл, в который будет записан график"));
    // The buddy lets the label's shortcut letter move the focus to the file name field.
    Label1->setBuddy(edFileName);
    btBrowse = AddControl<QPushButton>(this, QStringLiteral("btBrowse"), tr("&Обзор…"), QRect(360, 14, 96, 28));
    // Once the file is chosen, Enter writes it: the browser must not take the default from OK.
    btBrowse->setAutoDefault(false);
    connect(btBrowse, &QPushButton::clicked, this, &TChartExportDialog::btBrowseClick);
    Label3 = AddControl<QLabel>(this, QStringLiteral("Label3"),
        tr("Тип файла задается расширением: .png, .svg или .pdf"), QRect(72, 44, 384, 22));
    Label3->setFont(DialogFont(DialogFontPixels - 2, false));
}

void TChartExportDialog::CreateSizeGroup()
{
    gbSize = AddControl<QGroupBox>(this, QStringLiteral("gbSize"), tr(" Размер рисунка "), QRect(12, 72, 444, 128));
    rbWindowSize =
        AddControl<QRadioButton>(gbSize, QStringLiteral("rbWindowSize"), tr("&Как окно"), QRect(12, 28, 420, 24));
    rbOwnSize =
        AddControl<QRadioButton>(gbSize, QStringLiteral("rbOwnSize"), tr("&Заданный, точек:"), QRect(12, 64, 170, 24));
    edWidth = new QLineEdit(gbSize);
    edWidth->setObjectName(QStringLiteral("edWidth"));
    edWidth->setGeometry(188, 64, 72, 24);
    edWidth->setToolTip(tr("Ширина рисунка"));
    Label2 = AddControl<QLabel>(gbSize, QStringLiteral("Label2"), QStringLiteral("×"), QRect(266, 64, 16, 24));
    Label2->setAlignment(Qt::AlignCenter);
    edHeight = new QLineEdit(gbSize);
    edHeight->setObjectName(QStringLiteral("edHeight"));
    edHeight->setGeometry(288, 64, 72, 24);
    edHeight->setToolTip(tr("Высота рисунка"));
    auto* range = AddControl<QLabel>(gbSize, QStringLiteral("Label4"),
        tr("от %1 до %2 по каждой стороне").arg(MinChartPictureSide).arg(MaxChartPictureSide), QRect(188, 94, 244, 22));
    range->setFont(DialogFont(DialogFontPixels - 2, false));
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // this one toggles whichever of them is picked.
    connect(rbWindowSize, &QRadioButton::toggled, this, &TChartExportDialog::rbSizeClick);
}

// Call before each showing. The window's size is renewed every time, while the file and the own
// size are filled in only where nothing was entered. The two sides count as one entry: with 800 as
// the width and an empty height, both fields stay as they are.
void TChartExportDialog::Fill(QSize windowSize, const QString& defaultFile)
{
    WindowSize = windowSize;
    rbWindowSize->setText(tr("&Как окно: %1 × %2").arg(windowSize.width()).arg(windowSize.height()));
    if (edFileName->text().isEmpty())
        edFileName->setText(defaultFile);
    if (edWidth->text().isEmpty() && edHeight->text().isEmpty()) {
        edWidth->setText(QString::number(windowSize.width()));
        edHeight->setText(QString::number(windowSize.height()));
    }
}

void TChartExportDialog::rbSizeClick()
{
    const bool own = rbOwnSize->isChecked();
    edWidth->setEnabled(own);
    edHeight->setEnabled(own);
    Label2->setEnabled(own);
}

QString TChartExportDialog::FileName() const
{
    return edFileName->text().trimmed();
}

// A side that is not a whole number counts as 0, so "800" and "abc" give 800 by 0. When the own
// size is chosen, btnOkClick tests both fields before it passes this size on.
QSize TChartExportDialog::PictureSize() const
{
    if (!rbOwnSize->isChecked())
        return WindowSize;
    return {ParseDecimalInt(View(edWidth->text().trimmed())).value_or(0),
        ParseDecimalInt(View(edHeight->text().trimmed())).value_or(0)};
}

// The constant false lets a check show its message and leave btnOkClick in one statement.
bool TChartExportDialog::Refuse(const QString& problem, QWidget* field)
{
    ShowError(problem, Help::ExportChart);
    field->setFocus();
    return false;
}

// The checks run from the name through the extension to the size, and only then is the disk looked
// at. The user is therefore not asked about replacing a file when another field would be refused
// anyway.
bool TChartExportDialog::btnOkClick()
{
    const QString path = FileName();
    if (path.isEmpty())
        return Refuse(tr("Не указан файл, в который записать график."), edFileName);
    if (!ChartFormatOfFile(path))
        return Refuse(tr("Тип файла задается расширением: .png, .svg или .pdf."), edFileName);
    if (rbOwnSize->isChecked()) {
        // Each side is tested by itself so that the focus lands on the one that cannot be read. A
        // size out of range is reported for the pair, with the focus on the width.
        for (QLineEdit* side : {edWidth, edHeight})
            if (!ParseDecimalInt(View(side->text().trimmed())))
                return Refuse(tr("Ширина и высота рисунка задаются целыми числами."), side);
        if (const auto problem = ChartPictureSizeError({PictureSize()}))
            return Refuse(*problem, edWidth);
    }
    // With no writer put in, valid fields are enough to close the dialog, and no question about
    // replacing is asked.
    if (!Write)
        return true;
    // A folder is not a file here, so its name raises no question and goes on to Write.
    if (QFileInfo(path).isFile() && !ConfirmReplace(path))
        return false;
    // The focus returns to the file name, so that another path can be tried at once.
    if (const auto failed = Write(path, PictureSize()))
        return Refuse(*failed, edFileName);
    return true;
}

bool TChartExportDialog::ConfirmReplace(const QString& path)
{
    const MsgAnswer answer = ShowMessage({tr("Файл «%1» уже есть. Заменить его?").arg(path), QString(),
        MsgIcon::Question, MsgButtons::YesNoHelp, Help::ExportChart, true});
    // Only Yes replaces the file; any other answer counts as a refusal.
    if (answer == MsgAnswer::Yes)
        return true;
    edFileName->setFocus();
    return false;
}

void TChartExportDialog::btBrowseClick()
{
    if (!AskFileName)
        return;
    const QString chosen = AskFileName(FileName());
    // An empty answer means the file dialog was cancelled, and the name already in the field
    // stays.
    if (!chosen.isEmpty())
        edFileName->setText(chosen);
}

// Offers the filter that fits the current name, ignoring case: "plan.SVG" starts on the SVG
// filter, while "plan" starts on PNG. The file dialog writes the user's choice of filter back into
// selected, which then decides the extension: "plan" with the PDF filter comes back as "plan.pdf".
QString TChartExportDialog::DefaultAskFileName(const QString& current)
{
    const std::vector<TPictureType> types = PictureTypes();
    QStringList filters;
    for (const TPictureType& type : types)
        filters << type.Filter;
    QString selected = filters.first();
    for (const TPictureType& type : types)
        if (QFileInfo(current).suffix().compare(type.Extension, Qt::CaseInsensitive) == 0)
            selected = type.Filter;
    // OK asks before it replaces a file, for the name as it stands then, extension and all.
    QString chosen = QFileDialog::getSaveFileName(this, tr("Экспорт графика"), current,
        filters.join(QStringLiteral(";;")), &selected, QFileDialog::DontConfirmOverwrite);
    // A name typed without its extension gets that of the chosen type.
    if (!chosen.isEmpty() && !ChartFormatOfFile(chosen))
        for (const TPictureType& type : types)
            if (type.Filter == selected)
                chosen += u'.' + type.Extension;
    return chosen;
}
