// A database whose create fails after its first script leaves nothing where it was to be made
// (a file of this computer, or a file of the server of the server run), so the next create of
// that place goes through without being told to replace anything.
#include "db/DatabaseBuilder.h"
#include "platform/data/Database.h"
#include "platform/data/firebird/Firebird.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

class FailedCreateTest : public QObject {
    Q_OBJECT

private slots:
    void nothingIsLeftOfIt_data();
    void nothingIsLeftOfIt();
};

namespace {

// A set of scripts in a folder of the test's own: its manifest and each script.
QString writeScripts(const QTemporaryDir& folder, const QList<QPair<QString, QByteArray>>& scripts)
{
    QByteArray manifest;
    for (const auto& [name, text] : scripts) {
        manifest += name.toUtf8() + '\n';
        test::TestFiles::write(folder.filePath(name), text);
    }
    test::TestFiles::write(folder.filePath(QStringLiteral("manifest.txt")), manifest);
    return folder.path() + QLatin1Char('/');
}

const QByteArray firstScript("CREATE TABLE FIRST_MADE (X INTEGER);\n");
const QByteArray secondScript("CREATE TABLE SECOND_MADE (X INTEGER);\n");
const QByteArray failingScript("CREATE TABLE NOT_MADE (X NO_SUCH_DOMAIN);\n");

} // namespace

void FailedCreateTest::nothingIsLeftOfIt_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("third");
    QTest::newRow("the second script fails") << failingScript << secondScript;
    QTest::newRow("the last script fails") << secondScript << failingScript;
}

void FailedCreateTest::nothingIsLeftOfIt()
{
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, third);
    const QString server = test::testServer();
    QTemporaryDir data;
    const QString file = data.filePath(QStringLiteral("Fire.GDB"));
    fb::ConnectionParams params;
    params.database = server.isEmpty() ? file : server + QLatin1Char(':') + file;
    params.user = QStringLiteral("ORVANE");
    params.password = qEnvironmentVariable("FIRE_TEST_SERVER_PASSWORD");
    QTemporaryDir failingFolder;
    const QString failing = writeScripts(failingFolder, {{QStringLiteral("first.sql"), firstScript},
                                                         {QStringLiteral("second.sql"), second},
                                                         {QStringLiteral("third.sql"), third}});
    QStringList run;
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        DatabaseBuilder::create(
            params, [&run](const QString& script, int, int) { run << script; }, failing));
    QVERIFY2(run.size() >= 2, qPrintable(run.join(QLatin1Char(' '))));
    QVERIFY2(!QFile::exists(file), qPrintable(file));
    QVERIFY_THROWS_EXCEPTION(std::exception, fb::Attachment::attach(params));

    // The place is free: the next create makes the database there.
    QTemporaryDir goodFolder;
    const QString good = writeScripts(goodFolder, {{QStringLiteral("first.sql"), firstScript},
                                                   {QStringLiteral("second.sql"), secondScript}});
    DatabaseBuilder::create(params, {}, good);
    Database db(QStringLiteral("MADE"));
    db.setParams(params);
    db.open();
    QCOMPARE(test::rowsAsText(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                 "RDB$RELATION_NAME IN ('FIRST_MADE', "
                                                 "'SECOND_MADE', 'NOT_MADE')")),
             QStringList{QStringLiteral("2")});
}

FIRE_TEST_GUILESS_MAIN(FailedCreateTest)
#include "tst_failedcreate.moc"
