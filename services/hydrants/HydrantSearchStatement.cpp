/*
 * Turns a search option and typed text into a parameterized query on the hydrant view. One table
 * drives the captions, the searched column and the kind of comparison, and the option number is
 * the index into it, so its rows must keep the order of the Option enum.
 */
#include "services/hydrants/HydrantSearchStatement.h"

#include "platform/data/LikePattern.h"

#include <iterator>
#include <QStringList>

namespace fire {

namespace {

const char* const hydrantSearchSelect =
    "SELECT HYDRANT_ID,HYDRANT_NO,DISTRICT_ID,LOCATION_DESCRIPTION FROM HYDRANTS_VIEW";

// Each option's caption, column and whether the text begins the column or is its number.
struct SearchColumn {
    const char* caption;
    const char* column;
    bool beginsWith;
    // Used only by the begins-with search, so the numeric district row leaves it at 0.
    int size; // the longest text the column holds
};

// clang-format off
const SearchColumn searchColumns[] = {
    {"Hydrant Number", "HYDRANT_NO", true, 20},
    {"Location Description", "LOCATION_DESCRIPTION", true, 50},
    {"District Number", "DISTRICT_ID", false, 0},
};
// clang-format on

} // namespace

QStringList HydrantSearchStatement::OptionCaptions()
{
    QStringList captions;
    for (const SearchColumn& column : searchColumns)
        captions << QString::fromLatin1(column.caption);
    return captions;
}

QString HydrantSearchStatement::SearchedColumn(int option)
{
    // Valid options are 0 to 2 here; None (-1) and 3 both give an empty name.
    if (option < 0 || option >= static_cast<int>(std::size(searchColumns)))
        return QString();
    return QString::fromLatin1(searchColumns[option].column);
}

HydrantSearchStatement HydrantSearchStatement::Build(int option, const QString& text)
{
    HydrantSearchStatement statement;
    statement.sql = QString::fromLatin1(hydrantSearchSelect);
    if (option < 0 || option >= static_cast<int>(std::size(searchColumns)))
        return statement;
    const SearchColumn& searched = searchColumns[option];
    const QString column = QString::fromLatin1(searched.column);
    if (!text.isEmpty()) {
        if (searched.beginsWith) {
            statement.sql +=
                QStringLiteral(" WHERE ") +
                LikePattern::beginsWithAnyCase(column, QStringLiteral("TEXT"), searched.size);
            statement.params.append({QStringLiteral("TEXT"), text});
        } else {
            // " 12 " is trimmed and searches for 12. "12a", or blanks alone, fails to convert, so
            // matchesNothing is set and the parameter is 0; callers must look at the flag before
            // running the statement.
            bool whole = false;
            const int number = text.trimmed().toInt(&whole);
            if (!whole)
                statement.matchesNothing = true;
            statement.sql += QStringLiteral(" WHERE ") + column + QStringLiteral(" = :NUMBER");
            statement.params.append({QStringLiteral("NUMBER"), number});
        }
    }
    // District option with text "7" ends as WHERE DISTRICT_ID = :NUMBER ORDER BY DISTRICT_ID; with
    // no text only the ordering is added.
    statement.sql += QStringLiteral(" ORDER BY ") + column;
    return statement;
}

} // namespace fire
