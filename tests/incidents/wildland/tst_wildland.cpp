// The wildland window over a stored exposure: the record started or edited when it opens
// with its audit row, the pickers and their limits, the refused ranges, the location test
// and the checks of OK (a failure saves nothing), the person-responsible, date-of-birth and
// federal-agency rules, the close box, Cancel and Delete, a failed save that writes nothing
// of the record and its lists, the incident delete, and the panel button that opens it.
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/wildland/TdmWildLand.h"
#include "incidents/wildland/TfmWildLand.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "incidents/window/panels/TModulePanels.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The child tables that the delete tests walk, counting rows by the exposure's ID. A list table
// added to the module has to go in here and in everyList too: without the first the delete tests
// never look at it, and without the second they find no rows before the delete and so prove
// nothing.
const QString lists[] = {QStringLiteral("WILDLANDHUMANFACTORS"), QStringLiteral("WILDLANDFACTORS"),
                         QStringLiteral("WILDLANDSUPPRESSION"), QStringLiteral("WILDLANDCROPS"),
                         QStringLiteral("WILDLANDPROPERTY")};

// A wildland row that passes every check of OK.
const QString passing =
    QStringLiteral("WILDLANDINCIDENT=LATITUDE:35.5,LONGITUDE:80.2,AREATYPE:1,FIRECAUSE:1,"
                   "TOTALACRESBURNED:2,TYPERIGHTOFWAY:931,RESPONSIBLEPERSON:2");
// The same row with one row in each list.
const QString everyList =
    passing + QStringLiteral(";WILDLANDHUMANFACTORS=CODE:1;WILDLANDFACTORS=CODE:11;"
                             "WILDLANDSUPPRESSION=CODE:100;WILDLANDCROPS=CROP:WH;"
                             "WILDLANDPROPERTY=OWNERSHIPFLAG:1,CODE:1,TOTALACRESPERCENTAGE:100");

} // namespace

// A test stores an exposure with open(), puts the window over it with show(), drives the controls
// by object name, and then compares either the dataset behind the window, through current(), or
// the stored rows, through rows() and storedValue(). The exposure has to be stored before show(),
// because the window starts or edits the record as it opens.
class WildLandTest : public QObject, test::ModuleWindowTest<TfmWildLand> {
    Q_OBJECT

private slots:
    // The incident data comes first because TdmWildLand is built on *dm. The global dmWildLand is
    // set as well as wl, since the panel button test opens the window without handing it a module.
    void init()
    {
        startIncidentData();
        wl = std::make_unique<TdmWildLand>(*dm);
        dmWildLand = wl.get();
    }
    void cleanup()
    {
        // Reverse order of the setup: the window holds a reference to *wl, and wl was built on the
        // incident data that is stopped last.
        window.reset();
        wl.reset();
        stopIncidentData();
    }

    void openingStartsOrEditsTheRecord();
    void pickers_data();
    void pickers();
    void rangesRefusedByTheField_data();
    void rangesRefusedByTheField();
    void locationTest_data();
    void locationTest();
    void checks_data();
    void checks();
    void personResponsibleRuleOnLeaving_data();
    void personResponsibleRuleOnLeaving();
    void ageFromTheBirthDateAtTheAlarm();
    void federalAgency_data();
    void federalAgency();
    void closeBoxSavesWithoutChecks();
    void cancelDropsUnsavedChanges();
    void deleteRemovesTheRecordAndItsLists();
    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
    void failedSaveWritesNothing();
    void incidentDeleteTakesTheWildlandRows();
    void wildlandButtonWithTheLocationOnTheForm_data();
    void wildlandButtonWithTheLocationOnTheForm();

private:
    // Replaces stored, so after a second open() in one test rows(), storedValue() and auditTrail()
    // all look at the new exposure. In the description ';' separates the parts, ',' the column
    // pairs of a row, and '|' the rows of one table.
    void open(const QString& description) { stored = openExposure(description); }
    // Builds a fresh window on each call over the same data module, which is how a test reopens
    // the record after closing it. The new window is constructed before the assignment destroys
    // the old one, so for a moment both exist.
    TfmWildLand& show()
    {
        window = std::make_unique<TfmWildLand>(*wl);
        window->show();
        return *window;
    }
    // Leaves a control as the user does, with the Tab key.
    void leave(const char* name)
    {
        // The event goes straight to the control, so its leaving code runs even if it never had
        // the focus. sendEvent delivers at once, so the effects can be compared on the next line
        // and the event may live on the stack.
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(child<QWidget>(name), &leaving);
    }
    // Adds a code under an existing heading. TITLE_ID comes from the SELECT, so a heading that is
    // not in FIRECODEHEADING inserts no row and raises no error. The texts are pasted between
    // quotes as they are: an apostrophe in a description would break the statement.
    void addCode(const char* heading, const char* code, const char* description)
    {
        tdb->exec(
            QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                           "TITLE_ID, '%1', '%2' FROM FIRECODEHEADING WHERE TITLE = '%3'")
                .arg(QLatin1String(code), QLatin1String(description), QLatin1String(heading)));
    }
    int rows(const QString& table) { return rowsOf(table, stored.id); }
    // Reads what the database holds, not what the window shows. Several rows come back as one text
    // joined with commas, and a NULL column compares equal to an empty QString.
    QString storedValue(const QString& table, const QString& column)
    {
        return valuesOf(table, column, stored.id);
    }
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }
    // Reads the value in the dataset behind the window, saved or not. Comparing it before and
    // after leave() shows when a rule ran, while storedValue() still has the old row.
    QString current(const char* column)
    {
        return wl->tqWildLand.fieldByName(QLatin1String(column)).asString();
    }

    std::unique_ptr<TdmWildLand> wl;
    // The exposure of the latest open(): its id selects the table rows and its incidentNo the
    // audit rows.
    test::StoredIncident stored;
};

// Two exposures in one test: the first has no wildland row, so the window inserts one, and the
// second has a row to edit.
void WildLandTest::openingStartsOrEditsTheRecord()
{
    open(QStringLiteral("type=142"));
    show();
    QCOMPARE(window->windowTitle(), QStringLiteral("WildLand Fire Incident"));
    // The audit row is there as soon as the window is shown, before anything is saved.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created Wildland Form")});
    QCOMPARE(wl->tqWildLand.state(), DataSetState::Insert);
    QCOMPARE(child<QTabWidget>("pcWildland")->currentWidget()->objectName(),
             QStringLiteral("tsWildlandInfo"));
    click("bbCancel");
    QVERIFY(!window->isVisible());
    QCOMPARE(rows(QStringLiteral("WILDLANDINCIDENT")), 0);
    // Cancel also closes the dataset, so the second half starts from a closed module.
    QVERIFY(!wl->tqWildLand.isOpen());

    open(QStringLiteral("type=142;") + passing);
    show();
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("View/Edit Wildland Form")});
    QCOMPARE(child<QLineEdit>("dbeLatitude")->text(), QStringLiteral("35.5"));
    // The row holds FIRECAUSE 1; the box has to show the description that belongs to the code.
    QCOMPARE(child<QComboBox>("dblcFireCause")->currentText(), QStringLiteral("Natural source"));
    click("bbCancel");
}

// An empty refusal marks a case where the codes are accepted and storedCodes is compared. With a
// refusal storedCodes stays unused, because no row may be stored at all.
void WildLandTest::pickers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("storedCodes");
    // Four crops, one more than the limit of three. The accepted case takes the first three, WH,
    // CO and SO, and expects them sorted as CO,SO,WH.
    const QStringList crops{QStringLiteral("WH"), QStringLiteral("CO"), QStringLiteral("SO"),
                            QStringLiteral("HA")};
    QTest::newRow("fourth crop") << "sbCropsPick" << crops << "Select Crops Burned Dialog"
                                 << "You can only Select 3 Items."
                                 << "WILDLANDCROPS" << QString();
    QTest::newRow("three crops") << "sbCropsPick" << crops.mid(0, 3) << "Select Crops Burned Dialog"
                                 << QString() << "WILDLANDCROPS"
                                 << "CO,SO,WH";
    QTest::newRow("third factor") << "sbFactorsPick" << QStringList{"11", "12", "13"}
                                  << "Select Factors Dialog"
                                  << "You can only Select 2 Items."
                                  << "WILDLANDFACTORS" << QString();
    QTest::newRow("fourth suppression factor")
        << "sbSuppressionPick" << QStringList{"100", "112", "113", "115"}
        << "Select Suppression Factors Dialog"
        << "You can only Select 3 Items."
        << "WILDLANDSUPPRESSION" << QString();
    // Five codes without a refusal: the human factors picker does not share the limits of two or
    // three that the other pickers have.
    QTest::newRow("five human factors")
        << "sbHumanFactorsPick" << QStringList{"1", "2", "3", "4", "5"}
        << "Select Human Factors Involved in this Fire Dialog" << QString()
        << "WILDLANDHUMANFACTORS"
        << "1,2,3,4,5";
}

void WildLandTest::pickers()
{
    QFETCH(QString, button);
    QFETCH(QStringList, codes);
    QFETCH(QString, caption);
    QFETCH(QString, refusal);
    QFETCH(QString, table);
    QFETCH(QString, storedCodes);
    // The crop codes go into the code table before the window and its picker open, so that there
    // is something to pick.
    for (const auto& [code, description] : {std::pair{"WH", "Wheat"}, std::pair{"CO", "Corn"},
                                            std::pair{"SO", "Soybeans"}, std::pair{"HA", "Hay"}})
        addCode("WILDLAND CROPS", code, description);
    open(QStringLiteral("type=142"));
    show();
    ScopedAnswerer scoped(answers);
    // Gives the new, still unsaved record a value. The row counts further down tell whether
    // closing the picker stored that record: 1 after an accepted pick, 0 after a refused and
    // cancelled one.
    type("dbeElevation", QStringLiteral("1200"));
    if (refusal.isEmpty()) {
        QString shown;
        // The handler has to be set before the click, because the click does not return until the
        // modal picker has closed. That is also why shown can be captured by reference.
        ModalDriver::onNextModal([&shown, codes](QWidget* picker) {
            shown = picker->windowTitle();
            test::includeCodes(picker, codes);
            ModalDriver::click(picker, QStringLiteral("OKBtn"));
        });
        click(qPrintable(button));
        QCOMPARE(shown, caption);
    } else {
        // In the refused cases the picker is cancelled after the pick, so neither the codes nor
        // the new record may reach the database.
        QCOMPARE(pickThenCancel(window.get(), qPrintable(button), codes), caption);
    }
    // Nothing left pending means that a picker really opened and the handler ran.
    QVERIFY(!ModalDriver::pending());
    if (!refusal.isEmpty()) {
        QCOMPARE(texts(), QStringList{refusal});
        QCOMPARE(rows(table), 0);
        QCOMPARE(rows(QStringLiteral("WILDLANDINCIDENT")), 0);
        return;
    }
    // Stored when the picker closes, the new record first; each code as the picker gives it.
    QCOMPARE(texts(), QStringList{});
    const QString column =
        table == QLatin1String("WILDLANDCROPS") ? QStringLiteral("CROP") : QStringLiteral("CODE");
    // The rows come back in no promised order, so the codes are sorted as text before the
    // comparison.
    QStringList kept = storedValue(table, column).split(QLatin1Char(','));
    kept.sort();
    QCOMPARE(kept.join(QLatin1Char(',')), storedCodes);
    QCOMPARE(rows(QStringLiteral("WILDLANDINCIDENT")), 1);
    QVERIFY(!wl->tqWLCrops.updatesPending());
}

// Pairs on both sides of a limit: latitude 90 is taken and 91 refused, township 99.9 is taken and
// 100 refused, acres 999999999.9 are taken and 1000000000 refused. The negative values test the
// lower limit of 0.
void WildLandTest::rangesRefusedByTheField_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("latitude 91") << "dbeLatitude"
                                 << "LATITUDE"
                                 << "91" << true;
    QTest::newRow("latitude 90") << "dbeLatitude"
                                 << "LATITUDE"
                                 << "90" << false;
    QTest::newRow("latitude -1") << "dbeLatitude"
                                 << "LATITUDE"
                                 << "-1" << true;
    QTest::newRow("longitude 181") << "dbeLongitude"
                                   << "LONGITUDE"
                                   << "181" << true;
    QTest::newRow("township 99.9") << "dbeTownship"
                                   << "TOWNSHIP"
                                   << "99.9" << false;
    QTest::newRow("township 100") << "dbeTownship"
                                  << "TOWNSHIP"
                                  << "100" << true;
    QTest::newRow("section -1") << "dbeSection"
                                << "SECTION"
                                << "-1" << true;
    QTest::newRow("distance -5") << "dbeDistance"
                                 << "RIGHTOFWAYDISTANCE"
                                 << "-5" << true;
    QTest::newRow("acres 999999999.9") << "dbeTotalAcres"
                                       << "TOTALACRESBURNED"
                                       << "999999999.9" << false;
    QTest::newRow("acres 1000000000") << "dbeTotalAcres"
                                      << "TOTALACRESBURNED"
                                      << "1000000000" << true;
}

void WildLandTest::rangesRefusedByTheField()
{
    QFETCH(QString, edit);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    open(QStringLiteral("type=142"));
    show();
    ScopedAnswerer scoped(answers);
    // child(), type() and leave() take a plain char pointer, so the bytes are kept in a local that
    // lives to the end of the test.
    const QByteArray name = edit.toLatin1();
    // The edits sit on different tab pages. The loop climbs from the edit to the first ancestor
    // whose name starts with "ts", and that page is brought to the front before typing; for
    // dbeTotalAcres it is tsAdditional.
    QWidget* page = child<QLineEdit>(name.constData())->parentWidget();
    while (page && !page->objectName().startsWith(QLatin1String("ts")))
        page = page->parentWidget();
    child<QTabWidget>("pcWildland")->setCurrentWidget(page);
    type(name.constData(), typed);
    // The value is typed first and then the edit is left, as a user would do it; the message and
    // the field are looked at after both steps.
    leave(name.constData());
    const Field& f = wl->tqWildLand.fieldByName(column);
    if (!refused) {
        QCOMPARE(texts(), QStringList{});
        QCOMPARE(f.asFloat(), typed.toDouble());
        return;
    }
    QCOMPARE(texts().size(), 1);
    // The upper limit differs from field to field, so the test compares just the part of the
    // message they share.
    QVERIFY2(texts().at(0).contains(QStringLiteral("The allowed range is 0 to")),
             qPrintable(texts().at(0)));
    // The record is new and the field started out null: a refused value must not stay behind in
    // it.
    QVERIFY(f.isNull());
}

// A location counts as given by latitude and longitude together, or by a township description. A
// longitude of 0 counts as missing, as does a section of 0, but a complete township makes up for
// the missing longitude.
void WildLandTest::locationTest_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("given");
    // The %1 is the section number: township.arg(7) gives a complete description with SECTION:7,
    // and arg(0) spoils just that part.
    const QString township = QStringLiteral(
        "TOWNSHIP:12.5,NORTHSOUTHFLAG:N,RANGE:4,EASTWESTFLAG:W,SECTION:%1,SUBSECTION:NE,"
        "MERIDIAN:01");
    QTest::newRow("latitude and longitude") << "LATITUDE:35.5,LONGITUDE:80.2" << true;
    QTest::newRow("longitude 0") << "LATITUDE:35.5,LONGITUDE:0" << false;
    QTest::newRow("no longitude") << "LATITUDE:35.5" << false;
    QTest::newRow("longitude 0, township complete")
        << "LATITUDE:35.5,LONGITUDE:0," + township.arg(7) << true;
    QTest::newRow("township alone") << township.arg(7) << true;
    QTest::newRow("section 0") << township.arg(0) << false;
    // The comma in front is removed along with the pair, so the rest is still a well-formed row.
    QTest::newRow("no meridian") << township.arg(7).remove(QStringLiteral(",MERIDIAN:01")) << false;
    QTest::newRow("no north or south")
        << township.arg(7).remove(QStringLiteral(",NORTHSOUTHFLAG:N")) << false;
}

void WildLandTest::locationTest()
{
    QFETCH(QString, row);
    QFETCH(bool, given);
    // The stored subsection NE and meridian 01 need matching code rows before the window opens.
    addCode("WILDLAND SUBSECTION", "NE", "Northeast quarter");
    addCode("WILDLAND MERIDIAN", "01", "First principal");
    open(QStringLiteral("type=142;WILDLANDINCIDENT=") + row);
    show();
    // Asks the window directly, without OK, so no other check can decide the result.
    QCOMPARE(window->LocationGiven(), given);
}

// Each refused case spoils one thing in the passing row, so the message, page and focus can be put
// down to a single check. An empty message means that OK has to save and close.
void WildLandTest::checks_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");
    // Works on a copy, so passing stays whole for the next case. The pair must be written exactly
    // as in passing, with its comma: a text that is not found removes nothing, and the row would
    // then pass.
    const auto without = [](const char* pair) {
        return QString(passing).remove(QLatin1String(pair));
    };
    // Leaves LONGITUDE:80.2 on its own, which is not a location.
    QTest::newRow("no location") << without("LATITUDE:35.5,") << "Location data is required."
                                 << "tsWildlandInfo"
                                 << "dbeLatitude";
    QTest::newRow("no area type") << without("AREATYPE:1,") << "'Area Type' is required."
                                  << "tsWildlandInfo"
                                  << "dblcAreaType";
    QTest::newRow("no fire cause") << without("FIRECAUSE:1,") << "'Fire Cause' is required."
                                   << "tsWildlandInfo"
                                   << "dblcFireCause";
    QTest::newRow("acres 0") << QString(passing).replace(QStringLiteral("BURNED:2"),
                                                         QStringLiteral("BURNED:0"))
                             << "'Total Acres Burned' is required."
                             << "tsAdditional"
                             << "dbeTotalAcres";
    // Together with the case above this fixes the limit: 0 acres is refused and half an acre is
    // enough, so the value must not be cut to a whole number before the check.
    QTest::newRow("acres 0.5") << QString(passing).replace(QStringLiteral("BURNED:2"),
                                                           QStringLiteral("BURNED:0.5"))
                               << QString() << QString() << QString();
    QTest::newRow("no right of way")
        << without("TYPERIGHTOFWAY:931,") << "'Type of Right of Way' is required."
        << "tsPerson"
        << "dblcTypeRightOfWay";
    // "PERSON:2" is the tail of RESPONSIBLEPERSON:2, so the replacement turns the person into a
    // known one and adds the activity. Gender is then the one thing missing; the next case swaps
    // the two.
    QTest::newRow("known person without gender")
        << QString(passing).replace(QStringLiteral("PERSON:2"),
                                    QStringLiteral("PERSON:1,PERSONACTIVITY:01"))
        << "If 'Person Responsible' is known then 'Gender' is required."
        << "tsPerson"
        << "rbMale";
    QTest::newRow("known person without activity")
        << QString(passing).replace(QStringLiteral("PERSON:2"), QStringLiteral("PERSON:1,GENDER:2"))
        << "If 'Person Responsible' is known then 'Activity of Person' is required."
        << "tsPerson"
        << "dblcPersonActivity";
    QTest::newRow("everything given") << passing << QString() << QString() << QString();
}

void WildLandTest::checks()
{
    QFETCH(QString, row);
    QFETCH(QString, message);
    QFETCH(QString, page);
    QFETCH(QString, focus);
    open(QStringLiteral("type=142;") + row);
    show();
    ScopedAnswerer scoped(answers);
    // Moves off the opening page, so a failed check has to bring its own page to the front.
    child<QTabWidget>("pcWildland")->setCurrentIndex(2);
    // A marker for the save: the row was stored without an elevation, so 1200 in the database
    // means OK saved, and an empty value means it did not.
    type("dbeElevation", QStringLiteral("1200"));
    click("bbOK");
    if (message.isEmpty()) {
        QCOMPARE(texts(), QStringList{});
        QVERIFY(!window->isVisible());
        QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("ELEVATION")),
                 QStringLiteral("1200"));
        return;
    }
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(answers.shown().at(0).kind, MessageKind::Information);
    QVERIFY(window->isVisible());
    QCOMPARE(child<QTabWidget>("pcWildland")->currentWidget()->objectName(), page);
    // Guards the next line, which would otherwise follow a null pointer when nothing has the
    // focus.
    QVERIFY(window->focusWidget());
    QCOMPARE(window->focusWidget()->objectName(), focus);
    // A failed check saves nothing.
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("ELEVATION")),
             QString());
}

// The column known says whether the gender, age and birth date survive leaving the edit. With 2 or
// an empty code they are emptied and locked, with 1 they stay.
void WildLandTest::personResponsibleRuleOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("known");
    QTest::newRow("2 clears and locks") << "2" << false;
    QTest::newRow("empty clears and locks") << "" << false;
    // Retyped, the code passes through empty: only leaving the edit counts.
    QTest::newRow("1 retyped keeps them") << "1" << true;
}

void WildLandTest::personResponsibleRuleOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(bool, known);
    // A known person with gender, age and birth date.
    open(QStringLiteral("type=142;") +
         QString(passing).replace(QStringLiteral("PERSON:2"),
                                  QStringLiteral("PERSON:1,GENDER:1,AGE:40,DOB:1975-01-01,"
                                                 "PERSONACTIVITY:01")));
    show();
    // The starting state: a stored person 1 opens with the gender unlocked, so a lock found later
    // comes from leaving the edit.
    QVERIFY(child<QGroupBox>("rgGender")->isEnabled());
    child<QTabWidget>("pcWildland")->setCurrentIndex(2);
    type("dbeRespPerson", typed);
    // Typing alone changes nothing.
    QCOMPARE(current("GENDER"), QStringLiteral("1"));
    leave("dbeRespPerson");
    QCOMPARE(child<QGroupBox>("rgGender")->isEnabled(), known);
    // Locked either way: by the rule, or by the birth date that gave the age.
    QVERIFY(!child<QLineEdit>("dbeAge")->isEnabled());
    QCOMPARE(child<QDateEdit>("dtpDOB")->isEnabled(), known);
    QCOMPARE(current("GENDER"), known ? QStringLiteral("1") : QString());
    QCOMPARE(current("AGE"), known ? QStringLiteral("40") : QString());
    QCOMPARE(wl->tqWildLand.fieldByName(QStringLiteral("DOB")).isNull(), !known);
    // The close box saves without the checks of OK, so the cleared gender reaches the database
    // even when the code itself is empty.
    window->close();
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("GENDER")),
             known ? QStringLiteral("1") : QString());
}

// The age is counted to the alarm and not to today. Born 1985-03-01 with an alarm on 2015-06-01:
// 2015 - 1985 = 30, and the birthday has already passed in June, so the age is 30. Counted to
// today it would be higher from March 2016 on.
void WildLandTest::ageFromTheBirthDateAtTheAlarm()
{
    open(QStringLiteral("type=142;alarm=2015-06-01 10:00;") +
         QString(passing).replace(QStringLiteral("PERSON:2"), QStringLiteral("PERSON:1")));
    show();
    child<QTabWidget>("pcWildland")->setCurrentIndex(2);
    auto* dob = child<QDateEdit>("dtpDOB");
    dob->setFocus();
    dob->setDate(QDate(1985, 3, 1));
    leave("dtpDOB");
    QCOMPARE(current("AGE"), QStringLiteral("30"));
    // An age worked out from the birth date is locked, so the two cannot be made to disagree by
    // typing.
    QVERIFY(!child<QLineEdit>("dbeAge")->isEnabled());
    window->close();
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("AGE")),
             QStringLiteral("30"));

    // Years later the record keeps the age at the fire, through the close box too.
    show();
    QCOMPARE(child<QLineEdit>("dbeAge")->text(), QStringLiteral("30"));
    window->close();
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("AGE")),
             QStringLiteral("30"));
}

// The agency edit opens when one property row carries both marks, OWNERSHIPFLAG 1 and the federal
// code 6. Either mark without the other keeps it locked, and the matching row need not be the
// first.
void WildLandTest::federalAgency_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("open");
    QTest::newRow("federal owner on the second row")
        << "OWNERSHIPFLAG:0,CODE:1|OWNERSHIPFLAG:1,CODE:6" << true;
    QTest::newRow("federal land, not the owner") << "OWNERSHIPFLAG:0,CODE:6" << false;
    QTest::newRow("no federal land") << "OWNERSHIPFLAG:1,CODE:1" << false;
}

void WildLandTest::federalAgency()
{
    QFETCH(QString, property);
    QFETCH(bool, open);
    // The agency needs its code row before the window opens; the box is compared by this
    // description, not by BLM.
    tdb->exec(QStringLiteral("INSERT INTO WILDLANDFEDERALAGENCYCODES (ID, CODE, DESCRIPTION) "
                             "VALUES (1, 'BLM', 'Bureau of Land Management')"));
    // The local variable open hides the method of the same name, hence this->. The comma before
    // FEDERALAGENCYCODE continues the WILDLANDINCIDENT row that passing begins.
    this->open(QStringLiteral("type=142;") + passing +
               QStringLiteral(",FEDERALAGENCYCODE:BLM;WILDLANDPROPERTY=") + property);
    show();
    QCOMPARE(child<QLineEdit>("dbeFederalAgency")->isEnabled(), open);
    QCOMPARE(child<QComboBox>("dblcFederalAgency")->isEnabled(), open);
    // Opening never empties the stored code, and closing keeps it.
    QCOMPARE(child<QComboBox>("dblcFederalAgency")->currentText(),
             QStringLiteral("Bureau of Land Management"));
    window->close();
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("FEDERALAGENCYCODE")),
             QStringLiteral("BLM"));

    // An owner's change that leaves no federal owner empties it.
    show();
    child<QTabWidget>("pcWildland")->setCurrentIndex(1);
    // Every row ticked, then every row unticked.
    const int rowCount = wl->tqWLProperty.recordCount();
    // Both passes are needed. In the case OWNERSHIPFLAG:0,CODE:6 no box is ticked at first, so
    // unticking alone would click nothing and no owner's change would happen. Ticking first makes
    // sure that each row is changed at least once.
    for (bool tick : {true, false})
        for (int row = 0; row < rowCount; ++row) {
            // The box is looked up again on each round, so no pointer is kept across a click.
            auto* owner = child<QCheckBox>(qPrintable(QStringLiteral("cbOwner%1").arg(row)));
            if (owner->isChecked() != tick)
                owner->click();
        }
    QVERIFY(!child<QLineEdit>("dbeFederalAgency")->isEnabled());
    window->close();
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("FEDERALAGENCYCODE")),
             QString());
    QCOMPARE(rowsOf(QStringLiteral("WILDLANDPROPERTY"), stored.id,
                    QStringLiteral("OWNERSHIPFLAG = '1'")),
             0);
}

// The record has no location, area type or cause, so OK would refuse it. The close box has to save
// it without a message, together with its new property row.
void WildLandTest::closeBoxSavesWithoutChecks()
{
    open(QStringLiteral("type=142"));
    show();
    ScopedAnswerer scoped(answers);
    child<QTabWidget>("pcWildland")->setCurrentIndex(1);
    // The exposure has no property rows, so the inserted one is row 0 and its owner box is
    // cbOwner0.
    click("bbInsertItem");
    click("cbOwner0");
    child<QTabWidget>("pcWildland")->setCurrentIndex(2);
    type("dbeElevation", QStringLiteral("1200"));
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(texts(), QStringList{});
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("ELEVATION")),
             QStringLiteral("1200"));
    QCOMPARE(storedValue(QStringLiteral("WILDLANDPROPERTY"), QStringLiteral("OWNERSHIPFLAG")),
             QStringLiteral("1"));
}

// Changes a list by a delete and an insert and the record by an edit, then drops them all. The
// stored property row has CODE 1; a delete that got through would leave the value empty.
void WildLandTest::cancelDropsUnsavedChanges()
{
    open(QStringLiteral("type=142;") + everyList);
    show();
    child<QTabWidget>("pcWildland")->setCurrentIndex(1);
    click("bbDeleteItem");
    click("bbInsertItem");
    child<QTabWidget>("pcWildland")->setCurrentIndex(2);
    type("dbeElevation", QStringLiteral("1200"));
    click("bbCancel");
    QVERIFY(!window->isVisible());
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("ELEVATION")),
             QString());
    QCOMPARE(storedValue(QStringLiteral("WILDLANDPROPERTY"), QStringLiteral("CODE")),
             QStringLiteral("1"));
}

void WildLandTest::deleteRemovesTheRecordAndItsLists()
{
    open(QStringLiteral("type=142;") + everyList);
    show();
    ScopedAnswerer scoped(answers);
    // No comes first: the window and the row have to stay. The Yes queued afterwards answers the
    // second click.
    answers.queue(QMessageBox::No);
    click("bbDelete");
    QVERIFY(window->isVisible());
    QCOMPARE(rows(QStringLiteral("WILDLANDINCIDENT")), 1);
    answers.queue(QMessageBox::Yes);
    click("bbDelete");
    // The same question twice and nothing else, so neither answer brought up a further message.
    QCOMPARE(texts(),
             QStringList(
                 2, QStringLiteral("Are you sure you wish to delete this WildLand Information?")));
    QVERIFY(!window->isVisible());
    QCOMPARE(rows(QStringLiteral("WILDLANDINCIDENT")), 0);
    for (const QString& list : lists)
        QVERIFY2(rows(list) == 0, qPrintable(list));
    // One deletion row for two clicks: answering No leaves no trace in the audit. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(auditTrail(), (QStringList{QStringLiteral("View/Edit Wildland Form"),
                                        QStringLiteral("Deleted Wildland Form")}));
}

// Two workstations: B saves the wildland row or a list row (or adds one) after A's window
// showed them. A's Delete is refused with the shared text and B's rows stay.
void WildLandTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves"); // %1: the exposure's ID
    QTest::newRow("the wildland row") << "UPDATE WILDLANDINCIDENT SET ELEVATION = 7 WHERE ID = %1";
    QTest::newRow("a list row") << "UPDATE WILDLANDCROPS SET CROP = 'CO' WHERE ID = %1";
    QTest::newRow("a list row deleted") << "DELETE FROM WILDLANDPROPERTY WHERE ID = %1";
}

// The order matters: A's window has to read the rows before B changes them, and A's Delete has to
// come after.
void WildLandTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    open(QStringLiteral("type=142;") + everyList);
    show();
    // A second connection to the same database plays workstation B.
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    test::execOn(*other, bSaves.arg(stored.id));
    QStringList tables{QStringLiteral("WILDLANDINCIDENT")};
    for (const QString& list : lists)
        tables << list;
    QStringList bLeft;
    // Counted after B's change, not before it: in the last case B has already removed the property
    // row, so WILDLANDPROPERTY=0 is the expected count. A Delete that stopped halfway would show
    // up as a lower count in some table.
    for (const QString& table : tables)
        bLeft << QStringLiteral("%1=%2").arg(table).arg(rows(table));
    ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::Yes);
    click("bbDelete");
    // The question that was answered with Yes, then the refusal.
    QCOMPARE(texts().size(), 2);
    QCOMPARE(texts().last(), UpdateSql::recordChangedText());
    QStringList after;
    for (const QString& table : tables)
        after << QStringLiteral("%1=%2").arg(table).arg(rows(table));
    QCOMPARE(after, bLeft);
}

// The record and its list rows are saved together or not at all. The new property row has no
// conflict of its own, yet it must not be stored when the wildland row is refused.
void WildLandTest::failedSaveWritesNothing()
{
    open(QStringLiteral("type=142"));
    show();
    ScopedAnswerer scoped(answers);
    child<QTabWidget>("pcWildland")->setCurrentIndex(1);
    click("bbInsertItem");
    child<QTabWidget>("pcWildland")->setCurrentIndex(2);
    type("dbeElevation", QStringLiteral("1200"));
    // Another workstation stores the exposure's wildland row meanwhile: this one's is refused,
    // and its property row goes with it.
    tdb->exec(QStringLiteral("INSERT INTO WILDLANDINCIDENT (ID, ELEVATION) VALUES (%1, 99)")
                  .arg(stored.id));
    window->close();
    QCOMPARE(texts().size(), 1);
    QVERIFY(texts().at(0).startsWith(
        QStringLiteral("A database error has occurred.\n\rCannot commit incident updates.")));
    // The window stays open with the user's entries, so the save can be tried again.
    QVERIFY(window->isVisible());
    QCOMPARE(rows(QStringLiteral("WILDLANDPROPERTY")), 0);

    // Once the other row is gone, the next close writes both once.
    tdb->exec(QStringLiteral("DELETE FROM WILDLANDINCIDENT WHERE ID = %1").arg(stored.id));
    // Forgets the first error, so the comparison below sees just the messages of the second close.
    answers.clear();
    window->close();
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(storedValue(QStringLiteral("WILDLANDINCIDENT"), QStringLiteral("ELEVATION")),
             QStringLiteral("1200"));
    // One row, not two: the failed attempt must leave the inserted row pending exactly once.
    QCOMPARE(rows(QStringLiteral("WILDLANDPROPERTY")), 1);
}

// No window is opened here. The incident module has to remove the wildland record and its lists by
// itself.
void WildLandTest::incidentDeleteTakesTheWildlandRows()
{
    open(QStringLiteral("type=142;") + everyList);
    dm->DeleteIncident();
    QCOMPARE(rows(QStringLiteral("WILDLANDINCIDENT")), 0);
    for (const QString& list : lists)
        QVERIFY2(rows(list) == 0, qPrintable(list));
}

void WildLandTest::wildlandButtonWithTheLocationOnTheForm_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("box ticked") << true;
    QTest::newRow("box not ticked") << false;
}

// The stored exposure is the same in both cases and the street and zip edits are blank, so the
// tick alone decides. Ticked, the wildland window opens, since the location is to be entered
// there; unticked, the missing location is refused.
void WildLandTest::wildlandButtonWithTheLocationOnTheForm()
{
    QFETCH(bool, ticked);
    open(QStringLiteral("type=561;wildlandflag=1"));
    TModulePanels panels;
    QLabel streetLabel;
    QLabel zipLabel;
    QLineEdit street;
    QLineEdit zip;
    QGroupBox typeGroup;
    // This local hides the type() helper for the rest of the test.
    QLineEdit type(QStringLiteral("561"));
    // Plain controls stand in for the incident form. They are all assigned before UpdatePanels()
    // runs over them.
    panels.Location = {&streetLabel, &street, &zipLabel, &zip, &typeGroup, &type};
    QCheckBox box(QStringLiteral("Location on Wildland form"));
    panels.WildlandFlagBox = &box;
    panels.UpdatePanels();
    box.setChecked(ticked);
    ScopedAnswerer scoped(answers);
    QString caption;
    // Set before the click, and cancels the window as soon as it has noted the title. If no window
    // opens, caption stays empty, which is what the unticked case expects.
    ModalDriver::onNextModal(
        [&caption](QWidget* form) {
            caption = form->windowTitle();
            ModalDriver::click(form, QStringLiteral("bbCancel"));
        },
        300);
    panels.button(ModulePanel::Wildland)->click();
    // Keeps events running until the handler is no longer waiting. The handler writes to the local
    // caption, so the test must not end while it is still pending.
    QTRY_VERIFY(!ModalDriver::pending());
    if (ticked) {
        QCOMPARE(caption, QStringLiteral("WildLand Fire Incident"));
        QCOMPARE(texts(), QStringList{});
        // The audit row belongs to this exposure, which shows that the button opened the window
        // over the right record, and that Cancel does not take the row back.
        QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created Wildland Form")});
        return;
    }
    QCOMPARE(caption, QString());
    QCOMPARE(texts().size(), 1);
    QVERIFY(texts().at(0).startsWith(
        QStringLiteral("A valid location is required to access secondary forms.")));
}

#include "tst_wildland.moc"
FIRE_TEST_MAIN(WildLandTest)
