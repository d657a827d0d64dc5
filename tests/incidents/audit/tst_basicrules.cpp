// The basic-incident and date rules, one stored exposure per case, each compared by the
// whole ordered list of texts the basic section gives (it runs the dates section itself).
// Unnamed keys keep the fixture's clean call: type 321, action 32, alarm 10:00, arrival
// 10:05, cleared 11:00 on 1 May 2013.
#include "AuditCase.h"
#include "AuditTexts.h"
#include "incidents/audit/rules/BasicRules.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Runs BasicRules::section() on one exposure per data row and compares the texts it gives with the
// expected list. A row's incident string holds settings parted by semicolons: small-letter keys
// change the clean call, and capital table names add a row with COLUMN:value pairs. The two data
// slots fill the same two columns, and both test slots hand over to compareTexts. Since the clean
// call gives no text, whatever a row reports comes from the settings it names.
class BasicRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt calls init and cleanup around each data row, so every case starts on a new database and
    // none sees the exposure of another.
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void basicRules_data();
    void basicRules() { compareTexts(); }
    void dateRules_data();
    void dateRules() { compareTexts(); }

private:
    void compareTexts();
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

// Has to run before the first newRow of a data slot; the names and types must agree with the
// QFETCH calls in compareTexts.
void columns()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("texts");
}

// The last day of 2011, for rules that start with a later alarm year. It ends in a semicolon so
// that further settings can follow directly.
const QString in2011 = QStringLiteral("alarm=2011-12-31 10:00;");

} // namespace

void BasicRulesTest::compareTexts()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, texts);
    // The lists must agree in length and order, so an additional text from another rule fails the
    // case too.
    QCOMPARE(test::runSection(BasicRules::section(), incident), texts);
}

void BasicRulesTest::basicRules_data()
{
    columns();
    QTest::newRow("clean call") << "" << QStringList{};

    // The exposure counts as a number: 001 is reported on 321 as 1 is further down. On 111 it
    // passes, and a value that is no number gives no text.
    QTest::newRow("B1 exposure 001 on 321") << "exposure=001" << QStringList{B1};
    QTest::newRow("B1 exposure 001 on 111") << "type=111;exposure=001" << QStringList{};
    QTest::newRow("B1 exposure not a number") << "exposure=A" << QStringList{};

    // Of the structure types tried, 1 passes while 3, 4 and an empty value are reported. Type 112
    // is left out of the rule although its neighbours 111, 116 and 118 are not.
    QTest::newRow("B2 structure type 3 on 111")
        << "type=111;FIRESTRUCTURE=STRUCTURETYPE:3" << QStringList{B2};
    QTest::newRow("B2 structure type 4 on 116")
        << "type=116;FIRESTRUCTURE=STRUCTURETYPE:4" << QStringList{B2};
    QTest::newRow("B2 structure type 1 on 111")
        << "type=111;FIRESTRUCTURE=STRUCTURETYPE:1" << QStringList{};
    QTest::newRow("B2 empty structure type on 118")
        << "type=118;FIRESTRUCTURE=STRUCTURETYPE:" << QStringList{B2};
    QTest::newRow("B2 on 112 not tested")
        << "type=112;FIRESTRUCTURE=STRUCTURETYPE:3" << QStringList{};
    // Same data as the first B2 case with only the alarm year changed, so the empty result is due
    // to the year alone.
    QTest::newRow("B2 year gate 2011")
        << in2011 + "type=111;FIRESTRUCTURE=STRUCTURETYPE:3" << QStringList{};

    QTest::newRow("B3 no actions") << "actions=" << QStringList{B3};

    QTest::newRow("B4 action 93 on 321") << "actions=93" << QStringList{B4};
    // The 93 stands second here: the whole action list is searched, not just its first entry.
    QTest::newRow("B4 action 93 and 32 on 321") << "actions=32,93" << QStringList{B4};
    QTest::newRow("B4 year gate 2011") << in2011 + "actions=93" << QStringList{};

    // The counterpart of B4: 93 is reported on 321, and its absence on 611, where the fixture's
    // action 32 stays in place.
    QTest::newRow("B5 611 without 93") << "type=611" << QStringList{B5};
    QTest::newRow("B5 611 with 93") << "type=611;actions=93" << QStringList{};
    QTest::newRow("B5 year gate 2011") << in2011 + "type=611" << QStringList{};

    // The text names the offending action and the incident type. Action 86 passes on 711, so 92 is
    // the one named.
    QTest::newRow("B6 711 with 86 and 92")
        << "type=711;actions=86,92" << QStringList{B6(92, "711")};
    QTest::newRow("B6 711 with 86") << "type=711;actions=86" << QStringList{};
    // Both 92 and 13 are unfit for 711, but one text is given and it names 13, though 92 is listed
    // first. The rule's own order decides, not that of the actions.
    QTest::newRow("B6 broad row first") << "type=711;actions=92,13" << QStringList{B6(13, "711")};
    QTest::newRow("B6 11 on 321") << "actions=11" << QStringList{B6(11, "321")};
    QTest::newRow("B6 32 on 540") << "type=540;actions=32" << QStringList{B6(32, "540")};
    QTest::newRow("B6 22 on 540") << "type=540;actions=22" << QStringList{};
    QTest::newRow("B6 40 on 721") << "type=721;actions=40" << QStringList{B6(40, "721")};
    QTest::newRow("B6 95 on 731") << "type=731;actions=95" << QStringList{B6(95, "731")};
    QTest::newRow("B6 32 on 911") << "type=911;actions=32" << QStringList{B6(32, "911")};
    // The action is read as a number, so 032 is reported as 32.
    QTest::newRow("B6 leading zero") << "type=911;actions=032" << QStringList{B6(32, "911")};
    QTest::newRow("B6 11 on 561") << "type=561;actions=11" << QStringList{};
    QTest::newRow("B6 11 on 632") << "type=632;actions=11" << QStringList{};
    // UU is not a number and is passed over, without hiding the 11 beside it in the next case.
    QTest::newRow("B6 UU never reported") << "type=711;actions=UU" << QStringList{};
    QTest::newRow("B6 UU beside 11") << "type=321;actions=UU,11" << QStringList{B6(11, "321")};

    // These values would give B9, B13, B14 and B15 on an ordinary exposure. With type 611 and aid
    // 3 the rules after B6 are skipped, so the list stays empty.
    QTest::newRow("B7 611 aid given: B1 to B6 and dates only")
        << "type=611;aid=3;actions=93;propertyloss=500;propertyvalue=0;civinjuries=1;"
           "loctype=2;wildlandflag=1"
        << QStringList{};
    // Exposure 1 gives B1 and the lack of action 93 gives B5, which shows that the early rules
    // still run for aid 4.
    QTest::newRow("B7 611 aid given still runs B1 to B6")
        << "type=611;aid=4;exposure=1;actions=32" << QStringList{B1, B5};
    QTest::newRow("B7 611 aid received runs everything")
        << "type=611;aid=1;actions=93;civinjuries=1" << QStringList{B13};

    // A missing alarm row and an empty alarm are the same to B8. On this 321 call B8 comes alone,
    // while the last date case, a 611 with aid given, has D4 after it.
    QTest::newRow("B8 no alarm row") << "alarmrow=no" << QStringList{B8};
    QTest::newRow("B8 null alarm") << "alarm=" << QStringList{B8};

    // An empty value is not compared, but 0 is: a loss of 500 exceeds it. A value equal to the
    // loss passes.
    QTest::newRow("B9 empty value") << "propertyloss=500" << QStringList{};
    QTest::newRow("B9 value 0") << "propertyloss=500;propertyvalue=0" << QStringList{B9};
    QTest::newRow("B9 value equals loss") << "propertyloss=500;propertyvalue=500" << QStringList{};

    QTest::newRow("B10 value below loss")
        << "contentsloss=200;contentsvalue=100" << QStringList{B10};
    QTest::newRow("B10 value above loss") << "contentsloss=200;contentsvalue=300" << QStringList{};

    // A loss of 5000 still passes on 113 and 6000 does not. On 111 even 6000 passes, as the rule
    // looks at certain types only.
    QTest::newRow("B11 113 loss 6000") << "type=113;propertyloss=6000" << QStringList{B11};
    QTest::newRow("B11 113 loss 5000") << "type=113;propertyloss=5000" << QStringList{};
    QTest::newRow("B11 116 fire-service death") << "type=116;fsdeaths=1" << QStringList{B11};
    // The casualty row matches the one death, which keeps B13 out of the list.
    QTest::newRow("B11 118 civilian death")
        << "type=118;civdeaths=1;casualties=1" << QStringList{B11};
    QTest::newRow("B11 321 civilian death") << "civdeaths=1;casualties=1" << QStringList{};
    QTest::newRow("B11 111 loss 6000") << "type=111;propertyloss=6000" << QStringList{};

    // Reported only when the basic form has detector 1 and the structure row has 2. Without a
    // structure row there is nothing to contradict.
    QTest::newRow("B12 detector yes, structure not present")
        << "detector=1;FIRESTRUCTURE=DETECTORPRESENCE:2" << QStringList{B12};
    QTest::newRow("B12 detector yes, structure present")
        << "detector=1;FIRESTRUCTURE=DETECTORPRESENCE:1" << QStringList{};
    QTest::newRow("B12 detector yes, no structure") << "detector=1" << QStringList{};
    QTest::newRow("B12 detector no")
        << "detector=2;FIRESTRUCTURE=DETECTORPRESENCE:2" << QStringList{};

    // Deaths and injuries are added and compared with the civilian casualty rows, in both
    // directions: 1 against 0 and 0 against 1 fail, 1 + 1 against 2 passes.
    QTest::newRow("B13 injury without casualty row") << "civinjuries=1" << QStringList{B13};
    QTest::newRow("B13 casualty row without count") << "casualties=1" << QStringList{B13};
    QTest::newRow("B13 counts match") << "civdeaths=1;civinjuries=1;casualties=2" << QStringList{};

    // The location type chooses what is required and which text is given: 2 asks for a cross
    // street, 6 for directions. Type 1 and an empty type ask for neither.
    QTest::newRow("B14 intersection without cross street") << "loctype=2" << QStringList{B14Cross};
    QTest::newRow("B14 intersection with cross street") << "loctype=2;cross=Main" << QStringList{};
    QTest::newRow("B14 directions without directions") << "loctype=6" << QStringList{B14Directions};
    QTest::newRow("B14 directions given")
        << "loctype=6;directions=North of the bridge" << QStringList{};
    QTest::newRow("B14 street address never tested") << "loctype=1" << QStringList{};
    QTest::newRow("B14 no location type") << "loctype=" << QStringList{};

    QTest::newRow("B15 wildland flag on 321") << "wildlandflag=1" << QStringList{B15("321")};
    QTest::newRow("B15 wildland flag on 561") << "type=561;wildlandflag=1" << QStringList{};
    QTest::newRow("B15 wildland flag on 631") << "type=631;wildlandflag=1" << QStringList{};
    QTest::newRow("B15 wildland flag on 142") << "type=142;wildlandflag=1" << QStringList{};
    QTest::newRow("B15 flag 0 on 321") << "wildlandflag=0" << QStringList{};

    // One failing rule doesn't stop the next: six texts come from one exposure, in rule order,
    // with B9 from a loss of 10 against a value of 1.
    QTest::newRow("several rules in order")
        << "exposure=1;actions=11;propertyloss=10;propertyvalue=1;civinjuries=1;loctype=2;"
           "wildlandflag=1"
        << QStringList{B1, B6(11, "321"), B9, B13, B14Cross, B15("321")};
}

void BasicRulesTest::dateRules_data()
{
    columns();
    QTest::newRow("D1 and D4 arrival before alarm on 111")
        << "type=111;arrival=09:55" << QStringList{D1, D4};
    // The 2011 alarm keeps B4 out, which action 93 on type 321 would otherwise add to the list.
    QTest::newRow("D1 cancelled without arrival")
        << in2011 + "actions=93;arrival=" << QStringList{D1, D4};
    QTest::newRow("D1 not cancelled without arrival") << "arrival=" << QStringList{D4};
    QTest::newRow("D1 not on 611") << "type=611;actions=93;arrival=09:55" << QStringList{D4};

    // A table name with nothing after the equals sign still stores a row, and that row is what
    // brings D2 into play.
    QTest::newRow("D2 wildland without controlled") << "WILDLANDINCIDENT=" << QStringList{D2};
    QTest::newRow("D2 wildland with controlled")
        << "WILDLANDINCIDENT=;controlled=10:30" << QStringList{};
    // An empty cleared time gives D4 on the clean call, but not when the exposure has a wildland
    // row.
    QTest::newRow("D2 wildland without cleared passes D4")
        << "WILDLANDINCIDENT=;cleared=" << QStringList{D2};
    QTest::newRow("D2 aid given") << "WILDLANDINCIDENT=;aid=3" << QStringList{};

    // Controlled has to follow both alarm and arrival: 09:50 is before the 10:00 alarm, and 10:02
    // is after it but before the 10:05 arrival. D4 objects to the same order.
    QTest::newRow("D3 controlled before alarm") << "controlled=09:50" << QStringList{D3, D4};
    QTest::newRow("D3 controlled before arrival") << "controlled=10:02" << QStringList{D3, D4};
    QTest::newRow("D3 controlled in order") << "controlled=10:30" << QStringList{};
    // The times are in order here; D3 comes from having a controlled time at all on a cancelled
    // call.
    QTest::newRow("D3 cancelled with controlled")
        << "type=611;actions=93;controlled=10:30" << QStringList{D3};
    QTest::newRow("D3 aid given") << "aid=3;controlled=09:50" << QStringList{D4};

    QTest::newRow("D4 no cleared") << "cleared=" << QStringList{D4};
    QTest::newRow("D4 cleared before arrival") << "cleared=10:03" << QStringList{D4};
    QTest::newRow("D4 cleared before controlled")
        << "controlled=10:30;cleared=10:20" << QStringList{D4};
    QTest::newRow("D4 611 without arrival") << "type=611;actions=93;arrival=" << QStringList{};
    // Dates count as well as hours: 01:00 on the next day is later than the 10:00 alarm, though a
    // smaller clock time.
    QTest::newRow("D4 cleared next day") << "cleared=2013-05-02 01:00" << QStringList{};

    QTest::newRow("611 aid given without alarm row")
        << "type=611;aid=3;actions=93;alarmrow=no" << QStringList{B8, D4};
}

FIRE_TEST_MAIN(BasicRulesTest)
#include "tst_basicrules.moc"
