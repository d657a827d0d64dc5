// Start-up of the program: finding the database, the version check, the login, the
// single running copy, and the start logo or product banner. Real windows, offscreen.
#include "core/app/ProgramInfo.h"
#include "core/app/SingleInstance.h"
#include "core/app/StartLogo.h"
#include "core/app/TdmMain.h"
#include "core/app/TfmLoginDialog.h"
#include "core/app/TfmNetworkType.h"
#include "core/app/TfmProductAvailability.h"
#include "core/app/TfmSplash.h"
#include "core/app/TfmUnknownDb.h"
#include "core/app/TLoginDlg.h"
#include "core/app/TOrvSession.h"
#include "core/app/TUserPref.h"
#include "db/FirstAdministrator.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ProgramStart.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

using namespace fire;
using test::answerLogin;
using test::ModalDriver;

namespace {

// The key that setting() and setSetting() share. The tests prepare and check Server, DataDir,
// Protocol, SRCDIR and the banner's addresses here, so it must stay the key the program itself
// reads, or prepared values would go unnoticed.
const QString appKey = QStringLiteral("SOFTWARE\\Orvane\\Tessaly");

// Opens the key anew on each call, so a value written by the program a moment ago is seen even
// while one of its windows is still open. The tests take an empty result as "nothing stored". It
// can't tell a missing value from a stored empty text, which is why saveProtocol() asks the
// registry itself.
QString setting(const QString& name)
{
    Registry r(Registry::LocalMachine);
    r.openKey(appKey, false);
    return r.readString(name);
}

// Must run before the program code that is to find the value. The key is opened with true, unlike
// in setting(), because a test that starts from new settings may be the first to write there.
void setSetting(const QString& name, const QString& value)
{
    Registry r(Registry::LocalMachine);
    r.openKey(appKey, true);
    r.writeString(name, value);
}

// Binds values by position, not by name: values[i] goes to parameter i. In addUser() the list {id,
// name, hash} fills :ID, :NAME and :PWORD in that order, so reordering the columns of a statement
// means reordering its list. The list must not be longer than the statement's parameters.
void exec(Database& db, const QString& sql, const QVariantList& values = {})
{
    Query q(db.name(), sql);
    for (int i = 0; i < values.size(); ++i)
        q.params().at(i).setValue(values[i]);
    q.execSql();
}

// Writes one OVUSERS row, one OVFDID row for each department and one OVMODULES row for each
// module, and returns the new id for comparison with dm.UserID. The password is stored only as its
// hash. Give the name in capitals: the login window turns typed names into capitals, so a name
// stored in small letters would not match by plain comparison.
int addUser(Database& db, const QString& name, const QString& password, const QStringList& fdids,
            const QList<int>& modules)
{
    // Static, so it runs on through the whole program: the first user gets 101, the next 102,
    // whichever test adds them. Ids therefore depend on which tests ran before, and a test must
    // compare with the returned id, not a fixed number. No id can be 0, the UserID that the
    // refusal tests expect.
    static int nextId = 100;
    const int id = ++nextId;
    exec(db,
         QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME, PWORD, ADMINLEVEL) VALUES (:ID, "
                        ":NAME, :PWORD, 0)"),
         {id, name, PasswordHash::hash(password)});
    for (const QString& fdid : fdids)
        exec(db, QStringLiteral("INSERT INTO OVFDID (USERID, FDID) VALUES (:ID, :FDID)"),
             {id, fdid});
    for (int m : modules)
        exec(db, QStringLiteral("INSERT INTO OVMODULES (USERID, MODULEID) VALUES (:ID, :M)"),
             {id, m});
    return id;
}

// Only arms the driver. Call it before the code that opens the login, because that call does not
// return until the window has been answered.
void cancelLogin()
{
    ModalDriver::onNextModal([](QWidget* w) { ModalDriver::click(w, QStringLiteral("bbCancel")); });
}

// Shows the start logo and answers whether the product banner came up, closing it.
bool showsBanner(TdmMain& dm)
{
    // Set from inside the handler and read after Show() has returned. It stays false if a window
    // of another class comes up. If no window comes up, the handler stays armed and cleanup()
    // fails the test.
    bool banner = false;
    ModalDriver::onNextModal([&](QWidget* w) {
        banner = qobject_cast<TfmProductAvailability*>(w) != nullptr;
        ModalDriver::click(w, QStringLiteral("sbtClose"));
    });
    StartLogo::Show(dm);
    return banner;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data function once per
// row, with init() and cleanup() around every run. A test arms ModalDriver with a handler before
// the call that opens a window. The handler works the window from inside that call, and the
// results are checked after it returns. Message boxes are not handled that way: ScriptedAnswerer
// records them, and the tests compare its list to prove that exactly the expected messages
// appeared.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unknownLocationIsAskedThenRemembered();
    void cancelAtFirstLocationDialogStoresNothing();
    void dataRegIniWithoutDataDirShowsError();
    void dataRegIniLocationConnectsWithoutAsking();
    void databasePathFromServerAndProtocol_data();
    void databasePathFromServerAndProtocol();
    void failedLocationSaysWhyAndIsStoredOnlyOnceItAnswers_data();
    void failedLocationSaysWhyAndIsStoredOnlyOnceItAnswers();
    void networkTypeIsAskedUntilOk();
    void saveProtocol_data();
    void saveProtocol();
    void versionMismatchEndsBeforeLogin();
    void versionTextsCompareExactly_data();
    void versionTextsCompareExactly();
    void theVersionMessageSaysWhichIsBehind_data();
    void theVersionMessageSaysWhichIsBehind();

    void loginLoadsModulesOfTheUser();
    void loginRefusals_data();
    void loginRefusals();
    void threeWrongTriesReachThreshold();
    void cancelledLogin();
    void fdidBoxTakesFiveCharacters();
    void overlongValuesFindNoUser_data();
    void overlongValuesFindNoUser();
    void failingCheckIsAFailedTry();
    void failingCheckEveryTryDropsThePassword();
    void firstAdministratorIsOfferedHisDepartment();
    void passwordsAreStoredAsDistinctHashes();

    void secondCopyShowsMessageAndBringsFirstForward();
    void settingsAreMadePrivateAtStart();
    void unwritableSettingsFolderIsNamed();
    void splashClosesItself();
    void bannerOnEveryTenthStart();
    void bannerCounterFailure();
    void bannerWordsOpenLinks();

private:
    void pointSettingsAtDatabase();
    // init() creates these four from top to bottom and cleanup() releases them in reverse. The
    // order matters for the last two: scoped is built on the object in answers, so it has to go
    // first.
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

// Gives each run its own settings, database and message recorder, so nothing stored by one test
// can change the start-up seen by the next.
void StartupTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    // SETUP is the name by which later code finds this database, for instance the Query in
    // passwordsAreStoredAsDistinctHashes() and the login window in fdidBoxTakesFiveCharacters().
    tdb = std::make_unique<test::TestDatabase>(QStringLiteral("SETUP"));
    answers = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answers);
    // Two departments are needed: the tests put their user in 11001, and 11002 serves as one that
    // exists but does not include him.
    exec(tdb->db(),
         QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'Harbor Fire')"));
    exec(tdb->db(), QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('11002', 'Ridge Fire')"));
}

void StartupTest::cleanup()
{
    // An armed handler that was never used means that a window the test counted on did not open.
    // Checking it here covers every test, including those that do not count their windows.
    QVERIFY2(!ModalDriver::pending(), "an expected window never opened");
    scoped.reset();
    answers.reset();
    tdb.reset();
    settings.reset();
}

// Stores what the location dialog would have stored, so that dmMainCreate() finds the database
// without asking and goes on to the version check. Only the folder is stored, because the program
// adds the file name Fire.GDB itself. Call it before dmMainCreate().
void StartupTest::pointSettingsAtDatabase()
{
    setSetting(QStringLiteral("Server"), QStringLiteral("local"));
    setSetting(QStringLiteral("DataDir"), QFileInfo(tdb->path()).absolutePath());
}

// With no location stored, Connect() has to open the dialog. The handler first checks what the
// defaults button fills in, then replaces only the path, so the server stored afterwards is the
// "local" that came from the button.
void StartupTest::unknownLocationIsAskedThenRemembered()
{
    Database alias(QStringLiteral("ALIAS"));
    const QString folder = QFileInfo(tdb->path()).absolutePath();
    ModalDriver::onNextModal([&](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Unknown Database Location"));
        ModalDriver::click(w, QStringLiteral("btnRestoreDefaults"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edServerName"))->text(),
                 QStringLiteral("local"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edDatabasePath"))->text(),
                 TfmUnknownDb::defaultDataFolder());
        ModalDriver::type(w, QStringLiteral("edDatabasePath"), folder);
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    TOrvSession session;
    QVERIFY(session.Connect());
    // A new test database carries the version of the program under test. The tests that go through
    // dmMainCreate() to the login without touching VERSION depend on this.
    QCOMPARE(session.DatabaseVersion, GetFileVersionText());
    QCOMPARE(setting(QStringLiteral("Server")), QStringLiteral("local"));
    QCOMPARE(setting(QStringLiteral("DataDir")), folder);

    // Shares nothing with the first session but the settings, so connecting shows that the stored
    // location is enough.
    TOrvSession next;
    QVERIFY(next.Connect()); // no window: the driver is not armed and nothing blocks
}

// Runs the same cancel twice, first on the session alone and then through dmMainCreate(). The
// second run depends on the first having stored nothing, as otherwise no dialog would open and its
// handler would be left over for cleanup() to report.
void StartupTest::cancelAtFirstLocationDialogStoresNothing()
{
    Database alias(QStringLiteral("ALIAS"));
    ModalDriver::onNextModal([](QWidget* w) { ModalDriver::click(w, QStringLiteral("bbCancel")); });
    TOrvSession session;
    QVERIFY(!session.Connect());
    QVERIFY(setting(QStringLiteral("Server")).isEmpty());
    QVERIFY(setting(QStringLiteral("DataDir")).isEmpty());

    // The whole start-up ends there, silently, with a failure code.
    ModalDriver::onNextModal([](QWidget* w) { ModalDriver::click(w, QStringLiteral("bbCancel")); });
    // The second handler is needed because the first was used up by session.Connect(). No message
    // may be recorded here, in contrast to a cancelled login, which does show one.
    TdmMain dm;
    dm.dmMainCreate();
    QVERIFY(dm.Terminated());
    QCOMPARE(dm.ExitCode(), 1);
    QVERIFY(test::WindowTestFixture::texts(*answers).isEmpty());
}

// SRCDIR names the folder in which DataReg.ini is looked for. The file here gives a Server but no
// DataDir, so the location is incomplete: the dialog opens after all, with the word ERROR standing
// in the path box.
void StartupTest::dataRegIniWithoutDataDirShowsError()
{
    Database alias(QStringLiteral("ALIAS"));
    IniFile(settings->path() + QStringLiteral("/DataReg.ini"))
        .writeString(QStringLiteral("Data Location"), QStringLiteral("Server"),
                     QStringLiteral("local"));
    setSetting(QStringLiteral("SRCDIR"), settings->path());
    // Copied while the dialog is open and compared once Connect() has returned, when the window
    // need no longer exist.
    QString shownPath;
    ModalDriver::onNextModal([&](QWidget* w) {
        shownPath = w->findChild<QLineEdit*>(QStringLiteral("edDatabasePath"))->text();
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    TOrvSession session;
    QVERIFY(!session.Connect());
    QCOMPARE(shownPath, QStringLiteral("ERROR"));
}

// The counterpart of the test before: with both values in DataReg.ini no window may open, so no
// handler is armed.
void StartupTest::dataRegIniLocationConnectsWithoutAsking()
{
    Database alias(QStringLiteral("ALIAS"));
    const QString folder = QFileInfo(tdb->path()).absolutePath();
    IniFile ini(settings->path() + QStringLiteral("/DataReg.ini"));
    ini.writeString(QStringLiteral("Data Location"), QStringLiteral("Server"),
                    QStringLiteral("local"));
    ini.writeString(QStringLiteral("Data Location"), QStringLiteral("DataDir"),
                    folder + QLatin1Char('/'));
    setSetting(QStringLiteral("SRCDIR"), settings->path());
    TOrvSession session;
    QVERIFY(session.Connect());
    // The folder is stored exactly as DataReg.ini gives it, with its closing slash. DatabasePath()
    // copes with both forms, as the rows "local, separator" and "local, no separator" show.
    QCOMPARE(setting(QStringLiteral("DataDir")), folder + QLatin1Char('/'));
}

// For the server "local" the path stands alone. For any other server the protocol number picks the
// form: 0 gives host:path, 1 gives \\host\path and 2 gives host@path. The path after the host is
// the same in each case, folder plus Fire.GDB.
void StartupTest::databasePathFromServerAndProtocol_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("expected");
    // An empty protocol means that the setting is not written at all. This works for "local",
    // which needs no protocol; with another server DatabasePath() would open the network type
    // window, and no handler is armed here.
    QTest::newRow("local, no separator") << "local"
                                         << ""
                                         << "/srv/fire"
                                         << "/srv/fire/Fire.GDB";
    QTest::newRow("local, separator") << "local"
                                      << ""
                                      << "/srv/fire/"
                                      << "/srv/fire/Fire.GDB";
    QTest::newRow("tcp/ip") << "dbhost"
                            << "0"
                            << "/srv/fire"
                            << "dbhost:/srv/fire/Fire.GDB";
    // In the C++ text each backslash is doubled, so the expected value is
    // \\dbhost\/srv/fire/Fire.GDB: the host part ends in a backslash and the folder follows with
    // its own slash unchanged.
    QTest::newRow("netbeui") << "dbhost"
                             << "1"
                             << "/srv/fire"
                             << "\\\\dbhost\\/srv/fire/Fire.GDB";
    QTest::newRow("novell") << "dbhost"
                            << "2"
                            << "/srv/fire"
                            << "dbhost@/srv/fire/Fire.GDB";
    // The text x is stored, so the question is not asked again. As it is no number it counts as 0,
    // which gives the colon form.
    QTest::newRow("protocol not a number is tcp/ip") << "dbhost"
                                                     << "x"
                                                     << "/srv/fire"
                                                     << "dbhost:/srv/fire/Fire.GDB";
}

// Checks each row twice: once from the session's own ServerName and DataDir, and once from the
// stored settings through RegisterDataSource(). Both have to give the same text.
void StartupTest::databasePathFromServerAndProtocol()
{
    QFETCH(QString, server);
    QFETCH(QString, protocol);
    QFETCH(QString, dataDir);
    QFETCH(QString, expected);
    if (!protocol.isEmpty())
        setSetting(QStringLiteral("Protocol"), protocol);
    TOrvSession session;
    session.ServerName = server;
    session.DataDir = dataDir;
    QCOMPARE(session.DatabasePath(), expected);

    // The report engine's data source names the same path, built from the stored location
    // rather than the session's own.
    setSetting(QStringLiteral("Server"), server);
    setSetting(QStringLiteral("DataDir"), dataDir);
    TOrvSession elsewhere;
    // Neither value occurs in any row, so a data source built from the session's own fields could
    // not match the expected path.
    elsewhere.ServerName = QStringLiteral("elsewhere");
    elsewhere.DataDir = QStringLiteral("/not/here");
    elsewhere.RegisterDataSource();
    Registry r(Registry::LocalMachine);
    // Opened with false, so that the test itself does not ask for the key to be made and the check
    // rests on RegisterDataSource() having written it.
    QVERIFY(r.openKey(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\FireDataSource"), false));
    QCOMPARE(r.readString(QStringLiteral("Driver")),
             QStringLiteral("INTERSOLV InterBase ODBC Driver (*.gdb)"));
    QCOMPARE(r.readString(QStringLiteral("DSN")), QStringLiteral("FireDataSource"));
    QCOMPARE(r.readString(QStringLiteral("ApplicationUsingThreads")), QStringLiteral("1"));
    QCOMPARE(r.readString(QStringLiteral("Database")), expected);
    QCOMPARE(r.readString(QStringLiteral("LockTimeOut")), QStringLiteral("-1"));
}

// The two rows fail at different points. Without a file the program can say so itself. The 64 KB
// of the letter x do exist as a file, so the failure has to come from the attempt to open them as
// a database.
void StartupTest::failedLocationSaysWhyAndIsStoredOnlyOnceItAnswers_data()
{
    QTest::addColumn<QByteArray>("fileContent"); // empty: no file at all
    // A flag of its own, because empty content alone could also mean a file of zero length.
    QTest::addColumn<bool>("fileMissing");
    QTest::newRow("no database file") << QByteArray() << true;
    QTest::newRow("damaged database file") << QByteArray(64 * 1024, 'x') << false;
}

// One Connect() call runs through two dialogs: the first is given a folder that fails, the second
// the folder of the test database. What each dialog showed is copied into locals of the test and
// checked after the call, since both handlers run inside it.
void StartupTest::failedLocationSaysWhyAndIsStoredOnlyOnceItAnswers()
{
    QFETCH(QByteArray, fileContent);
    QFETCH(bool, fileMissing);
    Database alias(QStringLiteral("ALIAS"));
    QTemporaryDir wrong;
    const QString wrongFile = wrong.filePath(QStringLiteral("Fire.GDB"));
    if (!fileMissing) {
        QFile file(wrongFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContent);
    }
    const QString folder = QFileInfo(tdb->path()).absolutePath();
    // Starts with a text on purpose. Were it empty, the later check that the first dialog shows no
    // failure would also pass if the handler had never set it.
    QString firstStatus = QStringLiteral("not shown");
    QString secondStatus, storedWhileAsked, presetPath;
    ModalDriver::onNextModal([&](QWidget* w) {
        firstStatus = qobject_cast<TfmUnknownDb*>(w)->failure();
        ModalDriver::type(w, QStringLiteral("edServerName"), QStringLiteral("local"));
        ModalDriver::type(w, QStringLiteral("edDatabasePath"), wrong.path());
        // The second handler has to be armed before OK is clicked on the first dialog, because
        // that click leads to the failed try and to the next dialog. It captures only locals of
        // the test function, which outlive both windows.
        ModalDriver::onNextModal([&](QWidget* again) {
            secondStatus = qobject_cast<TfmUnknownDb*>(again)->failure();
            // Has to be read at this moment, between the failed try and the good one. After
            // Connect() the setting holds the working folder and would no longer show whether the
            // failing one had been stored in between.
            storedWhileAsked = setting(QStringLiteral("DataDir"));
            presetPath = again->findChild<QLineEdit*>(QStringLiteral("edDatabasePath"))->text();
            ModalDriver::type(again, QStringLiteral("edDatabasePath"), folder);
            ModalDriver::click(again, QStringLiteral("bbOK"));
        });
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    TOrvSession session;
    QVERIFY(session.Connect());
    QVERIFY2(firstStatus.isEmpty(), qPrintable(firstStatus)); // nothing was tried yet
    // The failing place was not stored, and the dialog came back with it and the reason.
    QVERIFY(storedWhileAsked.isEmpty());
    QCOMPARE(presetPath, wrong.path());
    if (fileMissing) {
        QCOMPARE(secondStatus, QStringLiteral("There is no database file %1.").arg(wrongFile));
    } else {
        const QString prefix = QStringLiteral("The database at %1 did not answer: ").arg(wrongFile);
        QVERIFY2(secondStatus.startsWith(prefix), qPrintable(secondStatus));
        // The reason after the prefix comes from the database software, so its wording is not
        // fixed here. Asking for more than ten characters only makes sure that a reason is given.
        QVERIFY2(secondStatus.size() > prefix.size() + 10, qPrintable(secondStatus));
    }
    QCOMPARE(setting(QStringLiteral("DataDir")), folder);
    // The failure of the first try must not linger in the session once a later try has succeeded.
    QVERIFY(session.LastFailure.isEmpty());
}

// DatabasePath() needs a protocol for the server dbhost, so it opens the window itself. The first
// window is closed without OK and the second answered with Novell, which is protocol 2 and gives
// the form with the at sign.
void StartupTest::networkTypeIsAskedUntilOk()
{
    // A server other than "local" with no protocol stored: the question comes back until OK.
    int asked = 0;
    ModalDriver::onNextModal([&](QWidget* w) {
        ++asked;
        QVERIFY(qobject_cast<TfmNetworkType*>(w));
        // Armed before reject(), since the question returns within the same DatabasePath() call.
        ModalDriver::onNextModal([&](QWidget* again) {
            ++asked;
            again->findChild<QRadioButton*>(QStringLiteral("rbNovell"))->setChecked(true);
            ModalDriver::click(again, QStringLiteral("bbOK"));
        });
        // Closes the window as Escape would, without an answer. The program must not take that for
        // a choice.
        static_cast<QDialog*>(w)->reject();
    });
    TOrvSession session;
    session.ServerName = QStringLiteral("dbhost");
    session.DataDir = QStringLiteral("/srv/fire");
    QCOMPARE(session.DatabasePath(), QStringLiteral("dbhost@/srv/fire/Fire.GDB"));
    QCOMPARE(asked, 2);
    QCOMPARE(session.Protocol, 2);
    QCOMPARE(setting(QStringLiteral("Protocol")), QStringLiteral("2"));
    // Returns true straight from the stored protocol. With no handler armed, a window here would
    // be left unanswered.
    QVERIFY(session.AskNetworkType()); // stored now: no window
}

// Only 0, 1 and 2 are stored as numbers. The rows -1 and 3 lie just outside the range on either
// side and must be stored as empty text.
void StartupTest::saveProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("stored");
    QTest::newRow("below the range") << -1 << "";
    QTest::newRow("tcp/ip") << 0 << "0";
    QTest::newRow("netbeui") << 1 << "1";
    QTest::newRow("novell") << 2 << "2";
    QTest::newRow("above the range") << 3 << "";
}

void StartupTest::saveProtocol()
{
    QFETCH(int, protocol);
    QFETCH(QString, stored);
    // A valid value is in place beforehand, so the rows -1 and 3 prove that the old 1 is
    // overwritten with empty text and not simply kept.
    setSetting(QStringLiteral("Protocol"), QStringLiteral("1"));
    TOrvSession session;
    session.Protocol = protocol;
    session.SaveProtocol();
    // Reads the registry directly, because setting() would give the same empty text whether the
    // value is empty or missing.
    Registry r(Registry::LocalMachine);
    QVERIFY(r.openKey(appKey, false));
    QVERIFY(r.valueExists(QStringLiteral("Protocol"))); // written, if only as empty text
    QCOMPARE(r.readString(QStringLiteral("Protocol")), stored);
}

// No login handler is armed: the start-up has to stop after the version message, with exit code 1.
// Version 0.9 is below the program's own, so the message ends with the advice to update the
// database.
void StartupTest::versionMismatchEndsBeforeLogin()
{
    exec(tdb->db(), QStringLiteral("UPDATE VERSION SET VERSION_NO = '0.9' WHERE APP = 'Tessaly'"));
    pointSettingsAtDatabase();
    TdmMain dm;
    dm.dmMainCreate();
    QVERIFY(dm.Terminated());
    QCOMPARE(dm.ExitCode(), 1);
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->shown().first().kind, MessageKind::Plain);
    // The expected text is written out in full, including the two spaces before the first line
    // break and the three after "Your Fire.exe". They are part of what is compared, so leave them
    // when reformatting.
    QCOMPARE(
        test::WindowTestFixture::texts(*answers),
        QStringList({QStringLiteral("Incorrect Version of Database or Fire.exe  \n"
                                    "Your Database is currently running Version 0.9\n"
                                    "Your Fire.exe   is currently running Version ") +
                     GetFileVersionText() +
                     QStringLiteral(
                         "\nPlease update your Database or Fire.exe to the most current version.\n"
                         "The database is older than this program: close Fire and run "
                         "Schemawright, in Fire's program folder, to update the database.")}));
}

// A difference in letter case, a longer text and an empty program version all count as a mismatch.
// Only the first row may reach the login.
void StartupTest::versionTextsCompareExactly_data()
{
    QTest::addColumn<QString>("databaseVersion");
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<bool>("mismatch");
    QTest::newRow("same text") << "2.0a"
                               << "2.0a" << false;
    QTest::newRow("letter case differs") << "2.0A"
                                         << "2.0a" << true;
    QTest::newRow("database version longer") << "2.0a1"
                                             << "2.0a" << true;
    QTest::newRow("program without a version") << "2.0a"
                                               << "" << true;
}

void StartupTest::versionTextsCompareExactly()
{
    // Through the whole start-up: only an exact, case-sensitive match reaches the login.
    QFETCH(QString, databaseVersion);
    QFETCH(QString, fileVersion);
    QFETCH(bool, mismatch);
    exec(tdb->db(), QStringLiteral("UPDATE VERSION SET VERSION_NO = :V WHERE APP = 'Tessaly'"),
         {databaseVersion});
    pointSettingsAtDatabase();
    TdmMain dm;
    // Replaces the program's own version, so a row can choose both sides of the comparison. It
    // must be set before dmMainCreate(), which does the check.
    dm.FileVersion = fileVersion;
    bool loginShown = false;
    // Armed only when the versions match. On a mismatch an armed handler would stay unused and
    // cleanup() would report it.
    if (!mismatch)
        ModalDriver::onNextModal([&](QWidget* w) {
            loginShown = qobject_cast<TfmLoginDialog*>(w) != nullptr;
            ModalDriver::click(w, QStringLiteral("bbCancel"));
        });
    dm.dmMainCreate();
    QVERIFY(dm.Terminated());
    // The same exit code in both cases, because on a match the login is cancelled. What tells the
    // cases apart is loginShown and the message recorded.
    QCOMPARE(dm.ExitCode(), 1);
    QCOMPARE(loginShown, !mismatch);
    if (mismatch) {
        // Takes the expected text from VersionMessage() itself, so this only checks that the right
        // message appears. The wording is tested in theVersionMessageSaysWhichIsBehind().
        QCOMPARE(test::WindowTestFixture::texts(*answers),
                 QStringList({TdmMain::VersionMessage(databaseVersion, fileVersion)}));
        QCOMPARE(answers->shown().first().kind, MessageKind::Plain);
    } else {
        QCOMPARE(test::WindowTestFixture::texts(*answers),
                 QStringList({QStringLiteral("Login Cancelled.  Program will be Shutdown.")}));
    }
}

// Versions are compared part by part as numbers, and a missing part counts as 0: 1 is older than
// 1.0.1, while 1.1 equals 1.1.0. An empty lastLine means that no advice follows. No row may hold
// the same text twice, as that would open the login, for which this test arms no handler.
void StartupTest::theVersionMessageSaysWhichIsBehind_data()
{
    QTest::addColumn<QString>("databaseVersion");
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("lastLine");
    const QString older = QStringLiteral("The database is older than this program: close Fire "
                                         "and run Schemawright, in Fire's program folder, to "
                                         "update the database.");
    const QString newer = QStringLiteral("The database is newer than this program: install the "
                                         "Fire of the database's version.");
    QTest::newRow("database older") << "1.0.0"
                                    << "1.1.0" << older;
    // As numbers, not as texts: 1.9 comes before 1.10.
    QTest::newRow("older by number, newer by text") << "1.9.0"
                                                    << "1.10.0" << older;
    QTest::newRow("older with fewer parts") << "1"
                                            << "1.0.1" << older;
    QTest::newRow("database newer") << "1.2.0"
                                    << "1.1.0" << newer;
    QTest::newRow("newer by number, older by text") << "1.10.0"
                                                    << "1.9.0" << newer;
    // Not the same text, so still refused; neither is behind.
    QTest::newRow("the same number written otherwise") << "1.1"
                                                       << "1.1.0"
                                                       << "";
    QTest::newRow("database version not a number") << "1.1.0-beta"
                                                   << "1.1.0"
                                                   << "";
    // An empty version is not read as 0. If it were, the database would count as older than 1.1.0
    // and the message would gain the advice to update it.
    QTest::newRow("no database version") << ""
                                         << "1.1.0"
                                         << "";
    QTest::newRow("program without a version") << "1.1.0"
                                               << ""
                                               << "";
}

void StartupTest::theVersionMessageSaysWhichIsBehind()
{
    // Through the whole start-up, as a user meets it after installing one of the two.
    QFETCH(QString, databaseVersion);
    QFETCH(QString, fileVersion);
    QFETCH(QString, lastLine);
    exec(tdb->db(), QStringLiteral("UPDATE VERSION SET VERSION_NO = :V WHERE APP = 'Tessaly'"),
         {databaseVersion});
    pointSettingsAtDatabase();
    TdmMain dm;
    dm.FileVersion = fileVersion;
    dm.dmMainCreate();
    QVERIFY(dm.Terminated());
    QCOMPARE(dm.ExitCode(), 1);
    // Written out here and not taken from VersionMessage(), so that a change to the wording is
    // noticed.
    const QString fixed =
        QStringLiteral("Incorrect Version of Database or Fire.exe  \n"
                       "Your Database is currently running Version ") +
        databaseVersion + QStringLiteral("\nYour Fire.exe   is currently running Version ") +
        fileVersion +
        QStringLiteral("\nPlease update your Database or Fire.exe to the most current version.");
    // The line break belongs to the advice: without advice the message ends at "version." with no
    // empty line after it.
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList({lastLine.isEmpty() ? fixed : fixed + QLatin1Char('\n') + lastLine}));
    QCOMPARE(answers->shown().first().kind, MessageKind::Plain);
}

// The complete successful path, from the stored location through the version check and the login
// to the main window. The name is typed as jsmith and still finds JSMITH, because the login box
// turns it into capitals.
void StartupTest::loginLoadsModulesOfTheUser()
{
    const int id = addUser(tdb->db(), QStringLiteral("JSMITH"), QStringLiteral("Ladder#9"),
                           {QStringLiteral("11001")}, {4, 5});
    pointSettingsAtDatabase();
    TdmMain dm;
    answerLogin(QStringLiteral("11001"), QStringLiteral("jsmith"), QStringLiteral("Ladder#9"));
    QVERIFY(test::startToMainWindow(dm));
    QCOMPARE(dm.ExitCode(), 0);
    QCOMPARE(dm.UserID, id);
    // The list keeps the module numbers as texts, while HasModule() is asked with a number.
    QCOMPARE(dm.ModulesAllowed.List, QStringList({"4", "5"}));
    QVERIFY(dm.HasModule(5) && !dm.HasModule(0));
    QVERIFY(test::WindowTestFixture::texts(*answers).isEmpty());
}

// Each row differs from the valid login 11001, JSMITH, Ladder#9 in exactly one field, so every
// refusal has a single cause. The wrong password differs only in its first letter, l for L, which
// shows that letter case counts in passwords although it does not in typed names.
void StartupTest::loginRefusals_data()
{
    QTest::addColumn<QString>("fdid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "11001"
                                    << "JSMITH"
                                    << "ladder#9";
    QTest::newRow("department without the user") << "11002"
                                                 << "JSMITH"
                                                 << "Ladder#9";
    QTest::newRow("department not in the list") << "99999"
                                                << "JSMITH"
                                                << "Ladder#9";
    QTest::newRow("unknown user") << "11001"
                                  << "NOBODY"
                                  << "Ladder#9";
    QTest::newRow("empty password") << "11001"
                                    << "JSMITH"
                                    << "";
}

void StartupTest::loginRefusals()
{
    QFETCH(QString, fdid);
    QFETCH(QString, name);
    QFETCH(QString, password);
    addUser(tdb->db(), QStringLiteral("JSMITH"), QStringLiteral("Ladder#9"),
            {QStringLiteral("11001")}, {4});
    TdmMain dm;
    // Login() is called without dmMainCreate() here, so nothing has connected dbFire yet. Copying
    // the parameters points it at the test database and leaves out the location and version steps.
    dm.dbFire.setParams(tdb->db().params());
    // With one attempt allowed, the first refusal already ends the login. With more, the window
    // would come back and find no handler.
    dm.LoginDlg1.Attempts = 1;
    answerLogin(fdid, name, password);
    QVERIFY(!dm.Login());
    // A refusal must leave nothing behind of a user: no id, no modules and no password in
    // LoginDlg1.
    QCOMPARE(dm.UserID, 0);
    QVERIFY(dm.ModulesAllowed.List.isEmpty());
    QVERIFY(dm.LoginDlg1.Password.isEmpty());
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList({QStringLiteral("Security threshold reached.  Contact your security "
                                         "administrator for a Username and Password.")}));
    QCOMPARE(answers->shown().first().kind, MessageKind::Error);
}

// Leaves Attempts at its default and so fixes that default at three tries.
void StartupTest::threeWrongTriesReachThreshold()
{
    addUser(tdb->db(), QStringLiteral("JSMITH"), QStringLiteral("Ladder#9"),
            {QStringLiteral("11001")}, {4});
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    int shown = 0;
    // A named std::function, so that the handler can arm itself again from inside. It is captured
    // by reference and has to live until Login() has returned.
    std::function<void()> again = [&]() {
        ModalDriver::onNextModal([&](QWidget* w) {
            ++shown;
            // The retry shows the boxes as they were.
            if (shown > 1)
                QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edLoginName"))->text(),
                         QStringLiteral("JSMITH"));
            w->findChild<QComboBox*>(QStringLiteral("wwdblcbFDID"))
                ->setEditText(QStringLiteral("11001"));
            ModalDriver::type(w, QStringLiteral("edLoginName"), QStringLiteral("JSMITH"));
            ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("wrong"));
            // Arms the next window before the click that makes it appear. After windows 1 and 2
            // another follows. After window 3 none may, and an extra handler would be reported by
            // cleanup().
            if (shown < 3)
                again();
            ModalDriver::click(w, QStringLiteral("btnLogin"));
        });
    };
    again();
    QVERIFY(!dm.Login());
    QCOMPARE(shown, 3);
    // The third refusal shows the threshold text in place of the retry text, not in addition to
    // it.
    QCOMPARE(
        test::WindowTestFixture::texts(*answers),
        QStringList({QStringLiteral("Login attempt failed.  Please re-enter Username / Password."),
                     QStringLiteral("Login attempt failed.  Please re-enter Username / Password."),
                     QStringLiteral("Security threshold reached.  Contact your security "
                                    "administrator for a Username and Password.")}));
}

// Cancelling ends the login at once, however many tries are left. The notice is a warning, not the
// error shown when the threshold is reached.
void StartupTest::cancelledLogin()
{
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    cancelLogin();
    QVERIFY(!dm.Login());
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList({QStringLiteral("Login Cancelled.  Program will be Shutdown.")}));
    QCOMPARE(answers->shown().first().kind, MessageKind::Warning);
}

// Types with key events, as a user would. Of 110011 the first five characters stay, giving 11001,
// and of forty small letters a the first twenty-five stay, as capitals.
void StartupTest::fdidBoxTakesFiveCharacters()
{
    TfmLoginDialog window;
    window.SetDatabaseName(QStringLiteral("SETUP"));
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("wwdblcbFDID"));
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("110011"));
    QCOMPARE(window.fdid(), QStringLiteral("11001"));
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("edLoginName"));
    QTest::keyClicks(name, QString(40, QLatin1Char('a')));
    QCOMPARE(window.loginName(), QString(25, QLatin1Char('A')));
}

// The first five characters of 110011 are a valid department, so this row would get in if the
// check cut the value to length instead of comparing all of it.
void StartupTest::overlongValuesFindNoUser_data()
{
    QTest::addColumn<QString>("fdid");
    QTest::addColumn<QString>("name");
    QTest::newRow("six-character FDID") << "110011"
                                        << "JSMITH";
    QTest::newRow("26-character login name") << "11001" << QString(26, QLatin1Char('J'));
}

void StartupTest::overlongValuesFindNoUser()
{
    // Values no box lets through still reach no further than a refusal.
    QFETCH(QString, fdid);
    QFETCH(QString, name);
    addUser(tdb->db(), QStringLiteral("JSMITH"), QStringLiteral("Ladder#9"),
            {QStringLiteral("11001")}, {4});
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    // Calls the check directly, past the window whose boxes would have shortened the values. The
    // handler is already in place after TdmMain has been constructed, as nothing here sets it.
    QVERIFY(!dm.LoginDlg1.OnValidate(dm.LoginDlg1, fdid, name, QStringLiteral("Ladder#9")));
    QCOMPARE(dm.UserID, 0);
}

void StartupTest::failingCheckIsAFailedTry()
{
    // The check fails in the database on the first try: that try is refused with the usual
    // text, and the next one logs in.
    const int id = addUser(tdb->db(), QStringLiteral("JSMITH"), QStringLiteral("Ladder#9"),
                           {QStringLiteral("11001")}, {4});
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    // A copy of the program's own check, kept so that the replacement can pass the second try on
    // to it.
    const TLoginDlg::TValidateEvent check = dm.LoginDlg1.OnValidate;
    int tries = 0;
    dm.LoginDlg1.OnValidate = [&](TLoginDlg& sender, const QString& fdid, const QString& user,
                                  const QString& password) {
        if (++tries == 1) {
            // Opening a query on a table that does not exist raises the error inside the check, so
            // the first try never gets as far as the real comparison, even though its values are
            // correct.
            Query broken(QStringLiteral("FIRE"), QStringLiteral("SELECT 1 FROM NO_SUCH_TABLE"));
            broken.open();
        }
        return check(sender, fdid, user, password);
    };
    ModalDriver::onNextModal([&](QWidget* w) {
        w->findChild<QComboBox*>(QStringLiteral("wwdblcbFDID"))
            ->setEditText(QStringLiteral("11001"));
        ModalDriver::type(w, QStringLiteral("edLoginName"), QStringLiteral("JSMITH"));
        ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("Ladder#9"));
        // Arms the answer for the second window while the first is still open, before the click
        // that leads to it.
        answerLogin(QStringLiteral("11001"), QStringLiteral("JSMITH"), QStringLiteral("Ladder#9"));
        ModalDriver::click(w, QStringLiteral("btnLogin"));
    });
    QVERIFY(dm.Login());
    QCOMPARE(tries, 2);
    QCOMPARE(dm.UserID, id);
    // After a successful login the password is kept in LoginDlg1. After a refusal it is empty, as
    // loginRefusals() checks.
    QCOMPARE(dm.LoginDlg1.Password, QStringLiteral("Ladder#9"));
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList(
                 {QStringLiteral("Login attempt failed.  Please re-enter Username / Password.")}));
}

// Here every check throws, and with one attempt allowed the login ends on the first. The typed
// password must be gone by then, just as after an ordinary refusal, and AfterLogin must not have
// been called.
void StartupTest::failingCheckEveryTryDropsThePassword()
{
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    dm.LoginDlg1.Attempts = 1;
    bool afterLogin = false;
    dm.LoginDlg1.AfterLogin = [&](TLoginDlg&, QString&, QString&, QString&) { afterLogin = true; };
    dm.LoginDlg1.OnValidate = [](TLoginDlg&, const QString&, const QString&,
                                 const QString&) -> bool {
        throw DatabaseError(QStringLiteral("connection lost"));
    };
    answerLogin(QStringLiteral("11001"), QStringLiteral("JSMITH"), QStringLiteral("Ladder#9"));
    QVERIFY(!dm.Login());
    QVERIFY(!afterLogin);
    QVERIFY(dm.LoginDlg1.Password.isEmpty());
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList({QStringLiteral("Security threshold reached.  Contact your security "
                                         "administrator for a Username and Password.")}));
}

// The handler fills in only the name and password and never touches the department box. The login
// can therefore succeed only with the department the window offers by itself.
void StartupTest::firstAdministratorIsOfferedHisDepartment()
{
    FirstAdministrator{QStringLiteral("12345"), QStringLiteral("Lake Fire"),
                       QStringLiteral("chief"), QStringLiteral("Engine 7")}
        .write(tdb->db());
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    QString offered;
    ModalDriver::onNextModal([&](QWidget* w) {
        // Read before anything is typed. The database also holds 11001 and 11002 from init(), so
        // 12345 is not just the only entry there is.
        offered = w->findChild<QComboBox*>(QStringLiteral("wwdblcbFDID"))->currentText();
        ModalDriver::type(w, QStringLiteral("edLoginName"), QStringLiteral("CHIEF"));
        ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("Engine 7"));
        ModalDriver::click(w, QStringLiteral("btnLogin"));
    });
    QVERIFY(dm.Login());
    QCOMPARE(offered, QStringLiteral("12345"));
    QCOMPARE(dm.LoginDlg1.FDID, QStringLiteral("12345"));
    // The whole list is what System Defaults writes with nothing but the department.
    TUserPref::Values initial;
    initial.requiredFieldColor = QStringLiteral("clWhite");
    initial.defaultFDID = QStringLiteral("12345");
    TUserPref pref;
    pref.Load();
    QCOMPARE(pref.List(), TUserPref::Compose(initial));
}

// Two users with the same password must have different stored texts, so equal passwords can't be
// recognised in the table. A check therefore has to go through PasswordHash::verify(); hashing the
// input again and comparing the texts would fail.
void StartupTest::passwordsAreStoredAsDistinctHashes()
{
    addUser(tdb->db(), QStringLiteral("A1"), QStringLiteral("Same pass"), {QStringLiteral("11001")},
            {});
    addUser(tdb->db(), QStringLiteral("A2"), QStringLiteral("Same pass"), {QStringLiteral("11001")},
            {});
    // Sorted by name, so A1 comes first and A2 after next().
    Query q(QStringLiteral("SETUP"), QStringLiteral("SELECT PWORD FROM OVUSERS ORDER BY USERNAME"));
    q.open();
    const QString first = q.fieldByName(QStringLiteral("PWORD")).asString();
    q.next();
    const QString second = q.fieldByName(QStringLiteral("PWORD")).asString();
    QVERIFY(!first.contains(QLatin1String("Same pass")));
    QVERIFY(first != second);
    QVERIFY(PasswordHash::verify(first, QStringLiteral("Same pass")));
    QVERIFY(!PasswordHash::verify(first, QStringLiteral("same pass")));
}

// Both copies live in this one process. The first object has to stay in scope while the second
// checks, because it stands for the copy that is already running. CheckSingleInstance() returns
// false to the first and true to the second.
void StartupTest::secondCopyShowsMessageAndBringsFirstForward()
{
    SingleInstance first(QStringLiteral("Fire"));
    QVERIFY(!first.CheckSingleInstance());
    QWidget running;
    running.setWindowTitle(QStringLiteral("running copy"));
    running.showMinimized();
    // Lets the minimising take effect before the second copy starts, so that the later check sees
    // a real change.
    QCoreApplication::processEvents();

    SingleInstance second(QStringLiteral("Fire"));
    QVERIFY(second.CheckSingleInstance());
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList({QStringLiteral("Application is Already Running")}));
    QCOMPARE(answers->shown().first().caption, QStringLiteral("Fire"));
    // Keeps running the event loop until the window is restored or the time runs out. The first
    // copy needs that loop to react to the second, so a plain check right after the call could
    // come too early.
    QTRY_VERIFY(!running.isMinimized());
}

// Starts with mode 755 on the folder and 644 on the file, and expects 700 and 600 after an
// ordinary start, with no message about it.
void StartupTest::settingsAreMadePrivateAtStart()
{
    // A folder and settings file made earlier with the usual modes, as by hand.
    const QString folder = settings->path();
    const QString registryFile = folder + QStringLiteral("/registry.ini");
    const auto everyone =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(folder,
                                  everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    {
        QFile file(registryFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[HKEY_LOCAL_MACHINE]\n");
    }
    QVERIFY(QFile::setPermissions(registryFile, everyone));

    SingleInstance instance(QStringLiteral("Fire"));
    QVERIFY(!instance.CheckSingleInstance());
    // The value read does not matter. The call is there because a start reads its settings, and
    // the modes are checked only after both steps have run.
    TOrvSession().ReadSetting(QStringLiteral("Server"));

    // Qt reports the rights of the current user in addition to those of the owner. They are masked
    // out so that only owner, group and others are compared.
    const auto modeOf = [](const QString& path) {
        return QFileInfo(path).permissions() &
               ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    QCOMPARE(modeOf(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(modeOf(registryFile), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(test::WindowTestFixture::texts(*answers).isEmpty());
}

void StartupTest::unwritableSettingsFolderIsNamed()
{
    // A folder that cannot be made (a file stands in its way): said plainly, not taken for
    // another running copy.
    QTemporaryFile inTheWay;
    // Opening is what creates the file and gives it its name. As it is a file and not a folder,
    // nothing can be created beneath it.
    QVERIFY(inTheWay.open());
    const QString folder = inTheWay.fileName() + QStringLiteral("/Fire");
    // Points the settings at the impossible folder, so it has to come before the SingleInstance is
    // made and asked.
    qputenv("FIRE_CONFIG", folder.toUtf8());
    SingleInstance instance(QStringLiteral("Fire"));
    // True here does not mean that another copy is running. The result only says that this start
    // must not go on, and Failed() tells the two reasons apart.
    QVERIFY(instance.CheckSingleInstance());
    QVERIFY(instance.Failed());
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList({SingleInstance::UnwritableFolderMessage(folder)}));
    QVERIFY(test::WindowTestFixture::texts(*answers).first().contains(folder));
    QCOMPARE(answers->shown().first().kind, MessageKind::Error);
}

// DISPLAYLOGO set to 0 selects the logo window. The handler only notes its class and clicks
// nothing, so Show() can return only because the window closes by itself.
void StartupTest::splashClosesItself()
{
    exec(tdb->db(), QStringLiteral("UPDATE SYSTEM SET DISPLAYLOGO = '0'"));
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    bool splash = false;
    ModalDriver::onNextModal([&](QWidget* w) { splash = qobject_cast<TfmSplash*>(w) != nullptr; });
    StartLogo::Show(dm);
    QVERIFY(splash);
}

// The counter starts at 8. The first Show() makes it 9 and opens nothing, and the second makes it
// 10, which brings up the banner and sets the counter back to 0.
void StartupTest::bannerOnEveryTenthStart()
{
    exec(tdb->db(), QStringLiteral("UPDATE SYSTEM SET DISPLAYLOGO = '1'"));
    tdb->exec(QStringLiteral("SET GENERATOR SHOWNPRODUCTID_GEN TO 8"));
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    StartLogo::Show(dm); // ninth start: nothing shown
    QVERIFY(showsBanner(dm));
    // GEN_ID with a step of 0 reads the generator without moving it, so the check does not count
    // as a start.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT GEN_ID(SHOWNPRODUCTID_GEN, 0) FROM RDB$DATABASE"))
                 .toInt(),
             0);
    QVERIFY(test::WindowTestFixture::texts(*answers).isEmpty());
}

// With the procedure that counts the starts gone, the counter can't be read. The program reports
// this and shows the banner all the same. An empty DISPLAYLOGO leads to the banner just as 1 does.
void StartupTest::bannerCounterFailure()
{
    exec(tdb->db(), QStringLiteral("UPDATE SYSTEM SET DISPLAYLOGO = ''"));
    tdb->exec(QStringLiteral("DROP PROCEDURE GET_SHOWNPRODUCTID"));
    TdmMain dm;
    dm.dbFire.setParams(tdb->db().params());
    QVERIFY(showsBanner(dm));
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList({QStringLiteral("Product Banner not installed. Contact Support")}));
}

// Covers the two steps behind a click on the banner's text: WordAt() finds the word around a
// position, and LinkFor() turns that word into a link if it is one of the stored addresses.
void StartupTest::bannerWordsOpenLinks()
{
    setSetting(QStringLiteral("WebAddress"), QStringLiteral("www.example.org"));
    setSetting(QStringLiteral("SalesAddress"), QStringLiteral("unused"));
    setSetting(QStringLiteral("SalesMail"), QStringLiteral("orders@example.org"));
    TfmProductAvailability banner;
    // Position 12 is the first dot, inside the word that starts at 9. The word reaches back to the
    // space and forward to the carriage return, neither of which is included.
    QCOMPARE(TfmProductAvailability::WordAt(QStringLiteral("or visit www.example.org\r"), 12),
             QStringLiteral("www.example.org"));
    // Position 10 is the second letter of the address. Here a tab bounds the word on the left and
    // a space on the right.
    QCOMPARE(TfmProductAvailability::WordAt(QStringLiteral("write to\torders@example.org now"), 10),
             QStringLiteral("orders@example.org"));
    QCOMPARE(banner.LinkFor(QStringLiteral("www.example.org")),
             QStringLiteral("http://www.example.org"));
    QCOMPARE(banner.LinkFor(QStringLiteral("orders@example.org")),
             QStringLiteral("mailto:orders@example.org"));
    // An ordinary word gives an empty text, meaning there is nothing to open.
    QVERIFY(banner.LinkFor(QStringLiteral("visit")).isEmpty());
}

// The moc file has to be included below, because the Q_OBJECT class is declared in this .cpp and
// not in a header. Without it the class would lack its meta-object code and the program would not
// link.
FIRE_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
