/*
 * Builds a fixed-size dialog with two groups of check boxes and carries line visibility from the
 * chart model into them and back out. A box knows its line only by the number kept as its tag:
 * FillFromLines copies the matching line's state into the box, and Choice returns number and state
 * pairs without touching the model. Each group also has a flag that decides its button's caption
 * and the effect of the next click. FormCreate works the flags out again from the boxes on showing
 * and on activation, so the boxes should be filled before the dialog is shown.
 */
#include "PlanetsDialog.h"

#include "ChartModel.h"
#include "Constants.h"
#include "DialogKit.h"
#include "HelpService.h"
#include "ObjectProperty.h"
#include "ShownText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int BoxX = 10;
constexpr int BoxWidth = 119;
constexpr int BoxHeight = 21;

// The two captions of a group's button: what its next click does; translated where shown.
struct TGroupCaptions {
    const char* Clear;
    const char* Set;
};

const TGroupCaptions RealCaptions{QT_TRANSLATE_NOOP("TPlanetsDialog", "Очистить реальные планеты"),
    QT_TRANSLATE_NOOP("TPlanetsDialog", "Установить реальные планеты")};
const TGroupCaptions FiktivnCaptions{QT_TRANSLATE_NOOP("TPlanetsDialog", "Очистить фиктивные планеты"),
    QT_TRANSLATE_NOOP("TPlanetsDialog", "Установить фиктивные планеты")};

// Clearing is offered while at least half of the group is checked.
bool MostlyChecked(const std::vector<QCheckBox*>& boxes)
{
    // A checked box adds one and an unchecked one takes one away, so the sign tells which kind
    // prevails without using the group's size. Of 13 boxes, 7 checked give 7 - 6 = 1 (true) and 6
    // give -1 (false); of 6 boxes, 3 checked give 0, which still counts as true, as does an empty
    // list.
    int count = 0;
    for (const QCheckBox* box : boxes)
        count += box->isChecked() ? 1 : -1;
    return count >= 0;
}

void ShowGroupFlag(bool flag, QPushButton* button, const TGroupCaptions& captions)
{
    // The captions are stored untranslated and looked up here. The context must stay the same
    // string as in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and the source text is
    // shown.
    button->setText(QCoreApplication::translate("TPlanetsDialog", flag ? captions.Clear : captions.Set));
}

// One click of a group's button: the flag turns over and the whole group takes its new value.
void ToggleGroup(bool& flag, QPushButton* button, const TGroupCaptions& captions, const std::vector<QCheckBox*>& boxes)
{
    // The flag turns first because the caption and the boxes both take the new value. From true,
    // where clearing is offered, it becomes false: the button now offers to set the group and its
    // boxes are unchecked.
    flag = !flag;
    ShowGroupFlag(flag, button, captions);
    for (QCheckBox* box : boxes)
        box->setChecked(flag);
}
}  // namespace

TPlanetsDialog::TPlanetsDialog(QWidget* parent)
    : TDialogBase(parent,
        FixedLook(
            tr("Прорисовка базовых планет"), {475, 429}, DialogFontPixels, DisabledText::Black, Help::BasePlanetDialog))
{
    // The order matters: the boxes are children of the groups, and FormCreate needs both buttons
    // and both filled box lists to set the flags and captions.
    CreateButtons();
    CreateGroups();
    CreateRealBoxes();
    CreateFiktivnBoxes();
    OKBtn->setFocus();
    FormCreate();
}

void TPlanetsDialog::CreateButtons()
{
    auto add = [this](const QString& name, const QString& caption, const QRect& place) {
        auto* button = AddControl<QPushButton>(this, name, caption, place);
        MarkHelp(button, Help::BasePlanetDialog);
        return button;
    };
    AddButtonRow({{OKBtn, QStringLiteral("OKBtn"), QRect(369, 10, 95, 33)},
        {CancelBtn, QStringLiteral("CancelBtn"), QRect(369, 49, 95, 33)},
        {HelpBtn, QStringLiteral("HelpBtn"), QRect(369, 89, 95, 33)}, nullptr, true});
    // The captions given to both group buttons are only starting values; FormCreate replaces them
    // at the end of the constructor.
    btClearRealPlanet = add(QStringLiteral("btClearRealPlanet"), tr(RealCaptions.Clear), QRect(177, 256, 288, 41));
    btClearFiktivnPlanet =
        add(QStringLiteral("btClearFiktivnPlanet"), tr(FiktivnCaptions.Clear), QRect(177, 323, 286, 41));
    connect(btClearRealPlanet, &QPushButton::clicked, this, &TPlanetsDialog::btClearRealPlanetClick);
    connect(btClearFiktivnPlanet, &QPushButton::clicked, this, &TPlanetsDialog::btClearFiktivnPlanetClick);
}

void TPlanetsDialog::CreateGroups()
{
    auto add = [this](const QString& name, const QString& caption, const QRect& place) {
        auto* group = AddControl<QGroupBox>(this, name, caption, place);
        // A group takes no focus, so it needs no topic of its own.
        MarkHelp(group, Help::None);
        return group;
    };
    GroupBox1 = add(QStringLiteral("GroupBox1"), tr("Реальные планеты"), QRect(12, 10, 159, 405));
    GroupBox2 = add(QStringLiteral("GroupBox2"), tr("Фиктивные планеты"), QRect(177, 10, 169, 208));
}

void TPlanetsDialog::CreateRealBoxes()
{
    auto add = [this](const QString& name, const QString& caption, int tag, int y, int height = BoxHeight) {
        QCheckBox* box = AddBox(GroupBox1, name, caption, tag, y, height);
        // The group's button, its flag and AllBoxes work from this list, so a box left out of it
        // would be neither toggled, filled from a line nor reported by Choice.
        RealPlanetBoxes.push_back(box);
        return box;
    };
    // Tags 6 to 18 must not overlap the other group's 0 to 5: with a shared tag, one line would
    // fill two boxes and Choice would return its number twice, perhaps with different states.
    cbHvarshat = add(QStringLiteral("cbHvarshat"), tr("Солнце"), 6, 20);
    cbMahM = add(QStringLiteral("cbMahM"), tr("Луна (муж)"), 7, 50);
    cbMahJ = add(QStringLiteral("cbMahJ"), tr("Луна (жен)"), 8, 79);
    cbTiriy = add(QStringLiteral("cbTiriy"), tr("Меркурий"), 9, 108);
    cbAnahit = add(QStringLiteral("cbAnahit"), tr("Венера"), 10, 138);
    cbBahram = add(QStringLiteral("cbBahram"), tr("Марс"), 11, 167);
    cbMushtar = add(QStringLiteral("cbMushtar"), tr("Юпитер"), 12, 199);
    cbKeyvan = add(QStringLiteral("cbKeyvan"), tr("Сатурн"), 13, 226);
    cbFarn = add(QStringLiteral("cbFarn"), tr("Уран"), 14, 256);
    cbApashNapat = add(QStringLiteral("cbApashNapat"), tr("Нептун"), 15, 286, 20);
    cbRamman = add(QStringLiteral("cbRamman"), tr("Плутон"), 16, 315);
    cbDaena = add(QStringLiteral("cbDaena"), tr("Прозерпина"), 17, 345);
    cbShrita = add(QStringLiteral("cbShrita"), tr("Хирон"), 18, 374);
}

void TPlanetsDialog::CreateFiktivnBoxes()
{
    auto add = [this](const QString& name, const QString& caption, int tag, int y) {
        QCheckBox* box = AddBox(GroupBox2, name, caption, tag, y, BoxHeight);
        FiktivnPlanetBoxes.push_back(box);
        return box;
    };
    // The tags do not follow the order on screen: from top to bottom they are 2, 1, 4, 3, 5, 0. A
    // line's number therefore cannot be worked out from a box's place in the list.
    cbArta = add(QStringLiteral("cbArta"), tr("Арта"), 2, 20);
    cbDrug = add(QStringLiteral("cbDrug"), tr("Друдж"), 1, 49);
    cbAza = add(QStringLiteral("cbAza"), tr("Аза"), 4, 79);
    cbLjucefer = add(QStringLiteral("cbLjucefer"), tr("Люцефер"), 3, 108);
    cbUzel = add(QStringLiteral("cbUzel"), tr("Узлы"), 5, 138);
    cbRapitvina = add(QStringLiteral("cbRapitvina"), tr("Рапитвина"), 0, 167);
}

QCheckBox* TPlanetsDialog::AddBox(
    QGroupBox* group, const QString& name, const QString& caption, int tag, int y, int height)
{
    // The place is relative to the group box, so both groups can use the same left edge and
    // similar heights.
    auto* box = AddControl<QCheckBox>(group, name, caption, QRect(BoxX, y, BoxWidth, height));
    ObjectTag.Set(box, tag);
    // Boxes start checked, and one whose tag matches no line is left as it is by FillFromLines, so
    // it reports true until the user or the group's button changes it.
    box->setChecked(true);
    MarkHelp(box, Help::BasePlanetDialog);
    return box;
}

std::vector<QCheckBox*> TPlanetsDialog::AllBoxes() const
{
    // This is a copy, so appending the second group leaves RealPlanetBoxes, and with it the first
    // button's reach, unchanged.
    std::vector<QCheckBox*> boxes = RealPlanetBoxes;
    boxes.insert(boxes.end(), FiktivnPlanetBoxes.begin(), FiktivnPlanetBoxes.end());
    return boxes;
}

void TPlanetsDialog::FormCreate()
{
    // Only flags and captions change here, never the boxes, so it can be repeated at will. Right
    // after a group click it gives the same flag again, since all boxes then agree; after single
    // boxes were clicked by hand it may turn the flag over.
    flRealPlanet = MostlyChecked(RealPlanetBoxes);
    ShowGroupFlag(flRealPlanet, btClearRealPlanet, RealCaptions);
    flFiktivnPlanet = MostlyChecked(FiktivnPlanetBoxes);
    ShowGroupFlag(flFiktivnPlanet, btClearFiktivnPlanet, FiktivnCaptions);
}

void TPlanetsDialog::btClearRealPlanetClick()
{
    ToggleGroup(flRealPlanet, btClearRealPlanet, RealCaptions, RealPlanetBoxes);
}

void TPlanetsDialog::btClearFiktivnPlanetClick()
{
    ToggleGroup(flFiktivnPlanet, btClearFiktivnPlanet, FiktivnCaptions, FiktivnPlanetBoxes);
}

void TPlanetsDialog::FillFromLines(const TChartModel& model)
{
    // Each box is compared with the whole line list and the search does not stop at a match, so if
    // two lines had the same number the later one would win. Lines without a box are passed over.
    for (QCheckBox* box : AllBoxes())
        for (const auto& line : model.LineList)
            if (line->Number == ObjectTag.Of(box)) {
                box->setChecked(line->Data.Visible);
                box->setText(ShownText(line->Data.Name));
            }
}

std::vector<TLineShown> TPlanetsDialog::Choice() const
{
    std::vector<TLineShown> choice;
    // The result has an entry for each of the 19 boxes, checked or not, including those for which
    // no line was found when filling.
    for (const QCheckBox* box : AllBoxes())
        choice.push_back({ObjectTag.Of(box), box->isChecked()});
    return choice;
}

void TPlanetsDialog::showEvent(QShowEvent* event)
{
    TDialogBase::showEvent(event);
    // The boxes were filled from the lines just before; the window system may not report the
    // activation of a dialog that was already active.
    FormCreate();
}

void TPlanetsDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormCreate();
}
