// The structure fire window over a stored exposure: the record started or edited when it
// opens with its audit row, the confined fire, the checks of OK (each failure saved anyway,
// the window left open), a check's suggested presence that only the next OK stores, the
// floor size, no-flame-spread and dialog rules, Delete with Cancel or OK, Cancel and the
// close box dropping the changes, a failed save that keeps them pending and the code
// buttons.
#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/structure/TfmStructureFire.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Drives the structure fire window through its own widgets and compares three places where a
// change can live: the widgets, the data module's dataset and the database row. A test first
// stores an incident with open(), then builds the window with show(), then types and clicks. What
// the window holds but has not saved is read with rowValue(), what reached the database with
// storedValue(). Message boxes are answered and recorded by the scoped answerer, while modal
// dialogs are handled by a callback that has to be registered before the click that opens them.
const QString structure = QStringLiteral("FIRESTRUCTURE");

// A type "1" structure that passes checks 1 to 4 and 7 to 11, without a presence.
const QString enclosed =
    QStringLiteral("FIRESTRUCTURE=STRUCTURETYPE:1,STRUCTURESTATUS:2,STORIESABOVEGRADE:2,"
                   "STORIESBELOWGRADE:0,TOTALSQUAREFEET:1500,STORYOFFIREORIGIN:1,FIRESPREAD:4");

} // namespace

// The window, data module, test database and message answers come from the harness base, and this
// class adds the exposure under test and the readers for its row. Qt Test feeds each function
// named with _data to the function of the same name without it, one run per row.
class StructureFireTest : public QObject, test::ModuleWindowTest<TfmStructureFire> {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and around each row of a data-driven
    // one, so a row never sees the record or the window of the row before it.
    void init() { startIncidentData(); }
    void cleanup()
    {
        // The window was built on the data module, so it is destroyed first, before the incident
        // data is taken down.
        window.reset();
        stopIncidentData();
    }

    void openingAndCancel();
    void confinedFireLocksTheSpread();
    void checks_data();
    void checks();
    void suggestedPresenceIsStoredByTheNextOk_data();
    void suggestedPresenceIsStoredByTheNextOk();
    void mainFloorSizeIsOneOrTheOther();
    void noFlameSpreadEmptiesItemAndMaterial();
    void dialogButtonsFollowThePresence();
    void detectorOperationShowsItsGroups();
    void aesOperationShowsItsGroups_data();
    void aesOperationShowsItsGroups();
    void codeButtons_data();
    void codeButtons();
    void deleteThenCancelKeepsTheRow();
    void deleteThenOkRemovesTheRow();
    void closeBoxDropsTheChanges();
    void failedSaveKeepsTheWindowOpen();

private:
    // Has to come before show() and the readers below, which work on stored. A second call in one
    // test moves them all on to the new exposure.
    void open(const QString& description) { stored = openExposure(description); }
    // A second call builds the new window before the assignment destroys the old one, so for a
    // moment both exist on the same data module.
    TfmStructureFire& show()
    {
        window = std::make_unique<TfmStructureFire>(*dm);
        window->show();
        return *window;
    }
    // The column of the stored structure row; "-" when there is no row.
    QString storedValue(const char* column)
    {
        // Asks the database itself, so edits still pending in the dataset do not show up here. A
        // null column gives the text "null" and a missing row gives "-", which lets a test tell
        // the two apart. The column name is pasted into the SQL, so pass a plain column name, and
        // the cast leaves room for ten characters.
        const QStringList values = test::rowsAsText(
            tdb->db(), QStringLiteral("SELECT COALESCE(TRIM(CAST(%1 AS VARCHAR(10))), 'null') "
                                      "FROM FIRESTRUCTURE WHERE ID = %2")
                           .arg(QLatin1String(column))
                           .arg(stored.id));
        return values.isEmpty() ? QStringLiteral("-") : values.first();
    }
    int rows() { return rowsOf(QStringLiteral("FIRESTRUCTURE"), stored.id); }
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }
    // Reads the current row of the dataset, unsaved changes included. Comparing it with
    // storedValue() shows whether a change is only pending or already written.
    QString rowValue(const char* column)
    {
        return dm->tqFireStructure.fieldByName(QLatin1String(column)).asString();
    }
    // Takes an edit's text away key by key, as a user does.
    static void erase(QLineEdit* edit)
    {
        // The cursor goes to the end with nothing selected, so each Backspace removes one
        // character: "1500" takes four presses. The count is taken before the loop, which
        // therefore ends even if the edit were to refuse a key.
        edit->setFocus();
        edit->end(false);
        for (qsizetype n = edit->text().size(); n > 0; --n)
            QTest::keyClick(edit, Qt::Key_Backspace);
    }
    // Chooses the code in a lookup list as a user picks it there.
    static void chooseInList(QWidget* dialog, const char* name, Query& codes, const QString& code)
    {
        // The list shows descriptions, not codes, so the code is first turned into its description
        // and that text is looked for.
        auto* list = qobject_cast<QComboBox*>(ModalDriver::child(dialog, QLatin1String(name)));
        const QString description =
            codes.lookup(QStringLiteral("CODE"), {code}, QStringLiteral("DESCRIPTION")).toString();
        const int index = list->findText(description);
        // A failed check leaves only this helper. The calling test goes on, so a dialog opened by
        // it can still be closed by the caller.
        QVERIFY2(index >= 0, qPrintable(code));
        list->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user. It is emitted by hand so that whatever the dialog ties to a user's choice
        // runs.
        emit list->activated(index);
    }

    // Set by open(). Its id selects the structure row and its incident number selects the audit
    // trail.
    test::StoredIncident stored;
};

// Covers both ways of opening: without a stored row the dataset is in Insert with the exposure's
// ID already filled in, with a stored row it is in Edit.
void StructureFireTest::openingAndCancel()
{
    open(QStringLiteral("type=111"));
    show();
    QCOMPARE(window->windowTitle(), QStringLiteral("Structure Fire Form"));
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created Structure Fire Form")});
    QCOMPARE(dm->tqFireStructure.state(), DataSetState::Insert);
    QCOMPARE(dm->tqFireStructure.fieldByName(QStringLiteral("ID")).asInteger(), stored.id);
    // isHidden looks at the widget's own flag, so the answer does not depend on whether its
    // parents are on screen.
    QVERIFY(child<QPushButton>("bbDetectors")->isHidden());
    QVERIFY(child<QPushButton>("bbAES")->isHidden());
    QVERIFY(child<QLabel>("laConfined")->isHidden());
    type("dbeStructureType", QStringLiteral("3"));
    click("bbCancel");
    QVERIFY(!window->isVisible());
    // The row begun on opening, with the type typed into it, existed only in the dataset, so
    // Cancel leaves nothing in the table.
    QCOMPARE(rows(), 0);
    // The dataset stays open in the data module, without the dropped row.
    QVERIFY(dm->tqFireStructure.isOpen());
    QVERIFY(dm->tqFireStructure.isEmpty());

    // A stored record opens for editing.
    open(QStringLiteral("type=111;FIRESTRUCTURE=STRUCTURETYPE:3,DETECTORPRESENCE:1"));
    show();
    // The trail is read for the second incident, so the "Created" entry of the first one is not in
    // it.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("View/Edit Structure Fire Form")});
    QCOMPARE(dm->tqFireStructure.state(), DataSetState::Edit);
    QVERIFY(child<QRadioButton>("rbDetectorPresent")->isChecked());
    QVERIFY(!child<QPushButton>("bbDetectors")->isHidden());
    click("bbCancel");
}

// The stored spread is 4, but the fire record says the fire was confined to the object of origin.
// Opening the window turns the spread into 1 and locks the controls that could change it. Both
// presences are given as N so that OK is not stopped by the presence checks of a type 1 structure.
void StructureFireTest::confinedFireLocksTheSpread()
{
    open(QStringLiteral("type=111;FIRESPECIFICS=CONFINEDTOOBJECTOFORIGIN:1;") + enclosed +
         QStringLiteral(",DETECTORPRESENCE:N,AESPRESENCE:N,STORIESDAMAGEDMINOR:1"));
    show();
    ScopedAnswerer scoped(answers);
    // Already 1 in the dataset before anything is clicked. The database gets the new value only
    // through OK, as the last line of this test confirms.
    QCOMPARE(rowValue("FIRESPREAD"), QStringLiteral("1"));
    QVERIFY(!child<QLineEdit>("dbeFireSpread")->isEnabled());
    QVERIFY(!child<QComboBox>("dblcFireSpread")->isEnabled());
    QVERIFY(!child<QGroupBox>("gbFireSpread")->isEnabled());
    QVERIFY(!child<QLabel>("laConfined")->isHidden());
    QCOMPARE(child<QLabel>("laConfined")->text(), QStringLiteral("Confined to Object of Origin"));
    QCOMPARE(child<QLabel>("laConfinedSpread")->text(), QStringLiteral("1"));
    click("bbOK");
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(storedValue("FIRESPREAD"), QStringLiteral("1"));
}

// Each row gives the stored incident, the message OK must show and the widget that must have the
// focus afterwards. An empty message means that OK passes and closes the window, and an empty
// focus means that the focus is not compared. The number at the start of a row's name is that of
// the check. Type 3 rows pass checks 3 to 8 and so can reach the later ones with little data,
// while type 1 rows start from the passing record above and spoil one thing.
void StructureFireTest::checks_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Added to the type 1 rows that are not about a presence. Without it, a row for check 7 or 8
    // would stop at check 5 first.
    const QString presence = QStringLiteral(",DETECTORPRESENCE:N,AESPRESENCE:N");
    const QString type3 = QStringLiteral("type=111;FIRESTRUCTURE=STRUCTURETYPE:3,");
    QTest::newRow("1: no structure type") << "type=111;FIRESTRUCTURE=TOTALSQUAREFEET:100"
                                          << "'Structure Type' is a required field."
                                          << "dblcStructureType";
    // Nothing follows the structure type here, so the trailing comma of the prefix is cut off.
    QTest::newRow("2: no floor size")
        << type3.chopped(1)
        << "Either the 'Total Sq. Foot' OR the 'Length By Width' must be filled in."
        << "dbeTotalSqFoot";
    // The total is locked while a length is given.
    QTest::newRow("2: length without width")
        << type3 + "BUILDINGLENGTH:40"
        << "Either the 'Total Sq. Foot' OR the 'Length By Width' must be filled in." << QString();
    QTest::newRow("type 3 with nothing else passes checks 3 to 8")
        << type3 + "TOTALSQUAREFEET:1000" << QString() << QString();
    // replace() changes the string it is called on, so it works on a copy and leaves the shared
    // constant alone. The comma goes together with the entry, which keeps the list well formed.
    QTest::newRow("3: type 1 without status")
        << "type=111;" + QString(enclosed).replace("STRUCTURESTATUS:2,", "") + presence
        << "'Structure Status' is a required field."
        << "dblcBuildingStatus";
    QTest::newRow("4: type 1 without story of origin")
        << "type=111;" + QString(enclosed).replace("STORYOFFIREORIGIN:1,", "") + presence
        << "'Story of Origin' is a required field."
        << "dbeStoryOfOrigin";
    QTest::newRow("5: type 1 without detector presence")
        << "type=111;" + enclosed + ",AESPRESENCE:N"
        << "'Detector Presence' is a required field."
        << "rbDetectorUndet";
    QTest::newRow("6: type 1 without AES presence")
        << "type=111;" + enclosed + ",DETECTORPRESENCE:N"
        << "'Presence of Automatic Extinguishing Systems' is a required field."
        << "rbAESNone";
    QTest::newRow("7: type 1 without fire spread")
        << "type=111;" + QString(enclosed).replace(",FIRESPREAD:4", "") + presence
        << "'Fire Spread' is a required field for this Structure"
        << "dblcFireSpread";
    // The entry stays in the list with the value 0, which shows that zero stories above grade
    // count as no height given.
    QTest::newRow("8: type 1 without height")
        << "type=111;" + QString(enclosed).replace("STORIESABOVEGRADE:2", "STORIESABOVEGRADE:0") +
               presence
        << "'Building Height' is required for all Structures"
        << "dbeAboveGrade";
    // One minor and one significant story make 2, over the limit of 1 for this spread. With three
    // stories above grade the total is well within check 11, so the message can only come from
    // check 9.
    QTest::newRow("9: spread 2, minor 1 and significant 1")
        << type3 + "TOTALSQUAREFEET:900,FIRESPREAD:2,STORIESDAMAGEDMINOR:1,"
                   "STORIESDAMAGEDSIGNIFICANT:1,STORIESABOVEGRADE:3"
        << "'Stories Damaged' can only be 1."
        << "dbeDamagedMinor";
    QTest::newRow("9: spread 4 with 2 damaged passes")
        << type3 + "TOTALSQUAREFEET:900,FIRESPREAD:4,STORIESDAMAGEDHEAVY:2,STORIESABOVEGRADE:3"
        << QString() << QString();
    // The number of buildings comes from the fire record, not from the structure row, so this
    // check compares two tables.
    QTest::newRow("10: two buildings need spread 5")
        << "type=111;FIRESPECIFICS=NUMBERBUILDINGS:2;FIRESTRUCTURE=STRUCTURETYPE:3,"
           "TOTALSQUAREFEET:900,FIRESPREAD:4"
        << "'Fire Spread' must be \"Beyond Building\" if Fire Form reflect > 1 Building Burned."
        << "dblcFireSpread";
    QTest::newRow("10: two buildings with spread 5 pass")
        << "type=111;FIRESPECIFICS=NUMBERBUILDINGS:2;FIRESTRUCTURE=STRUCTURETYPE:3,"
           "TOTALSQUAREFEET:900,FIRESPREAD:5"
        << QString() << QString();
    // The limit is 2 above + 0 below + 1 = 3, and 2 minor + 2 heavy = 4 exceeds it. The next row
    // has 1 + 2 = 3, exactly the limit, and passes.
    QTest::newRow("11: 2 above, none below, 4 damaged")
        << type3 + "TOTALSQUAREFEET:900,FIRESPREAD:4,STORIESABOVEGRADE:2,STORIESBELOWGRADE:0,"
                   "STORIESDAMAGEDMINOR:2,STORIESDAMAGEDHEAVY:2"
        << "Total number of 'Stories Damaged' cannot exceed number of stories\n\r'Above Grade' "
           "plus the number of stories 'Below Grade' plus 1."
        << QString();
    QTest::newRow("11: 2 above, none below, 3 damaged pass")
        << type3 + "TOTALSQUAREFEET:900,FIRESPREAD:4,STORIESABOVEGRADE:2,STORIESBELOWGRADE:0,"
                   "STORIESDAMAGEDMINOR:1,STORIESDAMAGEDHEAVY:2"
        << QString() << QString();
    // Type and power are given and the operation is missing, which is enough to leave the form
    // incomplete. With an operation the next two rows get past this check: 2 asks for the
    // effectiveness, 3 for the failure reason.
    QTest::newRow("12: detectors present without their form")
        << type3 + "TOTALSQUAREFEET:900,DETECTORPRESENCE:1,DETECTORTYPE:1,DETECTORPOWER:1"
        << "The Fire Detector Form must be completed" << QString();
    QTest::newRow("13: detectors alerted without effectiveness")
        << type3 + "TOTALSQUAREFEET:900,DETECTORPRESENCE:1,DETECTORTYPE:1,DETECTORPOWER:1,"
                   "DETECTOROPERATION:2"
        << "The Detector Effectiveness Field must be completed" << QString();
    QTest::newRow("14: detectors failed without reason")
        << type3 + "TOTALSQUAREFEET:900,DETECTORPRESENCE:1,DETECTORTYPE:1,DETECTORPOWER:1,"
                   "DETECTOROPERATION:3"
        << "The Detector Failure Reason must be completed" << QString();
    // Presence 2 asks for the form just as presence 1 does. The type is given, so it is the
    // missing operation that leaves the form incomplete.
    QTest::newRow("15: partial AES without its form")
        << type3 + "TOTALSQUAREFEET:900,AESPRESENCE:2,AESTYPE:1"
        << "The 'Automated Extinguishing Systems' form must be completed." << QString();
    QTest::newRow("16: AES present, operation 1, no sprinklers")
        << type3 + "TOTALSQUAREFEET:900,AESPRESENCE:1,AESTYPE:1,AESOPERATION:1"
        << "The 'Number of Sprinklers' must be greater than 0." << QString();
    QTest::newRow("16: AES present, operation 1, 2 sprinklers pass")
        << type3 + "TOTALSQUAREFEET:900,AESPRESENCE:1,AESTYPE:1,AESOPERATION:1,NUMBERSPRINKLERS:2"
        << QString() << QString();
    QTest::newRow("17: AES failed without reason")
        << type3 + "TOTALSQUAREFEET:900,AESPRESENCE:1,AESTYPE:1,AESOPERATION:4"
        << "'The Automatic Extinguishing System Failure Reason' must be completed." << QString();
    // Operation 3 asks for neither a sprinkler count nor a failure reason, so the row gets past
    // checks 16 and 17 and reaches this one.
    QTest::newRow("18: AES present, no flame spread with an item")
        << type3 + "TOTALSQUAREFEET:900,AESPRESENCE:1,AESTYPE:1,AESOPERATION:3,NOFLAMESPREAD:1,"
                   "ITEMCONTRIBUTINGTOSPREAD:12"
        << "If 'no flame spread' checked then 'Item Contributing\n\rand 'Material Contributing' "
           "must be blank."
        << QString();
    // The same contradiction between the box and the item, but with AES presence N it is let
    // through.
    QTest::newRow("18: AES none, no flame spread with an item passes")
        << type3 + "TOTALSQUAREFEET:900,AESPRESENCE:N,NOFLAMESPREAD:1,ITEMCONTRIBUTINGTOSPREAD:12"
        << QString() << QString();
}

void StructureFireTest::checks()
{
    QFETCH(QString, incident);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    open(incident);
    show();
    ScopedAnswerer scoped(answers);
    // Something typed, saved whatever the checks find.
    type("dbeDamagedExtreme", QStringLiteral("0"));
    click("bbOK");
    // The incident rows give no value for this column, so the 0 can only come from the save. It is
    // compared before the branch on the message because the save has to happen whether or not a
    // check fails. A 0 adds nothing to the damaged stories and so cannot upset checks 9 and 11.
    QCOMPARE(storedValue("STORIESDAMAGEDEXTREME"), QStringLiteral("0"));
    if (message.isEmpty()) {
        QCOMPARE(texts(), QStringList{});
        QVERIFY(!window->isVisible());
        return;
    }
    // The whole list is compared, so a second message from the same OK would fail the test: the
    // checks stop at the first failure.
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(answers.shown().at(0).kind, MessageKind::Information);
    QVERIFY(window->isVisible());
    if (!focus.isEmpty()) {
        // The window's own focus widget is asked for, which does not need the window to be the
        // active one on the desktop. It is tested for null first because the next line uses it.
        QVERIFY(window->focusWidget());
        QCOMPARE(window->focusWidget()->objectName(), focus);
    }
}

// The choice is the radio button clicked between the first and the second OK, or empty to keep the
// suggestion. The letter is what the second OK must then store.
void StructureFireTest::suggestedPresenceIsStoredByTheNextOk_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("detector");
    QTest::newRow("suggestion kept") << QString() << "U";
    QTest::newRow("user chose None") << "rbDetectorNone"
                                     << "N";
}

// Both presences are missing, so three OKs are needed. The first stops at the detectors and
// suggests U, the second stores the detector value, stops at the AES and suggests N, and the third
// stores that N and closes the window. After each failed OK the radio button already shows the
// suggestion while the column is still null.
void StructureFireTest::suggestedPresenceIsStoredByTheNextOk()
{
    QFETCH(QString, choice);
    QFETCH(QString, detector);
    open(QStringLiteral("type=111;") + enclosed);
    show();
    ScopedAnswerer scoped(answers);
    type("dbeStoryOfOrigin", QStringLiteral("2"));
    click("bbOK");
    QCOMPARE(texts(), QStringList{QStringLiteral("'Detector Presence' is a required field.")});
    // Shown for the next try, but what the user gave is what the save stored.
    QVERIFY(child<QRadioButton>("rbDetectorUndet")->isChecked());
    QCOMPARE(storedValue("STORYOFFIREORIGIN"), QStringLiteral("2"));
    QCOMPARE(storedValue("DETECTORPRESENCE"), QStringLiteral("null"));
    if (!choice.isEmpty())
        click(qPrintable(choice));

    click("bbOK");
    // Messages pile up over the OKs of one test, so the first one is skipped here. The count
    // staying at 2 after the third OK shows that it raised none.
    QCOMPARE(texts().mid(1),
             QStringList{QStringLiteral(
                 "'Presence of Automatic Extinguishing Systems' is a required field.")});
    QCOMPARE(storedValue("DETECTORPRESENCE"), detector);
    QVERIFY(child<QRadioButton>("rbAESNone")->isChecked());
    QCOMPARE(storedValue("AESPRESENCE"), QStringLiteral("null"));

    click("bbOK");
    QCOMPARE(texts().size(), 2);
    QVERIFY(!window->isVisible());
    QCOMPARE(storedValue("AESPRESENCE"), QStringLiteral("N"));
    QCOMPARE(storedValue("DETECTORPRESENCE"), detector);
}

// The total on one side and the length and width on the other exclude each other. The test goes
// round once in each direction and checks the lock, the text and the field behind it.
void StructureFireTest::mainFloorSizeIsOneOrTheOther()
{
    // A stored row with both: the length and width are kept, the total goes.
    open(QStringLiteral(
        "type=111;FIRESTRUCTURE=TOTALSQUAREFEET:1200,BUILDINGLENGTH:40,BUILDINGWIDTH:30"));
    show();
    ScopedAnswerer scoped(answers);
    auto* total = child<QLineEdit>("dbeTotalSqFoot");
    auto* length = child<QLineEdit>("dbeLength");
    auto* width = child<QLineEdit>("dbeWidth");
    // The total is emptied on opening even though 40 by 30 gives the same 1200.
    QVERIFY(dm->tqFireStructure.fieldByName(QStringLiteral("TOTALSQUAREFEET")).isNull());
    QVERIFY(!total->isEnabled());
    QVERIFY(length->isEnabled() && width->isEnabled());

    // Emptied sides free the total; a typed total empties and locks them.
    for (QLineEdit* side : {length, width})
        erase(side);
    QVERIFY(total->isEnabled());
    type("dbeTotalSqFoot", QStringLiteral("1500"));
    QVERIFY(!length->isEnabled() && !width->isEnabled());
    QVERIFY(length->text().isEmpty() && width->text().isEmpty());
    // A locked edit takes the window's button colour as its background, and turns white again when
    // it is freed.
    QCOMPARE(length->palette().color(QPalette::Base), window->palette().color(QPalette::Button));
    QVERIFY(dm->tqFireStructure.fieldByName(QStringLiteral("BUILDINGWIDTH")).isNull());

    // Emptied again, the total frees them; a typed length empties and locks the total.
    erase(total);
    QVERIFY(length->isEnabled() && width->isEnabled());
    QCOMPARE(length->palette().color(QPalette::Base), QColor(Qt::white));
    type("dbeLength", QStringLiteral("50"));
    QVERIFY(total->text().isEmpty());
    QVERIFY(!total->isEnabled());
    type("dbeWidth", QStringLiteral("20"));
    click("bbOK");
    QCOMPARE(storedValue("TOTALSQUAREFEET"), QStringLiteral("null"));
    QCOMPARE(storedValue("BUILDINGLENGTH"), QStringLiteral("50"));
    QCOMPARE(storedValue("BUILDINGWIDTH"), QStringLiteral("20"));
}

// Ticking the box empties both the edits and their fields. The row holds the box as 1 or 0, so
// unticking leaves a 0 and not a null.
void StructureFireTest::noFlameSpreadEmptiesItemAndMaterial()
{
    open(QStringLiteral("type=111;FIRESTRUCTURE=ITEMCONTRIBUTINGTOSPREAD:12,"
                        "MATERIALCONTRIBUTINGTOSPREAD:11"));
    show();
    click("cbNoFlameSpread");
    QCOMPARE(rowValue("NOFLAMESPREAD"), QStringLiteral("1"));
    QVERIFY(dm->tqFireStructure.fieldByName(QStringLiteral("ITEMCONTRIBUTINGTOSPREAD")).isNull());
    QVERIFY(
        dm->tqFireStructure.fieldByName(QStringLiteral("MATERIALCONTRIBUTINGTOSPREAD")).isNull());
    QVERIFY(child<QLineEdit>("dbeItemContributing")->text().isEmpty());
    // Unticking leaves them as they are.
    type("dbeItemContributing", QStringLiteral("21"));
    click("cbNoFlameSpread");
    dm->tqFireStructure.updateRecord();
    QCOMPARE(rowValue("NOFLAMESPREAD"), QStringLiteral("0"));
    QCOMPARE(rowValue("ITEMCONTRIBUTINGTOSPREAD"), QStringLiteral("21"));
}

// The steps build on each other, since each click changes one presence and leaves the other as it
// was. After the second step the detectors stay at U, so their button stays hidden through the AES
// steps. The two values at the end are those of the last click in each group.
void StructureFireTest::dialogButtonsFollowThePresence()
{
    open(QStringLiteral("type=111"));
    show();
    auto* detectors = child<QPushButton>("bbDetectors");
    auto* aes = child<QPushButton>("bbAES");
    const struct {
        const char* radio;
        bool detectorsShown;
        bool aesShown;
    } steps[] = {
        {"rbDetectorPresent", true, false}, {"rbDetectorUndet", false, false},
        {"rbAESPresent", false, true},      {"rbAESUndet", false, false},
        {"rbAESPartial", false, true},      {"rbAESNone", false, false},
    };
    // The name of the radio button is the failure text, which tells which step went wrong.
    for (const auto& step : steps) {
        click(step.radio);
        QVERIFY2(detectors->isVisible() == step.detectorsShown, step.radio);
        QVERIFY2(aes->isVisible() == step.aesShown, step.radio);
    }
    QCOMPARE(rowValue("AESPRESENCE"), QStringLiteral("N"));
    QCOMPARE(rowValue("DETECTORPRESENCE"), QStringLiteral("U"));
}

void StructureFireTest::detectorOperationShowsItsGroups()
{
    open(QStringLiteral("type=111;FIRESTRUCTURE=DETECTORPRESENCE:1"));
    show();
    QString caption;
    // Both start as true, the opposite of what is expected, so a callback that never ran could not
    // pass the test.
    bool effectivenessAtFirst = true;
    bool failureAtFirst = true;
    QList<std::pair<bool, bool>> shown;
    // Registered before the click because the click does not return until the dialog is closed.
    // The callback writes to locals of this test, which are still alive while it runs.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        const auto groups = [dialog]() {
            return std::pair{
                ModalDriver::child(dialog, QStringLiteral("gbDetectorEffectiveness"))->isVisible(),
                ModalDriver::child(dialog, QStringLiteral("gbDetectorFailure"))->isVisible()};
        };
        std::tie(effectivenessAtFirst, failureAtFirst) = groups();
        for (const char* operation : {"2", "1", "3", "9"}) {
            ModalDriver::type(dialog, QStringLiteral("dbeDetectorOperation"),
                              QLatin1String(operation));
            // Leaving the edit.
            QMetaObject::invokeMethod(
                ModalDriver::child(dialog, QStringLiteral("dbeDetectorOperation")),
                "editingFinished");
            shown << groups();
        }
        ModalDriver::type(dialog, QStringLiteral("dbeDetectorType"), QStringLiteral("1"));
        ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    click("bbDetectors");
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Detectors Present"));
    // The stored row has a presence but no operation, so neither group is shown when the dialog
    // opens.
    QVERIFY(!effectivenessAtFirst && !failureAtFirst);
    // "2" then "1" leaves the effectiveness shown; "3" swaps; "9" leaves them.
    QCOMPARE(shown, (QList<std::pair<bool, bool>>{
                        {true, false}, {true, false}, {false, true}, {false, true}}));
    // Cancel only closes the dialog: what was typed stays in the row.
    QCOMPARE(rowValue("DETECTORTYPE"), QStringLiteral("1"));
    QCOMPARE(rowValue("DETECTOROPERATION"), QStringLiteral("9"));
    // The row is still the one stored at the start, with no detector type: closing the dialog
    // wrote nothing to the database.
    QCOMPARE(rows(), 1);
    QCOMPARE(storedValue("DETECTORTYPE"), QStringLiteral("null"));
}

// Operations 1 and 2 show the sprinkler group, 4 shows the failure group and 3 shows neither. The
// row with a stored 1 also proves that the group is there on opening and goes away again when 3 is
// chosen.
void StructureFireTest::aesOperationShowsItsGroups_data()
{
    QTest::addColumn<QString>("storedOperation");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("headsAtFirst");
    QTest::addColumn<bool>("heads");
    QTest::addColumn<bool>("failure");
    QTest::newRow("2 chosen") << ""
                              << "2" << false << true << false;
    QTest::newRow("1 stored, 3 chosen") << "1"
                                        << "3" << true << false << false;
    QTest::newRow("4 chosen") << ""
                              << "4" << false << false << true;
}

void StructureFireTest::aesOperationShowsItsGroups()
{
    QFETCH(QString, storedOperation);
    QFETCH(QString, chosen);
    QFETCH(bool, headsAtFirst);
    QFETCH(bool, heads);
    QFETCH(bool, failure);
    open(QStringLiteral("type=111;FIRESTRUCTURE=AESPRESENCE:2") +
         (storedOperation.isEmpty() ? QString()
                                    : QStringLiteral(",AESOPERATION:") + storedOperation));
    show();
    QString caption;
    // Each result starts as the opposite of the expected value, so it can only match if the
    // callback has set it.
    bool atFirst = !headsAtFirst;
    bool headsShown = !heads;
    bool failureShown = !failure;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        atFirst = ModalDriver::child(dialog, QStringLiteral("gbSprinklers"))->isVisible();
        chooseInList(dialog, "dblcAESOperation", dmFireCodes->tqFCAESOper, chosen);
        headsShown = ModalDriver::child(dialog, QStringLiteral("gbSprinklers"))->isVisible();
        failureShown = ModalDriver::child(dialog, QStringLiteral("gbAESFailure"))->isVisible();
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    click("bbAES");
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("AES System Present"));
    QCOMPARE(atFirst, headsAtFirst);
    QCOMPARE(headsShown, heads);
    QCOMPARE(failureShown, failure);
    QCOMPARE(rowValue("AESOPERATION"), chosen);
}

void StructureFireTest::codeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("column");
    QTest::newRow("structure type") << "sbStructureType"
                                    << "2"
                                    << "STRUCTURETYPE";
    QTest::newRow("material") << "sbMaterialContributing"
                              << "12"
                              << "MATERIALCONTRIBUTINGTOSPREAD";
}

// The button opens a code browser, and the code picked there has to land in the column that
// belongs to the button.
void StructureFireTest::codeButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(QString, column);
    open(QStringLiteral("type=111;FIRESTRUCTURE=STRUCTURETYPE:3"));
    show();
    // Posting takes the dataset out of edit, so the button has to bring it back before it can
    // write the code.
    dm->tqFireStructure.post();
    ModalDriver::onNextModal([&code](QWidget* browser) { chooseCode(browser, code); });
    click(qPrintable(button));
    QVERIFY(!ModalDriver::pending());
    // The posted row went back into edit for the code.
    QVERIFY(dm->tqFireStructure.isEditing());
    QCOMPARE(dm->tqFireStructure.fieldByName(column).asString(), code);
}

// The answer is queued before each click because the question is asked during the click. No leaves
// the row in the dataset. Yes removes it there only, so the table keeps its row until OK, and
// Cancel brings the dataset's row back.
void StructureFireTest::deleteThenCancelKeepsTheRow()
{
    open(QStringLiteral("type=111;FIRESTRUCTURE=STRUCTURETYPE:3"));
    show();
    ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::No);
    click("bbDelete");
    QVERIFY(!dm->tqFireStructure.isEmpty());
    answers.queue(QMessageBox::Yes);
    click("bbDelete");
    QCOMPARE(texts(),
             QStringList(
                 2, QStringLiteral("Are you sure you wish to delete this Structure Information?")));
    QVERIFY(window->isVisible());
    QCOMPARE(rows(), 1);
    click("bbCancel");
    QCOMPARE(rows(), 1);
    // The deletion is written to the audit trail when it is confirmed, and that entry stays even
    // though Cancel takes the deletion back.
    QCOMPARE(auditTrail(), (QStringList{QStringLiteral("View/Edit Structure Fire Form"),
                                        QStringLiteral("Deleted Structure Fire Form")}));
    QCOMPARE(dm->tqFireStructure.recordCount(), 1);
}

void StructureFireTest::deleteThenOkRemovesTheRow()
{
    // No structure type: the record's own checks would fail.
    open(QStringLiteral("type=111;FIRESTRUCTURE=STORIESABOVEGRADE:2"));
    show();
    ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::Yes);
    click("bbDelete");
    click("bbOK");
    // Only the question about deleting was shown. The missing structure type raised no message, so
    // OK does not check a record that is being deleted.
    QCOMPARE(texts().size(), 1);
    QVERIFY(!window->isVisible());
    QCOMPARE(rows(), 0);
    QCOMPARE(auditTrail(), (QStringList{QStringLiteral("View/Edit Structure Fire Form"),
                                        QStringLiteral("Deleted Structure Fire Form")}));
}

// One change is typed and one is clicked, so both kinds are pending when the window is closed. No
// question is asked, and the dataset is back at its stored values as well as the table.
void StructureFireTest::closeBoxDropsTheChanges()
{
    open(QStringLiteral("type=111;FIRESTRUCTURE=STRUCTURETYPE:3,STORYOFFIREORIGIN:1"));
    show();
    ScopedAnswerer scoped(answers);
    type("dbeStoryOfOrigin", QStringLiteral("4"));
    click("rbAESPresent");
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(texts(), QStringList{});
    QCOMPARE(storedValue("STORYOFFIREORIGIN"), QStringLiteral("1"));
    QCOMPARE(storedValue("AESPRESENCE"), QStringLiteral("null"));
    QCOMPARE(rowValue("STORYOFFIREORIGIN"), QStringLiteral("1"));
    QVERIFY(!dm->tqFireStructure.updatesPending());
}

void StructureFireTest::failedSaveKeepsTheWindowOpen()
{
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    // Type 3 with a total is enough to pass the checks, so the failure below comes from the save
    // itself.
    type("dbeStructureType", QStringLiteral("3"));
    type("dbeTotalSqFoot", QStringLiteral("800"));
    // Another workstation stores the exposure's structure row meanwhile: this one's is
    // refused.
    tdb->exec(QStringLiteral("INSERT INTO FIRESTRUCTURE (ID, STRUCTURETYPE) VALUES (%1, '5')")
                  .arg(stored.id));
    click("bbOK");
    QCOMPARE(texts().size(), 1);
    QCOMPARE(answers.shown().at(0).kind, MessageKind::Warning);
    // Only the beginning is compared, which leaves the rest of the message free.
    QVERIFY(texts().at(0).startsWith(
        QStringLiteral("A database error has occurred.\n\rCannot commit incident updates.")));
    QVERIFY(window->isVisible());
    // The refused save leaves the other workstation's 5 in place, while this window's 3 stays
    // pending in the dataset.
    QCOMPARE(storedValue("STRUCTURETYPE"), QStringLiteral("5"));
    QVERIFY(dm->tqFireStructure.updatesPending());

    // Once the other row is gone, the next OK writes the pending one.
    tdb->exec(QStringLiteral("DELETE FROM FIRESTRUCTURE WHERE ID = %1").arg(stored.id));
    // Forgets the warning, so the empty list below speaks for the second OK alone.
    answers.clear();
    click("bbOK");
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(storedValue("STRUCTURETYPE"), QStringLiteral("3"));
    QCOMPARE(storedValue("TOTALSQUAREFEET"), QStringLiteral("800"));
}

#include "tst_structurefire.moc"
// The test class is declared in a .cpp file, so its moc output is included just above. Without
// that include the class's meta-object would be missing at link time.
FIRE_TEST_MAIN(StructureFireTest)
