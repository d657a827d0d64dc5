// The juvenile frame: the age worked out in whole calendar years from the date of birth
// when it is left and when the frame is laid out (a day count read as year digits used to
// give 11 on the 12th birthday), the age box locked once there is an age, gender stored as
// "1"/"2", code buttons that write only a chosen code, and the risk factors picked into the
// subject's own rows and shown in the grid.
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/DBGrid.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "prevention/investigations/TframJuvenileInformation.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace fire;

// Each test opens the frame through showSubject, works its controls by object name, and compares
// both what the widgets show and what stored() reads back from INVJUVENILE. Dialogs never open for
// real: functions set on the data modules answer in their place, and answerer collects message
// boxes, so a test can require that none appeared.
class JuvenileFrameTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headingAsWritten();
    void ageFollowsTheDateOfBirthLeft_data();
    void ageFollowsTheDateOfBirthLeft();
    void ageIsWorkedOutWhenTheFrameIsShown();
    void genderIsStoredAsOneOrTwo_data();
    void genderIsStoredAsOneOrTwo();
    void codeButtonsWriteOnlyAChosenCode_data();
    void codeButtonsWriteOnlyAChosenCode();
    void pickedFactorsAreTheSubjectsRowsInTheGrid_data();
    void pickedFactorsAreTheSubjectsRowsInTheGrid();

private:
    // Built on *dmInvJuvenile, so cleanup destroys it before the session ends.
    std::unique_ptr<TframJuvenileInformation> frame;
    // Number of the row showSubject stored; the WHERE clauses and the expected risk rows use it.
    // It is 0 until showSubject has run.
    int subject = 0;

    // A stored subject, opened as the editor opens it, with the frame shown on the day.
    void showSubject(const QString& columns = {}, const QDate& day = QDate(2012, 6, 15))
    {
        // The row is saved before its number is read, because the UPDATE below and stored() both
        // look it up in the table by that number.
        dmInvJuvenile->AddJuvenile();
        dmInvJuvenile->SaveJuvenile();
        subject = dmInvJuvenile->SubjectNo;
        // The argument is the raw SET list of an UPDATE, for example "DOB = '2000-06-15', AGE =
        // 3". An empty one leaves the row as SaveJuvenile wrote it.
        if (!columns.isEmpty())
            tdb->exec(QStringLiteral("UPDATE INVJUVENILE SET %1 WHERE SUBJECTNO = %2")
                          .arg(columns)
                          .arg(subject));
        // The UPDATE goes past the data module, so the subject is closed and opened again to bring
        // the changed columns into the module before the frame reads them.
        dmInvJuvenile->CloseJuvenile();
        dmInvJuvenile->OpenJuvenile();
        frame = std::make_unique<TframJuvenileInformation>(*dmInvJuvenile);
        // Must come before show(): the age is worked out when the frame is laid out, and a day set
        // later counts only from the next layout or the next date left.
        frame->AgeDay = day;
        frame->show();
    }
    // Finds a control by object name and type. A wrong name or type ends the program through
    // qFatal, so callers use the pointer without a null check.
    template <typename T> T* child(const char* name)
    {
        T* found = frame->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    // Types a date of birth (none: emptied) into the box and leaves it.
    void leaveBirthDate(const QDate& birth)
    {
        auto* box = child<QDateEdit>("dtpDOB");
        // An invalid QDate stands for "no date". The box is then put at its minimum, which has to
        // reach the table as NULL and not as a real date.
        if (birth.isValid())
            box->setDate(birth);
        else
            box->setDateTime(box->minimumDateTime());
        // Setting a date from code does not send editingFinished; Qt does that on Return or when
        // the focus goes. Emitting it here is what makes the frame take the date as left.
        emit box->editingFinished();
    }
    // Saves the pending edit first and then reads the table, so the result is what was really
    // stored and not what a widget shows. SQL NULL comes back as the text "null", a missing row as
    // an empty string.
    QString stored(const char* column)
    {
        dmInvJuvenile->SaveJuvenile();
        const QStringList values = rows(QStringLiteral("SELECT %1 FROM INVJUVENILE WHERE "
                                                       "SUBJECTNO = %2")
                                            .arg(QLatin1String(column))
                                            .arg(subject));
        return values.value(0);
    }
};

void JuvenileFrameTest::init()
{
    startSession();
    // As the investigation window has it while the editor is open.
    dmInvestigation = dm.get();
    // Qt Test does not run the test function when init fails, so no test goes on with a null
    // module.
    QVERIFY(dmInvJuvenile);
    // Set before any test calls showSubject, which adds the subject.
    dmInvJuvenile->InvestigationId = investigation;
}

void JuvenileFrameTest::cleanup()
{
    // The frame goes first, while the module it was built on is still there. dmInvestigation only
    // borrows the pointer held by dm and is cleared before endSession.
    frame.reset();
    dmInvestigation = nullptr;
    endSession();
}

void JuvenileFrameTest::headingAsWritten()
{
    showSubject();
    QCOMPARE(
        child<QLabel>("lblHeading")->text(),
        QStringLiteral("Complete the following optional fields if the person involved in "
                       "the ignition of the fire was a child or Juvenile under the age of 18"));
}

void JuvenileFrameTest::ageFollowsTheDateOfBirthLeft_data()
{
    QTest::addColumn<QDate>("earlier"); // a date of birth left before, to set the box's state
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("enabled");
    const QDate birth(2000, 6, 15);
    // 2012 - 2000 is 12, but on 14 June the birthday of 15 June is still to come, so the age is
    // 11. One day later it is 12.
    QTest::newRow("day before the 12th birthday")
        << QDate() << birth << QDate(2012, 6, 14) << "11" << false;
    QTest::newRow("12th birthday") << QDate() << birth << QDate(2012, 6, 15) << "12" << false;
    QTest::newRow("day after") << QDate() << birth << QDate(2012, 6, 16) << "12" << false;
    const QDate day(2012, 6, 15);
    // 200 days before 15 June 2012 is 28 November 2011: the years differ by 1, but no birthday has
    // passed, so the age is 0. An age of 0 does not lock the box.
    QTest::newRow("200 days old, box enabled")
        << QDate() << day.addDays(-200) << day << "0" << true;
    // The earlier date gives 12 and locks the box. Going on to an age of 0 leaves it locked, so 0
    // neither locks nor unlocks.
    QTest::newRow("200 days old, box disabled")
        << birth << day.addDays(-200) << day << "0" << false;
    // Emptying the date keeps the 12 worked out before but opens the box again, so that the age
    // can be typed.
    QTest::newRow("date emptied") << birth << QDate() << day << "12" << true;
}

void JuvenileFrameTest::ageFollowsTheDateOfBirthLeft()
{
    QFETCH(QDate, earlier);
    QFETCH(QDate, birth);
    QFETCH(QDate, day);
    QFETCH(QString, age);
    QFETCH(bool, enabled);
    showSubject({}, day);
    auto* ageBox = child<QLineEdit>("dbeAge");
    QVERIFY(ageBox->isEnabled());
    // Leaving an earlier date first brings the box into its locked state, so the date under test
    // starts from there instead of from an enabled box.
    if (earlier.isValid()) {
        leaveBirthDate(earlier);
        QVERIFY(!ageBox->isEnabled());
    }
    leaveBirthDate(birth);
    QCOMPARE(ageBox->text(), age);
    QCOMPARE(ageBox->isEnabled(), enabled);
    QCOMPARE(stored("AGE"), age);
    // An emptied date has to be NULL in the table; the minimum date that the box holds for it must
    // not be stored.
    QCOMPARE(stored("DOB"), birth.isValid() ? birth.toString(Qt::ISODate) : QStringLiteral("null"));
    QVERIFY(answerer->shown().isEmpty());
}

void JuvenileFrameTest::ageIsWorkedOutWhenTheFrameIsShown()
{
    // An age typed long ago is brought up to the day the frame is laid out.
    showSubject(QStringLiteral("DOB = '2000-06-15', AGE = 3"), QDate(2012, 6, 14));
    // The day given is one short of the 12th birthday, so the stored 3 gives way to 11.
    QCOMPARE(child<QLineEdit>("dbeAge")->text(), QStringLiteral("11"));
    QVERIFY(!child<QLineEdit>("dbeAge")->isEnabled());
    frame->AgeDay = QDate(2013, 6, 15);
    // A new AgeDay does nothing by itself. The resize causes a layout, and that works the age out
    // again: 15 June 2000 to 15 June 2013 is 13 years.
    frame->resize(frame->width() + 40, frame->height());
    QCOMPARE(child<QLineEdit>("dbeAge")->text(), QStringLiteral("13"));
    // The new age must be in the subject's row as well, not just in the box.
    QCOMPARE(stored("AGE"), QStringLiteral("13"));
}

void JuvenileFrameTest::genderIsStoredAsOneOrTwo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("value");
    QTest::newRow("Male") << "rbMale"
                          << "1";
    QTest::newRow("Female") << "rbFemale"
                            << "2";
}

void JuvenileFrameTest::genderIsStoredAsOneOrTwo()
{
    QFETCH(QString, button);
    QFETCH(QString, value);
    showSubject();
    auto* chosen = frame->findChild<QRadioButton*>(button);
    // The data tag doubles as the caption expected on the button.
    QCOMPARE(chosen->text(), QString::fromLatin1(QTest::currentDataTag()));
    chosen->click();
    QCOMPARE(stored("GENDER"), value);
    // Shown again on a frame made afresh.
    frame.reset();
    // Closing and opening makes the new frame start from the stored value and not from what the
    // module still held.
    dmInvJuvenile->CloseJuvenile();
    dmInvJuvenile->OpenJuvenile();
    frame = std::make_unique<TframJuvenileInformation>(*dmInvJuvenile);
    frame->show();
    QVERIFY(frame->findChild<QRadioButton*>(button)->isChecked());
    const char* other = button == QLatin1String("rbMale") ? "rbFemale" : "rbMale";
    // Checking the opposite button too shows that the stored value selects exactly one of the
    // pair.
    QVERIFY(!child<QRadioButton>(other)->isChecked());
}

void JuvenileFrameTest::codeButtonsWriteOnlyAChosenCode_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("column"); // empty: the button writes nowhere
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("chosen");
    // For each button: the title the code browser must be opened with, the column a chosen code
    // goes to, and the combo box showing that column. The risk factor button has neither column
    // nor list, so both of its rows expect the subject unchanged.
    const struct {
        const char* button;
        const char* title;
        const char* column;
        const char* list;
    } buttons[] = {
        {"sbRace", "RACE", "RACE", "dblcRace"},
        {"sbEthnicity", "ETHNICITY", "ETHNICITY", "dblcEthnicity"},
        {"sbFamilyType", "FAMILY TYPE", "FAMILYTYPE", "dblcFamilyType"},
        {"sbDisposition", "DISPOSITION OF PERSON UNDER 18", "DISPOSITION", "dblcDisposition"},
        {"sbRiskFactors", "MOTIVATION/RISK FACTORS", "", ""}};
    // Gives ten rows, named like "RACE chosen" and "RACE cancelled".
    for (const auto& b : buttons)
        for (bool chosen : {true, false})
            QTest::addRow("%s %s", b.title, chosen ? "chosen" : "cancelled")
                << b.button << b.title << b.column << b.list << chosen;
}

void JuvenileFrameTest::codeButtonsWriteOnlyAChosenCode()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, column);
    QFETCH(QString, list);
    QFETCH(bool, chosen);
    // Each column starts with a value of its own, so a code written to the wrong column, or one
    // blanked on cancel, shows up in the comparison.
    const QString before = QStringLiteral("RACE = 'R0', ETHNICITY = 'E0', FAMILYTYPE = 'F0', "
                                          "DISPOSITION = 'D0', GENDER = '1'");
    showSubject(before);
    // Answers the risk picker with code 3. This leaves one risk row in place before the button is
    // clicked, to show that no code button touches those rows.
    dmInvJuvenile->runRiskPicker = [](TSelectMultiCodes& picker) {
        picker.Selected = {QStringLiteral("3")};
        return true;
    };
    QVERIFY(dmInvJuvenile->PickRiskFactors());
    QString asked;
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        asked = browser.CodeTitle;
        // The code joins the title's list while the browser is open, whether or not it is then
        // chosen. The frame's list therefore has to be read again even after a cancel.
        titleGetsCode(title, QStringLiteral("Q"), QStringLiteral("Added in the picker"));
        if (chosen)
            browser.Code = QStringLiteral("Q");
        return chosen;
    };
    child<QToolButton>(button.toLatin1().constData())->click();
    QCOMPARE(asked, title);
    QVERIFY(dmInvJuvenile->JuvenileEditing());
    if (!list.isEmpty()) {
        auto* codes = child<QComboBox>(list.toLatin1().constData());
        // Holds for the cancelled rows too, since the code was added before the browser closed.
        QVERIFY(codes->findText(QStringLiteral("Added in the picker")) >= 0);
        if (chosen)
            QCOMPARE(codes->currentText(), QStringLiteral("Added in the picker"));
    }
    dmInvJuvenile->SaveJuvenile();
    QStringList expected{"R0", "E0", "F0", "D0", "1"};
    const QStringList columns{"RACE", "ETHNICITY", "FAMILYTYPE", "DISPOSITION", "GENDER"};
    // The expected values stand in the order of the column list. Choosing for ETHNICITY replaces
    // index 1, which gives "R0|Q|F0|D0|1".
    if (chosen && !column.isEmpty())
        expected[columns.indexOf(column)] = QStringLiteral("Q");
    // TRIM drops any padding blanks, so only the codes are compared. There is no WHERE clause, so
    // the comparison also requires that the table holds just one subject.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(RACE) || '|' || TRIM(ETHNICITY) || '|' || "
                                 "TRIM(FAMILYTYPE) || '|' || TRIM(DISPOSITION) || '|' || "
                                 "TRIM(GENDER) FROM INVJUVENILE")),
             QStringList{expected.join(QLatin1Char('|'))});
    QCOMPARE(rows(QStringLiteral("SELECT CODE FROM INVJUVENILERISK")), QStringList{"3"});
    QVERIFY(answerer->shown().isEmpty());
}

void JuvenileFrameTest::pickedFactorsAreTheSubjectsRowsInTheGrid_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("shown");
    // Code 3 is picked first in both cases. An accepted second pick replaces it with 2 and 4; a
    // cancelled one leaves it as the only row.
    QTest::newRow("two picked") << true << QStringList{"2", "4"}
                                << QStringList{"Moderate curiosity about fire", "ADD/ADHD"};
    QTest::newRow("cancelled") << false << QStringList{"3"}
                               << QStringList{"Extreme curiosity about fire"};
}

void JuvenileFrameTest::pickedFactorsAreTheSubjectsRowsInTheGrid()
{
    QFETCH(bool, ok);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, shown);
    showSubject();
    QStringList offered;
    const auto answer = [&](const QStringList& picked, bool accepted) {
        // The picks and the answer are copied, because the function runs at a later click, when
        // the parameters of this call are gone. The list of what was offered is taken by
        // reference, so that it grows over both clicks.
        dmInvJuvenile->runRiskPicker = [&offered, picked, accepted](TSelectMultiCodes& picker) {
            // A picker without a limit is noted as "0", which fails the comparison with "3" below.
            offered << picker.Caption << QString::number(picker.ItemLimit.value_or(0));
            picker.Selected = picked;
            return accepted;
        };
    };
    answer({QStringLiteral("3")}, true);
    auto* pick = child<QPushButton>("btnRiskFactors");
    pick->click();
    // On cancel the picker still hands back 2 and 4, so only its return value tells the frame to
    // leave the rows alone.
    answer({QStringLiteral("2"), QStringLiteral("4")}, ok);
    pick->click();
    // Each opening adds a caption and a limit, so the first two entries belong to the first click.
    QCOMPARE(offered.mid(0, 2), (QStringList{"Select Motivation/Risk Factors Dialog", "3"}));
    QStringList expected;
    for (const QString& code : codes)
        expected << QStringLiteral("%1|%2").arg(subject).arg(code);
    // Read without a call to SaveJuvenile: the pick has to store its rows itself. Ordering by
    // RISKID compares them in key order, 2 before 4.
    QCOMPARE(rows(QStringLiteral("SELECT SUBJECTNO, CODE FROM INVJUVENILERISK ORDER BY RISKID")),
             expected);
    auto* grid = child<DBGrid>("dbgRisks");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Motivation/Risk Factors"));
    QStringList inGrid;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        inGrid << grid->model()->index(row, 0).data().toString();
    // The grid shows the descriptions of the codes, not the codes themselves.
    QCOMPARE(inGrid, shown);
    QVERIFY(answerer->shown().isEmpty());
}

FIRE_TEST_MAIN(JuvenileFrameTest)
#include "tst_juvenileframe.moc"
