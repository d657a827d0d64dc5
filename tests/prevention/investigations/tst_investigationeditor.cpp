// The investigation editor: the trees with their numbered nodes and menus, the frames of the
// selection, referrals and remarks stored under a new investigation (they used to be stored
// under a number no investigation had once Cancel dropped it), deletes by key that now ask
// first, code buttons that used to write an empty code when nothing was picked, the notes
// window, and OK walking the selection up.
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TfmFireCauseDetails.h"
#include "prevention/investigations/TframAgencyReferral.h"
#include "prevention/investigations/TframBaseInvestigation.h"
#include "prevention/investigations/TframEditWarrant.h"
#include "prevention/investigations/TFrameEvidence.h"
#include "prevention/investigations/TframIncidentInformation.h"
#include "prevention/investigations/TframInvestigationRemark.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"
#include "tests/prevention/investigations/InvestigationEditorRig.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace fire;
using Editor = TfrmArsonInvestigation;

namespace {

// Finds the action by object name, so a test names an entry without depending on its caption.
// QVERIFY returns only from this helper: a null menu or an unknown name is recorded as a failure,
// but the calling test runs on, and later mismatches in it may just be the consequence.
void trigger(QMenu* menu, const char* action)
{
    QVERIFY(menu);
    auto* item = menu->findChild<QAction*>(QLatin1String(action));
    QVERIFY2(item, action);
    item->trigger();
}

// Searches all levels below root for a widget with both the type and the object name. A miss ends
// the whole run through qFatal instead of failing one test, which is why callers chain on the
// result without a null check. root itself has to be non-null, so a caller passing editor->Frame()
// relies on a frame being shown.
template <typename T> T* child(QWidget* root, const char* name)
{
    auto* found = root->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace

// QObject has to stay the first base for moc. The rig supplies the session, the data module, the
// editor and the tree helpers that the tests share. Qt Test runs init and cleanup around every
// test and also around every data row, so rows never see each other's records.
class InvestigationEditorTest : public QObject, private test::InvestigationEditorRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void treesStartWithTheirCategories();
    void categoriesShowTheirFrames_data();
    void categoriesShowTheirFrames();
    void newReferralsAreNumberedThenNamed();
    void zipKeepsItsZeroAndFillsCityAndState();
    void referralOfNewInvestigationStoresIt();
    void cancelKeepsSubRowsAndDropsTheBase();
    void newRemarkIsStoredWithItsText();
    void deletesActOnKeysAndAskFirst_data();
    void deletesActOnKeysAndAskFirst();
    void codeButtonWritesOnlyAPickedCode_data();
    void codeButtonWritesOnlyAPickedCode();
    void causeDetailsNote();
    void additionalRemarksOpenTheNotes();
    void warrantsAndEvidenceShowTheirFrames();
    void okWalksUpOneLevelAPress_data();
    void okWalksUpOneLevelAPress();

private:
    // Gives one string per row, with columns joined by "|" and a NULL shown as "null". An empty
    // list therefore means no row, while {"null"} means a row whose field is empty; several tests
    // depend on that difference.
    QStringList stored(const char* sql) { return session->select(QString::fromLatin1(sql)); }
};

void InvestigationEditorTest::init()
{
    startRig(QStringLiteral("24-0100"), 5, QStringLiteral("OAK"));
    // runWindow is static and outlives a test, so it is emptied here as well as in cleanup; a test
    // that needs the notes window installs its own function.
    TfmFireCauseDetails::runWindow = nullptr;
}

void InvestigationEditorTest::cleanup()
{
    // The tests install lambdas that capture their locals by reference. Left in place, such a
    // function would refer to variables that ended with the test.
    TfmFireCauseDetails::runWindow = nullptr;
    endRig();
    // The global pointer to the data module has to be null once the rig is gone, otherwise the
    // next test could start on the module of this one.
    QVERIFY(!dmInvestigation);
}

void InvestigationEditorTest::treesStartWithTheirCategories()
{
    open();
    QTreeWidget* tree = editor->InvestigationTree();
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << tree->topLevelItem(i)->text(0);
    QCOMPARE(top, (QStringList{"Initial Information", "Juvenile Information", "People Involved",
                               "Personnel", "Agency Referral", "Remarks and Documentation",
                               "Additional Remarks", "Other Agency Personnel"}));
    // These three child nodes exist right after opening, without their category being selected
    // first. That is what lets other tests go straight to child(1) for Base Investigation.
    QCOMPARE(captions(category(Editor::InitialInformation)),
             (QStringList{"Incident Information", "Base Investigation", "Site Log"}));
    QCOMPARE(editor->WarrantTree()->topLevelItem(0)->text(0),
             QStringLiteral("Warrant Information"));
    QCOMPARE(editor->EvidenceTree()->topLevelItem(0)->text(0), QStringLiteral("Evidence List"));
    // Nothing is selected yet, so no frame may have been created by building the trees.
    QVERIFY(!editor->Frame());
}

// A childIndex of -1 stops at the category itself. The category numbers are positions in the first
// tree, so 4 is Agency Referral and 5 is Remarks and Documentation. An empty frame or menu name
// means that none may be there.
void InvestigationEditorTest::categoriesShowTheirFrames_data()
{
    QTest::addColumn<int>("categoryIndex");
    QTest::addColumn<int>("childIndex");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("menu");
    QTest::newRow("incident") << 0 << 0 << "TframIncidentInformation"
                              << "";
    QTest::newRow("base") << 0 << 1 << "TframBaseInvestigation"
                          << "";
    QTest::newRow("site log") << 0 << 2 << "TfraEditSiteLog"
                              << "";
    QTest::newRow("referral category") << 4 << -1 << ""
                                       << "pmReferral";
    QTest::newRow("remark category") << 5 << -1 << ""
                                     << "pmInvRemark";
    QTest::newRow("juveniles") << 1 << -1 << ""
                               << "pmJuvenile";
}

void InvestigationEditorTest::categoriesShowTheirFrames()
{
    QFETCH(int, categoryIndex);
    QFETCH(int, childIndex);
    QFETCH(QString, frame);
    QFETCH(QString, menu);
    open();
    QTreeWidgetItem* node = category(categoryIndex);
    select(node);
    if (childIndex >= 0)
        select(node->child(childIndex));
    // The class name is compared without its namespace, so the rows can hold plain names. A
    // missing frame becomes an empty string, which lets the category rows go through the same
    // comparison instead of needing a branch.
    QCOMPARE(editor->Frame() ? QString::fromLatin1(editor->Frame()->metaObject()->className())
                                   .remove(QStringLiteral("fire::"))
                             : QString(),
             frame);
    QCOMPARE(editor->InvestigationMenu() ? editor->InvestigationMenu()->objectName() : QString(),
             menu);
    // Beyond the frame's class, this row checks that it shows data: 24-0100 is the incident number
    // that init gave the rig.
    if (frame == "TframIncidentInformation")
        QCOMPARE(child<QLineEdit>(editor->Frame(), "dbeIncidentNo")->text(),
                 QStringLiteral("24-0100"));
}

// A new referral gets a provisional caption with a running number, and the name typed into its
// frame reaches the caption only when the category is selected again: "New Agency 1" becomes
// "County Police 1".
void InvestigationEditorTest::newReferralsAreNumberedThenNamed()
{
    open();
    QTreeWidgetItem* referrals = category(Editor::AgencyReferral);
    select(referrals);
    const QStringList agencies{"County Police", "State Police"};
    for (const QString& agency : agencies) {
        // The second pass starts while the first referral's frame is open, not from the category.
        // The menu at that point has to offer a new referral too, and adding one must not lose the
        // name just typed.
        trigger(editor->InvestigationMenu(), "miNewReferral");
        QVERIFY(qobject_cast<TframAgencyReferral*>(editor->Frame()));
        QTest::keyClicks(child<QLineEdit>(editor->Frame(), "dbeAgencyName"), agency);
    }
    QCOMPARE(captions(referrals), (QStringList{"New Agency 1", "New Agency 2"}));
    select(referrals);
    QCOMPARE(captions(referrals), (QStringList{"County Police 1", "State Police 2"}));
    // Ordering by AGENCYID and expecting the order of entry also checks that the keys rise as
    // referrals are added.
    QCOMPARE(stored("SELECT AGENCYNAME FROM INVAGENCYREFERRAL ORDER BY AGENCYID"), agencies);
}

// The ZIP is typed key by key, and city and state have to be filled as soon as the fifth digit is
// in, before the focus or the selection moves. 02134 would come back as 2134 if it passed through
// a number anywhere on its way to the table.
void InvestigationEditorTest::zipKeepsItsZeroAndFillsCityAndState()
{
    open();
    select(category(Editor::AgencyReferral));
    trigger(editor->InvestigationMenu(), "miNewReferral");
    QTest::keyClicks(child<QLineEdit>(editor->Frame(), "dbeZip"), QStringLiteral("02134"));
    QCOMPARE(child<QLineEdit>(editor->Frame(), "dbeCity")->text(), QStringLiteral("BOSTON"));
    QCOMPARE(child<QLineEdit>(editor->Frame(), "dbeState")->text(), QStringLiteral("MA"));
    // Moves off the referral before the table is read, so the row is expected to be stored by then
    // with the looked-up city and state, not only the typed ZIP.
    select(category(Editor::AgencyReferral));
    QCOMPARE(stored("SELECT ZIP, CITY, ST FROM INVAGENCYREFERRAL"),
             QStringList{QStringLiteral("02134|BOSTON|MA")});
}

// Adding a sub-row has to store the investigation as well. Exactly one INVESTIGATION row may
// exist, linked to the incident and numbered as the data module says, and the referral must carry
// that same number. Otherwise it would belong to no investigation.
void InvestigationEditorTest::referralOfNewInvestigationStoresIt()
{
    open(false);
    select(category(Editor::AgencyReferral));
    trigger(editor->InvestigationMenu(), "miNewReferral");
    QCOMPARE(stored("SELECT ID, INVESTIGATIONID FROM INVESTIGATION"),
             QStringList{QStringLiteral("%1|%2").arg(incident).arg(dm->InvestigationId)});
    QCOMPARE(stored("SELECT INVESTIGATIONID FROM INVAGENCYREFERRAL"),
             QStringList{QString::number(dm->InvestigationId)});
}

// Cancel has two different effects. The agency name, though typed just before, is kept with its
// referral, while the report number typed into the base record is dropped. The investigation row
// itself stays, hence one "null" instead of an empty list, because the referral still refers to
// it.
void InvestigationEditorTest::cancelKeepsSubRowsAndDropsTheBase()
{
    open(false);
    select(category(Editor::InitialInformation)->child(1));
    QTest::keyClicks(child<QLineEdit>(editor->Frame(), "dbeReportNo"), QStringLiteral("R-77"));
    select(category(Editor::AgencyReferral));
    trigger(editor->InvestigationMenu(), "miNewReferral");
    QTest::keyClicks(child<QLineEdit>(editor->Frame(), "dbeAgencyName"), QStringLiteral("ATF"));
    child<QPushButton>(editor.get(), "bbCancel")->click();
    QVERIFY(!editor->isVisible());
    QCOMPARE(stored("SELECT AGENCYNAME FROM INVAGENCYREFERRAL"), QStringList{"ATF"});
    QCOMPARE(stored("SELECT REPORTNO FROM INVESTIGATION"), QStringList{"null"});
}

void InvestigationEditorTest::newRemarkIsStoredWithItsText()
{
    open();
    QTreeWidgetItem* remarks = category(Editor::RemarksAndDocumentation);
    select(remarks);
    trigger(editor->InvestigationMenu(), "miNewInvRemark");
    // The two blanks in "Remark  1" are what a new node shows; selecting the category again
    // rebuilds the caption with one. Both spellings are compared exactly.
    QCOMPARE(captions(remarks), QStringList{"Remark  1"});
    auto* frame = qobject_cast<TframInvestigationRemark*>(editor->Frame());
    QVERIFY(frame);
    QTest::keyClicks(child<QPlainTextEdit>(frame, "dbmRemark"), QStringLiteral("Pour pattern"));
    select(remarks);
    QCOMPARE(captions(remarks), QStringList{"Remark 1"});
    // The text is kept in SYSTEMREMARKS and INVREMARKS holds just its key. The inner join returns
    // a row only if both were written and the keys agree.
    QCOMPARE(stored("SELECT S.REMARK FROM INVREMARKS R JOIN SYSTEMREMARKS S ON S.REMARKID = "
                    "R.REMARKID"),
             QStringList{"Pour pattern"});
}

void InvestigationEditorTest::deletesActOnKeysAndAskFirst_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("onCategory");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("left");
    // With the category selected there is no record to delete, so no question may appear and the
    // referral stays, even though a Yes is waiting in the queue.
    QTest::newRow("referral, category selected")
        << "referral" << true << int(QMessageBox::Yes) << "" << 1;
    QTest::newRow("referral, No") << "referral" << false << int(QMessageBox::No)
                                  << "Delete this referral?" << 1;
    QTest::newRow("referral, Yes")
        << "referral" << false << int(QMessageBox::Yes) << "Delete this referral?" << 0;
    QTest::newRow("remark, No") << "remark" << false << int(QMessageBox::No)
                                << "Delete this remark?" << 1;
    QTest::newRow("remark, Yes") << "remark" << false << int(QMessageBox::Yes)
                                 << "Delete this remark?" << 0;
}

void InvestigationEditorTest::deletesActOnKeysAndAskFirst()
{
    QFETCH(QString, kind);
    QFETCH(bool, onCategory);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(int, left);
    open();
    const bool referral = kind == "referral";
    QTreeWidgetItem* parent =
        category(referral ? Editor::AgencyReferral : Editor::RemarksAndDocumentation);
    select(parent);
    trigger(editor->InvestigationMenu(), referral ? "miNewReferral" : "miNewInvRemark");
    // A new node is left selected after it is added. Going back to the parent takes that selection
    // away, which is the case where delete has nothing to act on.
    if (onCategory)
        select(parent);
    // Clearing first leaves only the messages of the delete itself to be compared with the
    // expected question.
    session->answerer.clear();
    session->answerer.queue(QMessageBox::StandardButton(answer));
    trigger(editor->InvestigationMenu(), referral ? "miDeleteReferral" : "miDeleteInvRemark");
    QCOMPARE(session->texts(), question.isEmpty() ? QStringList() : QStringList{question});
    const QString table = referral ? "INVAGENCYREFERRAL" : "INVREMARKS";
    QCOMPARE(session->rows.count(table).toInt(), left);
    QCOMPARE(parent->childCount(), left);
    // The remark's text has to share the fate of its link row: gone after Yes, still there after
    // No. An orphaned text would not show in the tree or in INVREMARKS.
    if (!referral)
        QCOMPARE(session->rows.count(QStringLiteral("SYSTEMREMARKS")).toInt(), left);
}

void InvestigationEditorTest::codeButtonWritesOnlyAPickedCode_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("status");
    QTest::newRow("closed without a choice") << false << "9";
    QTest::newRow("code picked") << true << "3";
}

// Sets up the editor by hand instead of through open(), because the investigation needs status 9
// before it is loaded. With a non-empty start value, a browser closed without a choice can be told
// apart from one that wrote an empty code.
void InvestigationEditorTest::codeButtonWritesOnlyAPickedCode()
{
    QFETCH(bool, picked);
    QFETCH(QString, status);
    dm->IncidentId = incident;
    dm->InvestigationId = session->rows.investigation(incident, QStringLiteral("9"));
    dm->OpenInvestigation();
    editor = std::make_unique<Editor>();
    editor->show();
    QString title;
    // Stands in for the code browser and returns whether a code was picked. Without a pick it also
    // empties Code, so a button that ignored the return value would replace the 9 with nothing. It
    // captures locals by reference, so it is good only while this test runs.
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        title = browser.CodeTitle;
        browser.Code = picked ? QStringLiteral("3") : QString();
        return picked;
    };
    select(category(Editor::InitialInformation)->child(1));
    child<QToolButton>(editor->Frame(), "sbCaseStatus")->click();
    QCOMPARE(title, QStringLiteral("CASE STATUS"));
    // Checked first in the open dataset and again in the table after OK, which separates a wrong
    // write by the button from a failure to store.
    QCOMPARE(text(dm->tqInvestigation, "CASESTATUS"), status);
    // Two presses are needed: the first goes from Base Investigation up to its category, the
    // second closes the editor.
    child<QPushButton>(editor.get(), "bbOK")->click();
    child<QPushButton>(editor.get(), "bbOK")->click();
    QVERIFY(!editor->isVisible());
    QCOMPARE(stored("SELECT CASESTATUS FROM INVESTIGATION"), QStringList{status});
}

void InvestigationEditorTest::causeDetailsNote()
{
    open();
    select(category(Editor::InitialInformation)->child(1));
    auto* base = qobject_cast<TframBaseInvestigation*>(editor->Frame());
    QVERIFY(base);
    struct Step {
        QString type;
        bool deleteEnabled;
        QString typed;
        int result;
    };
    // The steps build on each other. Rejecting an untouched note leaves no row, accepting a typed
    // one stores a row, and the third opening finds it, so Delete is enabled and its result
    // removes it: 0, 1, 0 rows.
    const QList<Step> steps{{"CAUSE", false, {}, QDialog::Rejected},
                            {"CAUSE", false, "Candle near curtains", QDialog::Accepted},
                            {"CAUSE", true, {}, TfmFireCauseDetails::DeleteResult}};
    const QList<int> rowsAfter{0, 1, 0};
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        QString caption;
        bool deleteEnabled = false;
        bool deleteDefault = false;
        // Replaces the modal run of the window. What it sees is copied into locals and compared
        // after DetailsClick, because the Qt Test macros return without a value and so cannot be
        // used in a lambda that returns int.
        TfmFireCauseDetails::runWindow = [&](TfmFireCauseDetails& window) {
            window.show();
            caption = window.windowTitle();
            deleteEnabled = child<QPushButton>(&window, "bbDelete")->isEnabled();
            deleteDefault = child<QPushButton>(&window, "bbDelete")->isDefault();
            if (!step.typed.isEmpty())
                QTest::keyClicks(child<QPlainTextEdit>(&window, "dbmRemark"), step.typed);
            return step.result;
        };
        base->DetailsClick();
        QCOMPARE(caption, QStringLiteral("Fire Cause Details"));
        QCOMPARE(deleteEnabled, step.deleteEnabled);
        // Delete has to be the default button in all three steps, including the first two, where
        // it is disabled.
        QVERIFY(deleteDefault);
        QCOMPARE(session->rows.count(QStringLiteral("INVESTREMARKS")).toInt(), rowsAfter[i]);
    }
}

void InvestigationEditorTest::additionalRemarksOpenTheNotes()
{
    open();
    QString caption;
    // Has to be installed before the category is selected, since that selection alone opens the
    // window; there is no menu entry or child node in between.
    TfmFireCauseDetails::runWindow = [&](TfmFireCauseDetails& window) {
        caption = window.windowTitle();
        QTest::keyClicks(child<QPlainTextEdit>(&window, "dbmRemark"), QStringLiteral("Seen"));
        return int(QDialog::Accepted);
    };
    select(category(Editor::AdditionalRemarks));
    QCOMPARE(caption, QStringLiteral("Notes and Remarks"));
    QCOMPARE(stored("SELECT REMARKTYPE, REMARK FROM INVESTREMARKS"), QStringList{"NOTES|Seen"});
    QVERIFY(!editor->InvestigationMenu());
}

void InvestigationEditorTest::warrantsAndEvidenceShowTheirFrames()
{
    open(true);
    // The warrants are written straight to the table, after open() because they need its
    // investigation number. The tree learns of them when its top node is selected.
    session->tdb.exec(QStringLiteral("INSERT INTO INVWARRANTS (INVESTIGATIONID, WARRANTID, "
                                     "WARRANTTYPE, DATESERVED) VALUES (%1, 71, '1', "
                                     "'2024-03-03')")
                          .arg(dm->InvestigationId));
    session->tdb.exec(QStringLiteral("INSERT INTO INVWARRANTS (INVESTIGATIONID, WARRANTID, "
                                     "WARRANTTYPE, DATESERVED) VALUES (%1, 72, '1', "
                                     "'2024-01-01')")
                          .arg(dm->InvestigationId));
    QTreeWidget* tree = editor->WarrantTree();
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(captions(tree->topLevelItem(0)), (QStringList{"Warrant 1", "Warrant 2"}));
    // Warrant 71 is inserted first but served later, and 72 has to come first. The number in the
    // caption is thus a position, not the key, so code that needs the record must go through
    // NodeKey.
    QCOMPARE(Editor::NodeKey(tree->topLevelItem(0)->child(0)), QStringLiteral("72"));
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    QVERIFY(editor->findChild<TframEditWarrant*>());

    session->answerer.clear();
    session->answerer.queue(QMessageBox::Yes);
    trigger(editor->WarrantMenu(), "miRemoveWarrant");
    // The selected node was the second one, key 71. Had the delete used the position instead of
    // the key, the wrong warrant or none would be gone.
    QCOMPARE(stored("SELECT WARRANTID FROM INVWARRANTS"), QStringList{"72"});
    QCOMPARE(captions(tree->topLevelItem(0)), QStringList{"Warrant 1"});

    QTreeWidget* evidence = editor->EvidenceTree();
    // Emitting the signal directly avoids a simulated mouse click, which would need the tree laid
    // out and its row visible.
    emit evidence->itemClicked(evidence->topLevelItem(0), 0);
    QVERIFY(editor->findChild<TFrameEvidence*>());
    // findChild would still find a frame that is merely hidden or waiting for deleteLater, so the
    // warrant frame has to be really gone by now.
    QVERIFY(!editor->findChild<TframEditWarrant*>());
}

void InvestigationEditorTest::okWalksUpOneLevelAPress_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("presses");
    QTest::newRow("nothing selected") << "" << 1;
    QTest::newRow("a category") << "category" << 1;
    QTest::newRow("a referral") << "referral" << 2;
    QTest::newRow("a warrant") << "warrant" << 2;
}

// Each OK moves the selection one level up, and OK on a category or on nothing closes the editor
// with Accepted. A referral or warrant sits one level below its category and so takes two presses.
void InvestigationEditorTest::okWalksUpOneLevelAPress()
{
    QFETCH(QString, selected);
    QFETCH(int, presses);
    open();
    if (selected == "category") {
        select(category(Editor::AgencyReferral));
    } else if (selected == "referral") {
        select(category(Editor::AgencyReferral));
        trigger(editor->InvestigationMenu(), "miNewReferral");
    } else if (selected == "warrant") {
        QTreeWidget* tree = editor->WarrantTree();
        tree->setCurrentItem(tree->topLevelItem(0));
        QVERIFY(editor->WarrantMenu());
        trigger(editor->WarrantMenu(), "miNewWarrant");
        QCOMPARE(captions(tree->topLevelItem(0)), QStringList{"New Warrant 1"});
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
        QVERIFY(editor->findChild<TframEditWarrant*>());
    }
    for (int press = 1; press <= presses; ++press) {
        // Checked before every press, so an editor that closes one press too early fails here with
        // the number of that press.
        QVERIFY2(editor->isVisible(), qPrintable(QString::number(press)));
        child<QPushButton>(editor.get(), "bbOK")->click();
    }
    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    // Nothing was typed into the new warrant, so the stored type 1 is the value it starts with.
    if (selected == "warrant")
        QCOMPARE(stored("SELECT WARRANTTYPE FROM INVWARRANTS"), QStringList{"1"});
}

FIRE_TEST_MAIN(InvestigationEditorTest)
#include "tst_investigationeditor.moc"
