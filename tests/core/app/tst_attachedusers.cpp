// The attached-users listing the update tool relies on: one name per user attachment, the
// caller's own included and duplicates kept, the engine's own attachments left out, other
// logins counted, each listing a fresh look; server errors as their texts one per line.
#include "core/app/TOrvUsersIBAPI.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/Firebird.h"
#include "platform/data/firebird/UserNamesReply.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

class AttachedUsersTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void oneNamePerAttachment_data();
    void oneNamePerAttachment();
    void otherLoginsAreListed();
    void aLoginOutsideTheAdminsSeesOnlyItself();
    void eachListingLooksAgain();
    void aReplyTooSmallKeepsTheCompleteNames();
    void serverTextsOnePerLine_data();
    void serverTextsOnePerLine();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void AttachedUsersTest::oneNamePerAttachment_data()
{
    QTest::addColumn<int>("others");
    QTest::newRow("only the caller") << 0;
    QTest::newRow("a second attachment of the same login") << 1;
    QTest::newRow("two more") << 2;
}

void AttachedUsersTest::oneNamePerAttachment()
{
    QFETCH(int, others);
    std::vector<std::unique_ptr<Database>> attached;
    for (int i = 0; i < others; ++i)
        attached.push_back(tdb->attachAgain(QStringLiteral("OTHER%1").arg(i)));
    TOrvUsersIBAPI users(tdb->db());
    users.Users << QStringLiteral("left over from before");
    users.ListAttachedUsers();
    const QString login = tdb->db().params().user.toUpper();
    QCOMPARE(users.Users.size(), others + 1);
    for (const QString& name : users.Users)
        QCOMPARE(name.toUpper(), login);
    QCOMPARE(tdb->db().attachedUserNames(), users.Users);
}

namespace {

std::unique_ptr<Database> attachAs(const test::TestDatabase& tdb, const QString& name,
                                   const QString& user)
{
    auto other = tdb.attachAgain(name);
    fb::ConnectionParams params = other->params();
    other->close();
    params.user = user;
    other->setParams(params);
    other->open();
    return other;
}

} // namespace

void AttachedUsersTest::otherLoginsAreListed()
{
    const auto clerk = attachAs(*tdb, QStringLiteral("CLERKDB"), QStringLiteral("CLERK"));
    TOrvUsersIBAPI users(tdb->db());
    users.ListAttachedUsers();
    QCOMPARE(users.Users, QStringList({"ORVANE", "CLERK"}));
    QCOMPARE(tdb->db().attachedUserNames(), users.Users);
}

void AttachedUsersTest::aLoginOutsideTheAdminsSeesOnlyItself()
{
    // Why the update tool refuses such a login: its count would read no others.
    const auto clerk = attachAs(*tdb, QStringLiteral("CLERKDB"), QStringLiteral("CLERK"));
    TOrvUsersIBAPI users(*clerk);
    users.ListAttachedUsers();
    QCOMPARE(users.Users, QStringList({"CLERK"}));
}

void AttachedUsersTest::eachListingLooksAgain()
{
    // A monitoring snapshot lasts as long as its transaction: a listing inside the caller's
    // open transaction must still see an attachment made since the last one.
    TOrvUsersIBAPI users(tdb->db());
    tdb->db().startTransaction();
    users.ListAttachedUsers();
    QCOMPARE(users.Users.size(), 1);
    const auto second = tdb->attachAgain(QStringLiteral("SECOND"));
    users.ListAttachedUsers();
    QCOMPARE(users.Users.size(), 2);
    tdb->db().rollback();
}

void AttachedUsersTest::aReplyTooSmallKeepsTheCompleteNames()
{
    std::vector<std::unique_ptr<Database>> attached;
    for (int i = 0; i < 3; ++i)
        attached.push_back(tdb->attachAgain(QStringLiteral("OTHER%1").arg(i)));
    const int entry = 4 + int(tdb->db().params().user.size());
    // Room for two entries and a little of the third.
    const fb::UserNamesReply reply =
        fb::UserNamesReply::ask(tdb->db().attachment().raw(), std::size_t(2 * entry + 3));
    QVERIFY(reply.truncated);
    QVERIFY(reply.names.size() < 4);
    for (const QString& name : reply.names)
        QCOMPARE(name.toUpper(), tdb->db().params().user.toUpper());
}

void AttachedUsersTest::serverTextsOnePerLine_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("message");
    QTest::newRow("one text") << "unavailable database"
                              << "unavailable database";
    QTest::newRow("several") << "connection lost\n-Error reading data\n-Broken pipe"
                             << "connection lost\r\n-Error reading data\r\n-Broken pipe";
    QTest::newRow("a text repeated at once") << "lost\nlost\nagain\nlost"
                                             << "lost\r\nagain\r\nlost";
}

void AttachedUsersTest::serverTextsOnePerLine()
{
    QFETCH(QString, server);
    QFETCH(QString, message);
    QCOMPARE(EIBError::fromServer(DatabaseError(server)).message(), message);
    QCOMPARE(QString::fromUtf8(EIBError::fromServer(DatabaseError(server)).what()), message);
}

FIRE_TEST_GUILESS_MAIN(AttachedUsersTest)
#include "tst_attachedusers.moc"
