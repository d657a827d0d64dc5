// The generators of the benchmarks' databases, run as a user runs them: --help prints the
// usage and makes nothing; a database made opens with the installation's login, as Fire
// opens it, and its department's administrator can log in; and once filled, the indexes of the
// filled tables tell of their rows, not of the empty tables they were made on.
#include "platform/crypto/PasswordHash.h"
#include "platform/data/Database.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

class GeneratorsTest : public QObject {
    Q_OBJECT

private slots:
    void helpPrintsTheUsageAndMakesNothing_data();
    void helpPrintsTheUsageAndMakesNothing();
    void theDatabaseOpensWithTheLoginAndKnowsItsRows_data();
    void theDatabaseOpensWithTheLoginAndKnowsItsRows();
};

namespace {

const QString adminPassword = QStringLiteral("Hose&Ladder7");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The generator in the folder, with the installation's login of the test's own settings.
Run runGenerator(const QString& program, const QStringList& args, const QString& folder,
                 const QString& settings)
{
    QProcess generator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIRE_CONFIG"), settings);
    env.insert(QStringLiteral("FIRE_DB_USER"), QStringLiteral("ORVANE"));
    env.insert(QStringLiteral("FIRE_ADMIN_USER"), QStringLiteral("CHIEF"));
    env.insert(QStringLiteral("FIRE_ADMIN_PASSWORD"), adminPassword);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    generator.setProcessEnvironment(env);
    generator.setWorkingDirectory(folder);
    generator.start(program, args);
    Run run;
    if (!generator.waitForFinished(240000))
        return run;
    run.exitCode = generator.exitCode();
    run.out = QString::fromUtf8(generator.readAllStandardOutput());
    run.err = QString::fromUtf8(generator.readAllStandardError());
    return run;
}

} // namespace

void GeneratorsTest::helpPrintsTheUsageAndMakesNothing_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("gen_incidents") << QStringLiteral(FIRE_GEN_INCIDENTS) << "gen_incidents";
    QTest::newRow("gen_hydrants") << QStringLiteral(FIRE_GEN_HYDRANTS) << "gen_hydrants";
    QTest::newRow("gen_e911") << QStringLiteral(FIRE_GEN_E911) << "gen_e911";
}

// gen_incidents --help made a database named "--help" and filled it.
void GeneratorsTest::helpPrintsTheUsageAndMakesNothing()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    test::TestSettings settings;
    QTemporaryDir folder;
    const Run help =
        runGenerator(program, {QStringLiteral("--help")}, folder.path(), settings.path());
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("usage: ") + name + QStringLiteral(" <")),
             qPrintable(help.out + help.err));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // An option it does not know is refused the same way, as an error.
    const Run unknown = runGenerator(program, {QStringLiteral("--size=9"), QStringLiteral("x.fdb")},
                                     folder.path(), settings.path());
    QCOMPARE(unknown.exitCode, 2);
    QVERIFY2(unknown.err.contains(QStringLiteral("usage: ") + name), qPrintable(unknown.err));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void GeneratorsTest::theDatabaseOpensWithTheLoginAndKnowsItsRows_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QString>("filledIndex"); // an index of a table the generator fills
    QTest::addColumn<QString>("department");  // the department of the generated rows
    QTest::newRow("gen_incidents")
        << QStringLiteral(FIRE_GEN_INCIDENTS) << QStringList{"60"} << "PK_INCIDENT_BASE"
        << "11001";
    QTest::newRow("gen_hydrants") << QStringLiteral(FIRE_GEN_HYDRANTS) << QStringList{"40", "4"}
                                  << "PK_HYDRANTS"
                                  << "11001";
    QTest::newRow("gen_e911") << QStringLiteral(FIRE_GEN_E911) << QStringList{"20"} << "PK_E911"
                              << "12345";
}

void GeneratorsTest::theDatabaseOpensWithTheLoginAndKnowsItsRows()
{
    QFETCH(QString, program);
    QFETCH(QStringList, sizes);
    QFETCH(QString, filledIndex);
    QFETCH(QString, department);
    test::TestSettings settings;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("generated.fdb"));
    const Run made =
        runGenerator(program, QStringList{file} + sizes, folder.path(), settings.path());
    QVERIFY2(made.exitCode == 0, qPrintable(made.out + made.err));

    fb::ConnectionParams params;
    params.database = file;
    params.user = QStringLiteral("ORVANE");
    Database db(QStringLiteral("GENERATED"));
    db.setParams(params);
    db.open();
    // Made by the login, as fire-createdb makes a database: Fire and the update tool may use
    // it as its owner.
    QCOMPARE(test::rowsAsText(db, QStringLiteral("SELECT TRIM(MON$OWNER) FROM MON$DATABASE")),
             QStringList{QStringLiteral("ORVANE")});
    // Someone can log in to Fire: the administrator of the generated rows' department.
    const QStringList accounts = test::rowsAsText(
        db,
        QStringLiteral("SELECT U.PWORD FROM OVUSERS U JOIN OVFDID F ON F.USERID = U.USERID "
                       "WHERE U.USERNAME = 'CHIEF' AND F.FDID = :FDID"),
        {{QStringLiteral("FDID"), department}});
    QCOMPARE(accounts.size(), 1);
    QVERIFY(PasswordHash::verify(accounts.first(), adminPassword));
    const QStringList statistics = test::rowsAsText(
        db, QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NAME"),
        {{QStringLiteral("NAME"), filledIndex}});
    QCOMPARE(statistics.size(), 1);
    // An index made on an empty table tells of no rows (a selectivity of 0) until its
    // statistics are computed again.
    QVERIFY2(statistics.first().toDouble() > 0, qPrintable(statistics.first()));
}

FIRE_TEST_GUILESS_MAIN(GeneratorsTest)
#include "tst_generators.moc"
