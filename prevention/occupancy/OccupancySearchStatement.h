#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fire {

// What the occupancy search form asks for, as typed.
struct OccupancySearchCriteria {
    QString BusinessName;
    QString StreetNo;
    QString StreetName;
    QString StreetType;
    QString City;
    QString AptNo;
};

// The statement over VIEWLOCOCCUPANCY for a set of criteria and an order: one line per part,
// one condition per criterion given, every typed value a parameter.
struct OccupancySearchStatement {
    // The orders of the "Order By" list, by their index.
    static const QStringList OrderNames;
    // The index of an "Order By" text; -1 for a text typed that the list lacks.
    static int OrderIndex(const QString& text);

    QStringList lines;
    QList<QPair<QString, QVariant>> params;

    QString sql() const { return lines.join(QLatin1Char('\n')); }

    // Order 1 business name, 2 street, 3 most recent first; any other none.
    static OccupancySearchStatement Build(const OccupancySearchCriteria& criteria, int order);
};

} // namespace fire
