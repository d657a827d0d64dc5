// The main window's companion-program actions: each starts the installation's program
// under the program folder, given the current user's id where it wants one and nothing
// otherwise, only after its access check; a program the installation lacks is named to
// the user instead of nothing happening.
#include "core/app/CommandTable.h"
#include "core/app/ProgramInfo.h"
#include "core/app/TdmMain.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/core/sysdefaults/InstallationFixture.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

namespace {

constexpr int userId = 23;

// A stand-in program: it writes its arguments, one a line, beside itself.
void installStub(const QString& path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    test::TestFiles::write(path,
                           "#!/bin/sh\nprintf 'ran\\n' > \"$0.args\"\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

class CompanionProgramsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actions_data();
    void actions();

private:
    std::unique_ptr<test::InstallationFixture> installation;
};

void CompanionProgramsTest::init()
{
    installation = std::make_unique<test::InstallationFixture>(userId);
    qApp->setProperty("Tag", userId);
}

void CompanionProgramsTest::cleanup()
{
    qApp->setProperty("Tag", QVariant());
    installation.reset();
}

void CompanionProgramsTest::actions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("moduleId");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("withUser");
    const struct {
        const char* action;
        int moduleId;
        int itemId;
        const char* program;
        bool withUser;
    } actions[] = {
        {"aiPellinor", 0, 3, "Export/Pellinor", false},
        {"aiGastwyn", 0, 4, "Import/Gastwyn", false},
        {"aiBrevik", 0, 14, "DBBackup/Brevik", false},
        {"aiTamberlo", 0, 15, "Tamberlo/Tamberlo", false},
        {"aiVehicles", 7, 4, "VM/Corrandel", true},
        {"aiMirrowen", 3, 4, "Education/Mirrowen", true},
    };
    for (const auto& a : actions)
        QTest::newRow(a.action) << QString::fromLatin1(a.action) << a.moduleId << a.itemId
                                << QString::fromLatin1(a.program) << a.withUser;
}

void CompanionProgramsTest::actions()
{
    QFETCH(QString, action);
    QFETCH(int, moduleId);
    QFETCH(int, itemId);
    QFETCH(QString, program);
    QFETCH(bool, withUser);
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(action);
    QVERIFY(command);
    const QString path = installation->programFile(program);
    const QString recorded = path + QStringLiteral(".args");

    // Not installed: the user is told which file is missing.
    test::TestAccess::grant(userId, moduleId, itemId, 1);
    CommandTable::run(*command, userId, nullptr);
    QCOMPARE(installation->answers.shown().size(), 1);
    QCOMPARE(installation->answers.shown().first().text,
             QStringLiteral("Could not find program %1.").arg(path));

    // Installed: started with the user's id or with nothing.
    installStub(path);
    installation->answers.clear();
    CommandTable::run(*command, userId, nullptr);
    QVERIFY(installation->answers.shown().isEmpty());
    const QByteArray expected =
        withUser ? QByteArray("ran\n") + QByteArray::number(userId) + '\n' : QByteArray("ran\n");
    QTRY_COMPARE(test::TestFiles::read(recorded), expected);

    // Denied: the denial only, nothing started.
    QFile::remove(recorded);
    installation->db().exec(QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 3"));
    CommandTable::run(*command, userId, nullptr);
    QCOMPARE(installation->answers.shown().size(), 1);
    QVERIFY(installation->answers.shown().first().text.startsWith(
        QStringLiteral("Access to this Item is "
                       "Denied.")));
    QVERIFY(!QFile::exists(recorded));
}

FIRE_TEST_MAIN(CompanionProgramsTest)
#include "tst_companionprograms.moc"
