// Every window of the program at the screen's scale (QT_SCALE_FACTOR, set by CTest for each run): no control
// leaves its parent or is too small for its text, and the chart's markers are made at the device's resolution.
#include "About.h"
#include "ChartExportCommand.h"
#include "ChartExportDialog.h"
#include "ComparisonCommands.h"
#include "ComparisonDialog.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DateLabelsDialog.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "LineCommands.h"
#include "LineEditor.h"
#include "LineMarkerKit.h"
#include "MainWindow.h"
#include "MarkerLayer.h"
#include "MessageRecorder.h"
#include "Metafile.h"
#include "NoteEditor.h"
#include "ObjectProperty.h"
#include "ObjectsDialog.h"
#include "PersonBook.h"
#include "PersonBookCommands.h"
#include "PersonBookWindow.h"
#include "PersonCard.h"
#include "PlanetsDialog.h"
#include "TempWorkDir.h"
#include "ValuesPanel.h"
#include "ValuesSide.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <functional>
#include <memory>
#include <set>

namespace {
const QByteArray TwoPersons = "[Person1]\r\nName=Ксения Орлова\r\nYear=1985\r\nMonth=6\r\nDay=15\r\nHour=14\r\n"
                              "Min=05\r\nSec=30\r\nPol=1\r\n"
                              "[Person2]\r\nName=Иван Петров\r\nYear=1960\r\nMonth=3\r\nDay=05\r\nHour=7\r\n"
                              "Min=30\r\nSec=0\r\nPol=0\r\n";

QString Described(const QWidget* widget)
{
    QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        name += QStringLiteral(" «%1»").arg(button->text());
    else if (auto* label = qobject_cast<const QLabel*>(widget))
        name += QStringLiteral(" «%1»").arg(label->text().left(40));
    else if (auto* group = qobject_cast<const QGroupBox*>(widget))
        name += QStringLiteral(" «%1»").arg(group->title());
    return name;
}

// The caption as drawn: the accelerator's & left out, a doubled one drawn once.
QString Drawn(QString caption)
{
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

// The widest line of a caption in the widget's font.
int TextWidth(const QWidget* widget, const QString& caption)
{
    int widest = 0;
    for (const QString& line : Drawn(caption).split(u'\n'))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Scrolled contents and the pieces complex controls are made of lay themselves out beyond their parent on purpose.
bool PlacedByItsParent(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return true;
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        area && area->viewport() == parent)
        return true;
    return qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
        || qobject_cast<const QComboBox*>(parent);
}

// Why a label's letters leave it: its text drawn as the label draws it, at the screen's resolution and without
// clipping, into a larger picture, where any ink outside the label's room is what the label cuts off.
QString InkCut(const QLabel* label)
{
    const qreal ratio = label->devicePixelRatioF();
    const int pad = 32;
    QImage canvas(((QSizeF(label->size()) + QSizeF(2 * pad, 2 * pad)) * ratio).toSize(), QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin).translated(pad, pad);
    {
        QPainter painter(&canvas);
        painter.setFont(label->font());
        painter.setPen(Qt::black);
        const int flags = int(label->alignment()) | Qt::TextDontClip | (label->wordWrap() ? Qt::TextWordWrap : 0)
            | (label->buddy() ? Qt::TextShowMnemonic : 0);
        painter.drawText(room, flags, label->text());
    }
    // A pixel of ink counts when it lies wholly outside the room, beyond antialiasing's faint edge.
    const QRectF inside(QPointF(room.topLeft()) * ratio, QSizeF(room.size()) * ratio);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) > 96 && !inside.intersects(QRectF(x, y, 1, 1)))
                return QStringLiteral("ink at %1,%2 outside %3x%4")
                    .arg((x - pad * ratio) / ratio)
                    .arg((y - pad * ratio) / ratio)
                    .arg(room.width())
                    .arg(room.height());
    return {};
}

// Why a push button's caption does not fit, or nothing: its text and icon against the room the style leaves.
QString PushButtonCut(const QPushButton* button)
{
    if (button->text().isEmpty())
        return {};
    const QStyle* style = button->style();
    int needed = TextWidth(button, button->text()) + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (button->width() < needed)
        return QStringLiteral("caption needs %1 px, has %2").arg(needed).arg(button->width());
    if (button->height() < button->fontMetrics().height())
        return QStringLiteral("caption needs %1 px of height, has %2")
            .arg(button->fontMetrics().height())
            .arg(button->height());
    return {};
}

// Why a check box's or a radio button's caption does not fit: its text against the room the style leaves beside
// the indicator, its line and the indicator against the height.
QString BoxCut(const QAbstractButton* box)
{
    const bool check = qobject_cast<const QCheckBox*>(box);
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    option.icon = box->icon();
    option.iconSize = box->iconSize();
    const QStyle* style = box->style();
    const QRect room =
        style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, box);
    int needed = TextWidth(box, box->text());
    if (!box->icon().isNull())
        needed += box->iconSize().width() + 4;
    if (room.width() < needed)
        return QStringLiteral("caption needs %1 px beside the indicator, has %2").arg(needed).arg(room.width());
    const int indicator =
        style->pixelMetric(check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight, &option, box);
    const int height = std::max(indicator, box->fontMetrics().height());
    if (box->height() < height)
        return QStringLiteral("needs %1 px of height, has %2").arg(height).arg(box->height());
    return {};
}

// Why a group box's title does not fit: the title's place leaves the box.
QString GroupTitleCut(const QGroupBox* group)
{
    if (group->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    if (!group->rect().contains(title))
        return QStringLiteral("title at %1..%2 in a box %3 wide")
            .arg(title.left())
            .arg(title.right())
            .arg(group->width());
    return {};
}

// Why a control's text is cut, or nothing.
QString TextCut(const QWidget* widget)
{
    const QSize hint = widget->sizeHint();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() && !label->pixmap())
            return {};
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            if (label->wordWrap())
                return label->heightForWidth(label->width()) > label->height() ? QStringLiteral("wrapped text too high")
                                                                               : QString();
            return label->width() < hint.width() || label->height() < hint.height()
                ? QStringLiteral("needs %1x%2, has %3x%4")
                      .arg(hint.width())
                      .arg(hint.height())
                      .arg(label->width())
                      .arg(label->height())
                : QString();
        }
        return InkCut(label);
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return PushButtonCut(button);
    if (auto* box = qobject_cast<const QAbstractButton*>(widget);
        box && (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)))
        return BoxCut(box);
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return GroupTitleCut(group);
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QComboBox*>(widget)) {
        if (PlacedByItsParent(widget))
            return {};
        // The text's line within the frame: Qt's hint adds a pixel of air above and below that the
        // program's fixed 24-pixel fields do without.
        const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
        const int needed = widget->fontMetrics().height() + 2 * frame;
        if (widget->height() < needed)
            return QStringLiteral("text needs %1 px of height, has %2").arg(needed).arg(widget->height());
    }
    return {};
}

// Every visible control of a window that leaves its parent or is too small for its text.
QStringList Clipped(const QWidget* window)
{
    QStringList found;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window) || widget->window() != window)
            continue;
        const QWidget* parent = widget->parentWidget();
        const bool inside = parent->rect().contains(widget->geometry());
        if (!PlacedByItsParent(widget) && !inside)
            found << QStringLiteral("%1: %2,%3 %4x%5 leaves %6 (%7x%8)")
                         .arg(Described(widget))
                         .arg(widget->x())
                         .arg(widget->y())
                         .arg(widget->width())
                         .arg(widget->height())
                         .arg(Described(parent))
                         .arg(parent->width())
                         .arg(parent->height());
        if (const QString cut = TextCut(widget); !cut.isEmpty())
            found << Described(widget) + QStringLiteral(": ") + cut;
    }
    return found;
}

// The main window on the delivered data and a small person book, with the values panel and the list window open.
struct Program {
    TempWorkDir Dir;
    MessageRecorder Quiet;
    std::unique_ptr<TMainWindow> Form;
    std::unique_ptr<TObjectsDialog> Objects;
    Program()
    {
        Dir.CopyDeliveredData();
        Dir.Write(QStringLiteral("persons.ini"), TwoPersons);
        Dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1100\nFormHeight=700\n");
        Form = std::make_unique<TMainWindow>(Dir.Path(), Dir.FilePath(QStringLiteral("store")));
        Form->StartPersonBook(PersonOption({QStringLiteral("kelvora")}));
        Form->ValuesSide().SetShown(true);
        Form->show();
    }
    // The window as its command opens it, filled as the command fills it.
    QWidget* Window(const QString& name)
    {
        const std::map<QString, std::function<QWidget*()>> windows{
            {"main window", [this]() -> QWidget* { return Form.get(); }},
            {"values panel", [this]() -> QWidget* { return Form->ValuesSide().Panel(); }},
            {"initial data", [this]() -> QWidget* { return &Form->StartDanDialog(); }},
            {"date labels", [this]() -> QWidget* { return &Form->DataViewDialog(); }},
            {"line editor",
                [this]() -> QWidget* {
                    TLineEditor& editor = Form->AddLineDialog();
                    editor.InitFromSection(Form->Model().Ini, Form->Model().LineList.front()->SectionName);
                    return &editor;
                }},
            {"planets",
                [this]() -> QWidget* {
                    TPlanetsDialog& planets = Form->SetPaintPlanetDialog();
                    planets.FillFromLines(Form->Model());
                    return &planets;
                }},
            {"objects",
                [this]() -> QWidget* {
                    Objects = std::make_unique<TObjectsDialog>(Form.get());
                    Objects->BuildCheckBoxes(Form->Model());
                    return Objects.get();
                }},
            {"interval", [this]() -> QWidget* { return &Form->ViewKritPointDialog(); }},
            {"critical points",
                [this]() -> QWidget* {
                    Form->mnListKritPointClick();
                    auto* list = Form->findChild<TCritPointsWindow*>();
                    list->ShowKritPoints(0, 400, true);
                    return list;
                }},
            {"note editor", [this]() -> QWidget* { return &Form->SaveInfoPointDialog(); }},
            {"person book",
                [this]() -> QWidget* {
                    TPersonBookWindow& book = Form->PersonBook().Dialog();
                    book.Start(1);
                    return &book;
                }},
            {"person card", [this]() -> QWidget* { return &Form->PersonBook().Dialog().Card(); }},
            {"comparison",
                [this]() -> QWidget* {
                    TComparisonDialog& dialog = Form->Comparison().Dialog();
                    TComparisonStart start;
                    start.ShownName = QStringLiteral("Ксения Орлова");
                    start.ShownDate = QStringLiteral("15.06.1985");
                    start.ShownNumber = 1;
                    start.Book = TPersonBook(Dir.FilePath(QStringLiteral("persons.ini"))).Persons();
                    dialog.Start(start);
                    return &dialog;
                }},
            {"chart export",
                [this]() -> QWidget* {
                    TChartExportDialog& dialog = Form->ChartExport().Dialog();
                    dialog.Fill(QSize(1000, 600), QDir(Dir.Path()).filePath(QStringLiteral("график.png")));
                    return &dialog;
                }},
            {"about", [this]() -> QWidget* { return &Form->AboutDialog(); }},
            {"help",
                [this]() -> QWidget* {
                    ShowHelpTopic(Form.get(), 1);
                    return HelpWindow();
                }},
        };
        return windows.at(name)();
    }
};

const char* const WindowNames[] = {"main window", "values panel", "initial data", "date labels", "line editor",
    "planets", "objects", "interval", "critical points", "note editor", "person book", "person card", "comparison",
    "chart export", "about", "help"};
}  // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingCutOff_data();
    void nothingCutOff();
    void markersAtTheDeviceResolution();
    void metafileMarkerDrawnAnew();
    void aboutIconAtTheDeviceResolution();
    void wavesFollowTheDevicePixels();
    void clippedControlsFound_data();
    void clippedControlsFound();
};

void TestScreens::initTestCase()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    qInfo("scale %s, device pixel ratio %g, screen %dx%d", qgetenv("QT_SCALE_FACTOR").constData(),
        qApp->devicePixelRatio(), screen.width(), screen.height());
}

void TestScreens::nothingCutOff_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : WindowNames)
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestScreens::nothingCutOff()
{
    QFETCH(QString, window);
    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.Form.get()));
    QWidget* shown = program.Window(window);
    QVERIFY(shown);
    if (shown->isWindow()) {
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    QTRY_VERIFY(shown->isVisible());
    // A picture of each window for the eye, when asked for.
    if (const QString folder = qEnvironmentVariable("KELVORA_SCREENS_DIR"); !folder.isEmpty())
        shown->grab().save(QDir(folder).filePath(
            QStringLiteral("%1-%2.png").arg(QString(window).replace(u' ', u'-')).arg(qApp->devicePixelRatio())));
    const QStringList clipped = Clipped(shown);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
}

void TestScreens::markersAtTheDeviceResolution()
{
    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.Form.get()));
    const qreal ratio = program.Form->devicePixelRatioF();
    const TMarkerLayer& layer = MarkerLayerOf(*program.Form);
    QVERIFY(!layer.Lines().empty());
    for (const int number : layer.Lines()) {
        const TLine* line = program.Form->Model().FindLine(number);
        QVERIFY(line);
        for (const TShownMarker& marker : {LeftMarkerOf(*program.Form, number), RightMarkerOf(*program.Form, number)}) {
            // As many device pixels as the screen has for the picture's own size, which the layout keeps.
            QCOMPARE(marker.Picture.devicePixelRatio(), ratio);
            QCOMPARE(marker.Picture.size(), (QSizeF(line->Picture.size()) * ratio).toSize());
            QCOMPARE(marker.Rect.size(), line->Picture.size());
        }
    }
}

// A metafile marker at the screen's resolution: drawn again there, its edges as sharp as at its own size.
void TestScreens::metafileMarkerDrawnAnew()
{
    SetMetafileDrawer(QStringLiteral(KELVORA_BINARY));
    TempWorkDir dir;
    QFile fixture(QStringLiteral(KELVORA_FIXTURES "/wmf/marker.wmf"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    dir.Write(QStringLiteral("marker.wmf"), fixture.readAll());
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\r\nMashtab=50\r\n[Line_19]\r\nName=Метафайл\r\nPeriod=27.3\r\nColor=255\r\nBitmapName=marker.wmf\r\n");
    MessageRecorder recorder;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(form.Lines().Markers().Has(19));
    const TShownMarker marker = LeftMarkerOf(form, 19);
    const qreal ratio = form.devicePixelRatioF();
    QCOMPARE(marker.Rect.size(), QSize(24, 16));
    const QImage image = marker.Picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), (QSizeF(24, 16) * ratio).toSize());
    // Down its left edge the white ground is see-through and the red bar opaque, with nothing in between.
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb c = image.pixel(0, y);
        QVERIFY2(qAlpha(c) == 0 || c == qRgb(200, 0, 0) || c == qRgb(255, 0, 0), qPrintable(QString::number(c, 16)));
        red += qAlpha(c) != 0;
    }
    QVERIFY(red >= int(2 * ratio) && red <= int(2 * ratio) + 2);
    SetMetafileDrawer(QString());
}

// The About box's icon is the 32-pixel design on every screen, drawn with as many device pixels as the screen has.
void TestScreens::aboutIconAtTheDeviceResolution()
{
    Program program;
    const QLabel* icon = program.Form->AboutDialog().findChild<QLabel*>(QStringLiteral("ProgramIconImage"));
    QVERIFY(icon);
    const qreal ratio = program.Form->AboutDialog().devicePixelRatioF();
    QCOMPARE(icon->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    QCOMPARE(icon->pixmap().size(), QSize(qRound(32 * ratio), qRound(32 * ratio)));
}

// The check itself finds what it is for: a caption wider than its button, a box past its dialog's edge.
// At twice as many device pixels as window pixels the waves follow the device pixels: a wave drawn on whole window
// pixels would lie flat only on rows of one parity (every window row is two device rows), so flat stretches on both
// show that it does not.
void TestScreens::wavesFollowTheDevicePixels()
{
    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.Form.get()));
    if (program.Form->devicePixelRatioF() != 2)
        QSKIP("the rows' parity tells window pixels from device pixels at a ratio of 2");
    const QImage image = Control<QWidget>(*program.Form, "ChartSurface").grab().toImage();
    const TChartGeometry& g = program.Form->Model().View.Geometry;
    // Clear of the markers at both edges and of the present moment's line at the left; above the axis.
    const int from = (g.ChartLeft + 60) * 2;
    const int to = (g.ChartRight - 60) * 2;
    const int bottom = g.ChartMidY * 2 - 4;
    std::vector<int> top;
    for (int x = from; x < to; ++x) {
        int y = 0;
        while (y < bottom && image.pixel(x, y) == qRgb(255, 255, 255))
            ++y;
        top.push_back(y);
    }
    int flat = 0;
    int odd = 0;
    for (size_t i = 0; i + 4 <= top.size();) {
        size_t j = i;
        while (j < top.size() && top[j] == top[i])
            ++j;
        if (j - i >= 4 && top[i] < bottom) {
            ++flat;
            odd += top[i] % 2;
        }
        i = j;
    }
    QVERIFY(flat > 20);
    QVERIFY2(odd * 5 > flat && (flat - odd) * 5 > flat,
        qPrintable(QStringLiteral("%1 of %2 flat stretches on odd rows").arg(odd).arg(flat)));
}

void TestScreens::clippedControlsFound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("clipped");
    QTest::newRow("button fits") << "button" << QRect(10, 10, 280, 30) << false;
    QTest::newRow("button too narrow") << "button" << QRect(10, 10, 40, 30) << true;
    QTest::newRow("check box too narrow") << "check" << QRect(10, 10, 60, 30) << true;
    QTest::newRow("check box fits") << "check" << QRect(10, 10, 280, 30) << false;
    QTest::newRow("label too narrow") << "label" << QRect(10, 10, 50, 30) << true;
    QTest::newRow("label past the edge") << "label" << QRect(250, 10, 200, 30) << true;
    QTest::newRow("label too low for its letters") << "label" << QRect(10, 10, 200, 9) << true;
    QTest::newRow("label fits") << "label" << QRect(10, 10, 200, 30) << false;
    QTest::newRow("group title too long") << "group" << QRect(10, 10, 60, 80) << true;
    QTest::newRow("group fits") << "group" << QRect(10, 10, 280, 80) << false;
    QTest::newRow("line edit too low") << "edit" << QRect(10, 10, 100, 8) << true;
    QTest::newRow("line edit fits") << "edit" << QRect(10, 10, 100, 40) << false;
}

void TestScreens::clippedControlsFound()
{
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(bool, clipped);
    QWidget dialog;
    dialog.resize(300, 200);
    const QString caption = QStringLiteral("&Показать все критические точки");
    QWidget* control = nullptr;
    if (kind == "button")
        control = new QPushButton(caption, &dialog);
    else if (kind == "check")
        control = new QCheckBox(caption, &dialog);
    else if (kind == "label")
        control = new QLabel(QStringLiteral("Начало интервала"), &dialog);
    else if (kind == "group")
        control = new QGroupBox(QStringLiteral(" Формат надписи "), &dialog);
    else
        control = new QLineEdit(QStringLiteral("12.05.2024"), &dialog);
    control->setGeometry(place);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList found = Clipped(&dialog);
    QVERIFY2(found.isEmpty() != clipped, qPrintable(found.join(u'\n')));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
