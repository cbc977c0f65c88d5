#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;
class TChartModel;
class TPointWindowsDialog;

// «Окна точек…»: the item of the edit menu, its dialog, and the windows it sets on the model.
class TPointWindowsCommand : public QObject {
    Q_OBJECT
public:
    // window: the dialog's owner; the model's windows are changed here.
    TPointWindowsCommand(TChartModel& model, QWidget* window);

    // Adds the item at the end of the menu.
    void CreateItem(QMenu* edit);
    QAction* MenuItem() const { return Item; }
    // The dialog, made on first use.
    TPointWindowsDialog& Dialog();
    // Opens the dialog and applies what it hands back.
    void Run();

signals:
    // The windows changed: the chart and the open list show them anew.
    void Changed();

private:
    TChartModel& Model;
    QWidget* Window;
    QAction* Item = nullptr;
    QPointer<TPointWindowsDialog> Shown;
};
