#include "incidents/e911/E911SearchStatement.h"

#include <QDateTime>

namespace fire {

const QString E911SearchStatement::RecordView = QStringLiteral("VIEWE911");
const QString E911SearchStatement::DetailView = QStringLiteral("VIEWE911WDETAILS");
const QString E911SearchStatement::InitialOrder =
    QStringLiteral("ORDER BY DATEOFALARM, CALL_STREET_NAME");

namespace {

// Long enough for any pattern typed into a search box, so a parameter is not held to its
// column's size.
const QString patternCast = QStringLiteral("CAST(:%1 AS VARCHAR(100))");

QString paramName(const char* base, qsizetype index)
{
    return QString::fromLatin1(base) + QString::number(index);
}

// What every value a LIKE pattern matches begins with: the text before its first wildcard.
QString fixedPrefix(const QString& pattern)
{
    qsizetype end = 0;
    while (end < pattern.size() && pattern.at(end) != QLatin1Char('%') &&
           pattern.at(end) != QLatin1Char('_'))
        ++end;
    return pattern.left(end);
}

QVariant timestamp(const QString& text)
{
    const QDateTime moment =
        QDateTime::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    return moment.isValid() ? QVariant(moment) : QVariant(text);
}

} // namespace

void E911SearchStatement::ClearCriteria()
{
    for (QStringList* list :
         {&Streets, &DateRange, &Businesses, &PrimaryUnits, &ReportNumbers, &Units})
        list->clear();
}

QString E911SearchStatement::BareSelect() const
{
    return QStringLiteral("SELECT * from ") + View + QLatin1Char(' ');
}

QString E911SearchStatement::Sql() const
{
    // The street in capitals, as the record keeps it for the search; the pattern's fixed
    // beginning as well, which the index of that street can serve.
    const QString likeStreet = QStringLiteral("(CALL_STREET_NAME LIKE ") + patternCast +
                               QStringLiteral(" AND CALL_STREET_NAME STARTING WITH ") +
                               patternCast.arg(QStringLiteral("%1_PREFIX")) + QLatin1Char(')');
    const auto ored = [](const QStringList& entries, const char* param, const QString& condition) {
        QStringList conditions;
        for (qsizetype i = 0; i < entries.size(); ++i)
            conditions << condition.arg(paramName(param, i));
        return QLatin1Char('(') + conditions.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };
    // The view's rows of the keys a select finds. The outer join keeps the engine from
    // starting at the records in the order chosen instead; the keys' side offers only its
    // key, so the view's columns keep their plain names.
    const auto startFrom = [this](const QString& keys, const char* key, const char* viewKey) {
        return QStringLiteral("SELECT V.* from (") + keys + QStringLiteral(") K LEFT JOIN ") +
               View + QStringLiteral(" V ON V.") + QLatin1String(viewKey) +
               QStringLiteral(" = K.") + QLatin1String(key) + QLatin1Char(' ');
    };
    const QString reportNumbers = ored(ReportNumbers, "REPORTNO", QStringLiteral("REPORTNO = :%1"));
    QString sql = BareSelect();
    QStringList groups;
    if (!Businesses.isEmpty()) {
        // A name holding the text can lie anywhere in the records' order: the names of
        // businesses are searched first and each one's records read by its key. Names are
        // kept as typed, so both sides are compared in capitals.
        sql = startFrom(
            QStringLiteral("SELECT NAME_ID FROM NAME WHERE DBA >= '' AND ") +
                ored(Businesses, "DBA",
                     QStringLiteral("UPPER(DBA) LIKE UPPER(") + patternCast + QLatin1Char(')')),
            "NAME_ID", "BUSINESS_ID");
        groups << QStringLiteral("V.ID IS NOT NULL");
    } else if (!ReportNumbers.isEmpty()) {
        // A report number finds a record or two: read them by the number, then sort them.
        sql = startFrom(QStringLiteral("SELECT ID FROM E911 WHERE ") + reportNumbers, "ID", "ID");
        groups << QStringLiteral("V.ID IS NOT NULL");
    }
    if (!Streets.isEmpty())
        groups << ored(Streets, "STREET", likeStreet);
    if (DateRange.size() == 2)
        groups << QStringLiteral("(DATEOFALARM >= :DATEFROM AND DATEOFALARM <= :DATETO)");
    if (!PrimaryUnits.isEmpty())
        groups << ored(PrimaryUnits, "PRIMARYUNIT", QStringLiteral("PRIMARY_UNIT = :%1"));
    if (!ReportNumbers.isEmpty() && !Businesses.isEmpty())
        groups << reportNumbers;
    if (!Units.isEmpty())
        groups << ored(Units, "UNIT", QStringLiteral("UNIT = :%1"));
    if (!groups.isEmpty())
        sql += QStringLiteral("WHERE ") + groups.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    return sql + Order;
}

QVariantMap E911SearchStatement::Params() const
{
    QVariantMap params;
    const auto add = [&params](const QStringList& entries, const char* param,
                               const QString& prefix = {}) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            params.insert(paramName(param, i), prefix + entries.at(i));
    };
    for (qsizetype i = 0; i < Streets.size(); ++i) {
        const QString street = Streets.at(i).toUpper();
        params.insert(paramName("STREET", i), street);
        params.insert(paramName("STREET", i) + QStringLiteral("_PREFIX"), fixedPrefix(street));
    }
    add(Businesses, "DBA", QStringLiteral("%"));
    add(PrimaryUnits, "PRIMARYUNIT");
    add(ReportNumbers, "REPORTNO");
    add(Units, "UNIT");
    if (DateRange.size() == 2) {
        params.insert(QStringLiteral("DATEFROM"), timestamp(DateRange.at(0)));
        params.insert(QStringLiteral("DATETO"), timestamp(DateRange.at(1)));
    }
    return params;
}

} // namespace fire
