/*
 * Turns a report design into JSON and back, so that what toJson writes fromJson can read again.
 * Two name tables serve both directions for formats and total functions, and the captions of the
 * operators do the same for conditions. Reading is lenient about what is absent, which takes a
 * default, but an unknown format, function or operator raises ReportError and no design is
 * returned. The title is not part of this JSON, so a design read back has an empty one.
 */
#include "core/hosts/ReportDesign.h"

#include "platform/report/ReportError.h"

#include <QJsonArray>

namespace fire {

namespace {

using Op = ReportDesignCondition::Operator;
using Format = ReportElement::Format;
using Aggregate = ReportElement::Aggregate;

// These names are what saved reports hold; changing one makes the designs that use the old name
// raise an error in valueOf.
const std::vector<std::pair<Format, const char*>> formats{{Format::Plain, "plain"},
                                                          {Format::Date, "date"},
                                                          {Format::Time, "time"},
                                                          {Format::DateTime, "datetime"},
                                                          {Format::Number, "number"}};
const std::vector<std::pair<Aggregate, const char*>> functions{{Aggregate::Sum, "sum"},
                                                               {Aggregate::Min, "min"},
                                                               {Aggregate::Max, "max"},
                                                               {Aggregate::Average, "average"},
                                                               {Aggregate::Count, "count"}};

// Gives an empty string for a value the table lacks, so a new enum value needs its row there;
// otherwise it would be written as an empty name and read back as the fallback.
template <typename T> QString nameOf(const std::vector<std::pair<T, const char*>>& names, T value)
{
    for (const auto& [v, name] : names)
        if (v == value)
            return QLatin1String(name);
    return {};
}

// Empty text, which is also what a missing key yields, takes the fallback; other text must match a
// name, in any case, so "Date" and "date" are the same.
template <typename T>
T valueOf(const std::vector<std::pair<T, const char*>>& names, const QString& text, T fallback,
          const char* what)
{
    if (text.isEmpty())
        return fallback;
    for (const auto& [v, name] : names)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return v;
    throw ReportError(QStringLiteral("The %1 \"%2\" is not known.").arg(QLatin1String(what), text));
}

// The three asking keys are left out for a fixed value; valueFrom then reads asked as false.
QJsonObject valueJson(const ReportDesignValue& v)
{
    QJsonObject o{{QStringLiteral("text"), v.text}};
    if (v.asked) {
        o.insert(QStringLiteral("ask"), true);
        o.insert(QStringLiteral("parameter"), v.parameter);
        o.insert(QStringLiteral("prompt"), v.prompt);
    }
    return o;
}

ReportDesignValue valueFrom(const QJsonObject& o)
{
    ReportDesignValue v;
    v.text = o.value(QStringLiteral("text")).toString();
    v.asked = o.value(QStringLiteral("ask")).toBool();
    v.parameter = o.value(QStringLiteral("parameter")).toString();
    v.prompt = o.value(QStringLiteral("prompt")).toString();
    return v;
}

// Column and view names are brought to one form here, since column names are later compared
// exactly: " city" becomes "CITY".
QString upper(const QJsonValue& v)
{
    return v.toString().trimmed().toUpper();
}

} // namespace

// fromCaption searches this list, so an operator left out of it could be written but not read
// back.
const std::vector<Op>& ReportDesignCondition::all()
{
    static const std::vector<Op> ops{
        Op::Equal,      Op::NotEqual, Op::Less,    Op::LessOrEqual, Op::Greater, Op::GreaterOrEqual,
        Op::BeginsWith, Op::Contains, Op::IsEmpty, Op::IsNotEmpty,  Op::Between};
    return ops;
}

// Also decides how much toJson writes: "is empty" stores no value, "between" stores both.
int ReportDesignCondition::operands(Op op)
{
    switch (op) {
    case Op::IsEmpty:
    case Op::IsNotEmpty:
        return 0;
    case Op::Between:
        return 2;
    default:
        return 1;
    }
}

// Besides being shown, the six comparison signs go into the SQL as they are, so they must stay
// valid operators there.
QString ReportDesignCondition::caption(Op op)
{
    switch (op) {
    case Op::Equal:
        return QStringLiteral("=");
    case Op::NotEqual:
        return QStringLiteral("<>");
    case Op::Less:
        return QStringLiteral("<");
    case Op::LessOrEqual:
        return QStringLiteral("<=");
    case Op::Greater:
        return QStringLiteral(">");
    case Op::GreaterOrEqual:
        return QStringLiteral(">=");
    case Op::BeginsWith:
        return QStringLiteral("begins with");
    case Op::Contains:
        return QStringLiteral("contains");
    case Op::IsEmpty:
        return QStringLiteral("is empty");
    case Op::IsNotEmpty:
        return QStringLiteral("is not empty");
    case Op::Between:
        return QStringLiteral("between");
    }
    return {};
}

// Spaces around the text and its case do not matter; op is left untouched when nothing matches.
bool ReportDesignCondition::fromCaption(const QString& text, Op& op)
{
    for (Op candidate : all())
        if (caption(candidate).compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
            op = candidate;
            return true;
        }
    return false;
}

QString ReportDesign::formatName(Format format)
{
    return nameOf(formats, format);
}

QString ReportDesign::functionName(Aggregate function)
{
    return nameOf(functions, function);
}

QJsonObject ReportDesign::toJson() const
{
    QJsonArray shown;
    for (const ReportDesignColumn& c : columns) {
        QJsonObject o{{QStringLiteral("name"), c.name},
                      {QStringLiteral("heading"), c.heading},
                      {QStringLiteral("width"), c.width},
                      {QStringLiteral("format"), nameOf(formats, c.format)}};
        // A negative number means no choice was made; the key is left out and reads back as -1.
        if (c.decimals >= 0)
            o.insert(QStringLiteral("decimals"), c.decimals);
        shown.append(o);
    }
    QJsonArray where;
    for (const ReportDesignCondition& c : conditions) {
        QJsonObject o{{QStringLiteral("column"), c.column},
                      {QStringLiteral("operator"), ReportDesignCondition::caption(c.op)}};
        if (ReportDesignCondition::operands(c.op) > 0)
            o.insert(QStringLiteral("value"), valueJson(c.value));
        if (ReportDesignCondition::operands(c.op) > 1)
            o.insert(QStringLiteral("to"), valueJson(c.to));
        where.append(o);
    }
    QJsonArray grouping;
    for (const ReportDesignGroup& g : groups) {
        QJsonObject o{{QStringLiteral("column"), g.column}, {QStringLiteral("count"), g.count}};
        // The function name doubles as the sign that a total exists, as fromJson sets hasTotal
        // from it.
        if (g.hasTotal) {
            o.insert(QStringLiteral("function"), nameOf(functions, g.function));
            o.insert(QStringLiteral("of"), g.totalColumn);
        }
        grouping.append(o);
    }
    QJsonArray sorting;
    for (const ReportDesignOrder& o : order)
        sorting.append(QJsonObject{{QStringLiteral("column"), o.column},
                                   {QStringLiteral("descending"), o.descending}});
    return QJsonObject{{QStringLiteral("view"), view},
                       {QStringLiteral("orientation"), orientation == QPageLayout::Landscape
                                                           ? QStringLiteral("landscape")
                                                           : QStringLiteral("portrait")},
                       {QStringLiteral("columns"), shown},
                       {QStringLiteral("conditions"), where},
                       {QStringLiteral("groups"), grouping},
                       {QStringLiteral("order"), sorting}};
}

ReportDesign ReportDesign::fromJson(const QJsonObject& json)
{
    ReportDesign d;
    d.view = upper(json.value(QStringLiteral("view")));
    d.orientation =
        json.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape")
            ? QPageLayout::Landscape
            : QPageLayout::Portrait;
    // A missing section gives an empty array, so the loop is skipped and the design simply has
    // none.
    for (const QJsonValue& v : json.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject o = v.toObject();
        ReportDesignColumn c;
        c.name = upper(o.value(QStringLiteral("name")));
        // The name stands in for an absent heading, while a heading stored as empty stays empty.
        c.heading = o.value(QStringLiteral("heading")).toString(c.name);
        c.width = o.value(QStringLiteral("width")).toDouble(80);
        c.format =
            valueOf(formats, o.value(QStringLiteral("format")).toString(), Format::Plain, "format");
        // A number above MaxDecimals falls back to -1 rather than to the maximum.
        const int decimals = o.value(QStringLiteral("decimals")).toInt(-1);
        c.decimals = decimals <= ReportElement::MaxDecimals ? decimals : -1;
        d.columns.push_back(c);
    }
    for (const QJsonValue& v : json.value(QStringLiteral("conditions")).toArray()) {
        const QJsonObject o = v.toObject();
        ReportDesignCondition c;
        c.column = upper(o.value(QStringLiteral("column")));
        const QString op = o.value(QStringLiteral("operator")).toString();
        // An absent operator is empty text, which is no caption, and so raises too.
        if (!ReportDesignCondition::fromCaption(op, c.op))
            throw ReportError(QStringLiteral("The operator \"%1\" is not known.").arg(op));
        c.value = valueFrom(o.value(QStringLiteral("value")).toObject());
        c.to = valueFrom(o.value(QStringLiteral("to")).toObject());
        d.conditions.push_back(c);
    }
    for (const QJsonValue& v : json.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject o = v.toObject();
        ReportDesignGroup g;
        g.column = upper(o.value(QStringLiteral("column")));
        // Designs without the key show the count.
        g.count = o.value(QStringLiteral("count")).toBool(true);
        const QString function = o.value(QStringLiteral("function")).toString();
        g.hasTotal = !function.isEmpty();
        // With no function the result is Sum, which has no effect while hasTotal is false.
        g.function = valueOf(functions, function, Aggregate::Sum, "total function");
        g.totalColumn = upper(o.value(QStringLiteral("of")));
        // Levels beyond the third are dropped without a message, though their function names are
        // still checked above.
        if (int(d.groups.size()) < maxGroups)
            d.groups.push_back(g);
    }
    for (const QJsonValue& v : json.value(QStringLiteral("order")).toArray()) {
        const QJsonObject o = v.toObject();
        d.order.push_back({upper(o.value(QStringLiteral("column"))),
                           o.value(QStringLiteral("descending")).toBool()});
    }
    return d;
}

} // namespace fire
