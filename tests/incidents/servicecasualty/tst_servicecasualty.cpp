// The fire service casualty list and window over a stored exposure: Insert (button, menu
// entry, or a double click on an empty list) and a pick start a casualty for the member
// with the incident's arrival as injury time, a cancelled or empty pick starts nothing, OK
// requires a severity while the close box saves without it, "Equipment Failure" follows
// its box, failures and a remark are saved with the casualty in one transaction (a
// refused one keeps everything pending), and Delete on the list takes the casualty with
// its failures and remarks, each with its audit row. A date and a time typed into the
// injury pickers count as typed, left or not: Escape asks over them and OK stores them.
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/servicecasualty/TfmFireServiceCasualty.h"
#include "incidents/servicecasualty/TfmServiceCasualtyGrid.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/TypedPickers.h"

#include <memory>
#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

namespace {

// Members of the department: personnel key, number, name, sex, status.
struct Member {
    // Serves as the key of both the PERSONNEL and the NAME row, and as text it is what the picker
    // hands back. The casualty does not store it.
    int id;
    // The value the casualty keeps in PERSONNEL_ID: picking key 101 stores P101.
    const char* number;
    const char* last;
    const char* first;
    // "1" is expected to check rbMale, another value rbFemale.
    const char* sex;
    // "1" is expected to check rbCareer, another value rbVolunteer.
    const char* status;
};
// The two differ in sex and in status, so between them they reach both buttons of both radio
// pairs. The delete tests also rely on HANSEN sorting before MORROW, which makes P101 the list's
// current record.
const Member members[] = {{101, "P101", "HANSEN", "ERIK", "1", "1"},
                          {102, "P102", "MORROW", "ANNA", "2", "4"}};

// What the picker answers: OK with these keys, or Cancel.
struct Pick {
    // True with no keys is a case of its own: the picker was left with OK but nobody was selected.
    bool ok;
    // Holds PERSONNEL.ID as text ("101"), not the personnel number ("P101").
    QStringList keys;
};

} // namespace

// A test stores an exposure with open(), shows the list over it with showList(), then drives the
// casualty window through inCasualty() and reads the tables back as text. open() has to come
// first, since casualties() and auditTrail() take the incident's key and number from what it
// stored. The picker is replaced by a function that answers at once, while the list, the casualty
// window and its dialogs are the program's own.
class ServiceCasualtyTest : public QObject, test::ModuleWindowHarness {
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so the guard is in place for all the windows the tests
    // open.
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();

    void insertAndPickStartACasualty_data();
    void insertAndPickStartACasualty();
    void noPickStartsNothing_data();
    void noPickStartsNothing();
    void okRequiresASeverity();
    void closeBoxSavesWithoutTheCheck();
    void equipmentFailureFollowsItsBox_data();
    void equipmentFailureFollowsItsBox();
    void failuresAndRemarkSavedWithTheCasualty();
    void failedSaveKeepsEverythingPending();
    void listDeleteTakesFailuresAndRemarks_data();
    void listDeleteTakesFailuresAndRemarks();
    void listDeleteWhileAnotherWorkstationSaves_data();
    void listDeleteWhileAnotherWorkstationSaves();
    void twoCasualtiesOfOneMember();
    void typedInjuryTimeIsTheCasualtys_data();
    void typedInjuryTimeIsTheCasualtys();

private:
    // Keeps the stored keys in the fixture: the queries filter by stored.id, the audit trail by
    // stored.incidentNo.
    void open(const QString& description) { stored = openExposure(description); }
    // Replaces any list shown before. Unless told otherwise the picker answers OK with member 101,
    // so tests that don't care who is hurt get P101.
    TfmServiceCasualtyGrid& showList(const Pick& pick = {true, {QStringLiteral("101")}})
    {
        list = std::make_unique<TfmServiceCasualtyGrid>(*dm);
        // Stands in for running the browser window. The pick is captured by value because the
        // function is called long after showList() has returned. A cancel also empties Selected,
        // so no key is left behind for the caller to read.
        list->RunPicker = [this, pick](TPersonnelBrowser& browser) {
            pickerAsked = true;
            browser.Selected = pick.ok ? pick.keys : QStringList();
            return pick.ok;
        };
        list->show();
        return *list;
    }
    // Presses something of the list that opens the casualty window; inWindow acts in it
    // once the member choice it starts with is over, and must close it.
    void inCasualty(const std::function<void()>& press, const ModalDriver::Action& inWindow,
                    bool picks = true)
    {
        // Without this reset a second call in the same test, as in twoCasualtiesOfOneMember, would
        // find the flag still set by the first pick and act in the window before its own pick was
        // over.
        pickerAsked = false;
        // Queued ahead of press(), because the press does not come back until the modal window it
        // opens is closed. With picks false the wait is skipped: opening a stored casualty asks
        // for no member, so the flag would stay false until the wait timed out.
        ModalDriver::onNextModal([this, inWindow, picks](QWidget* window) {
            // The member choice runs first.
            if (picks)
                QVERIFY(QTest::qWaitFor([this]() { return pickerAsked; }));
            inWindow(window);
        });
        press();
        // A handler still waiting here means the press opened no window, and none of the checks in
        // inWindow ran.
        QVERIFY(!ModalDriver::pending());
    }
    void pressInsert() { ModalDriver::click(list.get(), QStringLiteral("InsertBtn")); }
    // A new casualty for member 101 with a severity, saved by OK.
    void addCasualty()
    {
        // The severity is needed because OK refuses a casualty without one.
        inCasualty([this]() { pressInsert(); },
                   [](QWidget* w) {
                       ModalDriver::type(w, QStringLiteral("dbeSeverity"), QStringLiteral("1"));
                       ModalDriver::click(w, QStringLiteral("bbOK"));
                   });
    }
    // Gives one string per row with the columns joined by "|", a null column reading "null", as in
    // "P101|2|null".
    QStringList rows(const QString& sql) { return test::rowsAsText(tdb->db(), sql); }
    QStringList casualties()
    {
        // ID is the incident's key here; the casualty's own key is CASUALTYNO. The failure and
        // remark tables in turn hold that CASUALTYNO in their column named ID.
        return rows(QStringLiteral("SELECT TRIM(PERSONNEL_ID), DATETIMEOFINJURY, "
                                   "TRIM(SEVERITY) FROM SERVICE_CASUALTY_INCIDENT WHERE ID = %1 "
                                   "ORDER BY CASUALTYNO")
                        .arg(stored.id));
    }
    int count(const QString& table)
    {
        // Counts the whole table, not just the stored exposure's rows. The table name has to go
        // into the text, as SQL takes no parameter in its place.
        return tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }

    // Owns the module that the global dmFireMainPersonnel points to during a test.
    std::unique_ptr<TdmFireMainPersonnel> personnel;
    std::unique_ptr<TfmServiceCasualtyGrid> list;
    test::StoredIncident stored;
    bool pickerAsked = false;
};

// Qt Test runs init() and cleanup() around each data row, not just each test function, so a row
// finds none of the casualties of the row before it.
void ServiceCasualtyTest::init()
{
    // Comes first because the inserts below already need the test database.
    startIncidentData();
    for (const Member& m : members) {
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                                 "VALUES (%1, '%2', '%3')")
                      .arg(m.id)
                      .arg(QLatin1String(m.last), QLatin1String(m.first)));
        // The first arg() fills both places of %1, the second fills %2 to %4 in one pass. HANSEN
        // becomes (101, '12345', 'P101', 101, '1980-04-02', '1', '1'), the second 101 leading to
        // the NAME row just added.
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, DOB, SEX, "
                                 "STATUSCDE) VALUES (%1, '12345', '%2', %1, '1980-04-02', '%3', "
                                 "'%4')")
                      .arg(m.id)
                      .arg(QLatin1String(m.number), QLatin1String(m.sex), QLatin1String(m.status)));
    }
    personnel = std::make_unique<TdmFireMainPersonnel>();
    // The object is new for each test, so the global has to be pointed at it again.
    dmFireMainPersonnel = personnel.get();
}

void ServiceCasualtyTest::cleanup()
{
    // The list is built on the data module, so it goes before the incident data is taken down. In
    // a test that showed no list this does nothing.
    list.reset();
    personnel.reset();
    stopIncidentData();
}

void ServiceCasualtyTest::insertAndPickStartACasualty_data()
{
    // The object name of what is pressed; a name other than the button's or the menu entry's
    // stands for the double click.
    QTest::addColumn<QString>("via");
    // An index into members, not a personnel key.
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("audit");
    QTest::newRow("Insert button") << "InsertBtn" << 0 << "Created Service Casualty";
    QTest::newRow("Insert menu entry") << "InsertItem" << 1 << "Created Service Casualty";
    // The double click writes its own row, whatever the window started.
    QTest::newRow("double click on the empty list")
        << "DBGrid1" << 0 << "View/Edit Service Casualty";
}

// Follows one pick through to the window's fields, the stored row, the audit trail and the list
// behind it.
void ServiceCasualtyTest::insertAndPickStartACasualty()
{
    QFETCH(QString, via);
    QFETCH(int, member);
    QFETCH(QString, audit);
    const Member& m = members[member];
    // The arrival is given as a time alone and falls on the alarm's date, so the injury time
    // expected below is 2013-05-01 10:07.
    open(QStringLiteral("type=111;alarm=2013-05-01 10:00;arrival=10:07"));
    showList({true, {QString::number(m.id)}});
    // The list is empty, so there is no row to double click; the signal is emitted with an invalid
    // index instead.
    const auto press = [this, via]() {
        if (via == QLatin1String("InsertBtn"))
            pressInsert();
        else if (via == QLatin1String("InsertItem"))
            list->findChild<QAction*>(via)->trigger();
        else
            emit list->DBGrid1()->doubleClicked(QModelIndex());
    };
    // Filled in a fixed order, the three texts and then the names of the checked buttons, so one
    // comparison covers them all. For member 1 that is P102, MORROW, ANNA, rbFemale, rbVolunteer.
    // A button checked wrongly would add a name and fail it too.
    QStringList shown;
    QString dob;
    inCasualty(press, [&shown, &dob](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Fire Service Casualty"));
        for (const char* name : {"dbePersonnel", "dbeLastName", "dbeFirstName"})
            shown << w->findChild<QLineEdit*>(QLatin1String(name))->text();
        dob = w->findChild<QLineEdit*>(QStringLiteral("dbeDOB"))->text();
        for (const char* name : {"rbMale", "rbFemale", "rbCareer", "rbVolunteer"})
            if (w->findChild<QRadioButton*>(QLatin1String(name))->isChecked())
                shown << QLatin1String(name);
        ModalDriver::type(w, QStringLiteral("dbeSeverity"), QStringLiteral("2"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    const bool male = QLatin1String(m.sex) == QLatin1String("1");
    const bool career = QLatin1String(m.status) == QLatin1String("1");
    QCOMPARE(shown,
             (QStringList{QLatin1String(m.number), QLatin1String(m.last), QLatin1String(m.first),
                          male ? "rbMale" : "rbFemale", career ? "rbCareer" : "rbVolunteer"}));
    // Looks for the year alone, so the check does not hang on the format in which the field shows
    // the date.
    QVERIFY2(dob.contains(QLatin1String("1980")), qPrintable(dob));
    QCOMPARE(casualties(),
             QStringList{QLatin1String(m.number) + QStringLiteral("|2013-05-01T10:07:00.000Z|2")});
    // Comparing the whole trail also proves that no second row was written beside the expected
    // one.
    QCOMPARE(auditTrail(), QStringList{audit});
    // The list shows the member.
    QCOMPARE(dm->tqViewService.recordCount(), 1);
    QCOMPARE(dm->tqViewService.fieldByName(QStringLiteral("LAST_NAME")).asString(),
             QLatin1String(m.last));
}

// Three ways to end up without a member. Key 999 matches nobody, as init() adds just 101 and 102,
// and it is the one case that gives a message of its own.
void ServiceCasualtyTest::noPickStartsNothing_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancel in the picker") << false << QStringList{} << QString();
    QTest::newRow("nobody selected") << true << QStringList{} << QString();
    QTest::newRow("member not in the list")
        << true << QStringList{QStringLiteral("999")} << "Personnel Member not Found";
}

void ServiceCasualtyTest::noPickStartsNothing()
{
    QFETCH(bool, ok);
    QFETCH(QStringList, keys);
    QFETCH(QString, message);
    open(QStringLiteral("type=111"));
    showList({ok, keys});
    // While this lives, message boxes are answered by answers and their texts are kept for texts()
    // to read.
    ScopedAnswerer scoped(answers);
    // Starts as true so that the test fails if the handler never gets to look.
    bool started = true;
    inCasualty([this]() { pressInsert(); },
               [this, &started](QWidget* w) {
                   started = dm->tqService.isOpen() && !dm->tqService.isEmpty();
                   ModalDriver::click(w, QStringLiteral("bbOK"));
                   // Nothing to save: OK asks for a severity; the close box leaves.
                   w->close();
               });
    QVERIFY(!started);
    // The order matters: the missing member is reported when the window starts, the severity when
    // OK is clicked.
    QCOMPARE(texts(), message.isEmpty() ? QStringList{QStringLiteral("Severity type is required")}
                                        : QStringList({message, "Severity type is required"}));
    QCOMPARE(count(QStringLiteral("SERVICE_CASUALTY_INCIDENT")), 0);
    QCOMPARE(auditTrail(), QStringList{});
}

void ServiceCasualtyTest::okRequiresASeverity()
{
    open(QStringLiteral("type=111"));
    showList();
    ScopedAnswerer scoped(answers);
    // Starts as false, so a handler that did not run cannot pass for a window that stayed.
    bool stayed = false;
    inCasualty([this]() { pressInsert(); },
               [this, &stayed](QWidget* w) {
                   // Typed before the refused OK and not again afterwards: the stored "1|1" shows
                   // that the refusal kept the entry.
                   ModalDriver::type(w, QStringLiteral("dbeUsualAssignment"), QStringLiteral("1"));
                   ModalDriver::click(w, QStringLiteral("bbOK"));
                   // Two things have to hold after the refusal: the window is still open, and
                   // nothing has reached the table.
                   stayed =
                       w->isVisible() && count(QStringLiteral("SERVICE_CASUALTY_INCIDENT")) == 0;
                   ModalDriver::type(w, QStringLiteral("dbeSeverity"), QStringLiteral("1"));
                   ModalDriver::click(w, QStringLiteral("bbOK"));
               });
    QVERIFY(stayed);
    // A single text for two clicks on OK: the second one, with the severity given, asked nothing.
    QCOMPARE(texts(), QStringList{QStringLiteral("Severity type is required")});
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(USUALASSIGNMENT), TRIM(SEVERITY) FROM "
                                 "SERVICE_CASUALTY_INCIDENT")),
             QStringList{QStringLiteral("1|1")});
}

void ServiceCasualtyTest::closeBoxSavesWithoutTheCheck()
{
    open(QStringLiteral("type=111"));
    showList();
    ScopedAnswerer scoped(answers);
    inCasualty([this]() { pressInsert(); },
               [](QWidget* w) {
                   ModalDriver::type(w, QStringLiteral("dbeTakenTo"), QStringLiteral("2"));
                   w->close();
               });
    QCOMPARE(texts(), QStringList{});
    // The severity comes back as null, so the casualty was stored with the gap that OK would have
    // refused.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(PERSONNEL_ID), TRIM(TAKENTO), SEVERITY FROM "
                                 "SERVICE_CASUALTY_INCIDENT")),
             QStringList{QStringLiteral("P101|2|null")});
    // Not closed with OK: no audit row.
    QCOMPARE(auditTrail(), QStringList{});
}

void ServiceCasualtyTest::equipmentFailureFollowsItsBox_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("read with the flag 1") << 1;
    QTest::newRow("read with the flag 0") << 0;
}

// The casualty is stored along with the exposure and opened by a double click, so no member is
// picked and inCasualty() is told not to wait for one. Its stored severity lets the closing OK
// through.
void ServiceCasualtyTest::equipmentFailureFollowsItsBox()
{
    QFETCH(int, flag);
    open(QStringLiteral("type=111;SERVICE_CASUALTY_INCIDENT=PERSONNEL_ID:P101,SEVERITY:1,"
                        "PROTECTIVEEQUIPMENTFLAG:%1")
             .arg(flag));
    showList();
    QList<bool> enabled;
    inCasualty([this]() { emit list->DBGrid1()->doubleClicked(QModelIndex()); },
               [&enabled](QWidget* w) {
                   auto* button = w->findChild<QPushButton*>(QStringLiteral("bbEquipmentFailure"));
                   auto* box = w->findChild<QCheckBox*>(QStringLiteral("cbProtectiveEquipment"));
                   // Read before the first click to see the state that came from the stored flag,
                   // then after each click. Flag 1 gives true, false, true and flag 0 gives false,
                   // true, false.
                   enabled << button->isEnabled();
                   box->click();
                   enabled << button->isEnabled();
                   box->click();
                   enabled << button->isEnabled();
                   ModalDriver::click(w, QStringLiteral("bbOK"));
               },
               false);
    QCOMPARE(enabled, (QList<bool>{flag == 1, flag != 1, flag == 1}));
    // Two clicks bring the box back to where it began, yet leaving with OK still writes the audit
    // row.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("View/Edit Service Casualty")});
}

void ServiceCasualtyTest::failuresAndRemarkSavedWithTheCasualty()
{
    open(QStringLiteral("type=111"));
    showList();
    // Starts at -1, so a handler that never counted cannot be taken for an empty table.
    int failuresBeforeOk = -1;
    inCasualty(
        [this]() { pressInsert(); },
        [this, &failuresBeforeOk](QWidget* w) {
            ModalDriver::type(w, QStringLiteral("dbeSeverity"), QStringLiteral("1"));
            // The failure button is enabled only while this box is checked, so the box has to be
            // clicked before the button.
            w->findChild<QCheckBox*>(QStringLiteral("cbProtectiveEquipment"))->click();
            // Queued right before the click that opens the dialog, from inside the casualty
            // window's own handler. The click comes back when the dialog has closed, so the remark
            // dialog's handler can be queued after it without the two getting mixed up.
            ModalDriver::onNextModal([](QWidget* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Service Equipment Failure Dialog"));
                ModalDriver::click(d, QStringLiteral("sbInsert"));
                ModalDriver::type(d, QStringLiteral("dbeManufacturer"), QStringLiteral("ACME"));
                ModalDriver::type(d, QStringLiteral("dbeSerialNumber"), QStringLiteral("S-1"));
                ModalDriver::click(d, QStringLiteral("bbOK"));
            });
            ModalDriver::click(w, QStringLiteral("bbEquipmentFailure"));
            ModalDriver::onNextModal([](QWidget* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Service Remarks Dialog"));
                ModalDriver::click(d, QStringLiteral("bbAdd"));
                ModalDriver::type(d, QStringLiteral("meRemark"),
                                  QStringLiteral("  Strained back lifting hose.  "));
                ModalDriver::click(d, QStringLiteral("bbOK"));
            });
            ModalDriver::click(w, QStringLiteral("bbCasualtyRemarks"));
            // Both dialogs were left with OK by now, but their rows are still just pending; the
            // failure reaches its table with the casualty's own OK.
            failuresBeforeOk = count(QStringLiteral("SERVICE_EQUIPMENT_FAILURE"));
            ModalDriver::click(w, QStringLiteral("bbOK"));
        });
    QCOMPARE(failuresBeforeOk, 0);
    // The casualty's number is given during the save, so it is read back rather than assumed. The
    // detail rows must carry it in their ID.
    const QString no =
        tdb->scalar(QStringLiteral("SELECT CASUALTYNO FROM SERVICE_CASUALTY_INCIDENT")).toString();
    QCOMPARE(rows(QStringLiteral("SELECT ID, MANUFACTURER, SERIALNUMBER FROM "
                                 "SERVICE_EQUIPMENT_FAILURE")),
             QStringList{no + QStringLiteral("|ACME|S-1")});
    // The remark was typed with blanks at both ends and is stored without them.
    QCOMPARE(rows(QStringLiteral("SELECT ID, REMARKS FROM SERVICE_CASUALTY_REMARKS")),
             QStringList{no + QStringLiteral("|Strained back lifting hose.")});
}

void ServiceCasualtyTest::failedSaveKeepsEverythingPending()
{
    // Makes the remarks table ready to refuse writes; the refusal itself is switched on later,
    // inside the window.
    test::TestRefusals::add(*tdb, {QStringLiteral("SERVICE_CASUALTY_REMARKS")});
    open(QStringLiteral("type=111"));
    showList();
    ScopedAnswerer scoped(answers);
    QStringList afterRefusal;
    inCasualty([this]() { pressInsert(); },
               [this, &afterRefusal](QWidget* w) {
                   test::TestRefusals::refuse(*tdb, QStringLiteral("SERVICE_CASUALTY_REMARKS"));
                   ModalDriver::type(w, QStringLiteral("dbeSeverity"), QStringLiteral("1"));
                   ModalDriver::onNextModal([](QWidget* d) {
                       ModalDriver::click(d, QStringLiteral("bbAdd"));
                       ModalDriver::type(d, QStringLiteral("meRemark"),
                                         QStringLiteral("Burn on the left hand."));
                       ModalDriver::click(d, QStringLiteral("bbOK"));
                   });
                   ModalDriver::click(w, QStringLiteral("bbCasualtyRemarks"));
                   ModalDriver::click(w, QStringLiteral("bbOK"));
                   // Taken right after the refused OK: "1" for the window still open, "0" for no
                   // casualty stored, "1" for the remark still pending. The zero is what proves
                   // the single transaction, since it was the remark that was refused and the
                   // casualty went back with it.
                   afterRefusal << QString::number(w->isVisible())
                                << QString::number(
                                       count(QStringLiteral("SERVICE_CASUALTY_INCIDENT")))
                                << QString::number(dm->tqServiceRemarks.updatesPending());
                   // The close box tries again and is refused again: the window stays.
                   w->close();
                   afterRefusal << QString::number(w->isVisible());
                   // An empty table name lifts the refusal. The OK that follows has to save the
                   // same pending rows, as nothing is typed again.
                   test::TestRefusals::refuse(*tdb, QString());
                   ModalDriver::click(w, QStringLiteral("bbOK"));
               });
    QCOMPARE(afterRefusal, (QStringList{"1", "0", "1", "1"}));
    // One message for the refused OK and one for the refused close box; the last OK adds none.
    QCOMPARE(texts().size(), 2);
    QVERIFY(texts().at(0).startsWith(
        QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.")));
    QCOMPARE(count(QStringLiteral("SERVICE_CASUALTY_INCIDENT")), 1);
    QCOMPARE(rows(QStringLiteral("SELECT REMARKS FROM SERVICE_CASUALTY_REMARKS")),
             QStringList{QStringLiteral("Burn on the left hand.")});
}

void ServiceCasualtyTest::listDeleteTakesFailuresAndRemarks_data()
{
    QTest::addColumn<QString>("via");
    // Held as an int and turned back into a button when the answer is queued.
    QTest::addColumn<int>("answer");
    QTest::newRow("Delete button, Yes") << "DeleteBtn" << int(QMessageBox::Yes);
    QTest::newRow("Delete menu entry, Yes") << "DeleteItem" << int(QMessageBox::Yes);
    QTest::newRow("Delete button, No") << "DeleteBtn" << int(QMessageBox::No);
}

void ServiceCasualtyTest::listDeleteTakesFailuresAndRemarks()
{
    QFETCH(QString, via);
    QFETCH(int, answer);
    // Two casualties, the first with a failure and two remarks.
    open(QStringLiteral(
        "type=111;SERVICE_CASUALTY_INCIDENT=PERSONNEL_ID:P101;SERVICE_EQUIPMENT_FAILURE="
        "MODEL:X2;SERVICE_CASUALTY_REMARKS=REMARKS:one|REMARKS:two;"
        "SERVICE_CASUALTY_INCIDENT=PERSONNEL_ID:P102;SERVICE_CASUALTY_REMARKS=REMARKS:three"));
    showList();
    ScopedAnswerer scoped(answers);
    // Queued before the press, because the question is answered while the press is still running.
    answers.queue(QMessageBox::StandardButton(answer));
    // HANSEN is first by name.
    QCOMPARE(dm->tqViewService.fieldByName(QStringLiteral("LAST_NAME")).asString(),
             QStringLiteral("HANSEN"));
    if (via == QLatin1String("DeleteBtn"))
        ModalDriver::click(list.get(), via);
    else
        list->findChild<QAction*>(via)->trigger();
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Are you sure you wish to delete this Service Casualty Record?")});
    // After No everything must still be there. After Yes the first casualty is gone with its
    // failure and both remarks, while P102 and its remark "three" stay, so the delete did not
    // reach past the chosen casualty.
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(PERSONNEL_ID) FROM SERVICE_CASUALTY_INCIDENT "
                                 "ORDER BY PERSONNEL_ID")),
             yes ? QStringList{QStringLiteral("P102")}
                 : QStringList({QStringLiteral("P101"), QStringLiteral("P102")}));
    QCOMPARE(count(QStringLiteral("SERVICE_EQUIPMENT_FAILURE")), yes ? 0 : 1);
    QCOMPARE(
        rows(QStringLiteral("SELECT REMARKS FROM SERVICE_CASUALTY_REMARKS ORDER BY REMARKS")),
        yes ? QStringList{QStringLiteral("three")}
            : QStringList({QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")}));
    QCOMPARE(auditTrail(),
             yes ? QStringList{QStringLiteral("Deleted Service Casualty")} : QStringList{});
    QCOMPARE(dm->tqViewService.recordCount(), yes ? 1 : 2);
}

// Two workstations: the casualty goes only as the list showed it, with its failures and
// remarks; one another workstation (B) changed, added to or deleted while the question was
// up is refused with "The record was changed or deleted by another user." and B's rows stay
// (the remarks and failures used to go by the cascade unread).
void ServiceCasualtyTest::listDeleteWhileAnotherWorkstationSaves_data()
{
    QTest::addColumn<QString>("bSaves"); // empty: nothing meanwhile
    // Casualty numbers are not known beforehand, so the statement looks up the one of P101. A
    // failure's ID column holds that number.
    const QString first = QStringLiteral(
        "(SELECT CASUALTYNO FROM SERVICE_CASUALTY_INCIDENT WHERE PERSONNEL_ID = 'P101')");
    QTest::newRow("nothing meanwhile") << QString();
    QTest::newRow("B changed the casualty")
        << "UPDATE SERVICE_CASUALTY_INCIDENT SET SEVERITY = '2' WHERE PERSONNEL_ID = 'P101'";
    QTest::newRow("B added a remark")
        << "INSERT INTO SERVICE_CASUALTY_REMARKS (REMARKID, ID, REMARKS) SELECT 990, CASUALTYNO, "
           "'by B' FROM SERVICE_CASUALTY_INCIDENT WHERE PERSONNEL_ID = 'P101'";
    QTest::newRow("B changed an equipment failure")
        << "UPDATE SERVICE_EQUIPMENT_FAILURE SET MODEL = 'B7' WHERE ID = " + first;
    QTest::newRow("B deleted the casualty")
        << "DELETE FROM SERVICE_CASUALTY_INCIDENT WHERE PERSONNEL_ID = 'P101'";
}

// A's delete runs up to its question, B saves its change, and then the question is answered. What
// B left is compared with what is there afterwards.
void ServiceCasualtyTest::listDeleteWhileAnotherWorkstationSaves()
{
    QFETCH(QString, bSaves);
    open(QStringLiteral(
        "type=111;SERVICE_CASUALTY_INCIDENT=PERSONNEL_ID:P101;SERVICE_EQUIPMENT_FAILURE="
        "MODEL:X2;SERVICE_CASUALTY_REMARKS=REMARKS:one;"
        "SERVICE_CASUALTY_INCIDENT=PERSONNEL_ID:P102;SERVICE_CASUALTY_REMARKS=REMARKS:three"));
    showList();
    ScopedAnswerer scoped(answers);
    // The delete acts on the list's current record, so this makes sure it is P101, the casualty
    // that B's statements touch.
    QCOMPARE(dm->tqViewService.fieldByName(QStringLiteral("LAST_NAME")).asString(),
             QStringLiteral("HANSEN"));
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    // One picture of the three tables: the letter tells which table a row is from, a missing
    // severity reads "-", and sorting by all three columns makes two readings comparable.
    const QString all = QStringLiteral(
        "SELECT 'C', TRIM(PERSONNEL_ID), COALESCE(SEVERITY, '-') FROM SERVICE_CASUALTY_INCIDENT "
        "UNION ALL SELECT 'R', REMARKID, REMARKS FROM SERVICE_CASUALTY_REMARKS UNION ALL SELECT "
        "'F', EQUIPMENTFAILUREID, MODEL FROM SERVICE_EQUIPMENT_FAILURE ORDER BY 1, 2, 3");
    // The rows as B's save left them, read before A's delete goes on.
    const QStringList bLeft =
        test::ChangeWhileAsked::otherSavesWhileAsked(answers, *other, bSaves, all, [&] {
            ModalDriver::click(list.get(), QStringLiteral("DeleteBtn"));
        });
    // The control case: with no change by B the question is the one text, and the delete leaves
    // just P102.
    if (bSaves.isEmpty()) {
        QCOMPARE(texts().size(), 1);
        QCOMPARE(casualties().size(), 1);
        return;
    }
    // The first text is the question, the second the refusal.
    QCOMPARE(texts().size(), 2);
    QVERIFY2(texts().last().endsWith(UpdateSql::recordChangedText()), qPrintable(texts().last()));
    QCOMPARE(test::rowsAsText(*other, all), bLeft);
    QCOMPARE(auditTrail(), QStringList());
}

void ServiceCasualtyTest::twoCasualtiesOfOneMember()
{
    open(QStringLiteral("type=111"));
    showList();
    addCasualty();
    addCasualty();
    // "2|2|P101|P101" reads as two different casualty numbers in two rows, with the lowest and the
    // highest member the same. The second casualty was thus added beside the first and did not
    // overwrite it.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(DISTINCT CASUALTYNO), COUNT(*), "
                                 "MIN(PERSONNEL_ID), MAX(PERSONNEL_ID) FROM "
                                 "SERVICE_CASUALTY_INCIDENT WHERE ID = %1")
                      .arg(stored.id)),
             QStringList{QStringLiteral("2|2|P101|P101")});
    QCOMPARE(auditTrail(), (QStringList{QStringLiteral("Created Service Casualty"),
                                        QStringLiteral("Created Service Casualty")}));
}

void ServiceCasualtyTest::typedInjuryTimeIsTheCasualtys_data()
{
    // The injury time starts at the arrival, 05/01/2013.
    test::addTypedDateTimeRows(QDate(2013, 5, 1));
}

// The columns dateKeys and storedStamp come from the shared rows for typed dates, so the keys to
// type and the stamp expected of them are kept in one place.
void ServiceCasualtyTest::typedInjuryTimeIsTheCasualtys()
{
    QFETCH(QString, dateKeys);
    QFETCH(QString, storedStamp);
    open(QStringLiteral("type=111"));
    showList();
    // Stores a casualty first, so the typing below changes an injury time that is already in the
    // database.
    addCasualty();
    ScopedAnswerer scoped(answers);
    QStringList asked;
    // Starts as true: the window has to be seen closed for the test to pass.
    bool stayed = true;
    // The window saves however it closes: Escape, straight from the time just typed, asks
    // nothing and stores it (a discard question there would have saved all the same).
    inCasualty([this]() { emit list->DBGrid1()->doubleClicked(QModelIndex()); },
               [&](QWidget* w) {
                   test::typeDateAndTime(w->findChild<QDateTimeEdit*>("dtpInjuryDate"), dateKeys,
                                         w->findChild<QDateTimeEdit*>("dtpInjuryTime"),
                                         QLatin1String(test::typedTime));
                   asked = test::escapeAnswering(w, answers);
                   stayed = w->isVisible();
                   // Drops what Escape may have asked, already kept in asked, so that texts()
                   // below tells just of what came after it.
                   answers.clear();
               },
               false);
    QCOMPARE(asked, QStringList{});
    QVERIFY(!stayed);
    QCOMPARE(texts(), QStringList{});
    // The cast makes the engine write the stamp as text, such as 2013-05-01 10:07:00.0000. That is
    // exactly 24 characters, and its four decimals are why ".0000" is added to the expected stamp.
    QCOMPARE(rows(QStringLiteral("SELECT CAST(DATETIMEOFINJURY AS VARCHAR(24)) FROM "
                                 "SERVICE_CASUALTY_INCIDENT WHERE ID = %1")
                      .arg(stored.id)),
             QStringList{storedStamp + QStringLiteral(".0000")});
}

FIRE_TEST_MAIN(ServiceCasualtyTest)
#include "tst_servicecasualty.moc"
