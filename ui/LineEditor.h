#pragma once

#include "DialogBase.h"
#include "LineSection.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class IniFile;
class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The line editor: name, marker picture file, period, colour, phase rule for men and women and the
// marked points of one line. Created once; the add and edit commands fill it, show it and take its
// record after OK. It reads the settings file but never writes it.
class TLineEditor : public TDialogBase {
    Q_OBJECT
public:
    // workDir: where bare picture names are looked up and where a chosen picture is copied.
    explicit TLineEditor(const QString& workDir, QWidget* parent = nullptr);

    // The section that last had initial values and the settings file it was read through; both are
    // kept between uses and feed the restore button.
    QString DefSection;
    const IniFile* DefIniFile = nullptr;

    // The defaults of a new line.
    void InitNewLine();
    // The values of the line whose section is given.
    void InitFromSection(const IniFile& ini, const QString& section);
    // 1 men, 2 women: 0 or 180 degrees; any other kind gives 180.
    int GetPolPopr(int kind) const;
    // Puts the initial values of DefSection into every field.
    void btnSetDefaultClick();

    // Lets the user pick an existing picture file; a choice goes to ChooseFile.
    void SpeedButton5Click();
    // Remembers the picture with its full path and shows its bare name.
    void ChooseFile(const QString& fullPath);
    QString ChosenFile() const { return ChosenPath; }

    // Lets the user pick a colour, starting from the one last picked there.
    void Panel1DblClick();
    // A Windows colour value, 0x00BBGGRR.
    void SetPanelColour(int32_t windowsColour);
    int32_t PanelColour() const { return PanelWinColour; }

    // True when the period can be saved and read back and the picture file loads as a marker, and Entered
    // then holds the fields as checked; otherwise the problem has been reported, the field focused, and the
    // dialog is to stay open. May turn commas into points in the period and may copy the chosen picture
    // into the working directory.
    bool BitBtn1Click();
    QString PeriodText() const;
    // What the last clean check read.
    const TLineEntry& Entered() const { return Data; }

protected:
    void FitToFrame() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label1 = nullptr;
    QLineEdit* edName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edFileName = nullptr;
    QToolButton* SpeedButton5 = nullptr;  // opens the file choice
    QLabel* Label3 = nullptr;
    QLineEdit* edPeriod = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Panel1 = nullptr;  // the line's colour; a double click changes it
    QLabel* Label4 = nullptr;
    QToolButton* pol_m_0 = nullptr;
    QToolButton* pol_m_180 = nullptr;
    QLabel* Label5 = nullptr;
    QToolButton* pol_g_0 = nullptr;
    QToolButton* pol_g_180 = nullptr;
    QGroupBox* gbDrawPoint = nullptr;
    QCheckBox* cb1_8 = nullptr;
    QCheckBox* cb1_16 = nullptr;
    QCheckBox* cb1_32 = nullptr;
    QPushButton* btnSetDefault = nullptr;  // "Первоначальное значение"
    QPushButton* BitBtn3 = nullptr;        // help
    QPushButton* BitBtn1 = nullptr;        // OK
    QPushButton* BitBtn2 = nullptr;        // "Отмена"

    // The file and colour dialogs, made on first use: building them costs more than the whole start-up.
    QFileDialog* OpenDialog1();
    QColorDialog* ColorDialog1();
    QFileDialog* FileDialog = nullptr;
    QColorDialog* ColourDialog = nullptr;
    void CreateNameFields();
    void CreatePeriodAndColour();
    void CreatePolButtons();
    void CreatePointGroup();
    void CreateButtons();
    void MarkHelpParts();
    QLabel* AddLabel(const QString& name, const QString& text, const QRect& place);
    QLineEdit* AddEdit(const QString& name, const QRect& place);
    QToolButton* AddPolButton(const QString& name, const QString& spoken, bool falling, const QRect& place);
    QPushButton* AddButton(const QString& name, const QString& text, const QRect& place);
    QCheckBox* AddPointBox(const QString& name, const QString& text, const QRect& place);

    // Fills every field from the section: its ordinary keys, or its initial ("def") ones.
    void FillFromSection(const IniFile& ini, const QString& section, bool initialValues);
    void SetPolPopr(int men, int women);

    bool CheckPeriod();
    // Throws EPictureError for a file that is there but does not load as a marker.
    bool CheckFile();
    TLineEntry ReadFields() const;

    QString WorkDir;
    QString ChosenPath;
    int32_t PanelWinColour = 0;
    int32_t LastPickedColour = 0;  // what the colour dialog opens with
    QButtonGroup* PolMen = nullptr;
    QButtonGroup* PolWomen = nullptr;
    bool Sized = false;
    TLineEntry Data;
};
