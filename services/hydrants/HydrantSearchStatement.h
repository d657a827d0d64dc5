#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace fire {

// The hydrant search's statement for one option and one typed text: SQL with named
// parameters and their values; nothing typed is ever part of the text.
struct HydrantSearchStatement {
    // The options of the search dialog, in the order it lists them; None: nothing chosen.
    enum Option { None = -1, HydrantNumber = 0, LocationDescription = 1, DistrictNumber = 2 };

    QString sql;
    QList<QPair<QString, QVariant>> params;
    // The text cannot match anything (a district number that is not a whole number): the
    // search lists nothing and runs no statement.
    bool matchesNothing = false;

    // The options' captions, as the dialog lists them.
    static QStringList OptionCaptions();
    // The column an option searches; empty for no option.
    static QString SearchedColumn(int option);
    // The view the search reads.
    static QString SearchedView() { return QStringLiteral("HYDRANTS_VIEW"); }
    // "Begins with" as STARTING WITH, so that a typed %, _ or quote matches itself and the
    // column's index serves it; an empty text lists every hydrant in the column's order; no
    // option lists every hydrant unordered.
    static HydrantSearchStatement Build(int option, const QString& text);
};

} // namespace fire
