// The fire module's rules, one stored exposure per case, each compared by the whole ordered
// list of texts the fire section gives. Unnamed keys keep the fixture's clean call (alarm
// on 1 May 2013); "clean" fire modules hold an item first ignited of 70 and the human
// factor "N", which every field rule passes.
#include "AuditCase.h"
#include "FireTexts.h"
#include "incidents/audit/AuditSections.h"
#include "incidents/audit/rules/FireRules.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDate>
#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Runs the fire section over incidents described as text and checks the ordered texts it returns.
// The gate(), fields() and mobileAndEquipment() tests share one body, compareTexts(); their data
// functions declare the same two columns through columns() and differ only in the rows, built
// mostly with module(). The gate rows vary the call type, aid and alarm date, the field rows take
// one rule or a small group at a time, and the last set covers vehicles and equipment. The
// remaining tests stand apart: one takes its model years from today's date, the other checks the
// section's place in the audit.
class FireRulesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void gate_data();
    void gate() { compareTexts(); }
    void fields_data();
    void fields() { compareTexts(); }
    void mobileAndEquipment_data();
    void mobileAndEquipment() { compareTexts(); }
    void modelYearFollowsTheClock();
    void runsSecondInTheAudit();

private:
    // Has to stay out of the slots: Qt Test would run it as a test by itself, with no data row to
    // fetch from.
    void compareTexts();
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

void columns()
{
    // The names have to match the QFETCH calls in compareTexts(), and the columns must exist
    // before the first newRow().
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("texts");
}

// A fire row with these columns (an item first ignited of 70 unless named) and the lists.
QString module(const QString& columns = QString(),
               const QString& lists = QStringLiteral("HUMANFACTORS=CODE:N"))
{
    QString row = columns;
    // The default goes in front, so module("CAUSEOFIGNITION:3") gives
    // ";FIRESPECIFICS=ITEMFIRSTIGNITED:70,CAUSEOFIGNITION:3;HUMANFACTORS=CODE:N". Item 70 raises
    // no F19, while 69 without a material does.
    if (!row.contains(QLatin1String("ITEMFIRSTIGNITED")))
        row = QStringLiteral("ITEMFIRSTIGNITED:70") +
              (row.isEmpty() ? QString() : QStringLiteral(",") + row);
    // Lists passed in replace the default rather than add to it. Rows about other lists therefore
    // repeat HUMANFACTORS=CODE:N, without which F11 or F12 would join their texts; an empty string
    // leaves the lists out on purpose.
    return QStringLiteral(";FIRESPECIFICS=") + row +
           (lists.isEmpty() ? QString() : QStringLiteral(";") + lists);
}

} // namespace

void FireRulesTest::compareTexts()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, texts);
    QCOMPARE(test::runSection(FireRules::section(), incident), texts);
}

void FireRulesTest::gate_data()
{
    columns();
    QTest::newRow("F1 111 without module or aid") << "type=111" << QStringList{F1};
    QTest::newRow("111 with aid given, no module") << "type=111;aid=3" << QStringList{};
    // The field rules run before F31 refuses the module: an empty row fails two of them.
    QTest::newRow("F31 111 with aid given and a module")
        << "type=111;aid=3;FIRESPECIFICS=" << QStringList{F12, F19, F31("111")};
    QTest::newRow("111 with a clean module") << "type=111" + module() << QStringList{};
    // The wildland key has no columns, yet the row it stores is enough to stand in for the fire
    // module.
    QTest::newRow("142 with a wildland module") << "type=142;WILDLANDINCIDENT=" << QStringList{};
    QTest::newRow("F1 142 without either module") << "type=142" << QStringList{F1};
    // Type 100 changes with the alarm date: at the end of 2007 no module is asked for and one that
    // is there is refused (F31), while from midnight on 1 January 2008 its absence gives F1.
    QTest::newRow("100 on 31 December 2007 without module")
        << "type=100;alarm=2007-12-31 10:00" << QStringList{};
    QTest::newRow("F1 100 on 1 January 2008")
        << "type=100;alarm=2008-01-01 00:00" << QStringList{F1};
    QTest::newRow("F1 100 without an alarm row") << "type=100;alarmrow=no" << QStringList{F1};
    QTest::newRow("F31 100 in 2007 with a module")
        << "type=100;alarm=2007-12-31 10:00" + module() << QStringList{F31("100")};
    QTest::newRow("116 with a module") << "type=116" + module() << QStringList{};
    QTest::newRow("150 without module") << "type=150" << QStringList{};
    QTest::newRow("F31 300 with a module") << "type=300" + module() << QStringList{F31("300")};
    // Starting with 1 is not enough: 12A is refused a module like 300, where 111 and 116 accept
    // one.
    QTest::newRow("F31 12A with a module") << "type=12A" + module() << QStringList{F31("12A")};
    QTest::newRow("321 without module") << "" << QStringList{};
}

void FireRulesTest::fields_data()
{
    columns();
    QTest::newRow("F2 use 419 without units")
        << "type=111;propertyuse=419" + module() << QStringList{F2};
    QTest::newRow("F2 use 419 with 0 units")
        << "type=111;propertyuse=419" + module("NUMBERRESIDENTIAL:0") << QStringList{F2};
    QTest::newRow("F2 use 419 with 2 units")
        << "type=111;propertyuse=419" + module("NUMBERRESIDENTIAL:2") << QStringList{};
    QTest::newRow("F2 not for type 113") << "type=113;propertyuse=419" + module() << QStringList{};
    QTest::newRow("F3 use 500 without materials")
        << "type=111;propertyuse=500" + module() << QStringList{F3};
    // NNN is itself an entry, so it satisfies F3; next to another material it is refused, as the
    // F4 row shows.
    QTest::newRow("F3 use 500 with none")
        << "type=111;propertyuse=500" +
               module({}, "HUMANFACTORS=CODE:N;ONSITEMATERIALS=MATERIALCODE:NNN")
        << QStringList{};
    QTest::newRow("F4 none with another material")
        << "type=111" +
               module({}, "HUMANFACTORS=CODE:N;ONSITEMATERIALS=MATERIALCODE:NNN|MATERIALCODE:100")
        << QStringList{F4};
    QTest::newRow("F5 item 12 on 100")
        << "type=100" + module("ITEMFIRSTIGNITED:12,TYPEOFMATERIALIGNITED:11") << QStringList{F5};
    QTest::newRow("F5 item 12 on 111")
        << "type=111" + module("ITEMFIRSTIGNITED:12,TYPEOFMATERIALIGNITED:11") << QStringList{};

    const QString exposure1 = QStringLiteral("type=111;exposure=1");
    const QString factor71 =
        QStringLiteral("HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:71");
    QTest::newRow("F6 exposure 1 cause 0")
        << exposure1 + module("CAUSEOFIGNITION:0", factor71) << QStringList{};
    QTest::newRow("F6 exposure 1 cause U")
        << exposure1 + module("CAUSEOFIGNITION:U", factor71) << QStringList{};
    QTest::newRow("F6 exposure 1 cause 3")
        << exposure1 + module("CAUSEOFIGNITION:3", factor71) << QStringList{F6};
    // With the lists empty two rules notice the same gap: F7 because cause 2 asks for a human
    // factor, F12 because exposure 0 does.
    QTest::newRow("F7 cause 2 without human factors")
        << "type=111" + module("CAUSEOFIGNITION:2", {}) << QStringList{F7, F12};
    QTest::newRow("F8 cause 4 without factors")
        << "type=111" + module("CAUSEOFIGNITION:4") << QStringList{F8};
    QTest::newRow("F9 a second factor 71 on exposure 0")
        << "type=111" +
               module({}, "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:10|CODE:71")
        << QStringList{F9};
    // The mirror of the row above: exposure 0 accepts 10 and refuses 71, exposure 1 accepts 71 and
    // refuses 10.
    QTest::newRow("F10 a second factor 10 on exposure 1")
        << exposure1 +
               module({}, "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:71|CODE:10")
        << QStringList{F10};
    QTest::newRow("F10 factors 71 and 72 on exposure 1, one text")
        << exposure1 +
               module({}, "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:72|CODE:10")
        << QStringList{F10};
    QTest::newRow("F10 factor UU on exposure 1")
        << exposure1 + module({}, "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:UU")
        << QStringList{};
    QTest::newRow("F11 exposure 1 without human factors")
        << exposure1 + module({}, {}) << QStringList{F11};
    QTest::newRow("F12 exposure 0 without human factors")
        << "type=111" + module({}, {}) << QStringList{F12};
    QTest::newRow("F13 buildings on exposure 1")
        << exposure1 + module("NUMBERBUILDINGS:2") << QStringList{F13};
    QTest::newRow("F14 no residential with units")
        << "type=111" + module("NOTRESIDENTIALFLAG:1,NUMBERRESIDENTIAL:3") << QStringList{F14};
    QTest::newRow("F15 no buildings with buildings")
        << "type=111" + module("NOTBUILDINGFLAG:1,NUMBERBUILDINGS:2") << QStringList{F15};
    // Type 171 asks for a burned area. The three rows after this one each satisfy that in another
    // way: the flag for less than an acre, a number of acres, or a wildland module.
    QTest::newRow("F16 171 without acres") << "type=171" + module() << QStringList{F16};
    QTest::newRow("F16 171 below one acre")
        << "type=171" + module("LESSTHANONEACRE:1") << QStringList{};
    QTest::newRow("F16 171 with 3 acres") << "type=171" + module("ACRESBURNED:3") << QStringList{};
    QTest::newRow("F16 171 with a wildland module")
        << "type=171;WILDLANDINCIDENT=" + module() << QStringList{};
    QTest::newRow("F17 confined, spread 2")
        << "type=111;FIRESTRUCTURE=FIRESPREAD:2" + module("CONFINEDTOOBJECTOFORIGIN:1")
        << QStringList{F17};
    // Spread 1 fits a confined fire, but an item that contributed to the spread contradicts it, so
    // F17 is raised as for spread 2.
    QTest::newRow("F17 confined, spread 1 with an item")
        << "type=111;FIRESTRUCTURE=FIRESPREAD:1,ITEMCONTRIBUTINGTOSPREAD:12" +
               module("CONFINEDTOOBJECTOFORIGIN:1")
        << QStringList{F17};
    QTest::newRow("F17 confined, spread 1")
        << "type=111;FIRESTRUCTURE=FIRESPREAD:1" + module("CONFINEDTOOBJECTOFORIGIN:1")
        << QStringList{};
    QTest::newRow("F18 not confined, spread 1")
        << "type=111;FIRESTRUCTURE=FIRESPREAD:1" + module() << QStringList{F18};
    QTest::newRow("F19 item 69 without material")
        << "type=111" + module("ITEMFIRSTIGNITED:69") << QStringList{F19};
    QTest::newRow("F19 item 00 without material")
        << "type=111" + module("ITEMFIRSTIGNITED:00") << QStringList{F19};
    QTest::newRow("F20 NN with another factor")
        << "type=111" +
               module({}, "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:NN|CODE:10")
        << QStringList{F20};
    QTest::newRow("F20 UU with another factor")
        << "type=111" +
               module({}, "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:UU|CODE:10")
        << QStringList{F20};
    QTest::newRow("F21 N with another human factor")
        << "type=111" + module({}, "HUMANFACTORS=CODE:N|CODE:1") << QStringList{F21};
    QTest::newRow("F22 F29 factor 7 without age and sex")
        << "type=111" + module({}, "HUMANFACTORS=CODE:7") << QStringList{F22, F29Age, F29Sex};
    QTest::newRow("F22 F29 factor 7 without sex")
        << "type=111" + module("AGEOFPERSON:30", "HUMANFACTORS=CODE:7") << QStringList{F22, F29Sex};
    // F22 and F29 judge a zero differently: age 0 counts as given for F22, which stays quiet, but
    // F29Age still refuses it. Age 1 in the next row is accepted.
    QTest::newRow("F29 factor 7 with age 0")
        << "type=111" + module("AGEOFPERSON:0,SEXOFPERSON:1", "HUMANFACTORS=CODE:7")
        << QStringList{F29Age};
    QTest::newRow("factor 7 with age 1 and sex")
        << "type=111" + module("AGEOFPERSON:1,SEXOFPERSON:1", "HUMANFACTORS=CODE:7")
        << QStringList{};
    QTest::newRow("factor 7 with age and sex")
        << "type=111" + module("AGEOFPERSON:30,SEXOFPERSON:1", "HUMANFACTORS=CODE:7")
        << QStringList{};
    QTest::newRow("F23 age without factor 7")
        << "type=111" + module("AGEOFPERSON:30") << QStringList{F23};
    QTest::newRow("F23 sex without any human factor")
        << "type=111" + module("SEXOFPERSON:2", {}) << QStringList{F12, F23};
    QTest::newRow("F24 NNN with another suppression factor")
        << "type=111" + module({}, "HUMANFACTORS=CODE:N;SUPPRESSIONFACTORS=CODE:NNN|CODE:100")
        << QStringList{F24};
}

void FireRulesTest::mobileAndEquipment_data()
{
    columns();
    // The text ends at the year's colon so that a row can append a model year; used as it is, the
    // year stays empty, which F27 accepts.
    const QString car = QStringLiteral(
        "HUMANFACTORS=CODE:N;MOBILEPROPERTY=PROPERTYTYPE:11,MAKE:AC,STATE:AL,MOBILEYEAR:");
    // arg() is applied to the first literal before module() is joined on, so it fills the alarm
    // day only. year("2021-03-01", "2022") gives an alarm of 2021-03-01 10:00 and MOBILEYEAR:2022.
    const auto year = [&](const char* alarm, const char* model) {
        return QStringLiteral("type=111;alarm=%1 10:00").arg(QLatin1String(alarm)) +
               module("MOBILEPROPERTYINVFLAG:1", car + QLatin1String(model));
    };
    QTest::newRow("F25 F30a 131 with None")
        << "type=131" + module("MOBILEPROPERTYINVFLAG:N") << QStringList{F25("131"), F30a};
    // An absent vehicle fails F27 and F28, although a vehicle row with its year and state left out
    // passes them, as the next row shows.
    QTest::newRow("F26 F27 F28 involved without a vehicle")
        << "type=111" + module("MOBILEPROPERTYINVFLAG:2") << QStringList{F26, F27, F28};
    QTest::newRow("F26 vehicle without a make")
        << "type=111" + module("MOBILEPROPERTYINVFLAG:3",
                               "HUMANFACTORS=CODE:N;MOBILEPROPERTY=PROPERTYTYPE:11")
        << QStringList{F26};
    QTest::newRow("F27 2021 model on a 2021 alarm") << year("2021-03-01", "2021") << QStringList{};
    QTest::newRow("F27 2022 model on a 2021 alarm") << year("2021-03-01", "2022") << QStringList{};
    // The limit is the alarm's year plus one: 2021 + 1 = 2022 still passes above, and 2023 fails.
    QTest::newRow("F27 2023 model on a 2021 alarm")
        << year("2021-03-01", "2023") << QStringList{F27};
    QTest::newRow("F27 1899 model") << year("2021-03-01", "1899") << QStringList{F27};
    QTest::newRow("F27 two digits") << year("2021-03-01", "20") << QStringList{F27};
    QTest::newRow("F27 no year") << year("2021-03-01", "") << QStringList{};
    QTest::newRow("F28 state ZZ")
        << "type=111" +
               module("MOBILEPROPERTYINVFLAG:1",
                      "HUMANFACTORS=CODE:N;MOBILEPROPERTY=PROPERTYTYPE:11,MAKE:AC,STATE:ZZ")
        << QStringList{F28};
    // For a 131 the flag decides which text the absent vehicle gives: F30b with flag 1, F30a with
    // N or no flag. F26 is not expected here, though flags 2 and 3 raise it above.
    QTest::newRow("F27 F28 F30b 131 involved without a vehicle")
        << "type=131" + module("MOBILEPROPERTYINVFLAG:1") << QStringList{F27, F28, F30b};
    QTest::newRow("F30a 131 with no flag and no vehicle")
        << "type=131" + module() << QStringList{F30a};
    QTest::newRow("F30c equipment without power and portability")
        << "type=111" + module({}, "HUMANFACTORS=CODE:N;EQUIPMENTINVOLVED=EQUIPMENTTYPE:100")
        << QStringList{F30cPower, F30cPortability};
    // Type NNN needs no power or portability, so the year is left as the one text.
    QTest::newRow("F30c equipment year 1800")
        << "type=111" + module({}, "HUMANFACTORS=CODE:N;EQUIPMENTINVOLVED=EQUIPMENTTYPE:NNN,"
                                   "EQUIPMENTYEAR:1800")
        << QStringList{F30cYear};
    QTest::newRow("F30c equipment year 9998")
        << "type=111" + module({}, "HUMANFACTORS=CODE:N;EQUIPMENTINVOLVED=EQUIPMENTTYPE:100,"
                                   "EQUIPMENTPOWER:10,EQUIPMENTPORTABILITY:1,EQUIPMENTYEAR:9998")
        << QStringList{};
    // This equipment lacks power and portability, but next to a vehicle F30d takes the place of
    // the F30c texts.
    QTest::newRow("F30d equipment and a vehicle")
        << "type=111" + module("MOBILEPROPERTYINVFLAG:1",
                               car + QStringLiteral(";EQUIPMENTINVOLVED=EQUIPMENTTYPE:100"))
        << QStringList{F30d};
}

void FireRulesTest::modelYearFollowsTheClock()
{
    // Without an alarm date the newest model is next year's; the year after is refused.
    const int year = QDate::currentDate().year();
    // Both markers are filled in one arg() call below: %1 with an empty alarm, %2 with the model
    // year. The two-string form replaces them in a single pass, so neither text can disturb the
    // other.
    const QString vehicle = QStringLiteral("type=111;alarm=%1") +
                            module("MOBILEPROPERTYINVFLAG:1",
                                   "HUMANFACTORS=CODE:N;MOBILEPROPERTY=PROPERTYTYPE:11,MAKE:AC,"
                                   "MOBILEYEAR:%2");
    QCOMPARE(
        test::runSection(FireRules::section(), vehicle.arg(QString(), QString::number(year + 1))),
        QStringList{});
    // If the clock says 2030, 2031 passes above and 2032 is refused here, so the test keeps its
    // meaning in later years.
    QCOMPARE(
        test::runSection(FireRules::section(), vehicle.arg(QString(), QString::number(year + 2))),
        QStringList{F27});
}

void FireRulesTest::runsSecondInTheAudit()
{
    const auto& sections = AuditSections::all();
    QVERIFY(sections.size() > 1);
    QCOMPARE(sections.at(1), &FireRules::section());
}

#include "tst_firerules.moc"
FIRE_TEST_MAIN(FireRulesTest)
