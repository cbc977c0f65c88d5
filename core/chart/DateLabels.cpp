/*
 * Turns the points of one line's wave into dated labels. CreateDateLabels takes the line's kinds
 * from KindsOf, walks the columns where the wave reaches each kind's phase angles, and has
 * LabelText compose the text from the format bits. Labels come out grouped by kind, not sorted by
 * column.
 */
#include "DateLabels.h"

#include "Calendar.h"
#include "CritPhases.h"
#include "Line.h"
#include "ShownLanguage.h"
#include "ShownText.h"

#include <algorithm>

namespace {
struct TLabelKind {
    TPointKind Kind;
    QString Text;
};

// The label kinds of a line, in the order the labels are made.
std::vector<TLabelKind> KindsOf(const TLineDef& line)
{
    std::vector<TLabelKind> kinds;
    for (TPointKind kind : {TPointKind::Max, TPointKind::Min, TPointKind::Start, TPointKind::Middle})
        kinds.push_back({kind, KindLabel(kind)});
    // The four kinds above are taken for every line; these only when the line marks them.
    for (TPointKind kind : FractionKinds)
        if (Marks(line, kind))
            kinds.push_back({kind, KindLabel(kind)});
    return kinds;
}

QString LabelText(const TLineDef& line, const QString& point, const TDateDan& moment, int format)
{
    QString text;
    if (format & LabelName)
        text += ShownText(line.Name) + u'-';
    if (format & LabelPoint)
        text += point;
    if (format & LabelDate)
        text += u' ' + ShownShortDateText(moment);
    if (format & LabelTime)
        text += QStringLiteral(" %1:%2").arg(moment.Hour).arg(moment.Min);
    return text;
}
}  // namespace

std::vector<TDateLabel> CreateDateLabels(
    const TLineDef& line, const TWavePhase& wave, const TChartView& view, int formatData)
{
    std::vector<TDateLabel> labels;
    if (!line.Visible)
        return labels;
    const double currentJD = DateToJD(view.CurrentDate);
    const int leftShift = LeftShift(view);
    for (const TLabelKind& kind : KindsOf(line)) {
        for (int part : PartsOf(kind.Kind)) {
            ForEachColumn(wave, PhaseAngle(part), [&](int d, double c) {
                TDateLabel label;
                label.Column = view.Geometry.ChartLeft + d;
                label.Top = WaveYAt(wave, view.Geometry, d) + 3;
                // At c = 0 or less the label is still added, with its place but no text or line
                // colour.
                if (c > 0) {
                    TDateDan moment;
                    // The moment comes from the fractional c, not the whole column d, which would
                    // round the time. At 50 pixels a day and a shift of 9, c = 125 gives 2.5 - 9,
                    // or 6.5 days before the current date.
                    JDToDate(moment, currentJD + (c / view.Mashtab - leftShift));
                    label.Text = LabelText(line, kind.Text, moment, formatData);
                    label.LineColour = (formatData & LabelLineColour) != 0;
                }
                labels.push_back(std::move(label));
            });
        }
    }
    return labels;
}
