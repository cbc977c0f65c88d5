/*
 * Edits the settings of one line in a dialog: name, picture file, period, colour, a correction of
 * 0 or 180 for men and for women, and three kinds of points. The constructor builds the controls
 * and fills in the defaults of a new line; before each use the fields are set again, by
 * InitNewLine or from an ini section. OK checks the period and then the picture file, and only
 * when both pass are the fields copied into Data for the caller. The dialog writes no section
 * itself, but the file check may copy a chosen picture into the working folder.
 */
#include "LineEditor.h"

#include "Constants.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "IniFile.h"
#include "KelvoraError.h"
#include "Line.h"
#include "LineSection.h"
#include "Messages.h"
#include "PointKinds.h"
#include "ShownText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 13;
constexpr QSize OuterSize(342, 366);
constexpr QSize FloppySize(18, 18);
// DrawWave works out its shape from this size, while the floppy, the tick and the cross have fixed
// coordinates and would not follow a change of theirs.
constexpr QSize WaveSize(41, 25);
constexpr QSize ButtonPictureSize(16, 16);

// The patterns stand in a second, hidden pair of brackets: the commas of the visible text would
// otherwise become part of the patterns.
const char* const PictureFilter = QT_TRANSLATE_NOOP("TLineEditor", "Графические файлы (*.bmp, *.wmf) (*.bmp *.wmf)");

void DrawFloppy(QPainter& p)
{
    // The half coordinates centre a one-pixel pen on whole pixels: a line at 1.5 covers the pixel
    // from 1 to 2.
    const QPen outline(QColor(20, 35, 80), 1);
    p.setPen(outline);
    p.setBrush(QColor(45, 85, 170));
    const std::array<QPointF, 5> body{
        {{1.5, 1.5}, {14.5, 1.5}, {16.5, 3.5}, {16.5, 16.5}, {1.5, 16.5}}};  // one corner cut off
    p.drawPolygon(body.data(), static_cast<int>(body.size()));
    p.setBrush(QColor(205, 208, 215));
    p.drawRect(QRectF(4.5, 1.5, 8, 5));  // the metal shutter
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 35, 80));
    p.drawRect(QRectF(9.5, 2.5, 2, 3));
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 9.5, 11, 7));  // the label
    p.setPen(QPen(QColor(150, 150, 160), 1));
    p.drawLine(QPointF(5, 12), QPointF(13, 12));
    p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
}

// One period of a sine over a horizontal axis; falling starts downwards (a 180 degree shift).
void DrawWave(QPainter& p, bool falling)
{
    // For the 41 by 25 picture the axis lies at 12.5, the wave runs from x 3 to 38 and the
    // amplitude is 9.5. The curve thus stays between y 3 and 22, which leaves room for the
    // thickness of the pen.
    const double axisY = WaveSize.height() / 2.0;
    const double left = 3;
    const double width = WaveSize.width() - 2 * left;
    const double amplitude = axisY - 3;
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawLine(QPointF(1, axisY), QPointF(WaveSize.width() - 1, axisY));
    p.drawLine(QPointF(WaveSize.width() - 4, axisY - 2.5), QPointF(WaveSize.width() - 1, axisY));
    p.drawLine(QPointF(WaveSize.width() - 4, axisY + 2.5), QPointF(WaveSize.width() - 1, axisY));
    QPainterPath wave;
    const double sign = falling ? 1 : -1;  // window y grows downwards
    constexpr int Steps = 48;
    // The bound is inclusive, 49 points for 48 steps, so that the curve reaches the end of the
    // period. At i = 12, t is 0.25 and the sine is 1: the rising wave is at its top, x 11.75 and y
    // 12.5 - 9.5 = 3.
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        const QPointF point(left + t * width, axisY + sign * amplitude * std::sin(2 * std::numbers::pi * t));
        if (i == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    p.setPen(QPen(QColor(20, 60, 200), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath fills as well as strokes, so a brush left on the painter would colour the areas
    // under the wave.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

void DrawCheck(QPainter& p)
{
    p.setPen(QPen(QColor(20, 140, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const std::array<QPointF, 3> tick{{{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}};
    p.drawPolyline(tick.data(), static_cast<int>(tick.size()));
}

void DrawCross(QPainter& p)
{
    p.setPen(QPen(QColor(200, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void DrawQuestion(QPainter& p)
{
    DrawHelpMark(p, 13, 11);
}

int32_t ToWinColour(const QColor& colour)
{
    // Red goes into the lowest byte and blue into the third, the order Windows uses and the
    // reverse of Qt's own RGB value. QColor(255, 128, 0) gives 255 + 128 * 256 = 33023. Alpha is
    // dropped.
    return static_cast<int32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}
}  // namespace

TLineEditor::TLineEditor(const QString& workDir, QWidget* parent)
    : TDialogBase(parent,
        {.FontPixels = DialogFontPixels,
            .Bold = false,
            .Black = DisabledText::Grey,
            .HelpContext = Help::LineEditor,
            .Flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint}),
      WorkDir(workDir)
{
    setObjectName(QStringLiteral("fAddLine"));
    resize(OuterSize);

    // The controls have to exist before MarkHelpParts and SetTabChain use them, and InitNewLine
    // comes last because it writes into the fields made by these calls.
    CreateNameFields();
    CreatePeriodAndColour();
    CreatePolButtons();
    CreatePointGroup();
    CreateButtons();
    MarkHelpParts();
    // BitBtn3 comes before BitBtn1 and BitBtn2, as on screen, where it stands one row above them.
    SetTabChain({edName, edFileName, SpeedButton5, edPeriod, pol_m_0, pol_m_180, pol_g_0, pol_g_180, cb1_8, cb1_16,
        cb1_32, btnSetDefault, BitBtn3, BitBtn1, BitBtn2});
    InitNewLine();
}

QLabel* TLineEditor::AddLabel(const QString& name, const QString& text, const QRect& place)
{
    return AddControl<QLabel>(this, name, text, place);
}

QLineEdit* TLineEditor::AddEdit(const QString& name, const QRect& place)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

void TLineEditor::CreateNameFields()
{
    Label1 = AddLabel(QStringLiteral("Label1"), tr("Название"), QRect(16, 24, 67, 16));
    edName = AddEdit(QStringLiteral("edName"), QRect(104, 24, 209, 24));
    Label1->setBuddy(edName);
    Label2 = AddLabel(QStringLiteral("Label2"), tr("Имя файла"), QRect(16, 56, 78, 16));
    edFileName = AddEdit(QStringLiteral("edFileName"), QRect(104, 56, 177, 24));
    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setGeometry(288, 56, 25, 25);
    SpeedButton5->setIcon(DrawnIcon(FloppySize, DrawFloppy, true));
    SpeedButton5->setIconSize(FloppySize);
    SpeedButton5->setToolTip(tr("Выбор существующего имени файла"));
    connect(SpeedButton5, &QToolButton::clicked, this, &TLineEditor::SpeedButton5Click);
}

void TLineEditor::CreatePeriodAndColour()
{
    Label3 = AddLabel(QStringLiteral("Label3"), tr("Период"), QRect(16, 96, 52, 16));
    edPeriod = AddEdit(QStringLiteral("edPeriod"), QRect(72, 96, 89, 24));
    Label3->setBuddy(edPeriod);
    Label6 = AddLabel(QStringLiteral("Label6"), tr("Цвет линии "), QRect(184, 96, 83, 16));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(272, 96, 41, 25);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    // The colour is only a palette entry; this flag makes Qt fill the panel with it, so that
    // SetPanelColour has a visible effect.
    Panel1->setAutoFillBackground(true);
    Panel1->setToolTip(tr("Для изменения цвета дважды \"щелкните\" указателем мыши"));
    // QFrame has no signal for a double click, so eventFilter picks the event up.
    Panel1->installEventFilter(this);
}

QToolButton* TLineEditor::AddPolButton(const QString& name, const QString& spoken, bool falling, const QRect& place)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    // The button shows only a wave: a screen reader needs its words.
    button->setAccessibleName(spoken);
    button->setGeometry(place);
    button->setCheckable(true);
    button->setIcon(DrawnIcon(WaveSize, [falling](QPainter& p) { DrawWave(p, falling); }));
    button->setIconSize(WaveSize);
    return button;
}

void TLineEditor::CreatePolButtons()
{
    Label4 = AddLabel(QStringLiteral("Label4"), tr("Вид линии для мужчин "), QRect(16, 144, 161, 16));
    pol_m_0 = AddPolButton(QStringLiteral("pol_m_0"), tr("Мужчины: фаза без поправки"), false, QRect(192, 136, 49, 33));
    pol_m_180 =
        AddPolButton(QStringLiteral("pol_m_180"), tr("Мужчины: фаза с поправкой 180°"), true, QRect(264, 136, 49, 33));
    Label5 = AddLabel(QStringLiteral("Label5"), tr("Вид линии для женщин "), QRect(16, 184, 162, 16));
    pol_g_0 = AddPolButton(QStringLiteral("pol_g_0"), tr("Женщины: фаза без поправки"), false, QRect(192, 176, 49, 33));
    pol_g_180 =
        AddPolButton(QStringLiteral("pol_g_180"), tr("Женщины: фаза с поправкой 180°"), true, QRect(264, 176, 49, 33));
    // One button of each pair is always down.
    PolMen = new QButtonGroup(this);
    // The ids equal the corrections in degrees. Button groups are exclusive by default, which is
    // why SetPolPopr needs to check just one button of a pair and GetPolPopr to look at just one.
    PolMen->addButton(pol_m_0, 0);
    PolMen->addButton(pol_m_180, 180);
    PolWomen = new QButtonGroup(this);
    PolWomen->addButton(pol_g_0, 0);
    PolWomen->addButton(pol_g_180, 180);
}

QCheckBox* TLineEditor::AddPointBox(const QString& name, const QString& text, const QRect& place)
{
    // The box is a child of the group, so gbDrawPoint has to be made first and the place counts
    // from the group's corner: cb1_16 at (8, 48) lies at (24, 272) in the dialog.
    auto* box = AddControl<QCheckBox>(gbDrawPoint, name, text, place);
    // The indicator of this style is wider than the designed box allows; the group has the room.
    box->resize(std::max(place.width(), box->sizeHint().width()), place.height());
    return box;
}

void TLineEditor::CreatePointGroup()
{
    gbDrawPoint = AddControl<QGroupBox>(this, QStringLiteral("gbDrawPoint"), tr("Точки"), QRect(16, 224, 73, 97));
    gbDrawPoint->setToolTip(tr("Выбор точек, которые будут отображаться на графике"));
    cb1_8 = AddPointBox(QStringLiteral("cb1_8"), KindName(TPointKind::Eighth), QRect(8, 24, 41, 17));
    cb1_16 = AddPointBox(QStringLiteral("cb1_16"), KindName(TPointKind::Sixteenth), QRect(8, 48, 49, 17));
    cb1_32 = AddPointBox(QStringLiteral("cb1_32"), KindName(TPointKind::ThirtySecond), QRect(8, 72, 49, 17));
}

QPushButton* TLineEditor::AddButton(const QString& name, const QString& text, const QRect& place)
{
    return AddControl<QPushButton>(this, name, text, place);
}

void TLineEditor::CreateButtons()
{
    btnSetDefault = AddButton(QStringLiteral("btnSetDefault"), tr("Первоначальное значение"), QRect(104, 232, 209, 25));
    // A failed check keeps the dialog open: only clean checks close it with OK.
    AddButtonRow({{BitBtn1, QStringLiteral("BitBtn1"), QRect(104, 296, 100, 25)},
                     {BitBtn2, QStringLiteral("BitBtn2"), QRect(216, 296, 97, 25)},
                     {BitBtn3, QStringLiteral("BitBtn3"), QRect(104, 264, 209, 25)}},
        [this] { return BitBtn1Click(); });
    BitBtn3->setIcon(DrawnIcon(ButtonPictureSize, DrawQuestion));
    BitBtn1->setIcon(DrawnIcon(ButtonPictureSize, DrawCheck));
    BitBtn2->setIcon(DrawnIcon(ButtonPictureSize, DrawCross));
    for (QPushButton* button : {BitBtn3, BitBtn1, BitBtn2})
        button->setIconSize(ButtonPictureSize);
    connect(btnSetDefault, &QPushButton::clicked, this, &TLineEditor::btnSetDefaultClick);
}

QFileDialog* TLineEditor::OpenDialog1()
{
    // Made at the first use and then kept. WorkDir is set as the folder at creation only, so later
    // openings are not sent back to it.
    if (FileDialog)
        return FileDialog;
    // Qt's own dialogs: the same on every desktop, and the filter text stays as written.
    FileDialog = new QFileDialog(this);
    FileDialog->setObjectName(QStringLiteral("OpenDialog1"));
    FileDialog->setOption(QFileDialog::DontUseNativeDialog);
    FileDialog->setOption(QFileDialog::HideNameFilterDetails);
    FileDialog->setAcceptMode(QFileDialog::AcceptOpen);
    FileDialog->setFileMode(QFileDialog::ExistingFile);
    // The text was only marked for translation where it is defined; it is looked up here, by a tr
    // whose context is the TLineEditor named in that mark.
    FileDialog->setNameFilter(tr(PictureFilter));
    FileDialog->setDirectory(WorkDir);
    return FileDialog;
}

QColorDialog* TLineEditor::ColorDialog1()
{
    if (ColourDialog)
        return ColourDialog;
    ColourDialog = new QColorDialog(this);
    ColourDialog->setObjectName(QStringLiteral("ColorDialog1"));
    ColourDialog->setOption(QColorDialog::DontUseNativeDialog);
    MarkHelp(ColourDialog, Help::ColorDialog);
    // The colour dialog has no help button of its own; F1 in it opens its topic.
    InstallHelpKey(ColourDialog);
    return ColourDialog;
}

void TLineEditor::MarkHelpParts()
{
    MarkHelp(this, Help::LineEditor);
    for (QWidget* part : std::initializer_list<QWidget*>{edName, edFileName, edPeriod, cb1_8, cb1_16, cb1_32, Panel1,
             gbDrawPoint, BitBtn1, BitBtn2, BitBtn3, btnSetDefault})
        MarkHelp(part, Help::LineEditor);
}

void TLineEditor::InitNewLine()
{
    // A new line has no initial values to go back to. Hiding the button is what bars a restore,
    // since DefSection and DefIniFile may still name an earlier section.
    btnSetDefault->hide();
    setWindowTitle(tr("Новая линия"));
    edName->clear();
    edFileName->setText(DefaultPicture);
    edPeriod->setText(QStringLiteral("30.000"));
    SetPanelColour(0);
    SetPolPopr(0, 0);
    for (QCheckBox* box : {cb1_8, cb1_16, cb1_32})
        box->setChecked(false);
}

void TLineEditor::InitFromSection(const IniFile& ini, const QString& section)
{
    // Hidden first and shown again only when the section has an initial period; that one key
    // stands for the whole set of initial values.
    btnSetDefault->hide();
    // Only a section delivered with initial values can be restored; others leave the last such one.
    if (!ini.ReadString(section, LineKey::Period.Initial, QString()).isEmpty()) {
        btnSetDefault->show();
        DefSection = section;
        // Only the address is kept, so the ini object has to live as long as btnSetDefaultClick
        // can be called.
        DefIniFile = &ini;
    }
    FillFromSection(ini, section, false);
}

void TLineEditor::btnSetDefaultClick()
{
    // True until InitFromSection has met a section with initial values.
    if (!DefIniFile || DefSection.isEmpty())
        return;
    // The initial values go into the fields only: they still have to pass the checks of OK, and
    // closing the dialog without OK leaves Data as it was.
    FillFromSection(*DefIniFile, DefSection, true);
}

void TLineEditor::FillFromSection(const IniFile& ini, const QString& section, bool initialValues)
{
    // The initial values have their own, "def"-prefixed, keys.
    const auto key = [initialValues](const TLineKey& k) -> QString { return initialValues ? k.Initial : k.Written; };
    // Missing keys leave the name and the period empty, the picture at DefaultPicture, the colour
    // and both corrections at 0 and the boxes unticked.
    edName->setText(ini.ReadString(section, key(LineKey::Name), QString()));
    // Reads the name back from edName, so the field has to be filled first.
    setWindowTitle(tr("Изменение параметров - %1").arg(ShownText(edName->text())));
    edFileName->setText(ini.ReadString(section, key(LineKey::Picture), DefaultPicture));
    edPeriod->setText(ini.ReadString(section, key(LineKey::Period), QString()));
    SetPanelColour(ini.ReadInteger(section, key(LineKey::Color), 0));
    SetPolPopr(ini.ReadInteger(section, key(LineKey::PolMen), 0), ini.ReadInteger(section, key(LineKey::PolWomen), 0));
    cb1_8->setChecked(ini.ReadBool(section, key(LineKey::Points8), false));
    cb1_16->setChecked(ini.ReadBool(section, key(LineKey::Points16), false));
    cb1_32->setChecked(ini.ReadBool(section, key(LineKey::Points32), false));
}

// Any correction other than 0 is shown as 180, the only other one the editor offers.
void TLineEditor::SetPolPopr(int men, int women)
{
    (men != 0 ? pol_m_180 : pol_m_0)->setChecked(true);
    (women != 0 ? pol_g_180 : pol_g_0)->setChecked(true);
}

// Kind 1 asks for men and 2 for women; other kinds give 180 without a look at the buttons. Since
// the buttons know two states, a stored correction of 90 is shown as 180 and handed back as 180.
int TLineEditor::GetPolPopr(int kind) const
{
    if (kind == 1)
        return pol_m_0->isChecked() ? 0 : 180;
    if (kind == 2)
        return pol_g_0->isChecked() ? 0 : 180;
    return 180;
}

void TLineEditor::SpeedButton5Click()
{
    // OpenDialog1 returns the one kept dialog at each call, so the files read below belong to the
    // choice just accepted.
    if (OpenDialog1()->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = OpenDialog1()->selectedFiles();
    if (!chosen.isEmpty())
        ChooseFile(chosen.first());
}

void TLineEditor::ChooseFile(const QString& fullPath)
{
    // The field shows the bare name, so the full path is kept apart: for /pics/sun.bmp the field
    // reads sun.bmp. CheckFile needs the path as the source of its copy when the working folder
    // has no file of the field's name.
    ChosenPath = fullPath;
    edFileName->setText(QFileInfo(fullPath).fileName());
}

void TLineEditor::Panel1DblClick()
{
    // The dialog opens with its own last choice, not with the panel's colour.
    ColorDialog1()->setCurrentColor(WinColor(LastPickedColour));
    if (ColorDialog1()->exec() != QDialog::Accepted)
        return;
    // Changed only after the dialog was accepted, so cancelling leaves both the panel and the next
    // opening's colour as they were.
    LastPickedColour = ToWinColour(ColorDialog1()->selectedColor());
    SetPanelColour(LastPickedColour);
}

void TLineEditor::SetPanelColour(int32_t windowsColour)
{
    // The integer is kept as given beside the palette entry, so the Windows value need not be
    // worked out again from a QColor.
    PanelWinColour = windowsColour;
    // A changed copy is set back, which keeps the panel's other palette colours.
    QPalette swatch = Panel1->palette();
    swatch.setColor(QPalette::Window, WinColor(windowsColour));
    Panel1->setPalette(swatch);
}

bool TLineEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel1 && event->type() == QEvent::MouseButtonDblClick) {
        Panel1DblClick();
        // True ends the event here; the panel does not receive it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TLineEditor::BitBtn1Click()
{
    // The period comes first, so that a bad one is reported before CheckFile can copy a picture
    // into the working folder.
    if (!CheckPeriod()) {
        ShowError(tr("Не правильно введено значение периода"), Help::None);
        edPeriod->setFocus();
        return false;
    }
    try {
        // A bad file shows itself in two ways: false gets the general words below, and
        // EPictureError brings its own. Both go on to the focus on edFileName and leave the dialog
        // open with Data unchanged.
        if (CheckFile()) {
            // Has to follow both checks, because each may rewrite its field and the corrected text
            // is what gets handed back.
            Data = ReadFields();
            return true;
        }
        ShowError(tr("Не правильно задано имя файла"), Help::None);
    } catch (const EPictureError& error) {
        // The words the add command would use, told while nothing has been written yet.
        ShowError(error.Message, Help::None);
    }
    edFileName->setFocus();
    return false;
}

bool TLineEditor::CheckPeriod()
{
    // An entry of 29,530 is put back into the field as 29.530, and this is the text ReadFields
    // later parses and hands on.
    const TPeriodCheck check = CheckPeriodText(edPeriod->text());
    // The field shows the text with its commas turned into points, whether or not it passes.
    if (check.Text != edPeriod->text())
        edPeriod->setText(check.Text);
    return check.Valid;
}

bool TLineEditor::CheckFile()
{
    const QString name = PictureFileName(edFileName->text());
    if (name.isEmpty())
        return false;
    const QString target = QDir(WorkDir).filePath(name);
    // A file already in the working folder wins over the one picked in the dialog: with sun.bmp
    // present there, picking a sun.bmp from another folder uses the one present and copies
    // nothing. A folder of that name does not count as present.
    const bool present = QFileInfo(target).isFile();
    const QString source = present ? target : ChosenPath;
    // ChosenPath is empty until a file has been picked, so a typed name that the working folder
    // lacks is refused.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return false;
    // Loaded as the marker will load it, before anything is copied or written.
    LoadMarkerPicture(source);
    // QFile::copy never replaces an existing file.
    if (!present && !QFile::copy(source, target))
        return false;
    // The caller stores the field: it must name the file that was checked, inside the working folder.
    if (name != edFileName->text())
        edFileName->setText(name);
    // By now the picture has loaded, stands in WorkDir and is named by the field.
    return true;
}

TLineEntry TLineEditor::ReadFields() const
{
    TLineEntry entry;
    TLineDef& line = entry.Line;
    line.Name = edName->text();
    line.Picture = edFileName->text();
    // The period is handed back twice, as a number here and as text in entry.Period, since the
    // number alone would lose the zeros of 30.000. The 0 stands for text that does not parse;
    // BitBtn1Click gets here only after CheckPeriod accepted the text.
    line.Period = ParsePeriod(PeriodText()).value_or(0);
    line.Color = PanelColour();
    // Index 0 holds men and 1 women, while GetPolPopr counts its kinds from 1.
    line.Pol_popr[0] = GetPolPopr(1);
    line.Pol_popr[1] = GetPolPopr(2);
    line.flDopLine_8 = cb1_8->isChecked();
    line.flDopLine_16 = cb1_16->isChecked();
    line.flDopLine_32 = cb1_32->isChecked();
    entry.Period = PeriodText();
    return entry;
}

QString TLineEditor::PeriodText() const
{
    return edPeriod->text();
}

// The designed size includes the frame; the frame is known only once the window is on screen.
void TLineEditor::FitToFrame()
{
    if (Sized)
        return;
    // While the frame is unknown both sizes are equal and the difference is null; the call then
    // returns with Sized still false, so a later one can try again.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;
    // Set once, so that later calls do not undo a size changed since. A frame of 6 by 29 makes the
    // inside 336 by 337.
    Sized = true;
    resize(OuterSize - frame);
}
