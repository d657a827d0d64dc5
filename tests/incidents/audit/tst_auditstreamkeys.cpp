// The stream answers rows found by another key than the exposure's ID only where the schema
// binds them to the exposure: a key unique in the parent table that one of the exposure's
// own parent rows holds. Any other key is read on its own, as a statement for it would
// give it: a text key "05" is not the integer 5, and the apparatus, patient or arson record
// of another exposure has rows the stream, at this exposure, does not hold.
#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/AuditKey.h"
#include "incidents/audit/AuditReader.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

namespace {

QStringList codes(const AuditRows& rows)
{
    QStringList shown;
    for (const AuditRow& row : rows)
        shown << row.text(QStringLiteral("CODE"));
    return shown;
}

} // namespace

class AuditStreamKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { tdb.reset(); }

    void keysOfTheExposureComeFromTheStream();
    void otherKeysAreReadOnTheirOwn_data();
    void otherKeysAreReadOnTheirOwn();
    void storedValuesMatchTheKeyTheirTextIs_data();
    void storedValuesMatchTheKeyTheirTextIs();

private:
    int keyOf(int exposure, const char* table, const char* column);
    std::unique_ptr<test::TestDatabase> tdb;
    test::StoredIncident first;
    test::StoredIncident second;
};

void AuditStreamKeysTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    const QString lists =
        QStringLiteral(";APPARATUSRESPONSE=APPARATUSID:E1;APPARATUSACTION=CODE:%1|CODE:%2"
                       ";EMS=GENDER:1;EMSSAFETYEQUIPMENT=CODE:%1|CODE:%2;ARSON=CASESTATUS:1"
                       ";ARSONINITOBSERV=CODE:%1|CODE:%2");
    first = test::IncidentFixture().store(QStringLiteral("type=111") +
                                          lists.arg(QStringLiteral("11"), QStringLiteral("12")));
    second = test::IncidentFixture().store(QStringLiteral("type=111") +
                                           lists.arg(QStringLiteral("21"), QStringLiteral("22")));
}

int AuditStreamKeysTest::keyOf(int exposure, const char* table, const char* column)
{
    return tdb
        ->scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE ID = %3")
                     .arg(QLatin1String(column), QLatin1String(table))
                     .arg(exposure))
        .toInt();
}

void AuditStreamKeysTest::keysOfTheExposureComeFromTheStream()
{
    AuditReader reader(QStringLiteral("FIRE"));
    const AuditReader::Stream stream(reader, {first.id, second.id});
    AuditFacts facts(reader, first.id);
    QCOMPARE(codes(facts.rowsWhere(QStringLiteral("APPARATUSACTION"), QStringLiteral("APPARATUSNO"),
                                   keyOf(first.id, "APPARATUSRESPONSE", "APPARATUSNO"))),
             (QStringList{"11", "12"}));
    QCOMPARE(
        codes(facts.rowsWhere(QStringLiteral("EMSSAFETYEQUIPMENT"), QStringLiteral("PATIENTNUMBER"),
                              keyOf(first.id, "EMS", "PATIENTNUMBER"))),
        (QStringList{"11", "12"}));
    QCOMPARE(
        codes(facts.rowsWhere(QStringLiteral("ARSONINITOBSERV"), QStringLiteral("ID"), first.id)),
        (QStringList{"11", "12"}));
    // The parents and the children, a statement each, and no read by one key.
    const long long statements = reader.statementsRun();
    AuditFacts next(reader, second.id);
    QCOMPARE(codes(next.rowsWhere(QStringLiteral("APPARATUSACTION"), QStringLiteral("APPARATUSNO"),
                                  keyOf(second.id, "APPARATUSRESPONSE", "APPARATUSNO"))),
             (QStringList{"21", "22"}));
    QCOMPARE(reader.statementsRun(), statements);
}

void AuditStreamKeysTest::otherKeysAreReadOnTheirOwn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("asText");
    QTest::newRow("another exposure's apparatus") << "APPARATUSACTION"
                                                  << "APPARATUSNO"
                                                  << "APPARATUSRESPONSE" << false;
    QTest::newRow("another exposure's patient") << "EMSSAFETYEQUIPMENT"
                                                << "PATIENTNUMBER"
                                                << "EMS" << false;
    QTest::newRow("another exposure's arson record") << "ARSONINITOBSERV"
                                                     << "ID"
                                                     << "ARSON" << false;
    QTest::newRow("a key as text") << "APPARATUSACTION"
                                   << "APPARATUSNO"
                                   << "APPARATUSRESPONSE" << true;
}

void AuditStreamKeysTest::otherKeysAreReadOnTheirOwn()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, parent);
    QFETCH(bool, asText);
    // At the first exposure, the key of the second one's parent row.
    const int key = keyOf(second.id, qPrintable(parent), qPrintable(column));
    const QVariant asked =
        asText ? QVariant(QLatin1Char('0') + QString::number(key)) : QVariant(key);
    AuditReader plain(QStringLiteral("FIRE"));
    AuditReader reader(QStringLiteral("FIRE"));
    const AuditReader::Stream stream(reader, {first.id, second.id});
    AuditFacts facts(reader, first.id);
    const QStringList found = codes(facts.rowsWhere(table, column, asked));
    QCOMPARE(found, codes(AuditFacts(plain, first.id).rowsWhere(table, column, asked)));
    QCOMPARE(found, (QStringList{"21", "22"}));
}

void AuditStreamKeysTest::storedValuesMatchTheKeyTheirTextIs_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("asked"); // an integer key
    QTest::addColumn<bool>("matches");
    QTest::newRow("the integer") << QVariant(7) << QVariant(7) << true;
    QTest::newRow("a small integer")
        << QVariant::fromValue<short>(7) << QVariant(qint64(7)) << true;
    QTest::newRow("its text") << QVariant(QStringLiteral("7")) << QVariant(7) << true;
    QTest::newRow("a negative text") << QVariant(QStringLiteral("-7")) << QVariant(-7) << true;
    // A statement comparing the text with the key's text finds none of these.
    QTest::newRow("leading zeros") << QVariant(QStringLiteral("007")) << QVariant(7) << false;
    QTest::newRow("a blank before") << QVariant(QStringLiteral(" 7")) << QVariant(7) << false;
    QTest::newRow("a plus sign") << QVariant(QStringLiteral("+7")) << QVariant(7) << false;
    QTest::newRow("a decimal") << QVariant(QStringLiteral("7.0")) << QVariant(7) << false;
    QTest::newRow("another number") << QVariant(8) << QVariant(7) << false;
    QTest::newRow("null") << QVariant() << QVariant(0) << false;
}

// The stream matches a stored key by the key its text wholly is: the text "007" is not the
// key 7, as the engine comparing texts would not find it either.
void AuditStreamKeysTest::storedValuesMatchTheKeyTheirTextIs()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, asked);
    QFETCH(bool, matches);
    QCOMPARE(AuditKey::of(stored) == std::optional<qint64>(asked.toLongLong()), matches);
    QCOMPARE(AuditKey::same(stored, asked), matches);
}

FIRE_TEST_GUILESS_MAIN(AuditStreamKeysTest)
#include "tst_auditstreamkeys.moc"
