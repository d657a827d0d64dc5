#include "core/personnelpicker/PersonnelListSql.h"

#include "platform/data/LikePattern.h"
#include "platform/data/Query.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace fire {

namespace {

// The name boxes take no more than the columns hold.
constexpr int firstNameLength = 30;
constexpr int lastNameLength = 50;

// Collects conditions and the values of their parameters in the order they are added.
class Conditions {
public:
    void add(const QString& condition, const QString& param, const QVariant& value)
    {
        text_ << condition;
        values_.append({param, value});
    }
    void addFixed(const QString& condition) { text_ << condition; }

    QString where() const
    {
        return text_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + text_.join(u" AND ");
    }
    void bind(Query& query) const
    {
        for (const auto& [param, value] : values_)
            query.paramByName(param).setValue(value);
    }

private:
    QStringList text_;
    QList<QPair<QString, QVariant>> values_;
};

// Names are kept as typed and searched as typed, so both are compared in capitals.
void addBeginsWith(Conditions& conditions, const QString& column, const QString& param,
                   const QString& typed, int maxTyped)
{
    if (!typed.isEmpty())
        conditions.add(LikePattern::beginsWithAnyCase(column, param, maxTyped), param,
                       typed.left(maxTyped));
}

void addEqual(Conditions& conditions, const QString& column, const QString& param,
              const QString& typed)
{
    if (!typed.isEmpty())
        conditions.add(column + QStringLiteral(" = :") + param, param, typed);
}

// Personnel number, first name, last name, FDID, shift (register only) and company, each
// when given, in this order.
void addPersonCriteria(Conditions& conditions, const PersonnelCriteria& criteria, bool withShift)
{
    addEqual(conditions, QStringLiteral("PERSONNELNO"), QStringLiteral("PERSONNELNO"),
             criteria.PersonnelNo);
    addBeginsWith(conditions, QStringLiteral("FIRST_NAME"), QStringLiteral("FIRST_NAME"),
                  criteria.FirstName, firstNameLength);
    addBeginsWith(conditions, QStringLiteral("LAST_NAME"), QStringLiteral("LAST_NAME"),
                  criteria.LastName, lastNameLength);
    addEqual(conditions, QStringLiteral("FDID"), QStringLiteral("FDID"), criteria.FDID);
    if (withShift)
        addEqual(conditions, QStringLiteral("SHIFTCDE"), QStringLiteral("SHIFTCDE"),
                 criteria.Shift);
    addEqual(conditions, QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_ID"),
             criteria.Company);
}

void run(Query& query, const QString& select, const Conditions& conditions, PersonnelSort sort)
{
    query.close();
    query.setSql(select + conditions.where() + QStringLiteral(" ORDER BY ") +
                 PersonnelListSql::orderBy(sort));
    conditions.bind(query);
}

} // namespace

QString PersonnelListSql::orderBy(PersonnelSort sort)
{
    switch (sort) {
    case PersonnelSort::FirstName:
        return QStringLiteral("FDID, FIRST_NAME");
    case PersonnelSort::PersonnelNo:
        return QStringLiteral("FDID, PERSONNELNO");
    case PersonnelSort::Shift:
        return QStringLiteral("FDID, SHIFTCDE");
    case PersonnelSort::Company:
        return QStringLiteral("FDID, COMPANY_ID");
    case PersonnelSort::FDID:
        return QStringLiteral("FDID");
    case PersonnelSort::LastName:
        break;
    }
    return QStringLiteral("FDID, LAST_NAME, FIRST_NAME, MIDDLE_NAME");
}

void PersonnelListSql::prepareRoster(Query& query, const PersonnelCriteria& criteria,
                                     PersonnelSort sort)
{
    // FDID, shift and company are the roster's, not the person's.
    const QString select = QStringLiteral(
        "SELECT * FROM (SELECT R.FDID, R.ROSTER_DATE, R.SHIFTCDE, R.COMPANY_ID, E.ABSENT, "
        "E.EMPLOYEE_ID, P.PERSONNELNO, P.NAME_ID, N.LAST_NAME, N.FIRST_NAME, N.MIDDLE_NAME, "
        "CAST('F' AS CHAR(1)) AS STATUS FROM ROSTER R "
        "LEFT JOIN ROSTER_EMPLOYEE E ON E.ROSTER_ID = R.ROSTER_ID "
        "LEFT JOIN PERSONNEL P ON P.ID = E.EMPLOYEE_ID "
        "LEFT JOIN NAME N ON N.NAME_ID = P.NAME_ID) L");
    Conditions conditions;
    if (criteria.RosterDate.isValid())
        conditions.add(QStringLiteral("CAST(ROSTER_DATE AS DATE) = :ROSTER_DATE AND "
                                      "(ABSENT IS NULL OR ABSENT <> 'Y')"),
                       QStringLiteral("ROSTER_DATE"), criteria.RosterDate);
    addPersonCriteria(conditions, criteria, false);
    run(query, select, conditions, sort);
}

void PersonnelListSql::prepareRegister(Query& query, const PersonnelCriteria& criteria,
                                       PersonnelSort sort, bool volunteersOnly)
{
    // The view reads every member, then its name: no index on the names can serve it. A
    // typed last name reads the names through the index of their capitals, then their
    // members (the outer join holds the engine to that order). A member without a NAME row
    // has no last name to match, so none is lost.
    const QString members =
        criteria.LastName.isEmpty()
            ? QStringLiteral("VIEWPERSONNEL")
            : QStringLiteral("(SELECT P.ID AS PERSONNELID, P.PERSONNELNO, P.STATUSCDE, "
                             "N.LAST_NAME, N.FIRST_NAME, N.MIDDLE_NAME, P.SHIFTCDE, P.FDID, "
                             "P.COMPANY_ID FROM NAME N LEFT JOIN PERSONNEL P ON P.NAME_ID = "
                             "N.NAME_ID WHERE P.ID IS NOT NULL) V");
    const QString select =
        QStringLiteral("SELECT PERSONNELID, PERSONNELNO, STATUSCDE, LAST_NAME, FIRST_NAME, "
                       "MIDDLE_NAME, SHIFTCDE, FDID, COMPANY_ID, CASE STATUSCDE WHEN '1' THEN "
                       "'F' WHEN '2' THEN 'R' WHEN '3' THEN 'T' WHEN '4' THEN 'V' END AS STATUS "
                       "FROM ") +
        members;
    Conditions conditions;
    if (volunteersOnly)
        conditions.addFixed(QStringLiteral("STATUSCDE = '4'"));
    addPersonCriteria(conditions, criteria, true);
    if (!criteria.AllPersonnel)
        conditions.addFixed(QStringLiteral("STATUSCDE IN ('1', '4')"));
    run(query, select, conditions, sort);
}

} // namespace fire
