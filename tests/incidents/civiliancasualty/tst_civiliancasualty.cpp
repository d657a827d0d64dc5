// The civilian casualty windows over a stored exposure with people of type "C": the list
// opened from its panel, a casualty started for a person without one (injury time at the
// arrival, audit row, Cancel storing nothing), the checks of OK with their none codes and
// the gender offered but not saved, the age from a date of birth, the picker limits and the
// spell check of the remarks on OK. A date or time typed into the injury pickers counts as
// typed: Escape asks over it (it used to close unasked) and OK stores it.
#include "incidents/civiliancasualty/TfrmCivilianCasualty.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Cancelling a new casualty must leave each of these tables without a row for the exposure; the
// first test counts them in turn. A further table the window writes to is checked there only once
// its name is added here.
const QString casualtyTables[] = {
    QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("HUMANFACTORSINVINCASUALTY"),
    QStringLiteral("FACTORSCONTRIBUTINGTOINJURY"), QStringLiteral("CIVILIANCASUALTYREMARKS"),
    QStringLiteral("LOCATIONATTIMEOFINCIDENT")};

// Two casualties among the people, and a witness.
const QString people = QStringLiteral(
    "INCIDENTPEOPLE=SEQUENCE:1,PERSONTYPE:C,NAME_ID:9001|SEQUENCE:2,PERSONTYPE:W,NAME_ID:9002|"
    "SEQUENCE:3,PERSONTYPE:C,NAME_ID:9003");

} // namespace

// Each test calls open() to store an exposure and show() to build the window on the first
// casualty, except the first test, which goes in through the panel. The controls are then driven
// by object name, and the outcome is read three ways: from the messages collected in answers, from
// the fields of dm->tqCivilian, which hold what is typed before it is saved, and from the tables
// through rows() and column().
class CivilianCasualtyTest : public QObject, test::ModuleWindowTest<TfrmCivilianCasualty> {
    Q_OBJECT

private slots:
    void initTestCase() { DiscardGuard::install(); }
    void init()
    {
        startIncidentData();
        addThreeNames();
    }
    void cleanup()
    {
        // The window was built on a reference to dm, so it is destroyed before the incident data
        // behind it is stopped.
        window.reset();
        stopIncidentData();
    }

    void panelOpensTheListAndStartsACasualty();
    void checks_data();
    void checks();
    void genderOfferedIsStoredOnlyByTheNextOk();
    void failedSaveStoresNothingAndKeepsTheWindow();
    void dateOfBirthGivesTheAge_data();
    void dateOfBirthGivesTheAge();
    void pickersHoldToTheirLimits();
    void injuryTimeTypedIsTheCasualtys_data();
    void injuryTimeTypedIsTheCasualtys();
    void negativeAgeIsRefusedInTheLabelsWords();
    void misspeltRemarkIsCorrectedOnOk();

private:
    // Appends the people after a semicolon, so a description passed here brings its own clauses
    // without a trailing one. It has to come before show(), rows(), column() and auditTrail():
    // they work on the exposure stored here, the last three through the id or incident number kept
    // in stored.
    void open(const QString& description)
    {
        stored = openExposure(description + QLatin1Char(';') + people);
    }
    // The casualty window of the n-th casualty person of the list.
    TfrmCivilianCasualty& show(int person = 0)
    {
        // Closing and opening again makes the list read the people just stored. The record is
        // chosen before the window is built, because the constructor gets only the module and no
        // person.
        dm->tqCivCasView.close();
        dm->tqCivCasView.open();
        dm->tqCivCasView.setRecNo(person);
        window = std::make_unique<TfrmCivilianCasualty>(*dm);
        window->show();
        return *window;
    }
    // An invalid date means "no date of birth": the picker is then set to its minimum date, which
    // the window takes as empty and stores as null.
    void setDateOfBirth(const QDate& date)
    {
        auto* edit = child<QDateEdit>("dtpDOB");
        edit->setFocus();
        edit->setDate(date.isValid() ? date : edit->minimumDate());
        // QDateEdit emits editingFinished on Return or when the focus leaves, not on setDate(), so
        // the signal is sent by hand to make the window take the date over.
        emit edit->editingFinished();
    }
    // Counts the rows under the stored exposure's ID, narrowed by the condition when one is given.
    int rows(const QString& table, const QString& condition = QString())
    {
        return rowsOf(table, stored.id, condition);
    }
    // Gives the column's values over all rows of the exposure, joined by commas. Comparing with
    // "1" therefore also proves that there is just one row, while an empty text may mean a null as
    // well as no row; where that matters, the tests count the rows too.
    QString column(const QString& table, const QString& name)
    {
        return valuesOf(table, name, stored.id);
    }
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }

    test::StoredIncident stored;
};

// Two modal windows are nested here: the list runs inside openThroughPanel(), and the casualty
// runs inside the double click on the list. Their contents are gathered in local variables and
// compared only after both have closed, since a failing QCOMPARE inside a lambda would return from
// the lambda alone and the windows would stay open.
void CivilianCasualtyTest::panelOpensTheListAndStartsACasualty()
{
    open(QStringLiteral("type=111;arrival=10:05"));
    QStringList names;
    QString injury;
    QString title;
    QStringList trail;
    const bool opened = openThroughPanel(ModulePanel::CivilianCasualty, [&](QWidget* shown) {
        title = shown->windowTitle();
        auto* grid = ModuleWindowHarness::child<QAbstractItemView>(shown, "dbgCasualties");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            names << grid->model()->index(row, 0).data().toString();
        // Registered before the double click, because the double click does not return until the
        // casualty window is closed.
        ModalDriver::onNextModal([&](QWidget* casualty) {
            injury = dm->tqCivilian.fieldByName(QStringLiteral("DATEOFINJURY"))
                         .asDateTime()
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            // Read while the casualty is still open and nothing has been saved, so the audit row
            // is shown to come from starting the casualty and not from OK.
            trail = auditTrail();
            names << ModuleWindowHarness::child<QLineEdit>(casualty, "dbeLastName")->text();
            ModalDriver::click(casualty, QStringLiteral("bbCancel"));
        });
        const QModelIndex first = grid->model()->index(0, 0);
        // The first row is VARGA, so that name is expected a second time, as the third entry of
        // names, read from the casualty window itself.
        emit grid->doubleClicked(first);
        ModalDriver::click(shown, QStringLiteral("sbExit"));
    });
    QVERIFY(opened);
    // A handler still pending would mean that the casualty window never opened and that the values
    // above were never filled.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(title, QStringLiteral("Select Civilian Casualty Dialog"));
    // The casualties only, in the order they were added; the window shows the chosen one.
    QCOMPARE(names, (QStringList{QStringLiteral("VARGA"), QStringLiteral("LINDQVIST"),
                                 QStringLiteral("VARGA")}));
    QCOMPARE(injury, QStringLiteral("2013-05-01 10:05"));
    QCOMPARE(trail, QStringList{QStringLiteral("Created Civilian Casualty")});
    for (const QString& table : casualtyTables)
        QCOMPARE(rows(table), 0);
}

// An empty gender or severity leaves that control untouched, and an empty message means that OK
// passes and closes the window. Each row breaks at most one rule, so a single message is expected.
void CivilianCasualtyTest::checks_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("severity");
    QTest::addColumn<QString>("message");
    // Whether the none codes are stored for the two lists left empty. Only the refused injury time
    // leaves them out; a missing gender or severity is refused too, yet the codes are stored with
    // the rest.
    QTest::addColumn<bool>("noneCodes");
    // The injury time starts at the arrival.
    QTest::newRow("injury after the cleared time")
        << "arrival=11:01;cleared=11:00"
        << "rbMale"
        << "1"
        << "The Date and Time of Injury must be before the Last Unit Cleared." << false;
    // Arrival and cleared time are both 11:00, so the injury time equals the limit. This passes:
    // only a later time is refused, as 11:01 against 11:00 is in the row above.
    QTest::newRow("injury at the cleared time") << "arrival=11:00;cleared=11:00"
                                                << "rbMale"
                                                << "1" << QString() << true;
    // The same 11:01 passes once the cleared time is left blank, because there is no limit to
    // compare with. This is also the one row that stores the female gender.
    QTest::newRow("no cleared time") << "arrival=11:01;cleared="
                                     << "rbFemale"
                                     << "1" << QString() << true;
    QTest::newRow("no gender") << "arrival=10:05" << QString() << "1"
                               << "Gender of casualty is a required field." << true;
    QTest::newRow("no severity") << "arrival=10:05"
                                 << "rbMale" << QString()
                                 << "Severity of casualty is a required field." << true;
}

// Fills in only what the row gives, presses OK once and then compares the message, the window and
// the tables. The database is checked for refused rows too, since a refusal does not undo what was
// typed.
void CivilianCasualtyTest::checks()
{
    QFETCH(QString, incident);
    QFETCH(QString, gender);
    QFETCH(QString, severity);
    QFETCH(QString, message);
    QFETCH(bool, noneCodes);
    open(QStringLiteral("type=111;") + incident);
    show();
    if (!gender.isEmpty())
        click(gender.toLatin1().constData());
    if (!severity.isEmpty())
        type("dbeSeverity", severity);
    // From here on messages are answered by the test and their texts collected for texts(). It
    // must stand before the click, or OK would wait on a message box that nobody closes.
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QCOMPARE(texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A failed check saves what was typed and keeps the window open.
    QCOMPARE(window->isVisible(), !message.isEmpty());
    QCOMPARE(rows(QStringLiteral("CIVILIAN_CASUALTY")), 1);
    QCOMPARE(column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("SEVERITY")), severity);
    // The radio buttons are stored as codes: rbMale as 1 and rbFemale as 2, with nothing stored
    // while neither has been chosen.
    const QString storedGender = gender.isEmpty()                    ? QString()
                                 : gender == QLatin1String("rbMale") ? QStringLiteral("1")
                                                                     : QStringLiteral("2");
    QCOMPARE(column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("GENDER")), storedGender);
    QCOMPARE(column(QStringLiteral("HUMANFACTORSINVINCASUALTY"), QStringLiteral("CODE")),
             noneCodes ? QStringLiteral("N") : QString());
    QCOMPARE(column(QStringLiteral("FACTORSCONTRIBUTINGTOINJURY"), QStringLiteral("CODE")),
             noneCodes ? QStringLiteral("NN") : QString());
}

// Presses OK twice on the same window without touching the gender in between. The first press is
// refused and checks the male button by itself; the second takes that button as the user's answer.
void CivilianCasualtyTest::genderOfferedIsStoredOnlyByTheNextOk()
{
    open(QStringLiteral("type=111"));
    show();
    type("dbeSeverity", QStringLiteral("1"));
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QCOMPARE(texts(), QStringList{QStringLiteral("Gender of casualty is a required field.")});
    // Male is offered, but the save that followed wrote no gender.
    QVERIFY(child<QRadioButton>("rbMale")->isChecked());
    // Screen and table differ on purpose at this point: the button is checked but the column is
    // still empty, while the severity from the same save has arrived.
    QCOMPARE(column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("GENDER")), QString());
    QCOMPARE(column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("SEVERITY")),
             QStringLiteral("1"));

    // Kept, the next OK stores it and passes.
    click("bbOK");
    // The answers were not cleared, so the one text is still that of the first OK and the second
    // OK added none.
    QCOMPARE(texts().size(), 1);
    QVERIFY(!window->isVisible());
    QCOMPARE(column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("GENDER")),
             QStringLiteral("1"));
}

// Provokes a key conflict at the moment of saving, checks that none of the casualty's rows got
// through, then removes the conflict and saves again from the same window.
void CivilianCasualtyTest::failedSaveStoresNothingAndKeepsTheWindow()
{
    open(QStringLiteral("type=111"));
    show();
    click("rbFemale");
    type("dbeSeverity", QStringLiteral("1"));
    // Another workstation stores a casualty under the same number meanwhile.
    const int number = dm->tqCivilian.fieldByName(QStringLiteral("CASUALTYNO")).asInteger();
    // Uses the number the open window has already drawn, so its own insert must collide. The
    // severity 9 marks the foreign row: the column reads "9" after a clean failure and would hold
    // the window's "1" if its row had slipped in.
    tdb->exec(QStringLiteral("INSERT INTO CIVILIAN_CASUALTY (ID, CASUALTYNO, SEVERITY) "
                             "VALUES (%1, %2, '9')")
                  .arg(stored.id)
                  .arg(number));
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QCOMPARE(texts().size(), 1);
    // Only the fixed beginning of the message is compared; what follows it is left open.
    QVERIFY(texts().at(0).startsWith(
        QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.")));
    QVERIFY(window->isVisible());
    // The casualty and its none codes go together or not at all.
    QCOMPARE(column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("SEVERITY")),
             QStringLiteral("9"));
    // OK adds the none codes for both empty lists, as the second OK below shows, so a count of 0
    // proves that they were taken back together with the casualty.
    QCOMPARE(rows(QStringLiteral("HUMANFACTORSINVINCASUALTY")), 0);
    QCOMPARE(rows(QStringLiteral("FACTORSCONTRIBUTINGTOINJURY")), 0);

    // Once the other row is gone, the next OK writes everything once.
    tdb->exec(QStringLiteral("DELETE FROM CIVILIAN_CASUALTY WHERE ID = %1").arg(stored.id));
    // Drops the error text, so that the empty list expected below speaks for the second OK alone.
    answers.clear();
    click("bbOK");
    QCOMPARE(texts(), QStringList());
    QVERIFY(!window->isVisible());
    QCOMPARE(column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("SEVERITY")),
             QStringLiteral("1"));
    QCOMPARE(column(QStringLiteral("HUMANFACTORSINVINCASUALTY"), QStringLiteral("CODE")),
             QStringLiteral("N"));
    QCOMPARE(column(QStringLiteral("FACTORSCONTRIBUTINGTOINJURY"), QStringLiteral("CODE")),
             QStringLiteral("NN"));
}

// The age is counted at the alarm date and not at today's date, which keeps these rows valid
// whenever the test runs.
void CivilianCasualtyTest::dateOfBirthGivesTheAge_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("inMonths");
    // The alarm is on 1 May 2013.
    QTest::newRow("ten years") << QDate(2003, 5, 1) << 10 << 0;
    // On 1 May 2013 the tenth birthday, 2 May, is still one day off, so only nine full years
    // count.
    QTest::newRow("a day short of ten") << QDate(2003, 5, 2) << 9 << 0;
    // From 1 December 2012 to 1 May 2013 is less than a year, so the age is given as 5 with the
    // months flag set.
    QTest::newRow("five months") << QDate(2012, 12, 1) << 5 << 1;
}

// Checks each result in the field and in its control. The age box is open for typing only while
// there is no date of birth: a date fills and locks it, and removing the date opens it again.
void CivilianCasualtyTest::dateOfBirthGivesTheAge()
{
    QFETCH(QDate, birth);
    QFETCH(int, age);
    QFETCH(int, inMonths);
    open(QStringLiteral("type=111;alarm=2013-05-01 10:00"));
    show();
    auto* ageEdit = child<QLineEdit>("dbeAge");
    QVERIFY(ageEdit->isEnabled());
    setDateOfBirth(birth);
    QCOMPARE(dm->tqCivilian.fieldByName(QStringLiteral("AGE")).asInteger(), age);
    QCOMPARE(dm->tqCivilian.fieldByName(QStringLiteral("AGEINMONTHSFLAG")).asInteger(), inMonths);
    QCOMPARE(ageEdit->text(), QString::number(age));
    QCOMPARE(child<QCheckBox>("cbInMonths")->isChecked(), inMonths == 1);
    QVERIFY(!ageEdit->isEnabled());

    // An invalid date empties the picker, see setDateOfBirth().
    setDateOfBirth(QDate());
    QVERIFY(dm->tqCivilian.fieldByName(QStringLiteral("DOB")).isNull());
    QVERIFY(ageEdit->isEnabled());
}

void CivilianCasualtyTest::negativeAgeIsRefusedInTheLabelsWords()
{
    // A casualty aged -5 used to be stored.
    open(QStringLiteral("type=111;alarm=2013-05-01 10:00"));
    show();
    window->activateWindow();
    // The age is checked when its box loses the focus, and focus changes are delivered only in an
    // active window, so the test waits for activation before it types.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ScopedAnswerer scoped(answers);
    type("dbeAge", QStringLiteral("-5"));
    // Moving on to the next control is what hands the typed age over. The refused -5 must not
    // reach the field, which stays null.
    child<QWidget>("cbInMonths")->setFocus(Qt::TabFocusReason);
    QCOMPARE(texts(), QStringList{QStringLiteral("Age cannot be negative.")});
    QVERIFY(dm->tqCivilian.fieldByName(QStringLiteral("AGE")).isNull());
    type("dbeAge", QStringLiteral("5"));
    child<QWidget>("cbInMonths")->setFocus(Qt::TabFocusReason);
    QCOMPARE(dm->tqCivilian.fieldByName(QStringLiteral("AGE")).asInteger(), 5);
    // Still the one message about -5: the 5 typed afterwards was taken without another.
    QCOMPARE(texts().size(), 1);
}

// Covers both code pickers in one window: the factors stop at three codes, the human factors take
// all eight.
void CivilianCasualtyTest::pickersHoldToTheirLimits()
{
    // The contributing factors ship without codes.
    for (const char* code : {"11", "12", "13", "14"})
        tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                 "TITLE_ID, '%1', 'Factor %1' FROM FIRECODEHEADING WHERE TITLE = "
                                 "'FACTORS CONTRIBUTING TO INJURY'")
                      .arg(QLatin1String(code)));
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    // Four codes are tried against a limit of three, so the fourth brings the message. The picker
    // is then cancelled, which is why no factor is stored below.
    const QString caption = pickThenCancel(
        window.get(), "sbFactorsPick",
        {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")});
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Select Factors Involved in Injury Dialog"));
    QCOMPARE(texts(), QStringList{QStringLiteral("You can only Select 3 Items.")});
    QCOMPARE(rows(QStringLiteral("FACTORSCONTRIBUTINGTOINJURY")), 0);

    // Any number of human factors; the new casualty is written first, as the list needs it.
    const QStringList eight{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                            QStringLiteral("7"), QStringLiteral("8")};
    ModalDriver::onNextModal([&](QWidget* picker) {
        test::includeCodes(picker, eight);
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    click("sbHumanFactorsPick");
    QVERIFY(!ModalDriver::pending());
    // The count is unchanged from the factors picker, so choosing eight human factors raised no
    // limit message.
    QCOMPARE(texts().size(), 1);
    QCOMPARE(rows(QStringLiteral("CIVILIAN_CASUALTY")), 1);
    // The codes are stored by the picker's own OK; bbOK of the casualty window is never pressed in
    // this test.
    QCOMPARE(column(QStringLiteral("HUMANFACTORSINVINCASUALTY"), QStringLiteral("CODE")),
             eight.join(QLatin1Char(',')));
}

// The keys are digits only, as a date or time edit moves on to its next section when one is full:
// 1030 gives 10:30, and 05022013 gives month 05, day 02 and year 2013. The part not typed keeps
// its starting value, so the second row still ends in 10:05.
void CivilianCasualtyTest::injuryTimeTypedIsTheCasualtys_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("storedTime");

    // The injury time starts at the arrival, 05/01/2013 10:05.
    QTest::newRow("a time typed") << "dtpInjuryTime"
                                  << "1030"
                                  << "2013-05-01 10:30";
    QTest::newRow("a date typed") << "dtpInjuryDate"
                                  << "05022013"
                                  << "2013-05-02 10:05";
}

// Types into one picker, presses Escape and answers No, then completes the casualty and presses
// OK. The same typed value thus has to survive the question and reach the table.
void CivilianCasualtyTest::injuryTimeTypedIsTheCasualtys()
{
    QFETCH(QString, picker);
    QFETCH(QString, keys);
    QFETCH(QString, storedTime);
    // No cleared time: no bound on the injury time.
    open(QStringLiteral("type=111;arrival=10:05;cleared="));
    show();
    ScopedAnswerer scoped(answers);
    auto* edit = child<QDateTimeEdit>(picker.toLatin1().constData());
    // Tabbed into, as a user comes to it: the whole text is typed over.
    window->activateWindow();
    // Without an active window the picker would not get the focus event that selects its text, and
    // the keys would not replace the old value.
    QApplication::setActiveWindow(window.get());
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, keys);
    const QString typed = edit->text();
    // Queued before the key press, because Escape asks at once. No keeps the window open with its
    // text unchanged.
    answers.queue(QMessageBox::No);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(texts(), QStringList{UnsavedChanges::discardQuestion()});
    QVERIFY(window->isVisible());
    QCOMPARE(edit->text(), typed);

    // Removes the discard question, so that the texts checked after OK are only those OK raised.
    answers.clear();
    click("rbFemale");
    type("dbeSeverity", QStringLiteral("2"));
    click("bbOK");
    QCOMPARE(texts().join(QLatin1Char('|')), QString());
    QVERIFY(!window->isVisible());
    const QString injury =
        column(QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("DATEOFINJURY"));
    // The stored text may go on with seconds, so only the part down to the minutes is compared.
    QVERIFY2(injury.startsWith(storedTime), qPrintable(injury));
}

// The spelling dialog opens inside the click on OK. Its answer has to be in the remark before the
// casualty is saved, which the stored text proves.
void CivilianCasualtyTest::misspeltRemarkIsCorrectedOnOk()
{
    open(QStringLiteral("type=111"));
    show();
    click("rbFemale");
    type("dbeSeverity", QStringLiteral("2"));
    auto* remarks = child<QPlainTextEdit>("mmRemarks");
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("BURNS TO teh HANDS"));
    bool spelling = false;
    // Registered before OK, which does not return until the dialog is done. The title is only
    // noted here and checked afterwards, so that a wrong dialog fails the test in the open.
    ModalDriver::onNextModal([&spelling](QWidget* w) {
        spelling = w->windowTitle() == QStringLiteral("Spelling");
        ModalDriver::type(w, QStringLiteral("edChangeTo"), QStringLiteral("the"));
        ModalDriver::click(w, QStringLiteral("btnReplace"));
    });
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QVERIFY(!ModalDriver::pending());
    QVERIFY(spelling);
    QCOMPARE(texts(), QStringList());
    QVERIFY(!window->isVisible());
    // Only the misspelt word has changed; the capitals around it count as correct and stay as
    // typed.
    QCOMPARE(column(QStringLiteral("CIVILIANCASUALTYREMARKS"), QStringLiteral("REMARKS")),
             QStringLiteral("BURNS TO the HANDS"));
}

FIRE_TEST_MAIN(CivilianCasualtyTest)
#include "tst_civiliancasualty.moc"
