// The README's embedded backup and restore, run as written there on a database of an older
// version, give a file owned by the installation's login that Schemawright then updates, and
// a backup (with its password hashes) and a restored file that only their owner can read.
#include "core/app/ProgramInfo.h"
#include "platform/data/Database.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tools/schemawright/TfmDBUpdate.h"
#include "tools/schemawright/VersionList.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Who may read or write the file: its owner, its group, everybody else.
QFileDevice::Permissions whoMayUse(const QString& path)
{
    const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther;
    return QFile::permissions(path) & all;
}

// The commands of the README's embedded recipe: the indented lines under the bullet that
// starts "- Embedded" of its backup section.
QString embeddedRecipe()
{
    const QStringList lines =
        QString::fromUtf8(test::TestFiles::read(
                              test::TestFiles::checkout().filePath(QStringLiteral("README.md"))))
            .split(QLatin1Char('\n'));
    QStringList commands;
    bool inSection = false;
    bool inBullet = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("## ")))
            inSection = line == QLatin1String("## Backing up the database");
        else if (inSection && line.startsWith(QLatin1String("- ")))
            inBullet = line.startsWith(QLatin1String("- Embedded"));
        else if (inSection && inBullet && line.startsWith(QLatin1String("      ")))
            commands << line.trimmed();
    }
    return commands.join(QLatin1Char('\n'));
}

QString ownerOf(Database& db)
{
    return test::rowsAsText(db, QStringLiteral("SELECT TRIM(RDB$OWNER_NAME) FROM RDB$RELATIONS "
                                               "WHERE RDB$RELATION_NAME = 'RDB$DATABASE'"))
        .join(QLatin1Char(','));
}

} // namespace

class BackupRestoreTest : public QObject {
    Q_OBJECT

private slots:
    void theRestoredFileIsUpdated_data();
    void theRestoredFileIsUpdated();
};

void BackupRestoreTest::theRestoredFileIsUpdated_data()
{
    QTest::addColumn<bool>("earlierBackup"); // a backup.fbk readable by everyone is there first
    QTest::newRow("a first backup") << false;
    QTest::newRow("over an earlier backup readable by all") << true;
}

void BackupRestoreTest::theRestoredFileIsUpdated()
{
    QFETCH(bool, earlierBackup);
    const QString recipe = embeddedRecipe();
    QVERIFY2(recipe.contains(QLatin1String("gbak -b")) && recipe.contains(QLatin1String("gbak -c")),
             qPrintable(recipe));
    test::TestSettings settings;
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    QTemporaryDir folder;
    QDir checkout(folder.path());
    QVERIFY(checkout.mkpath(QStringLiteral("data")));
    const QString database = checkout.filePath(QStringLiteral("data/Fire.GDB"));
    QVERIFY(QFile::copy(QStringLiteral(FIRE_TEMPLATE_DB), database));
    QVERIFY(QFile::setPermissions(database, ownerOnly));
    fb::ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("ORVANE");
    {
        // A department's file of a version the update list starts from.
        Database old(QStringLiteral("OLD"));
        old.setParams(params);
        old.open();
        test::execOn(old, QStringLiteral("UPDATE VERSION SET VERSION_NO = '0.8.1' WHERE APP = "
                                         "'Tessaly'"));
    }
    const QString backup = checkout.filePath(QStringLiteral("backup.fbk"));
    if (earlierBackup) {
        test::TestFiles::write(backup, "an older backup");
        QVERIFY(QFile::setPermissions(backup,
                                      ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    QProcess shell;
    shell.setWorkingDirectory(checkout.path());
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), recipe});
    QVERIFY(shell.waitForFinished(120000));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    QCOMPARE(whoMayUse(backup), ownerOnly);
    const QString restored = checkout.filePath(QStringLiteral("data/Restored.GDB"));
    QCOMPARE(whoMayUse(restored), ownerOnly);
    // Put in place as the README says: the restored file becomes Fire.GDB.
    QVERIFY(QFile::remove(database));
    QVERIFY(QFile::rename(restored, database));

    QTemporaryDir scripts;
    test::TestFiles::write(scripts.filePath(QString::fromLatin1(VersionList::fileName)),
                           (QStringLiteral("0.8.1=Restored.sql\n") + GetFileVersionText() +
                            QStringLiteral("=Current\n"))
                               .toUtf8());
    test::TestFiles::write(scripts.filePath(QStringLiteral("Restored.sql")),
                           "CREATE TABLE UPD_RESTORED (ID INTEGER);\n");
    // None of the test's scripts is a released one.
    test::TestFiles::write(scripts.filePath(QStringLiteral("released.sha256")), QByteArray());
    DatabaseAlias::add(fireDatabase, QStringLiteral("INTRBASE"),
                       {QStringLiteral("SERVER NAME=") + database});
    {
        TfmDBUpdate tool;
        tool.ScriptFolder = scripts.path();
        tool.BannerSeam = [](int, const QString&) {};
        tool.Run();
        QStringList shown;
        for (const MessageRequest& request : answers.shown())
            shown << request.text;
        QVERIFY2(tool.ExitStatus == 0, qPrintable(shown.join(QLatin1Char('\n'))));
    }
    Database updated(QStringLiteral("UPDATED"));
    updated.setParams(params);
    updated.open();
    QCOMPARE(ownerOf(updated), QStringLiteral("ORVANE"));
    QCOMPARE(test::rowsAsText(updated, QStringLiteral("SELECT VERSION_NO FROM VERSION WHERE APP = "
                                                      "'Tessaly'")),
             QStringList{GetFileVersionText()});
    QCOMPARE(test::rowsAsText(updated, QStringLiteral("SELECT COUNT(*) FROM UPD_RESTORED")),
             QStringList{QStringLiteral("0")});
}

FIRE_TEST_MAIN(BackupRestoreTest)
#include "tst_backuprestore.moc"
