/*
 * Installs triggers that stay idle until a session variable names their table, so a test can
 * prepare its data first and make writes fail later. The variable belongs to the attachment and
 * outlasts a transaction; other attachments keep writing. Call add once per database, since its
 * exception and trigger names are fixed.
 */
#include "tests/support/TestRefusals.h"

#include "tests/support/TestEnvironment.h"

namespace fire::test {

void TestRefusals::add(TestDatabase& tdb, const QStringList& tables)
{
    tdb.exec(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"));
    for (int i = 0; i < tables.size(); ++i)
        tdb.exec(QStringLiteral("CREATE TRIGGER TR_TEST_REFUSE_%1 FOR %2 "
                                "BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                                "IF (RDB$GET_CONTEXT('USER_SESSION', 'REFUSE') = '%2') "
                                "THEN EXCEPTION E_TEST_REFUSED; END")
                     .arg(i)
                     .arg(tables.at(i)));
}

void TestRefusals::refuse(TestDatabase& tdb, const QString& table)
{
    // The variable is set as a side effect of evaluating the SELECT, so the one row of
    // RDB$DATABASE has to be fetched, which scalar does.
    tdb.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'REFUSE', '%1') "
                              "FROM RDB$DATABASE")
                   .arg(table));
}

bool TestRefusals::isFailureWithRefusal(const QString& shown, const QString& failure)
{
    return shown.startsWith(failure + QLatin1Char('\n')) &&
           shown.contains(QLatin1String("refused by the test"));
}

} // namespace fire::test
