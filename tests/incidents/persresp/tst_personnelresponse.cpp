// The crew of an apparatus through the launcher the apparatus window uses. Picked members
// are stored at once with attendance ticked, a member already on an apparatus of the
// incident is refused by his number while the others are added, a Cancel or an empty pick
// adds nothing, the picker gets the apparatus as company only with "use company" on. The
// member window stores the actions when the picker closes and the attendance by OK, stays
// open with the change pending when the save fails and writes it once on the next OK. A
// deleted member takes his actions along; the crew delete works by keys, in the caller's
// transaction, also when the unit and a member are gone from their lists. Two workstations:
// the list's Delete goes only over the member and his actions as the list showed them, so a
// member another workstation (B) changed, gave an action or deleted while the question was
// up is refused with "The record was changed or deleted by another user." and B's rows stay
// (an action B added used to go by the cascade).
#include "core/app/TUserPref.h"
#include "incidents/persresp/TdmPersonnelResponse.h"
#include "incidents/persresp/TfmPersonnelResponse.h"
#include "incidents/persresp/TfmSelectPersonnelResp.h"
#include "incidents/persresp/TPersRespForm.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <memory>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The same numbers stand as plain text in the data rows, such as "502:3", "501:1" and the INSERT
// with (501, 900, 7990, '12'), so a changed constant needs those strings changed with it.
constexpr int engine = 501;
constexpr int truck = 502;
const QString fdid = QStringLiteral("12345");

// The id is both PERSONNEL.ID and the key the picker hands back, while the number is the
// PERSONNELNO that a refusal quotes. The NAME row of a member gets 100 + id as its key, so SMITH
// is 101.
struct Member {
    int id;
    const char* number;
    const char* first;
    const char* last;
};
// Key order and name order differ: BROWN is member 2 but comes before SMITH, member 1, in the crew
// list. Tests that act on member 1 therefore have to locate him first.
const Member members[] = {
    {1, "1234", "JOSEPH", "SMITH"}, {2, "2345", "ANNA", "BROWN"}, {3, "3456", "MARK", "ADAMS"}};

// Takes the member's number and not his key: picking key 3 is refused with "3456" in the text.
QString assigned(const char* number)
{
    return QStringLiteral("Personnel Member %1 has been assigned to another Apparatus.")
        .arg(QLatin1String(number));
}

// What the crew list asked the picker with.
struct PickerCall {
    QString fdid;
    QString shift;
    QString company;
    QDate date;
    int runs = 0;
};

} // namespace

class PersonnelResponseTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void insertAddsPickedMembers_data();
    void insertAddsPickedMembers();
    void pickerPresets_data();
    void pickerPresets();
    void actionsStoredWhenPickerCloses();
    void attendanceStoredByOkAfterAFailure();
    void deleteTakesTheActions_data();
    void deleteTakesTheActions();
    void deleteWhileAnotherWorkstationSaves_data();
    void deleteWhileAnotherWorkstationSaves();
    void doubleClickOpensTheMember();
    void crewDeleteByKeys();
    void crewDeleteOverAnotherUsersChange_data();
    void crewDeleteOverAnotherUsersChange();
    void countAndApparatusTest();

private:
    // Writes the rows past the form, so the INCIDENTVERIFIED row from init() stays and verified()
    // still gives 1 before the step under test. Callers hand out a PERSRESPNO that differs from
    // row to row, also between engine and truck, because actionsOf() and the SQL in the data rows
    // select by that number alone.
    void addCrew(int apparatusNo, int personnelId, int persRespNo, const QStringList& codes = {})
    {
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO, "
                           "PERSONNELID, ATTENDFLAG) VALUES (%1, %2, %3, %4, 1)")
                .arg(incident.id)
                .arg(apparatusNo)
                .arg(persRespNo)
                .arg(personnelId));
        // ACTIONID rises with each code, so actionsOf(), which sorts by it, gives the codes back
        // in the order they were passed.
        for (const QString& code : codes)
            fixture.tdb->exec(
                QStringLiteral("INSERT INTO PERSONNELACTIONTAKEN (APPARATUSNO, PERSRESPNO, "
                               "ACTIONID, CODE) VALUES (%1, %2, %3, '%4')")
                    .arg(apparatusNo)
                    .arg(persRespNo)
                    .arg(++actionId)
                    .arg(code));
    }
    // "PERSONNELID|ATTENDFLAG" of each crew row of the apparatus.
    QStringList crew(int apparatusNo)
    {
        // Sorting by member makes the result independent of the order in which members were
        // picked: 1, 3, 2 with 3 refused reads the same as 1, 2.
        return test::rowsAsText(fixture.tdb->db(),
                                QStringLiteral("SELECT PERSONNELID, ATTENDFLAG FROM "
                                               "PERSONNELRESPONSE WHERE ID = %1 AND "
                                               "APPARATUSNO = %2 ORDER BY PERSONNELID")
                                    .arg(incident.id)
                                    .arg(apparatusNo));
    }
    QStringList actionsOf(int persRespNo)
    {
        return test::rowsAsText(fixture.tdb->db(),
                                QStringLiteral("SELECT CODE FROM PERSONNELACTIONTAKEN "
                                               "WHERE PERSRESPNO = %1 ORDER BY ACTIONID")
                                    .arg(persRespNo));
    }
    // init() stores one row, so 1 means the incident still counts as audited and 0 means a save
    // took the mark away.
    int verified()
    {
        return fixture.tdb
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED WHERE ID = %1")
                         .arg(incident.id))
            .toInt();
    }
    void prepare(TPersRespForm& form, int apparatusNo = engine)
    {
        form.IncidentId = incident.id;
        form.ApparatusNo = apparatusNo;
        form.ApparatusId = QStringLiteral("E1");
        form.FDID = fdid;
        form.Shift = QStringLiteral("B");
        // The time of day is there so that pickerPresets can check the day by itself: it expects 2
        // March 2026 from this value.
        form.ShiftDate = QDateTime(QDate(2026, 3, 2), QTime(7, 30));
    }
    // The data module of the engine's crew, as the crew list holds it.
    std::unique_ptr<TdmPersonnelResponse> crewModule()
    {
        // The windows work on this very object, as the tests read its pending updates after a
        // click in the window. Declare it before the window, so that it is destroyed after it.
        auto dm = std::make_unique<TdmPersonnelResponse>();
        dm->IncidentId = incident.id;
        dm->ApparatusNo = engine;
        return dm;
    }
    // The crew list shown by the launcher: the picker answers with keys (or Cancel), Insert
    // runs, then OK closes the list. What the list showed afterwards goes to shown.
    bool insertThroughLauncher(TPersRespForm& form, bool pickerOk, const QStringList& keys,
                               PickerCall& call, QStringList& shown)
    {
        // The handler has to be set before Execute(), which does not return until the list is
        // closed. It works on the caller's variables by reference, and these live until then.
        ModalDriver::onNextModal([&](QWidget* window) {
            auto* list = qobject_cast<TfmSelectPersonnelResp*>(window);
            QVERIFY(list);
            QCOMPARE(list->windowTitle(), QStringLiteral("Select Personnel Record to View"));
            // Stands in for the personnel browser: it notes the presets, fills Selected and
            // returns true for OK. On Cancel it empties Selected even if keys were passed.
            list->RunPicker = [&](TPersonnelBrowser& browser) {
                // The count is read before the assignment replaces the struct, so runs goes on
                // from 0 to 1, and a second question within one Insert would give 2.
                call = {browser.FDID, browser.Shift, browser.Company, browser.SelectedDate,
                        call.runs + 1};
                browser.Selected = pickerOk ? keys : QStringList();
                return pickerOk;
            };
            list->bkAdd()->click();
            // Read between Insert and OK, so these are the rows the user sees right after the
            // pick, without opening the list again.
            shown = test::TestRows::ofModel(*list->dbgData()->model());
            list->btOK()->click();
        });
        return form.Execute();
    }

    test::WindowTestFixture fixture;
    test::StoredIncident incident;
    // init() does not reset it, so the ids go on rising through the run. The rows added for the
    // other workstation use 7990 and 99999, above what this counter reaches, and so sort after a
    // member's own actions.
    int actionId = 7000;
};

void PersonnelResponseTest::init()
{
    // The fixture comes first because its database takes the rows that follow, and the incident
    // comes before the apparatus rows because they need its id.
    fixture.start();
    incident = test::IncidentFixture().store(QStringLiteral("type=111"));
    for (const Member& m : members) {
        fixture.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES "
                                         "(%1, '%2', '%3')")
                              .arg(100 + m.id)
                              .arg(QLatin1String(m.first), QLatin1String(m.last)));
        fixture.tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, "
                                         "STATUSCDE) VALUES (%1, '%2', '%3', %4, '1')")
                              .arg(m.id)
                              .arg(fdid, QLatin1String(m.number))
                              .arg(100 + m.id));
    }
    // E1 alone gets a UNITS row. The truck's T1 stands only in APPARATUSRESPONSE, which is enough
    // here because the crew lists opened are the engine's.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO UNITS (VEHICLE_ID, UNIT_DESC, FDID) VALUES ('E1', "
                       "'Engine one', '%1')")
            .arg(fdid));
    for (auto [number, unit] : {std::pair{engine, "E1"}, std::pair{truck, "T1"}})
        fixture.tdb->exec(QStringLiteral("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, "
                                         "APPARATUSID) VALUES (%1, %2, '%3', '%4')")
                              .arg(incident.id)
                              .arg(number)
                              .arg(fdid, QLatin1String(unit)));
    fixture.tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                                     "CURRENT_TIMESTAMP)")
                          .arg(incident.id));
}

void PersonnelResponseTest::cleanup()
{
    // A handler still waiting means that a test expected a window that did not open. Without this
    // check it could answer a window of the next test.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

void PersonnelResponseTest::insertAddsPickedMembers_data()
{
    QTest::addColumn<QStringList>("existing"); // "apparatus:member"
    QTest::addColumn<bool>("pickerOk");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("engineCrew");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("two members") << QStringList{} << true << QStringList{"1", "2"}
                                 << QStringList{"1|1", "2|1"} << QStringList{};
    // The refused member stands in the middle of the pick: 1 is added, 3 is refused because he
    // rides the truck, and 2 must still be added after the message.
    QTest::newRow("one rides the truck")
        << QStringList{"502:3"} << true << QStringList{"1", "3", "2"} << QStringList{"1|1", "2|1"}
        << QStringList{assigned("3456")};
    // The engine's own member is refused with the same text as one from another apparatus, and the
    // crew stays at one row instead of getting him twice.
    QTest::newRow("already on this engine") << QStringList{"501:1"} << true << QStringList{"1"}
                                            << QStringList{"1|1"} << QStringList{assigned("1234")};
    QTest::newRow("picker cancelled")
        << QStringList{} << false << QStringList{"1"} << QStringList{} << QStringList{};
    QTest::newRow("OK with nothing selected")
        << QStringList{} << true << QStringList{} << QStringList{} << QStringList{};
}

void PersonnelResponseTest::insertAddsPickedMembers()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, pickerOk);
    QFETCH(QStringList, picked);
    QFETCH(QStringList, engineCrew);
    QFETCH(QStringList, messages);
    int persRespNo = 800;
    // A row such as "502:3" is split at the colon into apparatus 502 and member 3, and gets
    // PERSRESPNO 801, the first after 800.
    for (const QString& row : existing)
        addCrew(row.section(QLatin1Char(':'), 0, 0).toInt(),
                row.section(QLatin1Char(':'), 1, 1).toInt(), ++persRespNo);
    // Taken before Insert so that the last check can tell a grown crew from one that was there
    // already: "two members" goes from 0 to 2 and loses the audit mark, "already on this engine"
    // stays at 1 and keeps it.
    const int before = static_cast<int>(crew(engine).size());
    const QStringList truckBefore = crew(truck);
    TPersRespForm form;
    prepare(form);
    PickerCall call;
    QStringList shown;

    QVERIFY(insertThroughLauncher(form, pickerOk, picked, call, shown));

    QCOMPARE(call.runs, 1);
    QCOMPARE(crew(engine), engineCrew);
    QCOMPARE(crew(truck), truckBefore);
    QCOMPARE(shown.size(), engineCrew.size());
    QStringList texts = fixture.texts();
    QCOMPARE(texts, messages);
    // A member added is a change after the audit.
    QCOMPARE(verified(), engineCrew.size() > before ? 0 : 1);
}

void PersonnelResponseTest::pickerPresets_data()
{
    QTest::addColumn<bool>("useCompany");
    QTest::addColumn<QString>("company");
    QTest::newRow("use company off") << false << QString();
    QTest::newRow("use company on") << true << QStringLiteral("E1");
}

void PersonnelResponseTest::pickerPresets()
{
    QFETCH(bool, useCompany);
    QFETCH(QString, company);
    TUserPref::Values prefs;
    prefs.useCompany = useCompany;
    // The form has no member for this preference in these tests, so it has to be stored before the
    // launcher runs. The company expected with it on is the ApparatusId that prepare() sets.
    TUserPref::Write(TUserPref::Compose(prefs));
    TPersRespForm form;
    prepare(form);
    PickerCall call;
    QStringList shown;

    QVERIFY(insertThroughLauncher(form, false, {}, call, shown));

    QCOMPARE(call.company, company);
    QCOMPARE(call.fdid, fdid);
    QCOMPARE(call.shift, QStringLiteral("B"));
    QCOMPARE(call.date, QDate(2026, 3, 2));
}

// Code 86 is there from the start and goes with the click on ExAllBtn. The four codes are then
// included out of order, 12, 10, 81, 11, and come back as 10, 11, 12, 81 by ACTIONID, so they are
// numbered in the order of the codes and not of the clicks.
void PersonnelResponseTest::actionsStoredWhenPickerCloses()
{
    addCrew(engine, 1, 900, {QStringLiteral("86")});
    const auto dm = crewModule();
    // The detail window shows the row the view stands on, so the view must be open before the
    // window is built. With one member stored, that row is his.
    dm->tqViewPersInc.open();
    TfmPersonnelResponse detail(*dm);
    detail.show();
    QString caption;
    ModalDriver::onNextModal([&caption](QWidget* picker) {
        caption = picker->windowTitle();
        ModalDriver::click(picker, QStringLiteral("ExAllBtn"));
        test::includeCodes(picker, {QStringLiteral("12"), QStringLiteral("10"),
                                    QStringLiteral("81"), QStringLiteral("11")});
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });

    ModalDriver::click(&detail, QStringLiteral("btActions"));

    QCOMPARE(caption, QStringLiteral("Select Personnel Actions Taken Dialog"));
    QCOMPARE(actionsOf(900), (QStringList{"10", "11", "12", "81"}));
    QCOMPARE(
        test::TestRows::ofModel(*detail.findChild<DBGrid*>(QStringLiteral("dbgActions"))->model()),
        (QStringList{"Fire control or extinguishment, other",
                     "Extinguishment by fire service personnel", "Salvage & overhaul",
                     "Incident command"}));
    // The audit mark is gone before any OK in the member window: storing the actions is a change
    // by itself.
    QCOMPARE(verified(), 0);
    // Stored already: the window's Cancel leaves them.
    ModalDriver::click(&detail, QStringLiteral("btCancel"));
    QCOMPARE(actionsOf(900).size(), 4);
    QVERIFY(fixture.answers->shown().isEmpty());
}

void PersonnelResponseTest::attendanceStoredByOkAfterAFailure()
{
    addCrew(engine, 1, 900);
    // Here the table is only made ready for refusals. They start with refuse() and the table's
    // name further down, and stop with refuse() and an empty name.
    test::TestRefusals::add(*fixture.tdb, {QStringLiteral("PERSONNELRESPONSE")});
    const auto dm = crewModule();
    dm->tqViewPersInc.open();
    TfmPersonnelResponse detail(*dm);
    detail.show();
    auto* attended = detail.findChild<QCheckBox*>(QStringLiteral("cbAttended"));
    QVERIFY(attended->isChecked());
    QCOMPARE(detail.findChild<QLineEdit*>(QStringLiteral("edPersonnelNo"))->text(),
             QStringLiteral("1234"));
    // The click turns the stored 1 into a pending 0. While the table refuses the update, the
    // database still gives "1|1".
    attended->click();
    test::TestRefusals::refuse(*fixture.tdb, QStringLiteral("PERSONNELRESPONSE"));

    ModalDriver::click(&detail, QStringLiteral("btOK"));

    // After the refused save four things must hold together: the window is open, the change is
    // still pending, one message was shown, and the audit mark is untouched because nothing was
    // stored.
    QVERIFY(detail.isVisible());
    QCOMPARE(crew(engine), QStringList{"1|1"});
    QVERIFY(dm->tqPersonnelResp.updatesPending());
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY(
        fixture.answers->shown().first().text.startsWith(TdmPersonnelResponse::ResponseFailure));
    QCOMPARE(verified(), 1);

    test::TestRefusals::refuse(*fixture.tdb, QString());
    // The box is not touched again, so the stored "1|0" can only come from the change kept since
    // the first OK.
    ModalDriver::click(&detail, QStringLiteral("btOK"));

    QVERIFY(!detail.isVisible());
    QCOMPARE(detail.result(), int(QDialog::Accepted));
    QCOMPARE(crew(engine), QStringList{"1|0"});
    QVERIFY(!dm->tqPersonnelResp.updatesPending());
    QCOMPARE(verified(), 0);
}

void PersonnelResponseTest::deleteTakesTheActions_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("engineCrew");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"2|1"};
    QTest::newRow("no") << int(QMessageBox::No) << QStringList{"1|1", "2|1"};
}

void PersonnelResponseTest::deleteTakesTheActions()
{
    QFETCH(int, answer);
    QFETCH(QStringList, engineCrew);
    addCrew(engine, 1, 900, {QStringLiteral("10"), QStringLiteral("11")});
    addCrew(engine, 2, 901, {QStringLiteral("12")});
    const auto dm = crewModule();
    TfmSelectPersonnelResp list(*dm);
    list.show();
    // The list stands in name order with BROWN first, so without this step the delete could hit
    // member 2 instead of member 1.
    QVERIFY(dm->tqViewPersInc.locate(QStringLiteral("PERSONNELID"), 1));
    // The answer has to be in the queue before the click, because the question comes up and is
    // answered inside it.
    fixture.answers->queue(QMessageBox::StandardButton(answer));

    list.bkDelete()->click();

    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Are you sure you wish to delete this Personnel Response Record?"));
    QCOMPARE(crew(engine), engineCrew);
    // One crew row left means the answer was Yes and member 1 took his two actions along. With No,
    // both rows and both actions stay.
    QCOMPARE(actionsOf(900).size(), engineCrew.size() == 1 ? 0 : 2);
    QCOMPARE(actionsOf(901), QStringList{"12"});
    QCOMPARE(test::TestRows::ofModel(*list.dbgData()->model()).size(), engineCrew.size());
    TPersRespForm form;
    prepare(form);
    QCOMPARE(form.CountPersRespRecords(), engineCrew.size());
}

void PersonnelResponseTest::deleteWhileAnotherWorkstationSaves_data()
{
    QTest::addColumn<QString>("bSaves"); // empty: nothing meanwhile
    QTest::newRow("nothing meanwhile") << QString();
    QTest::newRow("B changed the member's attendance")
        << "UPDATE PERSONNELRESPONSE SET ATTENDFLAG = 0 WHERE PERSRESPNO = 900";
    QTest::newRow("B added an action")
        << "INSERT INTO PERSONNELACTIONTAKEN (APPARATUSNO, PERSRESPNO, ACTIONID, CODE) VALUES "
           "(501, 900, 7990, '12')";
    QTest::newRow("B changed an action")
        << "UPDATE PERSONNELACTIONTAKEN SET CODE = '12' WHERE PERSRESPNO = 900";
    QTest::newRow("B deleted the member") << "DELETE FROM PERSONNELRESPONSE WHERE PERSRESPNO = 900";
}

void PersonnelResponseTest::deleteWhileAnotherWorkstationSaves()
{
    QFETCH(QString, bSaves);
    addCrew(engine, 1, 900, {QStringLiteral("10")});
    addCrew(engine, 2, 901, {QStringLiteral("11")});
    const auto dm = crewModule();
    TfmSelectPersonnelResp list(*dm);
    list.show();
    QVERIFY(dm->tqViewPersInc.locate(QStringLiteral("PERSONNELID"), 1));
    // A second connection gives the other workstation transactions of its own, so its change is
    // committed independently of the list's delete.
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // Puts both tables into one result, crew rows marked R and actions marked A, so that a single
    // comparison shows a lost or changed row in either.
    const QString rows = QStringLiteral(
        "SELECT 'R', PERSRESPNO, ATTENDFLAG FROM PERSONNELRESPONSE UNION ALL SELECT 'A', "
        "ACTIONID, CODE FROM PERSONNELACTIONTAKEN ORDER BY 1, 2");
    const QStringList bLeft = test::ChangeWhileAsked::otherSavesWhileAsked(
        *fixture.answers, *other, bSaves, rows, [&] { list.bkDelete()->click(); });
    const QList<MessageRequest> shown = fixture.answers->shown();
    if (bSaves.isEmpty()) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(crew(engine), QStringList{"2|1"});
        QCOMPARE(actionsOf(900), QStringList());
        return;
    }
    // The first message is the question and the second the refusal. Only its end is compared, as
    // the text may begin with the name of the data set.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.last().text.endsWith(UpdateSql::recordChangedText()),
             qPrintable(shown.last().text));
    QCOMPARE(test::rowsAsText(*other, rows), bLeft);
}

void PersonnelResponseTest::doubleClickOpensTheMember()
{
    addCrew(engine, 1, 900);
    addCrew(engine, 2, 901);
    const auto dm = crewModule();
    TfmSelectPersonnelResp list(*dm);
    list.show();
    // The columns are number, last name, first name and a fourth one that is empty here, hence the
    // bar at the end.
    QCOMPARE(test::TestRows::ofModel(*list.dbgData()->model()),
             (QStringList{"2345|BROWN|ANNA|", "1234|SMITH|JOSEPH|"}));
    QVERIFY(dm->tqViewPersInc.locate(QStringLiteral("PERSONNELID"), 1));
    QString caption;
    QString number;
    ModalDriver::onNextModal([&](QWidget* detail) {
        caption = detail->windowTitle();
        number = detail->findChild<QLineEdit*>(QStringLiteral("edPersonnelNo"))->text();
        // The box is changed before Cancel so that there is something to throw away. Without the
        // click, the unchanged crew would prove nothing.
        detail->findChild<QCheckBox*>(QStringLiteral("cbAttended"))->click();
        ModalDriver::click(detail, QStringLiteral("btCancel"));
    });

    list.dbgDataDblClick();

    QCOMPARE(caption, QStringLiteral("Personnel Response Form"));
    QCOMPARE(number, QStringLiteral("1234"));
    // Cancel stored nothing; the list is read again.
    QCOMPARE(crew(engine), (QStringList{"1|1", "2|1"}));
    QVERIFY(!dm->tqPersonnelResp.isOpen());
    QCOMPARE(list.dbgData()->model()->rowCount(), 2);
}

void PersonnelResponseTest::crewDeleteByKeys()
{
    addCrew(engine, 1, 900, {QStringLiteral("10")});
    addCrew(engine, 2, 901, {QStringLiteral("12")});
    addCrew(truck, 3, 902, {QStringLiteral("11")});
    // The unit and one member are gone from their lists: the views no longer join them.
    fixture.tdb->exec(QStringLiteral("DELETE FROM UNITS"));
    fixture.tdb->exec(QStringLiteral("DELETE FROM PERSONNEL WHERE ID = 2"));
    TPersRespForm form;

    {
        // Inside the apparatus delete's transaction: its rollback keeps the crew.
        Transaction transaction(fixture.tdb->db());
        // The block ends without a commit, which rolls the delete back. Had the call committed by
        // itself, the two crew rows would be missing in the next check.
        form.DeletePersRespRecord(incident.id, engine);
    }
    QCOMPARE(crew(engine).size(), 2);

    form.DeletePersRespRecord(incident.id, engine);

    // prepare() was not called on this form, so both values can only have been set by the delete
    // call.
    QCOMPARE(form.IncidentId, incident.id);
    QCOMPARE(form.ApparatusNo, engine);
    QVERIFY(crew(engine).isEmpty());
    QVERIFY(actionsOf(900).isEmpty());
    QVERIFY(actionsOf(901).isEmpty());
    QCOMPARE(crew(truck), QStringList{"3|1"});
    QCOMPARE(actionsOf(902), QStringList{"11"});
}

void PersonnelResponseTest::crewDeleteOverAnotherUsersChange_data()
{
    // Another workstation's statement, committed between the read and the delete.
    QTest::addColumn<QString>("interference");
    QTest::addColumn<QString>("lost"); // the message; empty: the crew is deleted
    QTest::addColumn<QStringList>("crewAfter");
    QTest::addColumn<QStringList>("actionsAfter"); // of PERSRESPNO 900

    // The part before the colon is the data set that noticed the change, so a row also tells
    // whether the crew or the actions were found to differ.
    const QString crewChanged =
        QStringLiteral("tqPersonnelResp: The record was changed or deleted by another user.");
    const QString actionChanged =
        QStringLiteral("tqPersRespAction: The record was changed or deleted by another user.");
    const QStringList bothMembers{"1|1", "2|1"};
    QTest::newRow("B changed a crew row")
        << "UPDATE PERSONNELRESPONSE SET ATTENDFLAG = 0 WHERE PERSRESPNO = 901" << crewChanged
        << QStringList{"1|1", "2|0"} << QStringList{"10"};
    QTest::newRow("B deleted a crew row") << "DELETE FROM PERSONNELRESPONSE WHERE PERSRESPNO = 901"
                                          << crewChanged << QStringList{"1|1"} << QStringList{"10"};
    // Copies the incident and apparatus from row 900 and adds member 3 as 903. The rows read
    // earlier are unchanged, and the delete is refused all the same because the crew has grown.
    QTest::newRow("B added a crew member")
        << "INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO, PERSONNELID, ATTENDFLAG) "
           "SELECT ID, APPARATUSNO, 903, 3, 1 FROM PERSONNELRESPONSE WHERE PERSRESPNO = 900"
        << crewChanged << QStringList{"1|1", "2|1", "3|1"} << QStringList{"10"};
    QTest::newRow("B changed an action")
        << "UPDATE PERSONNELACTIONTAKEN SET CODE = '99' WHERE PERSRESPNO = 900" << actionChanged
        << bothMembers << QStringList{"99"};
    QTest::newRow("B added an action")
        << "INSERT INTO PERSONNELACTIONTAKEN (APPARATUSNO, PERSRESPNO, ACTIONID, CODE) VALUES "
           "(501, 900, 99999, '12')"
        << actionChanged << bothMembers << QStringList{"10", "12"};
    QTest::newRow("no interference") << QString() << QString() << QStringList() << QStringList();
}

void PersonnelResponseTest::crewDeleteOverAnotherUsersChange()
{
    QFETCH(QString, interference);
    QFETCH(QString, lost);
    addCrew(engine, 1, 900, {QStringLiteral("10")});
    addCrew(engine, 2, 901);
    addCrew(truck, 3, 902, {QStringLiteral("11")});
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    TPersRespForm form;
    // The order makes the test: the form reads the crew, the other workstation commits, then the
    // delete runs against what was read. Reading after the interference would leave nothing to
    // refuse.
    form.ReadPersRespRecords(incident.id, engine);
    if (!interference.isEmpty())
        other->run([&](fb::TransactionHandle& t) { other->attachment().execute(t, interference); });

    // Stays empty when nothing is thrown, so the one comparison with lost covers both the refusals
    // and the row without interference.
    QString error;
    try {
        form.DeletePersRespRecord(incident.id, engine);
    } catch (const DatabaseError& e) {
        error = e.message();
    }
    QCOMPARE(error, lost);
    QTEST(crew(engine), "crewAfter");
    QTEST(actionsOf(900), "actionsAfter");
    QCOMPARE(crew(truck), QStringList{"3|1"});
    // A refused delete must also close the transaction it opened, or the next save on this
    // connection would run inside it.
    QVERIFY(!fixture.tdb->db().inTransaction());
}

void PersonnelResponseTest::countAndApparatusTest()
{
    addCrew(engine, 1, 900);
    addCrew(engine, 2, 901);
    TPersRespForm form;
    prepare(form);
    QCOMPARE(form.CountPersRespRecords(), 2);
    QVERIFY(form.HasApparatusRecord());
    // The truck has no crew but has its row from init(), so the count is 0 while the apparatus is
    // found. Number 599 is not stored at all.
    form.ApparatusNo = truck;
    QCOMPARE(form.CountPersRespRecords(), 0);
    QVERIFY(form.HasApparatusRecord());
    form.ApparatusNo = 599;
    QVERIFY(!form.HasApparatusRecord());
}

// The .moc file has to be included after this because the class with Q_OBJECT is declared in a
// .cpp file and not in a header.
FIRE_TEST_MAIN(PersonnelResponseTest)
#include "tst_personnelresponse.moc"
