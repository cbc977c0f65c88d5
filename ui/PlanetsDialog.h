#pragma once

#include "DialogBase.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class TChartModel;
struct TLineShown;

// The base planet dialog: one check box per base planet, the real planets and the fictitious
// ones in two groups, each group with a button that checks or clears all its boxes. Created once;
// the boxes keep their states between uses and are read from the lines before each opening.
// A box is tied to a line by its tag (ObjectProperty.h), the line's number.
class TPlanetsDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TPlanetsDialog(QWidget* parent = nullptr);

    // What the next click of a group's button does: true clears the group, false checks it all.
    bool flRealPlanet = true;
    bool flFiktivnPlanet = true;

    // Sets each group's flag and button caption from how many of its boxes are checked; runs at
    // creation and at every activation.
    void FormCreate();
    void btClearRealPlanetClick();
    void btClearFiktivnPlanetClick();

    // Every box whose tag is the number of a line takes that line's visibility and name; the
    // other boxes keep their captions and states.
    void FillFromLines(const TChartModel& model);
    // Every box's tag and state: the line of that number is to be shown or hidden as its box says.
    std::vector<TLineShown> Choice() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QGroupBox* GroupBox1 = nullptr;  // "Реальные планеты", tags 6 to 18
    QGroupBox* GroupBox2 = nullptr;  // "Фиктивные планеты", tags 0 to 5
    QPushButton* btClearRealPlanet = nullptr;
    QPushButton* btClearFiktivnPlanet = nullptr;

    QCheckBox* cbHvarshat = nullptr;
    QCheckBox* cbMahM = nullptr;
    QCheckBox* cbMahJ = nullptr;
    QCheckBox* cbTiriy = nullptr;
    QCheckBox* cbAnahit = nullptr;
    QCheckBox* cbBahram = nullptr;
    QCheckBox* cbMushtar = nullptr;
    QCheckBox* cbKeyvan = nullptr;
    QCheckBox* cbFarn = nullptr;
    QCheckBox* cbApashNapat = nullptr;
    QCheckBox* cbRamman = nullptr;
    QCheckBox* cbDaena = nullptr;
    QCheckBox* cbShrita = nullptr;

    QCheckBox* cbArta = nullptr;
    QCheckBox* cbDrug = nullptr;
    QCheckBox* cbAza = nullptr;
    QCheckBox* cbLjucefer = nullptr;
    QCheckBox* cbUzel = nullptr;
    QCheckBox* cbRapitvina = nullptr;

    void CreateButtons();
    void CreateGroups();
    void CreateRealBoxes();
    void CreateFiktivnBoxes();
    QCheckBox* AddBox(QGroupBox* group, const QString& name, const QString& caption, int tag, int y, int height);
    // Both groups' boxes, real ones first: the order in which lines are read and written.
    std::vector<QCheckBox*> AllBoxes() const;

    std::vector<QCheckBox*> RealPlanetBoxes;
    std::vector<QCheckBox*> FiktivnPlanetBoxes;
};
