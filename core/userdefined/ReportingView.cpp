/*
 * Turns a type's labels into a RECREATE VIEW statement and runs it. View and column names pass
 * through Identifier, and Refusals reports those that are too long, start badly or collide.
 * Statement and Rebuild do not repeat these checks, so an empty answer from Refusals is their
 * precondition.
 */
#include "core/userdefined/ReportingView.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QMap>

namespace fire {

namespace {

// The longest identifier the database takes.
constexpr int longestName = 31;

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Why the database cannot take the name; empty when it can.
QString nameFault(const QString& name)
{
    if (name.size() > longestName)
        return QStringLiteral("the name %1 is longer than %2 characters")
            .arg(name)
            .arg(longestName);
    // Identifier lets a digit or "_" stand first, so the first character is tested here: "2nd
    // Unit" becomes 2ND_UNIT and is refused.
    if (name.isEmpty() || name.at(0) < QLatin1Char('A') || name.at(0) > QLatin1Char('Z'))
        return QStringLiteral("the name %1 does not start with a letter").arg(name);
    return QString();
}

} // namespace

ReportingView::ReportingView(const QString& typeCode, int labelId, QList<Label> labels)
    : typeCode_(typeCode), labelId_(labelId), labels_(std::move(labels))
{
}

QString ReportingView::Identifier(const QString& text)
{
    QString name = text.toUpper();
    for (QChar& c : name)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    return name;
}

QString ReportingView::ColumnName(const QString& label)
{
    // "Crew Size" gives CREW_SIZE as it is, while "Date" gives DATE_1 and so avoids the reserved
    // word DATE.
    QString name = Identifier(label);
    if (!name.contains(QLatin1Char('_')))
        name += QStringLiteral("_1");
    return name;
}

QString ReportingView::ViewName() const
{
    // The suffix takes 18 of the 31 characters allowed, so a type code of 13 characters fits and
    // one of 14 is refused.
    return Identifier(typeCode_) + QStringLiteral("_USER_DEFINED_VIEW");
}

QString ReportingView::IdColumn() const
{
    return Identifier(typeCode_) + QStringLiteral("_ID");
}

QString ReportingView::TypeCodeFault(const QString& typeCode)
{
    // The names depend on the type code alone, so a view with label id 0 and no labels is enough
    // to test them.
    const ReportingView view(typeCode, 0, {});
    const QString fault = nameFault(view.ViewName());
    return fault.isEmpty() ? nameFault(view.IdColumn()) : fault;
}

QStringList ReportingView::Refusals() const
{
    QStringList refusals;
    const auto check = [&refusals](const QString& source, const QString& name) {
        if (const QString fault = nameFault(name); !fault.isEmpty())
            refusals << quoted(source) + QStringLiteral(": ") + fault;
    };
    check(typeCode_, ViewName());
    check(typeCode_, IdColumn());

    // Columns in the order of the view; a name given twice is refused once, naming every
    // source that gives it.
    QStringList order{IdColumn()};
    // Starting with the id column catches a label that collides with it: type CREW and label "Crew
    // ID" both give CREW_ID.
    QMap<QString, QStringList> sources{{IdColumn(), {typeCode_}}};
    for (const Label& label : labels_) {
        const QString name = ColumnName(label.text);
        check(label.text, name);
        if (!sources.contains(name))
            order << name;
        sources[name] << label.text;
    }
    for (const QString& name : order) {
        const QStringList& from = sources.value(name);
        if (from.size() < 2)
            continue;
        QStringList names;
        for (const QString& source : from)
            names << quoted(source);
        refusals << QStringLiteral("%1 give the same column %2")
                        .arg(names.join(QStringLiteral(" and ")), name);
    }
    return refusals;
}

QString ReportingView::Statement() const
{
    // The two lists must stay in step, since SQL matches view columns to selected values by
    // position.
    QStringList columns{IdColumn()};
    QStringList values{QStringLiteral("A.TABLE_ID")};
    for (const Label& label : labels_) {
        columns << ColumnName(label.text);
        values << QStringLiteral("A.USER_DEF_") + Identifier(label.column);
    }
    // RECREATE VIEW replaces an existing view or creates the first one, so no drop is needed
    // beforehand.
    return QStringLiteral("RECREATE VIEW %1\n(\n%2\n)\nAS SELECT\n%3\nFROM USER_DEF_FIELDS A\n"
                          "WHERE A.LABEL_ID = %4")
        .arg(ViewName(), columns.join(QStringLiteral(",\n")), values.join(QStringLiteral(",\n")))
        .arg(labelId_);
}

void ReportingView::Rebuild(Database& db) const
{
    Query statement(db.name(), Statement());
    statement.execSql();
}

} // namespace fire
