#pragma once

#include "DialogBase.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TChartModel;
class TLine;
class TRadioGroup;

// The note editor: shows and rewrites the note of one line and one kind of point at a time.
// Created once; the chosen kind of point stays from one opening to the next.
class TNoteEditor : public TDialogBase {
    Q_OBJECT
public:
    explicit TNoteEditor(TChartModel& model, QWidget* parent = nullptr);

    // Fills the object list with every line's name, hidden lines included, selects the first
    // and shows its note.
    void LoadObjects();
    // Shows the note of the line the object text names and of the chosen kind; unsaved text is dropped.
    void ComboBox1Change();
    void rgTypePointClick();
    // Stores the text under the selected line and kind and rewrites the notes file; a failure to
    // write is told, and the note stays in memory.
    void BitBtn3Click();

private:
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;      // one entry per line of LineList, in list order
    TRadioGroup* rgTypePoint = nullptr;  // item index = kind of point
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // help
    QPushButton* BitBtn3 = nullptr;  // "Записать"

    // The line whose note is shown: the first whose name is the object text, without regard to case.
    TLine* ShownLine() const;
    // The line a store goes to: the selected entry's line while the object text is that entry's,
    // otherwise the shown line; nothing when the text names no line.
    TLine* SelectedLine() const;
    // The note key of a line and the chosen kind; empty when no kind is chosen.
    QString NoteKey(const TLine& line) const;
    // The note text as typed, line breaks as LF.
    QString MemoText() const;
    void CreateControls();
    void CreateButtons();
    void ShowNote();

    TChartModel& Model;
};
