/*
 * Keeps the chart's state between the settings file and the painting: loading fills the scale, the
 * display values and a list of lines built from numbered sections, setters change them, and one
 * save writes settings and lines back. A line is placed from the shown person, the dates, the
 * scale and the geometry, so the setters of dates, scale and size also place every line again.
 * Reading the scale does not, so it has to come before the lines are loaded or be followed by
 * UpdatePhases.
 */
#include "ChartModel.h"

#include "Calendar.h"
#include "Comparison.h"
#include "Constants.h"
#include "KelvoraError.h"
#include "LineSection.h"
#include "Messages.h"
#include "PresentMoment.h"
#include "QtText.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QScopeGuard>

#include <algorithm>

using namespace Kelvora;

// A second underscore spoils the number: "X_12" gives 12, but "X_1_2" gives nothing because "1_2"
// is not a number. A sign is accepted, so "X_-3" gives -3.
std::optional<int> LineNumberFromSection(const QString& sectionName)
{
    const QString head = sectionName.left(50);
    const qsizetype underscore = head.indexOf(u'_');
    if (underscore < 0)
        return std::nullopt;
    const QString digits = head.mid(underscore + 1);
    return ParseDecimalInt(View(digits));
}

TChartModel::TChartModel(const QString& workDir)
    : WorkDir(workDir), Ini(QDir(workDir).filePath(IniFileName)), FontName(DefaultFontName)
{
}

void TChartModel::ReadScaleSettings()
{
    View.Mashtab = Ini.ReadInteger(LinesSection, QStringLiteral("Mashtab"), DefaultMashtab);
    // The scale divides pixels into days, so zero or a negative value from the file must not stay.
    if (View.Mashtab < 1)
        View.Mashtab = DefaultMashtab;
    View.CurrentDatePos = Ini.ReadBool(LinesSection, QStringLiteral("CurrentDatePos"), true);
}

std::vector<int> TChartModel::LoadLines()
{
    // One look at the file serves the whole walk: a freshly written file is otherwise compared byte by
    // byte on each of the many reads.
    Ini.BeginUpdate();
    const auto endWalk = qScopeGuard([this] { Ini.EndUpdate(); });
    std::vector<int> appended;
    TPictureCache pictures;
    for (const QString& name : Ini.ReadSections()) {
        const auto n = LineNumberFromSection(name);
        if (!n)
            continue;
        // Raised before the line loads, so the number of a section that fails still counts: with
        // sections 3 and 9, the latter broken, it still reaches 9.
        LastLineNumber = std::max(LastLineNumber, *n);
        try {
            if (CreateLineFromSection(*n, false, &pictures) == LineLoad::Created)
                appended.push_back(*n);
        } catch (const std::exception&) {
            // One broken section must not keep the others from loading.
        }
    }
    return appended;
}

// A new line is built outside LineList and joins it only once it has been read and placed, so a
// failure leaves the list as it was; an existing one is read again in place, so pointers to it
// stay valid. Exceptions other than the two caught here go on to the caller.
TChartModel::LineLoad TChartModel::CreateLineFromSection(int n, bool reportPicture, TPictureCache* pictures)
{
    const QString section = LineSectionName(n);
    // The colour key stands for the whole section: one with other keys but no colour counts as
    // missing.
    if (Ini.ReadString(section, LineKey::Color.Read, QString()).isEmpty()) {
        ShowError(
            QCoreApplication::translate("ChartModel", "Линии под номером %1 не существует в файле описания!").arg(n),
            Help::None);
        return LineLoad::Missing;
    }
    TLine* line = FindLine(n);
    std::unique_ptr<TLine> created;
    bool wasVisible = false;
    if (line) {
        // Noted before the read, so that a reload ends with the line shown or hidden as it was,
        // whatever the section holds.
        wasVisible = line->Data.Visible;
    } else {
        created = std::make_unique<TLine>(n);
        line = created.get();
    }
    try {
        line->LoadFromIni(Ini, pictures);
        line->Place(Person(), View);
    } catch (const EPeriodError&) {
        ShowError(
            QCoreApplication::translate("ChartModel", "Линия под номером %1 имеет неверный период в файле описания!")
                .arg(n),
            Help::None);
        return LineLoad::Failed;
    } catch (const EPictureError& error) {
        if (reportPicture)
            ShowError(error.Message, Help::None);
        return LineLoad::Failed;
    }
    if (created) {
        LineList.push_back(std::move(created));
        return LineLoad::Created;
    }
    line->SetVisible(wasVisible);
    return LineLoad::Reloaded;
}

void TChartModel::SetDatesToNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    TDateDan& d = Person().Birth;
    d.Year = static_cast<int16_t>(now.date().year());
    d.Month = static_cast<uint16_t>(now.date().month());
    d.Day = static_cast<uint16_t>(now.date().day());
    d.Hour = static_cast<uint16_t>(now.time().hour());
    d.Min = static_cast<uint16_t>(now.time().minute());
    d.Sec = static_cast<uint16_t>(now.time().second());
    // DateToJD reads FracHours and not the clock fields, so it has to follow them: 14:30:00
    // becomes 14.5.
    SetFracHours(d);
    View.CurrentDate = d;
    UpdatePhases();
}

void TChartModel::SetGeometry(const TChartGeometry& geometry)
{
    View.Geometry = geometry;
    UpdatePhases();
}

void TChartModel::ReadDisplaySettings()
{
    SetFontDataSize(Ini.ReadInteger(LinesSection, QStringLiteral("FontDataSize"), DefaultFontDataSize));
    flData = Ini.ReadBool(LinesSection, QStringLiteral("flData"), false);
    FormatData = Ini.ReadInteger(LinesSection, QStringLiteral("FormatData"), 0);
    FontName = Ini.ReadString(LinesSection, QStringLiteral("FontName"), DefaultFontName);
    FontSize = Ini.ReadInteger(LinesSection, QStringLiteral("FontSize"), DefaultFontSize);
    FontCharset = Ini.ReadInteger(LinesSection, QStringLiteral("FontCharset"), DefaultFontCharset);
    flTekMoment = Ini.ReadBool(LinesSection, PresentMomentKey, true);
    PointWindows = ReadPointWindows(Ini);
}

bool TChartModel::SetPointWindows(const TPointWindows& windows)
{
    if (windows == PointWindows)
        return false;
    PointWindows = windows;
    Modified = true;
    return true;
}

void TChartModel::SetFontDataSize(int size)
{
    FontDataSize = size;
    Modified = true;
}

void TChartModel::LoadInfoPoints()
{
    InfoPoints.Load(InfoPointsPath());
}

QString TChartModel::InfoPointsPath() const
{
    return QDir(WorkDir).filePath(NotesFileName);
}

QStringList TChartModel::UnreadableFiles() const
{
    QStringList problems{Ini.Problem(), InfoPoints.Problem()};
    problems.removeAll(QString());
    return problems;
}

void TChartModel::SetComparedPersons(const std::vector<TChartPerson>& others)
{
    // Drops the persons of an earlier comparison, so calls replace each other instead of adding
    // up. The lines are placed for the first person alone, who stays, so nothing has to be placed
    // again.
    Persons.resize(1);
    for (const TChartPerson& other : others)
        if (Persons.size() < size_t(MaxComparedPersons))
            Persons.push_back(other);
}

void TChartModel::SetInitialData(const TInitialData& data)
{
    TChartPerson& person = Person();
    person.Name = data.Title;
    person.Birth = data.Birth;
    View.CurrentDate = data.Current;
    View.CurrentDate.Hour = View.CurrentDate.Min = View.CurrentDate.Sec = 0;
    View.CurrentDate.FracHours = 0;
    person.Pol = data.Pol;
    // SaveSettings writes the position mode but neither the person nor the dates, so only this
    // marks the settings as changed.
    if (data.AtStart != View.CurrentDatePos) {
        View.CurrentDatePos = data.AtStart;
        Modified = true;
    }
    UpdatePhases();
}

void TChartModel::SetLinesVisible(const std::vector<TLineShown>& choice)
{
    for (const TLineShown& shown : choice)
        if (TLine* line = FindLine(shown.Number))
            line->SetVisible(shown.Visible);
}

void TChartModel::SetMashtab(int scale)
{
    if (scale == View.Mashtab)
        return;
    View.Mashtab = scale;
    UpdatePhases();
    Modified = true;
}

void TChartModel::SaveSettings()
{
    IniFile::Batch batch(Ini);
    Ini.WriteInteger(LinesSection, QStringLiteral("Mashtab"), View.Mashtab);
    Ini.WriteBool(LinesSection, QStringLiteral("CurrentDatePos"), View.CurrentDatePos);
    Ini.WriteInteger(LinesSection, QStringLiteral("FontDataSize"), FontDataSize);
    Ini.WriteBool(LinesSection, QStringLiteral("flData"), flData);
    Ini.WriteInteger(LinesSection, QStringLiteral("formatData"), FormatData);
    for (const auto& line : LineList)
        line->SaveToIni(Ini);
    Ini.WriteString(LinesSection, QStringLiteral("FontName"), FontName);
    Ini.WriteInteger(LinesSection, QStringLiteral("FontSize"), FontSize);
    // Only the low byte is written: 204 stays 204, while -1 becomes 255.
    Ini.WriteInteger(LinesSection, QStringLiteral("FontCharset"), FontCharset & 0xFF);
    // A file that never had the key reads as on: it gets the key once the mark is switched off.
    if (!flTekMoment || !Ini.ReadString(LinesSection, PresentMomentKey, QString()).isEmpty())
        Ini.WriteBool(LinesSection, PresentMomentKey, flTekMoment);
    WritePointWindows(Ini, PointWindows);
    batch.Commit();
}

void TChartModel::RemoveLine(int n)
{
    std::erase_if(LineList, [n](const auto& line) { return line->Number == n; });
    // The lines behind the removed one move up a place, so the stored places no longer hold.
    DropLineIndex();
}

void TChartModel::DropLineIndex() const
{
    LineIndex.clear();
    LinesIndexed = 0;
}

// The index is filled only as far as LinesIndexed, and each call first takes in the lines appended
// since the last one, so LineList can grow without telling the model.
TLine* TChartModel::FindLine(int number) const
{
    // A list that shrank, or whose last indexed place now holds another line, is indexed afresh.
    if (LinesIndexed > LineList.size() || (LinesIndexed > 0 && LineList[LinesIndexed - 1]->Number != LastIndexedNumber))
        DropLineIndex();
    for (; LinesIndexed < LineList.size(); ++LinesIndexed) {
        LastIndexedNumber = LineList[LinesIndexed]->Number;
        // The first line of a number is the one found, as a walk through the list would find it.
        if (!LineIndex.contains(LastIndexedNumber))
            LineIndex.insert(LastIndexedNumber, LinesIndexed);
    }
    const auto at = LineIndex.constFind(number);
    if (at == LineIndex.cend())
        return nullptr;
    if (*at < LineList.size() && LineList[*at]->Number == number)
        return LineList[*at].get();
    // The list was rearranged behind the index.
    DropLineIndex();
    // Ends after one repeat: the fresh index matches the list, so the number is found in its place
    // or not at all.
    return FindLine(number);
}

int TChartModel::CountAddObjects() const
{
    return static_cast<int>(std::count_if(
        LineList.begin(), LineList.end(), [](const auto& line) { return line->Number > LastBasePlanet; }));
}

void TChartModel::UpdatePhases()
{
    DayOffset = ComputeDayOffset(Person(), View);
    // Hidden lines are placed too, so SetLinesVisible can show one without a new round.
    for (const auto& line : LineList)
        line->Place(Person(), View);
}
