// The structure fire module's rules, one stored exposure per case, each compared by the
// whole ordered list of texts the structure section gives (after the fire section's, where
// the case runs both). A "clean" structure row describes an enclosed two-storey building
// with a fire that spread beyond its room of origin, which every rule passes.
#include "AuditCase.h"
#include "FireTexts.h"
#include "incidents/audit/AuditSections.h"
#include "incidents/audit/rules/FireRules.h"
#include "incidents/audit/rules/StructureRules.h"
#include "StructureTexts.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Checks the structure fire rules by storing one described exposure per data row and comparing the
// full ordered list of texts. The table is built from a clean structure row with single columns
// changed, so a text that appears can be traced to that change. A flag in each row decides whether
// the fire section runs ahead of the structure section, for cases where both judge the same fact.
// Each row works on a fresh database, and a separate slot pins the section's place in the whole
// audit.
class StructureRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs again for each data row, so a structure row stored by one case cannot satisfy or break
    // a rule in the next.
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void texts_data();
    void texts();
    void runsThirdInTheAudit();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

// The clean structure row with some columns changed ("COLUMN:" stores null).
QString structure(const QString& changes = QString())
{
    // Square footage stands without length and width because S12 accepts one form of size, not
    // both. No damage counts are given, so S13 and S15 have nothing to work on until a case adds
    // them.
    QStringList row = QStringLiteral("STRUCTURETYPE:1,STRUCTURESTATUS:2,STORIESABOVEGRADE:2,"
                                     "STORIESBELOWGRADE:0,STORYOFFIREORIGIN:1,FIRESPREAD:2,"
                                     "DETECTORPRESENCE:1,AESPRESENCE:N,TOTALSQUAREFEET:1200")
                          .split(QLatin1Char(','));
    for (const QString& change : changes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The colon is kept in the search text so that a column matches by its whole name and not
        // as the beginning of a longer one. "STORYOFFIREORIGIN:-1" is looked up as
        // "STORYOFFIREORIGIN:".
        const QString column = change.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
        const auto old = std::find_if(row.begin(), row.end(), [&column](const QString& pair) {
            return pair.startsWith(column);
        });
        // A known column is replaced in place, so it never appears twice; an unknown one goes to
        // the end. Appending may invalidate the iterator, which is why the search starts afresh
        // for each change.
        if (old == row.end())
            row << change;
        else
            *old = change;
    }
    return QStringLiteral(";FIRESTRUCTURE=") + row.join(QLatin1Char(','));
}

// A fire module every fire rule passes, with these columns added.
QString fireModule(const QString& columns)
{
    // The columns are set between two commas' worth of text without a check, so pass at least one;
    // an empty string would leave a comma at the end of the module.
    return QStringLiteral(";FIRESPECIFICS=ITEMFIRSTIGNITED:70,") + columns +
           QStringLiteral(";HUMANFACTORS=CODE:N");
}

} // namespace

void StructureRulesTest::texts_data()
{
    // Declared here and not through the shared helper, because the flag sits between the two usual
    // columns. Each row must stream incident, flag and texts in this order.
    QTest::addColumn<QString>("incident");
    QTest::addColumn<bool>("withFireSection");
    QTest::addColumn<QStringList>("texts");

    // Required, allowed, aid given.
    QTest::newRow("S1 S4 111 without a row") << "type=111" << false << QStringList{S1, S4};
    // Aid 4 lifts the requirement: the same call without it gives S1 and S4.
    QTest::newRow("111 with aid 4 without a row") << "type=111;aid=4" << false << QStringList{};
    // The same sparse row on 110 without aid gives S4 and S12 below, so aid 3 skips the block even
    // when a row is stored.
    QTest::newRow("111 with aid 3 and a row full of gaps")
        << "type=111;aid=3;FIRESTRUCTURE=FIRESPREAD:2" << false << QStringList{};
    QTest::newRow("111 with a clean row") << "type=111" + structure() << false << QStringList{};
    // The row lacks a structure type (S4) and a size (S12). S6 to S11 stay silent although their
    // fields are empty too, since no type marks the building as one they apply to.
    QTest::newRow("S2 110 with a row full of gaps runs the block")
        << "type=110;FIRESTRUCTURE=FIRESPREAD:2" << false << QStringList{S2, S4, S12};
    QTest::newRow("S2 110 with a clean row")
        << "type=110" + structure() << false << QStringList{S2};
    // The emptied structure type would give S4 if the block ran. Aid 4 skips the block but not the
    // refusal of the row itself.
    QTest::newRow("S2 300 with aid 4 and a row, block skipped")
        << "type=300;aid=4" + structure("STRUCTURETYPE:") << false << QStringList{S2};
    QTest::newRow("116 with a clean row") << "type=116" + structure() << false << QStringList{};

    // Confined to the object of origin, with the fire module's own rule beside it.
    QTest::newRow("S3 F17 confined, spread 2")
        << "type=111" + fireModule("CONFINEDTOOBJECTOFORIGIN:1") + structure("FIRESPREAD:2") << true
        << QStringList{F17, S3};
    // The fire section is left out, so F17 does not appear, but the fire module is still stored
    // because S3 reads the confined flag from it.
    QTest::newRow("S3 confined, spread empty")
        << "type=111" + fireModule("CONFINEDTOOBJECTOFORIGIN:1") + structure("FIRESPREAD:") << false
        << QStringList{S3};
    // Status, story of origin and size are emptied and would give S6, S8 and S12 on a fire that
    // was not confined. The fire section runs too and must also find nothing.
    QTest::newRow("confined, spread 1, S5 to S12 skipped")
        << "type=116" + fireModule("CONFINEDTOOBJECTOFORIGIN:1") +
               structure("FIRESPREAD:1,STRUCTURESTATUS:,STORYOFFIREORIGIN:,TOTALSQUAREFEET:")
        << true << QStringList{};

    // The layered gates of the building fields.
    QTest::newRow("S5 112 with structure type 1")
        << "type=112" + structure() << false << QStringList{S5};
    QTest::newRow("112 with structure type 3")
        << "type=112" + structure("STRUCTURETYPE:3") << false << QStringList{};
    QTest::newRow("S1 S4 S5 112 without a row") << "type=112" << false << QStringList{S1, S4, S5};
    // Nearly everything is empty, yet only the size is asked for: type 3 closes the building
    // fields, while S12 lies outside that gate.
    QTest::newRow("S12 structure type 3 skips S5 to S11")
        << "type=111" + structure("STRUCTURETYPE:3,STRUCTURESTATUS:,STORIESABOVEGRADE:,"
                                  "STORYOFFIREORIGIN:,FIRESPREAD:,DETECTORPRESENCE:,AESPRESENCE:,"
                                  "TOTALSQUAREFEET:")
        << false << QStringList{S12};
    // The square footage stays from the clean row, which keeps S12 out, and the 0 stories below
    // grade stay as well, so S7 has no story on either side.
    QTest::newRow("S6 to S11 type 2 with the building fields empty")
        << "type=111" + structure("STRUCTURETYPE:2,STRUCTURESTATUS:,STORIESABOVEGRADE:,"
                                  "STORYOFFIREORIGIN:,FIRESPREAD:,DETECTORPRESENCE:,AESPRESENCE:")
        << false << QStringList{S6, S7, S8, S9, S10, S11};
    // A single story below grade is enough for S7; the count above may be 0.
    QTest::newRow("S7 one story below grade only")
        << "type=111" + structure("STORIESABOVEGRADE:0,STORIESBELOWGRADE:1") << false
        << QStringList{};
    QTest::newRow("S8 origin one story below grade (-1)")
        << "type=111" + structure("STORYOFFIREORIGIN:-1") << false << QStringList{};
    // Stories count from 1 upwards and from -1 downwards, so 0 names no story and is treated like
    // a missing one.
    QTest::newRow("S8 origin 0") << "type=111" + structure("STORYOFFIREORIGIN:0") << false
                                 << QStringList{S8};

    // Size, damage and spread.
    QTest::newRow("S12 square footage and both sides")
        << "type=111" + structure("TOTALSQUAREFEET:1200,BUILDINGLENGTH:40,BUILDINGWIDTH:30")
        << false << QStringList{S12};
    QTest::newRow("S12 both sides alone")
        << "type=111" + structure("TOTALSQUAREFEET:,BUILDINGLENGTH:40,BUILDINGWIDTH:30") << false
        << QStringList{};
    // One side gives no area. S12 therefore wants exactly one complete form: the square footage,
    // or length and width together.
    QTest::newRow("S12 length alone")
        << "type=111" + structure("TOTALSQUAREFEET:,BUILDINGLENGTH:40") << false
        << QStringList{S12};
    QTest::newRow("S13 spread 2, minor 1 and significant 1")
        << "type=111" + structure("STORIESDAMAGEDMINOR:1,STORIESDAMAGEDSIGNIFICANT:1") << false
        << QStringList{S13};
    // The same two damaged stories as in the row before; spread 4 is what makes them acceptable.
    QTest::newRow("spread 4, minor 1 and significant 1")
        << "type=111" + structure("FIRESPREAD:4,STORIESDAMAGEDMINOR:1,STORIESDAMAGEDSIGNIFICANT:1")
        << false << QStringList{};
    QTest::newRow("S14 spread 5 with one building")
        << "type=111" + fireModule("NUMBERBUILDINGS:1") + structure("FIRESPREAD:5") << false
        << QStringList{S14};
    QTest::newRow("spread 5 with two buildings")
        << "type=111" + fireModule("NUMBERBUILDINGS:2") + structure("FIRESPREAD:5") << false
        << QStringList{};
    // The building count is tested only for spread 5, so a high count with a lower spread is no
    // conflict.
    QTest::newRow("spread 4 with five buildings")
        << "type=111" + fireModule("NUMBERBUILDINGS:5") + structure("FIRESPREAD:4") << false
        << QStringList{};
    // One minor, one heavy and one extreme make 3 damaged stories against 1 above grade and 0
    // below. Spread 4 keeps S13 from answering as well.
    QTest::newRow("S15 three stories damaged of one")
        << "type=111" + structure("FIRESPREAD:4,STORIESABOVEGRADE:1,STORIESDAMAGEDMINOR:1,"
                                  "STORIESDAMAGEDHEAVY:1,STORIESDAMAGEDEXTREME:1")
        << false << QStringList{S15};
    // 2 damaged against 1 existing still passes, so S15 allows an excess of one and speaks from
    // two on.
    QTest::newRow("two stories damaged of one")
        << "type=111" + structure("FIRESPREAD:4,STORIESABOVEGRADE:1,STORIESDAMAGEDMINOR:1,"
                                  "STORIESDAMAGEDHEAVY:1")
        << false << QStringList{};

    // Flame spread.
    QTest::newRow("S16 no flame spread with an item")
        << "type=111" + structure("NOFLAMESPREAD:1,ITEMCONTRIBUTINGTOSPREAD:75") << false
        << QStringList{S16};
    QTest::newRow("no flame spread, nothing contributing")
        << "type=111" + structure("NOFLAMESPREAD:1") << false << QStringList{};
    QTest::newRow("S17 item 65 without material")
        << "type=111" + structure("ITEMCONTRIBUTINGTOSPREAD:65") << false << QStringList{S17};
    // The code is the text "00", a real entry. Read as a number it would be 0 and could be
    // mistaken for an empty field.
    QTest::newRow("S17 item 00 without material")
        << "type=111" + structure("ITEMCONTRIBUTINGTOSPREAD:00") << false << QStringList{S17};
    QTest::newRow("item 75 without material")
        << "type=111" + structure("ITEMCONTRIBUTINGTOSPREAD:75") << false << QStringList{};
    QTest::newRow("item 65 with material")
        << "type=111" + structure("ITEMCONTRIBUTINGTOSPREAD:65,MATERIALCONTRIBUTINGTOSPREAD:12")
        << false << QStringList{};
    // A code that is not a number must not fall into the range of items that need a material.
    QTest::newRow("item UU without material")
        << "type=111" + structure("ITEMCONTRIBUTINGTOSPREAD:UU") << false << QStringList{};
}

void StructureRulesTest::texts()
{
    QFETCH(QString, incident);
    QFETCH(bool, withFireSection);
    QFETCH(QStringList, texts);
    // The structure section alone is the default, so the many cases without a full fire module are
    // not mixed with the fire rules' texts.
    std::vector<const AuditSection*> sections{&StructureRules::section()};
    // Inserted at the front because the expected lists follow the audit's order, with fire texts
    // such as F17 before S3.
    if (withFireSection)
        sections.insert(sections.begin(), &FireRules::section());
    QCOMPARE(test::runSections(sections, incident), texts);
}

void StructureRulesTest::runsThirdInTheAudit()
{
    const auto& sections = AuditSections::all();
    // Checked first so that index 2 exists; a failed QVERIFY leaves the slot before the access.
    QVERIFY(sections.size() > 2);
    QCOMPARE(sections.at(2), &StructureRules::section());
}

#include "tst_structurerules.moc"
FIRE_TEST_MAIN(StructureRulesTest)
