/*
 * Keeps an update's bookkeeping in three tables of the database being updated. open() must come
 * before the record methods and finishStep, which expect the tables; the reading methods and
 * close() check for them first and accept a database without any. The record methods write on the
 * caller's transaction and leave the commit to it, while open(), finishStep() and close() commit
 * their own. Progress is one row per script, overwritten as statements finish, whereas cleaned
 * values and unlisted clean-ups pile up as separate rows until close().
 */
#include "tools/schemawright/UpdateJournal.h"

#include "platform/data/Database.h"

namespace fire {

const QString UpdateJournal::progressTable = QStringLiteral("SCHEMAWRIGHT_PROGRESS");
const QString UpdateJournal::cleanedTable = QStringLiteral("SCHEMAWRIGHT_CLEANED");
const QString UpdateJournal::unlistedTable = QStringLiteral("SCHEMAWRIGHT_UNLISTED");

bool UpdateJournal::tableExists(fb::TransactionHandle& transaction, const QString& table)
{
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME"));
    // The system tables hold unquoted names in upper case, so the name passed must be upper case,
    // as the constants above are.
    st.setParam(QStringLiteral("NAME"), table);
    return st.execute(transaction) > 0;
}

bool UpdateJournal::columnExists(fb::TransactionHandle& transaction, const QString& table,
                                 const QString& column)
{
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                    ":NAME AND RDB$FIELD_NAME = :COLUMN_NAME"));
    st.setParam(QStringLiteral("NAME"), table);
    st.setParam(QStringLiteral("COLUMN_NAME"), column);
    return st.execute(transaction) > 0;
}

// The progress table alone stands for the whole journal: open() creates it first and close() drops
// it last, so it is there whenever one of the others is.
bool UpdateJournal::exists()
{
    bool found = false;
    db_.run([&](fb::TransactionHandle& t) { found = tableExists(t, progressTable); });
    return found;
}

void UpdateJournal::open()
{
    const QList<std::pair<QString, QString>> tables = {
        {progressTable, QStringLiteral("SCRIPT VARCHAR(255) NOT NULL, STATEMENT_NO INTEGER NOT "
                                       "NULL, SHA256 CHAR(64)")},
        {unlistedTable, QStringLiteral("SCRIPT VARCHAR(255) NOT NULL, LINE_NO INTEGER NOT NULL")},
        {cleanedTable, QStringLiteral("SCRIPT VARCHAR(255) NOT NULL, TABLE_NAME VARCHAR(63) NOT "
                                      "NULL, ROW_KEY VARCHAR(2000), COLUMN_NAME VARCHAR(63) NOT "
                                      "NULL, OLD_VALUE VARCHAR(8000), NEW_VALUE VARCHAR(2000)")}};
    // Each table is created and committed by itself. A run cut off after the first leaves that one
    // in place, and the next open() adds just those still absent.
    for (const auto& [name, columns] : tables) {
        fb::TransactionHandle t(db_.attachment());
        if (!tableExists(t, name))
            db_.attachment().execute(t, QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns));
        t.commit();
    }
    // The journal of a run cut off by an earlier program kept no hash.
    fb::TransactionHandle t(db_.attachment());
    // CREATE TABLE is skipped for a table that already exists, so an old one gets the column here.
    // Its rows then hold NULL as their hash until recordDone writes one.
    if (!columnExists(t, progressTable, QStringLiteral("SHA256")))
        db_.attachment().execute(
            t, QStringLiteral("ALTER TABLE %1 ADD SHA256 CHAR(64)").arg(progressTable));
    t.commit();
}

UpdateJournal::Progress UpdateJournal::progress(const QString& script)
{
    Progress progress;
    db_.run([&](fb::TransactionHandle& t) {
        if (!tableExists(t, progressTable))
            return;
        // A journal can be read before open() has added the column, and naming an absent column
        // would make the statement fail. The empty literal takes its place, so the result has two
        // columns either way. TRIM removes the blanks with which CHAR(64) pads a shorter value.
        const bool hashed = columnExists(t, progressTable, QStringLiteral("SHA256"));
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT STATEMENT_NO, %1 FROM %2 WHERE SCRIPT = :SCRIPT")
                             .arg(hashed ? QStringLiteral("TRIM(SHA256)") : QStringLiteral("''"),
                                  progressTable));
        st.setParam(QStringLiteral("SCRIPT"), script);
        // Without a row the default stands: no statements done and an empty hash, so the script
        // starts from its beginning.
        if (st.execute(t) > 0)
            progress = {st.value(0).toInt(), st.value(1).toString()};
    });
    return progress;
}

void UpdateJournal::recordDone(fb::TransactionHandle& transaction, const QString& script,
                               int number, const QString& sha256)
{
    // MATCHING (SCRIPT) keeps one row per script, as the table has no key to do so. After
    // statement 7 the row says 7, and statement 8 overwrites it with 8; the row is a high-water
    // mark, not a history.
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("UPDATE OR INSERT INTO %1 (SCRIPT, STATEMENT_NO, SHA256) "
                                    "VALUES (:SCRIPT, :STATEMENT_NO, :SHA256) MATCHING (SCRIPT)")
                         .arg(progressTable));
    st.setParam(QStringLiteral("SCRIPT"), script);
    st.setParam(QStringLiteral("STATEMENT_NO"), number);
    st.setParam(QStringLiteral("SHA256"), sha256);
    st.execute(transaction);
}

void UpdateJournal::recordUnlisted(fb::TransactionHandle& transaction,
                                   const UnlistedCleanup& cleanup)
{
    // A plain insert: two clean-ups of one script give two rows, told apart by their line.
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("INSERT INTO %1 (SCRIPT, LINE_NO) VALUES (:SCRIPT, :LINE_NO)")
                         .arg(unlistedTable));
    st.setParam(QStringLiteral("SCRIPT"), cleanup.script);
    st.setParam(QStringLiteral("LINE_NO"), cleanup.line);
    st.execute(transaction);
}

void UpdateJournal::recordCleaned(fb::TransactionHandle& transaction, const CleanedValue& value)
{
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("INSERT INTO %1 (SCRIPT, TABLE_NAME, ROW_KEY, COLUMN_NAME, "
                                    "OLD_VALUE, NEW_VALUE) VALUES (:SCRIPT, :TABLE_NAME, "
                                    ":ROW_KEY, :COLUMN_NAME, :OLD_VALUE, :NEW_VALUE)")
                         .arg(cleanedTable));
    st.setParam(QStringLiteral("SCRIPT"), value.script);
    st.setParam(QStringLiteral("TABLE_NAME"), value.table);
    st.setParam(QStringLiteral("ROW_KEY"), value.key);
    st.setParam(QStringLiteral("COLUMN_NAME"), value.column);
    st.setParam(QStringLiteral("OLD_VALUE"), value.oldValue);
    st.setParam(QStringLiteral("NEW_VALUE"), value.newValue);
    st.execute(transaction);
}

void UpdateJournal::finishStep(const QString& script, const QString& app, const QString& version)
{
    // Both changes commit together. Were the progress deleted first and the run cut off, the
    // database would still be at the old version with nothing recorded, and the script would run
    // again from its first statement.
    fb::TransactionHandle t(db_.attachment());
    fb::Statement set(
        db_.attachment(), t,
        QStringLiteral("UPDATE VERSION SET VERSION_NO = :VERSION_NO WHERE APP = :APP"));
    set.setParam(QStringLiteral("VERSION_NO"), version);
    set.setParam(QStringLiteral("APP"), app);
    set.execute(t);
    fb::Statement forget(
        db_.attachment(), t,
        QStringLiteral("DELETE FROM %1 WHERE SCRIPT = :SCRIPT").arg(progressTable));
    forget.setParam(QStringLiteral("SCRIPT"), script);
    forget.execute(t);
    t.commit();
}

// Returns the values of every script recorded since the tables were made, including those from
// runs that were cut off. The sorting groups them by script, table and column; the list is empty
// when the table does not exist.
QList<CleanedValue> UpdateJournal::cleaned()
{
    QList<CleanedValue> values;
    db_.run([&](fb::TransactionHandle& t) {
        if (!tableExists(t, cleanedTable))
            return;
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT SCRIPT, TABLE_NAME, ROW_KEY, COLUMN_NAME, "
                                        "OLD_VALUE, NEW_VALUE FROM %1 ORDER BY SCRIPT, "
                                        "TABLE_NAME, COLUMN_NAME, ROW_KEY")
                             .arg(cleanedTable));
        st.open(t);
        while (st.fetch())
            values.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                           st.value(3).toString(), st.value(4).toString(), st.value(5).toString()});
        st.close();
    });
    return values;
}

QList<UnlistedCleanup> UpdateJournal::unlisted()
{
    QList<UnlistedCleanup> cleanups;
    db_.run([&](fb::TransactionHandle& t) {
        if (!tableExists(t, unlistedTable))
            return;
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT SCRIPT, LINE_NO FROM %1 ORDER BY SCRIPT, LINE_NO")
                             .arg(unlistedTable));
        st.open(t);
        while (st.fetch())
            cleanups.append({st.value(0).toString(), st.value(1).toInt()});
        st.close();
    });
    return cleanups;
}

// The order matters: the progress table goes last, so if dropping is cut off halfway, exists()
// still reports a journal and a later close() can drop the rest. Tables already gone are passed
// over.
void UpdateJournal::close()
{
    for (const QString& name : {cleanedTable, unlistedTable, progressTable}) {
        fb::TransactionHandle t(db_.attachment());
        if (tableExists(t, name))
            db_.attachment().execute(t, QStringLiteral("DROP TABLE %1").arg(name));
        t.commit();
    }
}

} // namespace fire
