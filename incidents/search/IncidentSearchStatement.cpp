#include "incidents/search/IncidentSearchStatement.h"

#include "incidents/search/IncidentSearchOrdering.h"
#include "incidents/search/IncidentSearchPlan.h"

#include <QStringList>

namespace fire {

namespace {

// One group of alternatives: "(A OR B)", each entry a parameter named prefix + its number.
class Group {
public:
    Group(IncidentSearchStatement& statement, QStringList& groups)
        : statement_(statement), groups_(groups)
    {
    }
    void add(const QStringList& values, const QString& prefix, const QString& condition)
    {
        QStringList alternatives;
        for (int i = 0; i < values.size(); ++i) {
            const QString param = prefix + QString::number(i + 1);
            alternatives << condition.arg(param);
            statement_.params.append({param, values.at(i)});
        }
        if (!alternatives.isEmpty())
            groups_ << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) +
                           QLatin1Char(')');
    }

private:
    IncidentSearchStatement& statement_;
    QStringList& groups_;
};

} // namespace

QString IncidentSearchStatement::Bare(const QString& view)
{
    return QStringLiteral("SELECT * from ") + view + QLatin1Char(' ');
}

IncidentSearchStatement IncidentSearchStatement::Build(const QString& view,
                                                       const IncidentSearchCriteria& criteria,
                                                       int ordering)
{
    IncidentSearchStatement statement;
    QStringList groups;
    Group group(statement, groups);
    // "Begins with" as STARTING WITH: the typed text matches itself (no wildcards in it),
    // and unlike a LIKE parameter it is served by the street index. The search table keeps
    // the street in capitals, so the criterion is taken in capitals too.
    QStringList streets;
    for (const QString& street : criteria.streets)
        streets << street.toUpper();
    group.add(streets, QStringLiteral("STREET"), QStringLiteral("STREET_NAME STARTING WITH :%1"));
    if (criteria.hasDates) {
        groups << QStringLiteral("(ALARMDATE >= :BEGINDATE AND ALARMDATE <= :ENDDATE)");
        // An empty picker is no date: compared with null, the range matches nothing.
        const auto dateOrNull = [](const QDateTime& date) {
            return date.isValid() ? QVariant(date) : QVariant();
        };
        statement.params.append({QStringLiteral("BEGINDATE"), dateOrNull(criteria.beginDate)});
        statement.params.append({QStringLiteral("ENDDATE"), dateOrNull(criteria.endDate)});
    }
    group.add(criteria.types, QStringLiteral("TYPE"), QStringLiteral("INCIDENTTYPE = :%1"));
    group.add(criteria.incidentNumbers, QStringLiteral("INCIDENTNO"),
              QStringLiteral("INCIDENTNO = :%1"));
    group.add(criteria.departments, QStringLiteral("FDID"), QStringLiteral("FDID = :%1"));

    statement.sql = Bare(view);
    if (!groups.isEmpty())
        statement.sql +=
            QStringLiteral("WHERE ") + groups.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    statement.sql += IncidentSearchOrdering::Clause(ordering);
    statement.plan = IncidentSearchPlan::For(view, criteria, ordering);
    if (!statement.plan.isEmpty())
        statement.planOrder = IncidentSearchPlan::OrderFor(criteria, ordering);
    return statement;
}

QString IncidentSearchStatement::runnable() const
{
    if (plan.isEmpty())
        return sql;
    const qsizetype ordering = sql.lastIndexOf(QStringLiteral("ORDER BY "));
    return sql.left(ordering) + plan + (planOrder.isEmpty() ? sql.mid(ordering) : planOrder);
}

QString IncidentSearchStatement::Count(const IncidentSearchKind& kind)
{
    const QString all = QStringLiteral("SELECT COUNT(*) FROM INCIDENT_SEARCH");
    if (kind.moduleColumn.isEmpty())
        return all;
    // Every module row is keyed by a base row, and every base row has its search row, which
    // tells whether the exposure holds a row of the kind's module: one pass over the search
    // table, however many module rows there are.
    return all + QStringLiteral(" WHERE ") + kind.moduleColumn + QStringLiteral(" = 1");
}

} // namespace fire
