#include "incidents/window/remarks/TRemarks.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <exception>
#include <QPointer>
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

// A lost update says so; any other failure gives the step's fixed text.
QString failureText(const std::exception& e, const char* fixedText)
{
    return UpdateSql::isRecordChanged(e) ? UpdateSql::recordChangedText()
                                         : QString::fromLatin1(fixedText);
}

} // namespace

TRemarks::TRemarks(QObject* parent) : QObject(parent)
{
    tqRemarks.setObjectName(QStringLiteral("tqRemarks"));
    tqRemarks.setDatabaseName(fireDatabase);
    // In the order of the keys, which are drawn as the rows are made: remarks first. The ID
    // leads the order, so that the engine sorts this exposure's rows rather than walking the
    // key's index over every incident's.
    tqRemarks.setSql(QStringLiteral("SELECT * FROM INCIDENTNARRATIVE "
                                    "WHERE ID = :ID ORDER BY ID, INCIDENTREMARKSID;"));
    tqRemarks.setCachedUpdates(false);
    usqlRemarks.describe({QStringLiteral("INCIDENTNARRATIVE"),
                          {QStringLiteral("INCIDENTREMARKSID")},
                          {QStringLiteral("ID"), remarksColumn}});
    tqRemarks.setUpdateObject(&usqlRemarks);

    spCountRemarks.setObjectName(QStringLiteral("spCountRemarks"));
    spCountRemarks.setDatabaseName(fireDatabase);
    spCountRemarks.setStoredProcName(QStringLiteral("COUNT_INCIDENTREMARKS"));
    spCountRemarks.setReadsOnly(true);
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

void TRemarks::noteRead(int position, bool exists, const QString& text)
{
    asRead_[position] = {ID, exists, text};
}

void TRemarks::checkAsRead(int position)
{
    const AsRead& read = written_[position].incident != 0 ? written_[position] : asRead_[position];
    // A text written without being read first (a new exposure) has nothing to keep.
    if (read.incident != ID || read.incident == 0)
        return;
    const bool exists = tqRemarks.recordCount() > position;
    bool same = exists == read.exists;
    if (same && exists) {
        tqRemarks.setRecNo(position);
        same = tqRemarks.fieldByName(remarksColumn).asString() == read.text;
    }
    if (!same)
        throw DatabaseError(UpdateSql::recordChangedMessage(tqRemarks));
}

void TRemarks::writeText(int position, const QString& text)
{
    tqRemarks.fieldByName(remarksColumn).setAsString(text);
    tqRemarks.post();
    tqRemarks.close();
    // Later writes of this transaction find the row as written; a commit makes it the copy
    // read, a rollback (WriteBoth) drops it.
    written_[position] = {ID, true, text};
    tqRemarks.database().afterCommit([guarded = QPointer<TRemarks>(this), position] {
        TRemarks* remarks = guarded;
        if (remarks && remarks->written_[position].incident != 0) {
            remarks->asRead_[position] = remarks->written_[position];
            remarks->written_[position] = {};
        }
    });
}

bool TRemarks::WriteRemarks(const QString& text)
{
    if (!Open())
        return false;
    try {
        checkAsRead(0);
        if (tqRemarks.isEmpty()) {
            insertRow();
        } else {
            tqRemarks.first();
            tqRemarks.edit();
        }
        writeText(0, text);
        return true;
    } catch (const std::exception& e) {
        return failed(tqRemarks, "remarks write", e, MessageKind::Warning,
                      failureText(e, "Error in database update of Remarks field."));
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
        checkAsRead(1);
        if (*count == 1) {
            insertRow();
        } else {
            if (tqRemarks.recordCount() < 2)
                throw std::runtime_error("the field notes row is missing");
            tqRemarks.setRecNo(1);
            tqRemarks.edit();
        }
        writeText(1, text);
        return true;
    } catch (const std::exception& e) {
        return failed(tqRemarks, "field notes write", e, MessageKind::Information,
                      failureText(e, "Error in database update of 'Field Notes' field."));
    }
}

bool TRemarks::WriteBoth(const QString& fieldNotes, const QString& remarks)
{
    Transaction transaction(tqRemarks.database());
    const bool notesWritten = WriteFieldNotes(fieldNotes);
    const bool remarksWritten = WriteRemarks(remarks);
    if (notesWritten && remarksWritten) {
        transaction.commit();
        return true;
    }
    for (AsRead& row : written_)
        row = {};
    return false;
}

QString TRemarks::readRow(int position)
{
    asRead_[position] = {};
    written_[position] = {};
    const std::optional<int> count = Count();
    if (!count)
        return QString();
    if (*count <= position) {
        noteRead(position, false, QString());
        return QString();
    }
    if (!Open())
        return QString();
    QString text;
    try {
        const bool exists = tqRemarks.recordCount() > position;
        if (exists) {
            tqRemarks.setRecNo(position);
            text = tqRemarks.fieldByName(remarksColumn).asString();
        }
        noteRead(position, exists, text);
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
