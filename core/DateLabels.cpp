/*
 * Places captions along the drawn wave of one line, at its maximum, minimum, zero crossings and
 * the fractions switched on for it. Each kind of point is a set of angles, and a turn of such an
 * angle inside the visible range gives a column, a height and a text. The line's StartAngle,
 * EndAngle and Step are read as they are, so they must be current and belong to the same chart as
 * the state.
 */
#include "DateLabels.h"

#include "Line12.h"
#include "UtilGraph.h"

#include <algorithm>

namespace {
struct TLabelAngles {
    std::vector<double> Angles;
    QString Text;
};

// The label angles of a line, on the drawn wave, in the order the labels are made.
std::vector<TLabelAngles> AnglesOf(const TLine& line)
{
    std::vector<TLabelAngles> kinds{
        {{90}, QStringLiteral("мак.")}, {{270}, QStringLiteral("мин.")}, {{0, 180}, QStringLiteral("0-")}};
    const auto fractions = [](int n) {
        std::vector<double> angles;
        for (int m = 1; m < n; m += 2)
            angles.push_back(m * 360.0 / n);
        return angles;
    };
    if (line.Data.flDopLine_8)
        kinds.push_back({fractions(8), QStringLiteral("1/8")});
    if (line.Data.flDopLine_16)
        kinds.push_back({fractions(16), QStringLiteral("1/16")});
    if (line.Data.flDopLine_32)
        kinds.push_back({fractions(32), QStringLiteral("1/32")});
    return kinds;
}

QString LabelText(const TLine& line, const QString& point, const TDateDan& moment, int format)
{
    QString text;
    if (format & LabelName)
        text += line.Data.Name + u'-';
    if (format & LabelPoint)
        text += point;
    if (format & LabelDate)
        text += QStringLiteral(" %1.%2.%3").arg(moment.Day).arg(moment.Month).arg(moment.Year);
    if (format & LabelTime)
        text += QStringLiteral(" %1:%2").arg(moment.Hour).arg(moment.Min);
    return text;
}
}  // namespace

std::vector<TDateLabel> CreateDateLabels(const TLine& line, const TChartState& state, int formatData)
{
    std::vector<TDateLabel> labels;
    if (!line.Data.Visible)
        return labels;
    const double currentJD = DateToJD(state.CurrentDate);
    const int leftShift = LeftShift(state);
    for (const TLabelAngles& kind : AnglesOf(line)) {
        for (double angle : kind.Angles) {
            // Lifts the angle to the first occurrence at or after the left edge, so that c below
            // is never negative.
            while (angle < line.StartAngle)
                angle += 360;
            // Counting turns instead of adding 360 again and again cannot stall on huge angles.
            for (qint64 turn = 0;; ++turn) {
                const double a = angle + 360.0 * static_cast<double>(turn);
                if (!(a < line.EndAngle))
                    break;
                // Degrees past the left edge become pixels, and pixels over Mashtab become days.
                // With Step 0.36 and StartAngle 0, angle 90 gives c = 250; at 50 pixels per day
                // that is 5 days, and a leftShift of 3 puts the moment 2 days after the current
                // date.
                const double c = (a - line.StartAngle) / line.Step;
                const int d = static_cast<int>(c + 0.5);
                TDateLabel label;
                label.Column = state.Geometry.ChartLeft + d;
                label.Top = line.YAt(d) + 3;
                // A point exactly on the left edge still yields a label, but with no text.
                if (c > 0) {
                    TDateDan moment;
                    JDToDate(moment, currentJD + (c / state.Mashtab - leftShift));
                    label.Text = LabelText(line, kind.Text, moment, formatData);
                    label.LineColour = (formatData & LabelLineColour) != 0;
                }
                labels.push_back(std::move(label));
                // Several turns can fall into one pixel column when the period is very short; the
                // jump leaves them out. The 1 is taken off because the loop adds it again, and the
                // max keeps the counter from going back.
                turn = std::max(turn, static_cast<qint64>(line.TurnPastColumn(angle, d)) - 1);
            }
        }
    }
    return labels;
}
