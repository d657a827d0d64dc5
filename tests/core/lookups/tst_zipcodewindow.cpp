// "Zip Code File Maintenance" as a user works it: search, edit, insert and delete, and the
// codes that addresses and locations use, which used to be renamed or deleted under them
// (their city and state went blank) and are now refused with a message naming the code.
#include "core/lookups/TfmZipCode.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"
#include "tests/support/WorkstationRace.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The cast result is used unchecked, so the name must be that of a QLineEdit in the window; a
// widget of another type casts to null.
QString boxText(QWidget* window, const char* name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QLatin1String(name)))->text();
}

// The label tells what OK would do. The tests expect "Editing" after a search that found its code,
// "Adding" after btAdd, and an empty text after a search that found nothing.
QString mode(QWidget* window)
{
    return qobject_cast<QLabel*>(ModalDriver::child(window, QStringLiteral("laMode")))->text();
}

// Looks a code up through the search button, answering its input box.
void search(QWidget* window, const QString& zip)
{
    // The answer has to be in place before the click, since the input box opens and is answered
    // while the click is still running.
    QList<test::Asked> asked;
    test::answerBoxes(asked, {zip});
    ModalDriver::click(window, QStringLiteral("sbtZipCodeLookup"));
    // A QCOMPARE that fails here returns from this helper only. The failure is recorded, but the
    // calling test carries on with its next step.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().caption, QStringLiteral("Zip Code Search"));
    QCOMPARE(asked.first().prompt, QStringLiteral("Enter the Zip Code to Find : "));
}

} // namespace

// Each test hands its steps to run() as a lambda, copies what it needs from the window into
// locals, and checks those and the table once the window is gone. The data-driven tests take their
// rows from the slot of the same name ending in _data, which QTest finds by that name, so the two
// must be renamed together.
class ZipCodeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchThenEditTheCity();
    void searchForAnUnlistedCodeLoadsNothing();
    void insertAddsThroughTheProcedure();
    void insertOfAListedCodeIsRefused();
    void deleteAfterTheQuestion_data();
    void deleteAfterTheQuestion();
    void actionAfterAnotherWorkstationsChange_data();
    void actionAfterAnotherWorkstationsChange();
    void codeInUseIsNotRenamedOrDeleted_data();
    void codeInUseIsNotRenamedOrDeleted();
    void deleteCountsAnAddressSavedMeanwhile_data();
    void deleteCountsAnAddressSavedMeanwhile();
    void unusedCodeIsRenamed();
    void onlyFiveDigitsAreTaken_data();
    void onlyFiveDigitsAreTaken();
    void escapeAsksOverWhatIsTyped_data();
    void escapeAsksOverWhatIsTyped();

private:
    // Started in init() and stopped in cleanup(), so the database and the message answers belong
    // to one test and nothing queued or stored carries over to the next.
    test::WindowTestFixture fixture;

    // Gives each row as one text with its columns joined by "|", as in "27601|RALEIGH|NC". The
    // order by code is what lets tests compare the whole list and so notice an extra, lost or
    // changed row.
    QStringList zipRows() const
    {
        return test::rowsAsText(fixture.tdb->db(),
                                QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM "
                                               "ZIP_CODE ORDER BY ZIP_CODE"));
    }
    // Runs the window; the action's window is closed afterwards when still open.
    bool run(const std::function<void(QWidget*)>& action)
    {
        // Registered before exec(), which blocks until the window closes; the action runs inside
        // that call, so locals captured by reference are still alive. A refused save or a delete
        // leaves the window open, and without the reject exec() would not return.
        ModalDriver::onNextModal([action](QWidget* window) {
            action(window);
            if (window->isVisible())
                qobject_cast<QDialog*>(window)->reject();
        });
        TfmZipCode window;
        // True only when the window was accepted, as after a successful OK. A window that the
        // handler above had to close gives false, so tests of refusals look at visibility inside
        // the action instead.
        return window.exec() == QDialog::Accepted;
    }
};

void ZipCodeWindowTest::initTestCase()
{
    DiscardGuard::install();
}

void ZipCodeWindowTest::init()
{
    // Must come first: the statements below go through the fixture's database.
    fixture.start();
    // The tests count rows, so the table must hold exactly the two codes below: 2 means nothing
    // was added or removed, 1 a delete, 3 an insert.
    fixture.tdb->exec(QStringLiteral("DELETE FROM ZIP_CODE"));
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27701', 'DURHAM', 'NC')"));
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27601', 'RALEIGH', 'NC')"));
}

void ZipCodeWindowTest::cleanup()
{
    // An action still pending means that no window opened to run it, so its steps never happened
    // and the test could have passed without testing anything.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

void ZipCodeWindowTest::searchThenEditTheCity()
{
    QStringList shown;
    const bool ok = run([&](QWidget* window) {
        search(window, QStringLiteral("27701"));
        // Read before typing, while the boxes still hold what the search loaded.
        shown << boxText(window, "edZipCode") << boxText(window, "edCity")
              << boxText(window, "edState") << mode(window);
        // Typing replaces the text of the box, and lower case ends up as capitals: DURHAM becomes
        // NORTH DURHAM, not the two joined.
        ModalDriver::type(window, QStringLiteral("edCity"), QStringLiteral("north durham"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QVERIFY(ok);
    QCOMPARE(shown, (QStringList{QStringLiteral("27701"), QStringLiteral("DURHAM"),
                                 QStringLiteral("NC"), QStringLiteral("Editing")}));
    // The whole table is compared, so an edit that also touched the 27601 row would fail here.
    QCOMPARE(zipRows(), (QStringList{QStringLiteral("27601|RALEIGH|NC"),
                                     QStringLiteral("27701|NORTH DURHAM|NC")}));
}

void ZipCodeWindowTest::searchForAnUnlistedCodeLoadsNothing()
{
    QStringList shown;
    run([&](QWidget* window) {
        search(window, QStringLiteral("99999"));
        shown << boxText(window, "edZipCode") << boxText(window, "edCity") << mode(window);
        // Typed without a mode: OK saves nothing.
        ModalDriver::type(window, QStringLiteral("edZipCode"), QStringLiteral("11111"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    // The missing code is not left in the code box, and no mode is set, which is why the OK that
    // follows has nothing to save.
    QCOMPARE(shown, (QStringList{QString(), QString(), QString()}));
    // Still the two rows from init(), so 11111 was not inserted. Whether OK closed the window is
    // left open.
    QCOMPARE(zipRows().size(), 2);
}

void ZipCodeWindowTest::insertAddsThroughTheProcedure()
{
    QString modeShown;
    QVERIFY(run([&](QWidget* window) {
        // Has to precede the typing: without a mode OK saves nothing, and this click is what turns
        // it into an insert.
        ModalDriver::click(window, QStringLiteral("btAdd"));
        modeShown = mode(window);
        ModalDriver::type(window, QStringLiteral("edZipCode"), QStringLiteral("28601"));
        ModalDriver::type(window, QStringLiteral("edCity"), QStringLiteral("hickory"));
        ModalDriver::type(window, QStringLiteral("edState"), QStringLiteral("nc"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    }));
    QCOMPARE(modeShown, QStringLiteral("Adding"));
    QVERIFY(zipRows().contains(QStringLiteral("28601|HICKORY|NC")));
}

void ZipCodeWindowTest::insertOfAListedCodeIsRefused()
{
    bool stayedOpen = false;
    run([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btAdd"));
        ModalDriver::type(window, QStringLiteral("edZipCode"), QStringLiteral("27701"));
        ModalDriver::type(window, QStringLiteral("edCity"), QStringLiteral("ELSEWHERE"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Taken inside the action because run() closes a window left open, after which a refusal
        // and a save would look alike.
        stayedOpen = window->isVisible();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Zip code 27701 is already listed."));
    // The refused insert must not have turned into an update either: the city is still DURHAM, not
    // ELSEWHERE.
    QVERIFY(zipRows().contains(QStringLiteral("27701|DURHAM|NC")));
}

void ZipCodeWindowTest::deleteAfterTheQuestion_data()
{
    QTest::addColumn<int>("answer");
    // Rows left of the two from init(): Yes leaves 1, No leaves 2.
    QTest::addColumn<int>("left");

    QTest::newRow("Yes deletes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("No keeps") << int(QMessageBox::No) << 2;
}

void ZipCodeWindowTest::deleteAfterTheQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    QString boxAfter;
    run([&](QWidget* window) {
        // With nothing loaded Delete asks nothing.
        ModalDriver::click(window, QStringLiteral("btDelete"));
        search(window, QStringLiteral("27701"));
        // Queued only after the first Delete click, which must ask nothing. The message count of 1
        // checked below covers both clicks, so a question on the empty window would make it 2.
        fixture.answers->queue(QMessageBox::StandardButton(answer));
        ModalDriver::click(window, QStringLiteral("btDelete"));
        boxAfter = boxText(window, "edZipCode");
    });
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text, QStringLiteral("Delete Record ?"));
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Warning);
    QCOMPARE(zipRows().size(), left);
    // A completed delete empties the boxes while the window stays open; after No the code is still
    // shown. With 1 row left the box must be empty, with 2 it must not.
    QCOMPARE(boxAfter.isEmpty(), left == 1);
}

// Two workstations (A and B): A's delete or change of the code it shows, after B saved the
// code, is refused with the shared text and B's row stays.
void ZipCodeWindowTest::actionAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<bool>("remove"); // else A changes the city and presses OK
    // Empty when B does nothing, which gives the plain delete to compare the refusals with.
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<QStringList>("left");

    const QString cityByB = QStringLiteral("UPDATE ZIP_CODE SET CITY = 'BULL CITY' WHERE "
                                           "ZIP_CODE = '27701'");
    const QString goneByB = QStringLiteral("DELETE FROM ZIP_CODE WHERE ZIP_CODE = '27701'");
    const QStringList asB{QStringLiteral("27601|RALEIGH|NC"), QStringLiteral("27701|BULL CITY|NC")};
    const QStringList onlyRaleigh{QStringLiteral("27601|RALEIGH|NC")};
    QTest::newRow("delete, nothing meanwhile") << true << QString() << onlyRaleigh;
    QTest::newRow("delete over B's city") << true << cityByB << asB;
    QTest::newRow("change over B's city") << false << cityByB << asB;
    // A's save must not bring the deleted row back, so only Raleigh is left.
    QTest::newRow("change of a code B deleted") << false << goneByB << onlyRaleigh;
}

void ZipCodeWindowTest::actionAfterAnotherWorkstationsChange()
{
    QFETCH(bool, remove);
    QFETCH(QString, bSaves);
    QFETCH(QStringList, left);
    // A second connection to the same database plays workstation B; it must live until the final
    // query, which also uses it.
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    run([&](QWidget* window) {
        // A loads the row before B saves, so A's later action rests on values that are out of
        // date. Searching after B's save would load the new row and leave no conflict to refuse.
        search(window, QStringLiteral("27701"));
        if (!bSaves.isEmpty())
            test::execOn(*other, bSaves);
        if (remove) {
            fixture.answers->queue(QMessageBox::Yes);
            ModalDriver::click(window, QStringLiteral("btDelete"));
        } else {
            ModalDriver::type(window, QStringLiteral("edCity"), QStringLiteral("by a"));
            ModalDriver::click(window, QStringLiteral("bbOK"));
        }
    });
    // Read through B's connection, so the rows are those another workstation sees rather than A's
    // own view.
    QCOMPARE(test::rowsAsText(*other, QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM ZIP_CODE "
                                                     "ORDER BY ZIP_CODE")),
             left);
    // In the delete cases the question comes before the refusal, so the refusal is looked for as
    // the last message, not the first.
    const QList<MessageRequest> shown = fixture.answers->shown();
    if (bSaves.isEmpty())
        QCOMPARE(shown.size(), 1); // the question
    else
        QCOMPARE(shown.last().text, UpdateSql::recordChangedText());
}

void ZipCodeWindowTest::codeInUseIsNotRenamedOrDeleted_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("message");

    // Both counts appear in the message even when one is 0, and the noun follows its number: "1
    // address and 0 locations" here, "0 addresses and 1 location" below.
    const QString byAddress = QStringLiteral(
        "Zip code 27701 is used by 1 address and 0 locations; it cannot be renamed or deleted.");
    const QString byLocation = QStringLiteral(
        "Zip code 27701 is used by 0 addresses and 1 location; it cannot be renamed or deleted.");
    const QString address =
        QStringLiteral("INSERT INTO ADDRESS (ADDRESS_ID, ZIP_CODE) VALUES (9001, '27701')");
    const QString location =
        QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE) VALUES (9001, '27701')");
    QTest::newRow("address, rename") << address << true << byAddress;
    QTest::newRow("address, delete") << address << false << byAddress;
    QTest::newRow("location, rename") << location << true << byLocation;
    QTest::newRow("location, delete") << location << false << byLocation;
}

void ZipCodeWindowTest::codeInUseIsNotRenamedOrDeleted()
{
    QFETCH(QString, user);
    QFETCH(bool, rename);
    QFETCH(QString, message);
    // The address or location is stored before the window opens, so the code is already in use
    // when it is looked up.
    fixture.tdb->exec(user);
    const QStringList before = zipRows();
    bool stayedOpen = false;
    run([&](QWidget* window) {
        search(window, QStringLiteral("27701"));
        if (rename) {
            // 27703 is not in the table, so the refusal can only come from the use of 27701 and
            // not from a duplicate code.
            ModalDriver::type(window, QStringLiteral("edZipCode"), QStringLiteral("27703"));
            ModalDriver::click(window, QStringLiteral("bbOK"));
        } else {
            // The question is asked for a used code as well, and the refusal follows the Yes.
            fixture.answers->queue(QMessageBox::Yes);
            ModalDriver::click(window, QStringLiteral("btDelete"));
        }
        stayedOpen = window->isVisible();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(fixture.answers->shown().last().text, message);
    QCOMPARE(zipRows(), before);
    // Nor does any other way change it under them.
    QVERIFY_THROWS_EXCEPTION(std::exception, fixture.tdb->exec(QStringLiteral(
                                                 "DELETE FROM ZIP_CODE WHERE ZIP_CODE = '27701'")));
    // The city of a used code can still be corrected.
    fixture.tdb->exec(
        QStringLiteral("UPDATE ZIP_CODE SET CITY = 'DURHAM CITY' WHERE ZIP_CODE = '27701'"));
}

// B saves an address with the code A deletes: while A reads the question, while A's delete
// waits for B's save, or both at once (a third workstation holding the code's row lets them
// go together). An address saved but not yet committed was not seen by the delete, which
// left it naming a code deleted; now A is refused by the rule and B's address stays, or A's
// delete is done and B's save, waiting on it, is refused.
void ZipCodeWindowTest::deleteCountsAnAddressSavedMeanwhile_data()
{
    // Supplies the "when" column that the test fetches; "at once" is the one value the test itself
    // names.
    test::WorkstationRace::addMomentRows();
}

void ZipCodeWindowTest::deleteCountsAnAddressSavedMeanwhile()
{
    QFETCH(QString, when);
    // The second argument is B's save. The third is the statement that holds the code's row:
    // setting CITY to itself changes no value but still locks the row as an update does.
    test::WorkstationRace race(
        *fixture.tdb,
        QStringLiteral("INSERT INTO ADDRESS (ADDRESS_ID, ZIP_CODE) VALUES (9001, '27701')"),
        QStringLiteral("UPDATE ZIP_CODE SET CITY = CITY WHERE ZIP_CODE = '27701'"));
    run([&](QWidget* window) {
        search(window, QStringLiteral("27701"));
        // The click is passed as a function so that the race can start A's delete at the chosen
        // moment relative to B's save.
        race.run(when, *fixture.answers,
                 [&] { ModalDriver::click(window, QStringLiteral("btDelete")); });
    });
    const QStringList addresses = test::rowsAsText(
        fixture.tdb->db(), QStringLiteral("SELECT ZIP_CODE FROM ADDRESS WHERE ADDRESS_ID = 9001"));
    const QString question = QStringLiteral("Delete Record ?");
    // One row left means A's delete went through. That is accepted only for "at once", since at
    // the other moments B's address comes first. B must then have been refused and no address
    // stored, or it would name a deleted code.
    if (zipRows().size() == 1) {
        QCOMPARE(when, QStringLiteral("at once"));
        QCOMPARE(test::WindowTestFixture::texts(*fixture.answers), QStringList{question});
        QCOMPARE(race.bRefused(), UpdateSql::recordChangedText());
        QCOMPARE(addresses, QStringList());
        return;
    }
    // Both codes are still there, so B's save must have succeeded, and A must have seen the
    // question and then the refusal counting B's address.
    QCOMPARE(race.bRefused(), QString());
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers),
             (QStringList{question, QStringLiteral("Zip code 27701 is used by 1 address and 0 "
                                                   "locations; it cannot be renamed or "
                                                   "deleted.")}));
    QCOMPARE(addresses, QStringList{QStringLiteral("27701")});
}

void ZipCodeWindowTest::unusedCodeIsRenamed()
{
    QVERIFY(run([&](QWidget* window) {
        search(window, QStringLiteral("27601"));
        ModalDriver::type(window, QStringLiteral("edZipCode"), QStringLiteral("27603"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    }));
    // The row is renamed in place and keeps its city and state. A rename done as an insert would
    // leave 27601 as a third row.
    QCOMPARE(zipRows(),
             (QStringList{QStringLiteral("27603|RALEIGH|NC"), QStringLiteral("27701|DURHAM|NC")}));
}

void ZipCodeWindowTest::onlyFiveDigitsAreTaken_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("stored");
    // Of "ab'1x" only the digit 1 gets into the box, and one digit is too short to save.
    QTest::newRow("letters and a quote are not taken") << "ab'1x"
                                                       << "1" << false;
    QTest::newRow("four digits") << "2860"
                                 << "2860" << false;
    // Seven digits are cut to the first five, 28601, which is a valid code and is stored.
    QTest::newRow("five digits of more typed") << "2860155"
                                               << "28601" << true;
}

// The window used to store whatever was typed ("ab'1x").
void ZipCodeWindowTest::onlyFiveDigitsAreTaken()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, stored);
    QString inBox;
    bool stayedOpen = false;
    run([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btAdd"));
        ModalDriver::type(window, QStringLiteral("edZipCode"), typed);
        // Read straight after typing, before OK, so it shows what the box itself lets in, apart
        // from the length check made on saving.
        inBox = boxText(window, "edZipCode");
        ModalDriver::type(window, QStringLiteral("edCity"), QStringLiteral("hickory"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
        stayedOpen = window->isVisible();
    });
    QCOMPARE(inBox, shown);
    // The two outcomes mirror each other: a stored code closes the window without a message and
    // makes 3 rows, while a short one keeps it open with one message and leaves 2.
    QCOMPARE(stayedOpen, !stored);
    QCOMPARE(fixture.answers->shown().size(), stored ? 0 : 1);
    if (!stored)
        QCOMPARE(fixture.answers->shown().first().text, QStringLiteral("Zip code must be 5 Digit"));
    QCOMPARE(zipRows().size(), stored ? 3 : 2);
}

void ZipCodeWindowTest::escapeAsksOverWhatIsTyped_data()
{
    QTest::addColumn<bool>("insert"); // else the code 27701 is looked up
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    QTest::addColumn<bool>("asks");

    QTest::newRow("looked up, nothing typed") << false << "edCity"
                                              << "" << false;
    QTest::newRow("looked up, a city typed") << false << "edCity"
                                             << "north durham" << true;
    QTest::newRow("looked up, a code typed") << false << "edZipCode"
                                             << "27702" << true;
    // Insert mode alone is not a change: with the boxes still empty, Escape closes without asking.
    QTest::newRow("inserting, nothing typed") << true << "edZipCode"
                                              << "" << false;
    QTest::newRow("inserting, a code typed") << true << "edZipCode"
                                             << "28601" << true;
    QTest::newRow("inserting, a state typed") << true << "edState"
                                              << "nc" << true;
}

// Typed over a code and not saved, the boxes used to close under Escape without a question.
void ZipCodeWindowTest::escapeAsksOverWhatIsTyped()
{
    QFETCH(bool, insert);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, asks);
    QStringList asked;
    bool keptOpen = false;
    QString kept;
    run([&](QWidget* window) {
        if (insert)
            ModalDriver::click(window, QStringLiteral("btAdd"));
        else
            search(window, QStringLiteral("27701"));
        // With nothing to type the box is left alone; typing an empty text over DURHAM could
        // itself count as a change.
        if (!typed.isEmpty())
            ModalDriver::type(window, box, typed);
        asked = test::escapeAnswering(window, *fixture.answers);
        // Noted before run() closes the window, as it would otherwise be closed in every case.
        keptOpen = window->isVisible();
        kept = boxText(window, box.toLatin1().constData());
    });
    QCOMPARE(asked, asks ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    // No keeps the window with the text.
    QCOMPARE(keptOpen, asks);
    // The box shows capitals, so "north durham" is kept as "NORTH DURHAM"; digits are unaffected.
    // When nothing is asked the window has closed and its text no longer matters.
    if (asks)
        QCOMPARE(kept, typed.toUpper());
    // Escape saves nothing, whether or not it asked.
    QCOMPARE(zipRows().size(), 2);
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included below it;
// without that its meta-object code would be missing at link time.
FIRE_TEST_MAIN(ZipCodeWindowTest)
#include "tst_zipcodewindow.moc"
