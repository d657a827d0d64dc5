#include "incidents/window/remarks/TRemarks.h"
#include "platform/data/Database.h"

#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <exception>
#include <stdexcept>

namespace fire {

namespace {
const QString remarksColumn = QStringLiteral("REMARKS");

void logFailure(const char* step, const std::exception& e)
{
    qCWarning(lcIncidents) << "narrative" << step << "failed:" << e.what();
}

// A failed step leaves the query closed and shows its fixed text; the database's own message
// goes to the log. Answers false for the caller to return.
bool failed(Query& query, const char* step, const std::exception& e, MessageKind kind,
            const QString& text)
{
    logFailure(step, e);
    query.close();
    Messages::show(kind, QString(), text, QMessageBox::Ok);
    return false;
}

} // namespace

TRemarks::TRemarks(QObject* parent) : QObject(parent)
{
    tqRemarks.setObjectName(QStringLiteral("tqRemarks"));
    tqRemarks.setDatabaseName(fireDatabase);
    // In the order of the keys, which are drawn as the rows are made: remarks first.
    tqRemarks.setSql(QStringLiteral("SELECT * FROM INCIDENTNARRATIVE "
                                    "WHERE ID = :ID ORDER BY INCIDENTREMARKSID;"));
    tqRemarks.setCachedUpdates(false);
    usqlRemarks.forTable(QStringLiteral("INCIDENTNARRATIVE"), {QStringLiteral("INCIDENTREMARKSID")},
                         {QStringLiteral("ID"), remarksColumn});
    tqRemarks.setUpdateObject(&usqlRemarks);

    spCountRemarks.setObjectName(QStringLiteral("spCountRemarks"));
    spCountRemarks.setDatabaseName(fireDatabase);
    spCountRemarks.setStoredProcName(QStringLiteral("COUNT_INCIDENTREMARKS"));
}

bool TRemarks::Open()
{
    if (tqRemarks.isOpen())
        return true;
    try {
        tqRemarks.paramByName(QStringLiteral("ID")).setAsInteger(ID);
        tqRemarks.open();
        return true;
    } catch (const std::exception& e) {
        return failed(tqRemarks, "open", e, MessageKind::Warning,
                      QStringLiteral("Database error opening Remarks table."));
    }
}

std::optional<int> TRemarks::Count()
{
    try {
        spCountRemarks.paramByName(QStringLiteral("ID")).setAsInteger(ID);
        spCountRemarks.execProc();
        return spCountRemarks.paramByName(QStringLiteral("REMARKCOUNT")).asInteger();
    } catch (const std::exception& e) {
        logFailure("count", e);
        return std::nullopt;
    }
}

void TRemarks::insertRow()
{
    const int key = StoredProc::nextId(fireDatabase, QStringLiteral("GET_INCIDENTREMARKSID"));
    tqRemarks.append();
    tqRemarks.fieldByName(QStringLiteral("ID")).setAsInteger(ID);
    tqRemarks.fieldByName(QStringLiteral("INCIDENTREMARKSID")).setAsInteger(key);
}

void TRemarks::writeText(const QString& text)
{
    tqRemarks.fieldByName(remarksColumn).setAsString(text);
    tqRemarks.post();
    tqRemarks.close();
}

bool TRemarks::WriteRemarks(const QString& text)
{
    if (!Open())
        return false;
    try {
        if (tqRemarks.isEmpty()) {
            insertRow();
        } else {
            tqRemarks.first();
            tqRemarks.edit();
        }
        writeText(text);
        return true;
    } catch (const std::exception& e) {
        return failed(tqRemarks, "remarks write", e, MessageKind::Warning,
                      QStringLiteral("Error in database update of Remarks field."));
    }
}

bool TRemarks::WriteFieldNotes(const QString& text)
{
    if (!Open())
        return false;
    if (tqRemarks.isEmpty()) {
        tqRemarks.close();
        if (!WriteRemarks(QString()) || !Open())
            return false;
    }
    try {
        // Without a count the second row cannot be told from the first: writing then could
        // put the field notes over the remarks.
        const std::optional<int> count = Count();
        if (!count)
            throw std::runtime_error("the narrative rows could not be counted");
        if (*count == 1) {
            insertRow();
        } else {
            if (tqRemarks.recordCount() < 2)
                throw std::runtime_error("the field notes row is missing");
            tqRemarks.setRecNo(1);
            tqRemarks.edit();
        }
        writeText(text);
        return true;
    } catch (const std::exception& e) {
        return failed(tqRemarks, "field notes write", e, MessageKind::Information,
                      QStringLiteral("Error in database update of 'Field Notes' field."));
    }
}

QString TRemarks::readRow(int position)
{
    const std::optional<int> count = Count();
    if (!count || *count <= position || !Open())
        return QString();
    QString text;
    try {
        if (tqRemarks.recordCount() > position) {
            tqRemarks.setRecNo(position);
            text = tqRemarks.fieldByName(remarksColumn).asString();
        }
    } catch (const std::exception& e) {
        logFailure("read", e);
    }
    tqRemarks.close();
    return text;
}

QString TRemarks::ReadRemarks()
{
    return readRow(0);
}

QString TRemarks::ReadFieldNotes()
{
    return readRow(1);
}

} // namespace fire
