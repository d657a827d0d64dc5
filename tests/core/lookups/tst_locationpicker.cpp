// The location picker as a user works it: criteria first, matches stepped through in the
// promised order, the ZIP check on leaving the box (not when going to Cancel), and OK
// through the location lookup. OK used to close with key 0 for a location without a street
// name and when the lookup failed; it now needs a street name and keeps the window open
// with the reason of a failure. Typed over a match or into a new location and not yet
// picked, the boxes used to close under Escape without a question.
#include "core/lookups/TLocation.h"
#include "core/lookups/TLocationBrowser.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

QLineEdit* box(QWidget* window, const char* name)
{
    // Serves both windows of the picker, as the options dialog and the main window are each
    // searched by the child's object name.
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QLatin1String(name)));
}

// Types over the whole text of a box, as a user selecting it first; an empty text erases it.
void retype(QWidget* window, const char* name, const QString& text)
{
    QLineEdit* edit = box(window, name);
    edit->setFocus();
    // With the old text selected, the first key replaces it: 27701 typed over 99999 leaves 27701.
    // An empty text has no keys to send, hence the Delete key for that case.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// "number street" of the row shown.
QString shownRow(QWidget* window)
{
    // Trimming turns the lone space of two empty boxes into an empty string, which is what the "no
    // match" row of the criteria test expects.
    return (box(window, "edStreetNo")->text() + QLatin1Char(' ') +
            box(window, "edStreetName")->text())
        .trimmed();
}

// What Execute() answered, together with the browser it ran on, so a test can check the properties
// after the window has closed.
struct Picked {
    bool ok = false;
    TLocationBrowser browser;
};

// Runs the picker: options fills "Locate Options" (then OK there), act works in the window
// afterwards, which is closed with Cancel when act leaves it open.
Picked pick(const std::function<void(QWidget*)>& options, const std::function<void(QWidget*)>& act,
            const TLocationBrowser& given = {})
{
    // Two modal windows follow each other inside one Execute(): first the options, then the
    // picker. Both functions are captured by value, since the handlers run later from the event
    // loop.
    ModalDriver::onNextModal([options, act](QWidget* dialog) {
        options(dialog);
        ModalDriver::click(dialog, QStringLiteral("btnOk"));
        // The window searches when the options close, then waits for the user.
        QTimer::singleShot(0, [act]() {
            // By now the options dialog has closed, so the active modal widget is the picker
            // itself.
            QWidget* window = QApplication::activeModalWidget();
            // Focus moves as the user's own window's does.
            window->activateWindow();
            // hasFocus() is true only in the active window, and the ZIP check depends on focus
            // leaving its box, so the window is made active before act runs.
            QApplication::setActiveWindow(window);
            act(window);
            // Execute() returns only once the window has closed, so a window that act left open
            // has to be closed here.
            if (window->isVisible())
                qobject_cast<QDialog*>(window)->reject();
        });
    });
    Picked picked;
    picked.browser = given;
    // Set after given has been copied in, as the copy would overwrite it.
    picked.browser.DataBaseName = QStringLiteral("FIRE");
    // Blocks until both windows are done. References that act holds to locals of the test are
    // therefore still valid when it runs.
    picked.ok = picked.browser.Execute();
    return picked;
}

// Leaves the criteria as they are offered; pick() then presses OK on them.
void noOptions(QWidget*) {}

// Every match from the first to the last, stepping with Next.
QStringList stepThrough(QWidget* window)
{
    QStringList rows{shownRow(window)};
    // At the last match Next leaves the same row on show, and that repeat ends the loop. The limit
    // of 10 is above the six locations of the fixture, so it matters only if Next went round in a
    // circle. Neighbouring matches must differ in number or name, or the walk would stop early.
    for (int i = 0; i < 10; ++i) {
        ModalDriver::click(window, QStringLiteral("btnNext"));
        if (shownRow(window) == rows.last())
            break;
        rows << shownRow(window);
    }
    return rows;
}

} // namespace

class LocationPickerTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The guard has to be in place for the Escape tests, which
    // expect its question about typed text.
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();

    void criteriaListMatches_data();
    void criteriaListMatches();
    void givenCriteriaAreOffered();
    void shownRowTakesCityAndStateOfItsZip();
    void zipCheckOnLeavingTheBox_data();
    void zipCheckOnLeavingTheBox();
    void okAnswersTheLocationLookupsKey();
    void okNeedsStreetNameAndZip_data();
    void okNeedsStreetNameAndZip();
    void failedLookupKeepsTheWindowOpen();
    void cancelKeepsTheProperties();
    void escapeAsksOverWhatIsTyped_data();
    void escapeAsksOverWhatIsTyped();
    void zipOfATypedLocation_data();
    void zipOfATypedLocation();
    void missingDatabaseName();

private:
    test::WindowTestFixture fixture;

    int locationCount()
    {
        return fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM LOCATION")).toInt();
    }
};

void LocationPickerTest::init()
{
    fixture.start();
    // Leaves 27701 as the one listed code. Location 4 below lies in 27601, which is thereby a code
    // without city and state.
    fixture.tdb->exec(QStringLiteral("DELETE FROM ZIP_CODE"));
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27701', 'DURHAM', 'NC')"));
    // The values follow the column list of the INSERT below: key, ZIP code, number, street name,
    // suffix, legal description. The doubled quote is how SQL writes one quote, so the stored name
    // is O'NEIL. Locations 2 and 3 share number 100 to test how ties are ordered.
    const char* rows[] = {
        "1, '27701', 200, 'MAIN', 'ST', 'MAIN ST 200 '",
        "2, '27701', 100, 'MAIN', 'ST', 'MAIN ST 100 '",
        "3, '27701', 100, 'MAGNOLIA', NULL, 'MAGNOLIA 100 '",
        "4, '27601', 50, 'MAIN', 'ST', 'MAIN ST 50 '",
        "5, '27701', 7, 'O''NEIL', 'RD', 'O''NEIL RD 7 '",
        "6, '27701', 9, 'O%NEIL', 'RD', 'O%NEIL RD 9 '",
    };
    // The keys above were drawn from the generator, as the program draws them.
    fixture.tdb->exec(QStringLiteral("SET GENERATOR LOCATION_GEN TO 100"));
    // The row text is put in by a single arg() call, so the percent sign in O%NEIL is not taken
    // for a place marker.
    for (const char* row : rows)
        fixture.tdb->exec(QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, "
                                         "PRIMARY_STREET_NUMBER, STREET_NAME, STREET_SUFFIX, "
                                         "LEGAL_DESCRIPTION) VALUES (%1)")
                              .arg(QLatin1String(row)));
}

void LocationPickerTest::cleanup()
{
    // Fails if the options dialog or another expected window did not open, as the checks meant for
    // it were then skipped.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

void LocationPickerTest::criteriaListMatches_data()
{
    // The four criteria are texts as typed into the options, where empty means not asked for; rows
    // holds the matches as "number street" in the order Next shows them.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("legal");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QStringList>("rows");

    // MA is matched as the start of the name and finds both MAIN and MAGNOLIA. Two matches have
    // number 100, and there the name decides: MAGNOLIA comes before MAIN.
    QTest::newRow("street name alone: by number, then name")
        << ""
        << "MA"
        << ""
        << "" << QStringList{"50 MAIN", "100 MAGNOLIA", "100 MAIN", "200 MAIN"};
    // The same two locations as above, now the other way round: with a number given they come as
    // the table holds them, key 2 before key 3.
    QTest::newRow("number and name: the table's order")
        << "100"
        << "MA"
        << ""
        << "" << QStringList{"100 MAIN", "100 MAGNOLIA"};
    QTest::newRow("every criterion") << "200"
                                     << "MAIN"
                                     << "MAIN ST"
                                     << "27701" << QStringList{"200 MAIN"};
    QTest::newRow("zip alone") << ""
                               << ""
                               << ""
                               << "27601" << QStringList{"50 MAIN"};
    // The quote must reach the search as part of the name and not end the SQL text.
    QTest::newRow("a quote is text") << ""
                                     << "O'N"
                                     << ""
                                     << "" << QStringList{"7 O'NEIL"};
    // As a wildcard the sign would let O% match O'NEIL as well; as plain text it finds O%NEIL
    // alone.
    QTest::newRow("a percent sign is text") << ""
                                            << "O%"
                                            << ""
                                            << "" << QStringList{"9 O%NEIL"};
    // A 0 asks for no number at all: MAGNOLIA is found although its number is 100.
    QTest::newRow("a number that is none counts as 0") << "abc"
                                                       << "MAG"
                                                       << ""
                                                       << "" << QStringList{"100 MAGNOLIA"};
    // One empty row and not an empty list, because stepThrough() notes the row on show before it
    // first presses Next.
    QTest::newRow("no match") << ""
                              << "ZZ"
                              << ""
                              << "" << QStringList{""};
}

void LocationPickerTest::criteriaListMatches()
{
    QFETCH(QString, number);
    QFETCH(QString, street);
    QFETCH(QString, legal);
    QFETCH(QString, zip);
    QFETCH(QStringList, rows);
    QStringList listed;
    pick(
        [&](QWidget* options) {
            // Four boxes are filled in for each data row, with an empty text for a criterion that
            // is not used.
            ModalDriver::type(options, QStringLiteral("edStreetNumber"), number);
            ModalDriver::type(options, QStringLiteral("edStreetName"), street);
            ModalDriver::type(options, QStringLiteral("edLegal"), legal);
            ModalDriver::type(options, QStringLiteral("edZipCode"), zip);
        },
        [&](QWidget* window) { listed = stepThrough(window); });
    QCOMPARE(listed, rows);
}

void LocationPickerTest::givenCriteriaAreOffered()
{
    // The number and the legal description are not set here, so the test also shows that a number
    // of 0 is offered as an empty box and not as "0".
    TLocationBrowser given;
    given.Streetname = QStringLiteral("MAIN");
    given.ZipCode = QStringLiteral("27701");
    QStringList offered;
    pick(
        [&](QWidget* options) {
            for (const char* name : {"edStreetNumber", "edStreetName", "edLegal", "edZipCode"})
                offered << box(options, name)->text();
        },
        noOptions, given);
    QCOMPARE(offered,
             (QStringList{QString(), QStringLiteral("MAIN"), QString(), QStringLiteral("27701")}));
}

void LocationPickerTest::shownRowTakesCityAndStateOfItsZip()
{
    QStringList shown;
    pick(
        [](QWidget* options) {
            ModalDriver::type(options, QStringLiteral("edStreetName"), QStringLiteral("MAIN"));
        },
        [&](QWidget* window) {
            // MAIN gives 50, 100 and 200 by number, so the two steps read location 4 in 27601 and
            // then location 2 in 27701.
            for (int step = 0; step < 2; ++step) {
                shown << box(window, "edZip")->text() + QLatin1Char(' ') +
                             box(window, "edCity")->text() + QLatin1Char(' ') +
                             box(window, "edstate")->text();
                ModalDriver::click(window, QStringLiteral("btnNext"));
            }
        });
    // 50 MAIN is in a ZIP code nobody listed: no city.
    QCOMPARE(shown, (QStringList{QStringLiteral("27601  "), QStringLiteral("27701 DURHAM NC")}));
}

void LocationPickerTest::zipCheckOnLeavingTheBox_data()
{
    // An answer of 0 means that no question is expected. focusBack tells whether the ZIP box
    // should have the focus again after the user tried to leave it, and city what the city box
    // should then show.
    QTest::addColumn<QString>("zip");
    QTest::addColumn<bool>("toCancel");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("focusBack");
    QTest::addColumn<QString>("city");

    const QString tooShort = QStringLiteral("Zip code must be 5 Digit");
    const QString notFound = QStringLiteral("Zip Code was not found. Do you wish to add it?");
    QTest::newRow("4 digits and Tab")
        << "1234" << false << 0 << QStringList{tooShort} << true << "";
    // The same short code as in the row above, but going to Cancel must not be held up by a
    // message.
    QTest::newRow("4 digits, then Cancel") << "1234" << true << 0 << QStringList{} << false << "";
    // No sends the user back to the box to correct the code; Yes in the next row lets the code
    // stand and the focus move on, with the city left empty.
    QTest::newRow("unknown, No") << "12345" << false << int(QMessageBox::No)
                                 << QStringList{notFound} << true << "";
    QTest::newRow("unknown, Yes") << "12345" << false << int(QMessageBox::Yes)
                                  << QStringList{notFound} << false << "";
    QTest::newRow("listed") << "27701" << false << 0 << QStringList{} << false << "DURHAM";
}

void LocationPickerTest::zipCheckOnLeavingTheBox()
{
    QFETCH(QString, zip);
    QFETCH(bool, toCancel);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, focusBack);
    QFETCH(QString, city);
    // The answer has to be queued before the window opens, because the question appears while the
    // key press is still being handled.
    if (answer)
        fixture.answers->queue(QMessageBox::StandardButton(answer));
    bool zipHasFocus = false;
    QString cityShown;
    // Starts at -1, which no COUNT can give, so a window that did not come up cannot pass for a
    // right result.
    int addedZipCodes = -1;
    pick(noOptions, [&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("sbAdd"));
        ModalDriver::type(window, QStringLiteral("edZip"), zip);
        if (toCancel)
            QTest::mouseClick(ModalDriver::child(window, QStringLiteral("btnCancel")),
                              Qt::LeftButton);
        else
            QTest::keyClick(box(window, "edZip"), Qt::Key_Tab);
        // Focus and city are read here, while the window still exists; pick() has closed it by the
        // time the results are compared.
        zipHasFocus = box(window, "edZip")->hasFocus();
        cityShown = box(window, "edCity")->text();
        addedZipCodes =
            fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ZIP_CODE")).toInt();
    });
    QStringList shown = fixture.texts();
    QCOMPARE(shown, messages);
    // After Cancel the window is on its way out and the place of the focus says nothing, so it is
    // compared for the Tab rows alone.
    if (!toCancel)
        QCOMPARE(zipHasFocus, focusBack);
    QCOMPARE(cityShown, city);
    // Accepting an unknown code adds nothing to the table.
    QCOMPARE(addedZipCodes, 1);
}

void LocationPickerTest::okAnswersTheLocationLookupsKey()
{
    const int before = locationCount();
    const Picked picked = pick(noOptions, [](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("sbAdd"));
        ModalDriver::type(window, QStringLiteral("edStreetNo"), QStringLiteral("12"));
        // Prefix, name and suffix are typed in small letters, while the lookup below asks for them
        // in capitals: the picker has to convert them.
        ModalDriver::type(window, QStringLiteral("edPrefix"), QStringLiteral("n"));
        ModalDriver::type(window, QStringLiteral("edStreetName"), QStringLiteral("o'hara"));
        ModalDriver::type(window, QStringLiteral("edSuffix"), QStringLiteral("st"));
        // Over the new location's 99999.
        retype(window, "edZip", QStringLiteral("27701"));
        ModalDriver::click(window, QStringLiteral("btnOk"));
    });
    QVERIFY(picked.ok);
    QVERIFY(fixture.answers->shown().isEmpty());
    // Counted before the lookup below runs, so the one new row is known to come from pressing OK.
    QCOMPARE(locationCount(), before + 1);
    // Asks the location lookup for the same address directly. Getting the same key shows that the
    // picker stored the location in the form in which the lookup finds it again.
    TLocation same;
    same.DataBaseName = QStringLiteral("FIRE");
    same.StreetNumber = 12;
    same.PreDirectional = QStringLiteral("N");
    same.StreetName = QStringLiteral("O'HARA");
    same.StreetSuffix = QStringLiteral("ST");
    same.ZipCode = QStringLiteral("27701");
    QVERIFY(same.Execute());
    QVERIFY(picked.browser.LocationID > 0);
    QCOMPARE(picked.browser.LocationID, same.ID);
    // The legal box was left empty, so the description is composed from the parts: name, suffix,
    // number, prefix.
    QCOMPARE(picked.browser.LegalDescription, QStringLiteral("O'HARA ST 12 N"));
    QCOMPARE(picked.browser.Streetname, QStringLiteral("O'HARA"));
    QCOMPARE(picked.browser.StreetNumber, 12);
    QCOMPARE(picked.browser.ZipCode, QStringLiteral("27701"));
}

void LocationPickerTest::okNeedsStreetNameAndZip_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("legal");
    QTest::addColumn<QString>("zip");

    // A legal description alone used to close with key 0.
    QTest::newRow("legal description alone") << ""
                                             << "LOT 7"
                                             << "27701";
    // The new location starts with 99999, so the test has to erase the code to get a location
    // without one.
    QTest::newRow("no zip") << "MAIN"
                            << ""
                            << "";
    QTest::newRow("zip of 4") << "MAIN"
                              << ""
                              << "2770";
}

void LocationPickerTest::okNeedsStreetNameAndZip()
{
    QFETCH(QString, street);
    QFETCH(QString, legal);
    QFETCH(QString, zip);
    const int before = locationCount();
    bool stayedOpen = false;
    const Picked picked = pick(noOptions, [&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("sbAdd"));
        ModalDriver::type(window, QStringLiteral("edStreetName"), street);
        ModalDriver::type(window, QStringLiteral("edLegal"), legal);
        retype(window, "edZip", zip);
        // Typing and leaving the boxes may already have brought up messages; dropping them leaves
        // those that come from pressing OK.
        fixture.answers->clear();
        ModalDriver::click(window, QStringLiteral("btnOk"));
        stayedOpen = window->isVisible();
    });
    // Checked first, as it shows that the action ran to its end; only then is there a message for
    // last() to look at.
    QVERIFY(stayedOpen);
    QVERIFY(!picked.ok);
    // Takes the last message, since the ZIP check on the way to OK may speak before it.
    QCOMPARE(fixture.answers->shown().last().text,
             QStringLiteral("Not all required fields have been set"));
    QCOMPARE(locationCount(), before);
}

void LocationPickerTest::failedLookupKeepsTheWindowOpen()
{
    fixture.tdb->exec(QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'no new locations today'"));
    // Created after init() has stored its locations, so it refuses just the row that OK tries to
    // add.
    fixture.tdb->exec(
        QStringLiteral("CREATE TRIGGER TEST_REFUSE_LOCATION FOR LOCATION BEFORE INSERT AS "
                       "BEGIN EXCEPTION TEST_REFUSED; END"));
    bool stayedOpen = false;
    const Picked picked = pick(noOptions, [&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("sbAdd"));
        ModalDriver::type(window, QStringLiteral("edStreetName"), QStringLiteral("ELM"));
        // A listed code keeps the ZIP check quiet, so the one message counted below is the reason
        // of the failed lookup.
        retype(window, "edZip", QStringLiteral("27701"));
        fixture.answers->clear();
        ModalDriver::click(window, QStringLiteral("btnOk"));
        stayedOpen = window->isVisible();
    });
    QVERIFY(stayedOpen);
    QVERIFY(!picked.ok);
    // The key must stay 0 after a failure, so that a caller cannot take it for a location.
    QCOMPARE(picked.browser.LocationID, 0);
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY2(
        fixture.answers->shown().first().text.contains(QLatin1String("no new locations today")),
        qPrintable(fixture.answers->shown().first().text));
}

void LocationPickerTest::cancelKeepsTheProperties()
{
    // The three values differ from their defaults, so a reset would show as clearly as a change.
    // ELM is typed into the options over the offered MAIN; were the criteria written back before
    // OK in the picker, Streetname would be ELM afterwards.
    TLocationBrowser given;
    given.Streetname = QStringLiteral("MAIN");
    given.StreetNumber = 5;
    given.LocationID = 77;
    const Picked picked = pick(
        [](QWidget* options) {
            ModalDriver::type(options, QStringLiteral("edStreetName"), QStringLiteral("ELM"));
        },
        noOptions, given);
    QVERIFY(!picked.ok);
    QCOMPARE(picked.browser.Streetname, QStringLiteral("MAIN"));
    QCOMPARE(picked.browser.StreetNumber, 5);
    QCOMPARE(picked.browser.LocationID, 77);
}

void LocationPickerTest::escapeAsksOverWhatIsTyped_data()
{
    // The rows cover both starting points, a match on show and a new location, each with and
    // without typing. A window filled by the program alone must close under Escape without a
    // question.
    QTest::addColumn<bool>("add"); // else the first match of MAIN is shown
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    QTest::addColumn<bool>("asks");

    QTest::newRow("a match, nothing typed") << false << "edStreetName"
                                            << "" << false;
    QTest::newRow("a match, a street typed") << false << "edStreetName"
                                             << "elm" << true;
    QTest::newRow("a match, a number typed") << false << "edStreetNo"
                                             << "12" << true;
    QTest::newRow("new location, nothing typed") << true << "edUnit"
                                                 << "" << false;
    QTest::newRow("new location, a unit typed") << true << "edUnit"
                                                << "4b" << true;
    QTest::newRow("new location, a legal description typed") << true << "edLegal"
                                                             << "lot 7" << true;
}

void LocationPickerTest::escapeAsksOverWhatIsTyped()
{
    QFETCH(bool, add);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, asks);
    QStringList asked;
    bool keptOpen = false;
    QString kept;
    const int before = locationCount();
    const Picked picked = pick(
        [](QWidget* options) {
            ModalDriver::type(options, QStringLiteral("edStreetName"), QStringLiteral("MAIN"));
        },
        [&](QWidget* window) {
            // Kept in a variable because constData() points into it and is used until the end of
            // the action.
            const QByteArray name = box.toLatin1();
            if (add)
                ModalDriver::click(window, QStringLiteral("sbAdd"));
            if (!typed.isEmpty())
                retype(window, name.constData(), typed);
            // Presses Escape and gives back the questions that came up; the answer it gives to
            // them is No.
            asked = test::escapeAnswering(window, *fixture.answers);
            keptOpen = window->isVisible();
            // The QString called box fetched above hides the helper of that name, so the helper is
            // called with "::".
            kept = ::box(window, name.constData())->text();
        });
    // False in both cases: either Escape closed the window or pick() cancelled it after the No.
    QVERIFY(!picked.ok);
    QCOMPARE(asked, asks ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    // No keeps the window with the text.
    QCOMPARE(keptOpen, asks);
    // The boxes turn typing into capitals, so "lot 7" is kept as "LOT 7". Without a question the
    // window has closed and its text does not matter.
    if (asks)
        QCOMPARE(kept, typed.toUpper());
    QCOMPARE(locationCount(), before);
}

void LocationPickerTest::zipOfATypedLocation_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("zip");

    // Added, the location keeps 99999 unless the user changes it; typed where nothing
    // matched, it has no ZIP code until one is typed.
    QTest::newRow("added") << true << true << "99999";
    QTest::newRow("typed over no match") << false << false << "";
}

void LocationPickerTest::zipOfATypedLocation()
{
    QFETCH(bool, add);
    QFETCH(bool, picked);
    QFETCH(QString, zip);
    QString shownZip;
    const Picked result = pick(
        [](QWidget* options) {
            // No location starts with NOWHERE, so the picker opens without a match and its boxes
            // are empty unless sbAdd starts a new location.
            ModalDriver::type(options, QStringLiteral("edStreetName"), QStringLiteral("NOWHERE"));
        },
        [&](QWidget* window) {
            if (add)
                ModalDriver::click(window, QStringLiteral("sbAdd"));
            retype(window, "edStreetName", QStringLiteral("elm"));
            // Read before OK is pressed, as a successful OK closes the window.
            shownZip = box(window, "edZip")->text();
            ModalDriver::click(window, QStringLiteral("btnOk"));
        });
    QCOMPARE(shownZip, zip);
    QCOMPARE(result.ok, picked);
    // OK takes 99999 although ZIP_CODE does not list it. In the other case the ZIP box is empty
    // and OK refuses with its message, after which pick() cancels the window.
    if (picked)
        QCOMPARE(result.browser.ZipCode, zip);
    else
        QCOMPARE(fixture.texts(),
                 QStringList{QStringLiteral("Not all required fields have been set")});
}

void LocationPickerTest::missingDatabaseName()
{
    TLocationBrowser browser;
    // Execute() is called directly, because pick() would fill in the database name. The exception
    // has to come before a window opens, as no handler is waiting to close one.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, browser.Execute());
}

FIRE_TEST_MAIN(LocationPickerTest)
#include "tst_locationpicker.moc"
