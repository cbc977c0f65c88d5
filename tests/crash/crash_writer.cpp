// Rewrites the settings file or the notes file over and over, alternating between two known
// contents, until it is killed. The crash-safety test kills it at random moments.
#include "ChartModel.h"

#include <QCoreApplication>
#include <QString>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    TChartModel model(QString::fromLocal8Bit(argv[2]));
    model.ReadScaleSettings();
    model.LoadLines();
    model.ReadDisplaySettings();
    model.LoadInfoPoints();
    for (long i = 0;; ++i) {
        if (mode == QStringLiteral("ini")) {
            model.View.Mashtab = i % 2 == 0 ? 41 : 42;
            model.SaveSettings();
        } else {
            model.InfoPoints.Store(QStringLiteral("13"),
                i % 2 == 0 ? QStringLiteral("первая\nзаметка") : QStringLiteral("вторая"), model.InfoPointsPath());
        }
    }
}
