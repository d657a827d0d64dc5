// The personnel of other agencies at an investigation: a person added gets a key of its
// own (new rows used to have none, so that a later edit or delete found no row, or every
// row without one), an edit changes only its row, Cancel writes nothing, and the delete
// asks with the person's name.
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TFrameOtherAgencyPers.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

// Tests work the frame's buttons and boxes as a user would and then compare two views of the
// result: stored() reads the table and listed() reads the grid. Both give "name|agency" in name
// order, so one expected list serves for both.
class OtherAgencyTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addedPersonHasItsOwnKey();
    void changesReachOnlyTheirRow_data();
    void changesReachOnlyTheirRow();
    void deleteAsksWithTheName_data();
    void deleteAsksWithTheName();

private:
    std::unique_ptr<TFrameOtherAgencyPers> frame;

    // Looks the control up by object name; the cast gives null when the control is of another
    // type.
    template <typename T> T* control(const char* name)
    {
        return qobject_cast<T*>(ModalDriver::child(frame.get(), QLatin1String(name)));
    }
    void showFrame()
    {
        // The personnel are opened first, so the grid has its rows by the time the frame is shown.
        dmInvPersonnel->OpenAgencyPersonnel();
        frame = std::make_unique<TFrameOtherAgencyPers>(*dmInvPersonnel);
        frame->show();
    }
    bool inputShown()
    {
        // The boxes and their OK and Cancel buttons sit on two panels that must appear together.
        // isVisible is also false while the frame itself is hidden.
        return control<QWidget>("pnlInput")->isVisible() &&
               control<QWidget>("pnlOkCancel")->isVisible();
    }
    // Types into the panel's box what it should hold.
    void type(const char* box, const QString& text)
    {
        QLineEdit* edit = control<QLineEdit>(box);
        // Selecting everything makes the typing replace the old text. Without it, editing "County
        // Police" would mix the old agency with the new one.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void add(const QString& name, const QString& agency, bool confirmed = true)
    {
        control<QToolButton>("sbAddPerson")->click();
        // The panel has to be open before the typing and closed after the button, whichever button
        // ends it.
        QVERIFY(inputShown());
        type("dbeOtherName", name);
        type("dbeOtherAgency", agency);
        control<QPushButton>(confirmed ? "bbOK" : "bbCancel")->click();
        QVERIFY(!inputShown());
    }
    void select(const QString& name)
    {
        // Moves the data set to the person with this name. The edit and delete that follow work on
        // the current row, so the test fails here if the name is not found.
        QVERIFY(dmInvPersonnel->tqAgencyPersonnel.locate(QStringLiteral("OTHERNAME"), name));
    }
    QStringList stored()
    {
        return rows(QStringLiteral("SELECT OTHERNAME, OTHERAGENCY FROM INVPERS_OTHERAGENCY ORDER "
                                   "BY OTHERNAME"));
    }
    QStringList listed()
    {
        const QAbstractItemModel* model = control<DBGrid>("dbgAgencyPersonnel")->model();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString() + QLatin1Char('|') +
                         model->index(row, 1).data().toString();
        // Sorted because the grid's own order is not under test; this lines the rows up with the
        // ORDER BY in stored().
        shown.sort();
        return shown;
    }
};

void OtherAgencyTest::init()
{
    startSession();
    // Set before showFrame opens the personnel, and checked later as the first value of each
    // stored row.
    dmInvPersonnel->InvestigationId = investigation;
    showFrame();
    QVERIFY(!inputShown());
}

void OtherAgencyTest::cleanup()
{
    // The frame goes before the session whose module it was built on.
    frame.reset();
    endSession();
}

void OtherAgencyTest::addedPersonHasItsOwnKey()
{
    const DBGrid* grid = control<DBGrid>("dbgAgencyPersonnel");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Agency"));
    // The blank at the start of each hint is part of the expected text.
    QCOMPARE(control<QToolButton>("sbAddPerson")->toolTip(), QStringLiteral(" Add person"));
    QCOMPARE(control<QToolButton>("sbDeletePerson")->toolTip(), QStringLiteral(" Delete person"));
    QCOMPARE(control<QToolButton>("sbEditPerson")->toolTip(), QStringLiteral(" Edit person"));
    add(QStringLiteral("Agent A"), QStringLiteral("County Police"));
    // Both persons share an agency, so a change that reached more than its own row would show up
    // in the other one.
    add(QStringLiteral("Agent B"), QStringLiteral("County Police"));
    // A row without a key drops out here, since NULL > 0 is not true in SQL, and the comparison
    // would then miss a person.
    QCOMPARE(rows(QStringLiteral("SELECT INVESTIGATIONID, OTHERNAME, OTHERAGENCY FROM "
                                 "INVPERS_OTHERAGENCY WHERE OTHERPERSONNELID > 0 ORDER BY "
                                 "OTHERNAME")),
             (QStringList{QStringLiteral("%1|Agent A|County Police").arg(investigation),
                          QStringLiteral("%1|Agent B|County Police").arg(investigation)}));
    // The query above shows that both keys are there; this one shows that they differ.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(DISTINCT OTHERPERSONNELID) FROM "
                                 "INVPERS_OTHERAGENCY")),
             QStringList{"2"});
    QCOMPARE(listed(), (QStringList{"Agent A|County Police", "Agent B|County Police"}));
    QVERIFY(answerer->shown().isEmpty());
}

void OtherAgencyTest::changesReachOnlyTheirRow_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("after");
    const QStringList before{"Agent A|County Police", "Agent B|County Police"};
    const QStringList edited{"Agent A|State Police", "Agent B|County Police"};
    QTest::newRow("edit, OK") << QStringLiteral("sbEditPerson") << true << edited;
    // "grid" is not a button name: the test turns it into a double click on the current row.
    QTest::newRow("edit by double click, OK") << QStringLiteral("grid") << true << edited;
    QTest::newRow("edit, Cancel") << QStringLiteral("sbEditPerson") << false << before;
    QTest::newRow("add, Cancel") << QStringLiteral("sbAddPerson") << false << before;
}

void OtherAgencyTest::changesReachOnlyTheirRow()
{
    QFETCH(QString, step);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, after);
    add(QStringLiteral("Agent A"), QStringLiteral("County Police"));
    add(QStringLiteral("Agent B"), QStringLiteral("County Police"));
    // Agent B was added last, so Agent A is chosen on purpose: a change made to the latest row
    // would be noticed.
    select(QStringLiteral("Agent A"));
    if (step == QLatin1String("grid")) {
        DBGrid* grid = control<DBGrid>("dbgAgencyPersonnel");
        // The signal is emitted directly with the current index, so no mouse position in the grid
        // has to be worked out.
        emit grid->doubleClicked(grid->currentIndex());
    } else {
        control<QToolButton>(qPrintable(step))->click();
    }
    QVERIFY(inputShown());
    // Only a new person needs a name. An edit changes the agency alone, so "Agent A" must still be
    // there afterwards.
    if (step == QLatin1String("sbAddPerson"))
        type("dbeOtherName", QStringLiteral("Agent C"));
    type("dbeOtherAgency", QStringLiteral("State Police"));
    control<QPushButton>(confirmed ? "bbOK" : "bbCancel")->click();
    QVERIFY(!inputShown());
    QCOMPARE(stored(), after);
    // The grid is compared as well as the table, because a cancelled add or edit must not stay
    // behind as a row or text on the screen.
    QCOMPARE(listed(), after);
}

void OtherAgencyTest::deleteAsksWithTheName_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // The button travels through the data table as an int and is turned back into a StandardButton
    // before it is queued.
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"Agent B|County Police"};
    QTest::newRow("no") << int(QMessageBox::No)
                        << QStringList{"Agent A|County Police", "Agent B|County Police"};
}

void OtherAgencyTest::deleteAsksWithTheName()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    add(QStringLiteral("Agent A"), QStringLiteral("County Police"));
    add(QStringLiteral("Agent B"), QStringLiteral("County Police"));
    select(QStringLiteral("Agent A"));
    // Queued before the click, because the question is asked while the click is being handled.
    answerer->queue(QMessageBox::StandardButton(answer));
    control<QToolButton>("sbDeletePerson")->click();
    QCOMPARE(answerer->shown().size(), 1);
    const MessageRequest& asked = answerer->shown().first();
    QCOMPARE(asked.text, QStringLiteral("Delete Agent A?"));
    QCOMPARE(asked.kind, MessageKind::Confirmation);
    // The question must offer exactly these two buttons, with no third way out.
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    // "Yes" removes Agent A alone, although Agent B has the same agency; "No" leaves both in the
    // table and in the grid.
    QCOMPARE(stored(), left);
    QCOMPARE(listed(), left);
}

FIRE_TEST_MAIN(OtherAgencyTest)
#include "tst_otheragency.moc"
