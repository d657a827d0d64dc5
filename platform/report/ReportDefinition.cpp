/*
 * Turns a JSON report file into a ReportDefinition, checking it on the way. fromFile() reads the
 * bytes and hands them to fromJson(), which parses the JSON and lets parse() build the definition
 * from parameters, groups and bands, each band from its elements. The helpers below throw a Fault
 * that says what is wrong without knowing the file; fromJson() catches it and raises a ReportError
 * with the file's name added. Missing keys mostly take defaults, while unknown words and numbers
 * out of range are refused.
 */
#include "platform/report/ReportDefinition.h"

#include "platform/report/ReportError.h"

#include <cmath>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fire {

namespace {

// A fault of the file's content, turned into the message naming the file by fromJson.
struct Fault {
    // Completes the sentence "The report file ... cannot be used: ...", so it starts in lower case
    // and has no full stop.
    QString text;
};

// Looks a word up among the choices without regard to case or outer blanks. A missing or null
// value takes the fallback; anything else must match, so a misspelt word is reported and not
// quietly replaced. A value that is not a string reads as an empty text and is refused too.
template <typename T>
T choose(const QJsonValue& value, const char* what,
         std::initializer_list<std::pair<const char*, T>> choices, T fallback)
{
    if (value.isUndefined() || value.isNull())
        return fallback;
    const QString text = value.toString().trimmed();
    for (const auto& [name, choice] : choices)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return choice;
    throw Fault{QStringLiteral("%1 \"%2\" is not known").arg(QLatin1String(what), text)};
}

// Only a missing key takes the fallback. A null, or a number written in quotes such as "12", is a
// fault.
double number(const QJsonObject& o, const char* key, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble())
        throw Fault{QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key))};
    return v.toDouble();
}

// A whole number from first to last; anything else names its key, since a cast of a value
// outside int's range is undefined and a huge count makes preview and print run out of memory.
int wholeNumber(const QJsonObject& o, const char* key, int fallback, int first, int last)
{
    const double value = number(o, key, fallback);
    // The range is tested ahead of the cast below. For a range from 1 to 100, 2.5 fails because
    // its floor is 2, and 0 fails on the range.
    if (!(value >= first && value <= last) || std::floor(value) != value)
        throw Fault{QStringLiteral("\"%1\" must be a whole number from %2 to %3")
                        .arg(QLatin1String(key))
                        .arg(first)
                        .arg(last)};
    return static_cast<int>(value);
}

// Column and parameter names are brought to upper case here, so the definition may write them in
// either case. A missing key gives an empty text, which the callers test for where a name is
// required.
QString upperText(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString().trimmed().toUpper();
}

// Reads one element. The kind comes first and the format before the alignment, because later
// defaults depend on them; the checks at the end need the kind, field and function together.
ReportElement element(const QJsonObject& o)
{
    using K = ReportElement::Kind;
    ReportElement e;
    e.kind = choose<K>(o.value(QLatin1String("type")), "element type",
                       {{"text", K::Text},
                        {"field", K::Field},
                        {"pairs", K::Pairs},
                        {"line", K::Line},
                        {"box", K::Box},
                        {"picture", K::Picture},
                        {"total", K::Total}},
                       K::Text);
    e.x = number(o, "x", 0);
    e.y = number(o, "y", 0);
    e.width = number(o, "width", 0);
    // Without a height a line gets 0, which makes it level, and the other kinds get 14 points.
    e.height = number(o, "height", e.kind == K::Line ? 0 : 14);
    e.text = o.value(QLatin1String("text")).toString();
    e.field = upperText(o, "field");
    using F = ReportElement::Format;
    e.format = choose<F>(o.value(QLatin1String("format")), "format",
                         {{"plain", F::Plain},
                          {"date", F::Date},
                          {"time", F::Time},
                          {"datetime", F::DateTime},
                          {"number", F::Number}},
                         F::Plain);
    // The fallback of -1 lies inside the allowed range, so a missing key passes the check and
    // keeps the value's own digits.
    e.decimals = wholeNumber(o, "decimals", -1, -1, ReportElement::MaxDecimals);
    e.align = choose<Qt::Alignment>(
        o.value(QLatin1String("align")), "alignment",
        {{"left", Qt::AlignLeft}, {"right", Qt::AlignRight}, {"center", Qt::AlignHCenter}},
        e.format == F::Number || e.kind == K::Total ? Qt::AlignRight : Qt::AlignLeft);
    e.fontSize = number(o, "size", 9);
    e.bold = o.value(QLatin1String("bold")).toBool();
    e.wrap = o.value(QLatin1String("wrap")).toBool();
    using A = ReportElement::Aggregate;
    e.aggregate = choose<A>(o.value(QLatin1String("function")), "total function",
                            {{"count", A::Count},
                             {"sum", A::Sum},
                             {"min", A::Min},
                             {"max", A::Max},
                             {"average", A::Average}},
                            A::Count);
    // Anything but "report", a missing key included, leaves the total to the range of the band it
    // stands in.
    e.ofReport = o.value(QLatin1String("of")).toString() == QLatin1String("report");
    // At least 1, since the layout divides by the number of columns.
    e.columns = wholeNumber(o, "columns", 1, 1, ReportElement::MaxColumns);
    e.labelWidth = number(o, "labelWidth", 80);
    for (const QJsonValue& p : o.value(QLatin1String("pairs")).toArray()) {
        const QJsonObject pair = p.toObject();
        e.pairs.emplace_back(pair.value(QLatin1String("label")).toString(),
                             upperText(pair, "field"));
    }
    if ((e.kind == K::Field || e.kind == K::Picture) && e.field.isEmpty())
        throw Fault{QStringLiteral("a field or picture element names no field")};
    // A count can do without a field: it then counts rows.
    if (e.kind == K::Total && e.field.isEmpty() && e.aggregate != A::Count)
        throw Fault{QStringLiteral("a total other than a count names no field")};
    return e;
}

// A missing or null band stays empty, with height 0 and no elements, and the layout then skips it.
ReportBand band(const QJsonValue& value)
{
    ReportBand b;
    if (value.isUndefined() || value.isNull())
        return b;
    if (!value.isObject())
        throw Fault{QStringLiteral("a band must be an object")};
    const QJsonObject o = value.toObject();
    b.height = number(o, "height", 0);
    for (const QJsonValue& e : o.value(QLatin1String("elements")).toArray())
        b.elements.push_back(element(e.toObject()));
    return b;
}

// Converts the default to the parameter's type. Without a default the result is an invalid
// QVariant, which can be told apart from an empty text or a 0.
QVariant defaultOf(const QJsonValue& value, ReportParameter::Type type)
{
    if (value.isUndefined() || value.isNull())
        return {};
    switch (type) {
    case ReportParameter::Type::Integer:
        return value.toInt();
    case ReportParameter::Type::Date: {
        const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
        if (!date.isValid())
            throw Fault{QStringLiteral("the default \"%1\" is not a date (YYYY-MM-DD)")
                            .arg(value.toString())};
        return date;
    }
    case ReportParameter::Type::Text:
        break;
    }
    return value.toString();
}

// Builds the definition from the top-level object. The "format" mark is checked before anything
// else, so that some other JSON file is reported as such and not for a missing query. Groups keep
// the file's order, which the layout takes as outermost first.
ReportDefinition parse(const QJsonObject& root)
{
    if (root.value(QLatin1String("format")).toString() != QLatin1String("fire-report"))
        throw Fault{QStringLiteral("it is not a report definition (\"format\": \"fire-report\")")};
    ReportDefinition d;
    d.title = root.value(QLatin1String("title")).toString();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    d.pageSize = choose<QPageSize::PageSizeId>(
        page.value(QLatin1String("size")), "page size",
        {{"letter", QPageSize::Letter}, {"a4", QPageSize::A4}}, QPageSize::Letter);
    d.orientation = choose<QPageLayout::Orientation>(
        page.value(QLatin1String("orientation")), "orientation",
        {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}},
        QPageLayout::Portrait);
    const QJsonArray margins = page.value(QLatin1String("margins")).toArray();
    // Missing or empty margins keep the default of 36 points a side. Given ones need all four, in
    // the order QMarginsF takes them: [36, 18, 36, 18] means 36 left and right, 18 top and bottom.
    if (!margins.isEmpty()) {
        if (margins.size() != 4)
            throw Fault{QStringLiteral("\"margins\" must hold left, top, right and bottom")};
        d.margins = QMarginsF(margins.at(0).toDouble(), margins.at(1).toDouble(),
                              margins.at(2).toDouble(), margins.at(3).toDouble());
    }
    using T = ReportParameter::Type;
    for (const QJsonValue& v : root.value(QLatin1String("parameters")).toArray()) {
        const QJsonObject o = v.toObject();
        ReportParameter p;
        p.name = upperText(o, "name");
        if (p.name.isEmpty())
            throw Fault{QStringLiteral("a parameter has no name")};
        // The type has to be known before the default, which defaultOf() reads by it.
        p.type =
            choose<T>(o.value(QLatin1String("type")), "parameter type",
                      {{"text", T::Text}, {"integer", T::Integer}, {"date", T::Date}}, T::Text);
        // Without a prompt text of its own the parameter is asked for by its name, in upper case
        // by now.
        p.prompt = o.value(QLatin1String("prompt")).toString(p.name);
        p.defaultValue = defaultOf(o.value(QLatin1String("default")), p.type);
        p.asked = o.value(QLatin1String("ask")).toBool(true);
        d.parameters.push_back(p);
    }
    d.query = root.value(QLatin1String("query")).toString().trimmed();
    // The query was trimmed, so one of nothing but blanks counts as missing.
    if (d.query.isEmpty())
        throw Fault{QStringLiteral("it has no query")};
    d.subQuery = root.value(QLatin1String("subquery")).toString().trimmed();
    for (const QJsonValue& v : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = v.toObject();
        ReportGroup g;
        g.field = upperText(o, "field");
        if (g.field.isEmpty())
            throw Fault{QStringLiteral("a group names no field")};
        g.newPage = o.value(QLatin1String("newPage")).toBool();
        g.header = band(o.value(QLatin1String("header")));
        g.footer = band(o.value(QLatin1String("footer")));
        d.groups.push_back(g);
    }
    const QJsonObject bands = root.value(QLatin1String("bands")).toObject();
    d.reportHeader = band(bands.value(QLatin1String("reportHeader")));
    d.pageHeader = band(bands.value(QLatin1String("pageHeader")));
    d.detail = band(bands.value(QLatin1String("detail")));
    d.subDetail = band(bands.value(QLatin1String("subDetail")));
    d.pageFooter = band(bands.value(QLatin1String("pageFooter")));
    d.reportFooter = band(bands.value(QLatin1String("reportFooter")));
    return d;
}

} // namespace

// The margins are in points, the unit the elements use as well, so positions and page area can be
// compared directly.
QPageLayout ReportDefinition::pageLayout() const
{
    return QPageLayout(QPageSize(pageSize), orientation, margins, QPageLayout::Point);
}

ReportDefinition ReportDefinition::fromFile(const QString& fileName)
{
    QFile file(fileName);
    // Tested ahead of opening, so that a missing file, or a folder of that name, gets its own
    // message; the one below is left for files that are there but cannot be opened.
    if (!QFileInfo(fileName).isFile())
        throw ReportError(QStringLiteral("The report file %1 does not exist.").arg(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file %1 cannot be read: %2.")
                              .arg(fileName, file.errorString()));
    return fromJson(file.readAll(), fileName);
}

// Also takes JSON that does not come from disk; the file name then serves for the messages and for
// the definition's fileName.
ReportDefinition ReportDefinition::fromJson(const QByteArray& json, const QString& fileName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    try {
        // A null document is what a syntax error leaves, and the error then holds the reason and
        // its place. Valid JSON with an array at the top gets past this and is caught by the next
        // test.
        if (document.isNull())
            throw Fault{QStringLiteral("it is not a report definition (%1 at character %2)")
                            .arg(error.errorString())
                            .arg(error.offset)};
        if (!document.isObject())
            throw Fault{QStringLiteral("it is not a report definition")};
        ReportDefinition d = parse(document.object());
        d.fileName = fileName;
        return d;
    } catch (const Fault& fault) {
        // Here the Fault, which stays inside this source, becomes the exception callers know.
        throw ReportError(
            QStringLiteral("The report file %1 cannot be used: %2.").arg(fileName, fault.text));
    }
}

} // namespace fire
