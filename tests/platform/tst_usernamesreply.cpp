// Reading the server's user-names reply: names in order with duplicates, and a reply that
// did not fit its buffer told apart from a complete one.
#include "platform/data/firebird/UserNamesReply.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using fire::fb::UserNamesReply;

namespace {

// One entry: tag 53, the entry's length, then the counted name.
QByteArray entry(const QByteArray& name)
{
    // The name ORVANE becomes ten bytes: 53, 7, 0, 6 and then its six letters.
    QByteArray e;
    e += char(53);
    // The entry's length counts the name's own count byte too, so six letters give 7. It goes out
    // in two bytes, low byte first.
    const qsizetype length = name.size() + 1;
    e += char(length & 0xff);
    e += char(length >> 8);
    // The count is a single byte, so a test name has to stay under 256 bytes.
    e += char(name.size());
    e += name;
    return e;
}

} // namespace

class UserNamesReplyTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void UserNamesReplyTest::parse_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("truncated");

    const QByteArray end(1, char(1));
    const QByteArray truncatedMark(1, char(2));
    QTest::newRow("one attachment") << entry("ORVANE") + end << QStringList{"ORVANE"} << false;
    QTest::newRow("same login twice")
        << entry("ORVANE") + entry("ORVANE") + end << QStringList{"ORVANE", "ORVANE"} << false;
    QTest::newRow("in the server's order")
        << entry("SYSDBA") + entry("CLERK") + end << QStringList{"SYSDBA", "CLERK"} << false;
    QTest::newRow("marked as cut short")
        << entry("ORVANE") + truncatedMark << QStringList{"ORVANE"} << true;
    // Five bytes of the second entry arrive: the tag, two length bytes, the count 5 and the letter
    // C. The partial name is left out, while ORVANE before it is kept.
    QTest::newRow("last entry cut off")
        << entry("ORVANE") + entry("CLERK").left(5) << QStringList{"ORVANE"} << true;
    // The entry is whole, but without an end byte nothing says that the list stops there, so the
    // reply counts as truncated.
    QTest::newRow("no end byte") << entry("ORVANE") << QStringList{"ORVANE"} << true;
    QTest::newRow("empty reply") << end << QStringList{} << false;
}

void UserNamesReplyTest::parse()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, names);
    QFETCH(bool, truncated);
    const UserNamesReply read = UserNamesReply::parse(
        reinterpret_cast<const unsigned char*>(reply.constData()), std::size_t(reply.size()));
    QCOMPARE(read.names, names);
    QCOMPARE(read.truncated, truncated);
}

FIRE_TEST_APPLESS_MAIN(UserNamesReplyTest)
#include "tst_usernamesreply.moc"
