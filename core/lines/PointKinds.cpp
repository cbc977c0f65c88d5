/*
 * Answers questions about note types and names from the rows of the kinds table. A main kind owns
 * one note type, while a fraction kind owns two in a row: Type for the upper point and Type + 1
 * for the lower.
 */
#include "PointKinds.h"

TPointKind KindOfPointType(int pointType)
{
    for (const TPointKindRow& row : PointKindTable::Rows)
        if (pointType == row.Type || (row.Denominator != 0 && pointType == row.Type + 1))
            return row.Kind;
    return TPointKind::ThirtySecond;
}

std::vector<QString> PointTypeNames()
{
    // Seven kinds plus a second place for each of the three fractions make ten names, for types 0
    // to 9.
    std::vector<QString> all(PointKindCount + FractionKinds.size());
    for (const TPointKindRow& row : PointKindTable::Rows) {
        const QString name = KindName(row.Kind);
        if (row.Denominator == 0) {
            all[static_cast<size_t>(row.Type)] = name;
            continue;
        }
        all[static_cast<size_t>(row.Type)] = QCoreApplication::translate("PointKinds", "%1 (верх)").arg(name);
        all[static_cast<size_t>(row.Type) + 1] = QCoreApplication::translate("PointKinds", "%1 (низ)").arg(name);
    }
    return all;
}

QString ShownPointName(const QString& pointName)
{
    for (const TPointKindRow& row : PointKindTable::Rows)
        if (row.Denominator == 0 && pointName == row.Token)
            return KindName(row.Kind);
    return pointName;
}
