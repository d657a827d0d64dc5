/*
 * Checks three ways of keeping settings: a tree of keys and values under root keys, an INI file
 * edited in place, and database login data that environment variables can override. Each test
 * starts in a fresh temporary folder, with the environment set before any object under test is
 * built. Tests usually write through one object, then read through a second one or compare the raw
 * file, so a value held only in memory would not pass. Table-driven tests take their rows from the
 * function of the same name ending in _data.
 */
#include "platform/os/DatabaseLogin.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/os/SettingsFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace fire;
using fire::test::TestFiles;

namespace {

// Has no leading backslash, so it resolves from the root only while no key is open. Tests that
// already have a key open put a backslash in front.
const QString tessaly = QStringLiteral("SOFTWARE\\Orvane\\Tessaly");

// Mixes uneven blanks, a comment, quotes, an extra equals sign, an empty value and backslashes.
// iniWritesKeepOtherLines compares the file byte for byte, so a change here must be repeated in
// its expected text, and in the rows and lists of the other INI tests.
const QByteArray handWritten = "; where the data lives\n"
                               "[Data Location]\n"
                               "Server=fireserver\n"
                               "DataDir =  /srv/fire/data  \n"
                               "Title=Smith, \"Bob\" = chief\n"
                               "Empty=\n"
                               "\n"
                               "[Reports]\n"
                               "Incident=C:\\Reports\\inc.rpt\n";

} // namespace

// Qt Test calls the private slots by name through the meta-object: init and cleanup run around
// each test and each data row, and a slot ending in _data supplies rows instead of being run as a
// test. The plain private members below are not called by the framework.
class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writtenValueReachesAFreshInstance_data();
    void writtenValueReachesAFreshInstance();
    void keyPathsAndNamesIgnoreCase();
    void missingKeysAndValues();
    void rootKeysAreSeparate();
    void relativeAndAbsolutePaths();
    void deletingAValueKeepsTheSubkeyOfTheSameName();
    void settingsAreOwnerOnly();

    void iniReadsHandWrittenValues_data();
    void iniReadsHandWrittenValues();
    void iniListsSectionsAndKeys();
    void iniWritesKeepOtherLines();
    void iniKeepsWindowsLineEnds();
    void iniNumbersAndFlags_data();
    void iniNumbersAndFlags();
    void iniMissingFile();
    void iniUnwritableFileThrows();

    void databaseLogin_data();
    void databaseLogin();

private:
    QString registryFile() const { return SettingsFolder::filePath("registry.ini"); }
    // Needs dir_, so it is valid only between init and cleanup. It only builds a path; the file
    // does not exist until a test writes it.
    QString iniFile() const { return dir_->filePath("DataReg.ini"); }

    std::unique_ptr<QTemporaryDir> dir_;
};

// A failed check here makes Qt Test skip the test function. The login variables are cleared
// because databaseLogin sets them only for rows that give a value; without this, a row's user or
// one from the developer's shell would leak into the next row.
void TestRegistry::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("FIRE_CONFIG", dir_->filePath("config").toLocal8Bit());
    qunsetenv("FIRE_DB_USER");
    qunsetenv("FIRE_DB_PASSWORD");
}

// Also runs after a failed check has left the test early, so tests need no clean-up of their own.
// Resetting the pointer deletes the folder with all that was written in it.
void TestRegistry::cleanup()
{
    qunsetenv("FIRE_CONFIG");
    dir_.reset();
}

void TestRegistry::writtenValueReachesAFreshInstance_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << "ORVANE";
    QTest::newRow("commas, quotes and equals") << "a, \"b\" = 'c'; d";
    // Leading and trailing blanks, line feed, carriage return and tab must all survive a
    // line-based file format.
    QTest::newRow("blanks and line breaks") << "  two\nlines\r\t ";
    QTest::newRow("backslashes") << "C:\\Fire\\Data\\";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë Ørsted €");
    QTest::newRow("empty") << "";
}

void TestRegistry::writtenValueReachesAFreshInstance()
{
    QFETCH(QString, value);
    {
        // The inner scope destroys this writer before the next one opens the key, so the value has
        // to come from storage.
        Registry writer(Registry::LocalMachine);
        QVERIFY(writer.openKey(tessaly + "\\Database", true));
        writer.writeString("User", value);
    }
    // Synced at once: the file already holds it while the writer is still open.
    Registry writer(Registry::LocalMachine);
    // Passing false means the key must already exist, which proves that the first writer stored
    // it.
    QVERIFY(writer.openKey(tessaly + "\\Database", false));
    writer.writeString("Other", "x");
    // QSettings on its own may delay writing until the event loop runs or the object is destroyed.
    // Reading the raw file here catches a missing sync.
    QVERIFY(TestFiles::read(registryFile()).contains("Other"));

    Registry reader(Registry::LocalMachine);
    QVERIFY(reader.openKey(tessaly + "\\Database", false));
    // Needed for the "empty" row: a missing value also reads as an empty string, so readString
    // alone could not tell the two apart.
    QVERIFY(reader.valueExists("User"));
    QCOMPARE(reader.readString("User"), value);
}

void TestRegistry::keyPathsAndNamesIgnoreCase()
{
    Registry writer(Registry::LocalMachine);
    QVERIFY(writer.openKey(tessaly, true));
    writer.writeString("DataDir", "/srv/fire");

    Registry other(Registry::LocalMachine);
    QVERIFY(other.keyExists("software\\ORVANE\\tessaly"));
    // The leading backslash and the different case must lead to the same key; currentPath below
    // gives the stored spelling without that backslash.
    QVERIFY(other.openKey("\\software\\ORVANE\\tessaly", false));
    QCOMPARE(other.readString("DATADIR"), "/srv/fire");
    QVERIFY(other.valueExists("datadir"));
    // Overwrites DataDir through another spelling. Were names matched by case, a second entry
    // datadir would appear in the list of keys below.
    other.writeString("datadir", "/srv/other");
    other.writeString("Server", "fireserver");
    QCOMPARE(other.currentPath(), tessaly);

    // Still one key and one value of that name, spelled as first written.
    QSettings file(registryFile(), QSettings::IniFormat);
    QStringList expected = {"HKEY_LOCAL_MACHINE/SOFTWARE/Orvane/Tessaly/DataDir",
                            "HKEY_LOCAL_MACHINE/SOFTWARE/Orvane/Tessaly/Server"};
    QCOMPARE(file.allKeys(), expected);
    QCOMPARE(file.value(expected.first()).toString(), "/srv/other");
}

void TestRegistry::missingKeysAndValues()
{
    Registry registry(Registry::LocalMachine);
    QVERIFY(!registry.keyExists(tessaly));
    QVERIFY(!registry.openKey(tessaly, false));
    QVERIFY(registry.currentPath().isEmpty());

    QVERIFY(registry.openKey(tessaly, true));
    QVERIFY(!registry.valueExists("User"));
    // QCOMPARE treats a null and an empty QString as equal, so this does not fix which of them is
    // returned.
    QCOMPARE(registry.readString("User"), QString());
    QVERIFY(!registry.deleteValue("User"));

    registry.writeString("User", "ORVANE");
    QVERIFY(registry.deleteValue("user"));
    QVERIFY(!registry.valueExists("User"));
    // Once its last value is deleted, the key no longer exists for a fresh instance, even though
    // openKey was told to create it. A key thus lasts only while something is stored in or below
    // it.
    QVERIFY(!Registry(Registry::LocalMachine).keyExists(tessaly));
}

void TestRegistry::rootKeysAreSeparate()
{
    Registry machine(Registry::LocalMachine);
    QVERIFY(machine.openKey(tessaly, true));
    machine.writeString("User", "ORVANE");

    Registry user(Registry::CurrentUser);
    QVERIFY(!user.keyExists(tessaly));
    // The same object can change roots: the path it could not find under CurrentUser opens after
    // the switch.
    user.setRootKey(Registry::LocalMachine);
    QVERIFY(user.openKey(tessaly, false));
    QCOMPARE(user.readString("User"), "ORVANE");
}

void TestRegistry::relativeAndAbsolutePaths()
{
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(tessaly + "\\Database", true));
    registry.writeString("User", "ORVANE");

    // A key is open here, so the leading backslash is what makes the search start at the root;
    // without it the path would be taken below Tessaly\Database.
    QVERIFY(registry.openKey("\\SOFTWARE\\Orvane", false));
    QVERIFY(registry.keyExists("Tessaly\\Database"));
    // Relative to SOFTWARE\Orvane, so currentPath becomes SOFTWARE\Orvane\Tessaly. The next call
    // goes one level deeper in the same way.
    QVERIFY(registry.openKey("Tessaly", false));
    QCOMPARE(registry.currentPath(), tessaly);
    QVERIFY(registry.openKey("Database", false));
    QCOMPARE(registry.readString("User"), "ORVANE");

    // With no key open a path is taken from the root, leading backslash or not.
    registry.closeKey();
    QVERIFY(registry.openKey(tessaly + "\\Database", false));
    QCOMPARE(registry.currentPath(), tessaly + "\\Database");
}

// In a QSettings tree the value Database and the group holding Database/User share a name, and
// QSettings::remove on that name drops both. Deleting the value must therefore spare what lies
// below it.
void TestRegistry::deletingAValueKeepsTheSubkeyOfTheSameName()
{
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(tessaly + "\\Database", true));
    registry.writeString("User", "ORVANE");
    QVERIFY(registry.openKey("\\" + tessaly, false));
    registry.writeString("Database", "Fire.GDB");

    QVERIFY(registry.deleteValue("Database"));
    QVERIFY(!registry.valueExists("Database"));
    QVERIFY(registry.openKey("Database", false));
    QCOMPARE(registry.readString("User"), "ORVANE");
}

void TestRegistry::settingsAreOwnerOnly()
{
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(tessaly + "\\Database", true));
    registry.writeString("Password", "secret");
    // A second write, so the permissions are checked on a file that has been saved more than once.
    registry.writeString("User", "ORVANE");

    // Owner, group and other bits only; the "user" bits repeat the owner's for the caller.
    const QFile::Permissions mode(0x7077);
    // The file may be read and written by its owner alone. The folder additionally needs the
    // owner's execute bit, without which its files could not be reached on Unix.
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    QCOMPARE(QFile::permissions(registryFile()) & mode, owner);
    QCOMPARE(QFile::permissions(SettingsFolder::path()) & mode, owner | QFile::ExeOwner);
}

void TestRegistry::iniReadsHandWrittenValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "Data Location"
                           << "Server"
                           << "fireserver";
    QTest::newRow("names ignore case") << "DATA location"
                                       << "server"
                                       << "fireserver";
    QTest::newRow("blanks around = trimmed") << "Data Location"
                                             << "DataDir"
                                             << "/srv/fire/data";
    QTest::newRow("commas, quotes and = kept") << "Data Location"
                                               << "Title"
                                               << "Smith, \"Bob\" = chief";
    QTest::newRow("backslashes kept") << "Reports"
                                      << "Incident"
                                      << "C:\\Reports\\inc.rpt";
    QTest::newRow("empty value is not missing") << "Data Location"
                                                << "Empty"
                                                << "";
    // The text <default> marks rows where nothing should be found. It must not occur as a value in
    // handWritten, because the test also derives the expected valueExists result from it.
    QTest::newRow("missing key") << "Data Location"
                                 << "Nothing"
                                 << "<default>";
    QTest::newRow("key of another section") << "Reports"
                                            << "Server"
                                            << "<default>";
    QTest::newRow("missing section") << "Nowhere"
                                     << "Server"
                                     << "<default>";
    QTest::newRow("comment is not a key") << "Data Location"
                                          << "; where the data lives"
                                          << "<default>";
}

void TestRegistry::iniReadsHandWrittenValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    TestFiles::write(iniFile(), handWritten);
    IniFile ini(iniFile());
    QCOMPARE(ini.readString(section, key, "<default>"), expected);
    // For the empty value, expected is "" and differs from the marker, so the key must count as
    // existing; for a missing key both sides are false.
    QCOMPARE(ini.valueExists(section, key), expected != "<default>");
}

void TestRegistry::iniListsSectionsAndKeys()
{
    TestFiles::write(iniFile(), handWritten);
    IniFile ini(iniFile());

    QCOMPARE(ini.readSections(), (QStringList{"Data Location", "Reports"}));
    QVERIFY(ini.sectionExists("reports"));
    // Report is only the beginning of Reports, so section names must match in full.
    QVERIFY(!ini.sectionExists("Report"));
    QCOMPARE(ini.readSection("data location"),
             (QStringList{"Server", "DataDir", "Title", "Empty"}));
    // Entries are rebuilt from trimmed parts in file order: "DataDir =  /srv/fire/data  " comes
    // back as "DataDir=/srv/fire/data". The file itself keeps its blanks.
    QCOMPARE(ini.readSectionValues("Data Location"),
             (QStringList{"Server=fireserver", "DataDir=/srv/fire/data",
                          "Title=Smith, \"Bob\" = chief", "Empty="}));
    QCOMPARE(ini.readSection("Nowhere"), QStringList());
}

void TestRegistry::iniWritesKeepOtherLines()
{
    TestFiles::write(iniFile(), handWritten);
    IniFile ini(iniFile());

    // Replaces the value on the existing line and keeps the spelling Server already in the file.
    ini.writeString("data location", "SERVER", "other, \"host\"");
    // A new key goes directly after the section's last key, Empty, and before the blank line that
    // separates it from [Reports].
    ini.writeString("Data Location", "Port", "3050");
    // An unknown section is added at the end of the file, with a blank line before its heading.
    ini.writeString("Printing", "Copies", "2");
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("; where the data lives\n"
                                                    "[Data Location]\n"
                                                    "Server=other, \"host\"\n"
                                                    "DataDir =  /srv/fire/data  \n"
                                                    "Title=Smith, \"Bob\" = chief\n"
                                                    "Empty=\n"
                                                    "Port=3050\n"
                                                    "\n"
                                                    "[Reports]\n"
                                                    "Incident=C:\\Reports\\inc.rpt\n"
                                                    "\n"
                                                    "[Printing]\n"
                                                    "Copies=2\n"));
    QCOMPARE(IniFile(iniFile()).readString("Data Location", "Server"), "other, \"host\"");

    ini.deleteKey("DATA LOCATION", "title");
    // Takes the heading, its Incident line and one blank line, so a single blank line remains
    // between Port and [Printing].
    ini.eraseSection("reports");
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("; where the data lives\n"
                                                    "[Data Location]\n"
                                                    "Server=other, \"host\"\n"
                                                    "DataDir =  /srv/fire/data  \n"
                                                    "Empty=\n"
                                                    "Port=3050\n"
                                                    "\n"
                                                    "[Printing]\n"
                                                    "Copies=2\n"));
}

// Reading must drop the carriage return from the value, and an added line must end like the
// existing ones, or the file would end up with mixed line ends.
void TestRegistry::iniKeepsWindowsLineEnds()
{
    TestFiles::write(iniFile(), "[Data Location]\r\nServer=fireserver\r\n");
    IniFile ini(iniFile());
    QCOMPARE(ini.readString("Data Location", "Server"), "fireserver");
    ini.writeString("Data Location", "DataDir", "C:\\Fire");
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("[Data Location]\r\nServer=fireserver\r\n"
                                                    "DataDir=C:\\Fire\r\n"));
}

// The defaults are picked to show when they are used: 5 is not among the stored numbers, and true
// differs from what "False" would give if words were understood. Only a stored 0 yields false; -3
// counts as true.
void TestRegistry::iniNumbersAndFlags_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("integer"); // read with default 5
    QTest::addColumn<bool>("flag");   // read with default true

    QTest::newRow("number") << QByteArray("12") << 12 << true;
    QTest::newRow("negative") << QByteArray("-3") << -3 << true;
    QTest::newRow("zero is false") << QByteArray("0") << 0 << false;
    QTest::newRow("blanks around") << QByteArray("  7 ") << 7 << true;
    QTest::newRow("not a number") << QByteArray("abc") << 5 << true;
    QTest::newRow("words are not flags") << QByteArray("False") << 5 << true;
    QTest::newRow("empty") << QByteArray("") << 5 << true;
}

void TestRegistry::iniNumbersAndFlags()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, integer);
    QFETCH(bool, flag);

    // Blanks in the stored text stay in the file, so the "blanks around" row writes "Value=  7 "
    // and tests trimming when reading.
    TestFiles::write(iniFile(), "[Options]\nValue=" + stored + "\n");
    IniFile ini(iniFile());
    QCOMPARE(ini.readInteger("Options", "Value", 5), integer);
    QCOMPARE(ini.readBool("Options", "Value", true), flag);
}

void TestRegistry::iniMissingFile()
{
    IniFile ini(iniFile());
    QVERIFY(ini.readSections().isEmpty());
    QVERIFY(!ini.sectionExists("Data Location"));
    QCOMPARE(ini.readString("Data Location", "Server", "local"), "local");
    QCOMPARE(ini.readInteger("Data Location", "Port", 3050), 3050);

    // Removing something from a file that does not exist must do nothing; in particular it must
    // not create an empty file.
    ini.eraseSection("Data Location");
    ini.deleteKey("Data Location", "Server");
    QVERIFY(!QFile::exists(iniFile()));

    // The first write creates the file. Its first section gets no blank line before it, unlike a
    // section added to existing text, and false is stored as 0.
    ini.writeInteger("Data Location", "Port", 3051);
    ini.writeBool("Data Location", "Embedded", false);
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("[Data Location]\nPort=3051\nEmbedded=0\n"));
}

void TestRegistry::iniUnwritableFileThrows()
{
    // The parent folder does not exist and is not created on writing. The constructor stands
    // outside the throwing check, so it must accept such a path; the error has to come from
    // writeString itself.
    IniFile ini(dir_->filePath("no such folder/Reports.ini"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ini.writeString("Reports", "Folder", "x"));
}

void TestRegistry::databaseLogin_data()
{
    QTest::addColumn<QStringList>("stored");  // User, Password, LockTimeout; null: not stored
    QTest::addColumn<QString>("envUser");     // null: not set
    QTest::addColumn<QString>("envPassword"); // null: not set
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("lockTimeout");

    // A default-constructed QString is null, while "" is empty but not null. The rows depend on
    // this: null leaves a value out, "" stores or sets an empty one.
    const QString unset;
    const QStringList nothing = {unset, unset, unset};
    QTest::newRow("nothing stored") << nothing << unset << unset << "ORVANE"
                                    << "" << 10;
    QTest::newRow("stored") << QStringList{"FIREUSER", "pw", "30"} << unset << unset << "FIREUSER"
                            << "pw" << 30;
    QTest::newRow("environment overrides") << QStringList{"FIREUSER", "pw", "30"} << "ENVUSER"
                                           << "envpw"
                                           << "ENVUSER"
                                           << "envpw" << 30;
    // A variable set to an empty text still wins over the stored "pw". User and password are
    // decided separately, so FIREUSER still comes from the registry.
    QTest::newRow("empty password in the environment")
        << QStringList{"FIREUSER", "pw", unset} << unset << ""
        << "FIREUSER"
        << "" << 10;
    QTest::newRow("environment without anything stored") << nothing << unset << "envpw"
                                                         << "ORVANE"
                                                         << "envpw" << 10;
    // Only a positive number is accepted as a timeout: 30 is kept, while 0, "ten", -5 and a
    // missing value all give 10.
    QTest::newRow("zero timeout") << QStringList{unset, unset, "0"} << unset << unset << "ORVANE"
                                  << "" << 10;
    QTest::newRow("timeout not a number")
        << QStringList{unset, unset, "ten"} << unset << unset << "ORVANE"
        << "" << 10;
    QTest::newRow("negative timeout")
        << QStringList{unset, unset, "-5"} << unset << unset << "ORVANE"
        << "" << 10;
}

void TestRegistry::databaseLogin()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, envUser);
    QFETCH(QString, envPassword);

    const QStringList names = {"User", "Password", "LockTimeout"};
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(DatabaseLogin::registryKey, true));
    // The two lists are matched by position, so each row must list user, password and timeout in
    // this order and have three entries, or at(i) would run past the end.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!stored.at(i).isNull())
            registry.writeString(names.at(i), stored.at(i));
    }
    if (!envUser.isNull())
        qputenv("FIRE_DB_USER", envUser.toUtf8());
    if (!envPassword.isNull())
        qputenv("FIRE_DB_PASSWORD", envPassword.toUtf8());

    // Must come after the registry and the environment have been filled, since load collects both
    // into the login.
    const DatabaseLogin login = DatabaseLogin::load();
    // QTEST fetches the expected value from the column named in its second argument, which is why
    // these three columns have no QFETCH above.
    QTEST(login.user(), "user");
    QTEST(login.password(), "password");
    QTEST(login.lockTimeout(), "lockTimeout");
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below, after the full class definition.
FIRE_TEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
