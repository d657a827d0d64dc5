// Juvenile subjects: the age in whole calendar years (a day count read as year digits used
// to give 11 on the 12th birthday), and risk factors that belong to their subject (they
// used to be read by the arson subject number, so factors entered here never showed, and
// one change rewrote every factor of the subject number).
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;
using test::ModalDriver;

// Stores juvenile subjects and their risk factors through dmInvJuvenile and reads the tables back
// with SQL, so a check does not rest on what the module still holds in memory. A session is
// started before each test and ended after it, so the module exists only in between.
// storedSubject() leaves the new subject current, and the risk factor calls then act on that
// subject. The picker is a replaceable callback: most factor tests answer it with fixed codes, and
// one runs the real dialog. The age rules are tables of dates with their expected results.
class InvJuvenileTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ageIsWholeCalendarYears_data();
    void ageIsWholeCalendarYears();
    void ageBoxFollowsTheDateOfBirth_data();
    void ageBoxFollowsTheDateOfBirth();
    void pickedFactorsReplaceOnlyThisSubjectsFactors();
    void pickerRefusesAFourthFactorAndCancelChangesNothing();
    void aFactorIsChangedByItsOwnKey();
    void subjectListNumbersSubjects();

private:
    // A stored subject; its SUBJECTNO, which stays the module's current subject.
    int storedSubject()
    {
        dmInvJuvenile->AddJuvenile();
        setChanged(dmInvJuvenile->tqJuvenile, "GENDER", QStringLiteral("1"));
        dmInvJuvenile->SaveJuvenile();
        // Returned by value, so a test can keep an earlier subject's number after the module has
        // moved on to the next subject.
        return dmInvJuvenile->SubjectNo;
    }
    // The picker answers with the codes, as a user choosing them would.
    void pickerChooses(const QStringList& codes)
    {
        // The codes are captured by copy because the callback runs later, inside
        // PickRiskFactors(), when the caller's temporary list is gone. Returning true stands for
        // OK. The callback stays in place until the next assignment replaces it.
        dmInvJuvenile->runRiskPicker = [codes](TSelectMultiCodes& picker) {
            picker.Selected = codes;
            return true;
        };
    }
    QStringList factorsShown()
    {
        QStringList shown;
        // The walk leaves the cursor past the last row, so code that edits a factor afterwards has
        // to position it again.
        for (dmInvJuvenile->tqRisks.first(); !dmInvJuvenile->tqRisks.eof();
             dmInvJuvenile->tqRisks.next())
            shown << text(dmInvJuvenile->tqRisks, "CODEDESC");
        return shown;
    }
};

void InvJuvenileTest::init()
{
    startSession();
    // A failed check in init() makes Qt Test skip the test function, so no test goes on to use a
    // null module.
    QVERIFY(dmInvJuvenile);
    dmInvJuvenile->InvestigationId = investigation;
}

void InvJuvenileTest::cleanup()
{
    endSession();
    // The module must be gone with its session; a pointer left here would carry state into the
    // next test.
    QVERIFY(!dmInvJuvenile);
}

void InvJuvenileTest::ageIsWholeCalendarYears_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("age");
    const QDate birth(2000, 6, 15);
    // The years differ by 12, but the birthday is still a day away, so the age is 11.
    QTest::newRow("day before the 12th birthday") << birth << QDate(2012, 6, 14) << 11;
    QTest::newRow("12th birthday") << birth << QDate(2012, 6, 15) << 12;
    QTest::newRow("day after") << birth << QDate(2012, 6, 16) << 12;
    // 200 days after 1 December 2023 is 18 June 2024: the year number has gone up, the birthday
    // has not come, and the age is 0.
    QTest::newRow("200 days old") << QDate(2023, 12, 1) << QDate(2023, 12, 1).addDays(200) << 0;
    QTest::newRow("first birthday") << QDate(2023, 3, 1) << QDate(2024, 3, 1) << 1;
    // 2021 has no 29 February, and the birthday then counts as reached on the 28th: 2021 - 2008 =
    // 13, where comparing month and day alone would give 12.
    QTest::newRow("born on 29 February") << QDate(2008, 2, 29) << QDate(2021, 2, 28) << 13;
}

void InvJuvenileTest::ageIsWholeCalendarYears()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, day);
    QFETCH(int, age);
    // AgeInYears() returns an optional; wrapping the expected value gives both sides one type and
    // makes an empty result fail.
    QCOMPARE(TdmInvJuvenile::AgeInYears(birth, day), std::optional<int>(age));
}

void InvJuvenileTest::ageBoxFollowsTheDateOfBirth_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("age");
    const QDate day(2012, 6, 15);
    // Without a birth date nothing can be calculated, so the typed 7 stays and the box is open for
    // typing.
    QTest::newRow("no date of birth") << QDate() << int(TdmInvJuvenile::AgeBox::Enable) << "7";
    QTest::newRow("twelve") << QDate(2000, 6, 15) << int(TdmInvJuvenile::AgeBox::Disable) << "12";
    // An age of 0 still replaces the typed 7, though the box answer is Keep and not Disable.
    QTest::newRow("200 days old") << day.addDays(-200) << int(TdmInvJuvenile::AgeBox::Keep) << "0";
}

void InvJuvenileTest::ageBoxFollowsTheDateOfBirth()
{
    QFETCH(QDate, birth);
    QFETCH(int, box);
    QFETCH(QString, age);
    dmInvJuvenile->AddJuvenile();
    // A typed age that none of the birth dates gives, so the stored value shows whether it was
    // overwritten.
    setChanged(dmInvJuvenile->tqJuvenile, "AGE", 7);
    setChanged(dmInvJuvenile->tqJuvenile, "DOB", birth.isValid() ? QVariant(birth) : QVariant());
    // The day is passed in, so the expected ages do not move with the computer's clock.
    QCOMPARE(int(dmInvJuvenile->ApplyAgeFromBirth(QDate(2012, 6, 15))), box);
    dmInvJuvenile->SaveJuvenile();
    QCOMPARE(rows(QStringLiteral("SELECT AGE FROM INVJUVENILE")), QStringList{age});
}

void InvJuvenileTest::pickedFactorsReplaceOnlyThisSubjectsFactors()
{
    // A first subject with a factor of its own, there to show that later picks for another subject
    // leave it alone.
    const int other = storedSubject();
    pickerChooses({QStringLiteral("9")});
    QVERIFY(dmInvJuvenile->PickRiskFactors());
    dmInvJuvenile->CloseJuvenile();

    const int subject = storedSubject();
    pickerChooses({QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("6")});
    QVERIFY(dmInvJuvenile->PickRiskFactors());
    // The second pick overlaps the first: 4 is in both, 1 and 6 have to go, and 2 is new.
    pickerChooses({QStringLiteral("2"), QStringLiteral("4")});
    QVERIFY(dmInvJuvenile->PickRiskFactors());
    // By RISKID the rows follow the second pick, 2 before 4, although 4 was already stored by the
    // first one.
    QCOMPARE(rows(QStringLiteral("SELECT SUBJECTNO, CODE FROM INVJUVENILERISK ORDER BY "
                                 "SUBJECTNO, RISKID")),
             (QStringList{QStringLiteral("%1|9").arg(other), QStringLiteral("%1|2").arg(subject),
                          QStringLiteral("%1|4").arg(subject)}));
    QCOMPARE(factorsShown(),
             (QStringList{"Moderate curiosity about fire", QStringLiteral("ADD/ADHD")}));
    // Factors of a subject entered here have no arson subject number and still show.
    QVERIFY(field(dmInvJuvenile->tqJuvenile, "ARSONSUBJECTNO").isNull());
}

void InvJuvenileTest::pickerRefusesAFourthFactorAndCancelChangesNothing()
{
    storedSubject();
    pickerChooses({QStringLiteral("3")});
    QVERIFY(dmInvJuvenile->PickRiskFactors());
    // The real dialog this time, because the limit of three is checked when its OK button is
    // clicked.
    dmInvJuvenile->runRiskPicker = [](TSelectMultiCodes& picker) { return picker.Execute(); };
    QString caption;
    // Has to be set up before PickRiskFactors(), which does not return until the dialog is closed.
    // The caption can be captured by reference because the handler runs while this function is
    // still active.
    ModalDriver::onNextModal([&caption](QWidget* picker) {
        caption = picker->windowTitle();
        // These three come on top of the stored 3, which makes four and is one too many.
        test::includeCodes(picker, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        // Refused, the picker stays open.
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
        // Ends the dialog; without this click the call to PickRiskFactors() would wait on.
        ModalDriver::click(picker, QStringLiteral("CancelBtn"));
    });
    QVERIFY(!dmInvJuvenile->PickRiskFactors());
    QCOMPARE(caption, QStringLiteral("Select Motivation/Risk Factors Dialog"));
    QStringList texts;
    for (const MessageRequest& shown : answerer->shown())
        texts << shown.text;
    QVERIFY2(texts.contains(QStringLiteral("You can only Select 3 Items.")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(rows(QStringLiteral("SELECT CODE FROM INVJUVENILERISK")), QStringList{"3"});
    QCOMPARE(factorsShown(), QStringList{"Extreme curiosity about fire"});
}

void InvJuvenileTest::aFactorIsChangedByItsOwnKey()
{
    storedSubject();
    pickerChooses({QStringLiteral("1"), QStringLiteral("2")});
    QVERIFY(dmInvJuvenile->PickRiskFactors());
    // Puts the cursor on factor 1, the row changed next.
    dmInvJuvenile->tqRisks.first();
    setChanged(dmInvJuvenile->tqRisks, "CODE", QStringLiteral("8"));
    dmInvJuvenile->SaveRisks();
    // 8 still sorts first by RISKID, so the row kept its key, and the 2 beside it shows that the
    // change reached one row only.
    QCOMPARE(rows(QStringLiteral("SELECT CODE FROM INVJUVENILERISK ORDER BY RISKID")),
             (QStringList{"8", "2"}));
    // Deleting the subject takes its factors.
    dmInvJuvenile->RemoveJuvenile();
    QCOMPARE(count(QStringLiteral("INVJUVENILERISK")), 0);
    QCOMPARE(count(QStringLiteral("INVJUVENILE")), 0);
}

void InvJuvenileTest::subjectListNumbersSubjects()
{
    const int first = storedSubject();
    const int second = storedSubject();
    // Closing and opening again builds the list with both new subjects in it.
    dmInvJuvenile->CloseJuvenileList();
    dmInvJuvenile->OpenJuvenileList();
    // Each entry is the position in the list, then "=", then the SUBJECTNO that the position
    // stands for.
    QCOMPARE(dmInvJuvenile->JuvenileList.List,
             (QStringList{QStringLiteral("1=%1").arg(first), QStringLiteral("2=%1").arg(second)}));
}

FIRE_TEST_MAIN(InvJuvenileTest)
#include "tst_invjuvenile.moc"
