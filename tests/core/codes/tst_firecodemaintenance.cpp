// "Fire Code File Maintenance" as the administrator uses it, and the fire-code exchange file
// both ways: OK saves and the window stays, every way out asks about pending edits, a new
// heading or another heading saves the edit in hand first, import and export ask before
// they close the lists (they used to drop unsaved edits silently), the fixed-width lines,
// and an import that fails on a line keeps nothing of the file (the lines before it used to
// stay imported). A file that is no exchange file (random bytes, a system file) used to be
// filed line by line as headings; it is refused at its first wrong line.
#include "core/codes/FireCodeExchangeFile.h"
#include "core/codes/TdmFireCodes.h"
#include "core/codes/TExportFireCodes.h"
#include "core/codes/TfmFireCode.h"
#include "core/codes/TImportFireCodes.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "tests/core/codes/CodeRows.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/GridCells.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace fire;
using test::ModalDriver;
using test::typeIntoCell;

namespace {

// Compared as a whole string, so the two blanks after the full stop count. Both tests that expect
// it compare the complete list of shown texts with this single entry, which also proves that the
// question came exactly once.
const QString pendingQuestion = QStringLiteral("Updates are pending.  Do you want to commit them?");

// The dialog for choosing a heading also names its grid DBGrid1, so the window passed in decides
// which grid is found.
DBGrid* codeGrid(QWidget* window)
{
    return qobject_cast<DBGrid*>(ModalDriver::child(window, QStringLiteral("DBGrid1")));
}

QString titleShown(QWidget* window)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("dbebTitle")))
        ->text();
}

// Compares the text shown in column 0, the code column, and returns the first match. It throws
// when there is none, so a caller never types into row -1; inside inWindow the exception closes
// the window before it travels on.
int rowWithCode(DBGrid* g, const QString& code)
{
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 0).data().toString() == code)
            return r;
    throw std::runtime_error(("no row for code " + code).toStdString());
}

// A new code row typed in through Insert.
void typeNewCode(QWidget* window, const QString& code, const QString& description)
{
    ModalDriver::click(window, QStringLiteral("btAdd"));
    DBGrid* g = codeGrid(window);
    // The new row is expected at the end of the grid, so the count has to be read after the click:
    // with two codes before Insert the count is now 3 and the new row is 2.
    const int row = g->model()->rowCount() - 1;
    typeIntoCell(g, row, 0, code);
    typeIntoCell(g, row, 1, description);
}

// Finds the row by its code, so the sort order of the grid does not matter to the caller. Nothing
// is saved here: the tests rely on the typed text being a pending edit when they press the next
// button.
void typeDescription(QWidget* window, const QString& code, const QString& description)
{
    DBGrid* g = codeGrid(window);
    typeIntoCell(g, rowWithCode(g, code), 1, description);
}

// Every code of the two fixture headings, "title|code|description", in code order.
QStringList fixtureRows()
{
    // The prefix also catches headings that a test or an import makes, such as ZZ NEW or ZZ PUMP,
    // so an unwanted one shows up in the comparison. A NULL description reads as the word "null".
    return test::rowsAsText(Database::byName(QStringLiteral("FIRE")),
                            QStringLiteral("SELECT TITLE, CODE, DESCRIPTION FROM VIEWCODES "
                                           "WHERE TITLE STARTING WITH 'ZZ' ORDER BY TITLE, CODE"));
}

// The seeded headings are included here, unlike in fixtureRows. Taken before and after an import,
// the two lists show whether anything at all changed; the size of the list is also the number of
// lines an export must write.
QStringList allCodes()
{
    return test::rowsAsText(Database::byName(QStringLiteral("FIRE")),
                            QStringLiteral("SELECT TITLE, CODE, DESCRIPTION FROM VIEWCODES "
                                           "ORDER BY TITLE, CODE"));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // Opened without QIODevice::Text, so CR LF pairs arrive unchanged on every platform and the
    // tests can count bytes. A file that cannot be opened throws, so it is not mistaken for an
    // empty one.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the file");
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Without QIODevice::Text nothing is translated, which the rows with control characters and
    // random bytes need. The file is closed when the QFile goes out of scope, so its contents are
    // complete before the import opens it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the file");
    file.write(bytes);
}

// Goes through the program's own FormatLine and so includes the closing CR LF. Tests that build
// their expectation with it check contents and order; the layout itself is held against literal
// bytes in linesAreFixedWidth.
QByteArray line(const QString& title, const QString& code, const QString& description)
{
    return FireCodeExchangeFile::FormatLine({title, code, description});
}

// Keeps the order in which the messages appeared. Only the text is taken, so a test that cares
// about the kind of message looks at shown() itself.
QStringList shownTexts(const ScriptedAnswerer& answers)
{
    QStringList texts;
    for (const MessageRequest& request : answers.shown())
        texts << request.text;
    return texts;
}

// Runs the exchange dialog on the file: types its name and presses Create.
void createThrough(QWidget* dialog, const QString& path)
{
    ModalDriver::type(dialog, QStringLiteral("ebFileName"), path);
    ModalDriver::click(dialog, QStringLiteral("bbCreate"));
    // If Create leaves the dialog open, it is rejected here so that the exporter's or importer's
    // Execute can return; otherwise the test would hang in the modal loop.
    if (dialog->isVisible())
        qobject_cast<QDialog*>(dialog)->reject();
}

void exportTo(const QString& path)
{
    // The handler has to be registered before Execute, because Execute does not return until the
    // dialog is closed, and it is the handler that closes it.
    ModalDriver::onNextModal([path](QWidget* dialog) { createThrough(dialog, path); });
    TExportFireCodes exporter;
    exporter.DataBaseName = QStringLiteral("FIRE");
    exporter.Execute();
}

// The result of Execute is not looked at. Tests using this helper judge the import by the stored
// codes and the messages shown.
void importFrom(const QString& path)
{
    ModalDriver::onNextModal([path](QWidget* dialog) { createThrough(dialog, path); });
    TImportFireCodes importer;
    importer.DataBaseName = QStringLiteral("FIRE");
    importer.Execute();
}

// The ways out are driven through different entry points: a button click, a key event, and a close
// request to the native window.
enum class Way { Cancel, Escape, CloseBox };

void closeBy(QWidget* window, Way way)
{
    switch (way) {
    case Way::Cancel:
        ModalDriver::click(window, QStringLiteral("bbCancel"));
        break;
    case Way::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Way::CloseBox:
        // Closes the QWindow behind the widget, so the request reaches the dialog from the window
        // side, as it does from the title bar.
        window->windowHandle()->close();
        break;
    }
    // A window that is still open after the attempt is ended here, so exec returns and the test
    // fails or passes on its comparisons.
    if (window->isVisible())
        qobject_cast<QDialog*>(window)->done(QDialog::Rejected);
}

} // namespace

// Lets Way be a column type for addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand at global scope, after the unnamed namespace is closed and before the first use as
// a column.
Q_DECLARE_METATYPE(Way)

class FireCodeMaintenanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void okWritesTheHeadingAndCodesAndStays();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs the test once for
    // each row. The _data slot runs before init, so it must not use the fixture, dm or dir.
    void closingWithPendingEditsAsks_data();
    void closingWithPendingEditsAsks();
    void newHeadingSavesThePendingCodeEditFirst();
    void selectingAnotherHeadingShowsItsCodes();
    void deletingAHeadingTakesItsCodes();
    void deletingAHeadingKeepsWhatAnotherWorkstationWrote_data();
    void deletingAHeadingKeepsWhatAnotherWorkstationWrote();
    void exchangeWithPendingEditsAsksFirst_data();
    void exchangeWithPendingEditsAsksFirst();

    void linesAreFixedWidth_data();
    void linesAreFixedWidth();
    void linesAreRead_data();
    void linesAreRead();
    void exportWritesTitleKeyAndCodeOrder();
    void existingFileIsOverwrittenOnlyWhenAllowed_data();
    void existingFileIsOverwrittenOnlyWhenAllowed();
    void reimportRebuildsAnEmptiedCodeTable();
    void importReplacesDescriptionsAndMakesHeadings();
    void failingLineKeepsNothingAndNamesTheLine();
    void whatIsNoExchangeFileIsRefused_data();
    void whatIsNoExchangeFileIsRefused();
    void fileDialogsProposeTheHomeFolder();
    void cancelledOpenDialogImportsNothing();

private:
    test::WindowTestFixture fixture;
    // Not owned here: it points to the module that the fixture made in init and is set anew for
    // every run.
    TdmFireCodes* dm = nullptr;
    // Held by pointer so that each run gets a fresh folder. Resetting it in cleanup deletes the
    // folder with the files in it, so a FireCodes.Txt from one run is not met by the next.
    std::unique_ptr<QTemporaryDir> dir;

    // Opens the maintenance window on the program's code module and acts in it.
    void inWindow(const std::function<void(QWidget*)>& action);
};

// Runs before every test function and every data row. Tests can therefore count on ZZ HOSE holding
// A and S and ZZ NOZZLE holding F, whatever an earlier run did to them.
void FireCodeMaintenanceTest::init()
{
    fixture.start();
    dm = &fixture.makeModule<TdmFireCodes>();
    dir = std::make_unique<QTemporaryDir>();
    // The fixture's headings sort after every seeded one.
    test::addCodes(fixture.tdb->db(), QStringLiteral("ZZ HOSE"),
                   {{QStringLiteral("A"), QStringLiteral("Attack")},
                    {QStringLiteral("S"), QStringLiteral("Supply")}});
    test::addCodes(fixture.tdb->db(), QStringLiteral("ZZ NOZZLE"),
                   {{QStringLiteral("F"), QStringLiteral("Fog")}});
}

void FireCodeMaintenanceTest::cleanup()
{
    // A handler that is still waiting means a dialog the test expected never opened. The checks
    // inside that handler did not run then, and without this line the test could pass unnoticed.
    QVERIFY(!ModalDriver::pending());
    dir.reset();
    fixture.stop();
}

// The action runs inside window.exec(), called by the modal driver once the window is open. It may
// register a further handler for a dialog that one of its clicks opens. What it finds is best
// stored in variables of the caller and checked after inWindow returns, because a failing QVERIFY
// or QCOMPARE inside a lambda leaves only the lambda.
void FireCodeMaintenanceTest::inWindow(const std::function<void(QWidget*)>& action)
{
    ModalDriver::onNextModal([action](QWidget* window) {
        try {
            action(window);
        } catch (...) {
            // The window must be ended before the exception goes on, or exec would keep waiting
            // for it.
            qobject_cast<QDialog*>(window)->done(QDialog::Rejected);
            throw;
        }
        // Covers actions that leave the window open, including those that return early.
        if (window->isVisible())
            qobject_cast<QDialog*>(window)->done(QDialog::Rejected);
    });
    // Built on the same module that the tests reach through dm, so moving dm to another heading
    // moves what the window shows.
    TfmFireCode window(*dm);
    window.exec();
}

void FireCodeMaintenanceTest::okWritesTheHeadingAndCodesAndStays()
{
    bool stayed = false;
    inWindow([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("sbAdd"));
        ModalDriver::type(window, QStringLiteral("dbebTitle"), QStringLiteral("ZZ LADDER"));
        typeNewCode(window, QStringLiteral("E"), QStringLiteral("Extension"));
        typeNewCode(window, QStringLiteral("R"), QStringLiteral("Roof"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Has to be read inside the action: inWindow closes a window that is still open as soon as
        // the action ends.
        stayed = window->isVisible();
    });
    QVERIFY(stayed);
    // One OK has to write the heading and both codes below it. Each stored code reads as code,
    // tab, description.
    QCOMPARE(test::storedCodes(QStringLiteral("ZZ LADDER")),
             (QStringList{QStringLiteral("E\tExtension"), QStringLiteral("R\tRoof")}));
    // Closing after the save asks nothing: nothing is pending.
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Not the full product of ways and answers: each way occurs at least once, and both answers occur.
// The answer travels as an int and is turned back into a StandardButton in the test.
void FireCodeMaintenanceTest::closingWithPendingEditsAsks_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");

    const QString before = QStringLiteral("A\tAttack");
    const QString after = QStringLiteral("A\tAttack line");
    QTest::newRow("Cancel, No") << Way::Cancel << int(QMessageBox::No) << before;
    QTest::newRow("Cancel, Yes") << Way::Cancel << int(QMessageBox::Yes) << after;
    QTest::newRow("Escape, No") << Way::Escape << int(QMessageBox::No) << before;
    QTest::newRow("close box, Yes") << Way::CloseBox << int(QMessageBox::Yes) << after;
}

void FireCodeMaintenanceTest::closingWithPendingEditsAsks()
{
    QFETCH(Way, way);
    QFETCH(int, answer);
    QFETCH(QString, stored);
    // Queued before the window opens, because the question is asked in the middle of closeBy,
    // where the test has no chance to act.
    fixture.answers->queue(QMessageBox::StandardButton(answer));
    inWindow([&](QWidget* window) {
        // Moves the data module straight to the heading, which spares the selection dialog. The
        // code grid must show this heading before typeDescription looks for code A in it.
        dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("ZZ HOSE"));
        typeDescription(window, QStringLiteral("A"), QStringLiteral("Attack line"));
        closeBy(window, way);
    });
    QCOMPARE(shownTexts(*fixture.answers), QStringList{pendingQuestion});
    // The first stored code of ZZ HOSE is A, the edited one. With No it must still read "Attack",
    // with Yes "Attack line".
    QCOMPARE(test::storedCodes(QStringLiteral("ZZ HOSE")).first(), stored);
}

void FireCodeMaintenanceTest::newHeadingSavesThePendingCodeEditFirst()
{
    QStringList storedBeforeTitle;
    inWindow([&](QWidget* window) {
        dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("ZZ HOSE"));
        typeDescription(window, QStringLiteral("S"), QStringLiteral("Supply line"));
        ModalDriver::click(window, QStringLiteral("sbAdd"));
        // Read right after the click, before a title is typed and before any question is answered,
        // so it is the click on sbAdd alone that must have saved the code edit.
        storedBeforeTitle = test::storedCodes(QStringLiteral("ZZ HOSE"));
        // The new heading is typed and dropped: only the saved edit stays.
        ModalDriver::type(window, QStringLiteral("dbebTitle"), QStringLiteral("ZZ NEW"));
        // This answer is for the Cancel that follows and concerns the new heading only. Supply
        // line is already stored by then and is not undone by it.
        fixture.answers->queue(QMessageBox::No);
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    QCOMPARE(storedBeforeTitle,
             (QStringList{QStringLiteral("A\tAttack"), QStringLiteral("S\tSupply line")}));
    QCOMPARE(test::headingCount(QStringLiteral("ZZ NEW")), 0);
}

void FireCodeMaintenanceTest::selectingAnotherHeadingShowsItsCodes()
{
    QString title;
    QStringList codes;
    QStringList columns;
    inWindow([&](QWidget* window) {
        // A second handler, registered while the maintenance window's own handler is still
        // running. The click on sbtFindTitle below does not return until this one has closed the
        // selection dialog with its OK.
        ModalDriver::onNextModal([&](QWidget* select) {
            auto* grid =
                qobject_cast<DBGrid*>(ModalDriver::child(select, QStringLiteral("DBGrid1")));
            columns << grid->model()->headerData(0, Qt::Horizontal).toString();
            // If ZZ NOZZLE were not listed, the current row would stay as it was and OK would
            // choose that one; the comparison of the title then fails.
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, 0).data().toString() == QLatin1String("ZZ NOZZLE"))
                    grid->setCurrentIndex(grid->model()->index(r, 0));
            ModalDriver::click(select, QStringLiteral("bbOK"));
        });
        ModalDriver::click(window, QStringLiteral("sbtFindTitle"));
        title = titleShown(window);
        DBGrid* g = codeGrid(window);
        // Column 1 holds the descriptions, so the list named codes is compared with "Fog" and not
        // with the code F.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            codes << g->model()->index(r, 1).data().toString();
    });
    QCOMPARE(columns, QStringList{QStringLiteral("Title of Fire Code")});
    QCOMPARE(title, QStringLiteral("ZZ NOZZLE"));
    QCOMPARE(codes, QStringList{QStringLiteral("Fog")});
}

void FireCodeMaintenanceTest::deletingAHeadingTakesItsCodes()
{
    inWindow([&](QWidget* window) {
        dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("ZZ HOSE"));
        // The confirmation appears during the click on sbDelete, so its answer must be waiting
        // already.
        fixture.answers->queue(QMessageBox::Yes);
        ModalDriver::click(window, QStringLiteral("sbDelete"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Are you sure you wish to Delete All the codes associated to ZZ HOSE"));
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Warning);
    QCOMPARE(test::headingCount(QStringLiteral("ZZ HOSE")), 0);
    // The neighbouring heading keeps its code, so the delete reached no further than the codes of
    // ZZ HOSE.
    QCOMPARE(fixtureRows(), QStringList{QStringLiteral("ZZ NOZZLE|F|Fog")});
}

// A presses Delete on the heading it shows; while A reads the question, B changes, adds or
// deletes a code under it and commits; A's delete of the heading then used to take B's codes
// along (the heading's delete cascades to its codes). A description A typed under it and
// had not saved used to be written after the question and the codes read again, B's with
// them. The codes are read when Delete is pressed: what B saved before that is what A was
// asked about, and goes with the heading.
void FireCodeMaintenanceTest::deletingAHeadingKeepsWhatAnotherWorkstationWrote_data()
{
    QTest::addColumn<QString>("change"); // B's statement; %1 is the heading's key
    // The typed text goes to code S, while the added code is B. The two edits never touch the same
    // row, so a refusal in these rows cannot come from a clash over one code.
    QTest::addColumn<bool>("typed");     // A typed a description first, unsaved
    QTest::addColumn<bool>("beforeDelete");

    const QString added =
        QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (%1, 'B', "
                       "'Booster')");
    QTest::newRow("a code changed")
        << "UPDATE FIRECODES SET DESCRIPTION = 'Attack hose' WHERE TITLE_ID = %1 AND CODE = 'A'"
        << false << false;
    QTest::newRow("a code added") << added << false << false;
    QTest::newRow("a code deleted")
        << "DELETE FROM FIRECODES WHERE TITLE_ID = %1 AND CODE = 'S'" << false << false;
    QTest::newRow("a code added, a description typed") << added << true << false;
    QTest::newRow("a code added before Delete was pressed") << added << false << true;
    QTest::newRow("a code added before Delete was pressed, a description typed")
        << added << true << true;
}

void FireCodeMaintenanceTest::deletingAHeadingKeepsWhatAnotherWorkstationWrote()
{
    QFETCH(QString, change);
    QFETCH(bool, typed);
    QFETCH(bool, beforeDelete);
    // A second connection to the same database plays workstation B. It is opened before the window
    // and outlives it, since bSaves may run while A's question is on the screen.
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // B's statements address the codes by the heading's key, which is known only at run time and
    // replaces %1 in the change.
    const int heading =
        fixture.tdb
            ->scalar(QStringLiteral("SELECT TITLE_ID FROM FIRECODEHEADING WHERE TITLE = "
                                    "'ZZ HOSE'"))
            .toInt();
    QStringList afterB;
    const auto bSaves = [&] {
        test::execOn(*other, change.arg(heading));
        // Recorded straight after B's statement, so afterB is the state that has to survive when
        // A's delete is refused.
        afterB = fixtureRows();
    };
    inWindow([&](QWidget* window) {
        dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("ZZ HOSE"));
        if (typed)
            typeDescription(window, QStringLiteral("S"), QStringLiteral("Supply line"));
        // With beforeDelete set, B saves first and A's click follows; otherwise B saves while A's
        // question is open, and only then is it answered with Yes.
        test::ChangeWhileAsked::answerYes(*fixture.answers, beforeDelete, bSaves, [&] {
            ModalDriver::click(window, QStringLiteral("sbDelete"));
        });
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Here the delete has gone through, so there is no pending change to answer for, and
        // inWindow closes the window.
        if (beforeDelete)
            return;
        // The refused delete stays pending: Cancel drops it.
        fixture.answers->queue(QMessageBox::No);
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    const QList<MessageRequest> shown = fixture.answers->shown();
    if (beforeDelete) {
        // Just the confirmation: B's code was there when Delete was pressed, so no conflict is
        // reported.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(test::headingCount(QStringLiteral("ZZ HOSE")), 0);
        QCOMPARE(fixtureRows(), QStringList{QStringLiteral("ZZ NOZZLE|F|Fog")});
        return;
    }
    // The confirmation comes first and the refusal second. The size is checked before at(1), which
    // must not be called beyond the end of the list. Later messages, such as the question on
    // Cancel, are left open.
    QVERIFY(shown.size() >= 2);
    QVERIFY2(shown.at(1).text.contains(
                 QStringLiteral("The record was changed or deleted by another user.")),
             qPrintable(shown.at(1).text));
    // Proves two things at once. For "a code added, a description typed" afterB holds A Attack, B
    // Booster, S Supply and F Fog: B's Booster must still be there, and S must not read "Supply
    // line", the text A typed and never saved.
    QCOMPARE(fixtureRows(), afterB);
}

void FireCodeMaintenanceTest::exchangeWithPendingEditsAsksFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");

    // No drops the edit but does not call off the exchange: the dialog still opens, and the stored
    // text is the old one.
    QTest::newRow("import, No") << "sbtImportCodes" << int(QMessageBox::No) << "A\tAttack";
    QTest::newRow("import, Yes") << "sbtImportCodes" << int(QMessageBox::Yes) << "A\tAttack line";
    QTest::newRow("export, Yes") << "sbtExportCodes" << int(QMessageBox::Yes) << "A\tAttack line";
}

void FireCodeMaintenanceTest::exchangeWithPendingEditsAsksFirst()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QStringList storedWhenTheDialogOpened;
    QString titleAfter;
    inWindow([&](QWidget* window) {
        dm->tqFireCodeHeading.locate(QStringLiteral("TITLE"), QStringLiteral("ZZ HOSE"));
        typeDescription(window, QStringLiteral("A"), QStringLiteral("Attack line"));
        fixture.answers->queue(QMessageBox::StandardButton(answer));
        // Looks at the database at the moment the exchange dialog is open. Reading only afterwards
        // would not tell whether the edit was settled before the dialog or after it. Rejecting the
        // dialog means no file is read or written.
        ModalDriver::onNextModal([&](QWidget* dialog) {
            storedWhenTheDialogOpened = test::storedCodes(QStringLiteral("ZZ HOSE"));
            qobject_cast<QDialog*>(dialog)->reject();
        });
        ModalDriver::click(window, button);
        // The lists are open again afterwards.
        QVERIFY(dm->tqFireCodeHeading.isOpen() && dm->tqFireCodes.isOpen());
        // Nothing is pending any more: closing asks nothing.
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    // A single answer was queued and a single question may appear, so the Cancel at the end of the
    // action must have closed the window without asking again.
    QCOMPARE(shownTexts(*fixture.answers), QStringList{pendingQuestion});
    QCOMPARE(storedWhenTheDialogOpened.first(), stored);
    QCOMPARE(test::storedCodes(QStringLiteral("ZZ HOSE")).first(), stored);
}

void FireCodeMaintenanceTest::linesAreFixedWidth_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray blanks50(50, ' ');
    const QByteArray blanks100(100, ' ');
    // The columns are 50 for the title, 4 for the code and 100 for the description. HOSE takes 4 +
    // 46 blanks, A takes 1 + 3 and Attack takes 6 + 94, which makes 154 before CR LF.
    QTest::newRow("padded") << "HOSE"
                            << "A"
                            << "Attack"
                            << QByteArray("HOSE") + QByteArray(46, ' ') + "A   " + "Attack" +
                                   QByteArray(94, ' ') + "\r\n";
    QTest::newRow("description of 120 cut to 100")
        << "T"
        << "1234" << QString(120, QLatin1Char('d'))
        << QByteArray("T") + QByteArray(49, ' ') + "1234" + QByteArray(100, 'd') + "\r\n";
    // Values that are too long lose their right end. Without the cut, a fifth code character would
    // push the description one column to the right.
    QTest::newRow("title of 60 cut to 50, code of 5 cut to 4")
        << QString(60, QLatin1Char('t')) << "ABCDE"
        << "" << QByteArray(50, 't') + "ABCD" + blanks100 + "\r\n";
    // É is the single byte C9 in Latin-1, and the dash, which Latin-1 lacks, becomes one question
    // mark. Every character stays one byte wide, so "CAFÉ –" takes 6 columns and 44 blanks follow.
    QTest::newRow("outside Latin-1 as ?")
        << QString::fromUtf8("CAF\u00c9 \u2013") << ""
        << "" << QByteArray("CAF\xc9 ?") + QByteArray(44, ' ') + "    " + blanks100 + "\r\n";
    QTest::newRow("empty") << ""
                           << ""
                           << "" << blanks50 + "    " + blanks100 + "\r\n";
}

void FireCodeMaintenanceTest::linesAreFixedWidth()
{
    QFETCH(QString, title);
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(QByteArray, expected);
    const QByteArray written = line(title, code, description);
    // The 2 is for CR LF. As each expected line is 156 bytes long, LineWidth has to be 154.
    QCOMPARE(written.size(), FireCodeExchangeFile::LineWidth + 2);
    QCOMPARE(written, expected);
}

void FireCodeMaintenanceTest::linesAreRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");

    // The line ends inside the code columns. What is there counts as the code, and the description
    // is empty.
    QTest::newRow("52 characters")
        << QByteArray(50, 'T') + "AB" << QString(50, QLatin1Char('T')) << "AB"
        << "";
    // The pieces are 50, 4 and 9 bytes long. The code " A  " reads as " A": a leading blank is
    // part of the value, while trailing ones are padding.
    QTest::newRow("trailing blanks go, leading stay")
        << QByteArray("  HOSE") + QByteArray(44, ' ') + " A  " + " Attack  "
        << "  HOSE"
        << " A"
        << " Attack";
    // 50 + 4 + 100 fill the 154 columns, so the five bytes of EXTRA belong to no field and are
    // ignored.
    QTest::newRow("beyond the 154th skipped")
        << QByteArray(50, 'T') + "CODE" + QByteArray(100, 'd') + "EXTRA" << QString(50, 'T')
        << "CODE" << QString(100, QLatin1Char('d'));
    // A line that stops within the title parses without an error and gives an empty code. Turning
    // down a title without a code is left to the import, as whatIsNoExchangeFileIsRefused shows.
    QTest::newRow("short title") << QByteArray("HOSE") << "HOSE"
                                 << ""
                                 << "";
    QTest::newRow("Latin-1") << QByteArray("CAF\xc9") << QString::fromUtf8("CAF\u00c9") << ""
                             << "";
}

// None of the rows carries a line end: ParseLine is given the bare contents of one line.
void FireCodeMaintenanceTest::linesAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(QString, code);
    QFETCH(QString, description);
    const FireCodeExchangeFile::Line read = FireCodeExchangeFile::ParseLine(bytes);
    QCOMPARE(read.title, title);
    QCOMPARE(read.code, code);
    QCOMPARE(read.description, description);
}

void FireCodeMaintenanceTest::exportWritesTitleKeyAndCodeOrder()
{
    // A title with a trailing blank, a description as long as the column, codes added out
    // of order, and a heading made later whose title sorts first.
    test::addCodes(fixture.tdb->db(), QStringLiteral("ZZ HOSE"),
                   {{QStringLiteral("B"), QString(100, QLatin1Char('b'))}});
    // Made after the two headings from init, so its key is higher although its title sorts before
    // theirs. That separates key order from title order in the expected list.
    test::addCodes(fixture.tdb->db(), QStringLiteral("ZZ AXE "),
                   {{QStringLiteral("P"), QStringLiteral("Pick")}});
    const QString path = dir->filePath(QStringLiteral("FireCodes.Txt"));
    exportTo(path);
    const QByteArray bytes = readAll(path);
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting at '\n' leaves an empty piece after the last line end. Taking it off proves that
    // the file ends with a line end, and what remains is one piece per code.
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), allCodes().size());
    QList<QByteArray> zzLines;
    for (const QByteArray& l : lines) {
        // The split removed '\n' but left '\r', so each piece is 154 + 1 bytes long.
        QCOMPARE(l.size(), FireCodeExchangeFile::LineWidth + 1);
        QVERIFY(l.endsWith('\r'));
        // The line end is put back so that the piece can be compared with what line() returns.
        if (l.startsWith("ZZ "))
            zzLines << l + '\n';
    }
    // B was added after S but is expected between A and S, because codes are sorted within their
    // heading. ZZ AXE comes last by its key. Its trailing blank cannot be seen in the file, since
    // padding fills the same column.
    QCOMPARE(
        zzLines,
        (QList<QByteArray>{
            line(QStringLiteral("ZZ HOSE"), QStringLiteral("A"), QStringLiteral("Attack")),
            line(QStringLiteral("ZZ HOSE"), QStringLiteral("B"), QString(100, QLatin1Char('b'))),
            line(QStringLiteral("ZZ HOSE"), QStringLiteral("S"), QStringLiteral("Supply")),
            line(QStringLiteral("ZZ NOZZLE"), QStringLiteral("F"), QStringLiteral("Fog")),
            line(QStringLiteral("ZZ AXE"), QStringLiteral("P"), QStringLiteral("Pick"))}));
}

void FireCodeMaintenanceTest::existingFileIsOverwrittenOnlyWhenAllowed_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");

    QTest::newRow("No writes nothing") << int(QMessageBox::No) << false;
    QTest::newRow("Yes overwrites") << int(QMessageBox::Yes) << true;
}

void FireCodeMaintenanceTest::existingFileIsOverwrittenOnlyWhenAllowed()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    const QString path = dir->filePath(QStringLiteral("FireCodes.Txt"));
    writeFile(path, "old contents\r\n");
    fixture.answers->queue(QMessageBox::StandardButton(answer));
    // Create closes the dialog whatever the answer.
    bool openAfterCreate = true;
    // Does the same steps as createThrough, but has to note whether Create itself closed the
    // dialog before the fallback closes it.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        ModalDriver::type(dialog, QStringLiteral("ebFileName"), path);
        ModalDriver::click(dialog, QStringLiteral("bbCreate"));
        openAfterCreate = dialog->isVisible();
        if (openAfterCreate)
            qobject_cast<QDialog*>(dialog)->reject();
    });
    TExportFireCodes exporter;
    exporter.DataBaseName = QStringLiteral("FIRE");
    exporter.Execute();
    QVERIFY(!openAfterCreate);
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Error);
    // The whole text is compared, and the path must appear in it exactly as it was typed into the
    // box.
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Cannot open ") + path +
                 QStringLiteral("File Exists. Would you like to Overwrite"));
    const QByteArray bytes = readAll(path);
    // Checks both rows in one comparison: after No the old contents must still be there (true ==
    // true), after Yes they must be gone (false == false).
    QCOMPARE(bytes == "old contents\r\n", !written);
    if (written)
        QCOMPARE(bytes.count('\n'), allCodes().size());
}

void FireCodeMaintenanceTest::reimportRebuildsAnEmptiedCodeTable()
{
    const QStringList before = allCodes();
    const QString path = dir->filePath(QStringLiteral("FireCodes.Txt"));
    exportTo(path);
    // Removes the codes only. The headings have to be found again by their titles when the file is
    // read back.
    fixture.tdb->exec(QStringLiteral("DELETE FROM FIRECODES"));
    QVERIFY(allCodes().isEmpty());
    importFrom(path);
    // The file is single-byte: what Latin-1 lacks (the seeded lists' dashes) comes back "?".
    QStringList expected;
    // Sends each row through the same loss the file causes: toLatin1 replaces what it cannot hold
    // with a question mark, and fromLatin1 turns the bytes back into text.
    for (const QString& row : before)
        expected << QString::fromLatin1(row.toLatin1());
    QCOMPARE(allCodes(), expected);
    QVERIFY(fixture.answers->shown().isEmpty());
}

void FireCodeMaintenanceTest::importReplacesDescriptionsAndMakesHeadings()
{
    const QString path = dir->filePath(QStringLiteral("codes.txt"));
    writeFile(path,
              line(QStringLiteral("ZZ HOSE"), QStringLiteral("A"), QStringLiteral("Attack line")) +
                  line(QStringLiteral("ZZ HOSE"), QStringLiteral("B"), QStringLiteral("Booster")) +
                  // A short last line without its line end.
                  QByteArray("ZZ PUMP") + QByteArray(43, ' ') + "M");
    importFrom(path);
    // The import merges. A gets the new description, B is added, S stays although the file does
    // not mention it, and ZZ PUMP is made with its code M. A missing description is stored as
    // NULL.
    QCOMPARE(fixtureRows(),
             (QStringList{QStringLiteral("ZZ HOSE|A|Attack line"),
                          QStringLiteral("ZZ HOSE|B|Booster"), QStringLiteral("ZZ HOSE|S|Supply"),
                          QStringLiteral("ZZ NOZZLE|F|Fog"), QStringLiteral("ZZ PUMP|M|null")}));
}

void FireCodeMaintenanceTest::failingLineKeepsNothingAndNamesTheLine()
{
    // The database refuses one code; the file's other lines are fine.
    fixture.tdb->exec(QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'the code BAD is refused'"));
    // The trigger names the exception, so the exception has to exist first. It fires on inserts
    // only, which is enough because BAD is a new code under a new heading.
    fixture.tdb->exec(
        QStringLiteral("CREATE TRIGGER TEST_REFUSE_BAD FOR FIRECODES BEFORE INSERT AS "
                       "BEGIN IF (NEW.CODE = 'BAD') THEN EXCEPTION TEST_REFUSED; END"));
    const QStringList before = allCodes();
    const QString path = dir->filePath(QStringLiteral("codes.txt"));
    writeFile(path,
              line(QStringLiteral("ZZ HOSE"), QStringLiteral("A"), QStringLiteral("Changed")) +
                  line(QStringLiteral("ZZ NEW"), QStringLiteral("N"), QStringLiteral("New")) +
                  line(QStringLiteral("ZZ NEW"), QStringLiteral("BAD"), QStringLiteral("Bad")) +
                  line(QStringLiteral("ZZ NEW"), QStringLiteral("Z"), QStringLiteral("Last")));
    importFrom(path);
    QCOMPARE(allCodes(), before);
    // Checked apart from allCodes, because a heading left behind without codes need not show up in
    // the code view.
    QCOMPARE(test::headingCount(QStringLiteral("ZZ NEW")), 0);
    QCOMPARE(fixture.answers->shown().size(), 1);
    const QString text = fixture.answers->shown().first().text;
    // Lines are counted from 1: BAD stands in the third. The database's own reason has to follow
    // the colon.
    QVERIFY2(text.startsWith(QLatin1String("Line 3 of the file could not be imported: ")),
             qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("the code BAD is refused")), qPrintable(text));
}

void FireCodeMaintenanceTest::whatIsNoExchangeFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("linkTo");  // a link to this file is imported instead
    QTest::addColumn<QString>("refusal"); // how the message begins; empty: imported

    const QByteArray good =
        line(QStringLiteral("ZZ NEW"), QStringLiteral("N"), QStringLiteral("New"));
    QByteArray noise(4096, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator bytes(73);
    for (char& byte : noise) {
        byte = static_cast<char>(bytes.bounded(256));
        if (byte == '\n')
            byte = 'x';
    }
    QFile passwd(QStringLiteral("/etc/passwd"));
    QByteArray system;
    if (passwd.open(QIODevice::ReadOnly))
        system = passwd.readAll();
    // Stops before the column number, which depends on the bytes. The test compares only how the
    // message begins and how it ends.
    const QString notText = QStringLiteral("Line 2 of the file could not be imported: column ");
    const QString notLayout =
        QStringLiteral("Line %1 of the file could not be imported: it does not hold a heading "
                       "title in columns 1-50 and a code in columns 51-54 (the description "
                       "follows in columns 55-154). This is not a Fire Code exchange file.\n"
                       "Nothing was imported.");

    QTest::newRow("random bytes") << good + noise << QString() << notText;
    QTest::newRow("a system file") << good + system << QString() << notLayout.arg(2);
    QTest::newRow("a link to a system file")
        << QByteArray() << QStringLiteral("/etc/passwd") << notLayout.arg(1);
    // 50 for the title, 4 for the code and 2 for "De" make 56, so the NUL stands in column 57. It
    // is added as a counted QByteArray because a NUL inside a plain literal would end the string
    // there.
    QTest::newRow("a NUL in a description")
        << good + QByteArray(50, 'T') + "CODE" + "De" + QByteArray(1, '\0') + "scription\r\n"
        << QString()
        << QStringLiteral("Line 2 of the file could not be imported: column 57 holds a "
                          "character that is not text (code 0). This is not a Fire Code "
                          "exchange file.\nNothing was imported.");
    // DEL and the C1 controls are no text either, though they lie above the space.
    QTest::newRow("a DEL in a code")
        << good + QByteArray(50, 'T') + "CO" + QByteArray(1, '\x7f') + "E" + "Description\r\n"
        << QString()
        << QStringLiteral("Line 2 of the file could not be imported: column 53 holds a "
                          "character that is not text (code 127). This is not a Fire Code "
                          "exchange file.\nNothing was imported.");
    // The byte 85 is the third of the title and has to be reported as 133, its unsigned value,
    // also where char is signed.
    QTest::newRow("a C1 control in a title")
        << good + "ZZ" + QByteArray(1, '\x85') + QByteArray(47, 'T') + "CODE" + "Description\r\n"
        << QString()
        << QStringLiteral("Line 2 of the file could not be imported: column 3 holds a "
                          "character that is not text (code 133). This is not a Fire Code "
                          "exchange file.\nNothing was imported.");
    // A tab counts as a character that is not text: the message has to be the one about a column,
    // not the one about the layout.
    QTest::newRow("a tab between the columns") << good + "ZZ TAB\tT\tTabbed\r\n"
                                               << QString() << notText;
    // The 8 characters of the title and 44 blanks reach column 52, so the code columns hold
    // nothing but blanks. That counts as no code.
    QTest::newRow("a title without its code")
        << good + QByteArray("ZZ SHORT") + QByteArray(44, ' ') + "\r\n"
        << QString() << notLayout.arg(2);
    // A spreadsheet's export, first line and all: read by the columns, its fields would make
    // a heading of '"Incident Type","111","Building fire","Structure F'.
    QTest::newRow("quoted, comma-separated text (CSV)")
        << QByteArray("\"Incident Type\",\"111\",\"Building fire\",\"Structure Fire\"\r\n") + good
        << QString()
        << QStringLiteral("Line 1 of the file could not be imported: it is quoted, "
                          "comma-separated text (CSV), not the fixed columns of the exchange "
                          "file: the heading title in columns 1-50, the code in columns 51-54 "
                          "and the description in columns 55-154, each padded with blanks. "
                          "This is not a Fire Code exchange file.\nNothing was imported.");
    // The counterpart to the refusals. The second line has no description, which is allowed and
    // ends up as NULL.
    QTest::newRow("a good file") << good + line(QStringLiteral("ZZ NEW"), QStringLiteral("O"), {})
                                 << QString() << QString();
}

void FireCodeMaintenanceTest::whatIsNoExchangeFileIsRefused()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, linkTo);
    QFETCH(QString, refusal);
    // A system without the linked file skips only this row. isFile follows links, so the target
    // itself has to be a regular file.
    if (!linkTo.isEmpty() && !QFileInfo(linkTo).isFile())
        QSKIP("this system has no such file");
    const QStringList before = allCodes();
    const QString path = dir->filePath(QStringLiteral("FireCodes.Txt"));
    if (linkTo.isEmpty())
        writeFile(path, contents);
    else
        QVERIFY(QFile::link(linkTo, path));
    importFrom(path);
    const QStringList shown = shownTexts(*fixture.answers);
    if (refusal.isEmpty()) {
        QCOMPARE(shown, QStringList());
        QCOMPARE(fixtureRows().filter(QStringLiteral("ZZ NEW")),
                 (QStringList{QStringLiteral("ZZ NEW|N|New"), QStringLiteral("ZZ NEW|O|null")}));
        return;
    }
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(refusal), qPrintable(shown.first()));
    // Every refusal has to end by telling the user that the database is unchanged, and the checks
    // below hold the program to it.
    QVERIFY2(shown.first().endsWith(QLatin1String("\nNothing was imported.")),
             qPrintable(shown.first()));
    QCOMPARE(allCodes(), before);
    QCOMPARE(test::headingCount(QStringLiteral("ZZ NEW")), 0);
}

void FireCodeMaintenanceTest::fileDialogsProposeTheHomeFolder()
{
    QList<FileRequest> asked;
    const QString chosen = dir->filePath(QStringLiteral("chosen.txt"));
    // Stands in for the system's file dialog as long as it is in scope: it notes each request and
    // returns the same path. It refers to asked and chosen, which are declared before it and so
    // outlive it.
    const ScopedFileAnswerer files([&](const FileRequest& request) {
        asked << request;
        return chosen;
    });
    QStringList boxes;
    // The first pass exports and the second imports. The order matters, because the checks below
    // expect Save at index 0 and Open at index 1.
    for (int direction = 0; direction < 2; ++direction) {
        ModalDriver::onNextModal([&](QWidget* dialog) {
            ModalDriver::click(dialog, QStringLiteral("sbtFileName"));
            boxes << qobject_cast<QLineEdit*>(
                         ModalDriver::child(dialog, QStringLiteral("ebFileName")))
                         ->text();
            // Rejected without pressing Create, so the chosen file is neither written nor read and
            // need not exist.
            qobject_cast<QDialog*>(dialog)->reject();
        });
        if (direction == 0) {
            TExportFireCodes exporter;
            exporter.DataBaseName = QStringLiteral("FIRE");
            exporter.Execute();
        } else {
            TImportFireCodes importer;
            importer.DataBaseName = QStringLiteral("FIRE");
            importer.Execute();
        }
    }
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).kind, FileDialogKind::Save);
    QCOMPARE(asked.at(1).kind, FileDialogKind::Open);
    for (const FileRequest& request : asked) {
        QCOMPARE(request.proposedPath, QDir::home().filePath(QStringLiteral("FireCodes.Txt")));
        QCOMPARE(request.filter, QStringLiteral("Text Files|*.TXT"));
    }
    // The box shows the path with the platform's own separators: backslashes on Windows, no change
    // elsewhere.
    QCOMPARE(boxes,
             (QStringList{QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(chosen)}));
}

void FireCodeMaintenanceTest::cancelledOpenDialogImportsNothing()
{
    const QStringList before = allCodes();
    // An empty path is what a cancelled file dialog returns.
    const ScopedFileAnswerer files([](const FileRequest&) { return QString(); });
    bool stayedOpen = false;
    QString box;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        ModalDriver::click(dialog, QStringLiteral("sbtFileName"));
        box = qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QStringLiteral("ebFileName")))
                  ->text();
        // Create is pressed with an empty name box. The dialog is expected to stay open without a
        // message, so the handler has to reject it itself.
        ModalDriver::click(dialog, QStringLiteral("bbCreate"));
        stayedOpen = dialog->isVisible();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    TImportFireCodes importer;
    importer.DataBaseName = QStringLiteral("FIRE");
    // The handler runs during this call, so box and stayedOpen have their values only from the
    // next line on. Rejecting the dialog makes Execute return false.
    QVERIFY(!importer.Execute());
    QVERIFY(box.isEmpty());
    QVERIFY(stayedOpen);
    QVERIFY(fixture.answers->shown().isEmpty());
    QCOMPARE(allCodes(), before);
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
FIRE_TEST_MAIN(FireCodeMaintenanceTest)
#include "tst_firecodemaintenance.moc"
