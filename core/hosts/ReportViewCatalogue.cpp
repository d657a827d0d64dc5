/*
 * Builds the list of views offered for reports from the Firebird system tables. read() collects
 * the views with their columns, the relations each view depends on and each view's source text in
 * one transaction, then filters the views in memory. What remains keeps its order by name. view()
 * and column() hand out pointers into the catalogue's own vectors, so these must not be used after
 * the catalogue is gone.
 */
#include "core/hosts/ReportViewCatalogue.h"

#include "platform/data/Database.h"
#include "platform/data/firebird/Firebird.h"

#include <functional>
#include <map>
#include <QRegularExpression>
#include <set>

namespace fire {

namespace {

using Kind = ReportViewColumn::Kind;

// RDB$FIELDS.RDB$FIELD_TYPE as the engine numbers it.
Kind kindOf(int type, int scale)
{
    // The scale is taken with the engine's sign, negative for digits after the point. Type 8 with
    // scale -2 is therefore a Number, and with scale 0 an Integer.
    switch (type) {
    case 7:
    case 8:
    case 16:
        return scale < 0 ? Kind::Number : Kind::Integer;
    case 10:
    case 27:
        return Kind::Number;
    case 14:
    case 37:
        return Kind::Text;
    case 12:
        return Kind::Date;
    case 13:
        return Kind::Time;
    case 35:
        return Kind::Timestamp;
    case 23:
        return Kind::Boolean;
    case 261:
        return Kind::Blob;
    default:
        return Kind::Other;
    }
}

const QString searchTable = QStringLiteral("INCIDENT_SEARCH");

// A view of one code list: the heading's columns, read from the code tables alone and
// limited to one heading, where the every-code view reads them all.
bool isCodeListView(const ReportView& view, const std::set<QString>& reads, const QString& source)
{
    QStringList names;
    for (const ReportViewColumn& c : view.columns)
        names << c.name;
    static const QStringList codeColumns{QStringLiteral("TITLE_ID"), QStringLiteral("TITLE"),
                                         QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};
    static const std::set<QString> codeTables{QStringLiteral("FIRECODEHEADING"),
                                              QStringLiteral("FIRECODES")};
    static const QRegularExpression oneHeading(QStringLiteral("\\bWHERE\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    // All three must hold. The names must match in order as well as spelling, and a view that
    // reads one further table is no code list. The last test is on the text alone: the word WHERE
    // anywhere in the source counts.
    return names == codeColumns && reads == codeTables && oneHeading.match(source).hasMatch();
}

} // namespace

QString ReportViewColumn::typeName() const
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("text (%1)").arg(length);
    case Kind::Integer:
        return QStringLiteral("integer");
    case Kind::Number:
        // A scale of 2 gives "number (2 decimals)"; a column without a fixed scale is plain
        // "number".
        return scale > 0 ? QStringLiteral("number (%1 decimals)").arg(scale)
                         : QStringLiteral("number");
    case Kind::Date:
        return QStringLiteral("date");
    case Kind::Time:
        return QStringLiteral("time");
    case Kind::Timestamp:
        return QStringLiteral("date and time");
    case Kind::Boolean:
        return QStringLiteral("yes/no");
    case Kind::Blob:
        return QStringLiteral("memo or picture");
    case Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

const ReportViewColumn* ReportView::column(const QString& columnName) const
{
    // Blanks around the asked name and its case do not matter. The result is null when nothing
    // matches, which ReportDesignRepair uses to find lost columns.
    for (const ReportViewColumn& c : columns)
        if (c.name.compare(columnName.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ReportView* ReportViewCatalogue::view(const QString& name) const
{
    for (const ReportView& v : views_)
        if (v.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

ReportViewCatalogue ReportViewCatalogue::read(Database& db)
{
    fb::TransactionHandle t(db.attachment(), true);
    std::vector<ReportView> all;
    {
        fb::Statement columns(
            db.attachment(), t,
            QStringLiteral(
                "SELECT TRIM(R.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                "COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, "
                "F.RDB$FIELD_LENGTH, 0) "
                "FROM RDB$RELATIONS R "
                "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                "WHERE R.RDB$VIEW_BLR IS NOT NULL AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
                "ORDER BY R.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
        columns.open(t);
        while (columns.fetch()) {
            const QString view = columns.value(0).toString();
            // A new view starts when the name changes, which relies on the ORDER BY: unsorted rows
            // would split one view into several entries. The order by position matters as well,
            // since isCodeListView compares the column names as a sequence.
            if (all.empty() || all.back().name != view)
                all.push_back(ReportView{view, {}});
            ReportViewColumn c;
            c.name = columns.value(1).toString();
            // The engine's sign is turned round here and turned back for kindOf: a stored -2
            // becomes a scale of 2 and is passed on as -2.
            c.scale = -columns.value(3).toInt();
            c.kind = kindOf(columns.value(2).toInt(), -c.scale);
            c.length = columns.value(4).toInt();
            all.back().columns.push_back(c);
        }
    }
    std::map<QString, std::set<QString>> reads;
    {
        fb::Statement dependencies(
            db.attachment(), t,
            QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME), TRIM(RDB$DEPENDED_ON_NAME) "
                           "FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_TYPE = 1 "
                           "AND RDB$DEPENDED_ON_TYPE IN (0, 1)"));
        dependencies.open(t);
        while (dependencies.fetch())
            reads[dependencies.value(0).toString()].insert(dependencies.value(1).toString());
    }
    // The dependencies tell which tables a view reads but not whether it limits the rows; only the
    // source text shows that.
    std::map<QString, QString> sources;
    {
        fb::Statement text(db.attachment(), t,
                           QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$VIEW_SOURCE "
                                          "FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL "
                                          "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        text.open(t);
        while (text.fetch())
            sources[text.value(0).toString()] = text.value(1).toString();
    }
    t.commit();

    // Whether a view reaches the search table, through any chain of views.
    std::map<QString, bool> searched;
    // Held in a std::function so that the lambda can call itself by name. If V1 reads V2 and V2
    // reads INCIDENT_SEARCH, the call for V1 goes down to depth 2, finds the table and answers
    // true for V2 and then V1.
    std::function<bool(const QString&, int)> readsSearch = [&](const QString& name, int depth) {
        if (name == searchTable)
            return true;
        // Bounds the recursion, which would otherwise not end if the names led round in a circle.
        if (depth > 32)
            return false;
        if (const auto known = searched.find(name); known != searched.end())
            return known->second;
        bool found = false;
        // A plain table has no entry, so the lookup adds an empty set and the loop does nothing.
        // That insertion happens while outer calls still walk their own sets; std::map leaves
        // existing entries in place, which a container that moves its entries would not.
        for (const QString& source : reads[name])
            if (readsSearch(source, depth + 1)) {
                found = true;
                break;
            }
        // Remembered for both answers, so a view shared by many others is followed once.
        searched[name] = found;
        return found;
    };

    ReportViewCatalogue catalogue;
    // The view is moved only in the body, after both tests have used its name and columns.
    for (ReportView& view : all)
        if (!readsSearch(view.name, 0) &&
            !isCodeListView(view, reads[view.name], sources[view.name]))
            catalogue.views_.push_back(std::move(view));
    return catalogue;
}

} // namespace fire
