#include "PointKinds.h"

TPointKind KindOfPointType(int pointType)
{
    for (const TPointKindRow& row : PointKindTable::Rows)
        if (pointType == row.Type || (row.Denominator != 0 && pointType == row.Type + 1))
            return row.Kind;
    return TPointKind::ThirtySecond;
}

const std::vector<QString>& PointTypeNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> all(PointKindCount + FractionKinds.size());
        for (const TPointKindRow& row : PointKindTable::Rows) {
            if (row.Denominator == 0) {
                all[static_cast<size_t>(row.Type)] = row.Name.toString();
                continue;
            }
            all[static_cast<size_t>(row.Type)] = row.Name.toString() + QStringLiteral(" (верх)");
            all[static_cast<size_t>(row.Type) + 1] = row.Name.toString() + QStringLiteral(" (низ)");
        }
        return all;
    }();
    return names;
}
