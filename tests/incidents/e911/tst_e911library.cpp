// The E911 action on a site with an installed E911 library: the library's answer opens the
// incident made from that record through process "Z"; the user's three E911 rights reach it
// in a hand-off file of the user's own that is gone afterwards; the legacy site, whatever
// the case of its SYSTEM_ID or the text the installation names, uses the maintenance window
// instead, and so does a site without the library.
#include "core/app/ProgramInfo.h"
#include "core/app/TdmMain.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TE911Entry.h"
#include "platform/os/Registry.h"
#include "platform/os/UserDataFolder.h"
#include "platform/ui/Messages.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedIncidentWindow.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Shared by the signed-in user in init() and the granted rights; if the two differed, the rights
// would not be found.
constexpr int userId = 7;

// Turns the stub's "name=value" lines into a map. The stub adds no line break after the content,
// so "content" and "mode" come apart only if the hand-off file ends with one: "101\n" gives
// content "101", while a missing file would give content "mode=0".
QMap<QString, QString> readLog(const QString& path)
{
    QMap<QString, QString> entries;
    const QString text = QString::fromUtf8(test::TestFiles::read(path));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so a folder name that contains one stays whole.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        entries.insert(line.left(equals), line.mid(equals + 1));
    }
    return entries;
}

} // namespace

// Runs the real TE911Entry against a stub library copied into a temporary program folder.
// Environment variables tell the stub which id to answer and where to write its log; since the log
// appears only when the library is called, its presence or absence shows which way the action
// went. Incident windows are replaced by a recorder, and run() returns the requests it collected.
class E911LibraryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void libraryAnswerOpensItsIncident_data();
    void libraryAnswerOpensItsIncident();
    void rightsReachTheLibraryInAPrivateFile_data();
    void rightsReachTheLibraryInAPrivateFile();
    void unwritableHandOffStartsNothing();
    void legacySiteUsesTheWindow_data();
    void legacySiteUsesTheWindow();

private:
    // Called only by tests that want the library. The program folder starts out empty, which is
    // itself the case of a site without one.
    void installLibrary()
    {
        // QFile::copy() does not create missing folders, so the target folder has to exist first.
        QVERIFY(QDir(program->path()).mkpath(QStringLiteral("E911")));
        QVERIFY(QFile::copy(QStringLiteral(FIRE_E911_STUB),
                            program->filePath(QString::fromLatin1(TE911Entry::libraryPath))));
    }
    // The stub reads this variable on each call, and it runs inside the test's own process, so
    // setting it just before run() is enough.
    void answer(int id) { qputenv("FIRE_E911_STUB_ID", QByteArray::number(id)); }
    // Lies in a folder made anew for every test row, so a log found there cannot come from an
    // earlier run.
    QString logPath() const { return program->filePath(QStringLiteral("library.log")); }
    // The recorder writes into the local list by reference; the list is declared before the entry
    // and therefore outlives it.
    QList<IncidentOpenRequest> run()
    {
        QList<IncidentOpenRequest> shown;
        TE911Entry entry;
        entry.MakeIncidentWindow = [&shown](QWidget*) {
            return std::make_unique<test::RecordedIncidentWindow>(shown);
        };
        entry.Execute(nullptr);
        return shown;
    }

    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<QTemporaryDir> program;
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<TdmMain> main;
    // The key of the stored incident that E911 record 7 is linked to.
    test::StoredIncident linked;
};

void E911LibraryTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    // The main data module names its own "FIRE"; the test database is registered after it.
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    // A plain pointer to the object that "main" owns; cleanup() clears it before that object is
    // destroyed.
    dmMain = main.get();
    fixture.start();
    program = std::make_unique<QTemporaryDir>();
    home = std::make_unique<QTemporaryDir>();
    // Moves the user's data folder into a temporary one, so that the hand-off file never touches
    // the real home of whoever runs the tests.
    qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("share")).toUtf8());
    qputenv("FIRE_E911_STUB_LOG", logPath().toUtf8());
    SetProgramFolder(program->path());
    // A site name that is not the legacy one, so the library is used unless a test changes it.
    fixture.tdb->exec(QStringLiteral("UPDATE SYSTEM SET SYSTEM_ID = 'Angier', INCIDENTNO = '0'"));
    linked = test::IncidentFixture().store(QStringLiteral("type=111"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911 (ID, CADID, FDID) VALUES (7, 'LINKED', '12345')"));
    // Links record 7 to the stored incident. Record 8, added next, gets no such row and is the
    // case of a record without an incident.
    fixture.tdb->exec(QStringLiteral("INSERT INTO E911TOINCIDENT (ID, FDID, INCIDENTNO, EXPOSURE) "
                                     "VALUES (7, '%1', '%2', '%3')")
                          .arg(linked.fdid, linked.incidentNo, linked.exposure));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911 (ID, CADID, FDID) VALUES (8, 'UNLINKED', '12345')"));
}

// The E911 data module is freed while the main module and the database are still there, and the
// folders go only after the program folder setting is cleared.
void E911LibraryTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    FreeE911DataModule();
    dmMain = nullptr;
    main.reset();
    SetProgramFolder(QString());
    qunsetenv("FIRE_E911_STUB_ID");
    qunsetenv("FIRE_E911_STUB_LOG");
    qunsetenv("XDG_DATA_HOME");
    home.reset();
    program.reset();
    fixture.stop();
    settings.reset();
}

void E911LibraryTest::libraryAnswerOpensItsIncident_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("opens");
    // Id 7 has a link row, 8 exists without one, and 0 is the answer for no record; only the first
    // may open a window.
    QTest::newRow("a record with its incident") << 7 << true;
    QTest::newRow("a record without one") << 8 << false;
    QTest::newRow("no record") << 0 << false;
}

void E911LibraryTest::libraryAnswerOpensItsIncident()
{
    QFETCH(int, id);
    QFETCH(bool, opens);
    installLibrary();
    answer(id);
    const QList<IncidentOpenRequest> shown = run();
    // Without this, the rows that open nothing would also pass if the library had never been
    // called.
    QVERIFY(QFile::exists(logPath()));
    QCOMPARE(shown.size(), opens ? 1 : 0);
    QVERIFY(fixture.answers->shown().isEmpty());
    if (!opens) {
        // When nothing opens, no creation may be noted in the audit trail either.
        QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM INCIDENT_AUDIT_TRAIL"))
                     .toInt(),
                 0);
        return;
    }
    QVERIFY(shown.first().fromE911);
    QCOMPARE(QStringList({shown.first().fdid, shown.first().incidentNo, shown.first().exposure}),
             QStringList({linked.fdid, linked.incidentNo, linked.exposure}));
    // The "|" in the expected text is the mark between the two columns, so FORMNAME itself ends in
    // a space.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT FORMNAME, INCIDENTNO FROM "
                                                                "INCIDENT_AUDIT_TRAIL")),
             QStringList({QStringLiteral("Created Incident - (E911) |") + linked.incidentNo}));
}

void E911LibraryTest::rightsReachTheLibraryInAPrivateFile_data()
{
    QTest::addColumn<QVariantList>("rights"); // access of (6,2), (6,3), (6,4); null: no row
    QTest::addColumn<QString>("line");
    // One digit for each item in the order 2, 3, 4: access 1 gives "1" and access 3 gives "0", so
    // 1, 3, 1 becomes "101".
    QTest::newRow("(6,3) denied") << QVariantList{1, 3, 1} << "101";
    QTest::newRow("all allowed") << QVariantList{1, 1, 1} << "111";
    // A right with no row at all counts as denied, not as allowed.
    QTest::newRow("no rights at all") << QVariantList{QVariant(), QVariant(), QVariant()} << "000";
}

void E911LibraryTest::rightsReachTheLibraryInAPrivateFile()
{
    QFETCH(QVariantList, rights);
    QFETCH(QString, line);
    // Items run from 2 to 4 and the list from 0 to 2; a null entry is skipped so that no row is
    // stored for it.
    for (int item = 2; item <= 4; ++item)
        if (!rights.at(item - 2).isNull())
            test::TestAccess::grant(userId, 6, item, rights.at(item - 2));
    installLibrary();
    answer(0);
    // The current folder belongs to the whole process, and the library runs in another one, so it
    // has to be put back afterwards.
    const QString current = QDir::currentPath();
    // A file planted where the library runs is replaced, never read.
    const QString folder = UserDataFolder::ensureSubfolder(QStringLiteral("E911"));
    // The planted text claims all three rights. If it were kept, the rows expecting "101" and
    // "000" would read "111".
    test::TestFiles::write(QDir(folder).filePath(QStringLiteral("QZNdata.txt")), "111\n");
    run();

    const QMap<QString, QString> log = readLog(logPath());
    QCOMPARE(log.value(QStringLiteral("content")), line);
    // The stub logs the mode in octal: read and write for the owner, nothing for anyone else.
    QCOMPARE(log.value(QStringLiteral("mode")), QStringLiteral("600"));
    QCOMPARE(log.value(QStringLiteral("folder")), folder);
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Judges only the group and other bits, all of which must be off; the owner's bits are masked
    // out.
    QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("QZNdata.txt"))));
    QCOMPARE(QDir::currentPath(), current);
}

void E911LibraryTest::unwritableHandOffStartsNothing()
{
    installLibrary();
    // Record 7 has an incident, so a window would open if the library were called in spite of the
    // failure.
    answer(7);
    // A folder in the file's place: neither removed nor written, by any user.
    const QString folder = UserDataFolder::ensureSubfolder(QStringLiteral("E911"));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("QZNdata.txt")));
    const QList<IncidentOpenRequest> shown = run();
    QVERIFY(shown.isEmpty());
    // No log means the library was not called: without a hand-off file the action stops, shows one
    // message and opens nothing.
    QVERIFY(!QFile::exists(logPath()));
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY(fixture.answers->shown().first().text.startsWith(
        QStringLiteral("The E911 permissions could not be written to ") + folder));
}

void E911LibraryTest::legacySiteUsesTheWindow_data()
{
    QTest::addColumn<QString>("configured"); // the installation's legacy text; empty: none
    QTest::addColumn<QString>("systemId");
    QTest::addColumn<bool>("library");
    // An empty first column leaves the registry alone, so the built-in legacy text has to match,
    // here in lower case.
    QTest::newRow("legacy text in lower case")
        << QString() << "quellin fire department olde911" << true;
    // The text comes from the registry and differs from the SYSTEM_ID only in case.
    QTest::newRow("the text the installation names") << "ANGIER OLD CAD"
                                                     << "Angier Old CAD" << true;
    // Not a legacy site; the missing library alone leads to the maintenance window.
    QTest::newRow("no library installed") << QString() << "Angier" << false;
}

void E911LibraryTest::legacySiteUsesTheWindow()
{
    QFETCH(QString, configured);
    QFETCH(QString, systemId);
    QFETCH(bool, library);
    if (!configured.isEmpty()) {
        Registry registry(Registry::LocalMachine);
        QVERIFY(registry.openKey(QString::fromLatin1(TE911Entry::registryKey), true));
        registry.writeString(QString::fromLatin1(TE911Entry::legacySiteValue), configured);
    }
    fixture.tdb->exec(QStringLiteral("UPDATE SYSTEM SET SYSTEM_ID = '%1'").arg(systemId));
    if (library)
        installLibrary();
    // Would open the linked incident if the library were used by mistake, which the last two
    // checks would catch.
    answer(7);
    QString caption;
    // Set up before run(), which blocks while the maintenance window is open. Cancelling it must
    // open no incident.
    ModalDriver::onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    const QList<IncidentOpenRequest> shown = run();
    QCOMPARE(caption, QStringLiteral("E911 Interface Record Maintenance"));
    QVERIFY(shown.isEmpty());
    QVERIFY(!QFile::exists(logPath()));
}

FIRE_TEST_MAIN(E911LibraryTest)
#include "tst_e911library.moc"
