// The fire window over a stored exposure: the record started or edited when it opens with
// its audit row, the checks of OK (each failure saved anyway, the window left open), the
// none codes, the property-detail and year rules, the mobile property window, Delete with
// Cancel or OK, a failed save that keeps everything pending, picker results of a new record
// written after it and the incident delete that takes it.
#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/fire/TfmFire.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestRegistry.h"

#include <map>
#include <memory>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The six list tables that hang on a fire record, used to check that a delete, or its cancelling,
// reaches all of them. FIRESPECIFICS is checked separately. fullRecord must put exactly one row in
// each, because deleteThenCancelKeepsEverything() expects a count of 1 per table.
const QString lists[] = {
    QStringLiteral("ONSITEMATERIALS"),   QStringLiteral("SUPPRESSIONFACTORS"),
    QStringLiteral("HUMANFACTORS"),      QStringLiteral("FACTORSCONTRIBUTINGTOIGNITION"),
    QStringLiteral("EQUIPMENTINVOLVED"), QStringLiteral("MOBILEPROPERTY")};

// A fire row that passes every check of OK, and one row in each list.
const QString fullRecord = QStringLiteral(
    "FIRESPECIFICS=CAUSEOFIGNITION:1,AREAOFORIGIN:14,HEATSOURCE:12,ITEMFIRSTIGNITED:70,"
    "MOBILEPROPERTYINVFLAG:1;ONSITEMATERIALS=MATERIALCODE:NNN;SUPPRESSIONFACTORS=CODE:NNN;"
    "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:NN;EQUIPMENTINVOLVED="
    "EQUIPMENTTYPE:NNN;MOBILEPROPERTY=PROPERTYTYPE:11");

} // namespace

// A test stores an exposure with open(), shows the window over the data module with show(), types
// and clicks by object name, and then compares the stored rows, the audit trail and the message
// texts. The member stored links these steps: it is set by open() and gives every later query its
// exposure ID or incident number. Modal dialogs block the click that opens them, so their
// handlers, and the answers to questions, are queued before that click.
class FireTest : public QObject, test::ModuleWindowTest<TfmFire> {
    Q_OBJECT

private slots:
    void init() { startIncidentData(); }
    void cleanup()
    {
        // The window was built on the data module, so it is destroyed while the incident data
        // still exists.
        window.reset();
        stopIncidentData();
    }

    void openingWithoutARecord();
    void exposureStartsWithItsCause();
    void checks_data();
    void checks();
    void passingOkStoresTheNoneCodes();
    void residentialUnitsTickNoResidential();
    void pickerHoldsToItsLimit();
    void pickOnANewRecordWritesTheRecordFirst();
    void mobilePropertySavedWithTheWindow();
    void onSiteMaterialWrittenOnOk();
    void codeButtons_data();
    void codeButtons();
    void equipmentYear_data();
    void equipmentYear();
    void closeBoxSavesWithoutChecks();
    void deleteThenCancelKeepsEverything();
    void deleteThenOkRemovesEverything();
    void failedSaveKeepsEverythingPending();
    void incidentDeleteTakesTheFireRows();
    void picksAfterDeleteAreRefused_data();
    void picksAfterDeleteAreRefused();
    void theWindowFitsTheScreen();

private:
    // The description lists incident fields and then tables with their column:value pairs,
    // separated by semicolons. A second call replaces stored, so from then on all row and audit
    // helpers look at the new exposure.
    void open(const QString& description) { stored = openExposure(description); }
    TfmFire& show()
    {
        // A repeated call builds the new window before the assignment destroys the previous one.
        window = std::make_unique<TfmFire>(*dm);
        window->show();
        return *window;
    }
    // Cause, area of origin, heat source and an item that needs no material: OK passes.
    void typePassingEntries()
    {
        type("dbeCauseOfIgnition", QStringLiteral("1"));
        type("dbeAreaOfOrigin", QStringLiteral("14"));
        type("dbeHeatSource", QStringLiteral("12"));
        type("dbeItemFirstIgnited", QStringLiteral("70"));
    }
    int rows(const QString& table) { return rowsOf(table, stored.id); }
    // The column may be any SQL expression, as the tests that join several columns show. Values of
    // several rows come back joined by commas, so a comparison with a single code also fails on a
    // duplicate row.
    QString stored1(const QString& table, const QString& column)
    {
        return valuesOf(table, column, stored.id);
    }
    // Looked up by incident number, not by the exposure ID that the row helpers use.
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }

    test::StoredIncident stored;
};

// Opens the window twice, first over an exposure without a fire row and then over one that has it.
// The state of the data set and the wording of the audit row must tell the two apart.
void FireTest::openingWithoutARecord()
{
    open(QStringLiteral("type=111"));
    show();
    QCOMPARE(window->windowTitle(), QStringLiteral("Fire Specific Information"));
    // The audit row is there as soon as the window opens, before anything is saved.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created Fire Form")});
    QCOMPARE(dm->tqFireSpecifics.state(), DataSetState::Insert);
    QVERIFY(child<QLineEdit>("dbeCauseOfIgnition")->isEnabled());
    // isHidden() asks whether the button itself was hidden. isVisible() would also be false just
    // because the button's tab page is not in front.
    QVERIFY(child<QPushButton>("bbMobileProperty")->isHidden());

    click("bbCancel");
    QVERIFY(!window->isVisible());
    // Cancel drops the record started on opening, so no empty fire row stays behind.
    QCOMPARE(rows(QStringLiteral("FIRESPECIFICS")), 0);

    // A stored record opens for editing.
    open(QStringLiteral("type=111;") + fullRecord);
    show();
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("View/Edit Fire Form")});
    QCOMPARE(dm->tqFireSpecifics.state(), DataSetState::Edit);
    QVERIFY(!child<QPushButton>("bbMobileProperty")->isHidden());
    click("bbCancel");
}

// An exposure numbered 2 gets the cause 0 on its new record without any typing, and both the code
// field and the drop-down for it are locked so the value cannot be changed.
void FireTest::exposureStartsWithItsCause()
{
    open(QStringLiteral("type=111;exposure=2"));
    show();
    QCOMPARE(dm->tqFireSpecifics.fieldByName(QStringLiteral("CAUSEOFIGNITION")).asString(),
             QStringLiteral("0"));
    QVERIFY(!child<QLineEdit>("dbeCauseOfIgnition")->isEnabled());
    QVERIFY(!child<QComboBox>("dblcCauseOfIgnition")->isEnabled());
}

// Each row leaves out one required entry, or sits on the edge of a rule, and names the message and
// the field that must take the focus. An empty message means that OK passes.
void FireTest::checks_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Ends in a comma so that the item can be appended directly; the row without an item chops
    // that comma off again.
    const QString filled = QStringLiteral("AREAOFORIGIN:14,HEATSOURCE:12,");
    // Area and heat source are absent too, yet only the cause is reported: the checks stop at the
    // first failure, and the cause comes first.
    QTest::newRow("no cause") << "type=111;FIRESPECIFICS=ITEMFIRSTIGNITED:70"
                              << "'Cause of Ignition' is a required field."
                              << "dbeCauseOfIgnition";
    // No cause is stored here either, but the ticked exposure report lifts that requirement, so
    // the next check, the area, is the one that speaks.
    QTest::newRow("exposure ticked, no area")
        << "type=111;FIRESPECIFICS=EXPOSUREREPORT:1,ITEMFIRSTIGNITED:70"
        << "'Area of Origin' is a required field."
        << "dblcAreaOfOrigin";
    QTest::newRow("no heat source") << "type=111;FIRESPECIFICS=CAUSEOFIGNITION:1,AREAOFORIGIN:14"
                                    << "'Heat Source' is a required field."
                                    << "dblcHeatSource";
    QTest::newRow("no item") << "type=111;FIRESPECIFICS=CAUSEOFIGNITION:1," + filled.chopped(1)
                             << "'Item First' Ignited is a required field."
                             << "dblcItemFirstIgnited";
    QTest::newRow("item UU without material")
        << "type=111;FIRESPECIFICS=CAUSEOFIGNITION:1," + filled + "ITEMFIRSTIGNITED:UU"
        << "'Type of Material Ignited' is a required field."
        << "dblcTypeOfMaterial";
    // The counterpart of the row above: item UU demands a material, item 70 does not, with
    // everything else equal.
    QTest::newRow("item 70 without material")
        << "type=111;FIRESPECIFICS=CAUSEOFIGNITION:1," + filled + "ITEMFIRSTIGNITED:70" << QString()
        << QString();
    // Property use 419 demands a number of residential units, while 499 in the next row passes
    // without one.
    QTest::newRow("use 419 without units")
        << "type=111;propertyuse=419;FIRESPECIFICS=CAUSEOFIGNITION:1," + filled +
               "ITEMFIRSTIGNITED:70"
        << "For residential property uses the number cannot be Zero."
        << "dbeNumberResidential";
    QTest::newRow("use 499 without units")
        << "type=111;propertyuse=499;FIRESPECIFICS=CAUSEOFIGNITION:1," + filled +
               "ITEMFIRSTIGNITED:70"
        << QString() << QString();
}

// Types a brand as well, which goes to another table than the fire row, to show that OK stores the
// entries of every table before it reports a failed check.
void FireTest::checks()
{
    QFETCH(QString, incident);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    open(incident);
    show();
    ScopedAnswerer scoped(answers);
    // Leaves the first page on purpose. The fields checked are on page 0, so a failed check must
    // bring that page back before it can set the focus.
    child<QTabWidget>("pcFire")->setCurrentIndex(1);
    type("dbeBrand", QStringLiteral("ACME"));
    click("bbOK");

    // What was typed is saved whatever the checks find.
    QCOMPARE(stored1(QStringLiteral("EQUIPMENTINVOLVED"), QStringLiteral("BRAND")),
             QStringLiteral("ACME"));
    if (message.isEmpty()) {
        QCOMPARE(texts(), QStringList{});
        QVERIFY(!window->isVisible());
        return;
    }
    // Exactly one message, even where several entries are absent.
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(answers.shown().at(0).kind, MessageKind::Information);
    QVERIFY(window->isVisible());
    QCOMPARE(child<QTabWidget>("pcFire")->currentIndex(), 0);
    // Stops here when nothing has the focus, since the next line uses the pointer.
    QVERIFY(window->focusWidget());
    QCOMPARE(window->focusWidget()->objectName(), focus);
    // A failed check writes no none codes.
    QCOMPARE(rows(QStringLiteral("HUMANFACTORS")), 0);
}

// Lists left empty are stored with a code meaning none once the checks pass. The codes differ in
// length by table: N for human factors, NN for contributing factors and NNN for the others.
void FireTest::passingOkStoresTheNoneCodes()
{
    // A new record: the none codes are written with it, after it.
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    typePassingEntries();
    type("dbeBrand", QStringLiteral("ACME"));
    click("bbOK");
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(stored1(QStringLiteral("FIRESPECIFICS"), QStringLiteral("CAUSEOFIGNITION")),
             QStringLiteral("1"));
    QCOMPARE(stored1(QStringLiteral("ONSITEMATERIALS"), QStringLiteral("MATERIALCODE")),
             QStringLiteral("NNN"));
    QCOMPARE(stored1(QStringLiteral("SUPPRESSIONFACTORS"), QStringLiteral("CODE")),
             QStringLiteral("NNN"));
    QCOMPARE(stored1(QStringLiteral("HUMANFACTORS"), QStringLiteral("CODE")), QStringLiteral("N"));
    QCOMPARE(stored1(QStringLiteral("FACTORSCONTRIBUTINGTOIGNITION"), QStringLiteral("CODE")),
             QStringLiteral("NN"));
    // The equipment row already exists because a brand was typed, yet its type was left empty, so
    // it receives the none code too.
    QCOMPARE(stored1(QStringLiteral("EQUIPMENTINVOLVED"), QStringLiteral("EQUIPMENTTYPE")),
             QStringLiteral("NNN"));
    // The none row carries an explicit 0 in this flag, where a row stored without the flag holds
    // null, as onSiteMaterialWrittenOnOk() shows.
    QCOMPARE(stored1(QStringLiteral("ONSITEMATERIALS"), QStringLiteral("MATERIALBULDSTORAGEFLAG")),
             QStringLiteral("0"));
}

// Checks the check boxes together with the fields behind them, since typing a number has to move
// both at once.
void FireTest::residentialUnitsTickNoResidential()
{
    open(QStringLiteral("type=111"));
    show();
    // Reads the data set and not the check box, so each pair of checks proves that the two agree.
    const auto flag = [this]() {
        return dm->tqFireSpecifics.fieldByName(QStringLiteral("NOTRESIDENTIALFLAG")).asString();
    };
    QCOMPARE(flag(), QStringLiteral("0"));
    type("dbeNumberResidential", QStringLiteral("0"));
    QVERIFY(child<QCheckBox>("cbNoResidential")->isChecked());
    QCOMPARE(flag(), QStringLiteral("1"));
    // The rule looks at the text and not at its numeric value: 0 ticks the box, 00 does not.
    type("dbeNumberResidential", QStringLiteral("00"));
    QVERIFY(!child<QCheckBox>("cbNoResidential")->isChecked());
    QCOMPARE(flag(), QStringLiteral("0"));

    // Acres: a number unticks None, an empty text ticks it; Below One Acre empties the acres.
    type("dbeAcresBurned", QStringLiteral("5"));
    QVERIFY(!child<QCheckBox>("cbNoAcres")->isChecked());
    child<QCheckBox>("cbBelowOneAcre")->click();
    QVERIFY(dm->tqFireSpecifics.fieldByName(QStringLiteral("ACRESBURNED")).isNull());
    QCOMPARE(dm->tqFireSpecifics.fieldByName(QStringLiteral("LESSTHANONEACRE")).asInteger(), 1);
    // None and Below One Acre exclude each other, so ticking the first clears the second together
    // with its stored flag.
    child<QCheckBox>("cbNoAcres")->click();
    QVERIFY(!child<QCheckBox>("cbBelowOneAcre")->isChecked());
    QCOMPARE(dm->tqFireSpecifics.fieldByName(QStringLiteral("LESSTHANONEACRE")).asInteger(), 0);
}

// Includes four codes where three are allowed, then cancels the picker. The limit is reported
// once, and neither the list nor the fire row of the new record reaches the database.
void FireTest::pickerHoldsToItsLimit()
{
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    const QString caption = pickThenCancel(window.get(), "sbOnSiteMaterialsPick",
                                           {QStringLiteral("111"), QStringLiteral("112"),
                                            QStringLiteral("113"), QStringLiteral("114")});
    // No handler may still be waiting. If one were, the dialog had not appeared and the caption
    // below would mean nothing.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Select On Site Materials Dialog"));
    QCOMPARE(texts(), QStringList{QStringLiteral("You can only Select 3 Items.")});
    QCOMPARE(rows(QStringLiteral("ONSITEMATERIALS")), 0);
    QCOMPARE(rows(QStringLiteral("FIRESPECIFICS")), 0);
}

// The list rows belong to the fire row, so confirming the picker on a record not yet stored has to
// write that record first, including the area typed before. This happens without OK on the window
// itself.
void FireTest::pickOnANewRecordWritesTheRecordFirst()
{
    open(QStringLiteral("type=111"));
    show();
    type("dbeAreaOfOrigin", QStringLiteral("14"));
    ModalDriver::onNextModal([](QWidget* picker) {
        test::includeCodes(picker, {QStringLiteral("11"), QStringLiteral("12")});
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    click("sbFactorsPick");
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(stored1(QStringLiteral("FIRESPECIFICS"), QStringLiteral("AREAOFORIGIN")),
             QStringLiteral("14"));
    // Two rows, one per code, joined by the helper; the data set checked next must hold the same
    // two.
    QCOMPARE(stored1(QStringLiteral("FACTORSCONTRIBUTINGTOIGNITION"), QStringLiteral("CODE")),
             QStringLiteral("11,12"));
    QCOMPARE(dm->tqFactContIgn.recordCount(), 2);
}

// Follows the entries of the property dialog from typing to storage: the dialog only changes
// pending data, and the fire window writes it when it is saved.
void FireTest::mobilePropertySavedWithTheWindow()
{
    open(QStringLiteral("type=111"));
    show();
    // Brings the page with the radio buttons to the front; otherwise isVisible() would be false
    // for the button whatever was chosen.
    child<QTabWidget>("pcFire")->setCurrentIndex(1);
    child<QRadioButton>("rbMobileNotBurned")->click();
    QVERIFY(child<QPushButton>("bbMobileProperty")->isVisible());
    QString caption;
    ModalDriver::onNextModal([&caption](QWidget* dialog) {
        caption = dialog->windowTitle();
        ModalDriver::type(dialog, QStringLiteral("dbeModel"), QStringLiteral("F150"));
        ModalDriver::type(dialog, QStringLiteral("dbeMobileYear"), QStringLiteral("2019"));
        ModalDriver::type(dialog, QStringLiteral("dbeState"), QStringLiteral("NC"));
        // This button closes the dialog but does not throw the entries away: all three are
        // expected in the table after the window closes.
        ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    click("bbMobileProperty");
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("H2 - Mobile Property Type & Make"));
    // The dialog is gone, but nothing has been written yet.
    QCOMPARE(rows(QStringLiteral("MOBILEPROPERTY")), 0);
    // Switching to None hides the button, and switching back must not have lost what was typed, as
    // the stored values below prove.
    child<QRadioButton>("rbMobileNone")->click();
    QVERIFY(!child<QPushButton>("bbMobileProperty")->isVisible());
    child<QRadioButton>("rbMobileNotBurned")->click();

    window->close();
    QVERIFY(!window->isVisible());
    // Not Burned is stored as 2; it was the last choice before closing.
    QCOMPARE(stored1(QStringLiteral("FIRESPECIFICS"), QStringLiteral("MOBILEPROPERTYINVFLAG")),
             QStringLiteral("2"));
    // Compares three columns in one text: F150, 2019 and NC give F1502019NC.
    QCOMPARE(
        stored1(QStringLiteral("MOBILEPROPERTY"), QStringLiteral("MODEL || MOBILEYEAR || STATE")),
        QStringLiteral("F1502019NC"));
    child<QRadioButton>("rbMobileNone")->click();
    QVERIFY(!child<QPushButton>("bbMobileProperty")->isVisible());
}

// Ticks two uses in the dialog and reads four flags in the order storage, processing, packaged,
// repair, with a dash for null. Processing stores 2 and repair stores 4, the others stay null,
// which gives -2-4.
void FireTest::onSiteMaterialWrittenOnOk()
{
    open(QStringLiteral("type=111;") + fullRecord);
    show();
    auto* grid = child<QAbstractItemView>("dbgOnSiteMaterials");
    QString caption;
    ModalDriver::onNextModal([&caption](QWidget* dialog) {
        caption = dialog->windowTitle();
        ModalDriver::click(dialog, QStringLiteral("cbProcessing"));
        ModalDriver::click(dialog, QStringLiteral("cbRepair"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    // The point lies within the first row of the grid, which is the single material of fullRecord.
    // The call returns only when the dialog has been closed by the handler above.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Edit On Site Material"));
    // Written at once, each use with its own number (the others as stored: none).
    QCOMPARE(stored1(QStringLiteral("ONSITEMATERIALS"),
                     QStringLiteral("COALESCE(MATERIALBULDSTORAGEFLAG, '-') || "
                                    "MATERIALPROCESSINGFLAG || COALESCE(MATERIALPACKAGEDFLAG, "
                                    "'-') || MATERIALREPAIRFLAG")),
             QStringLiteral("-2-4"));
    // The dialog has written its own change, so nothing is left for the window's save to apply.
    QVERIFY(!dm->tqOnSiteMat.updatesPending());
}

// Each row names the button, the code chosen in the browser, the data set and column to look at,
// and the value expected there afterwards. For the fields that value is the chosen code; for the
// list button it stays the stored NNN although 100 was chosen.
void FireTest::codeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("after");
    QTest::newRow("heat source") << "sbHeatSource"
                                 << "41"
                                 << "tqFireSpecifics"
                                 << "HEATSOURCE"
                                 << "41";
    QTest::newRow("equipment power") << "sbEquipmentPower"
                                     << "10"
                                     << "tqEquipInv"
                                     << "EQUIPMENTPOWER"
                                     << "10";
    // The list buttons only show their codes.
    QTest::newRow("suppression factors shown") << "sbSuppressionCodes"
                                               << "100"
                                               << "tqSuppression"
                                               << "CODE"
                                               << "NNN";
}

// Checks the field in the data set directly after the browser closes, without saving the window.
void FireTest::codeButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(QString, dataSet);
    QFETCH(QString, column);
    QFETCH(QString, after);
    open(QStringLiteral("type=111;") + fullRecord);
    show();
    ModalDriver::onNextModal([&code](QWidget* browser) { chooseCode(browser, code); });
    click(qPrintable(button));
    QVERIFY(!ModalDriver::pending());
    // Test data can carry only the name of a data set, so it is resolved here. at() throws for a
    // name that has no entry, so a new data row with another data set needs one added.
    const std::map<QString, Query*> dataSets{
        {QStringLiteral("tqFireSpecifics"), &dm->tqFireSpecifics},
        {QStringLiteral("tqEquipInv"), &dm->tqEquipInv},
        {QStringLiteral("tqSuppression"), &dm->tqSuppression}};
    QCOMPARE(dataSets.at(dataSet)->fieldByName(column).asString(), after);
}

// 1900 and 2999 are accepted, 1850 is too early and 19x5 is not a number. An empty field passes,
// because the year is optional.
void FireTest::equipmentYear_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("texts");
    const QStringList invalid{QStringLiteral("Invalid Year Entered")};
    QTest::newRow("1850") << "1850" << invalid;
    QTest::newRow("1900") << "1900" << QStringList{};
    QTest::newRow("2999") << "2999" << QStringList{};
    QTest::newRow("19x5") << "19x5" << invalid;
    QTest::newRow("empty") << "" << QStringList{};
}

void FireTest::equipmentYear()
{
    QFETCH(QString, year);
    QFETCH(QStringList, texts);
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    child<QTabWidget>("pcFire")->setCurrentIndex(1);
    type("dbeEquipmentYear", year);
    // The year is checked when the field loses the focus. Sending the event directly triggers that
    // without depending on how the platform moves the focus.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(child<QLineEdit>("dbeEquipmentYear"), &leaving);
    // The fetched variable of the same name hides the method, hence the explicit this.
    QCOMPARE(this->texts(), texts);
    // The value stays in the field.
    QCOMPARE(child<QLineEdit>("dbeEquipmentYear")->text(), year);
}

// With only a heat source typed, OK would stop at the required cause. Closing the window stores
// the entry as it is, shows no message and, since no checks have passed, writes no none codes.
void FireTest::closeBoxSavesWithoutChecks()
{
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    type("dbeHeatSource", QStringLiteral("12"));
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(texts(), QStringList{});
    QCOMPARE(stored1(QStringLiteral("FIRESPECIFICS"), QStringLiteral("HEATSOURCE")),
             QStringLiteral("12"));
    QCOMPARE(rows(QStringLiteral("HUMANFACTORS")), 0);
}

// Delete only marks the rows as removed in the data module. Until the window is saved the tables
// still hold them, and Cancel brings them back into the data sets as well.
void FireTest::deleteThenCancelKeepsEverything()
{
    open(QStringLiteral("type=111;") + fullRecord);
    show();
    ScopedAnswerer scoped(answers);
    // Queued before the click, because the question is asked and answered while the click is still
    // running.
    answers.queue(QMessageBox::Yes);
    click("bbDelete");
    QCOMPARE(texts(),
             QStringList{QStringLiteral("Are you sure you wish to delete this Fire Information?")});
    QVERIFY(window->isVisible());
    // Nothing is written before the save.
    QCOMPARE(rows(QStringLiteral("HUMANFACTORS")), 1);
    click("bbCancel");
    QCOMPARE(rows(QStringLiteral("FIRESPECIFICS")), 1);
    for (const QString& list : lists)
        QVERIFY2(rows(list) == 1, qPrintable(list));
    // The audit row for the deletion is written when Delete is confirmed and stays even though
    // Cancel undid the deletion.
    QCOMPARE(auditTrail(), (QStringList{QStringLiteral("View/Edit Fire Form"),
                                        QStringLiteral("Deleted Fire Form")}));
    // The lists are back in the data module too.
    QCOMPARE(dm->tqHumanFactors.recordCount(), 1);
}

// Answers No first and Yes second. The refusal must leave no trace in the audit trail, and after
// the confirmed delete OK removes the fire row and all six lists.
void FireTest::deleteThenOkRemovesEverything()
{
    open(QStringLiteral("type=111;") + fullRecord);
    show();
    ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::No);
    click("bbDelete");
    // Still only the row from opening the window.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("View/Edit Fire Form")});
    answers.queue(QMessageBox::Yes);
    click("bbDelete");
    click("bbOK");
    QVERIFY(!window->isVisible());
    QCOMPARE(rows(QStringLiteral("FIRESPECIFICS")), 0);
    for (const QString& list : lists)
        QVERIFY2(rows(list) == 0, qPrintable(list));
    // One deletion row, from the confirmed click: the later OK adds none of its own.
    QCOMPARE(auditTrail(), (QStringList{QStringLiteral("View/Edit Fire Form"),
                                        QStringLiteral("Deleted Fire Form")}));
}

// The save is all or nothing: when the fire row is refused, no list row may be stored, and
// everything typed must stay pending so that a later OK can write it without typing again.
void FireTest::failedSaveKeepsEverythingPending()
{
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    typePassingEntries();
    // Another workstation stores the exposure's fire row meanwhile: this one's is refused.
    tdb->exec(QStringLiteral("INSERT INTO FIRESPECIFICS (ID, HEATSOURCE) VALUES (%1, '99')")
                  .arg(stored.id));
    click("bbOK");
    QCOMPARE(texts().size(), 1);
    // Only the start of the text is compared, so that whatever follows it may vary.
    QVERIFY(texts().at(0).startsWith(
        QStringLiteral("A database error has occurred.\n\rCannot commit incident updates.")));
    QVERIFY(window->isVisible());
    // The 99 of the other workstation is untouched; the 12 typed here has not overwritten it.
    QCOMPARE(stored1(QStringLiteral("FIRESPECIFICS"), QStringLiteral("HEATSOURCE")),
             QStringLiteral("99"));
    // The none codes were due with this save, so their absence shows that nothing was stored in
    // part.
    QCOMPARE(rows(QStringLiteral("HUMANFACTORS")), 0);

    // Once the other row is gone, the next OK writes everything once.
    tdb->exec(QStringLiteral("DELETE FROM FIRESPECIFICS WHERE ID = %1").arg(stored.id));
    // Drops the error message, so the next check sees only what the second OK shows.
    answers.clear();
    click("bbOK");
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(stored1(QStringLiteral("FIRESPECIFICS"), QStringLiteral("HEATSOURCE")),
             QStringLiteral("12"));
    // A single N: the failed attempt has left no second none code to be written along with this
    // one.
    QCOMPARE(stored1(QStringLiteral("HUMANFACTORS"), QStringLiteral("CODE")), QStringLiteral("N"));
}

// Works on the data module alone, with no window. Deleting the incident has to take the fire row
// and the rows of all six lists with it.
void FireTest::incidentDeleteTakesTheFireRows()
{
    open(QStringLiteral("type=111;") + fullRecord);
    dm->tqFireSpecifics.open();
    dm->DeleteIncident();
    QCOMPARE(rows(QStringLiteral("FIRESPECIFICS")), 0);
    for (const QString& list : lists)
        QVERIFY2(rows(list) == 0, qPrintable(list));
}

// Combines two kinds of record with four buttons, eight rows in all, such as "new, sbHeatSource".
// The buttons cover both pickers that fill lists and buttons that set a single code, since each of
// them could otherwise put data back on a deleted record.
void FireTest::picksAfterDeleteAreRefused_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("button");
    // A stored record, and a new one whose Delete only drops it.
    for (const auto& [name, record] :
         {std::pair{"stored", fullRecord}, std::pair{"new", QString()}}) {
        for (const char* button :
             {"sbFactorsPick", "sbOnSiteMaterialsPick", "sbEquipmentType", "sbHeatSource"})
            QTest::addRow("%s, %s", name, button) << record << QString::fromLatin1(button);
    }
}

// After a confirmed Delete no picker or code browser may open; a message explains the choice
// between OK and Cancel instead. The deletion itself must stay pending and still be saved by OK.
void FireTest::picksAfterDeleteAreRefused()
{
    QFETCH(QString, record);
    QFETCH(QString, button);
    open(QStringLiteral("type=111;") + record);
    show();
    ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::Yes);
    click("bbDelete");
    bool opened = false;
    // This handler is expected to run out unused. Should a dialog open after all, it is noted and
    // closed at once, so the test fails instead of hanging.
    ModalDriver::onNextModal(
        [&opened](QWidget* picker) {
            opened = true;
            qobject_cast<QDialog*>(picker)->reject();
        },
        300);
    click(qPrintable(button));
    // Waits until the handler has lapsed; only then does the flag below prove that no dialog came
    // up.
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(!opened);
    // The question asked by Delete and the refusal, in that order.
    QCOMPARE(texts().size(), 2);
    QCOMPARE(texts().at(1), QStringLiteral("This Fire Information has been deleted: OK saves the "
                                           "deletion, Cancel brings it back."));

    // The deletion still saves: OK closes and every row is gone.
    click("bbOK");
    QVERIFY(!window->isVisible());
    // OK adds no message: the required entries are not checked for a deleted record, not even for
    // the new one that never had them.
    QCOMPARE(texts().size(), 2);
    QCOMPARE(rows(QStringLiteral("FIRESPECIFICS")), 0);
    for (const QString& list : lists)
        QVERIFY2(rows(list) == 0, qPrintable(list));
}

// Checks the size the layout asks for, the size the window opens with, and the framed size against
// the real screen. The fixed limit is 1264 x 760, which is 1280 x 800 less the room for a frame,
// so the result does not depend on the screen the test runs on.
void FireTest::theWindowFitsTheScreen()
{
    open(QStringLiteral("type=111;") + fullRecord);
    show();
    // The window's real size and frame are dependable only once the platform has put it on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // With a frame's room on a 1280 x 800 screen, and on the screen it is shown on.
    const QSize hint = window->sizeHint();
    QVERIFY2(hint.width() <= 1280 - 16 && hint.height() <= 800 - 40,
             qPrintable(QStringLiteral("%1 x %2").arg(hint.width()).arg(hint.height())));
    // Opened no larger than a 1280 x 800 screen allows with a frame, however tall this one is:
    // a window as tall as a taller screen lost its bottom row under its panels and title bar.
    const QSize opened = window->size();
    QVERIFY2(
        opened.width() <= 1280 - 16 && opened.height() <= 800 - 40,
        qPrintable(QStringLiteral("opens at %1 x %2").arg(opened.width()).arg(opened.height())));
    // The available area leaves out space taken by panels, so it is compared with the frame
    // geometry, which includes the title bar and borders.
    const QRect screen = window->screen()->availableGeometry();
    const QSize framed = window->frameGeometry().size();
    QVERIFY2(framed.width() <= screen.width() && framed.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2 on %3 x %4, at least %5 x %6")
                            .arg(framed.width())
                            .arg(framed.height())
                            .arg(screen.width())
                            .arg(screen.height())
                            .arg(window->minimumSizeHint().width())
                            .arg(window->minimumSizeHint().height())));
    // Each page scrolls instead of squeezing its contents.
    for (int page = 0; page < 2; ++page) {
        child<QTabWidget>("pcFire")->setCurrentIndex(page);
        auto* area = child<QScrollArea>(page == 0 ? "saFireBE" : "saFireFH");
        QVERIFY(area);
        // Lets the layout of the page just brought to the front run before its sizes are read.
        QCoreApplication::processEvents();
        // Content at least as large as its own minimum shows that the scroll area lets it overflow
        // and scroll; a smaller size would mean that it was squeezed to fit.
        QVERIFY(area->widget()->height() >= area->widget()->minimumSizeHint().height());
        QVERIFY(area->widget()->width() >= area->widget()->minimumSizeHint().width());
    }
}

#include "tst_fire.moc"
FIRE_TEST_MAIN(FireTest)
