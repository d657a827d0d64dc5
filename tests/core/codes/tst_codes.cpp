// The code tables and the code data module: every code-list view presents the codes of its
// own heading title, a fresh database holds the NFIRS lists exactly as shipped in db/seed,
// the lookup queries read their lists in the order the windows expect, and the editable
// heading/code pair saves and cancels as one unit (a deleted heading took its codes out of
// the database before the save, so cancelling left a heading without codes).
#include "core/codes/TdmFireCodes.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/Messages.h"
#include "tests/core/codes/CodeRows.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace fire;

namespace {

// A tab-separated table of the project's own db/ folder, without its header line.
QList<QStringList> readTable(const QString& relativePath)
{
    // QFINDTESTDATA gives an empty path when it finds no such file; the open then fails and the
    // throw names the table.
    QFile file(QFINDTESTDATA(QStringLiteral("../../db/") + relativePath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read db/" + relativePath).toStdString());
    QList<QStringList> rows;
    // Blank lines are dropped here, so the newline at the end of the file adds no row. The split
    // into fields below keeps empty parts, so column numbers hold even where a field is blank.
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Counting starts at 1 to pass over the header line. The index is signed like size(), so an
    // empty file simply gives no rows.
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows << lines[i].split(QLatin1Char('\t'));
    return rows;
}

// View names come from the project's own table; still, only plain names reach the SQL.
QString checkedName(const QString& view)
{
    // SQL cannot take a table name as a parameter, so callers paste the name into the text with
    // arg(). The pattern lets FCWLTYPEROW through and throws on a name with a space, a quote or a
    // lower-case letter.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!plain.match(view).hasMatch())
        throw std::runtime_error(("not a view name: " + view).toStdString());
    return view;
}

// Reads one column from the first row to the end. The cursor is left at the end, so a caller that
// wants a current row afterwards has to call first() or last() itself.
QStringList texts(Query& query, const QString& field)
{
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values << query.fieldByName(field).asString();
    return values;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Because the class has Q_OBJECT and lives in a .cpp file, the .moc include
// at the end has to stay.
class CodesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, and again for each row of a data-driven one, so no test may
    // count on what another has opened or changed in the module.
    void init();
    // Qt Test calls this even when a check has failed and returned early, so tests need no
    // clean-up of their own for what the fixture holds.
    void cleanup();

    void everyViewPresentsItsOwnHeading();
    void seededListsMatchTheirFiles();
    void seededFacts_data();
    void seededFacts();
    void titlesOfTheCodeButtonsHaveTheirHeading_data();
    void titlesOfTheCodeButtonsHaveTheirHeading();
    void newHeadingKeysFollowTheSeededOnes();

    void everyLookupQueryOpens();
    void launchersMakeTheModuleOnlyWhenMissing();
    void lookupFieldShowsTheDescription();
    void lookupOrder_data();
    void lookupOrder();
    void lookupsOverOneViewAreIndependent();
    void objectInjuryReadsItsHeadingThroughTheTables();
    void streetNamesAreDistinctAndSorted();

    void newRowsTakeTheirKeys();
    void savedCodesReachTheDatabase();
    void deletingAHeadingWritesNothingBeforeTheSave();
    void deletingAHeadingWithoutCodesDeletesOnlyIt();
    void failedApplyKeepsEveryChange();
    void applyJoinsTheCallersTransaction();
    // Differs only in its first letter from RevertDeletedRecords, the free function it tests.
    void revertDeletedRecords();

private:
    test::WindowTestFixture fixture;
    // Set anew by each init(). It is the address of an object that makeModule returns by
    // reference, and no test deletes it.
    TdmFireCodes* dm = nullptr;
};

void CodesTest::init()
{
    fixture.start();
    dm = &fixture.makeModule<TdmFireCodes>();
}

void CodesTest::cleanup()
{
    fixture.stop();
}

void CodesTest::everyViewPresentsItsOwnHeading()
{
    const QList<QStringList> views = readTable(QStringLiteral("codelists.tsv"));
    // The exact count keeps a shortened table from passing with fewer views tested. Adding or
    // removing a view in codelists.tsv means changing this number too.
    QCOMPARE(views.size(), 216);
    // A probe code in every heading: each view must show its own heading's, and only that.
    fixture.tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                                     "SELECT TITLE_ID, 'ZZZZ', TITLE FROM FIRECODEHEADING"));
    for (const QStringList& row : views) {
        const QString view = checkedName(row.at(0));
        const QString title = row.at(1);
        Query q(
            QStringLiteral("FIRE"),
            QStringLiteral("SELECT TITLE_ID, TITLE, CODE, DESCRIPTION FROM %1 WHERE CODE = 'ZZZZ'")
                .arg(view));
        q.open();
        // No row would mean that the view's title matches no heading; several would mean that it
        // takes in more than one.
        QVERIFY2(q.recordCount() == 1, qPrintable(view));
        QCOMPARE(q.fieldByName(QStringLiteral("TITLE")).asString(), title);
        // The probe insert copied the heading's title into DESCRIPTION, so this checks where the
        // code row came from, apart from the TITLE column. A view showing the title RACE beside
        // the codes of ETHNICITY would pass the line above and fail here.
        QCOMPARE(q.fieldByName(QStringLiteral("DESCRIPTION")).asString(), title);
    }
}

void CodesTest::seededListsMatchTheirFiles()
{
    // In lists.tsv the first column is the heading title and the second the file with its codes.
    const QList<QStringList> lists = readTable(QStringLiteral("seed/nfirs/lists.tsv"));
    QVERIFY(!lists.isEmpty());
    for (const QStringList& list : lists) {
        QStringList expected;
        // Joining the fields with a tab again gives the form storedCodes returns, for example "R",
        // a tab, "Red".
        for (const QStringList& row : readTable(QStringLiteral("seed/nfirs/") + list.at(1)))
            expected << row.join(QLatin1Char('\t'));
        // Both sides are sorted because the order of storage is not under test. Missing, extra and
        // doubled codes still show, since the whole lists are compared.
        expected.sort();
        QStringList actual = test::storedCodes(list.at(0));
        actual.sort();
        QVERIFY2(actual == expected, qPrintable(list.at(0)));
    }
}

void CodesTest::seededFacts_data()
{
    // Column names and types here must agree with the QFETCH lines of seededFacts; a mismatch
    // shows only when the test runs.
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");

    // Official descriptions, codes kept as text (leading zeros, none and undetermined apart).
    QTest::newRow("incident type") << "FIRECODESINCIDENTTYPE"
                                   << "111"
                                   << "Building fire";
    QTest::newRow("text with comma") << "FIRECODESINCIDENTTYPE"
                                     << "471"
                                     << "Explosive, bomb removal (for bomb scare, use 721)";
    QTest::newRow("leading zero") << "FIRECODESAREAOFORIGIN"
                                  << "01"
                                  << "Hallway corridor, mall";
    QTest::newRow("property use other") << "FIRECODESPROPERTYUSE"
                                        << "000"
                                        << "Property use, other";
    QTest::newRow("property use none") << "FIRECODESPROPERTYUSE"
                                       << "NNN"
                                       << "None";
    QTest::newRow("property use undetermined") << "FIRECODESPROPERTYUSE"
                                               << "UUU"
                                               << "Undetermined";
    QTest::newRow("actions taken") << "FIRECODESACTIONTAKEN"
                                   << "11"
                                   << "Extinguishment by fire service personnel";
    // Code 11 also stands under actions taken and area of origin, each time with another
    // description. A view that lost its restriction to one heading would give several rows or the
    // wrong text.
    QTest::newRow("same code, heat source") << "FIRECODESHEATSOURCE"
                                            << "11"
                                            << "Spark, ember, or flame from operating equipment";
    QTest::newRow("same code, area of origin")
        << "FIRECODESAREAOFORIGIN"
        << "11"
        << "Arena, assembly area with fixed seats for 100 or more people";
    // Lists that NFIRS reuses are one heading seen through several views.
    QTest::newRow("wildland heat source") << "FCWLHEATSOURCE"
                                          << "11"
                                          << "Spark, ember, or flame from operating equipment";
    QTest::newRow("flame spread material") << "FIRECODESMATCONT"
                                           << "14"
                                           << "Acetylene gas";
    QTest::newRow("wildland right of way other") << "FCWLTYPEROW"
                                                 << "000"
                                                 << "Type of right-of-way, other";
    QTest::newRow("provider impression") << "FIRECODESPROVIMPR"
                                         << "10"
                                         << "Abdominal pain";
    QTest::newRow("civilian disposition") << "FIRECODESDISPOSITION"
                                          << "1"
                                          << "Transported to emergency care facility";
}

void CodesTest::seededFacts()
{
    QFETCH(QString, view);
    QFETCH(QString, code);
    QFETCH(QString, description);
    // Only the view name is pasted in, after checkedName. The code goes in as a text parameter, so
    // "01" keeps its leading zero and "NNN" needs no special case.
    Query q(QStringLiteral("FIRE"),
            QStringLiteral("SELECT DESCRIPTION FROM %1 WHERE CODE = :CODE").arg(checkedName(view)));
    q.paramByName(QStringLiteral("CODE")).setValue(code);
    q.open();
    // Exactly one row is required before the description is read, so a code listed twice under a
    // heading fails too.
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field(0).asString(), description);
}

void CodesTest::titlesOfTheCodeButtonsHaveTheirHeading_data()
{
    // The title is later placed between single quotes in SQL text, so the titles in this table
    // have to stay free of apostrophes.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("view");

    // What the code buttons of the windows pass, and the list their lookups read.
    const char* rows[][2] = {
        {"ACTIONS TAKEN", "FIRECODESACTIONTAKEN"},
        {"HAZARDOUS MATERIALS RELEASE", "FIRECODESHAZMATREL"},
        {"MIXED USE PROPERTY", "FIRECODESMIXEDUSE"},
        {"PROPERTY USE", "FIRECODESPROPERTYUSE"},
        {"INCIDENT JURISDICTION", "FCJURISDICTION"},
        {"SPECIAL STUDIES", "FIRECODESSPECIALSTUDIES"},
        {"PEOPLE TYPE", "FIRECODESPEOPLETYPE"},
        {"AREA OF FIRE ORIGIN", "FIRECODESAREAOFORIGIN"},
        {"HEAT SOURCE", "FIRECODESHEATSOURCE"},
        {"ITEM FIRST IGNITED", "FIRECODESITEMFIRSTIGNITED"},
        {"TYPE OF MATERIAL FIRST IGNITED", "FIRECODESTYPEOFMATERIALIGNITED"},
        {"CAUSE OF IGNITION", "FIRECODESCAUSEIGN"},
        {"EQUIPMENT INVOLVED IN IGNITION", "FIRECODESEQUIPINV"},
        {"EQUIPMENT POWER SOURCE", "FIRECODESEQUIPPOWER"},
        {"ON-SITE MATERIALS", "FIRECODESMATCODE"},
        {"FACTORS CONTRIBUTING TO IGNITION", "FIRECODESFACTOR"},
        {"HUMAN FACTORS CONTRIBUTING TO IGNITION", "FIRECODESHF"},
        {"FIRE SUPRESSION FACTORS", "FIRECODESSUPPR"},
        {"MOBILE PROPERTY TYPE", "FIRECODESMOBILETYPE"},
        {"MOBILE PROPERTY MAKE", "FIRECODESMOBILEMAKE"},
        {"STRUCTURE TYPE", "FIRECODESSTRUCTYPE"},
        {"BUILDING STATUS", "FIRECODESBLDSTATUS"},
        {"FIRE SPREAD", "FIRECODESFIRESPREAD"},
        {"DETECTOR L2", "FIRECODESDETECTTYPE"},
        {"DETECTOR L6", "FIRECODESDETECTFAIL"},
        {"AUTOMATIC EXTINGUISHMENT SYSTEM M2", "FIRECODESAESTYPE"},
        {"AUTOMATIC EXTINGUISHMENT SYSTEM M5", "FIRECODESAESFAIL"},
        {"SEVERITY", "FIRECODESSEVERITY"},
        {"RACE", "FIRECODESRACE"},
        {"ETHNICITY", "FIRECODESETHNICITY"},
        {"AFFILIATION", "FIRECODESAFFILIATION"},
        {"GENERAL LOCATION", "FIRECODESLOCATINCIDENT"},
        {"LOCATION", "FIRECODESLOCATINJURY"},
        {"CAUSE OF INJURY", "FIRECODESCAUSEINJ"},
        {"ACTIVITY WHEN INJURED", "FIRECODESACTIVITYINJ"},
        {"INJURY PRIMARY APPARENT SYMPTOM", "FIRECODESPRIMARYSYMPTOM"},
        {"PRIMARY AREA OF BODY INJURED", "FIRECODESPRIMARYAREA"},
        {"HUMAN FACTORS CONTRIBUTING TO INJURY", "FIRECODESHFCONTINJ"},
        {"FACTORS CONTRIBUTING TO INJURY", "FIRECODESFACTORSINJURY"},
        {"RANK", "FIRECODESRANK"},
        {"POSITION ASSIGNED", "FCPOSITION_ASSIGNED"},
        {"DRIVERS LICENSE TYPE", "FCLICENSE_TYPE"},
        {"COUNTY CODE", "FCCOUNTYCODES"},
        {"ALLERGIES", "FCALLERGIES"},
        {"EQUIPMENT TYPE", "FIRECODESEQUIPMENT"},
        {"CONDITIONOFEQUIPMENT", "FIRECODESCONDITION"},
        {"INJURY PART", "FCACCIDENTSINJURYPART"},
        {"ACCIDENTS ACTIVITY TYPE", "FCACCIDENTSACTIVITYTYPE"},
        {"TRANSFER REASON", "FCTRANSFERREASON"},
        {"TRAINING SHIFT", "FIRECODESTRAININGSHIFT"},
        {"TRAINING TYPE", "FIRECODESTYPE"},
        {"TRAINING CATEGORY", "FIRECODESCATEGORY"},
        {"TRAINING LOCATION", "FIRECODESLOCATION"},
        {"CLASS DRILL", "FIRECODESCLASS"},
        {"TRAINING SUBJECT", "FIRECODESSUBJECT"},
        {"OCCUPANCY SUBCLASS", "FCOSUBCLASS"},
        {"OCCUPANCY EQUIPMENT TYPE", "FCOCCUPANCYEQUIPTYPE"},
        {"INSPECTION FREQUENCY", "FCIINSPFREQUENCY"},
        {"INSPECTION TYPE", "FCIINSPTYPE"},
        {"LIBRARY CATEGORY", "FCLIBRARYCATEGORY"},
        {"HAIR COLOR", "FIRECODESHAIR"},
        {"CITIZENSHIP", "FCCITIZENSHIPTYPE"},
        {"FAMILY TYPE", "FIRECODESFAMILYTYPE"},
        {"DISPOSITION OF PERSON UNDER 18", "FIRECODESDISPOSITIONU18"},
        {"MOTIVATION/RISK FACTORS", "FIRECODESRISKFACTORS"},
        {"CASE STATUS", "FIRECODESCASESTATUS"},
        {"ENTRY METHOD", "FIRECODESENTRYMETHOD"},
        {"AVAILABILITY OF IGNITION SOURCE", "FIRECODESAVAILABILITY"},
        {"EXTENT OF FIRE INVOLVEMENT ON ARRIVAL AT SCENE", "FIRECODESEXTENTOFINV"},
        {"METHODS/DEVICES - FUEL TYPE", "FIRECODESFUEL"},
        {"INVESTIGATION WARRANT TYPE", "FCIWARRANTTYPE"},
        {"INVESTIGATION PERSONNEL TYPE", "FCIPERSONNELTYPE"},
        {"STREET PREFIX", "FIRECODESSTREETPREFIX"},
        {"STREET TYPE", "FIRECODESSTREETTYPE"},
        {"UNITS OF MEASURE", "FCUNITS_OF_MEASURE"},
        {"HOSE TYPE", "FCHOSE_TYPE"},
        {"BREATHING APPARATUS TYPE", "FCBREATHING_APPARATUS_TYPE"},
        {"HYDRANT OUTAGE PROBLEM", "FCHYDRANT_OUTAGE_PROBLEM"},
        {"THREAD TYPE", "FCHYDRANT_THREAD_TYPE"},
        {"CALENDAR CATEGORY", "FCCALENDARCATEGORY"},
    };
    // The title doubles as the row name, so a failure report tells which button's list is wrong.
    // Titles should therefore stay distinct.
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void CodesTest::titlesOfTheCodeButtonsHaveTheirHeading()
{
    QFETCH(QString, title);
    QFETCH(QString, view);
    // The title must match the stored heading letter for letter, so respelling it in only one of
    // the two places fails here. One heading exactly is needed: with none the insert below adds
    // nothing, with two it adds the probe twice.
    QCOMPARE(test::headingCount(title), 1);
    // A code added under the title is what the window's lookup list shows.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                       "SELECT TITLE_ID, 'ZZZZ', 'probe' FROM FIRECODEHEADING WHERE TITLE = '%1'")
            .arg(title));
    // The probe went in by title and is read back by view. It turns up only if both lead to the
    // same heading.
    const QVariant shown = fixture.tdb->scalar(
        QStringLiteral("SELECT DESCRIPTION FROM %1 WHERE CODE = 'ZZZZ'").arg(checkedName(view)));
    QCOMPARE(shown.toString(), QStringLiteral("probe"));
}

void CodesTest::newHeadingKeysFollowTheSeededOnes()
{
    // MAX over an empty table is null, which toInt turns into 0; the check below then reports
    // missing seed data instead of comparing keys.
    const int highest =
        fixture.tdb->scalar(QStringLiteral("SELECT MAX(TITLE_ID) FROM FIRECODEHEADING")).toInt();
    QVERIFY(highest > 0);
    // The seeds bring their own keys, so the key source has to stand at the highest of them. With
    // 300 as the highest, the first new key must be 301; a source that lagged behind would hand
    // out a key already in use.
    QCOMPARE(StoredProc::nextId(QStringLiteral("FIRE"), QStringLiteral("GET_TITLEID")),
             highest + 1);
}

void CodesTest::everyLookupQueryOpens()
{
    const QList<Query*> lookups = dm->LookupQueries();
    // A lookup added to or taken from LookupQueries() has to be counted here as well.
    QCOMPARE(lookups.size(), 145);
    for (Query* query : lookups) {
        // Opening runs the SQL against the real schema, so a misspelt view or column fails here,
        // and the check that follows names the query.
        query->open();
        QVERIFY2(query->findField(QStringLiteral("CODE")) &&
                     query->findField(QStringLiteral("DESCRIPTION")),
                 qPrintable(query->name()));
        query->close();
    }
    // Lookups can be found by object name, and the name belongs to the member itself. lookupOrder
    // depends on this, since its rows hold the queries as strings.
    QCOMPARE(dm->findChild<Query*>(QStringLiteral("tqfcrsituation")), &dm->tqfcrsituation);
}

void CodesTest::launchersMakeTheModuleOnlyWhenMissing()
{
    // The fixture has already made a module, yet the global pointer is still empty: makeModule
    // does not set it.
    QVERIFY(!dmFireCodes);
    {
        // The inner block ends the launcher's life before the next check. A launcher that found
        // the pointer empty makes the module and clears the pointer again when it goes.
        TFireCodesInstance made;
        QVERIFY(dmFireCodes);
    }
    QVERIFY(!dmFireCodes);
    // Now the pointer is set beforehand. The launcher has to use that module and leave it in place
    // afterwards, because somebody else made it.
    dmFireCodes = dm;
    {
        TFireCodesInstance found;
        QCOMPARE(dmFireCodes, dm);
    }
    QCOMPARE(dmFireCodes, dm);
    // The launcher rightly left the pointer set, so the test empties it; this same test expects it
    // empty at its start.
    dmFireCodes = nullptr;
}

void CodesTest::lookupFieldShowsTheDescription()
{
    // RDB$DATABASE is the Firebird system table with a single row, so this gives one incident
    // record without needing an incident table. The cast makes the column VARCHAR, where a bare
    // literal would be CHAR.
    Query incident(
        QStringLiteral("FIRE"),
        QStringLiteral("SELECT CAST('111' AS VARCHAR(3)) AS INCIDENTTYPE FROM RDB$DATABASE"));
    // The added field takes INCIDENTTYPE from the current row, finds it in CODE of the list and
    // shows that row's DESCRIPTION: 111 becomes "Building fire".
    incident.addLookupField(QStringLiteral("INCIDENTTYPEDESC"), QStringLiteral("INCIDENTTYPE"),
                            &dm->tqFCIncidentType, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION"));
    dm->tqFCIncidentType.open();
    incident.open();
    QCOMPARE(incident.fieldByName(QStringLiteral("INCIDENTTYPEDESC")).asString(),
             QStringLiteral("Building fire"));
}

void CodesTest::lookupOrder_data()
{
    // An empty orderedBy means that the query must have no ORDER BY of its own and takes the rows
    // as the view gives them.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("orderedBy");

    QTest::newRow("actions taken by code") << "tqFCActionTaken"
                                           << "CODE";
    QTest::newRow("incident types by description") << "tqFCIncidentType"
                                                   << "DESCRIPTION";
    QTest::newRow("street types by description") << "tqFCStreetType"
                                                 << "DESCRIPTION";
    QTest::newRow("condition prior as viewed") << "tqFCConditionPrior"
                                               << "";
    QTest::newRow("wildland cause as viewed") << "tqfcwlFireCause"
                                              << "";
    QTest::newRow("rescue situation as viewed") << "tqfcrsituation"
                                                << "";
}

void CodesTest::lookupOrder()
{
    QFETCH(QString, query);
    QFETCH(QString, orderedBy);
    auto* lookup = dm->findChild<Query*>(query);
    QVERIFY(lookup);
    if (orderedBy.isEmpty()) {
        // For these rows the SQL text is all that is checked; the query is not opened.
        QVERIFY(!lookup->sql().contains(QStringLiteral("ORDER BY")));
        return;
    }
    lookup->open();
    // A single row would be in order whatever the query did.
    QVERIFY(lookup->recordCount() > 1);
    const QStringList values = texts(*lookup, orderedBy);
    // The expected order comes from a second query with the same SQL, so the database's own
    // collation decides and no sort in Qt has to agree with it. That the right column is used is
    // settled by the ORDER BY check at the end.
    Query sorted(QStringLiteral("FIRE"), lookup->sql());
    sorted.open();
    QCOMPARE(values, texts(sorted, orderedBy));
    QVERIFY(lookup->sql().endsWith(QStringLiteral("ORDER BY ") + orderedBy));
}

void CodesTest::lookupsOverOneViewAreIndependent()
{
    // Adds a code under the heading both lookups read, so that there is something to move through.
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT TITLE_ID, 'A', 'First' "
        "FROM FIRECODEHEADING WHERE TITLE = 'FIRE SERVICE FACTORS CONTRIBUTING TO INJURY'"));
    dm->tqHFFactorInjury.open();
    dm->tqFCFactorInjury.open();
    // With more than one row, last() has to leave row 0. Otherwise the next check would hold even
    // if the two queries shared a cursor.
    QVERIFY(dm->tqHFFactorInjury.recordCount() > 1);
    dm->tqHFFactorInjury.last();
    // Record numbers count from 0, so the second lookup is still on its first row after the first
    // one has moved to its last.
    QCOMPARE(dm->tqFCFactorInjury.recNo(), 0);
    dm->tqFCFactorInjury.close();
    QVERIFY(dm->tqHFFactorInjury.isOpen());
}

void CodesTest::objectInjuryReadsItsHeadingThroughTheTables()
{
    // The test makes this heading itself, under the fixed key 900, which therefore has to be free
    // in the seeded data.
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO FIRECODEHEADING (TITLE_ID, TITLE) VALUES (900, 'OBJECT INVOLVED IN INJURY')"));
    // Code 2 goes in before code 1, so the expected Hose, Ladder cannot come from the order of
    // insertion.
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (900, '2', 'Ladder')"));
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (900, '1', 'Hose')"));
    Query& objects = dm->tqFCObjectInjury;
    objects.open();
    QCOMPARE(texts(objects, QStringLiteral("DESCRIPTION")),
             (QStringList{QStringLiteral("Hose"), QStringLiteral("Ladder")}));
    // texts() left the cursor at the end, and the field checks need a current row.
    objects.first();
    QCOMPARE(objects.fieldByName(QStringLiteral("TITLE_ID")).asInteger(), 900);
    // The query returns the key of both tables, and the second column of that name appears as
    // TITLE_ID_1. Equal values show that code and heading were joined on it.
    QCOMPARE(objects.fieldByName(QStringLiteral("TITLE_ID_1")).asInteger(), 900);
    QCOMPARE(objects.fieldByName(QStringLiteral("TITLE")).asString(),
             QStringLiteral("OBJECT INVOLVED IN INJURY"));
}

void CodesTest::streetNamesAreDistinctAndSorted()
{
    // RDB$RELATIONS is Firebird's list of tables and views. The table is created only when it is
    // missing, because a second CREATE TABLE would fail.
    if (fixture.tdb
            ->scalar(QStringLiteral(
                "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LOCATION'"))
            .toInt() == 0)
        fixture.tdb->exec(
            QStringLiteral("CREATE TABLE LOCATION (LOCATION_ID INTEGER NOT NULL PRIMARY KEY, "
                           "STREET_NAME VARCHAR(30))"));
    int id = 1;
    // MAIN goes in twice under different keys and the names are unsorted: four rows must come out
    // as BROAD, ELM, MAIN.
    for (const char* street : {"MAIN", "ELM", "MAIN", "BROAD"})
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, STREET_NAME) VALUES (%1, '%2')")
                .arg(id++)
                .arg(QLatin1String(street)));
    dm->tqStreetName.open();
    QCOMPARE(texts(dm->tqStreetName, QStringLiteral("STREET_NAME")),
             (QStringList{QStringLiteral("BROAD"), QStringLiteral("ELM"), QStringLiteral("MAIN")}));
}

void CodesTest::newRowsTakeTheirKeys()
{
    dm->tqFireCodeHeading.open();
    // Read before append(), so it is the key the new heading should get, one above the highest
    // stored.
    const int next =
        fixture.tdb->scalar(QStringLiteral("SELECT MAX(TITLE_ID) FROM FIRECODEHEADING")).toInt() +
        1;
    dm->tqFireCodeHeading.append();
    // The key is there as soon as the row is appended, before any post or save. The new code row
    // below relies on that, as it takes its TITLE_ID from the current heading.
    QCOMPARE(dm->tqFireCodeHeading.fieldByName(QStringLiteral("TITLE_ID")).asInteger(), next);
    dm->tqFireCodeHeading.fieldByName(QStringLiteral("TITLE"))
        .setValue(QStringLiteral("HOSE COLOR"));
    dm->tqFireCodes.append();
    QCOMPARE(dm->tqFireCodes.fieldByName(QStringLiteral("TITLE_ID")).asInteger(), next);
}

void CodesTest::savedCodesReachTheDatabase()
{
    dm->tqFireCodeHeading.open();
    dm->tqFireCodeHeading.append();
    dm->tqFireCodeHeading.fieldByName(QStringLiteral("TITLE"))
        .setValue(QStringLiteral("HOSE COLOR"));
    dm->PostHeadings();
    dm->tqFireCodes.append();
    dm->tqFireCodes.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("R"));
    dm->tqFireCodes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Red"));
    dm->PostCodes();
    // Posting only moves the rows into the cache; they reach the database with the two apply
    // calls.
    QVERIFY(dm->UpdatesPending());
    // Headings first: a code needs its heading.
    QVERIFY(dm->ApplyHeadings());
    QVERIFY(dm->ApplyCodes());
    QVERIFY(!dm->UpdatesPending());
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE COLOR")),
             QStringList{QStringLiteral("R\tRed")});
    QVERIFY(fixture.answers->shown().isEmpty());

    // This edit is deliberately not posted with PostCodes, so SaveAll has to take in a row that is
    // still being edited.
    dm->tqFireCodes.edit();
    dm->tqFireCodes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Crimson"));
    QVERIFY(dm->SaveAll());
    dm->ReopenCodes();
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE COLOR")),
             QStringList{QStringLiteral("R\tCrimson")});
    // After ReopenCodes the headings stand on their first row, not on the heading that was just
    // edited.
    QCOMPARE(dm->tqFireCodeHeading.recNo(), 0);
}

void CodesTest::deletingAHeadingWritesNothingBeforeTheSave()
{
    // The codes as stored before the delete are the yardstick for the checks below, which would
    // prove nothing on an empty list.
    const QStringList raceCodes = test::storedCodes(QStringLiteral("RACE"));
    QVERIFY(!raceCodes.isEmpty());
    dm->tqFireCodeHeading.open();
    QVERIFY(dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("RACE")));
    dm->tqFireCodeHeading.remove();
    QCOMPARE(test::headingCount(QStringLiteral("RACE")), 1);
    QCOMPARE(test::storedCodes(QStringLiteral("RACE")), raceCodes);

    // Cancel: the heading is back with every code.
    dm->CancelAllUpdates();
    QVERIFY(!dm->UpdatesPending());
    // The codes dataset follows the current heading, so RACE has to be located again before its
    // codes can be counted.
    QVERIFY(dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("RACE")));
    QCOMPARE(dm->tqFireCodes.recordCount(), raceCodes.size());
    QCOMPARE(test::storedCodes(QStringLiteral("RACE")), raceCodes);

    // Save: heading and codes go together.
    dm->tqFireCodeHeading.remove();
    // ApplyCodes is not called: applying the headings alone has to remove the codes as well.
    QVERIFY(dm->ApplyHeadings());
    QCOMPARE(test::headingCount(QStringLiteral("RACE")), 0);
    QVERIFY(test::storedCodes(QStringLiteral("RACE")).isEmpty());
    // Once the heading is gone, its title no longer leads to any codes left behind. This counts
    // codes whose heading does not exist, over the whole table.
    QCOMPARE(fixture.tdb
                 ->scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM FIRECODES C WHERE NOT EXISTS "
                     "(SELECT 1 FROM FIRECODEHEADING H WHERE H.TITLE_ID = C.TITLE_ID)"))
                 .toInt(),
             0);
    // Another heading's codes are still there, so the delete was limited to the one key.
    QVERIFY(!test::storedCodes(QStringLiteral("ETHNICITY")).isEmpty());
}

void CodesTest::deletingAHeadingWithoutCodesDeletesOnlyIt()
{
    const int codes = fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODES")).toInt();
    const int headings =
        fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODEHEADING")).toInt();
    dm->tqFireCodeHeading.open();
    QVERIFY(dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("RANK")));
    // The test needs a heading without codes. If the seed data ever gave RANK some, this check
    // would say so before the counts below mislead.
    QVERIFY(dm->tqFireCodes.isEmpty());
    dm->tqFireCodeHeading.remove();
    QVERIFY(dm->SaveAll());
    QCOMPARE(test::headingCount(QStringLiteral("RANK")), 0);
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODEHEADING")).toInt(),
             headings - 1);
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODES")).toInt(), codes);
}

void CodesTest::failedApplyKeepsEveryChange()
{
    dm->tqFireCodeHeading.open();
    QVERIFY(dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("RACE")));
    // After the locate the codes stand on one of RACE's own rows. Its code is kept to build the
    // clash below.
    const QString existing = dm->tqFireCodes.fieldByName(QStringLiteral("CODE")).asString();
    dm->tqFireCodes.edit();
    dm->tqFireCodes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Changed"));
    dm->tqFireCodes.append();
    // A second row with the same code under the same heading breaks the unique key when it is
    // written. The edit made before it is valid by itself.
    dm->tqFireCodes.fieldByName(QStringLiteral("CODE")).setValue(existing);
    dm->tqFireCodes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Twin"));
    dm->PostCodes();

    // The failure comes back as false together with one warning; no exception reaches the caller.
    QVERIFY(!dm->ApplyCodes());
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Warning);
    // The fixed text, and the database's reason after it.
    const QString text = fixture.answers->shown().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Cannot commit database updates.\n")) &&
                 text.contains(QStringLiteral("UNIQUE KEY")),
             qPrintable(text));
    QVERIFY(dm->UpdatesPending());
    // Both the valid edit and the clashing new row are still waiting, so the user loses neither.
    QCOMPARE(dm->tqFireCodes.pendingCount(), 2);
    // The edit alone would have been accepted, but it must not stay in the database when the row
    // after it fails.
    QVERIFY(!test::storedCodes(QStringLiteral("RACE"))
                 .contains(existing + QStringLiteral("\tChanged")));

    // The correction: a second apply writes both changes.
    dm->tqFireCodes.edit();
    dm->tqFireCodes.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("X"));
    dm->PostCodes();
    QVERIFY(dm->ApplyCodes());
    const QStringList codes = test::storedCodes(QStringLiteral("RACE"));
    QVERIFY(codes.contains(existing + QStringLiteral("\tChanged")));
    QVERIFY(codes.contains(QStringLiteral("X\tTwin")));
}

void CodesTest::applyJoinsTheCallersTransaction()
{
    // RANK has no seeded codes, so what is stored under it later can only come from this test.
    dm->tqFireCodeHeading.open();
    QVERIFY(dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("RANK")));
    dm->tqFireCodes.append();
    dm->tqFireCodes.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("CPT"));
    dm->tqFireCodes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Captain"));
    dm->PostCodes();
    {
        // The block ends without a commit, which rolls the caller's transaction back together with
        // what ApplyCodes wrote inside it.
        Transaction caller(fixture.tdb->db());
        QVERIFY(dm->ApplyCodes());
        // Not committed yet: still the cache's to write again.
        QVERIFY(dm->UpdatesPending());
    }
    // The row went with the rollback but is still pending. Had ApplyCodes cleared the cache on its
    // own success, the new code would now be lost.
    QVERIFY(test::storedCodes(QStringLiteral("RANK")).isEmpty());
    QVERIFY(dm->UpdatesPending());
    // With no outer transaction this apply commits by itself, and only then does the cache count
    // the row as written.
    QVERIFY(dm->ApplyCodes());
    QVERIFY(!dm->UpdatesPending());
    QCOMPARE(test::storedCodes(QStringLiteral("RANK")),
             QStringList{QStringLiteral("CPT\tCaptain")});
}

void CodesTest::revertDeletedRecords()
{
    Query& codes = dm->tqFireCodes;
    dm->tqFireCodeHeading.open();
    QVERIFY(dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("RACE")));
    const QStringList asRead = texts(codes, QStringLiteral("CODE"));

    // With nothing deleted the call must change nothing.
    RevertDeletedRecords(codes);
    QCOMPARE(texts(codes, QStringLiteral("CODE")), asRead);

    // The first row is edited and posted before the deletes, so one of the deleted rows also
    // carries a change of its own.
    codes.first();
    codes.edit();
    codes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Edited"));
    codes.post();
    codes.first();
    // Each remove() shortens the visible list, so the loop needs no step forward and ends when no
    // row is left.
    while (!codes.isEmpty())
        codes.remove();
    RevertDeletedRecords(codes);
    QCOMPARE(texts(codes, QStringLiteral("CODE")), asRead);
    // The rows are back in the order they were read and nothing is pending, so the edit made
    // before the deletes is no longer waiting to be saved either.
    QVERIFY(!codes.updatesPending());
}

FIRE_TEST_MAIN(CodesTest)
#include "tst_codes.moc"
