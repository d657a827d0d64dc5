/*
 * Edits the SYSTEM row through a cached dataset and the reporting state through direct SQL. For
 * the row, EditSystem opens it, PostSystem posts it, and the afterPost hook runs writeSystem,
 * which locks the stored row, writes only the changed columns and then clears the cached change.
 * For the state, OpenStateRows must come before SaveReportingState, because it fixes which
 * NFIRSCONTROL rows the save will touch. The logo flag is read and written apart from both.
 */
#include "core/sysdefaults/TdmSystemDefaults.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"
#include "platform/os/LogCategories.h"

namespace fire {

namespace {

// As the incident counter does: another workstation that held the row and committed makes
// the lock fail with a conflict, and reading again sees its value.
constexpr int lockAttempts = 10;

const QString constantKey = QStringLiteral("CONSTANT");

} // namespace

// The queries take the databaseName parameter, not databaseName_: members are built in declaration
// order and databaseName_ comes after them, so it does not exist yet when they are set up.
TdmSystemDefaults::TdmSystemDefaults(const QString& databaseName, QObject* parent)
    : QObject(parent), tqSystem(databaseName, QStringLiteral("SELECT * FROM SYSTEM")),
      dsSystem(&tqSystem),
      tqInspCodeSet(databaseName,
                    QStringLiteral("SELECT CODE, DESCRIPTION FROM VIEWINSPECTIONCODESET "
                                   "ORDER BY CODE")),
      dsInspCodeSet(&tqInspCodeSet), databaseName_(databaseName)
{
    tqSystem.setObjectName(QStringLiteral("tqSystem"));
    dsSystem.setObjectName(QStringLiteral("dsSystem"));
    tqInspCodeSet.setObjectName(QStringLiteral("tqInspCodeSet"));
    dsInspCodeSet.setObjectName(QStringLiteral("dsInspCodeSet"));
    // The post keeps the change with the values as read, and the row is written at once.
    tqSystem.setCachedUpdates(true);
    // Ties every post of tqSystem to a database write, including one that does not come through
    // PostSystem.
    tqSystem.afterPost = [this](DataSet&) { writeSystem(); };
}

TdmSystemDefaults::~TdmSystemDefaults() = default;

void TdmSystemDefaults::EditSystem()
{
    if (!tqSystem.isOpen())
        tqSystem.open();
    // An edit already under way is kept, so calling this again does not disturb values typed so
    // far.
    if (tqSystem.isEditing())
        return;
    if (tqSystem.isEmpty())
        tqSystem.append();
    else
        tqSystem.edit();
}

void TdmSystemDefaults::PostSystem()
{
    if (!tqSystem.isOpen())
        return;
    // A post reaches writeSystem through afterPost, so it must not be called here as well. The
    // second branch serves a row that was posted but whose write raised: it is no longer in edit,
    // yet its change is still cached.
    if (tqSystem.isEditing())
        tqSystem.post();
    else if (tqSystem.updatesPending())
        writeSystem();
}

void TdmSystemDefaults::DropSystem()
{
    if (tqSystem.isOpen()) {
        // Two layers are dropped in turn: cancel ends an unposted edit, and cancelUpdates discards
        // a posted change whose write failed.
        if (tqSystem.isEditing())
            tqSystem.cancel();
        tqSystem.cancelUpdates();
    }
    tqSystem.close();
}

// Writes the cached change under a row lock, starting over on a lock conflict. The cache is
// cleared only after the commit, so a failure leaves the change pending for PostSystem to try
// again.
void TdmSystemDefaults::writeSystem()
{
    Database& db = Database::byName(databaseName_);
    const Field& systemId = tqSystem.fieldByName(QStringLiteral("SYSTEM_ID"));
    const Field& number = tqSystem.fieldByName(QStringLiteral("INCIDENTNO"));
    const bool inserted = tqSystem.updateStatus() == UpdateStatus::Inserted;
    // Null is compared separately, so that a step between null and an empty value counts as a
    // change even where the two values compare equal.
    const auto changedValue = [](const Field& f) {
        return f.value() != f.oldValue() || f.value().isNull() != f.oldValue().isNull();
    };
    const bool idChanged = inserted || changedValue(systemId);
    const bool numberChanged = inserted || changedValue(number);
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(db);
            // WITH LOCK holds the row until the transaction ends, so the counter cannot move
            // between this check and the write.
            Query lock(databaseName_, QStringLiteral("SELECT INCIDENTNO FROM SYSTEM WITH LOCK"));
            lock.open();
            const bool hasRow = !lock.isEmpty();
            lock.close();
            // A row started here finds none; a row edited here is the one it read.
            if (hasRow == inserted)
                throw DatabaseError(UpdateSql::recordChangedText());
            // Only what was changed is written. The installation's FDID goes over the value
            // as read: one another workstation wrote since is refused, never written over. A
            // number typed is written over the counter, under the counter's lock.
            QStringList set;
            // Keeps the WHERE clause valid when only the number changed: UPDATE SYSTEM SET
            // INCIDENTNO = :INCIDENTNO WHERE 1 = 1. With a changed SYSTEM_ID the condition is
            // replaced, and IS NOT DISTINCT FROM lets a null as read match a null still stored,
            // which = would not.
            QString asRead = QStringLiteral("1 = 1");
            if (idChanged) {
                set << QStringLiteral("SYSTEM_ID = :SYSTEM_ID");
                asRead = QStringLiteral("SYSTEM_ID IS NOT DISTINCT FROM :OLD_SYSTEM_ID");
            }
            if (numberChanged)
                set << QStringLiteral("INCIDENTNO = :INCIDENTNO");
            // Reached only for an edit that altered neither column; a new row has both flagged as
            // changed. The cache is still cleared, or the row would stay pending.
            if (set.isEmpty()) {
                transaction.commit();
                tqSystem.commitUpdates();
                return;
            }
            Query write(databaseName_,
                        inserted ? QStringLiteral("INSERT INTO SYSTEM (SYSTEM_ID, INCIDENTNO) "
                                                  "VALUES (:SYSTEM_ID, :INCIDENTNO)")
                                 : QStringLiteral("UPDATE SYSTEM SET %1 WHERE %2")
                                       .arg(set.join(QStringLiteral(", ")), asRead));
            // The statement's shape decides which parameters exist, so each is looked up before it
            // is set. The insert has no OLD_ parameters, and an update of SYSTEM_ID alone has no
            // INCIDENTNO.
            for (const Field* f : {&systemId, &number}) {
                const QString name = f->fieldName().toUpper();
                if (write.params().find(name))
                    write.paramByName(name).setValue(f->value());
                if (write.params().find(QStringLiteral("OLD_") + name))
                    write.paramByName(QStringLiteral("OLD_") + name).setValue(f->oldValue());
            }
            // No row matched, so SYSTEM_ID is no longer the value that was read; raising here
            // skips the commit.
            if (write.execSql() == 0)
                throw DatabaseError(UpdateSql::recordChangedText());
            transaction.commit();
            tqSystem.commitUpdates();
            return;
        } catch (const DatabaseError& e) {
            // The transaction of the try block has already been unwound, so one still open belongs
            // to a caller, and the conflict is passed up to it. Conflicts on attempts 1 to 9 loop
            // again; the tenth is raised.
            if (!e.isLockConflict() || attempt == lockAttempts || db.inTransaction())
                throw;
        }
    }
}

bool TdmSystemDefaults::DisplayLogo()
{
    Query logo(databaseName_, QStringLiteral("SELECT DISPLAYLOGO FROM SYSTEM"));
    logo.open();
    // Trimming lets a blank-padded "1" count as on; a missing row, null or any other text means
    // off.
    return !logo.isEmpty() &&
           logo.fieldByName(QStringLiteral("DISPLAYLOGO")).asString().trimmed() ==
               QLatin1String("1");
}

void TdmSystemDefaults::WriteDisplayLogo(bool on)
{
    // Goes straight to the table, so an edit open in tqSystem is neither posted nor dropped by it.
    Query logo(databaseName_, QStringLiteral("UPDATE SYSTEM SET DISPLAYLOGO = :DISPLAYLOGO"));
    logo.paramByName(QStringLiteral("DISPLAYLOGO"))
        .setAsString(on ? QStringLiteral("1") : QStringLiteral("0"));
    logo.execSql();
}

QString TdmSystemDefaults::ReportingState()
{
    Query state(databaseName_, QStringLiteral("SELECT KEYVALUE FROM NFIRSCONTROL "
                                              "WHERE ID = :ID AND KEYNAME = :KEYNAME"));
    state.paramByName(QStringLiteral("ID")).setAsInteger(reportingStateRow);
    state.paramByName(QStringLiteral("KEYNAME")).setAsString(constantKey);
    state.open();
    // A missing row and a row with an empty value give the same answer, and OpenStateRows treats
    // both as no state.
    return state.isEmpty() ? QString() : state.fieldByName(QStringLiteral("KEYVALUE")).asString();
}

void TdmSystemDefaults::OpenStateRows()
{
    openedState_ = ReportingState();
    stateRows_.clear();
    if (openedState_.isEmpty()) {
        // Every empty "CONSTANT" row would match; the state is the template's row 102 alone.
        stateRows_ << reportingStateRow;
    } else {
        // Other rows holding the same state change along with row 102. If 102, 140 and 155 hold
        // "OH" and 160 holds "PA", the list becomes 102, 140, 155, and a later save leaves 160 as
        // it is.
        Query rows(databaseName_, QStringLiteral("SELECT ID FROM NFIRSCONTROL WHERE KEYNAME = "
                                                 ":KEYNAME AND KEYVALUE = :KEYVALUE ORDER BY ID"));
        rows.paramByName(QStringLiteral("KEYNAME")).setAsString(constantKey);
        rows.paramByName(QStringLiteral("KEYVALUE")).setAsString(openedState_);
        rows.open();
        for (rows.first(); !rows.eof(); rows.next())
            stateRows_ << rows.fieldByName(QStringLiteral("ID")).asInteger();
    }
    // Set last, so a first call that raises leaves SaveReportingState doing nothing.
    stateRowsOpen_ = true;
}

void TdmSystemDefaults::SaveReportingState(const QString& state)
{
    if (!stateRowsOpen_)
        return;
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    Query write(databaseName_, QStringLiteral("UPDATE NFIRSCONTROL SET KEYVALUE = :KEYVALUE "
                                              "WHERE ID = :ID AND KEYNAME = :KEYNAME"));
    // Rows are addressed by the remembered ids, not by their old value, and KEYNAME must still
    // match.
    for (int id : stateRows_) {
        write.paramByName(QStringLiteral("KEYVALUE")).setAsString(state);
        write.paramByName(QStringLiteral("ID")).setAsInteger(id);
        write.paramByName(QStringLiteral("KEYNAME")).setAsString(constantKey);
        // Only the template's own row is created when absent; any other remembered row that has
        // gone is skipped.
        if (write.execSql() == 0 && id == reportingStateRow) {
            Query make(databaseName_, QStringLiteral("INSERT INTO NFIRSCONTROL (ID, KEYNAME, "
                                                     "KEYVALUE) VALUES (:ID, :KEYNAME, "
                                                     ":KEYVALUE)"));
            make.paramByName(QStringLiteral("ID")).setAsInteger(id);
            make.paramByName(QStringLiteral("KEYNAME")).setAsString(constantKey);
            make.paramByName(QStringLiteral("KEYVALUE")).setAsString(state);
            make.execSql();
        }
    }
    transaction.commit();
    // Comes after the commit, so a failed save keeps the remembered rows for another try.
    CloseStateRows();
}

void TdmSystemDefaults::CloseStateRows()
{
    stateRows_.clear();
    openedState_.clear();
    stateRowsOpen_ = false;
}

void TdmSystemDefaults::OpenInspectionCodeSets()
{
    // Closing first makes a repeated call read the codes afresh.
    tqInspCodeSet.close();
    try {
        tqInspCodeSet.open();
    } catch (const DatabaseError& e) {
        // The view comes with the prevention tables; until then there is nothing to choose.
        qCInfo(lcData) << "no inspection code sets:" << e.message();
    }
}

} // namespace fire
