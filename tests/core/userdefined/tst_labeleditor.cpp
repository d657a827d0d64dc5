// The labels of user-defined fields as an administrator edits them: a type added, its labels
// given and the reporting view built with a column per label for that type's records only;
// a removed label emptying its values; names the view cannot take refused before anything
// changes; a refused view keeping the old one (a failed rebuild used to leave no view and
// look like success).
#include "core/userdefined/TfmEditLabels.h"
#include "core/userdefined/TUserDefinedLabelsEditor.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The view's columns in their order.
QStringList viewColumns(Database& db, const QString& view)
{
    // System tables pad their names with blanks, hence the TRIM, and the ORDER BY makes a
    // comparison check the order of the columns as well as their names. A view that does not exist
    // gives an empty list rather than an error.
    return test::rowsAsText(db,
                            QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                           "WHERE RDB$RELATION_NAME = :VIEW ORDER BY "
                                           "RDB$FIELD_POSITION"),
                            {{QStringLiteral("VIEW"), view}});
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its _data
// function, so a row that changes labels or views does so between its own start and stop of the
// fixture.
class LabelEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anAdministratorAddsATypeAndItsLabels();
    void aRemovedLabelEmptiesItsValues_data();
    void aRemovedLabelEmptiesItsValues();
    void namesTheViewCannotTakeAreRefused_data();
    void namesTheViewCannotTakeAreRefused();
    void aTypeTheViewCannotNameIsRefusedWhenTyped_data();
    void aTypeTheViewCannotNameIsRefusedWhenTyped();
    void aViewTheDatabaseRefusesKeepsTheOldOne();
    void aTypeCodeWithABlankAndAQuote();
    void cancelStoresNothing();
    void missingDatabaseName();

private:
    // Fills the tables directly and builds no view. A test that needs an older view to exist first
    // presses OK once through editLabels({}).
    void addPersonnelType();
    // The label window of PERSONNEL with the boxes typed ("dbeChar1=Hobby"), OK pressed;
    // answers whether it closed.
    bool editLabels(const QStringList& typed, const QString& type = QStringLiteral("PERSONNEL"));

    test::WindowTestFixture fixture;
};

void LabelEditorTest::init()
{
    fixture.start();
}

void LabelEditorTest::cleanup()
{
    fixture.stop();
}

// PERSONNEL (key 1) labels Hobby, Shoe size and Hired; two of its records hold values, and
// a MEDICAL record (key 2) holds the same columns.
void LabelEditorTest::addPersonnelType()
{
    // The keys are given by hand because the records below refer to them: LABEL_ID 1 is PERSONNEL
    // and 2 is MEDICAL.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE, CHAR_1, NUMBER_1, "
                       "DATE_1) VALUES (1, 'PERSONNEL', 'Hobby', 'Shoe size', 'Hired')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE, CHAR_1) VALUES "
                       "(2, 'MEDICAL', 'Allergy')"));
    // The values are ID, LABEL_ID, TABLE_ID, text, number and date. TABLE_ID 10 occurs under both
    // types, so a change that picked its rows by TABLE_ID alone would also hit the MEDICAL record
    // and show up in the comparisons.
    for (const char* row :
         {"(1, 1, 10, 'Chess', 9.5, '2001-02-03')", "(2, 1, 11, 'Golf', 11, '2004-05-06')",
          "(3, 2, 10, 'Bees', 3, '2010-01-01')"})
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                           "USER_DEF_CHAR_1, USER_DEF_NUMBER_1, USER_DEF_DATE_1) VALUES ") +
            QLatin1String(row));
}

// The window is opened with show(), which does not block, so the typing and the click run straight
// through here. A dialog that OK did not close still has its initial result, Rejected, so a
// refusal comes back as false.
bool LabelEditorTest::editLabels(const QStringList& typed, const QString& type)
{
    TfmEditLabels window;
    window.SetTypeCode(type);
    window.SetDatabaseName(QStringLiteral("FIRE"));
    window.show();
    // Only the first '=' separates the box from its text, so a label may itself contain one.
    // "dbeChar1=Hobby" types Hobby into dbeChar1, and "dbeChar1=" types nothing, which is how a
    // test removes a label.
    for (const QString& pair : typed)
        ModalDriver::type(&window, pair.section(QLatin1Char('='), 0, 0),
                          pair.section(QLatin1Char('='), 1));
    ModalDriver::click(&window, QStringLiteral("bbOK"));
    return window.result() == QDialog::Accepted;
}

// Goes the whole way an administrator does, from the command in the main table through both
// windows to the rows and the view in the database.
void LabelEditorTest::anAdministratorAddsATypeAndItsLabels()
{
    fixture.tdb->exec(QStringLiteral("INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE) VALUES (1, "
                                     "'MEDICAL')"));
    // MEDICAL took key 1 without drawing it, so the generator is moved to 1 and the new type draws
    // 2. The expected label row and the record inserted further down with LABEL_ID 2 both depend
    // on that.
    fixture.tdb->exec(QStringLiteral("SET GENERATOR USER_DEF_GEN TO 1"));
    // Taken before any window opens, to be compared with the directory's files at the end of the
    // test.
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("aiUserDefinedLabels"));
    QVERIFY(command && command->launcher);

    QString caption, labelsCaption, viewName;
    // Starts as true so that the check below fails if the callback never runs, instead of passing
    // on an untouched value.
    bool editEnabledBefore = true;
    // The callback has to be in place before the launcher runs, since it does all the clicking
    // while the window is open. It captures locals by reference, so it must run before this
    // function returns; its results are compared only after the launcher has come back.
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        editEnabledBefore = ModalDriver::child(window, QStringLiteral("btEditFields"))->isEnabled();
        ModalDriver::click(window, QStringLiteral("btAddType"));
        ModalDriver::type(window, QStringLiteral("edNewType"), QStringLiteral("WORK HISTORY"));
        // Leaving the box adds the type and shows it.
        QTest::keyClick(ModalDriver::child(window, QStringLiteral("edNewType")), Qt::Key_Return);
        // Set before btEditFields is clicked, because the label window opens inside that click and
        // this callback is what fills and closes it.
        ModalDriver::onNextModal([&](QWidget* labels) {
            labelsCaption = labels->windowTitle();
            viewName =
                qobject_cast<QLineEdit*>(ModalDriver::child(labels, QStringLiteral("edViewName")))
                    ->text();
            ModalDriver::type(labels, QStringLiteral("dbeChar1"), QStringLiteral("Hobby"));
            ModalDriver::type(labels, QStringLiteral("dbeNumber2"), QStringLiteral("Shoe size"));
            ModalDriver::click(labels, QStringLiteral("bbOK"));
        });
        ModalDriver::click(window, QStringLiteral("btEditFields"));
        ModalDriver::click(window, QStringLiteral("btClose"));
    });
    command->launcher(nullptr);

    QCOMPARE(caption, QStringLiteral("Edit User Defined Fields"));
    QVERIFY(!editEnabledBefore);
    // The window title carries the type as typed, blank included, while the view name turns the
    // blank into an underscore.
    QCOMPARE(labelsCaption, QStringLiteral("User Defined Field Labels-WORK HISTORY"));
    QCOMPARE(viewName, QStringLiteral("WORK_HISTORY_USER_DEFINED_VIEW"));
    QCOMPARE(fixture.answers->shown().size(), 0);
    QCOMPARE(
        test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT LABEL_ID, TYPE_CODE, CHAR_1, "
                                                           "NUMBER_2 FROM USER_DEF_LABELS ORDER BY "
                                                           "LABEL_ID")),
        QStringList({QStringLiteral("1|MEDICAL|null|null"),
                     QStringLiteral("2|WORK HISTORY|Hobby|Shoe size")}));
    // The first column is the type's name with _ID. After it comes one column per label given: the
    // single word Hobby becomes HOBBY_1, while "Shoe size" becomes SHOE_SIZE with no number added.
    // Labels left empty give no column.
    QCOMPARE(viewColumns(fixture.tdb->db(), QStringLiteral("WORK_HISTORY_USER_DEFINED_VIEW")),
             QStringList({QStringLiteral("WORK_HISTORY_ID"), QStringLiteral("HOBBY_1"),
                          QStringLiteral("SHOE_SIZE")}));

    // The view holds the rows of its own type only.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                       "USER_DEF_CHAR_1, USER_DEF_NUMBER_2) VALUES (1, 2, 30, 'Chess', 9)"));
    // This record belongs to LABEL_ID 1, the MEDICAL type, so it must be missing from the view.
    // What remains is record 30, shown as its TABLE_ID followed by the two labelled values.
    fixture.tdb->exec(QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                                     "USER_DEF_CHAR_1) VALUES (2, 1, 31, 'Bees')"));
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT * FROM WORK_HISTORY_USER_DEFINED_VIEW")),
             QStringList{QStringLiteral("30|Chess|9")});
    // The view is built on the program's own connection: no file is left behind.
    QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore);
}

void LabelEditorTest::aRemovedLabelEmptiesItsValues_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("values");
    // Each row: TABLE_ID|text|number|date of the PERSONNEL records, then the MEDICAL one.
    QTest::newRow("text") << QStringLiteral("dbeChar1")
                          << QStringList{QStringLiteral("10|null|9.5|2001-02-03"),
                                         QStringLiteral("11|null|11|2004-05-06"),
                                         QStringLiteral("10|Bees|3|2010-01-01")};
    QTest::newRow("number") << QStringLiteral("dbeNumber1")
                            << QStringList{QStringLiteral("10|Chess|null|2001-02-03"),
                                           QStringLiteral("11|Golf|null|2004-05-06"),
                                           QStringLiteral("10|Bees|3|2010-01-01")};
    QTest::newRow("date") << QStringLiteral("dbeDate1")
                          << QStringList{QStringLiteral("10|Chess|9.5|null"),
                                         QStringLiteral("11|Golf|11|null"),
                                         QStringLiteral("10|Bees|3|2010-01-01")};
}

// Presses OK with one of the three PERSONNEL labels emptied. The column must become null in both
// PERSONNEL records, while their other values and the whole MEDICAL record stay as they were.
void LabelEditorTest::aRemovedLabelEmptiesItsValues()
{
    QFETCH(QString, box);
    QFETCH(QStringList, values);
    addPersonnelType();
    QVERIFY(editLabels({box + QLatin1Char('=')}));
    // ORDER BY ID fixes the order of the rows as 10, 11 and then the MEDICAL 10, which the data
    // rows rely on. The CAST drops the time part, so a date reads 2001-02-03.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT TABLE_ID, USER_DEF_CHAR_1, USER_DEF_NUMBER_1, "
                                             "CAST(USER_DEF_DATE_1 AS DATE) FROM USER_DEF_FIELDS "
                                             "ORDER BY ID")),
             values);
    // PERSONNEL_ID plus the two labels that are left; with all three labels the view has four
    // columns.
    QCOMPARE(viewColumns(fixture.tdb->db(), QStringLiteral("PERSONNEL_USER_DEFINED_VIEW")).size(),
             3);
}

void LabelEditorTest::namesTheViewCannotTakeAreRefused_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("named");
    const QString personnel = QStringLiteral("PERSONNEL");
    // The labels differ only in case and sit in boxes of different kinds, yet both turn into
    // SIZE_1. The check therefore has to compare the finished column names across all kinds, not
    // the labels as typed.
    QTest::newRow("two labels, one column")
        << personnel
        << QStringList{QStringLiteral("dbeChar2=Size"), QStringLiteral("dbeNumber2=SIZE")}
        << QStringLiteral("\"Size\" and \"SIZE\" give the same column SIZE_1");
    // The id column is made from the type, so PERSONNEL gives PERSONNEL_ID, and "Personnel id"
    // turns into the same name. The message quotes the type as the first of the two.
    QTest::newRow("a label naming the id column")
        << personnel << QStringList{QStringLiteral("dbeChar2=Personnel id")}
        << QStringLiteral("\"PERSONNEL\" and \"Personnel id\" give the same column PERSONNEL_ID");
    // Nothing is typed because the type itself is at fault: its 26 characters and the 18 of
    // _USER_DEFINED_VIEW make 44, over the limit of 31.
    QTest::newRow("a view name over 31 characters")
        << QStringLiteral("EMERGENCY MEDICAL TRAINING") << QStringList{}
        << QStringLiteral("\"EMERGENCY MEDICAL TRAINING\": the name "
                          "EMERGENCY_MEDICAL_TRAINING_USER_DEFINED_VIEW is longer than 31 "
                          "characters");
    QTest::newRow("starting with a digit")
        << personnel << QStringList{QStringLiteral("dbeDate2=1st call")}
        << QStringLiteral("\"1st call\": the name 1ST_CALL does not start with a letter");
}

void LabelEditorTest::namesTheViewCannotTakeAreRefused()
{
    QFETCH(QString, type);
    QFETCH(QStringList, typed);
    QFETCH(QString, named);
    addPersonnelType();
    // Inserted straight into the table because a type this long is refused when it is typed in the
    // window; only the label window's own check is wanted here.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE, CHAR_1) VALUES "
                       "(3, 'EMERGENCY MEDICAL TRAINING', 'Course')"));
    // An OK with nothing changed builds the PERSONNEL view, so that there is an old view for the
    // refusal to leave alone.
    QVERIFY(editLabels({}));
    // Whole rows are kept, not just the labels being edited, so a change to any type or column by
    // the refused save would be noticed.
    const QStringList labelsBefore = test::rowsAsText(
        fixture.tdb->db(), QStringLiteral("SELECT * FROM USER_DEF_LABELS ORDER BY LABEL_ID"));

    QVERIFY(!editLabels(typed, type));
    QCOMPARE(fixture.answers->shown().size(), 1);
    // Only the part that names the offending label or type is compared; the full text is printed
    // when the check fails.
    QVERIFY2(fixture.answers->shown().first().text.contains(named),
             qPrintable(fixture.answers->shown().first().text));
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT * FROM USER_DEF_LABELS ORDER BY LABEL_ID")),
             labelsBefore);
    // The view built before still answers.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT * FROM "
                                             "PERSONNEL_USER_DEFINED_VIEW ORDER BY 1")),
             QStringList({QStringLiteral("10|Chess|9.5|2001-02-03T00:00:00.000Z"),
                          QStringLiteral("11|Golf|11|2004-05-06T00:00:00.000Z")}));
}

void LabelEditorTest::aTypeTheViewCannotNameIsRefusedWhenTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");                        // "tab", "return" or "edit fields"
    QTest::addColumn<QString>("refusal");                    // empty: added
    const QString longest = QStringLiteral("FIRE PREVENT1"); // its view's name is 31 long
    // Its view name would have 50 + 18 = 68 characters.
    const QString fifty = QString(50, QLatin1Char('W'));
    // One arg() call fills both places marked %1, the quoted value and the start of the view name.
    const QString tooLong =
        QStringLiteral("'%1' is not a valid value for field 'New Type': the name "
                       "%1_USER_DEFINED_VIEW is longer than 31 characters for its reporting view.")
            .arg(fifty);
    QTest::newRow("fifty characters, Tab") << fifty << "tab" << tooLong;
    QTest::newRow("fifty characters, Return") << fifty << "return" << tooLong;
    QTest::newRow("fifty characters, Add Type again") << fifty << "add type" << tooLong;
    QTest::newRow("starting with a digit")
        << "911 CALLS"
        << "tab"
        << "'911 CALLS' is not a valid value for field 'New Type': the name "
           "911_CALLS_USER_DEFINED_VIEW does not start with a letter for its reporting view.";
    // 13 characters and the suffix's 18 make exactly 31, the last length that is accepted. The
    // empty refusal sends this row down the branch that expects the type to be added.
    QTest::newRow("the longest the view can take") << longest << "tab" << QString();
}

// A type of fifty characters was added, but its labels could never be saved: the name of its
// reporting view is longer than the database takes, and the type's name cannot be changed.
void LabelEditorTest::aTypeTheViewCannotNameIsRefusedWhenTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, refusal);
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("aiUserDefinedLabels"));
    QVERIFY(command && command->launcher);
    QStringList said;
    QString focus, kept;
    ModalDriver::onNextModal([&](QWidget* window) {
        // Keyboard focus is only given within an active window, and both leaving the box with Tab
        // and the focus name read below depend on it.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        ModalDriver::click(window, QStringLiteral("btAddType"));
        auto* box =
            qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("edNewType")));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, typed);
        // Three ways of finishing the entry: Tab moves the focus on, Return is pressed inside the
        // box, and any other value of "how" clicks btAddType a second time.
        if (how == QLatin1String("tab"))
            QTest::keyClick(box, Qt::Key_Tab);
        else if (how == QLatin1String("return"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            ModalDriver::click(window, QStringLiteral("btAddType"));
        // Read while the window is still open, since closing it could change the focus and take
        // the box away. A hidden box counts as empty, so "kept" equals the typed text only if the
        // box stayed up with it.
        said = test::WindowTestFixture::texts(*fixture.answers);
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        kept = box->isVisible() ? box->text() : QString();
        ModalDriver::click(window, QStringLiteral("btClose"));
    });
    command->launcher(nullptr);
    QVERIFY(!ModalDriver::pending());
    // No type is inserted beforehand, so the table holds exactly the typed type when it was
    // accepted and nothing at all when it was refused.
    const QStringList types = test::rowsAsText(
        fixture.tdb->db(), QStringLiteral("SELECT TYPE_CODE FROM USER_DEF_LABELS"));
    if (refusal.isEmpty()) {
        QCOMPARE(said, QStringList());
        QCOMPARE(types, QStringList{typed});
        return;
    }
    // Comparing the whole list also proves that the refusal is shown once, although Return or a
    // click can both end the entry and move the focus. The focus must be back in the box with the
    // text kept, ready to be corrected.
    QCOMPARE(said, QStringList{refusal});
    QCOMPARE(focus, QStringLiteral("edNewType"));
    QCOMPARE(kept, typed);
    QCOMPARE(types, QStringList());
}

void LabelEditorTest::aViewTheDatabaseRefusesKeepsTheOldOne()
{
    addPersonnelType();
    QVERIFY(editLabels({}));
    // A word of the database's own language passes the identifier rule.
    QVERIFY(!editLabels({QStringLiteral("dbeChar1=Current_date")}));
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY2(
        fixture.answers->shown().first().text.startsWith(QStringLiteral("Failed to Update View\n")),
        qPrintable(fixture.answers->shown().first().text));
    // Something must follow the heading line, so that the user is given a reason and not only the
    // fact of the failure.
    QVERIFY(fixture.answers->shown().first().text.size() >
            QStringLiteral("Failed to Update View\n").size());
    // The first label's column is still HOBBY_1, so this is the view from the earlier OK and not a
    // partly rebuilt one.
    QCOMPARE(viewColumns(fixture.tdb->db(), QStringLiteral("PERSONNEL_USER_DEFINED_VIEW")),
             QStringList({QStringLiteral("PERSONNEL_ID"), QStringLiteral("HOBBY_1"),
                          QStringLiteral("SHOE_SIZE"), QStringLiteral("HIRED_1")}));
    // The label is left as it was too; otherwise the stored labels and the view would no longer
    // agree.
    QCOMPARE(
        fixture.tdb->scalar(QStringLiteral("SELECT CHAR_1 FROM USER_DEF_LABELS WHERE LABEL_ID = 1"))
            .toString(),
        QStringLiteral("Hobby"));
}

void LabelEditorTest::aTypeCodeWithABlankAndAQuote()
{
    // The doubled quote is SQL's way of writing one, so the stored code is O'NEIL HOSE, the text
    // given to SetTypeCode below.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE, CHAR_1) VALUES "
                       "(5, 'O''NEIL HOSE', 'Length = feet')"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                                     "USER_DEF_CHAR_1) VALUES (1, 5, 3, '50')"));
    TfmEditLabels window;
    window.SetTypeCode(QStringLiteral("O'NEIL HOSE"));
    window.SetDatabaseName(QStringLiteral("FIRE"));
    window.show();
    ModalDriver::click(&window, QStringLiteral("bbOK"));
    QCOMPARE(fixture.answers->shown().size(), 0);
    // Each character a column name cannot hold becomes one underscore. In "Length = feet" the
    // blank, the '=' and the second blank give three of them: LENGTH___FEET.
    QCOMPARE(viewColumns(fixture.tdb->db(), QStringLiteral("O_NEIL_HOSE_USER_DEFINED_VIEW")),
             QStringList({QStringLiteral("O_NEIL_HOSE_ID"), QStringLiteral("LENGTH___FEET")}));
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT * FROM O_NEIL_HOSE_USER_DEFINED_VIEW")),
             QStringList{QStringLiteral("3|50")});
}

// Empties a label and then cancels. An OK at this point would null the column in the type's
// records, so both the label and a stored value are checked.
void LabelEditorTest::cancelStoresNothing()
{
    addPersonnelType();
    TfmEditLabels window;
    window.SetTypeCode(QStringLiteral("PERSONNEL"));
    window.SetDatabaseName(QStringLiteral("FIRE"));
    window.show();
    ModalDriver::type(&window, QStringLiteral("dbeChar1"), QString());
    ModalDriver::click(&window, QStringLiteral("bbCancel"));
    QCOMPARE(
        fixture.tdb->scalar(QStringLiteral("SELECT CHAR_1 FROM USER_DEF_LABELS WHERE LABEL_ID = 1"))
            .toString(),
        QStringLiteral("Hobby"));
    QCOMPARE(
        fixture.tdb
            ->scalar(QStringLiteral("SELECT USER_DEF_CHAR_1 FROM USER_DEF_FIELDS WHERE ID = 1"))
            .toString(),
        QStringLiteral("Chess"));
}

// Nothing is set on the editor, so Execute has to throw instead of returning as if the labels had
// been edited.
void LabelEditorTest::missingDatabaseName()
{
    TUserDefinedLabelsEditor editor;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, editor.Execute());
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
FIRE_TEST_MAIN(LabelEditorTest)
#include "tst_labeleditor.moc"
