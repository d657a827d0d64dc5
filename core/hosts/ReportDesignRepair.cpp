/*
 * Takes out of a saved design, in place, whatever names a view or column that the catalogue no
 * longer has. A missing view empties the whole design at once. Otherwise one shared test runs over
 * the columns, conditions, groups, totals and order in turn and gathers the missing names for a
 * single message.
 */
#include "core/hosts/ReportDesignRepair.h"

#include <algorithm>

namespace fire {

namespace {

template <typename T, typename Missing> void dropWhere(std::vector<T>& items, Missing missing)
{
    items.erase(std::remove_if(items.begin(), items.end(), missing), items.end());
}

} // namespace

QString ReportDesignRepair::repair(ReportDesign& design, const ReportViewCatalogue& catalogue)
{
    if (design.view.isEmpty())
        return {};
    const ReportView* view = catalogue.view(design.view);
    if (!view) {
        // Copied before the clear below, as the message still has to name the view.
        const QString name = design.view;
        design.view.clear();
        design.columns.clear();
        design.conditions.clear();
        design.groups.clear();
        design.order.clear();
        return QStringLiteral("The view %1 that this report reads does not exist any more, or "
                              "is not offered for reports. Its columns, conditions, groups and "
                              "order have been removed from the report.")
            .arg(name);
    }
    QStringList missing;
    // Besides answering, this notes the name, once per spelling, so a column used by both a
    // condition and the order appears once in the message.
    const auto lacks = [&](const QString& column) {
        if (view->column(column))
            return false;
        if (!missing.contains(column))
            missing << column;
        return true;
    };
    dropWhere(design.columns, [&](const ReportDesignColumn& c) { return lacks(c.name); });
    dropWhere(design.conditions, [&](const ReportDesignCondition& c) { return lacks(c.column); });
    dropWhere(design.groups, [&](const ReportDesignGroup& g) { return lacks(g.column); });
    // A group whose own column still exists outlives its total column: it goes on grouping and
    // only stops totalling.
    for (ReportDesignGroup& g : design.groups)
        if (g.hasTotal && lacks(g.totalColumn)) {
            g.hasTotal = false;
            g.totalColumn.clear();
        }
    dropWhere(design.order, [&](const ReportDesignOrder& o) { return lacks(o.column); });
    if (missing.isEmpty())
        return {};
    return QStringLiteral("The view %1 has no column %2. The parts of the report that named %3 "
                          "have been removed.")
        .arg(view->name, missing.join(QStringLiteral(", ")),
             missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

} // namespace fire
