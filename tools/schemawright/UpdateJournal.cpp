#include "tools/schemawright/UpdateJournal.h"

#include "platform/data/Database.h"

namespace fire {

const QString UpdateJournal::progressTable = QStringLiteral("SCHEMAWRIGHT_PROGRESS");
const QString UpdateJournal::cleanedTable = QStringLiteral("SCHEMAWRIGHT_CLEANED");

bool UpdateJournal::tableExists(fb::TransactionHandle& transaction, const QString& table)
{
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME"));
    st.setParam(QStringLiteral("NAME"), table);
    return st.execute(transaction) > 0;
}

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
                                       "NULL")},
        {cleanedTable, QStringLiteral("SCRIPT VARCHAR(255) NOT NULL, TABLE_NAME VARCHAR(63) NOT "
                                      "NULL, ROW_KEY VARCHAR(2000), COLUMN_NAME VARCHAR(63) NOT "
                                      "NULL, OLD_VALUE VARCHAR(8000), NEW_VALUE VARCHAR(2000)")}};
    for (const auto& [name, columns] : tables) {
        fb::TransactionHandle t(db_.attachment());
        if (!tableExists(t, name))
            db_.attachment().execute(t, QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns));
        t.commit();
    }
}

int UpdateJournal::statementsDone(const QString& script)
{
    int done = 0;
    db_.run([&](fb::TransactionHandle& t) {
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT STATEMENT_NO FROM %1 WHERE SCRIPT = :SCRIPT")
                             .arg(progressTable));
        st.setParam(QStringLiteral("SCRIPT"), script);
        if (st.execute(t) > 0)
            done = st.value(0).toInt();
    });
    return done;
}

void UpdateJournal::recordDone(fb::TransactionHandle& transaction, const QString& script,
                               int number)
{
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("UPDATE OR INSERT INTO %1 (SCRIPT, STATEMENT_NO) VALUES "
                                    "(:SCRIPT, :STATEMENT_NO) MATCHING (SCRIPT)")
                         .arg(progressTable));
    st.setParam(QStringLiteral("SCRIPT"), script);
    st.setParam(QStringLiteral("STATEMENT_NO"), number);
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

void UpdateJournal::close()
{
    for (const QString& name : {cleanedTable, progressTable}) {
        fb::TransactionHandle t(db_.attachment());
        if (tableExists(t, name))
            db_.attachment().execute(t, QStringLiteral("DROP TABLE %1").arg(name));
        t.commit();
    }
}

} // namespace fire
