/*
 * Translates a report design into one SELECT on a view, with its parameters. The constructor does
 * the checking and the work: it resolves column names against the view, gathers the selected
 * columns, turns conditions into SQL through condition and bindValue, and collects the sort order;
 * sql afterwards just joins the pieces. The values of conditions stay out of the SQL text: they go
 * into parameters_, under names the statement refers to. A design that does not fit the view
 * raises ReportError, so no half-built object comes to be.
 */
#include "core/hosts/ReportDesignQuery.h"

#include "platform/report/ReportError.h"

#include <QDate>
#include <QRegularExpression>

namespace fire {

namespace {

using Kind = ReportViewColumn::Kind;
using Op = ReportDesignCondition::Operator;

// Lower bound for the length a text parameter is cast to; a longer column raises it.
constexpr int longestText = 1000;

// A quote inside a name is doubled, as SQL asks: A"B becomes "A""B".
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// V is the alias sql gives the view.
QString columnSql(const QString& name)
{
    return QStringLiteral("V.") + quoted(name);
}

bool datelike(const ReportViewColumn& c)
{
    return c.kind == Kind::Date || c.kind == Kind::Timestamp;
}

// Kinds other than dates and integers are passed as text.
ReportParameter::Type parameterType(const ReportViewColumn& c)
{
    if (datelike(c))
        return ReportParameter::Type::Date;
    if (c.kind == Kind::Integer)
        return ReportParameter::Type::Integer;
    return ReportParameter::Type::Text;
}

// A date as staff type it, MM/DD/YYYY, or as the file keeps it.
QDate typedDate(const QString& text)
{
    // Month comes before day, so 3/7/2024 is 7 March; text that fits neither form gives an invalid
    // date.
    for (const QString& format : {QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid())
            return date;
    }
    return {};
}

} // namespace

ReportDesignQuery::ReportDesignQuery(const ReportDesign& design, const ReportView& view)
    : design_(design), view_(view)
{
    if (design.columns.empty())
        throw ReportError(QStringLiteral("Choose at least one column for the report."));
    // Adds a column once, under the view's own spelling, however many times it is named; group and
    // total columns need to be selected too, since the report's bands read them.
    const auto select = [&](const QString& name) {
        const QString upper = column(name).name;
        if (!selected_.contains(upper))
            selected_ << upper;
    };
    for (const ReportDesignColumn& c : design.columns)
        select(c.name);
    for (const ReportDesignGroup& g : design.groups) {
        select(g.column);
        if (g.hasTotal) {
            if (g.totalColumn.isEmpty() || !column(g.totalColumn).numeric())
                throw ReportError(QStringLiteral("The total of the group on %1 needs a numeric "
                                                 "column.")
                                      .arg(g.column));
            select(g.totalColumn);
        }
    }
    // Conditions are numbered from 1 in their own order, which gives the fixed parameters their
    // names.
    for (std::size_t i = 0; i < design.conditions.size(); ++i)
        where_ << condition(design.conditions[i], int(i) + 1);
    // The rows come in group order, then in the order chosen.
    for (const ReportDesignGroup& g : design.groups)
        orderBy_ << columnSql(column(g.column).name);
    for (const ReportDesignOrder& o : design.order)
        orderBy_ << columnSql(column(o.column).name) +
                        (o.descending ? QStringLiteral(" DESC") : QString());
}

const ReportViewColumn& ReportDesignQuery::column(const QString& name) const
{
    const ReportViewColumn* c = view_.column(name);
    if (!c)
        throw ReportError(
            QStringLiteral("The view %1 has no column %2.").arg(view_.name, name.trimmed()));
    return *c;
}

// A firstRows of 0 or less sets no limit. With 10, a column CITY of a view CALLS and neither
// conditions nor order, the result is SELECT FIRST 10 V."CITY" FROM "CALLS" V.
QString ReportDesignQuery::sql(int firstRows) const
{
    QStringList columns;
    for (const QString& name : selected_)
        columns << columnSql(name);
    QString text = QStringLiteral("SELECT ");
    if (firstRows > 0)
        text += QStringLiteral("FIRST %1 ").arg(firstRows);
    text += columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(view_.name) +
            QStringLiteral(" V");
    // A row must meet every condition; there is no way to join them by OR.
    if (!where_.isEmpty())
        text += QStringLiteral(" WHERE ") + where_.join(QStringLiteral(" AND "));
    if (!orderBy_.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy_.join(QStringLiteral(", "));
    return text;
}

QString ReportDesignQuery::condition(const ReportDesignCondition& c, int index)
{
    const ReportViewColumn& info = column(c.column);
    const bool text = info.kind == Kind::Text;
    // A date and time column is compared by its day, as a date range is meant.
    const QString lhs = info.kind == Kind::Timestamp
                            ? QStringLiteral("CAST(%1 AS DATE)").arg(columnSql(info.name))
                            : columnSql(info.name);
    if ((c.op == Op::BeginsWith || c.op == Op::Contains) && !text)
        throw ReportError(QStringLiteral("\"%1\" suits text columns only, and %2 is none.")
                              .arg(ReportDesignCondition::caption(c.op), info.name));
    // The second condition gets VALUE_2, and a between in its place VALUE_2_FROM and VALUE_2_TO,
    // so that both ends have names of their own.
    const QString fixed = QStringLiteral("VALUE_%1").arg(index);
    switch (c.op) {
    case Op::IsEmpty:
        // For text an empty string counts as empty just as NULL does; other kinds have NULL alone.
        return text ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(lhs)
                    : QStringLiteral("%1 IS NULL").arg(lhs);
    case Op::IsNotEmpty:
        return text ? QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(lhs)
                    : QStringLiteral("%1 IS NOT NULL").arg(lhs);
    case Op::Between: {
        // In this order: the parameters are asked as they are listed.
        const QString from = bindValue(c.value, info, fixed + QStringLiteral("_FROM"));
        const QString to = bindValue(c.to, info, fixed + QStringLiteral("_TO"));
        return QStringLiteral("%1 BETWEEN %2 AND %3").arg(lhs, from, to);
    }
    case Op::BeginsWith:
        return QStringLiteral("%1 STARTING WITH %2").arg(lhs, bindValue(c.value, info, fixed));
    case Op::Contains:
        return QStringLiteral("%1 CONTAINING %2").arg(lhs, bindValue(c.value, info, fixed));
    default:
        // The remaining six operators have captions that are SQL operators themselves.
        return QStringLiteral("%1 %2 %3")
            .arg(lhs, ReportDesignCondition::caption(c.op), bindValue(c.value, info, fixed));
    }
}

QString ReportDesignQuery::bindValue(const ReportDesignValue& value, const ReportViewColumn& column,
                                     const QString& fixedName)
{
    ReportParameter p;
    p.type = parameterType(column);
    if (value.asked) {
        static const QRegularExpression valid(QStringLiteral("^[A-Z][A-Z0-9_]{0,30}$"));
        p.name = value.parameter.trimmed().toUpper();
        // Names beginning with VALUE_ are kept for fixed values, so an asked name cannot meet one;
        // city_1 is accepted as CITY_1.
        if (!valid.match(p.name).hasMatch() || p.name.startsWith(QLatin1String("VALUE_")))
            throw ReportError(QStringLiteral("The parameter name \"%1\" of the condition on %2 "
                                             "must begin with a letter and hold only letters, "
                                             "digits and \"_\" (not \"VALUE_\").")
                                  .arg(value.parameter, column.name));
        p.prompt = value.prompt.trimmed().isEmpty() ? p.name : value.prompt.trimmed();
    } else {
        p.name = fixedName;
        p.asked = false;
        const QString text = value.text;
        if (p.type == ReportParameter::Type::Date) {
            const QDate date = typedDate(text);
            if (!date.isValid())
                throw ReportError(QStringLiteral("The value \"%1\" of the condition on %2 is not "
                                                 "a date (MM/DD/YYYY).")
                                      .arg(text, column.name));
            p.defaultValue = date;
        } else if (p.type == ReportParameter::Type::Integer) {
            bool ok = false;
            // Spaces around the number are allowed, but empty text is refused.
            const int number = text.trimmed().toInt(&ok);
            if (!ok)
                throw ReportError(QStringLiteral("The value \"%1\" of the condition on %2 is not "
                                                 "a whole number.")
                                      .arg(text, column.name));
            p.defaultValue = number;
        } else {
            // Text is kept untrimmed, as spaces may be part of what is compared.
            p.defaultValue = text;
        }
    }
    // Each use needs a parameter of its own: two conditions that both ask for CITY are refused, as
    // is a between asking one name twice.
    for (const ReportParameter& other : parameters_)
        if (other.name == p.name)
            throw ReportError(QStringLiteral("The parameter %1 is named twice.").arg(p.name));
    parameters_.push_back(p);
    // A text is compared at one length whatever its value, so a value longer than its column
    // matches nothing rather than failing, and the statement stays the same.
    if (column.kind == Kind::Text)
        return QStringLiteral("CAST(:%1 AS VARCHAR(%2))")
            .arg(p.name)
            .arg(std::max(column.length, longestText));
    return QLatin1Char(':') + p.name;
}

} // namespace fire
