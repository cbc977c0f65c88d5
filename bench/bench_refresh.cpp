// RefreshChart on a 1920-pixel chart at one pixel a day with every fraction point and the event date
// labels switched on (thousands of labels), against measuring the same label texts with QFontMetrics,
// the least that laying them out can cost.
#include "BenchTable.h"
#include "Grafun15.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
void PrepareData(const QString& dir)
{
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir).filePath(name));
    QFile ini(QDir(dir).filePath(QStringLiteral("kelvora.ini")));
    ini.open(QIODevice::ReadOnly);
    QByteArray text = ini.readAll();
    ini.close();
    text.replace("Mashtab=50", "Mashtab=1").replace("flData=0", "flData=1").replace("FormatData=0", "FormatData=15");
    text.replace("flDopLine_16=0", "flDopLine_16=1").replace("flDopLine_32=0", "flDopLine_32=1");
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(text);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    PrepareData(dir.path());
    const QString store = QDir(dir.path()).filePath(QStringLiteral("store"));
    QFile place(store);
    place.open(QIODevice::WriteOnly);
    place.write("FormLeft=0\nFormTop=0\nFormWidth=2087\nFormHeight=1000\nKritPointShow=0\n");
    place.close();
    TForm1 form(dir.path(), store);
    form.show();
    QApplication::processEvents();
    // The store's place is refused beyond twice the screen; size the window directly for a 1920-pixel chart.
    form.resize(2087 - (form.frameGeometry().width() - form.width()), 1000);
    QApplication::processEvents();
    form.Model.State.BirthDate.Year = 1970;
    const int repeats = 20;
    const double withLabels = MedianMs([&] { form.RefreshChart(); }, repeats);
    const size_t labels = form.DateLabels.Items().size();
    QStringList texts;
    for (const TLabelItem& label : form.DateLabels.Items())
        texts << label.Text;
    const QFontMetrics metrics(form.DateLabels.Font(), form.ChartSurface);
    volatile int sink = 0;
    const double measuring = MedianMs(
        [&] {
            int width = 0;
            for (const QString& text : texts)
                width += metrics.horizontalAdvance(text);
            sink = width;
        },
        repeats);
    const QString what =
        QStringLiteral("RefreshChart, %1 date labels, %2 px").arg(labels).arg(form.Model.State.Geometry.ChartWidth);
    PrintRow(qPrintable(what), withLabels, "measuring the same label texts", measuring);
    return 0;
}
