// The wildland module's rules, one stored exposure per case, each compared by the whole
// ordered list of texts the wildland section gives. Unnamed keys keep the fixture's clean
// call (alarm on 1 May 2013); a "clean" wildland row has area type, cause, acres, right of
// way, a latitude and longitude and a heat source, with a factor and a human factor listed,
// and passes every rule.
#include "AuditCase.h"
#include "incidents/audit/AuditSections.h"
#include "incidents/audit/rules/WildlandRules.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "WildlandTexts.h"

#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Checks the wildland rules by describing one exposure per data row, running the wildland section
// alone on it and comparing every text it gives, in order. A helper builds a clean row and applies
// a case's changes to it, so each case breaks only what it names. The cases cover which incident
// types need or refuse a row, the required fields, the location, the person responsible, and the
// ignition rules that depend on the alarm date. A last slot pins the section between its
// neighbours in the whole audit.
class WildlandRulesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    // Frees the row's database before the next init() builds another; the assignment there would
    // otherwise destroy the old one only after the new one exists.
    void cleanup() { tdb.reset(); }

    void texts_data();
    void texts();
    void runsEighthInTheAudit();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

// The default lists of the clean row, one entry each, enough to satisfy W9 and W10. A case that
// passes its own lists replaces both, not just one.
const QString cleanLists = QStringLiteral("WILDLANDFACTORS=CODE:NN;WILDLANDHUMANFACTORS=CODE:N");
// The survey in full, without a comma at either end, so cases can put it after other changes and
// add a correction behind it.
const QString township = QStringLiteral("TOWNSHIP:12.5,NORTHSOUTHFLAG:N,RANGE:4,EASTWESTFLAG:E,"
                                        "SECTION:18,SUBSECTION:NE,MERIDIAN:21");

// The clean row with these columns changed or added ("COLUMN:value"; an empty value leaves
// the column out), stored with these lists after it.
QString wildland(const QString& changes = {}, const QString& lists = cleanLists)
{
    QList<std::pair<QString, QString>> columns{{"AREATYPE", "1"},         {"FIRECAUSE", "2"},
                                               {"TOTALACRESBURNED", "3"}, {"TYPERIGHTOFWAY", "1"},
                                               {"LATITUDE", "35.5"},      {"LONGITUDE", "80.2"},
                                               {"HEATSOURCE", "10"}};
    // Changes apply from left to right and the last one wins. In township + ",MERIDIAN:" the
    // meridian 21 is added first and then taken out again, which leaves a survey lacking only that
    // part.
    for (const QString& change : changes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString column = change.section(QLatin1Char(':'), 0, 0);
        // Takes everything after the first colon, so a value that contains colons itself stays
        // whole.
        const QString value = change.section(QLatin1Char(':'), 1);
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&](const auto& c) { return c.first == column; });
        // The old entry goes first, so a column is never written twice. A changed column moves to
        // the end of the row.
        if (found != columns.end())
            columns.erase(found);
        // Only a truly empty value drops the column. A single blank is kept and stored, which the
        // blank area type case relies on.
        if (!value.isEmpty())
            columns.append({column, value});
    }
    QStringList row;
    for (const auto& [column, value] : columns)
        row << column + QLatin1Char(':') + value;
    // Passing {} for the lists leaves out factors and human factors together. The leading
    // semicolon lets the result follow the type or any other key.
    return QStringLiteral(";WILDLANDINCIDENT=") + row.join(QLatin1Char(',')) +
           (lists.isEmpty() ? QString() : QStringLiteral(";") + lists);
}

const QString fireModule = QStringLiteral(";FIRESPECIFICS=ITEMFIRSTIGNITED:70");

} // namespace

void WildlandRulesTest::texts_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("texts");

    // The four cases of type and row.
    QTest::newRow("142 clean") << "type=142" + wildland() << QStringList{};
    // Nothing after the equals sign stores a row without values. W7 and W8 are absent because they
    // apply only once a responsible person is known, and W9 to W11 appear because the fixture's
    // alarm is in 2013.
    QTest::newRow("W1 142 with a fire module, the fields still tested")
        << "type=142" + fireModule + ";WILDLANDINCIDENT="
        << QStringList{W1, W2, W3, W4, W5, W6, W9, W10, W11};
    QTest::newRow("W1 142 with a fire module and a clean row")
        << "type=142" + fireModule + wildland() << QStringList{W1};
    // Types that accept a wildland row: the missing fields are reported, but neither W1 nor W13
    // is.
    for (const char* type : {"140", "143", "160", "170", "173"})
        QTest::newRow(qPrintable(QStringLiteral("%1 with an empty row").arg(type)))
            << QStringLiteral("type=%1;WILDLANDINCIDENT=").arg(type)
            << QStringList{W2, W3, W4, W5, W6, W9, W10, W11};
    // The flag promises a module that is not stored. With the flag clear or not given, the same
    // call passes.
    QTest::newRow("W12 142 flag set, no row") << "type=142;wildlandflag=1" << QStringList{W12};
    QTest::newRow("142 flag clear, no row") << "type=142;wildlandflag=0" << QStringList{};
    QTest::newRow("142 no flag, no row") << "type=142" << QStringList{};
    QTest::newRow("631 flag set, no row") << "type=631;wildlandflag=1" << QStringList{};
    QTest::newRow("W13 631 with a row") << "type=631" + wildland() << QStringList{W13("631")};
    // The empty row would give W2 and the rest on an accepted type, and the flag is set as well;
    // the refusal must replace all of it.
    QTest::newRow("W13 631 flag set with an empty row: the refusal alone")
        << "type=631;wildlandflag=1;WILDLANDINCIDENT=" << QStringList{W13("631")};
    // Mostly near neighbours of accepted types: 139 and 144 lie around 140 to 143, 161 follows 160
    // and 174 follows 173. A range drawn one too wide fails here.
    for (const char* type : {"561", "632", "139", "144", "161", "174"})
        QTest::newRow(qPrintable(QStringLiteral("W13 %1 with a row").arg(type)))
            << QStringLiteral("type=%1").arg(type) + wildland() << QStringList{W13(type)};
    QTest::newRow("W13 12A with a row") << "type=12A" + wildland() << QStringList{W13("12A")};
    QTest::newRow("111 without a row") << "type=111;wildlandflag=1" << QStringList{};

    // The form's required fields.
    QTest::newRow("W2 W3 W5 without area type, cause and right of way")
        << "type=142" + wildland("AREATYPE:,FIRECAUSE:,TYPERIGHTOFWAY:") << QStringList{W2, W3, W5};
    QTest::newRow("W2 a blank area type") << "type=142" + wildland("AREATYPE: ") << QStringList{W2};
    QTest::newRow("W4 2.5 acres") << "type=142" + wildland("TOTALACRESBURNED:2.5")
                                  << QStringList{W4};
    // Rounding would turn 2.5 and 0.5 into whole numbers and hide the fraction, so both have to be
    // refused as they stand, like 0 and a missing value.
    QTest::newRow("W4 0.5 acres") << "type=142" + wildland("TOTALACRESBURNED:0.5")
                                  << QStringList{W4};
    QTest::newRow("W4 0 acres") << "type=142" + wildland("TOTALACRESBURNED:0") << QStringList{W4};
    QTest::newRow("W4 no acres") << "type=142" + wildland("TOTALACRESBURNED:") << QStringList{W4};
    // Whole acres whose text as a floating-point number would be in exponent form.
    QTest::newRow("100000 acres") << "type=142" + wildland("TOTALACRESBURNED:100000")
                                  << QStringList{};
    // With six significant digits this number reads "1e+09", so a test for whole acres on such a
    // text would refuse it.
    QTest::newRow("999999999 acres")
        << "type=142" + wildland("TOTALACRESBURNED:999999999") << QStringList{};

    // The location: latitude and longitude, or the survey in full.
    QTest::newRow("W6 longitude 0") << "type=142" + wildland("LONGITUDE:0") << QStringList{W6};
    // Longitude 0 counts as no position, as the row before shows, but a full survey is accepted in
    // its place.
    QTest::newRow("longitude 0 with the survey")
        << "type=142" + wildland("LONGITUDE:0," + township) << QStringList{};
    QTest::newRow("the survey without latitude and longitude")
        << "type=142" + wildland("LATITUDE:,LONGITUDE:," + township) << QStringList{};
    QTest::newRow("W6 the survey without meridian")
        << "type=142" + wildland("LATITUDE:,LONGITUDE:," + township + ",MERIDIAN:")
        << QStringList{W6};
    QTest::newRow("W6 the survey without subsection, longitude 0")
        << "type=142" + wildland("LONGITUDE:0," + township + ",SUBSECTION:") << QStringList{W6};
    // Section 0 replaces the 18 and still counts as filled in; unlike latitude and longitude, the
    // survey is tested for presence and not for zero.
    QTest::newRow("the survey with section 0")
        << "type=142" + wildland("LATITUDE:,LONGITUDE:," + township + ",SECTION:0")
        << QStringList{};
    QTest::newRow("W6 latitude alone") << "type=142" + wildland("LONGITUDE:") << QStringList{W6};
    QTest::newRow("W6 nothing of the location")
        << "type=142" + wildland("LATITUDE:,LONGITUDE:") << QStringList{W6};
    // A product too small for single precision is 0 there, though not in double.
    QTest::newRow("W6 a product below single precision")
        << "type=142" + wildland("LATITUDE:1e-30,LONGITUDE:1e-30") << QStringList{W6};
    // The product is 1e-20, which single precision can hold. In the row before it is 1e-60, below
    // the smallest single-precision value of about 1e-45, and becomes 0.
    QTest::newRow("a small product within single precision")
        << "type=142" + wildland("LATITUDE:1e-10,LONGITUDE:1e-10") << QStringList{};

    // The person responsible.
    QTest::newRow("W7 W8 person known without gender and activity")
        << "type=142" + wildland("RESPONSIBLEPERSON:1") << QStringList{W7, W8};
    // W7 and W8 are separate: giving the gender settles only the first.
    QTest::newRow("W8 person known with a gender")
        << "type=142" + wildland("RESPONSIBLEPERSON:1,GENDER:2") << QStringList{W8};
    QTest::newRow("person known with gender and activity")
        << "type=142" + wildland("RESPONSIBLEPERSON:1,GENDER:1,PERSONACTIVITY:2") << QStringList{};
    // Value 2 does not mark the person as known, so gender and activity are not asked for.
    QTest::newRow("person unknown without gender and activity")
        << "type=142" + wildland("RESPONSIBLEPERSON:2") << QStringList{};

    // The ignition, from the 2012 alarms on.
    const QString noIgnition = wildland(QStringLiteral("HEATSOURCE:"), {});
    // The last minute before the ignition rules begin; the next row holds the first minute in
    // which they apply.
    QTest::newRow("2011 without factors and heat source")
        << "type=142;alarm=2011-12-31 23:59" + noIgnition << QStringList{};
    QTest::newRow("W9 W10 W11 2012 without factors and heat source")
        << "type=142;alarm=2012-01-01 00:00" + noIgnition << QStringList{W9, W10, W11};
    // Without an alarm row there is no date to place the incident in 2012 or later, so the missing
    // lists and heat source are not reported.
    QTest::newRow("no alarm row without factors")
        << "type=142;alarmrow=no" + noIgnition << QStringList{};
    // Arrival and clearing are emptied along with the alarm, so no other time of the call could
    // stand in for the missing date.
    QTest::newRow("a null alarm without factors")
        << "type=142;alarm=;arrival=;cleared=" + noIgnition << QStringList{};
    QTest::newRow("W10 factors without human factors")
        << "type=142" + wildland({}, QStringLiteral("WILDLANDFACTORS=CODE:NN")) << QStringList{W10};
    QTest::newRow("W9 human factors without factors")
        << "type=142" + wildland({}, QStringLiteral("WILDLANDHUMANFACTORS=CODE:N"))
        << QStringList{W9};
    // W11 asks for the heat source on exposure 0 only. The next row shows that the factor rules W9
    // and W10 still hold for exposure 1.
    QTest::newRow("exposure 1 without heat source")
        << "type=142;exposure=1" + wildland(QStringLiteral("HEATSOURCE:")) << QStringList{};
    QTest::newRow("W9 W10 exposure 1 without lists")
        << "type=142;exposure=1" + noIgnition << QStringList{W9, W10};
}

void WildlandRulesTest::texts()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, texts);
    // Only the wildland section runs, so the fire module stored in the W1 cases is not judged by
    // the fire rules and adds no texts here.
    QCOMPARE(test::runSection(WildlandRules::section(), incident), texts);
}

void WildlandRulesTest::runsEighthInTheAudit()
{
    const auto& sections = AuditSections::all();
    // Index 8 is read below for the following neighbour, so more than 8 sections are needed, not
    // just 8.
    QVERIFY(sections.size() > 8);
    QCOMPARE(sections.at(6)->name, QStringLiteral("AuditHazMat"));
    QCOMPARE(sections.at(7), &WildlandRules::section());
    QCOMPARE(sections.at(7)->name, QStringLiteral("AuditWildland"));
    // W12 reports a flag whose row is missing. A gate on the wildland table would keep the section
    // from running in just that case, so the gate has to stay empty.
    QVERIFY(sections.at(7)->gateTable.isEmpty());
    QCOMPARE(sections.at(8)->name, QStringLiteral("AuditApparatus"));
}

#include "tst_wildlandrules.moc"
FIRE_TEST_MAIN(WildlandRulesTest)
