/*
 * Builds the JSON of a printable report from a design: parameters, page layout, group and page
 * bands, and the SQL. make first builds a ReportDesignQuery, which checks the design and yields
 * the parameters; those come next, as the asked ones decide whether the page header needs an extra
 * line. The columns are then laid out from left to right, headings and detail fields sharing the
 * same positions, followed by the groups. The design is stored beside the result so that it can be
 * edited again.
 */
#include "core/hosts/ReportDesignDefinition.h"

#include "core/hosts/ReportDesignQuery.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace fire {

namespace {

using Format = ReportElement::Format;
using Aggregate = ReportElement::Aggregate;

// Space between neighbouring columns, in the same units as their widths.
const double gap = 6;

QString functionCaption(Aggregate a)
{
    switch (a) {
    case Aggregate::Sum:
        return QStringLiteral("Sum");
    case Aggregate::Min:
        return QStringLiteral("Smallest");
    case Aggregate::Max:
        return QStringLiteral("Largest");
    case Aggregate::Average:
        return QStringLiteral("Average");
    case Aggregate::Count:
        break;
    }
    return QStringLiteral("Count");
}

// A width of 0 leaves the key out, so the text has no width of its own; make uses this for the
// line of asked values.
QJsonObject text(const QString& t, double x, double y, double width, bool bold = false)
{
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("text")},
                  {QStringLiteral("text"), t},
                  {QStringLiteral("x"), x},
                  {QStringLiteral("y"), y}};
    if (width > 0)
        o.insert(QStringLiteral("width"), width);
    if (bold)
        o.insert(QStringLiteral("bold"), true);
    return o;
}

// An empty field leaves the key out, as the row counts do, which count no particular column.
QJsonObject total(Aggregate function, const QString& field, double x, double y, double width)
{
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("total")},
                  {QStringLiteral("function"), ReportDesign::functionName(function)},
                  {QStringLiteral("x"), x},
                  {QStringLiteral("y"), y},
                  {QStringLiteral("width"), width},
                  {QStringLiteral("align"), QStringLiteral("left")}};
    if (!field.isEmpty())
        o.insert(QStringLiteral("field"), field);
    return o;
}

QJsonObject band(double height, const QJsonArray& elements)
{
    return QJsonObject{{QStringLiteral("height"), height}, {QStringLiteral("elements"), elements}};
}

// The value takes the form its type needs in JSON: dates as 2024-03-07, integers as numbers, the
// rest as text.
QJsonValue defaultJson(const ReportParameter& p)
{
    if (p.type == ReportParameter::Type::Date)
        return p.defaultValue.toDate().toString(Qt::ISODate);
    if (p.type == ReportParameter::Type::Integer)
        return p.defaultValue.toInt();
    return p.defaultValue.toString();
}

QString typeName(ReportParameter::Type t)
{
    switch (t) {
    case ReportParameter::Type::Date:
        return QStringLiteral("date");
    case ReportParameter::Type::Integer:
        return QStringLiteral("integer");
    case ReportParameter::Type::Text:
        break;
    }
    return QStringLiteral("text");
}

// A group may rest on a column the report does not show, or on one with a blank heading; the
// column name then serves as the caption.
QString headingOf(const ReportDesign& design, const QString& column)
{
    for (const ReportDesignColumn& c : design.columns)
        if (c.name == column && !c.heading.trimmed().isEmpty())
            return c.heading.trimmed();
    return column;
}

} // namespace

QJsonObject ReportDesignDefinition::make(const ReportDesign& design, const ReportView& view)
{
    // Comes first because it raises ReportError on a design that does not fit the view, before
    // anything is built.
    const ReportDesignQuery query(design, view);
    const bool landscape = design.orientation == QPageLayout::Landscape;
    // Letter paper is 612 by 792 points; less the two margins of 36 set below, that leaves 540
    // upright and 720 sideways.
    const double width = landscape ? 720 : 540;

    QJsonArray parameters;
    QStringList asked;
    for (const ReportParameter& p : query.parameters()) {
        QJsonObject o{{QStringLiteral("name"), p.name},
                      {QStringLiteral("type"), typeName(p.type)},
                      {QStringLiteral("prompt"), p.prompt}};
        // A fixed value travels as the default of a parameter that is not asked, so the SQL refers
        // to a parameter either way.
        if (!p.asked) {
            o.insert(QStringLiteral("ask"), false);
            o.insert(QStringLiteral("default"), defaultJson(p));
        } else {
            // Gives for instance "City: {PARAM:CITY}", so the printed page shows what was entered.
            asked << p.prompt + QStringLiteral(": {PARAM:") + p.name + QLatin1Char('}');
        }
        parameters.append(o);
    }

    QJsonArray headings;
    QJsonArray details;
    // The line of asked values sits at 20, so the headings move down from 22 to 38 when there is
    // one.
    const double headingY = asked.isEmpty() ? 22 : 38;
    double x = 0;
    for (const ReportDesignColumn& c : design.columns) {
        // A column of width 0 or below still gets 10, and the next one starts after the width
        // used: two columns of 80 stand at 0 and 86.
        const double w = std::max(10.0, c.width);
        QJsonObject heading = text(c.heading.trimmed().isEmpty() ? c.name : c.heading.trimmed(), x,
                                   headingY, w, true);
        QJsonObject field{{QStringLiteral("type"), QStringLiteral("field")},
                          {QStringLiteral("field"), c.name},
                          {QStringLiteral("x"), x},
                          {QStringLiteral("width"), w},
                          {QStringLiteral("format"), ReportDesign::formatName(c.format)}};
        if (c.decimals >= 0)
            field.insert(QStringLiteral("decimals"), c.decimals);
        if (c.format == Format::Number)
            heading.insert(QStringLiteral("align"), QStringLiteral("right"));
        headings.append(heading);
        details.append(field);
        x += w + gap;
    }
    QJsonArray pageHeader{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                      {QStringLiteral("text"), QStringLiteral("{TITLE}")},
                                      {QStringLiteral("size"), 14},
                                      {QStringLiteral("height"), 18},
                                      {QStringLiteral("bold"), true}},
                          QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                      {QStringLiteral("text"), QStringLiteral("{PRINTDATE}")},
                                      {QStringLiteral("x"), width - 120},
                                      {QStringLiteral("width"), 120},
                                      {QStringLiteral("align"), QStringLiteral("right")}}};
    if (!asked.isEmpty())
        pageHeader.append(text(asked.join(QStringLiteral("   ")), 0, 20, 0));
    for (const QJsonValue& h : headings)
        pageHeader.append(h);
    // The rule lies 15 below the top of the headings, and the band ends 5 below the rule: at 37
    // and 42 without asked values.
    pageHeader.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("line")},
                                  {QStringLiteral("y"), headingY + 15}});

    QJsonArray groups;
    for (std::size_t level = 0; level < design.groups.size(); ++level) {
        const ReportDesignGroup& g = design.groups[level];
        // Each level is set in by 12 more: 0, 12, 24.
        const double indent = 12.0 * double(level);
        const QString caption = headingOf(design, g.column);
        // For a column CITY headed Town this makes "Town: {CITY}", the part in braces standing for
        // the group's value.
        QJsonArray header{text(caption + QStringLiteral(": {") + g.column + QLatin1Char('}'),
                               indent, 4, 300, true)};
        if (g.count) {
            header.append(text(QStringLiteral("Count:"), 310, 4, 40, true));
            header.append(total(Aggregate::Count, {}, 352, 4, 80));
        }
        QJsonObject group{{QStringLiteral("field"), g.column},
                          {QStringLiteral("header"), band(20, header)}};
        // The footer exists for the extra total; a group with a count alone has a header and no
        // footer key.
        if (g.hasTotal) {
            const QJsonArray footer{text(functionCaption(g.function) + QStringLiteral(" of ") +
                                             headingOf(design, g.totalColumn) +
                                             QStringLiteral(" for ") + caption +
                                             QStringLiteral(" {") + g.column + QStringLiteral("}:"),
                                         indent, 2, 300),
                                    total(g.function, g.totalColumn, 310, 2, 120)};
            group.insert(QStringLiteral("footer"), band(18, footer));
        }
        groups.append(group);
    }

    // The report footer repeats the row count outside the groups, for the whole report.
    const QJsonObject bands{
        {QStringLiteral("pageHeader"), band(headingY + 20, pageHeader)},
        {QStringLiteral("detail"), band(14, details)},
        {QStringLiteral("pageFooter"),
         band(20, QJsonArray{QJsonObject{
                      {QStringLiteral("type"), QStringLiteral("text")},
                      {QStringLiteral("y"), 6},
                      {QStringLiteral("text"), QStringLiteral("Page {PAGE} of {PAGES}")},
                      {QStringLiteral("align"), QStringLiteral("center")}}})},
        {QStringLiteral("reportFooter"),
         band(24, QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("line")},
                                         {QStringLiteral("y"), 2}},
                             text(QStringLiteral("Rows in all:"), 0, 6, 100, true),
                             total(Aggregate::Count, {}, 110, 6, 80)})}};

    // The title is kept at this level because the design's own JSON omits it.
    return QJsonObject{
        {QStringLiteral("format"), QStringLiteral("fire-report")},
        {QStringLiteral("title"), design.title},
        {QStringLiteral("page"),
         QJsonObject{{QStringLiteral("size"), QStringLiteral("Letter")},
                     {QStringLiteral("orientation"),
                      landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")},
                     {QStringLiteral("margins"), QJsonArray{36, 36, 36, 36}}}},
        {QStringLiteral("parameters"), parameters},
        {QStringLiteral("query"), query.sql()},
        {QStringLiteral("groups"), groups},
        {QStringLiteral("bands"), bands},
        {designKey(), design.toJson()}};
}

QByteArray ReportDesignDefinition::file(const ReportDesign& design, const ReportView& view)
{
    return QJsonDocument(make(design, view)).toJson(QJsonDocument::Indented);
}

} // namespace fire
