// Numbering a new incident as a user does it, through the input boxes: the counter moves
// even on Cancel, wrong entries give their two messages in turn, a typed number is padded
// to seven digits, and a number in use starts the next exposure, written at once with the
// copy of the last exposure (by number, so "10" follows "2") in one transaction that a
// failure leaves empty. Two workstations drawing numbers at once never get the same one, also
// when the other draws while this one's box waits.
#include "incidents/data/IncidentCounter.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TIncidentNumbering.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/SearchRowWrites.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <thread>

using namespace fire;
using test::Asked;
using test::ModalDriver;

namespace {

// The department that init stores and that the tests expect back from the numbering step in FDID
// and CurrentFDID.
const QString fdid = QStringLiteral("12345");
// Expected for an entry that is not made of digits alone: "12a" gets it, and so does "-4", which
// reads as a number but has a sign.
const QString numberMessage = QStringLiteral("'Incident Number' must be a number up to 7 digits.");
// Expected for an entry of digits that is too long, such as "12345678", and also for an accepted
// proposal that has itself grown to eight digits.
const QString lengthMessage = QStringLiteral("'Incident Number' must be no larger than 7 digits.");

} // namespace

// A test scripts the answers to the modal boxes, starts a new master row and runs
// TIncidentNumbering::MasterNewRecord on it. The result is then read from three places: the data
// module's current row, the stored tables by SQL, and the record of boxes (asked) and messages
// (answers).
class NumberingTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The database has to be there before the data module that works on it; cleanup takes them
        // down in the opposite order.
        tdb = std::make_unique<test::TestDatabase>();
        // E2 is listed before E1 on purpose: a new incident is expected at E1, so picking the
        // station that was listed first would fail numberPrompt.
        test::addDepartment(*tdb, fdid, QStringLiteral("Quellin Fire"),
                            {QStringLiteral("E2"), QStringLiteral("E1")});
        dm = std::make_unique<TdmNewFireAdmin>();
        // Qt Test runs all functions and data rows on one object, so what an earlier run recorded
        // would otherwise be counted in this one.
        answers.clear();
        asked.clear();
    }
    void cleanup()
    {
        // Waits for scripted modal steps to run out, so that none is left over to answer a box of
        // the next test.
        QTRY_VERIFY(!ModalDriver::pending());
        dm.reset();
        // The copy module outlives the data module; each test's database is a new one.
        delete dmCopyIncident;
        // The database goes last, after both modules that were used on it.
        tdb.reset();
    }

    void numberPrompt_data();
    void numberPrompt();
    void newIncidentWithoutStation();
    void numberInUseStartsNextExposure_data();
    void numberInUseStartsNextExposure();
    void cancelledExposureStartsNothing();
    void failedCopyWritesNothing();
    void twoWorkstationsDrawDifferentNumbers();
    void offerDrawnElsewhereWhileTheBoxWaits_data();
    void offerDrawnElsewhereWhileTheBoxWaits();

private:
    // A null QString stores SQL NULL, the empty counter. The UPDATE changes the SYSTEM row that is
    // already there and would not create one.
    void setCounter(const QString& value)
    {
        tdb->exec(value.isNull()
                      ? QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = NULL")
                      : QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = '%1'").arg(value));
    }
    // Returned as text so that the stored form is compared too: the counter is kept unpadded, "1"
    // and not "0000001". NULL comes back as an empty string.
    QString counter()
    {
        return tdb->scalar(QStringLiteral("SELECT INCIDENTNO FROM SYSTEM")).toString();
    }
    // Inserts the master row and runs the new-row step, the boxes answered in turn.
    void startNewIncident(const QStringList& boxAnswers)
    {
        // The answerer is in force until this method returns or throws, which covers the messages
        // shown between two boxes.
        ScopedAnswerer scoped(answers);
        // The answers have to be lined up before the step runs, because each box is modal and
        // holds up MasterNewRecord until it is closed.
        test::answerBoxes(asked, boxAnswers);
        // Cleared so that a department found here afterwards was put there by the step under test.
        dm->CurrentFDID.clear();
        dm->tqFireIncidentMaster.open();
        dm->tqFireIncidentMaster.insert();
        TIncidentNumbering::MasterNewRecord(*dm);
    }
    // Reads the data module's current row, posted or not, and not the stored table. An unset
    // column is expected to read as empty text.
    QString master(const char* column)
    {
        return dm->tqFireIncidentMaster.fieldByName(QString::fromLatin1(column)).asString();
    }
    int count(const QString& sql) { return tdb->scalar(sql).toInt(); }

    // Declared before dm, so that if cleanup does not get to it the database is still destroyed
    // after the module.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<TdmNewFireAdmin> dm;
    ScriptedAnswerer answers;
    QList<Asked> asked;
};

// In each row, offered has one entry for each box that opens. The first is the counter plus one,
// padded to seven digits; after a refused entry the box opens again with the refused text. The
// counter moves once however many boxes it takes.
void NumberingTest::numberPrompt_data()
{
    QTest::addColumn<QString>("counterBefore");  // null: empty counter
    QTest::addColumn<QStringList>("boxAnswers"); // null cancels, empty accepts the offer
    QTest::addColumn<QStringList>("offered");    // what each box showed
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("incidentNo"); // empty: no incident started
    QTest::addColumn<QString>("counterAfter");

    // An empty counter counts as 0, so 0 + 1 = 1 is offered as "0000001", while the counter itself
    // is stored as plain "1".
    QTest::newRow("empty counter, accepted")
        << QString() << QStringList{""} << QStringList{"0000001"} << QStringList{} << "0000001"
        << "1";
    QTest::newRow("cancel still moves the counter")
        << QString() << QStringList{QString()} << QStringList{"0000001"} << QStringList{} << ""
        << "1";
    QTest::newRow("counter read as a number")
        << "41" << QStringList{""} << QStringList{"0000042"} << QStringList{} << "0000042"
        << "42";
    // Text that is not a number is not an error: "x7" counts as 0, and the move to 1 replaces it.
    QTest::newRow("unreadable counter counts as 0")
        << "x7" << QStringList{""} << QStringList{"0000001"} << QStringList{} << "0000001"
        << "1";
    // The first box offers 5 + 1 = 6. "12a" brings the number message, "12345678" the length
    // message, and 77 is padded to "0000077". The counter ends at 6, not at 77: a typed number
    // does not set it.
    QTest::newRow("12a, then eight digits, then a number")
        << "5" << QStringList{"12a", "12345678", "77"} << QStringList{"0000006", "12a", "12345678"}
        << QStringList{numberMessage, lengthMessage} << "0000077"
        << "6";
    // 9999999 + 1 = 10000000 has eight digits, so even accepting the offer is refused and the same
    // text is offered again. Typing 123 gets out of it, yet the counter stays at 10000000.
    QTest::newRow("at 9999999 the proposal is too long")
        << "9999999" << QStringList{"", "123"} << QStringList{"10000000", "10000000"}
        << QStringList{lengthMessage} << "0000123"
        << "10000000";
    QTest::newRow("cancel after a message")
        << "5" << QStringList{"-4", QString()} << QStringList{"0000006", "-4"}
        << QStringList{numberMessage} << ""
        << "6";
}

void NumberingTest::numberPrompt()
{
    QFETCH(QString, counterBefore);
    QFETCH(QStringList, boxAnswers);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, messages);
    QFETCH(QString, incidentNo);
    QFETCH(QString, counterAfter);
    setCounter(counterBefore);
    startNewIncident(boxAnswers);

    QStringList shown;
    for (const Asked& a : asked) {
        QCOMPARE(a.caption, QStringLiteral("Incident Number"));
        QCOMPARE(a.prompt, QStringLiteral("Click OK or Enter the New Incident Number"));
        shown << a.offered;
    }
    // Comparing whole lists also checks how many boxes opened: one too many or too few makes the
    // lengths differ.
    QCOMPARE(shown, offered);
    QStringList texts;
    for (const MessageRequest& m : answers.shown()) {
        QCOMPARE(m.kind, MessageKind::Information);
        texts << m.text;
    }
    QCOMPARE(texts, messages);
    // Compared before the early return below, because the cancelled rows must have moved the
    // counter as well.
    QCOMPARE(counter(), counterAfter);
    QCOMPARE(master("INCIDENTNO"), incidentNo);
    // Holds after Cancel too: the step leaves the inserted row as it is, just without a number,
    // and closing it is up to the caller.
    QCOMPARE(dm->tqFireIncidentMaster.state(), DataSetState::Insert);
    if (incidentNo.isEmpty())
        return;
    // A new incident: exposure 0 of the department at its first station, not yet written.
    QCOMPARE(master("EXPOSURE"), QStringLiteral("0"));
    QCOMPARE(master("FDID"), fdid);
    QCOMPARE(master("COMPANY_ID"), QStringLiteral("E1"));
    QCOMPARE(dm->CurrentFDID, fdid);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 0);
}

void NumberingTest::newIncidentWithoutStation()
{
    // With no station there is no first one to propose, and the incident must still get its
    // number.
    tdb->exec(QStringLiteral("DELETE FROM STATION"));
    startNewIncident({""});
    QCOMPARE(master("INCIDENTNO"), QStringLiteral("0000001"));
    // Asks for null directly, since master() returns text and could not tell a null company from
    // an empty one.
    QVERIFY(dm->tqFireIncidentMaster.fieldByName(QStringLiteral("COMPANY_ID")).isNull());
}

// The rows type the number once short and once padded, "42" and "0000042"; both must find the
// stored "0000042", so padding comes before the lookup. In the second row text order would end at
// "2" and propose 3, while by number 10 is last and 11 follows.
void NumberingTest::numberInUseStartsNextExposure_data()
{
    QTest::addColumn<QStringList>("exposures"); // stored; the last one holds the copied rows
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("next");
    QTest::newRow("one exposure") << QStringList{"0"} << "42"
                                  << "1";
    QTest::newRow("10 follows 2") << QStringList{"0", "1", "10", "2"} << "0000042"
                                  << "11";
}

void NumberingTest::numberInUseStartsNextExposure()
{
    QFETCH(QStringList, exposures);
    QFETCH(QString, typed);
    QFETCH(QString, next);
    const QString number = QStringLiteral("0000042");
    // Raised before use, so the exposures get 801, 802 and so on; with four of them exposure 10 is
    // third and has ID 803.
    int id = 800;
    int sourceId = 0;
    for (const QString& exposure : exposures) {
        ++id;
        // Marks the highest exposure by number, the one the copy must be taken from: 0 when it
        // stands alone, 10 in the list of four.
        const bool last = exposure == QString::number(exposures.size() == 1 ? 0 : 10);
        // The source has incident type 111 and the others 31, 32 and 34 from their IDs, so a copy
        // of the wrong exposure shows.
        test::addExposure(*tdb, fdid, number, exposure, id,
                          last ? QStringLiteral("111") : QStringLiteral("3%1").arg(id % 100));
        // The source gets 2 aid rows, 3 actions and 4 people, the others one of each. The three
        // different counts tell both the source and the tables apart.
        test::addCopiedRows(*tdb, id, last ? 2 : 1, last ? 3 : 1, last ? 4 : 1);
        if (last)
            sourceId = id;
    }
    // E2 is not the station a plain new incident gets (E1), so finding E2 on the new exposure
    // means it came from the source.
    tdb->exec(
        QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET COMPANY_ID = 'E2' WHERE EXPOSURE = '%1'")
            .arg(exposures.size() == 1 ? "0" : "10"));
    // The first 19 characters are the date and the time to the second, as in "2024-05-01
    // 10:20:30"; the fraction is cut off. The search row check at the end compares with this form.
    const QVariant sourceAlarm = tdb->scalar(
        QStringLiteral("SELECT LEFT(CAST(ALARMDATE AS VARCHAR(24)), 19) FROM ALARM_STATISTICS "
                       "WHERE ID = %1")
            .arg(sourceId));
    // Without an alarm on the source, the last comparison would have no time to look for.
    QVERIFY(!sourceAlarm.isNull());
    // Made after the stored exposures are in and before the copy, so that the one write expected
    // at the end is the copy's own.
    const test::SearchRowWrites searchWrites(*tdb);
    // The first answer is the incident number; the empty one accepts the exposure number that the
    // second box offers.
    startNewIncident({typed, ""});

    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).caption, QStringLiteral("Exposure Number"));
    QCOMPARE(asked.at(1).prompt, QStringLiteral("Click OK or Enter the New Exposure Number"));
    QCOMPARE(asked.at(1).offered, next);

    // The master is open on the new exposure, in edit, before any window opens.
    QCOMPARE(dm->tqFireIncidentMaster.state(), DataSetState::Edit);
    QCOMPARE(master("INCIDENTNO"), number);
    QCOMPARE(master("EXPOSURE"), next);
    QCOMPARE(master("FDID"), fdid);
    QCOMPARE(master("COMPANY_ID"), QStringLiteral("E2"));
    QCOMPARE(dm->CurrentExposure, next);

    const QString where =
        QStringLiteral(" WHERE INCIDENTNO = '%1' AND EXPOSURE = '%2' AND FDID = '%3'")
            .arg(number, next, fdid);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER") + where), 1);
    const int newId =
        tdb->scalar(QStringLiteral("SELECT ID FROM FIRE_INCIDENT_BASE_INFORMATION") + where)
            .toInt();
    // A missing row would read as 0, and the source's own ID would mean that no new base row was
    // made.
    QVERIFY(newId > 0 && newId != sourceId);
    QCOMPARE(dmCopyIncident->NewId().toInt(), newId);

    // Copied columns equal the source's; the ones left out are empty.
    const auto same = [&](const QString& table, const QString& columns) {
        // The first arg call fills in the columns and the table and leaves %3 open, so one text
        // serves for both IDs below.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(columns, table);
        // A failed QCOMPARE returns from the lambda alone: the test is marked as failed but goes
        // on to compare the remaining tables.
        QCOMPARE(tdb->scalar(sql.arg(newId)).toString(), tdb->scalar(sql.arg(sourceId)).toString());
    };
    // In SQL one NULL operand makes the whole || result NULL, so the columns listed here have to
    // be filled in the source row.
    same(QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"),
         QStringLiteral(
             "LOCATION_ID || TRANSACTIONTYPE || INCIDENTTYPE || WILDLANDFLAG || MUTUALAID || "
             "SHIFT || DISTRICT || RESOURCEFORMUSED || PROPERTYLOSS || CONTENTSLOSS || "
             "PROPERTYVALUE || CONTENTSVALUE || FIRESERVICEFATALITIES || OTHERFATALITIES || "
             "FIRESERVICEINJURIES || OTHERINJURIES || DETECTORALERTEDOCCUPANTS || "
             "HAZARDOUSMATERIALSRELEASED || MIXEDPROPERTYUSE || PROPERTYUSE"));
    // Checked against a fixed value as well, because the source alone was stored with 111.
    QCOMPARE(
        tdb->scalar(QStringLiteral(
                        "SELECT INCIDENTTYPE FROM FIRE_INCIDENT_BASE_INFORMATION WHERE ID = %1")
                        .arg(newId))
            .toString(),
        QStringLiteral("111"));
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION WHERE ID = %1 "
                             "AND JURISDICTION IS NULL AND INCIDENTSTATUS IS NULL")
                  .arg(newId)),
        1);
    // The slashes keep the four dates apart, and naming them in order would show two that had
    // changed places.
    same(QStringLiteral("ALARM_STATISTICS"),
         QStringLiteral(
             "ALARMDATE || '/' || ARRIVALDATE || '/' || CONTROLLEDDATE || '/' || CLEAREDDATE"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ALARM_STATISTICS WHERE ID = %1 "
                                  "AND DISPATCHDATE IS NULL AND ENROUTEDATE IS NULL")
                       .arg(newId)),
             1);
    same(QStringLiteral("INCIDENTADDRESS"),
         QStringLiteral("CENSUSTRACT || LOCATIONTYPE || DIRECTIONS || CROSSSTREET"));
    QCOMPARE(
        count(QStringLiteral(
                  "SELECT COUNT(*) FROM INCIDENTADDRESS WHERE ID = %1 AND USNATIONALGRID IS NULL")
                  .arg(newId)),
        1);
    same(QStringLiteral("CALL_SUMMARY"),
         QStringLiteral("NOOFALARMS || RESOURCECOUNTINCMUTUALAID || NOOFSUPPRESSIONPERSONNEL || "
                        "NOOFEMSPERSONNEL || NOOFOTHERPERSONNEL || NOOFSUPPRESSIONAPPARATUS || "
                        "NOOFEMSAPPARATUS || NOOFOTHERAPPARATUS"));
    same(QStringLiteral("INCIDENTAID"),
         QStringLiteral("COUNT(*) || LIST(FDIDAID || FDIDSTATE || DEPARTMENTALINCIDENTNO, ',')"));
    // Two is the number the source was given; the other exposures have one aid row each.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTAID WHERE ID = %1").arg(newId)), 2);
    same(QStringLiteral("ACTION_TAKEN"), QStringLiteral("COUNT(*) || LIST(ACTIONTAKEN, ',')"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACTION_TAKEN WHERE ID = %1").arg(newId)),
             3);
    same(QStringLiteral("INCIDENTPEOPLE"),
         QStringLiteral("COUNT(*) || LIST(SEQUENCE || PERSONTYPE || NAME_ID || ADDRESS_ID || "
                        "PHONE_NUMBER_ID, ',')"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTPEOPLE WHERE ID = %1").arg(newId)),
             4);
    // Not copied: the approval.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTAPPR WHERE ID = %1").arg(newId)),
             0);
    // The base row of the new exposure is the data module's now.
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger(), newId);
    // The copy's search row is written once, with the copied alarm.
    QCOMPARE(searchWrites.all(), QStringList{QStringLiteral("INSERT|") + sourceAlarm.toString()});
}

void NumberingTest::cancelledExposureStartsNothing()
{
    test::addExposure(*tdb, fdid, QStringLiteral("0000042"), QStringLiteral("0"), 801);
    startNewIncident({"42", QString()});
    QCOMPARE(asked.size(), 2);
    // The number 42 was accepted in the first box, but cancelling the second one drops it from the
    // row as well.
    QCOMPARE(master("INCIDENTNO"), QString());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 1);
    // The copy module exists by now although nothing was copied; its query must not be left open.
    QVERIFY(!dmCopyIncident->tqICheck.isOpen());
}

void NumberingTest::failedCopyWritesNothing()
{
    test::addExposure(*tdb, fdid, QStringLiteral("0000042"), QStringLiteral("0"), 801);
    test::addCopiedRows(*tdb, 801, 2, 2, 2);
    // The trigger below names this exception, so it has to exist first.
    tdb->exec(QStringLiteral("CREATE EXCEPTION PEOPLE_REFUSED 'people refused'"));
    // Created after the source's rows are stored, as it would refuse those too. It lets the copy
    // get as far as the people and fail there.
    tdb->exec(QStringLiteral("CREATE TRIGGER REFUSE_PEOPLE FOR INCIDENTPEOPLE BEFORE INSERT AS "
                             "BEGIN EXCEPTION PEOPLE_REFUSED; END"));
    // The error has to reach the caller of MasterNewRecord and not be swallowed on the way.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, startNewIncident({"42", ""}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 1);
    // One row each is what the source has, so whatever the copy had inserted before the refusal
    // was rolled back.
    for (const char* table : {"FIRE_INCIDENT_BASE_INFORMATION", "ALARM_STATISTICS",
                              "INCIDENTADDRESS", "CALL_SUMMARY", "INCIDENTAPPR"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTAID")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACTION_TAKEN")), 2);
    // Nothing of the failed exposure may stay cached in the master, where a later save could write
    // it.
    QVERIFY(!dm->tqFireIncidentMaster.updatesPending());
    QVERIFY(!dmCopyIncident->tqICheck.isOpen());
}

void NumberingTest::twoWorkstationsDrawDifferentNumbers()
{
    setCounter(QStringLiteral("41"));
    // Must stay alive until the thread has been joined, since the draw on OTHER goes through this
    // second connection.
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"), 20);
    int first = 0;
    int second = 0;
    QString otherFailure;
    {
        // This workstation holds its transaction open after drawing its number.
        Transaction holding(tdb->db());
        first = IncidentCounter::Advance(QStringLiteral("FIRE"));
        // An exception leaving a std::thread ends the whole program, so it is caught here and its
        // text is checked on the main thread after the join.
        std::thread otherWorkstation([&] {
            try {
                second = IncidentCounter::Advance(QStringLiteral("OTHER"));
            } catch (const std::exception& e) {
                otherFailure = QString::fromUtf8(e.what());
            }
        });
        // Gives the other thread time to reach the counter while this transaction is still open,
        // which is the case under test.
        QThread::msleep(500);
        // The commit comes before the join: joining first would keep this transaction open for as
        // long as the other side waits for it.
        holding.commit();
        otherWorkstation.join();
    }
    // Compared first, so that a failed draw reports its own reason and not just a second number
    // that is still 0.
    QCOMPARE(otherFailure, QString());
    QCOMPARE(first, 42);
    QCOMPARE(second, 43);
    QCOMPARE(counter(), QStringLiteral("43"));
}

// Both rows start at 41 and see 42 drawn elsewhere. An accepted offer becomes the next free
// number, 43; a typed 50 is kept as it is, and the counter still goes to 43.
void NumberingTest::offerDrawnElsewhereWhileTheBoxWaits_data()
{
    QTest::addColumn<QString>("typed"); // empty accepts the offer
    QTest::addColumn<QString>("incidentNo");

    QTest::newRow("offer accepted: the next number is taken") << ""
                                                              << "0000043";
    QTest::newRow("a number typed stands") << "50"
                                           << "0000050";
}

void NumberingTest::offerDrawnElsewhereWhileTheBoxWaits()
{
    QFETCH(QString, typed);
    QFETCH(QString, incidentNo);
    setCounter(QStringLiteral("41"));
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"), 20);
    ScopedAnswerer scoped(answers);
    QString offered;
    int drawnElsewhere = 0;
    // Scripted by hand and not through startNewIncident, because the other draw has to happen
    // while the box is open. The handler is set before MasterNewRecord, which does not return
    // until the box closes.
    ModalDriver::onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        QVERIFY(box);
        // Read before anything is typed, while the box still shows the original offer.
        offered = box->textValue();
        // Another workstation's new incident takes a number meanwhile.
        drawnElsewhere = IncidentCounter::Advance(QStringLiteral("OTHER"));
        if (!typed.isEmpty()) {
            auto* edit = box->findChild<QLineEdit*>();
            // Clears the offer first, so that the typed digits replace it and are not added to it.
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, typed);
        }
        // Closes the box and lets MasterNewRecord below carry on.
        box->accept();
    });
    dm->CurrentFDID.clear();
    dm->tqFireIncidentMaster.open();
    dm->tqFireIncidentMaster.insert();
    TIncidentNumbering::MasterNewRecord(*dm);
    QCOMPARE(offered, QStringLiteral("0000042"));
    // The other workstation gets the very number this box is showing, so the offer is a preview:
    // this side draws its own number after the box has closed.
    QCOMPARE(drawnElsewhere, 42);
    QCOMPARE(master("INCIDENTNO"), incidentNo);
    QCOMPARE(counter(), QStringLiteral("43"));
}

FIRE_TEST_MAIN(NumberingTest)
#include "tst_numbering.moc"
