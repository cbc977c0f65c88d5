/*
 * Asks the user for a start and an end date in a fixed-size dialog built by hand, without layouts.
 * The constructor creates the fields and buttons first and then chains them for the Tab key. OK
 * runs a range check over the six number fields and accepts the dialog when it passes; the caller
 * then reads the dates, which are parsed from the field texts at each call. The help topic is
 * reached from the F1 shortcut and the help button alike.
 */
#include "ViewKritPoint.h"

#include "EditInput.h"
#include "HelpViewer.h"
#include "QtText.h"
#include "ReadIntEdit.h"
#include "UtilGraph.h"
#include "constmy.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <array>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int NumberFontPixels = 15;

// Bold black text in the dialog's face; the second family stands in where the first is missing.
QFont DialogFont(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    // A size in pixels, like the geometry of the controls, keeps the text in proportion to boxes
    // that do not grow with the font.
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

void MarkHelp(QObject* object)
{
    object->setProperty("helpContext", Help::KritInterval);
}

// A field btnOkClick has already checked.
int IntOf(const QLineEdit* edit)
{
    // Text that does not parse gives 0, which is no valid month or day; after a passed check this
    // fallback is not expected.
    return ParseDecimalInt(View(edit->text())).value_or(0);
}

TDateDan MidnightOf(const QLineEdit* year, const QLineEdit* month, const QLineEdit* day)
{
    TDateDan date;
    // The narrowing casts rely on the ranges checked on OK. Before that check a large number could
    // be cut to a different one.
    date.Year = static_cast<int16_t>(IntOf(year));
    date.Month = static_cast<uint16_t>(IntOf(month));
    date.Day = static_cast<uint16_t>(IntOf(day));
    date.Hour = date.Min = date.Sec = 0;
    date.FracHours = 0;
    return date;
}
}  // namespace

TfViewKritPoint::TfViewKritPoint(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fViewKritPoint"));
    setWindowTitle(QStringLiteral("Просмотр критических точек"));
    setFixedSize(444, 215);
    setFont(DialogFont(DialogFontPixels));
    QPalette black = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        black.setColor(role, Qt::black);
    // Child widgets inherit this palette, so their text stays black whatever colour the desktop
    // theme gives it.
    setPalette(black);
    MarkHelp(this);
    CreateGroup();
    CreateButtons();
    const std::array<QWidget*, 10> order{
        edYearS, edMoonS, edDayS, edYearE, edMoonE, edDayE, cbInfoPoint, btnOk, BitBtn2, BitBtn3};
    // Each call links one neighbouring pair, so nine calls chain the ten controls. The pointers
    // must be set by now, which is why the group and the buttons are created above.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // F1 anywhere in the dialog opens its topic.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelpTopic(this, Help::KritInterval); });
}

void TfViewKritPoint::CreateGroup()
{
    // Places inside the group are counted from the group's own corner, those of the check box and
    // the buttons from the dialog's. The three number columns start at 100, 172 and 244: each is
    // 64 wide with a gap of 8.
    GroupBox1 = new QGroupBox(QStringLiteral(" Интревал просмотра "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(12, 8, 318, 146);
    GroupBox1->setToolTip(QStringLiteral("Задание интервала, на котором будут выбраны все критические точки"));
    MarkHelp(GroupBox1);
    Label3 = AddLabel(QStringLiteral("Label3"), QStringLiteral("Год"), QRect(100, 30, 64, 18));
    Label4 = AddLabel(QStringLiteral("Label4"), QStringLiteral("Месяц"), QRect(172, 30, 64, 18));
    Label5 = AddLabel(QStringLiteral("Label5"), QStringLiteral("День"), QRect(244, 30, 64, 18));
    Label1 = AddLabel(QStringLiteral("Label1"), QStringLiteral("&Начало"), QRect(12, 55, 82, 22));
    edYearS = AddEdit(QStringLiteral("edYearS"), QRect(100, 54, 64, 24));
    edMoonS = AddEdit(QStringLiteral("edMoonS"), QRect(172, 54, 64, 24));
    edDayS = AddEdit(QStringLiteral("edDayS"), QRect(244, 54, 64, 24));
    Label2 = AddLabel(QStringLiteral("Label2"), QStringLiteral("&Конец"), QRect(12, 99, 82, 22));
    edYearE = AddEdit(QStringLiteral("edYearE"), QRect(100, 98, 64, 24));
    edMoonE = AddEdit(QStringLiteral("edMoonE"), QRect(172, 98, 64, 24));
    edDayE = AddEdit(QStringLiteral("edDayE"), QRect(244, 98, 64, 24));
    // The ampersand in a label's caption works as a shortcut through its buddy: it moves the focus
    // to the year, the first field of that row.
    Label1->setBuddy(edYearS);
    Label2->setBuddy(edYearE);

    cbInfoPoint = new QCheckBox(QStringLiteral("Информация по точкам"), this);
    cbInfoPoint->setObjectName(QStringLiteral("cbInfoPoint"));
    cbInfoPoint->setGeometry(24, 170, 300, 24);
    cbInfoPoint->setToolTip(QStringLiteral("Отображение информации по критическим точкам"));
    MarkHelp(cbInfoPoint);
}

void TfViewKritPoint::CreateButtons()
{
    auto add = [this](const QString& name, const QString& caption, int y) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(342, y, 90, 33);
        MarkHelp(button);
        return button;
    };
    btnOk = add(QStringLiteral("btnOk"), QStringLiteral("OK"), 16);
    BitBtn2 = add(QStringLiteral("BitBtn2"), QStringLiteral("Отмена"), 58);
    BitBtn3 = add(QStringLiteral("BitBtn3"), QStringLiteral("&Справка"), 100);
    // Enter pressed in a number field acts as a click on OK and so goes through the same check.
    btnOk->setDefault(true);
    // A bad field keeps the dialog open: only a clean check closes it with OK.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOkClick())
            accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TfViewKritPoint::BitBtn3Click);
}

QLineEdit* TfViewKritPoint::AddEdit(const QString& name, const QRect& place)
{
    auto* edit = new QLineEdit(GroupBox1);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setFont(DialogFont(NumberFontPixels));
    MarkHelp(edit);
    return edit;
}

QLabel* TfViewKritPoint::AddLabel(const QString& name, const QString& caption, const QRect& place)
{
    auto* label = new QLabel(caption, GroupBox1);
    label->setObjectName(name);
    label->setGeometry(place);
    MarkHelp(label);
    return label;
}

bool TfViewKritPoint::btnOkClick()
{
    struct Bounded {
        QLineEdit* Edit;
        int Lo;
        int Hi;
    };
    // The order decides which error is reported: years, then months, then days, the start before
    // the end in each pair. With a bad start day and a bad end year, the end year is the one
    // reported.
    const std::array<Bounded, 6> fields{{{edYearS, MinYear, MaxYear}, {edYearE, MinYear, MaxYear}, {edMoonS, 1, 12},
        {edMoonE, 1, 12}, {edDayS, 1, 31}, {edDayE, 1, 31}}};
    // The first bad field stops the check: it alone is reported.
    return RunAbortable([&fields] {
        // The numbers read are not kept: StartDate and EndDate parse the texts again, so the
        // fields remain the one place that holds the dates.
        for (const Bounded& field : fields)
            ReadIntEdit(field.Edit, field.Lo, field.Hi);
    });
}

TDateDan TfViewKritPoint::StartDate() const
{
    // Meant to be read after the dialog was accepted, since nothing is checked here.
    return MidnightOf(edYearS, edMoonS, edDayS);
}

TDateDan TfViewKritPoint::EndDate() const
{
    return MidnightOf(edYearE, edMoonE, edDayE);
}

void TfViewKritPoint::BitBtn3Click()
{
    ShowHelpTopic(this, Help::KritInterval);
}

void TfViewKritPoint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at each show event, so a place the user dragged the dialog to is not kept for the next
    // showing.
    CenterOnScreen();
}

void TfViewKritPoint::CenterOnScreen()
{
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect area = where->geometry();
    const QRect frame = frameGeometry();
    // The screen's own origin is added because a second screen does not start at 0. On a 1920 by
    // 1080 screen at x 1920, y 0, a frame of 450 by 245 goes to x 1920 + 735 = 2655 and y 417, the
    // half pixel dropped.
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}
