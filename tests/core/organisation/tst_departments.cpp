// The department window as the administrator uses it: a department and its station typed
// in and stored, phones stored as digits, Cancel writing nothing, and Delete asking first,
// refusing a department still in use and removing nothing when the database refuses.
#include "core/app/TfmLoginDialog.h"
#include "core/organisation/TdmDepartments.h"
#include "core/organisation/TfmFDID.h"
#include "platform/data/ColumnLength.h"
#include "platform/ui/Messages.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"
#include "tests/support/WorkstationRace.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// One department with two stations, another with none.
void addDepartments(test::TestDatabase& tdb)
{
    // The window opens on 11001: the delete tests press Delete without choosing a department and
    // expect this one to be meant. It is therefore the one given the stations, which name it and
    // are inserted after it.
    tdb.exec(
        QStringLiteral("INSERT INTO FDID (FDID, NAME, CITY) VALUES ('11001', 'TOWN', 'EAST')"));
    tdb.exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('11002', 'VILLAGE')"));
    tdb.exec(QStringLiteral(
        "INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E1', '11001', 'ONE')"));
    tdb.exec(QStringLiteral(
        "INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E2', '11001', 'TWO')"));
}

// Shortens the many comparisons below: each row becomes one text with its fields parted by "|",
// and a null field reads "null".
QStringList rows(test::TestDatabase& tdb, const char* sql)
{
    return test::rowsAsText(tdb.db(), QString::fromLatin1(sql));
}

// Sends single key presses, so the box handles the text as it does a user's typing, including its
// formatting and its limit on length. The cursor is put at the start, so the text goes in front of
// what the box already holds.
void typeKeys(QWidget* window, const char* name, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(ModalDriver::child(window, QString::fromLatin1(name)));
    edit->setFocus();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, text);
}

} // namespace

// Each test fills the database itself after init has started the fixture, as some need it empty.
// The rows are added before openWindow, so the window finds them when it loads.
class DepartmentsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDepartmentAndStationAreStored();
    void leavingWithoutOKWritesNothing_data();
    void leavingWithoutOKWritesNothing();
    void deleteAsksAndRefusesADepartmentInUse_data();
    void deleteAsksAndRefusesADepartmentInUse();
    void deleteRefusedByTheDatabaseRemovesNothing();
    void deleteKeepsTheStationsAnotherWorkstationWrote_data();
    void deleteKeepsTheStationsAnotherWorkstationWrote();
    void deleteCountsWhatAnotherWorkstationSaves_data();
    void deleteCountsWhatAnotherWorkstationSaves();
    void stationWithoutIdIsNamedAndKeptOpen();
    void overLongTextIsCutToItsColumn();
    void negativeCountIsRefusedByItsLabel_data();
    void negativeCountIsRefusedByItsLabel();

private:
    test::WindowTestFixture fixture;
    // Set by openWindow and made through the fixture; the test class does not delete them.
    TdmDepartments* dm = nullptr;
    TfmFDID* window = nullptr;

    void openWindow();
};

void DepartmentsTest::init()
{
    fixture.start();
}

void DepartmentsTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

void DepartmentsTest::openWindow()
{
    // The window works on the module's datasets, so the module has to be made first. Tests look
    // into dm afterwards to see whether the window still holds its rows.
    dm = &fixture.makeModule<TdmDepartments>();
    window = &fixture.makeWindow<TfmFDID>(*dm);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Enters a department and a station before either has been stored, then checks both rows and the
// login's list. The database starts empty, so each query must return exactly one row.
void DepartmentsTest::newDepartmentAndStationAreStored()
{
    openWindow();
    ModalDriver::click(window, QStringLiteral("bbInsert"));
    typeKeys(window, "dbeFDID", QStringLiteral("12345"));
    typeKeys(window, "dbeName", QStringLiteral("Harbor"));
    typeKeys(window, "dbeCity", QStringLiteral("Bay"));
    // ZIP 02110 and county 025 both begin with a zero, which would be lost if they passed through
    // a number on the way to the table.
    typeKeys(window, "dbeZip", QStringLiteral("02110"));
    typeKeys(window, "dbeCounty", QStringLiteral("025"));
    typeKeys(window, "dbeState", QStringLiteral("MA"));
    typeKeys(window, "dbePhone", QStringLiteral("1234567890"));
    // The box adds brackets and a dash to the ten digits typed. The query further down expects the
    // bare digits 1234567890, so the formatting is for display only.
    QCOMPARE(
        qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("dbePhone")))->text(),
        QStringLiteral("(123)456-7890"));

    QString stationFDID;
    // The station dialog opens while the department is still unsaved, so the 12345 it shows must
    // come from the department being edited and not from the table.
    ModalDriver::onNextModal([&stationFDID](QWidget* station) {
        stationFDID =
            qobject_cast<QLineEdit*>(ModalDriver::child(station, QStringLiteral("dbeFDID")))
                ->text();
        typeKeys(station, "dbeCompanyID", QStringLiteral("E7"));
        ModalDriver::click(station, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("bbInsertCompany"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(stationFDID, QStringLiteral("12345"));
    ModalDriver::click(window, QStringLiteral("bbOK"));

    QVERIFY(fixture.answers->shown().isEmpty());
    // The name and the city were typed in mixed case and are stored in capitals.
    QCOMPARE(rows(*fixture.tdb, "SELECT FDID, NAME, CITY, ZIP, COUNTY, STATE, PHONE FROM FDID"),
             QStringList{QStringLiteral("12345|HARBOR|BAY|02110|025|MA|1234567890")});
    // City, ZIP and county are copied from the department. Name, street, phone and paid count stay
    // null because nobody entered them, and the district is 0, meaning none.
    QCOMPARE(rows(*fixture.tdb,
                  "SELECT COMPANYID, FDID, CITY, ZIP, COUNTY, NAME, STREETNAME, PHONE, "
                  "PAID, DISTRICT FROM STATION"),
             QStringList{QStringLiteral("E7|12345|BAY|02110|025|null|null|null|null|0")});

    // The login offers the departments the window stores.
    TfmLoginDialog login;
    login.SetDatabaseName(QStringLiteral("FIRE"));
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    auto* departments =
        qobject_cast<QComboBox*>(ModalDriver::child(&login, QStringLiteral("wwdblcbFDID")));
    // Position 0 of the list, as 12345 is the only department. The login reads it through the
    // database name, independent of the window's datasets.
    QCOMPARE(departments->findText(QStringLiteral("12345")), 0);
    login.reject();
}

// A station id or a department name typed past its column used to reach the engine, which
// refused the save with its raw "string right truncation".
void DepartmentsTest::overLongTextIsCutToItsColumn()
{
    openWindow();
    ModalDriver::click(window, QStringLiteral("bbInsert"));
    // Seven digits go into a department number of five, so 12345 is what remains.
    typeKeys(window, "dbeFDID", QStringLiteral("1234567"));
    typeKeys(window, "dbeName", QString(60, QLatin1Char('H')));
    ModalDriver::onNextModal([](QWidget* station) {
        // Twelve characters are typed and the first ten are kept, giving ENGINE7NOR.
        typeKeys(station, "dbeCompanyID", QStringLiteral("ENGINE7NORTH"));
        ModalDriver::click(station, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("bbInsertCompany"));
    QTRY_VERIFY(!ModalDriver::pending());
    ModalDriver::click(window, QStringLiteral("bbOK"));

    QVERIFY(fixture.answers->shown().isEmpty());
    // The length of NAME is asked from the database instead of being written here, so the test
    // still holds if the column is resized.
    const int nameLength =
        ColumnLength::of(QStringLiteral("FIRE"), QStringLiteral("FDID"), QStringLiteral("NAME"));
    // Guards the test itself: if the column could take all 60 letters, nothing would be cut and
    // the comparison below would prove nothing.
    QVERIFY(nameLength > 0 && nameLength < 60);
    QCOMPARE(rows(*fixture.tdb, "SELECT FDID, NAME FROM FDID"),
             QStringList{QStringLiteral("12345|") + QString(nameLength, QLatin1Char('H'))});
    QCOMPARE(rows(*fixture.tdb, "SELECT COMPANYID, FDID FROM STATION"),
             QStringList{QStringLiteral("ENGINE7NOR|12345")});
}

void DepartmentsTest::negativeCountIsRefusedByItsLabel_data()
{
    // The station window and the department window use the same names for these boxes, such as
    // dbePaid, so this column is needed to tell which window a row means.
    QTest::addColumn<bool>("station"); // in the station window, else the department's
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::newRow("stations") << false << "dbeNoStations"
                              << "Number of Stations";
    QTest::newRow("full-time paid") << false << "dbePaid"
                                    << "Full-Time Paid";
    QTest::newRow("volunteers") << false << "dbeVolunteers"
                                << "Volunteers";
    QTest::newRow("paid per call") << false << "dbeVolunteersPdCall"
                                   << "Volunteers Paid Per Call";
    QTest::newRow("station's full-time paid") << true << "dbePaid"
                                              << "Full-Time Paid";
    QTest::newRow("station's volunteers") << true << "dbeVolunteers"
                                          << "Volunteers";
    QTest::newRow("station's paid per call") << true << "dbeVolunteersPdCall"
                                             << "Volunteers Paid Per Call";
}

// Counts typed below zero used to be stored: each box refuses by its label and its window
// stays open with the text as typed; nothing negative reaches the tables.
void DepartmentsTest::negativeCountIsRefusedByItsLabel()
{
    QFETCH(bool, station);
    QFETCH(QString, box);
    QFETCH(QString, label);
    addDepartments(*fixture.tdb);
    openWindow();
    // One check serves both windows. The text is compared exactly with -5, which works because the
    // boxes are empty before: addDepartments gives no counts, and a new station has none.
    const auto refuse = [&](QWidget* form) {
        typeKeys(form, qPrintable(box), QStringLiteral("-5"));
        ModalDriver::click(form, QStringLiteral("bbOK"));
        QVERIFY(form->isVisible());
        QCOMPARE(qobject_cast<QLineEdit*>(ModalDriver::child(form, box))->text(),
                 QStringLiteral("-5"));
        QVERIFY(!fixture.answers->shown().isEmpty());
        QCOMPARE(fixture.answers->shown().last().text,
                 label + QStringLiteral(" cannot be negative."));
        // Cancel closes the form after the refusal. For the station dialog this also ends the
        // modal loop, so that the click on bbInsertCompany can return.
        ModalDriver::click(form, QStringLiteral("bbCancel"));
    };
    if (station) {
        ModalDriver::onNextModal([&](QWidget* form) {
            // The id is filled in so that the negative count is the only reason left to refuse the
            // station.
            typeKeys(form, "dbeCompanyID", QStringLiteral("E9"));
            refuse(form);
        });
        ModalDriver::click(window, QStringLiteral("bbInsertCompany"));
        QTRY_VERIFY(!ModalDriver::pending());
    } else {
        refuse(window);
    }
    // Counts left null do not satisfy "< 0", so the departments added without counts do not
    // disturb the zero expected here.
    QCOMPARE(rows(*fixture.tdb, "SELECT COUNT(*) FROM FDID WHERE NOSTATIONS < 0 OR PAID < 0 OR "
                                "VOLUNTEERS < 0 OR VOLUNTEERSPDCALL < 0"),
             QStringList{QStringLiteral("0")});
    QCOMPARE(rows(*fixture.tdb, "SELECT COUNT(*) FROM STATION WHERE PAID < 0 OR VOLUNTEERS < 0 OR "
                                "VOLUNTEERSPDCALL < 0"),
             QStringList{QStringLiteral("0")});
}

// OK on a new station without its id used to show the engine's validation error.
void DepartmentsTest::stationWithoutIdIsNamedAndKeptOpen()
{
    addDepartments(*fixture.tdb);
    openWindow();
    bool openAfterOK = false;
    ModalDriver::onNextModal([&openAfterOK](QWidget* station) {
        // Only the name is typed at first, so the id is the one required entry missing when OK is
        // pressed.
        typeKeys(station, "dbeName", QStringLiteral("Harbor"));
        ModalDriver::click(station, QStringLiteral("bbOK"));
        // Kept in a variable and checked after the dialog has ended, when the station window can
        // no longer be asked.
        openAfterOK = station->isVisible();
        // Goes on in the same dialog after the refusal. The stored row then has the name typed
        // before the first OK, which shows that the refusal did not lose it.
        typeKeys(station, "dbeCompanyID", QStringLiteral("E9"));
        ModalDriver::click(station, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("bbInsertCompany"));
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(openAfterOK);
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().at(0).text,
             QStringLiteral("Station Id is a required field."));
    // The station's name keeps its mixed case, unlike a department's name. The district is 0
    // although nobody entered one.
    QCOMPARE(
        rows(*fixture.tdb, "SELECT COMPANYID, NAME, DISTRICT FROM STATION WHERE COMPANYID = 'E9'"),
        QStringList{QStringLiteral("E9|Harbor|0")});
}

void DepartmentsTest::leavingWithoutOKWritesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

void DepartmentsTest::leavingWithoutOKWritesNothing()
{
    QFETCH(QString, way);
    addDepartments(*fixture.tdb);
    openWindow();
    // Two kinds of unsaved work are left open: a change to the existing TOWN, which now reads
    // "Renamed TOWN", and a new department 99999 that has only its number.
    typeKeys(window, "dbeName", QStringLiteral("Renamed "));
    ModalDriver::click(window, QStringLiteral("bbInsert"));
    typeKeys(window, "dbeFDID", QStringLiteral("99999"));
    // Whatever is neither Cancel nor Escape closes the window itself, which is the "close" row.
    if (way == QStringLiteral("Cancel"))
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    else if (way == QStringLiteral("Escape"))
        QTest::keyClick(window, Qt::Key_Escape);
    else
        window->close();
    QVERIFY(!window->isVisible());
    // No question about unsaved changes is expected: leaving drops them without a word.
    QVERIFY(fixture.answers->shown().isEmpty());
    QCOMPARE(rows(*fixture.tdb, "SELECT FDID, NAME FROM FDID ORDER BY FDID"),
             (QStringList{QStringLiteral("11001|TOWN"), QStringLiteral("11002|VILLAGE")}));
}

void DepartmentsTest::deleteAsksAndRefusesADepartmentInUse_data()
{
    // Holds the statements that make the department used, parted by semicolons, or nothing. The
    // semicolon therefore must not occur within a statement.
    QTest::addColumn<QString>("use");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("deleted");

    const QString none;
    QTest::newRow("No keeps it") << none << int(QMessageBox::No) << none << false;
    QTest::newRow("Yes removes it with its stations")
        << none << int(QMessageBox::Yes) << none << true;
    QTest::newRow("named by an incident")
        << "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) VALUES ('1', 0, "
           "'11001')"
        << int(QMessageBox::Yes)
        << "This Department cannot be deleted: it is still used by incidents." << false;
    // Two uses at once: the refusal must name both in a single message, parted by a comma.
    QTest::newRow("named by a user login and a district")
        << "INSERT INTO OVFDID (USERID, FDID) VALUES (1, '11001');"
           "INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID) VALUES (1, 'NORTH', '11001')"
        << int(QMessageBox::Yes)
        << "This Department cannot be deleted: it is still used by districts, user logins."
        << false;
}

void DepartmentsTest::deleteAsksAndRefusesADepartmentInUse()
{
    QFETCH(QString, use);
    QFETCH(int, answer);
    QFETCH(QString, refusal);
    QFETCH(bool, deleted);
    addDepartments(*fixture.tdb);
    // Empty parts are skipped, so a row without any use runs no statement at all.
    for (const QString& statement : use.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fixture.tdb->exec(statement);
    openWindow();
    fixture.answers->queue(QMessageBox::StandardButton(answer));
    ModalDriver::click(window, QStringLiteral("bbDelete"));

    QStringList texts = fixture.texts();
    // The question always comes first. A refusal is added only for a used department, which means
    // that the user has already answered Yes when it appears.
    QStringList expected{
        QStringLiteral("Are you sure you wish to permanently delete this Department?")};
    if (!refusal.isEmpty())
        expected << refusal;
    QCOMPARE(texts, expected);
    const QStringList kept{QStringLiteral("11001|E1"), QStringLiteral("11001|E2")};
    // Stations go only together with their department: either both are left or neither is. After a
    // refusal or a No they must be untouched.
    QCOMPARE(rows(*fixture.tdb, "SELECT FDID, COMPANYID FROM STATION ORDER BY COMPANYID"),
             deleted ? QStringList() : kept);
    QCOMPARE(rows(*fixture.tdb, "SELECT FDID FROM FDID ORDER BY FDID"),
             deleted ? QStringList{QStringLiteral("11002")}
                     : (QStringList{QStringLiteral("11001"), QStringLiteral("11002")}));
}

void DepartmentsTest::deleteRefusedByTheDatabaseRemovesNothing()
{
    addDepartments(*fixture.tdb);
    // The window's connection gives up on a locked row at once.
    Database& fire = fixture.tdb->db();
    // Closed and opened again so that the one-second lock timeout applies to the attachment the
    // window is going to use.
    fire.close();
    auto params = fire.params();
    params.lockTimeoutSeconds = 1;
    fire.setParams(params);
    fire.open();
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // Holds station E2 through an uncommitted update on a second attachment. The lock must last
    // until the click on Delete has returned, so the rollback comes after it.
    Transaction lock(*other);
    Query edit(QStringLiteral("OTHER"),
               QStringLiteral("UPDATE STATION SET NAME = 'BUSY' WHERE COMPANYID = 'E2'"));
    edit.execSql();

    openWindow();
    fixture.answers->queue(QMessageBox::Yes);
    ModalDriver::click(window, QStringLiteral("bbDelete"));
    lock.rollback();

    QCOMPARE(fixture.answers->shown().size(), 2);
    // The first message is the question; the second must be an error, since here the database
    // refused and not the rule about departments in use.
    QCOMPARE(fixture.answers->shown().at(1).kind, MessageKind::Error);
    // Only E2 was locked. E1 could have been deleted before the failure, so finding it here shows
    // that the whole delete was taken back.
    QCOMPARE(rows(*fixture.tdb, "SELECT FDID, COMPANYID FROM STATION ORDER BY COMPANYID"),
             (QStringList{QStringLiteral("11001|E1"), QStringLiteral("11001|E2")}));
    QCOMPARE(rows(*fixture.tdb, "SELECT FDID FROM FDID ORDER BY FDID").size(), 2);
    // The window still shows the department.
    QCOMPARE(dm->tqFDID.recordCount(), 2);
}

// A presses Delete on the department it shows; while A reads the question, B adds a station
// to it or renames one of its stations, and commits; A's delete then used to take B's
// station along (the department's delete cascades to stations it had not read). The
// stations are read when Delete is pressed: what B saved before that is what A was asked
// about, and goes with the department.
void DepartmentsTest::deleteKeepsTheStationsAnotherWorkstationWrote_data()
{
    QTest::addColumn<QString>("change"); // B's statement
    QTest::addColumn<bool>("beforeDelete");

    // A station the window has never read, whereas the next rows change one it has. Both must stop
    // the delete if they come while the question is up.
    QTest::newRow("a station added")
        << QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E3', '11001', "
                          "'THREE')")
        << false;
    QTest::newRow("a station renamed")
        << QStringLiteral("UPDATE STATION SET NAME = 'SECOND' WHERE COMPANYID = 'E2'") << false;
    QTest::newRow("a station renamed before Delete was pressed")
        << QStringLiteral("UPDATE STATION SET NAME = 'SECOND' WHERE COMPANYID = 'E2'") << true;
}

void DepartmentsTest::deleteKeepsTheStationsAnotherWorkstationWrote()
{
    QFETCH(QString, change);
    QFETCH(bool, beforeDelete);
    addDepartments(*fixture.tdb);
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // The left join lists a department even without stations, as "11002|null|null", so one query
    // shows what is left of both tables.
    const char* const stored = "SELECT F.FDID, S.COMPANYID, S.NAME FROM FDID F LEFT JOIN STATION "
                               "S ON S.FDID = F.FDID ORDER BY 1, 2";
    openWindow();
    QStringList afterB;
    // Reads the state straight after B's commit. A refused delete must leave exactly this,
    // including B's station.
    const auto bSaves = [&] {
        test::execOn(*other, change);
        afterB = rows(*fixture.tdb, stored);
    };
    if (beforeDelete)
        bSaves();
    fixture.answers->queue(QMessageBox::Yes);
    {
        // Lets B save at the moment the question is shown. The object works for as long as it
        // lives, so the block confines it to the one click.
        const test::ChangeWhileAsked whileAsked(*fixture.answers, [&] {
            if (!beforeDelete)
                bSaves();
        });
        ModalDriver::click(window, QStringLiteral("bbDelete"));
    }

    const QStringList texts = fixture.texts();
    if (beforeDelete) {
        QCOMPARE(texts.size(), 1);
        // Both stations have gone with 11001, the renamed one too, because it was already renamed
        // when Delete read them.
        QCOMPARE(rows(*fixture.tdb, stored), QStringList{QStringLiteral("11002|null|null")});
        return;
    }
    QCOMPARE(texts.size(), 2);
    QVERIFY2(
        texts.at(1).contains(QStringLiteral("The record was changed or deleted by another user.")),
        qPrintable(texts.at(1)));
    QCOMPARE(rows(*fixture.tdb, stored), afterB);
    // The window must still hold both departments, and not have dropped 11001 from its own rows
    // before the refusal.
    QCOMPARE(dm->tqFDID.recordCount(), 2);
}

// B saves a row naming the department A deletes: while A reads the question (committed
// before the delete's count), while A's delete waits for B's save, or both at once, started
// together by a third workstation's release of the department's row. The uses were counted
// after the question outside the delete's transaction, so a row B committed meanwhile was
// left naming a department no longer there. Now either A is refused by the rule and B's row
// stays, or A's delete is done and B's save, waiting on it, is refused.
void DepartmentsTest::deleteCountsWhatAnotherWorkstationSaves_data()
{
    QTest::addColumn<QString>("use"); // B's statement
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("when");

    // Pairs the word the refusal uses for a kind of row with the statement that makes B save one.
    // The two must fit together, since the test builds the expected message from the word.
    const struct {
        const char* what;
        const char* sql;
    } uses[] = {
        {"incidents", "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) VALUES "
                      "('1', 0, '11001')"},
        {"districts", "INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID) VALUES (1, 'NORTH', "
                      "'11001')"},
        {"battalions", "INSERT INTO BATALLION (BATALLION_ID, BATALLION, FDID) VALUES (1, "
                       "'FIRST', '11001')"},
        {"personnel", "INSERT INTO PERSONNEL (ID, FDID) VALUES (1, '11001')"},
        {"user logins", "INSERT INTO OVFDID (USERID, FDID) VALUES (1, '11001')"},
    };
    // Crosses each kind of use with each moment of the race, giving rows with names such as
    // "districts at once".
    for (const auto& use : uses)
        for (const char* when : test::WorkstationRace::moments)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(use.what), QLatin1String(when))))
                << QString::fromLatin1(use.sql) << QString::fromLatin1(use.what)
                << QString::fromLatin1(when);
}

void DepartmentsTest::deleteCountsWhatAnotherWorkstationSaves()
{
    QFETCH(QString, use);
    QFETCH(QString, what);
    QFETCH(QString, when);
    addDepartments(*fixture.tdb);
    // The third workstation's statement sets the name to itself: it changes no data but locks the
    // department's row, so that A and B both wait and are let go together.
    test::WorkstationRace race(*fixture.tdb, use,
                               QStringLiteral("UPDATE FDID SET NAME = NAME WHERE FDID = '11001'"));
    // Takes the table from B's statement: counted from 0, the third word of "INSERT INTO DISTRICT
    // (..." is DISTRICT. This needs single spaces and a space after the table name.
    const QString usedBy = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FDID = '11001'")
                               .arg(use.section(QLatin1Char(' '), 2, 2));
    openWindow();
    race.run(when, *fixture.answers,
             [&] { ModalDriver::click(window, QStringLiteral("bbDelete")); });
    const QString& bFailed = race.bRefused();

    const QString question =
        QStringLiteral("Are you sure you wish to permanently delete this Department?");
    const QString refusal =
        QStringLiteral("This Department cannot be deleted: it is still used by %1.").arg(what);
    // Whether 11001 is still there tells which side came first, and the checks divide on it. The
    // outcome is not fixed for the "at once" rows, so the test accepts either one as long as it is
    // consistent.
    const bool departmentKept =
        rows(*fixture.tdb, "SELECT FDID FROM FDID WHERE FDID = '11001'").size() == 1;
    const int namedBy = fixture.tdb->scalar(usedBy).toInt();
    if (!departmentKept) {
        // Only at once may A come first: B waited on A's delete and was refused.
        QCOMPARE(when, QStringLiteral("at once"));
        QCOMPARE(fixture.texts(), QStringList{question});
        QCOMPARE(bFailed, QStringLiteral("The record was changed or deleted by another user."));
        // B's row must not exist when the department is gone, or it would name a department that
        // no longer exists.
        QCOMPARE(namedBy, 0);
        return;
    }
    // B came first: its save went through, A was asked and then refused by the rule, and exactly
    // one row names the department.
    QCOMPARE(bFailed, QString());
    QCOMPARE(fixture.texts(), (QStringList{question, refusal}));
    QCOMPARE(namedBy, 1);
    // The refusal must come before anything is removed for good, so the stations are both still
    // there.
    QCOMPARE(rows(*fixture.tdb, "SELECT COMPANYID FROM STATION WHERE FDID = '11001' ORDER BY 1"),
             (QStringList{QStringLiteral("E1"), QStringLiteral("E2")}));
}

FIRE_TEST_MAIN(DepartmentsTest)
#include "tst_departments.moc"
