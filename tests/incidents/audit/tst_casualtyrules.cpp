// The civilian and fire-service casualty rules, one stored exposure per case, each compared
// by the whole ordered list of texts the two casualty sections give in their turn. Unnamed
// keys keep the fixture's clean call (alarm 1 May 2013 10:00, arrival 10:05, cleared 11:00);
// a "clean" casualty has a gender, a severity and an age, and passes every rule.
#include "AuditCase.h"
#include "CasualtyTexts.h"
#include "incidents/audit/AuditSections.h"
#include "incidents/audit/rules/CasualtyRules.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Builds incidents with civilian and fire-service casualties and checks the texts of both
// sections, run one after the other on the same exposure. Small helpers put together the incident
// strings, with counts and columns that satisfy the rules a case isn't about, so that one changed
// column yields one text. A row may name an earlier incident, stored first in the same database,
// to show that its casualties don't mix with those of the exposure tested. The last slot checks
// the place of both sections in the audit and the table that gates the civilian one.
class CasualtyRulesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void texts_data();
    void texts();
    void runFifthAndSixthInTheAudit();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

// No comma or bar at either end, because the helpers and cases join it with further columns or
// rows themselves.
const QString cleanColumns = QStringLiteral("GENDER:1,SEVERITY:2,AGE:30");

// One fire (type 111) with these civilian casualty rows and the count on the basic form.
QString fireWith(const QString& casualtyRows, int casualties = 1)
{
    // Bars separate several casualty rows. The count must equal their number, or C9 joins the
    // texts; the default of 1 fits a single row.
    return QStringLiteral("type=111;civinjuries=%1;CIVILIAN_CASUALTY=").arg(casualties) +
           casualtyRows;
}

// A clean casualty with further columns.
QString casualty(const QString& columns)
{
    return cleanColumns + QLatin1Char(',') + columns;
}

// A fire with one clean casualty and these rows after it (its lists or other modules).
QString cleanFireThen(const QString& rows)
{
    // The rows come after the casualty on purpose: a list stored before it would have no casualty
    // to belong to.
    return fireWith(cleanColumns) + QLatin1Char(';') + rows;
}

// A fire with one fire-service casualty of these columns.
QString serviceCasualty(const QString& columns)
{
    // The count of 1 matches the one row and keeps V5 quiet. A bar inside the columns would start
    // a second casualty.
    return QStringLiteral("type=111;fsinjuries=1;SERVICE_CASUALTY_INCIDENT=") + columns;
}

// Half an hour after the alarm. Service cases need such a time, or V4 is added to their texts.
const QString injuredAt = QStringLiteral("DATETIMEOFINJURY:2013-05-01 10:30");

} // namespace

void CasualtyRulesTest::texts_data()
{
    QTest::addColumn<QString>("earlier"); // stored first, when given
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("clean casualty on 111") << "" << fireWith(cleanColumns) << QStringList{};
    // The two rows have neither gender, severity nor age, yet C10, C11 and C12 each come once and
    // not once per casualty.
    QTest::newRow("C0 two casualties on 321, the other rules still run")
        << ""
        << "civinjuries=2;casualties=2" << QStringList{C0, C10, C11, C12};
    // Not even C9 is given for a count of 1 against no rows, since the section is gated by the
    // casualty table.
    QTest::newRow("one civilian injury without rows: no civilian rule runs")
        << ""
        << "type=111;civinjuries=1" << QStringList{};

    // The injury time is bounded by the cleared time only.
    QTest::newRow("C1 injury before arrival passes")
        << "" << fireWith(casualty("DATEOFINJURY:2013-05-01 10:01")) << QStringList{};
    QTest::newRow("C1 injury after cleared")
        << "" << fireWith(casualty("DATEOFINJURY:2013-05-01 11:30")) << QStringList{C1};
    // The limit belongs to the allowed time: an injury at 11:00 passes with cleared at 11:00, one
    // at 11:30 does not.
    QTest::newRow("C1 injury at cleared passes")
        << "" << fireWith(casualty("DATEOFINJURY:2013-05-01 11:00")) << QStringList{};
    // Without a cleared time there is no bound, so 12:00 passes here although it would fail on the
    // clean call.
    QTest::newRow("C1 no cleared time passes")
        << ""
        << "cleared=;" + fireWith(casualty("DATEOFINJURY:2013-05-01 12:00")) << QStringList{};
    QTest::newRow("C1 no alarm row passes")
        << ""
        << "alarmrow=no;" + fireWith(casualty("DATEOFINJURY:2013-05-01 12:00")) << QStringList{};
    // The second injury is at 09:00 on the next day. By the clock alone it would be before 11:00,
    // so the case also shows that the date counts.
    QTest::newRow("C1 the second casualty after cleared")
        << ""
        << fireWith(casualty("DATEOFINJURY:2013-05-01 10:30") + QLatin1Char('|') +
                        casualty("DATEOFINJURY:2013-05-02 09:00"),
                    2)
        << QStringList{C1};

    // N may stand alone, as in the next case, but not beside another code.
    QTest::newRow("C2 human factor N with another")
        << "" << cleanFireThen("HUMANFACTORSINVINCASUALTY=CODE:N|CODE:1") << QStringList{C2};
    QTest::newRow("C2 N alone") << "" << cleanFireThen("HUMANFACTORSINVINCASUALTY=CODE:N")
                                << QStringList{};
    // NN and UU each exclude other factors, wherever they stand in the list: NN comes first here,
    // UU last in the next case.
    QTest::newRow("C3 NN with another")
        << "" << cleanFireThen("FACTORSCONTRIBUTINGTOINJURY=CODE:NN|CODE:12") << QStringList{C3};
    QTest::newRow("C3 UU with another")
        << "" << cleanFireThen("FACTORSCONTRIBUTINGTOINJURY=CODE:12|CODE:UU") << QStringList{C3};
    QTest::newRow("C3 two factors")
        << "" << cleanFireThen("FACTORSCONTRIBUTINGTOINJURY=CODE:12|CODE:13") << QStringList{};
    // The lists hang on the casualty stored before them: here the second one's are tested.
    QTest::newRow("C2 C3 lists of the second casualty")
        << ""
        << fireWith(cleanColumns, 2) +
               ";HUMANFACTORSINVINCASUALTY=CODE:N;CIVILIAN_CASUALTY=" + cleanColumns +
               ";HUMANFACTORSINVINCASUALTY=CODE:N|CODE:2;"
               "FACTORSCONTRIBUTINGTOINJURY=CODE:UU|CODE:12"
        << QStringList{C2, C3};
    // Casualty numbers start at 1 on every exposure: each reads only its own lists.
    const QString casualtyOne = QStringLiteral("CASUALTYNO:1,") + cleanColumns;
    // Both incidents have a casualty 1. If the lists were read by the casualty number alone, the
    // earlier N and 1 would give C2 for the later incident.
    QTest::newRow("C2 casualty 1 of two incidents, the earlier one failing")
        << fireWith(casualtyOne) + ";HUMANFACTORSINVINCASUALTY=CODE:N|CODE:1"
        << fireWith(casualtyOne) + ";HUMANFACTORSINVINCASUALTY=CODE:N" << QStringList{};
    // The two incidents changed round: now the later one fails by its own list, and the clean
    // earlier one must not hide it.
    QTest::newRow("C2 casualty 1 of two incidents, the later one failing")
        << fireWith(casualtyOne) + ";HUMANFACTORSINVINCASUALTY=CODE:N"
        << fireWith(casualtyOne) + ";HUMANFACTORSINVINCASUALTY=CODE:N|CODE:1" << QStringList{C2};

    QTest::newRow("C4 location 3 without specific location")
        << "" << fireWith(casualty("LOCATIONWHENINJURED:3")) << QStringList{C4};
    // Location 2 asks for three things: the specific location (C4), the story at the start (C5)
    // and the story when injured (C7). Location 3 asks for the first only.
    QTest::newRow("C4 C5 C7 location 2 with nothing else")
        << "" << fireWith(casualty("LOCATIONWHENINJURED:2")) << QStringList{C4, C5, C7};
    // Without a structure row nothing gives the building's height: no story is too high.
    QTest::newRow("C5 story 3 at location 2 without a structure row")
        << "" << fireWith(casualty("LOCATIONWHENINJURED:2,SPECIFICLOCATION:21,FLOORWHENINJURED:3"))
        << QStringList{C5};
    QTest::newRow("story 1 of a confined cooking fire passes")
        << ""
        << "type=113;civinjuries=1;CIVILIAN_CASUALTY=" +
               casualty("FLOORATSTART:1,FLOORWHENINJURED:1")
        << QStringList{};
    QTest::newRow("in building, not in area of origin, on a vehicle fire passes")
        << ""
        << "type=131;civinjuries=1;CIVILIAN_CASUALTY=" +
               casualty("LOCATIONWHENINJURED:2,SPECIFICLOCATION:21,FLOORATSTART:2,"
                        "FLOORWHENINJURED:2")
        << QStringList{};
    // Two stories above and one below grade. Story 4 passes and 5 fails in the next two cases,
    // which puts the limit one over their sum of 3.
    const QString building =
        QStringLiteral("FIRESTRUCTURE=STORIESABOVEGRADE:2,STORIESBELOWGRADE:1;");
    QTest::newRow("stories up to the limit of a structure")
        << "" << building + fireWith(casualty("FLOORATSTART:4,FLOORWHENINJURED:4"))
        << QStringList{};
    // Both stories are over the limit, and each has its own text: C6 for FLOORATSTART, C8 for
    // FLOORWHENINJURED.
    QTest::newRow("C6 C8 stories above the limit of a structure")
        << "" << building + fireWith(casualty("FLOORATSTART:5,FLOORWHENINJURED:5"))
        << QStringList{C6, C8};
    // Empty story counts are not taken as 0; otherwise story 2 would be too high for this row.
    QTest::newRow("a structure row without stories sets no limit")
        << ""
        << "FIRESTRUCTURE=STRUCTURETYPE:1;" + fireWith(casualty("FLOORWHENINJURED:2"))
        << QStringList{};
    QTest::newRow("C8 one story above a one-story structure")
        << ""
        << "FIRESTRUCTURE=STORIESABOVEGRADE:1;" + fireWith(casualty("FLOORWHENINJURED:3"))
        << QStringList{C8};

    // The form's count of 2 stands against one row. In the next case one death and one injury add
    // up to the two rows stored.
    QTest::newRow("C9 two injuries, one casualty")
        << "" << fireWith(cleanColumns, 2) << QStringList{C9};
    QTest::newRow("C9 one death and one injury, two casualties")
        << ""
        << "civdeaths=1;" + fireWith(cleanColumns + QLatin1Char('|') + cleanColumns, 1)
        << QStringList{};
    QTest::newRow("C10 no gender") << "" << fireWith("SEVERITY:2,AGE:30") << QStringList{C10};
    QTest::newRow("C11 no severity") << "" << fireWith("GENDER:2,AGE:30") << QStringList{C11};
    // Either age or date of birth is enough. An age of 0 counts as given, so an infant without a
    // date of birth passes.
    QTest::newRow("C12 neither age nor date of birth")
        << "" << fireWith("GENDER:2,SEVERITY:2") << QStringList{C12};
    QTest::newRow("C12 empty date of birth with age 0 passes")
        << "" << fireWith("GENDER:2,SEVERITY:2,AGE:0") << QStringList{};
    QTest::newRow("C12 date of birth without age passes")
        << "" << fireWith("GENDER:2,SEVERITY:2,DOB:1980-02-03") << QStringList{};

    QTest::newRow("clean service casualty") << "" << serviceCasualty(injuredAt) << QStringList{};
    // Unlike the civilian section, this one also runs without casualty rows, so a count with
    // nothing behind it is reported.
    QTest::newRow("V5 one service injury without rows")
        << ""
        << "type=111;fsinjuries=1" << QStringList{V5};
    QTest::newRow("V5 a service casualty without count")
        << ""
        << "type=111;SERVICE_CASUALTY_INCIDENT=" + injuredAt << QStringList{V5};
    // Cause 5 requires an object. The next case has cause 6 with its object given and passes.
    QTest::newRow("V1 cause 5 without object")
        << "" << serviceCasualty(injuredAt + ",CAUSEOFFIREFIGHTERINJURY:5") << QStringList{V1};
    QTest::newRow("V1 cause 6 with object")
        << ""
        << serviceCasualty(injuredAt + ",CAUSEOFFIREFIGHTERINJURY:6,OBJECTINVOLVEDININJURY:100")
        << QStringList{};
    // The story must be a number when the place is 5 or 6: the letter A is reported, 2 is
    // accepted.
    QTest::newRow("V2 inside a structure, story not a number")
        << "" << serviceCasualty(injuredAt + ",WHEREINJURYOCCURRED:5,STORYOFINJURY:A")
        << QStringList{V2};
    QTest::newRow("V2 on a structure, story 2")
        << "" << serviceCasualty(injuredAt + ",WHEREINJURYOCCURRED:6,STORYOFINJURY:2")
        << QStringList{};
    // Location 63 needs a vehicle type and its neighbour 62 does not, which fixes the lower edge
    // of the range together with 61 further down failing as well.
    QTest::newRow("V3 vehicle location without vehicle type")
        << "" << serviceCasualty(injuredAt + ",SPECIFICLOCATION:63") << QStringList{V3};
    QTest::newRow("V3 location 62 needs no vehicle")
        << "" << serviceCasualty(injuredAt + ",SPECIFICLOCATION:62") << QStringList{};
    // The personnel ID is there only to make a row that has no injury time.
    QTest::newRow("V4 no injury time on an incident with an alarm")
        << "" << serviceCasualty("PERSONNEL_ID:P1") << QStringList{V4};
    // One minute before the 10:00 alarm fails; the next case shows that the minute of the alarm
    // itself passes.
    QTest::newRow("V4 injury before the alarm")
        << "" << serviceCasualty("DATETIMEOFINJURY:2013-05-01 09:59") << QStringList{V4};
    QTest::newRow("V4 injury at the alarm passes")
        << "" << serviceCasualty("DATETIMEOFINJURY:2013-05-01 10:00") << QStringList{};
    // With no alarm to compare with, the injury time isn't asked for either.
    QTest::newRow("V4 no injury time and no alarm row passes")
        << ""
        << "alarmrow=no;" + serviceCasualty("PERSONNEL_ID:P1") << QStringList{};
    // The first casualty is clean, so both texts come from the second: cause 5 without an object
    // and location 61 without a vehicle type.
    QTest::newRow("V1 V3 the second of two service casualties")
        << ""
        << "type=111;fsinjuries=2;SERVICE_CASUALTY_INCIDENT=" + injuredAt + "|" + injuredAt +
               ",CAUSEOFFIREFIGHTERINJURY:5,SPECIFICLOCATION:61"
        << QStringList{V1, V3};
    // On type 321 the civilian texts come first and V5 closes the list, following the order in
    // which texts() passes the sections.
    QTest::newRow("civilian then service texts")
        << ""
        << "fsinjuries=1;civinjuries=1;casualties=1" << QStringList{C0, C10, C11, C12, V5};
}

void CasualtyRulesTest::texts()
{
    QFETCH(QString, earlier);
    QFETCH(QString, incident);
    QFETCH(QStringList, texts);
    // Goes into the same database ahead of the tested incident. Its own texts are not looked at;
    // only its rows may do harm.
    if (!earlier.isEmpty())
        test::IncidentFixture().store(earlier);
    QCOMPARE(test::runSections(
                 {&CasualtyRules::civilianSection(), &CasualtyRules::serviceSection()}, incident),
             texts);
}

void CasualtyRulesTest::runFifthAndSixthInTheAudit()
{
    const auto& sections = AuditSections::all();
    // QVERIFY leaves the slot when it fails, so at(4) and at(5) below are reached only with enough
    // sections.
    QVERIFY(sections.size() > 5);
    // Compares addresses: the audit must hold the very section objects that texts() runs, not
    // equal copies.
    QCOMPARE(sections.at(4), &CasualtyRules::civilianSection());
    QCOMPARE(sections.at(5), &CasualtyRules::serviceSection());
    QCOMPARE(sections.at(4)->gateTable, QStringLiteral("CIVILIAN_CASUALTY"));
    // An empty gate table lets the service section run on exposures without service casualties,
    // which V5 depends on.
    QVERIFY(sections.at(5)->gateTable.isEmpty());
}

#include "tst_casualtyrules.moc"
FIRE_TEST_MAIN(CasualtyRulesTest)
