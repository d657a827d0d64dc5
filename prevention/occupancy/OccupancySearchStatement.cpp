#include "prevention/occupancy/OccupancySearchStatement.h"

#include "platform/data/LikePattern.h"

namespace fire {

const QStringList OccupancySearchStatement::OrderNames = {
    QStringLiteral("Creation Date"), QStringLiteral("Business Name"), QStringLiteral("Street Name"),
    QStringLiteral("Most Recent")};

int OccupancySearchStatement::OrderIndex(const QString& text)
{
    return static_cast<int>(OrderNames.indexOf(text));
}

OccupancySearchStatement OccupancySearchStatement::Build(const OccupancySearchCriteria& criteria,
                                                         int order)
{
    OccupancySearchStatement statement;
    // Only a named business can match a business name: that search reads the named
    // occupancies from the name index instead of every occupancy and bare location.
    // A street search without one reads from the location's street index likewise.
    const bool byBusiness = !criteria.BusinessName.isEmpty();
    const bool byStreet = !criteria.StreetNo.trimmed().isEmpty() ||
                          !criteria.StreetName.isEmpty() || !criteria.AptNo.isEmpty();
    statement.lines << (byBusiness ? QStringLiteral("SELECT * FROM VIEWNAMEDOCCUPANCY ")
                        : byStreet ? QStringLiteral("SELECT * FROM VIEWLOCATEDOCCUPANCY ")
                                   : QStringLiteral("SELECT * FROM VIEWLOCOCCUPANCY "));
    bool first = true;
    const auto introduce = [&]() {
        statement.lines << (first ? QStringLiteral("WHERE ") : QStringLiteral("AND "));
        first = false;
    };
    // A typed text of at most the column's size, whatever the case it was typed or kept in.
    // STARTING WITH is served by the index computed by the column in capitals, and the typed
    // text matches itself ('%' and '_' are no wildcards).
    const auto beginsWith = [&](const QString& typed, const char* column, const char* param,
                                int size) {
        if (typed.isEmpty())
            return;
        introduce();
        statement.lines << QLatin1Char('(') +
                               LikePattern::beginsWithAnyCase(QLatin1String(column),
                                                              QLatin1String(param), size) +
                               QLatin1Char(')');
        statement.params << qMakePair(QLatin1String(param), QVariant(typed.left(size)));
    };

    if (byBusiness) {
        // The business name's condition brings its own WHERE, compared as the others are.
        statement.lines << QStringLiteral("WHERE ( ") +
                               LikePattern::beginsWithAnyCase(QStringLiteral("DBA_DBA"),
                                                              QStringLiteral("DBA"), 50) +
                               QStringLiteral(" )");
        statement.params << qMakePair(QStringLiteral("DBA"),
                                      QVariant(criteria.BusinessName.left(50)));
        first = false;
    }
    const QString streetNo = criteria.StreetNo.trimmed();
    bool digits = false;
    const qlonglong number = streetNo.toLongLong(&digits);
    if (digits && number >= 0 && number <= 2147483647) {
        introduce();
        statement.lines << QStringLiteral("(PRIMARY_STREET_NUMBER = :STREETNO)");
        statement.params << qMakePair(QStringLiteral("STREETNO"),
                                      QVariant(static_cast<int>(number)));
    } else if (!streetNo.isEmpty()) {
        // A number with letters ("12A") is searched as typed against the number's text: it
        // finds no stored number, rather than being left out and listing everything.
        introduce();
        statement.lines << QStringLiteral(
            "(CAST(PRIMARY_STREET_NUMBER AS VARCHAR(11)) = :STREETNO)");
        statement.params << qMakePair(QStringLiteral("STREETNO"), QVariant(streetNo.left(11)));
    }
    beginsWith(criteria.StreetName, "STREET_NAME", "STREETNAME", 30);
    beginsWith(criteria.StreetType, "STREET_SUFFIX", "SUFFIX", 4);
    beginsWith(criteria.City, "CITY", "CITY", 40);
    beginsWith(criteria.AptNo, "UNIT_NUMBER", "APTNO", 10);

    switch (order) {
    case 1:
        statement.lines << QStringLiteral(" ORDER BY DBA_DBA  ;");
        break;
    case 2:
        statement.lines << QStringLiteral(" ORDER BY STREET_NAME, PRIMARY_STREET_NUMBER  ;");
        break;
    case 3:
        statement.lines << QStringLiteral(" ORDER BY OCCUP_ID DESC  ;");
        break;
    default:
        statement.lines << QStringLiteral(" ;");
        break;
    }
    return statement;
}

} // namespace fire
