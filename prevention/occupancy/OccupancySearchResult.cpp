/*
 * Presents occupancy search rows as a paged grid in which two columns appear as check boxes. The
 * table resultColumns sets the order, titles and widths, and both the constructor and the static
 * lookups read it; data() replaces the stored text of the two columns and passes the rest to the
 * base class.
 */
#include "prevention/occupancy/OccupancySearchResult.h"

#include <array>

namespace fire {

namespace {

struct ResultColumn {
    const char* field;
    const char* title;
    int width;
};

constexpr std::array<ResultColumn, 7> resultColumns{{
    {"DBA_DBA", "Business Name", 22},
    {"FULLADDRESS", "Full Address", 22},
    {"CITY", "City", 14},
    {"ZIP_CODE", "Zip Code", 7},
    {"ITEMEXISTS", "Pre-Plan", 8},
    {"BUSINESSSTATUS", "Old", 4},
    {"OCCUP_ID", "ReportID", 7},
}};

// Positions of ITEMEXISTS and BUSINESSSTATUS in resultColumns; they must change when its rows are
// moved.
constexpr int preplanColumn = 4;
constexpr int oldColumn = 5;

QList<PagedQueryResult::GridColumn> gridColumns()
{
    QList<PagedQueryResult::GridColumn> columns;
    for (const ResultColumn& column : resultColumns)
        columns.append({QLatin1String(column.field), QLatin1String(column.title)});
    return columns;
}

} // namespace

OccupancySearchResult::OccupancySearchResult(QObject* parent)
    : PagedQueryResult(gridColumns(), parent)
{
}

int OccupancySearchResult::ColumnOf(const QString& field)
{
    for (size_t i = 0; i < resultColumns.size(); ++i)
        if (field == QLatin1String(resultColumns[i].field))
            return static_cast<int>(i);
    return -1;
}

// A column outside the table throws std::out_of_range, so the -1 of ColumnOf must not be passed
// on.
int OccupancySearchResult::WidthOf(int column)
{
    return resultColumns.at(static_cast<size_t>(column)).width;
}

QVariant OccupancySearchResult::data(const QModelIndex& index, int role) const
{
    const int column = index.column();
    if (column != preplanColumn && column != oldColumn)
        return PagedQueryResult::data(index, role);
    // Read from the base class, as this override gives no display text for these columns.
    const QVariant stored = PagedQueryResult::data(index, Qt::DisplayRole);
    // A null ITEMEXISTS reads as 0 and stays unticked; " Yes " ticks the other column, "yes" does
    // not.
    const bool ticked = column == preplanColumn
                            ? stored.toInt() == 1
                            : stored.toString().trimmed() == QLatin1String("Yes");
    if (role == Qt::CheckStateRole)
        return ticked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole)
        return QVariant();
    return PagedQueryResult::data(index, role);
}

} // namespace fire
