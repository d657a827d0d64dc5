// "Personnel File Maintenance" with its detail dialogs: pages and record actions under their
// rights, a new member written whole, a failed save that keeps the window and every change,
// the supervisor, the skills picker and the user-defined page.
#include "core/userdefined/TdmUserDefComp.h"
#include "core/userdefined/TUserDefined.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/records/TfmPersonnelOriginal.h"
#include "personnel/records/TPersonnelForm.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/records/PersonnelRecordFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

const QString pageDenied = QStringLiteral(
    "This Page is not available.  Please contact your system administrator for \r\naccess.");

} // namespace

class PersonnelFileTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        tdb = std::make_unique<test::TestDatabase>();
        fixture = std::make_unique<test::PersonnelRecordFixture>(*tdb);
        test::TestRefusals::add(*tdb, {QStringLiteral("CERTIFICATIONS")});
        fixture->setDefaultFDID(QStringLiteral("11001"));
        fixture->addName(10, "SMITH", "JOHN");
        fixture->addMember(7, "11001", "0007", 10);
        Messages::setAnswerer(&answers);
        answers.clear();
    }
    void cleanup()
    {
        QTRY_VERIFY(!ModalDriver::pending());
        window.reset();
        dm.reset();
        Messages::setAnswerer(nullptr);
        fixture.reset();
        tdb.reset();
    }

    void newMemberIsWrittenAndTheWindowCloses();
    void rightsGuardPagesAndActions_data();
    void rightsGuardPagesAndActions();
    void okWithoutTheRecordRightClosesAndWritesNothing();
    void certificationDialogStartsActiveAndWritesAtOnce();
    void allergyLeftInTheGridIsStored();
    void accidentStoresYesAndNoAsText();
    void failedSaveKeepsTheWindowAndEveryChange();
    void lostUpdateSaysSo();
    void ownSupervisorIsRefused();
    void skillsPickedReplaceTheOldRows();
    void userDefinedCaptionFollowsTheOption();
    void ageIsCompletedYears_data();
    void ageIsCompletedYears();

private:
    void openWindow(const QList<int>& refused = {})
    {
        fixture->grantAllBut(refused);
        dm = std::make_unique<TdmFirePersonnel>();
        dmFirePersonnel = dm.get();
        window = std::make_unique<TfmPersonnelOriginal>(*dm);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void openMember()
    {
        QVERIFY(dm->LocatePerson(7));
        dm->OpenAll();
    }
    QStringList texts() const { return test::PersonnelRecordFixture::texts(answers); }
    QStringList rows(const char* sql) const { return fixture->rows(QString::fromLatin1(sql)); }
    QWidget* currentPage() const
    {
        return window->findChild<QStackedWidget*>(QStringLiteral("pcPages"))->currentWidget();
    }

    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<test::PersonnelRecordFixture> fixture;
    ScriptedAnswerer answers;
    std::unique_ptr<TdmFirePersonnel> dm;
    std::unique_ptr<TfmPersonnelOriginal> window;
};

void PersonnelFileTest::newMemberIsWrittenAndTheWindowCloses()
{
    fixture->grantAllBut();
    ModalDriver::onNextModal([](QWidget* w) {
        ModalDriver::click(w, QStringLiteral("bbInsert"));
        ModalDriver::type(w, QStringLiteral("dbePersonnelNo"), QStringLiteral("0099"));
        ModalDriver::type(w, QStringLiteral("dbeLastName"), QStringLiteral("RUIZ"));
        ModalDriver::type(w, QStringLiteral("dbeFirstName"), QStringLiteral("JOAN"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    TPersonnelForm form;
    form.DataBaseName = fireDatabase;
    QVERIFY(form.Execute());
    QVERIFY(!dmFirePersonnel);
    QCOMPARE(rows("SELECT P.FDID, P.PERSONNELNO, N.LAST_NAME, N.FIRST_NAME, "
                  "N.SOCIAL_SECURITY_NUMBER, N.DRIVERS_LICENSE_NUMBER FROM PERSONNEL P JOIN NAME "
                  "N ON N.NAME_ID = P.NAME_ID WHERE P.ID <> 7"),
             QStringList{QStringLiteral("11001|0099|RUIZ|JOAN|0|0")});

    form.DataBaseName.clear();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, form.Execute());
}

void PersonnelFileTest::rightsGuardPagesAndActions_data()
{
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pageShown");
    QTest::newRow("no Personal right") << 109 << ""
                                       << "tsNone";
    QTest::newRow("no Medical right") << 107 << "btnMedical"
                                      << "tsPersonal";
    QTest::newRow("Medical allowed") << 0 << "btnMedical"
                                     << "tsMedical";
    QTest::newRow("no Accidents right") << 113 << "btnAccidents"
                                        << "tsPersonal";
}

void PersonnelFileTest::rightsGuardPagesAndActions()
{
    QFETCH(int, refused);
    QFETCH(QString, button);
    QFETCH(QString, pageShown);
    openWindow({refused});
    if (!button.isEmpty())
        ModalDriver::click(window.get(), button);
    QCOMPARE(currentPage()->objectName(), pageShown);
    QCOMPARE(texts(), refused ? QStringList{pageDenied} : QStringList{});
}

void PersonnelFileTest::okWithoutTheRecordRightClosesAndWritesNothing()
{
    openWindow({116});
    openMember();
    const QStringList before = rows("SELECT CALLNO FROM PERSONNEL WHERE ID = 7");
    setChanged(dm->tqPersonnel, "CALLNO", QStringLiteral("E12"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(texts(), QStringList{pageDenied});
    QVERIFY(!window->isVisible());
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL WHERE ID = 7"), before);
}

void PersonnelFileTest::certificationDialogStartsActiveAndWritesAtOnce()
{
    openWindow();
    openMember();
    bool active = false;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        active = dialog->findChild<QRadioButton*>(QStringLiteral("rgStatus0"))->isChecked();
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btnAddCertification"));
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(active);
    QCOMPARE(rows("SELECT PERSONNELNO, STATUS FROM CERTIFICATIONS"), QStringList{"7|A"});
}

void PersonnelFileTest::allergyLeftInTheGridIsStored()
{
    openWindow();
    ModalDriver::click(window.get(), QStringLiteral("btnMedical"));
    openMember();
    ModalDriver::click(window.get(), QStringLiteral("btnAddAllergy"));
    setChanged(dm->tqAllergies, "ALLERGYCODE", QStringLiteral("LATEX"));
    window->findChild<QLineEdit*>(QStringLiteral("dbeHeight2"))->setFocus();
    QTRY_COMPARE(rows("SELECT PERSONNELID, ALLERGYCODE FROM ALLERGIES"), QStringList{"7|LATEX"});
}

void PersonnelFileTest::accidentStoresYesAndNoAsText()
{
    openWindow();
    openMember();
    ModalDriver::onNextModal([](QWidget* dialog) {
        ModalDriver::click(dialog, QStringLiteral("rgDoctor0"));
        ModalDriver::click(dialog, QStringLiteral("rgPreventable1"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btnAddAccident"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(rows("SELECT PERSONNELNO, DOCTOR, PREVENTABLE, LOST_TIME FROM ACCIDENTS"),
             QStringList{"7|Yes|No|null"});
}

void PersonnelFileTest::failedSaveKeepsTheWindowAndEveryChange()
{
    openWindow();
    openMember();
    setChanged(dm->tqPersonnel, "CALLNO", QStringLiteral("E12"));
    dm->tqCertifications.append();
    dm->tqCertifications.post();
    test::TestRefusals::refuse(*tdb, QStringLiteral("CERTIFICATIONS"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(texts(), QStringList{QStringLiteral("Failed to Update Personnel")});
    QVERIFY(window->isVisible());
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL"), QStringList{"null"});
    QCOMPARE(fixture->count("CERTIFICATIONS"), 0);

    test::TestRefusals::refuse(*tdb, QString());
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QVERIFY(!window->isVisible());
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL"), QStringList{"E12"});
    QCOMPARE(fixture->count("CERTIFICATIONS"), 1);
    QCOMPARE(fixture->count("NAME"), 1);
}

// A member another workstation saved meanwhile: the refusal used to say only "Failed to
// Update Personnel", which gives no reason to reread the member.
void PersonnelFileTest::lostUpdateSaysSo()
{
    openWindow();
    openMember();
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    test::execOn(*other, QStringLiteral("UPDATE PERSONNEL SET CALLNO = 'E9'"));
    ModalDriver::type(window.get(), QStringLiteral("dbeCallNo"), QStringLiteral("E12"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(texts(),
             QStringList{QStringLiteral("The record was changed or deleted by another user.")});
    QVERIFY(window->isVisible());
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL"), QStringList{"E9"});
}

void PersonnelFileTest::ownSupervisorIsRefused()
{
    openWindow();
    openMember();
    test::pickPersonnel(QStringLiteral("0007"));
    ModalDriver::click(window.get(), QStringLiteral("sbSupervisor"));
    QTRY_VERIFY(!ModalDriver::pending());
    QTRY_COMPARE(texts(),
                 QStringList{QStringLiteral("Selected Name is the same as Personnel Name")});
    QVERIFY(field(dm->tqPersonnel, "SUPERVISOR_ID").isNull());
}

void PersonnelFileTest::skillsPickedReplaceTheOldRows()
{
    for (const char* code : {"A1", "B2", "C3", "D4"})
        tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                 "TITLE_ID, '%1', 'SKILL %1' FROM FIRECODEHEADING WHERE TITLE = "
                                 "'SKILLS'")
                      .arg(QLatin1String(code)));
    openWindow();
    openMember();
    ModalDriver::onNextModal([](QWidget* picker) {
        test::includeCodes(picker,
                           {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")});
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btnSkills"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(rows("SELECT PERSONNELNO, CODE FROM SKILLS ORDER BY CODE"),
             (QStringList{"7|A1", "7|B2", "7|C3"}));
}

void PersonnelFileTest::userDefinedCaptionFollowsTheOption()
{
    openWindow();
    openMember();
    ModalDriver::click(window.get(), QStringLiteral("btnUserDefined"));
    QVERIFY(window->UserDefinedPanel());
    QCOMPARE(window->UserDefinedPanel()->UserDefinedCaption(),
             QStringLiteral("PERSONNEL- User Defined Fields"));
    window->findChild<QListWidget*>(QStringLiteral("lbUserDefinedOptions"))->setCurrentRow(3);
    QCOMPARE(window->UserDefinedPanel()->UserDefinedCaption(),
             QStringLiteral("WORK HISTORY- User Defined Fields"));
    ModalDriver::click(window.get(), QStringLiteral("btnPersonal"));
    QVERIFY(!window->UserDefinedPanel());
}

void PersonnelFileTest::ageIsCompletedYears_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("age");
    const QDate today = QDate::currentDate();
    QTest::newRow("40 years and 3 days") << today.addYears(-40).addDays(-3) << "40";
    QTest::newRow("40th birthday") << today.addYears(-40) << "40";
    QTest::newRow("100 years and 10 days") << today.addYears(-100).addDays(-10) << "100";
    QTest::newRow("no date of birth") << QDate() << "";
}

void PersonnelFileTest::ageIsCompletedYears()
{
    QFETCH(QDate, birth);
    QFETCH(QString, age);
    QCOMPARE(TfmPersonnelOriginal::AgeText(birth), age);
}

FIRE_TEST_MAIN(PersonnelFileTest)
#include "tst_personnelfile.moc"
