// The main window's command table: every action of the control centre is listed once with
// the access pairs it asks and the pages that bring it alive; a command asks its pairs
// before anything else, and one without a launcher is the only place that says the feature
// is still to come. A misspelt launcher name must fail loudly, or the feature would never be
// reached.
#include "core/app/CommandTable.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QTest>
#include <QWidget>

using namespace fire;

namespace {

// Holds the table MainCommands() builds against a hand-written copy, then checks how a command
// runs. The copy keeps access pairs and pages as short texts, and the table's own lists are turned
// into the same form, so a mismatch prints as two readable strings. The run tests replace the
// message answerer and compare the texts shown and the launcher calls. Rights are granted in a
// test database whose OVITEMS rows are deleted before each case.
const QString notYet = QStringLiteral("This feature is not yet available.");
// Compared as a whole string, so the double space and the \n\r order are part of what is checked.
const QString denied = QStringLiteral(
    "Access to this Item is Denied.  Please contact \n\ryour System Administrator for Access.");

// One row of the control centre's table, written as the window's own documents list it:
// access "module,item" pairs and "page:module" places, blank-separated.
struct Expected {
    const char* name;
    // An empty text stands for a command that asks no pair; "2,3 2,13" stands for two pairs, in
    // that order.
    const char* access;
    const char* pages;
};
// The order of the rows is free, since names are sorted or looked up before comparing, but the
// order of pairs and pages within a row counts. Names are case-sensitive: the first one really
// starts with a capital A, and unknownNamesFailLoudly relies on that.
const Expected expected[] = {
    {"AiNFIRS50", "0,1", "tsIncidents:0"},
    {"sbNewIncident", "0,1", ""},
    {"aiPellinor", "0,3", "tsIncidents:0"},
    {"aiGastwyn", "0,4", "tsIncidents:0"},
    {"aiNFIRSReports", "0,2", "tsIncidents:0"},
    {"aiAdHocReports", "0,5", "tsIncidents:0"},
    {"aiBasePersonnel", "0,6", "tsIncidents:0"},
    {"aiApparatus", "0,7", "tsIncidents:0"},
    {"aiAuditNFIRS", "0,8", "tsIncidents:0"},
    {"aiBrevik", "0,14", "tsIncidents:0"},
    {"aiTamberlo", "0,15", "tsIncidents:0"},
    {"aiE911", "6,1", "tsE911:6"},
    {"aiPersonnel", "1,1", "tsAdministration:1"},
    {"aiRostering", "1,2", "tsAdministration:1"},
    {"aiPersonnelResponse", "1,3", "tsAdministration:1"},
    {"aiStation", "1,4", "tsAdministration:1"},
    {"aiAdministrativeReports", "1,5", "tsAdministration:1"},
    {"sbtEventsCalendar", "1,17", "tsAdministration:1"},
    {"aiFireIncident", "", "tsOperations:4"},
    {"aiOccupancy", "4,1", "tsOperations:4"},
    {"aiArson", "4,2", "tsOperations:4"},
    {"aiHazMat", "4,3", "tsOperations:4"},
    {"aiArsonForm", "4,4", "tsOperations:4"},
    {"aiEMS", "4,5", "tsOperations:4"},
    {"aiRunCards", "", "tsOperations:4"},
    {"aiLibrary", "4,7", "tsOperations:4"},
    {"aiOperationReports", "4,8", "tsOperations:4"},
    {"aiInspections", "5,1", "tsPrevention:5"},
    {"aiPermits", "5,2", "tsPrevention:5"},
    {"aiViolationCodes", "5,3", "tsPrevention:5 tsSystem:5"},
    {"aiPermitCodes", "5,4", "tsPrevention:5 tsSystem:5"},
    {"aiLaptopInterface", "", "tsPrevention:5"},
    {"aiPreventionReports", "5,6", "tsPrevention:5"},
    {"aiTraining", "3,1", "tsTraining:3"},
    {"aiCompanyTraining", "3,2", "tsTraining:3"},
    {"aiTrainingReports", "3,3", "tsTraining:3"},
    {"aiMirrowen", "3,4", "tsTraining:3"},
    {"aiEquipment", "7,1", "tsServices:7"},
    {"aiHydrants", "7,2", "tsServices:7"},
    {"aiHose", "7,3", "tsServices:7"},
    {"aiVehicles", "7,4", "tsServices:7"},
    {"aiSCBA", "7,5", "tsServices:7"},
    {"aiServiceReports", "7,6", "tsServices:7"},
    {"aiSystem", "2,1", "tsSystem:2"},
    {"aiFDID", "2,2", "tsSystem:2"},
    {"aiCodes", "2,3 2,13", "tsSystem:2"},
    {"aiZipCodes", "2,4", "tsSystem:2"},
    {"aiNFIRSTemplate", "2,5", "tsSystem:2"},
    {"aiDistrict", "2,6", "tsSystem:2"},
    {"aiSystemReports", "2,10", "tsSystem:2"},
    {"aidisplayforms", "2,11", "tsSystem:2"},
    {"aiBattalion", "2,7", "tsSystem:2"},
    {"aiUserDefinedLabels", "2,8", "tsSystem:2"},
    {"aiSecurity", "2,9", "tsSystem:2"},
};

// Skipping empty parts turns "" into an empty list rather than a list of one empty word.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Writes pairs the way Expected does: {2,3} and {2,13} become "2,3 2,13", and no pairs become an
// empty text.
QString accessText(const QList<AccessPair>& access)
{
    QStringList out;
    for (const AccessPair& p : access)
        out << QStringLiteral("%1,%2").arg(p.moduleId).arg(p.itemId);
    return out.join(QLatin1Char(' '));
}

// Keeps the table's order, so a command on two pages must list them as the expected row does, for
// example "tsPrevention:5 tsSystem:5".
QString pagesText(const QList<CommandPage>& pages)
{
    QStringList out;
    for (const CommandPage& p : pages)
        out << QStringLiteral("%1:%2").arg(p.page).arg(p.moduleId);
    return out.join(QLatin1Char(' '));
}

} // namespace

class CommandTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everyActionListedOnce();
    void recordMatches_data();
    void recordMatches();
    void everyButtonHasTextsAndIcon();
    void onlyTheCalendarWaitsForItsPage();

    void runAsksEveryPairFirst_data();
    void runAsksEveryPairFirst();
    void launcherGetsTheOwner();
    void unknownNamesFailLoudly();

private:
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    // The same user is given the rights and runs the commands; a grant for another id would leave
    // every pair missing.
    const int userId = 7;
};

void CommandTableTest::initTestCase()
{
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
}

// Torn down in the reverse of the order in initTestCase, the database before the settings.
void CommandTableTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

// Runs before each data row too, so a right granted for one row cannot let the next one through.
void CommandTableTest::init()
{
    tdb->exec(QStringLiteral("DELETE FROM OVITEMS"));
}

void CommandTableTest::everyActionListedOnce()
{
    const CommandTable table = MainCommands();
    QStringList listed, wanted;
    for (const Command& c : table.commands())
        listed << c.name;
    for (const Expected& e : expected)
        wanted << QString::fromLatin1(e.name);
    // Both lists are sorted because only the set of names matters here, not the order in which the
    // table holds them.
    listed.sort();
    wanted.sort();
    QCOMPARE(listed, wanted);
    // The comparison above would still pass if a name were doubled in both the table and the
    // expected rows; the set drops repeats, so its size would then fall short.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
}

// One row per command, named after it, so a failure names the command. Splitting and rejoining the
// texts makes stray blanks in the expected rows harmless.
void CommandTableTest::recordMatches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("pages");
    for (const Expected& e : expected)
        QTest::newRow(e.name) << QString::fromLatin1(e.name)
                              << words(e.access).join(QLatin1Char(' '))
                              << words(e.pages).join(QLatin1Char(' '));
}

void CommandTableTest::recordMatches()
{
    QFETCH(QString, name);
    QFETCH(QString, access);
    QFETCH(QString, pages);
    const CommandTable table = MainCommands();
    const Command* c = table.find(name);
    // find gives null for a name it does not hold, and the test ends here before the pointer is
    // used.
    QVERIFY(c);
    QCOMPARE(accessText(c->access), access);
    QCOMPARE(pagesText(c->pages), pages);
}

void CommandTableTest::everyButtonHasTextsAndIcon()
{
    // The two options the window keeps hidden describe nothing; every other button does.
    const CommandTable table = MainCommands();
    for (const Command& c : table.commands()) {
        QVERIFY2(!c.icon.isEmpty(), qPrintable(c.name));
        const bool hidden =
            c.name == QLatin1String("aiRunCards") || c.name == QLatin1String("aiLaptopInterface");
        // Checks both directions: a hidden command with a hover text fails, and so does any other
        // command without one.
        QVERIFY2(c.hover.isEmpty() == hidden, qPrintable(c.name));
    }
    // The icons say what differs: E911 is a telephone, not an error sign.
    QCOMPARE(table.find(QStringLiteral("aiE911"))->icon, QStringLiteral("phone"));
}

void CommandTableTest::onlyTheCalendarWaitsForItsPage()
{
    QStringList waiting;
    const CommandTable table = MainCommands();
    for (const Command& c : table.commands())
        if (!c.enabledAtStart)
            waiting << c.name;
    // Comparing the whole list catches a second command that starts disabled as well as a calendar
    // that starts enabled, and the failure prints the names.
    QCOMPARE(waiting, QStringList{QStringLiteral("sbtEventsCalendar")});
}

// first and second are the access values granted for the two pairs, where 0 means no row is
// granted at all. In these rows 1 lets the user through, while 3 and a missing row both refuse.
void CommandTableTest::runAsksEveryPairFirst_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("withLauncher");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("launched");
    QTest::newRow("first pair refused") << 3 << 1 << true << QStringList{denied} << 0;
    // The first pair passes here, so the denial can only come from the second: one granted pair is
    // not enough.
    QTest::newRow("second pair missing") << 1 << 0 << true << QStringList{denied} << 0;
    // Without a launcher the command would say it is not yet available; expecting the denial alone
    // proves the access check comes first and ends the run.
    QTest::newRow("refused, no launcher: the denial only")
        << 0 << 1 << false << QStringList{denied} << 0;
    QTest::newRow("allowed, no launcher") << 1 << 1 << false << QStringList{notYet} << 0;
    QTest::newRow("allowed, launcher runs once") << 1 << 1 << true << QStringList() << 1;
}

// Builds a command by hand instead of taking it from the table, so the launcher can be left out or
// counted.
void CommandTableTest::runAsksEveryPairFirst()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, withLauncher);
    QFETCH(QStringList, shown);
    QFETCH(int, launched);
    // A zero grants nothing, leaving the pair without a row, which is a different case from a row
    // holding a refusing value.
    if (first)
        test::TestAccess::grant(userId, 2, 3, first);
    if (second)
        test::TestAccess::grant(userId, 2, 13, second);
    int runs = 0;
    Command c;
    c.name = QStringLiteral("aiCodes");
    c.access = {{2, 3}, {2, 13}};
    if (withLauncher)
        c.launcher = [&](QWidget*) { ++runs; };
    ScriptedAnswerer answers;
    // Must be in place before run, so that the messages it shows are recorded in answers.
    ScopedAnswerer scoped(answers);
    CommandTable::run(c, userId, nullptr);
    // The full list is compared, so a second message after the expected one also fails.
    QCOMPARE(test::WindowTestFixture::texts(answers), shown);
    QCOMPARE(runs, launched);
}

void CommandTableTest::launcherGetsTheOwner()
{
    // A command that asks nothing runs without a database row.
    CommandTable table = MainCommands();
    QWidget owner;
    QWidget* seen = nullptr;
    // setLauncher throws for a name the table lacks, so the lookup below can be dereferenced
    // without a check.
    table.setLauncher(QStringLiteral("aiFireIncident"), [&](QWidget* w) { seen = w; });
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    CommandTable::run(*table.find(QStringLiteral("aiFireIncident")), userId, &owner);
    QCOMPARE(seen, &owner);
    // Neither the denial nor the not-yet-available message may appear once a launcher is set and
    // no pair is asked.
    QVERIFY(answers.shown().isEmpty());
}

void CommandTableTest::unknownNamesFailLoudly()
{
    CommandTable table = MainCommands();
    // Differs from the listed AiNFIRS50 only in the case of its first letter, so this also proves
    // that names are matched case-sensitively.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             table.setLauncher(QStringLiteral("aiNFIRS50"), [](QWidget*) {}));
    Command twice;
    twice.name = QStringLiteral("aiCodes");
    // The name alone makes it a duplicate: aiCodes is already in the table, and add must throw
    // rather than replace it or list it twice.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.add(twice));
    // A plain lookup answers null instead of throwing, so callers of find have to check the result
    // themselves.
    QVERIFY(!table.find(QStringLiteral("aiNoSuchThing")));
}

FIRE_TEST_MAIN(CommandTableTest)
#include "tst_commandtable.moc"
