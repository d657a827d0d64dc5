// The remarks and field notes of an exposure as the incident window saves and loads them:
// remarks saved as one line with one blank for every line break (a line feed alone used to
// glue the lines together), field notes kept as typed; the two rows told apart by their
// keys, made after the incident's own rows and never written when that save fails; a count
// that fails keeps the field notes off the remarks row; the 4096-character limit of typing
// and of the spell check, with the full-page editor in between.
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/window/remarks/TfrIncidentRemarks.h"
#include "incidents/window/remarks/TLimitedMemo.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/StatementPlan.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

const QString fdid = QStringLiteral("12345");
const QString number = QStringLiteral("0000500");
// The base row ID of an exposure that is already stored. New incidents get theirs from the data
// set, see baseId().
const int storedId = 900;

const QString remarksTooLong = QStringLiteral("Remarks text may not exceed 4096 characters.");
const QString notesTooLong = QStringLiteral("Field Notes text may not exceed 4096 characters.");
const QString notesFailed = QStringLiteral("Error in database update of 'Field Notes' field.");
const QString remarksFailed = QStringLiteral("Error in database update of Remarks field.");
const QString openFailed = QStringLiteral("Database error opening Remarks table.");

// Words, length characters in all, without blanks at either end.
QString words(int length)
{
    // Repeats an 18-character phrase and cuts it to length. For 4092, 227 repeats make 4086 and
    // the remaining 6 are "smoke " with a blank at the end, which becomes an s. The length stays
    // exact, and trimming cannot shorten the text.
    QString text;
    while (text.size() < length)
        text += QStringLiteral("smoke in the hall ");
    text.truncate(length);
    if (text.endsWith(QLatin1Char(' ')))
        text[length - 1] = QLatin1Char('s');
    return text;
}

} // namespace

class RemarksTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        tdb = std::make_unique<test::TestDatabase>();
        test::addDepartment(*tdb, fdid, QStringLiteral("Quellin Fire"), {QStringLiteral("E1")});
        dm = std::make_unique<TdmNewFireAdmin>();
        // The frame's constructor takes no data module, so the global pointer has to be set before
        // the frame is built on the next line.
        dmNewFireAdmin = dm.get();
        frame = std::make_unique<TfrIncidentRemarks>();
        // One test object serves all functions and data rows, so messages of the previous case
        // would still be in the list without this.
        answers.clear();
    }
    void cleanup()
    {
        // A handler left over would be run by a dialog of some later test. QTRY_VERIFY keeps the
        // event loop going while it waits, so a dialog about to open still gets its turn.
        QTRY_VERIFY(!ModalDriver::pending());
        // The frame goes first because it uses the data module, and the database goes last because
        // the data module is connected to it.
        frame.reset();
        dm.reset();
        tdb.reset();
    }

    void oneLine_data();
    void oneLine();
    void remarksTypedOnTwoLinesAreSavedAsOneLine();
    void fieldNotesKeepTheirLineBreaks();
    void firstSaveWritesBothRowsRemarksFirst_data();
    void firstSaveWritesBothRowsRemarksFirst();
    void laterSavesEditTheSameRows();
    void rowsAreReadByTheirKeys();
    void anotherWorkstationsTextIsKept_data();
    void anotherWorkstationsTextIsKept();
    void failedIncidentSaveWritesNoNarrative();
    void failedCountKeepsTheRemarks();
    void failuresShowTheirTexts_data();
    void failuresShowTheirTexts();
    void memosTakeAtMost4096TypedCharacters();
    void fullPageEditor_data();
    void fullPageEditor();
    void spellCheckLimit_data();
    void spellCheckLimit();
    void spellCheckReplacesTheText();
    void viewOnlyLocksBothTexts();

private:
    // Finds a memo by its object name. The result is used without a check, so the name must be
    // that of an existing memo on the frame.
    TLimitedMemo& memo(const char* name) const
    {
        return *frame->findChild<TLimitedMemo*>(QString::fromLatin1(name));
    }
    void press(const char* button)
    {
        frame->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    void openIncident(int id)
    {
        // The exposure is written to the database before the data sets are opened, so that opening
        // them finds it. Tests that need narrative rows add them after this call and before
        // Load().
        test::addExposure(*tdb, fdid, number, QStringLiteral("0"), id);
        dm->CloseIncidentDataSets();
        dm->CurrentFDID = fdid;
        dm->CurrentIncidentNo = number;
        dm->CurrentExposure = QStringLiteral("0");
        dm->tqFireIncidentMaster.open();
        dm->OpenIncidentDataSets();
    }
    // A new incident as the window starts it: master and base row posted, nothing stored.
    void startNewIncident()
    {
        // Data sets still open on another exposure are closed before the current keys change, so
        // that opening them again reads under the new keys.
        dm->CloseIncidentDataSets();
        dm->CurrentFDID = fdid;
        dm->CurrentIncidentNo = number;
        dm->CurrentExposure = QStringLiteral("0");
        Query& master = dm->tqFireIncidentMaster;
        master.open();
        master.insert();
        master.fieldByName(QStringLiteral("INCIDENTNO")).setAsString(number);
        master.fieldByName(QStringLiteral("EXPOSURE")).setAsString(QStringLiteral("0"));
        master.fieldByName(QStringLiteral("FDID")).setAsString(fdid);
        // E1 is the company that init() gave the department.
        master.fieldByName(QStringLiteral("COMPANY_ID")).setAsString(QStringLiteral("E1"));
        master.post();
        dm->OpenIncidentDataSets();
        // The base row is appended and left open for editing, so a test can still change its
        // fields; the failing save uses this to set a SHIFT that is too long.
        dm->tqIncident.append();
        dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPE")).setAsString("111");
    }
    // The ID the data set gave the new base row; the narrative rows are stored under the same
    // number.
    int baseId() const { return dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger(); }
    // The exposure's narrative rows in the order of their keys, NULL as empty.
    QStringList narrative(int id)
    {
        // Sorted by key, the remarks come first and the field notes second, so a list of two
        // strings can be read as remarks, notes. COALESCE makes a row without text look like an
        // empty one; a missing row still shows as a shorter list.
        return test::rowsAsText(tdb->db(), QStringLiteral("SELECT COALESCE(REMARKS, '') "
                                                          "FROM INCIDENTNARRATIVE WHERE ID = %1 "
                                                          "ORDER BY INCIDENTREMARKSID")
                                               .arg(id));
    }
    int count(const QString& sql) { return tdb->scalar(sql).toInt(); }
    // The texts of the messages shown since init(), in their order. Only messages shown while a
    // ScopedAnswerer on answers is alive are meant to land here.
    QStringList texts() const
    {
        QStringList list;
        for (const MessageRequest& request : answers.shown())
            list << request.text;
        return list;
    }
    // Types text at the end of a memo as a user does, Enter for each line feed.
    static void typeInto(TLimitedMemo& target, const QString& text)
    {
        // Key events are used instead of setPlainText() so that the memo's limit on typing is
        // tried as well. The cursor goes to the end, so text is added to what Load() put there.
        target.setFocus();
        target.moveCursor(QTextCursor::End);
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Enter goes between the parts, not after the last: "\nTWO" splits into an empty part and
        // TWO, which gives one Enter and then the word. An empty text sends no key at all.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&target, Qt::Key_Return);
            QTest::keyClicks(&target, lines.at(i));
        }
    }

    // The members are declared in the order they are built, so if cleanup() stops early they are
    // still destroyed in reverse, frame first.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<TdmNewFireAdmin> dm;
    std::unique_ptr<TfrIncidentRemarks> frame;
    ScriptedAnswerer answers;
};

void RemarksTest::oneLine_data()
{
    // Takes the text as typed and the single line expected from it. The rows cover the three kinds
    // of line break, very short lines and blanks at the ends.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("line feed") << "SMOKE IN HALL\nCLEARED"
                               << "SMOKE IN HALL CLEARED";
    // The pair counts as one break and gives one blank. Replacing its two characters one by one
    // would give two.
    QTest::newRow("carriage return and line feed") << "SMOKE IN HALL\r\nCLEARED"
                                                   << "SMOKE IN HALL CLEARED";
    QTest::newRow("carriage return alone") << "SMOKE IN HALL\rCLEARED"
                                           << "SMOKE IN HALL CLEARED";
    // Mixes both kinds of break in one text, so that handling the first kind must not spoil the
    // second.
    QTest::newRow("three lines") << "A\nB\r\nC"
                                 << "A B C";
    QTest::newRow("one character") << "X"
                                   << "X";
    // A last line of one character sits right at the end of the text, where a loop that stops too
    // early would lose it.
    QTest::newRow("last line of one character") << "FIRE OUT\nA"
                                                << "FIRE OUT A";
    // Breaks turn into blanks and the ends are trimmed, so nothing remains around SMOKE, whichever
    // kind of white space was there.
    QTest::newRow("breaks and blanks around are trimmed") << "\r\n  SMOKE \n\n"
                                                          << "SMOKE";
    // Two breaks give two blanks: runs of blanks inside the text are not folded into one.
    QTest::newRow("blank line") << "A\n\nB"
                                << "A  B";
    // A text of nothing but breaks and blanks ends up empty, not as a row of blanks.
    QTest::newRow("empty") << "\n \r\n"
                           << "";
}

void RemarksTest::oneLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QCOMPARE(TfrIncidentRemarks::OneLine(typed), saved);
}

void RemarksTest::remarksTypedOnTwoLinesAreSavedAsOneLine()
{
    // Routes messages to answers for as long as this object lives, so none of them opens a real
    // box and texts() can list them.
    ScopedAnswerer scoped(answers);
    openIncident(storedId);
    frame->Load();
    typeInto(memo("meRemarks"), QStringLiteral("SMOKE IN HALL\nCLEARED"));
    // The memo still holds two lines before saving; the joining happens in Save() and not while
    // typing.
    QCOMPARE(memo("meRemarks").toPlainText(), QStringLiteral("SMOKE IN HALL\nCLEARED"));

    QVERIFY(frame->Save());
    // Both rows exist after the save although no field notes were typed, hence the empty second
    // string.
    QCOMPARE(narrative(storedId), (QStringList{"SMOKE IN HALL CLEARED", ""}));
    // The memo shows what was saved; the next window loads the same line.
    QCOMPARE(memo("meRemarks").toPlainText(), QStringLiteral("SMOKE IN HALL CLEARED"));
    // A second frame on the same data module stands for the window opened again, so the text has
    // to come back through Load().
    TfrIncidentRemarks again;
    again.Load();
    QCOMPARE(again.findChild<TLimitedMemo*>(QStringLiteral("meRemarks"))->toPlainText(),
             QStringLiteral("SMOKE IN HALL CLEARED"));
    QCOMPARE(texts(), QStringList());
}

void RemarksTest::fieldNotesKeepTheirLineBreaks()
{
    ScopedAnswerer scoped(answers);
    openIncident(storedId);
    frame->Load();
    // Contains a blank line too, which must come back as two line feeds in a row.
    const QString notes = QStringLiteral("Engine 1 on scene\nHose line to rear\n\nAll clear");
    typeInto(memo("meFieldNotes"), notes);
    QVERIFY(frame->Save());
    // The notes are compared with what was typed, line feeds included, in contrast to the remarks,
    // which become one line.
    QCOMPARE(narrative(storedId), (QStringList{"", notes}));

    TfrIncidentRemarks again;
    again.Load();
    QCOMPARE(again.findChild<TLimitedMemo*>(QStringLiteral("meFieldNotes"))->toPlainText(), notes);
    // The memo that was saved must keep its own line breaks as well; saving may not rewrite it as
    // it does with the remarks.
    QCOMPARE(memo("meFieldNotes").toPlainText(), notes);
}

void RemarksTest::firstSaveWritesBothRowsRemarksFirst_data()
{
    // The four combinations of empty and filled texts. In all of them two rows are expected,
    // because the place of a row in the key order tells remarks from notes.
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QString>("notes");
    QTest::newRow("both empty") << ""
                                << "";
    // The telling case: if the empty remarks got no row, the notes would hold the lowest key and
    // be read as remarks the next time.
    QTest::newRow("field notes only") << ""
                                      << "NOTES";
    QTest::newRow("remarks only") << "REMARKS"
                                  << "";
    QTest::newRow("both") << "REMARKS"
                          << "NOTES";
}

void RemarksTest::firstSaveWritesBothRowsRemarksFirst()
{
    QFETCH(QString, remarks);
    QFETCH(QString, notes);
    ScopedAnswerer scoped(answers);
    startNewIncident();
    frame->Load();
    // Nothing is stored for this exposure yet, so Load() has to come back with an empty memo.
    QCOMPARE(memo("meRemarks").toPlainText(), QString());
    typeInto(memo("meRemarks"), remarks);
    typeInto(memo("meFieldNotes"), notes);

    // The narrative rows belong to the base row through a foreign key, so this one call has to
    // store the incident before it can store the texts.
    QVERIFY(frame->Save());
    // The incident's rows went first, then the remarks row, then the field notes.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION "
                                  "WHERE ID = %1")
                       .arg(baseId())),
             1);
    // The order by key shows the order of making: the remarks row has the lower key whichever of
    // the two texts is empty.
    QCOMPARE(narrative(baseId()), (QStringList{remarks, notes}));
    QCOMPARE(texts(), QStringList());
}

void RemarksTest::laterSavesEditTheSameRows()
{
    ScopedAnswerer scoped(answers);
    openIncident(storedId);
    frame->Load();
    typeInto(memo("meRemarks"), QStringLiteral("FIRST"));
    typeInto(memo("meFieldNotes"), QStringLiteral("NOTE"));
    QVERIFY(frame->Save());
    // The keys after the first save. A save that deleted the rows and inserted them again would
    // show the same texts but other keys.
    const QStringList keys = test::rowsAsText(
        tdb->db(), QStringLiteral("SELECT INCIDENTREMARKSID FROM INCIDENTNARRATIVE"));

    // Typed at the end of the text already there, so FIRST becomes FIRST AGAIN, and the notes get
    // a second line.
    typeInto(memo("meRemarks"), QStringLiteral(" AGAIN"));
    typeInto(memo("meFieldNotes"), QStringLiteral("\nTWO"));
    // Here the two texts are saved by their separate calls instead of Save(); both must find the
    // row already made for them.
    QVERIFY(frame->SaveRemarks());
    QVERIFY(frame->SaveFieldNotes());
    QCOMPARE(narrative(storedId), (QStringList{"FIRST AGAIN", "NOTE\nTWO"}));
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT INCIDENTREMARKSID FROM INCIDENTNARRATIVE")),
             keys);
}

// Workstation 2 saved its remarks while workstation 1 held an older copy: workstation 1's
// save used to write over them and go on. Now it is refused, nothing of it is written and
// the memos keep what was typed.
void RemarksTest::anotherWorkstationsTextIsKept_data()
{
    // A row gives the narrative stored before Load(), the statement the other connection runs
    // after it, and what must be in the table once our save was refused.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("otherChange");
    QTest::addColumn<QStringList>("kept");
    // Keys 10 and 20 are set by hand: the lower one marks the remarks, the higher one the field
    // notes.
    const QString narrativeRow = QStringLiteral(
        "INSERT INTO INCIDENTNARRATIVE (ID, INCIDENTREMARKSID, REMARKS) VALUES (%1, %2, '%3')");
    const QStringList both{narrativeRow.arg(storedId).arg(10).arg(QStringLiteral("OLD REMARKS")),
                           narrativeRow.arg(storedId).arg(20).arg(QStringLiteral("OLD NOTES"))};
    QTest::newRow("remarks changed")
        << both << "UPDATE INCIDENTNARRATIVE SET REMARKS = 'THEIRS' WHERE INCIDENTREMARKSID = 10"
        << QStringList{"THEIRS", "OLD NOTES"};
    // Only the field notes were changed elsewhere, yet OLD REMARKS must stay: our remarks are not
    // written either, so a refused save leaves no half of itself behind.
    QTest::newRow("field notes changed")
        << both << "UPDATE INCIDENTNARRATIVE SET REMARKS = 'THEIRS' WHERE INCIDENTREMARKSID = 20"
        << QStringList{"OLD REMARKS", "THEIRS"};
    // Nothing was stored at Load(), so there is no old text to compare. The save has to notice
    // that a row has appeared since, and may not add its own beside it or write over it.
    QTest::newRow("remarks written where none were")
        << QStringList{} << narrativeRow.arg(storedId).arg(10).arg(QStringLiteral("THEIRS"))
        << QStringList{"THEIRS"};
    // Starts with the remarks row alone. The other connection adds the notes row, and our save
    // must leave both rows as they are.
    QTest::newRow("field notes written where none were")
        << both.mid(0, 1) << narrativeRow.arg(storedId).arg(20).arg(QStringLiteral("THEIRS"))
        << QStringList{"OLD REMARKS", "THEIRS"};
    // Deleted rows count as a change too. The save must not bring them back, so the table stays
    // empty.
    QTest::newRow("both rows deleted")
        << both << QStringLiteral("DELETE FROM INCIDENTNARRATIVE WHERE ID = %1").arg(storedId)
        << QStringList{};
}

void RemarksTest::anotherWorkstationsTextIsKept()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, otherChange);
    QFETCH(QStringList, kept);
    ScopedAnswerer scoped(answers);
    openIncident(storedId);
    // Stored before Load(), so the frame knows these rows; the other connection's change comes
    // after it and is unknown to the frame.
    for (const QString& row : stored)
        tdb->exec(row);
    frame->Load();
    // A second connection to the same database plays the other workstation, with transactions of
    // its own.
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    test::execOn(*other, otherChange);

    // Both memos are changed, so that both texts have something to save and neither check below
    // passes merely because nothing was to be written.
    typeInto(memo("meRemarks"), QStringLiteral(" MINE"));
    typeInto(memo("meFieldNotes"), QStringLiteral(" MINE"));
    QVERIFY(!frame->Save());
    QCOMPARE(narrative(storedId), kept);
    // On failure the log lists the messages that were shown, joined by slashes.
    QVERIFY2(texts().contains(QStringLiteral("The record was changed or deleted by another user.")),
             qPrintable(texts().join(QLatin1Char('/'))));
    // The blank before MINE is left out for the remarks, as OneLine() trims it when nothing stood
    // before it. The field notes are not trimmed and are checked with their blank.
    QVERIFY(memo("meRemarks").toPlainText().endsWith(QLatin1String("MINE")));
    QVERIFY(memo("meFieldNotes").toPlainText().endsWith(QLatin1String(" MINE")));
}

void RemarksTest::rowsAreReadByTheirKeys()
{
    // Stored field notes first: only the keys say which row holds the remarks.
    openIncident(storedId);
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTNARRATIVE (ID, INCIDENTREMARKSID, REMARKS) "
                             "VALUES (%1, 20, 'NOTES')")
                  .arg(storedId));
    // Inserted second but with the lower key, so an unsorted read could return the notes first and
    // put them in the remarks memo.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTNARRATIVE (ID, INCIDENTREMARKSID, REMARKS) "
                             "VALUES (%1, 10, 'REMARKS')")
                  .arg(storedId));
    frame->Load();
    QCOMPARE(memo("meRemarks").toPlainText(), QStringLiteral("REMARKS"));
    QCOMPARE(memo("meFieldNotes").toPlainText(), QStringLiteral("NOTES"));

    ScopedAnswerer scoped(answers);
    // Changes one text only. The other row must come out of the save as it was, which shows that
    // the save goes by the keys as well as the load.
    typeInto(memo("meFieldNotes"), QStringLiteral(" CHANGED"));
    QVERIFY(frame->Save());
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT INCIDENTREMARKSID, REMARKS FROM "
                                                        "INCIDENTNARRATIVE ORDER BY 1")),
             (QStringList{"10|REMARKS", "20|NOTES CHANGED"}));
    // The exposure's own rows, found by its ID and sorted: never a walk of the key's index
    // over the narrative of every incident.
    const QString plan = test::statementPlan(tdb->db(), frame->Remarks.tqRemarks.sql());
    QCOMPARE(plan,
             QStringLiteral("PLAN SORT (INCIDENTNARRATIVE INDEX (FK_INCIDENTNARRATIVE_BASE))"));
}

void RemarksTest::failedIncidentSaveWritesNoNarrative()
{
    ScopedAnswerer scoped(answers);
    startNewIncident();
    // More than the column holds: the incident save fails.
    dm->tqIncident.fieldByName(QStringLiteral("SHIFT")).setAsString(QStringLiteral("ABC"));
    frame->Load();
    typeInto(memo("meRemarks"), QStringLiteral("REMARKS"));
    typeInto(memo("meFieldNotes"), QStringLiteral("NOTES"));

    // The incident goes first, and its failure has to end the save before any narrative row is
    // tried.
    QVERIFY(!frame->Save());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTNARRATIVE")), 0);
    // The save's own warning, once; the memos keep what was typed.
    QCOMPARE(answers.shown().size(), 1);
    // The texts were never attempted, so a message about the field notes would mislead the user.
    // One warning, about the incident, is enough.
    QVERIFY(!texts().contains(notesFailed));
    QCOMPARE(memo("meFieldNotes").toPlainText(), QStringLiteral("NOTES"));
}

void RemarksTest::failedCountKeepsTheRemarks()
{
    openIncident(storedId);
    // Just the remarks row exists, which is the state in which field notes could end up in the
    // wrong row if the count were taken for something it is not.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTNARRATIVE (ID, INCIDENTREMARKSID, REMARKS) "
                             "VALUES (%1, 10, 'REMARKS')")
                  .arg(storedId));
    // Dividing by zero makes the stored procedure raise an error whenever it is called, while the
    // table itself stays readable for the checks.
    tdb->exec(QStringLiteral("ALTER PROCEDURE COUNT_INCIDENTREMARKS (ID INTEGER) "
                             "RETURNS (REMARKCOUNT INTEGER) AS BEGIN REMARKCOUNT = 1 / 0; END"));
    ScopedAnswerer scoped(answers);
    // The remarks object is used directly with its ID set by hand, without Load() or Save() of the
    // frame around it.
    frame->Remarks.ID = storedId;
    QVERIFY(!frame->Remarks.WriteFieldNotes(QStringLiteral("NOTES")));
    // The stored text must be untouched, and no second row may have been added.
    QCOMPARE(narrative(storedId), QStringList{"REMARKS"});
    QCOMPARE(texts(), QStringList{notesFailed});
    // A failed write must not leave the query open, or the next operation would start from its old
    // state.
    QVERIFY(!frame->Remarks.tqRemarks.isOpen());
    // Reads answer empty instead.
    QCOMPARE(frame->Remarks.ReadRemarks(), QString());
}

void RemarksTest::failuresShowTheirTexts_data()
{
    // Names the call to make: remarks, notes or read. Anything other than the first and last of
    // these is taken as notes by the test.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("connected"); // false: the query's database is unknown
    QTest::addColumn<QStringList>("messages");
    // No base row 777: the insert breaks its foreign key.
    QTest::newRow("remarks without a base row") << "remarks" << true << QStringList{remarksFailed};
    // The message expected here is the one about Remarks, although the call is for the field
    // notes.
    QTest::newRow("field notes without a base row")
        << "notes" << true << QStringList{remarksFailed};
    // With an unknown database the query cannot be opened, which has a text of its own, different
    // from that of a failed update.
    QTest::newRow("remarks, no database") << "remarks" << false << QStringList{openFailed};
    QTest::newRow("field notes, no database") << "notes" << false << QStringList{openFailed};
    QTest::newRow("read, no database") << "read" << false << QStringList{openFailed};
}

void RemarksTest::failuresShowTheirTexts()
{
    QFETCH(QString, operation);
    QFETCH(bool, connected);
    QFETCH(QStringList, messages);
    ScopedAnswerer scoped(answers);
    TRemarks& remarks = frame->Remarks;
    // No base row has this ID. It stays in use for the connected rows, where the foreign key
    // refuses the insert.
    remarks.ID = 777;
    if (!connected) {
        // Rows to read, so that the read gets past the count to the query.
        openIncident(storedId);
        tdb->exec(QStringLiteral("INSERT INTO INCIDENTNARRATIVE (ID, INCIDENTREMARKSID, REMARKS) "
                                 "VALUES (%1, 10, 'REMARKS')")
                      .arg(storedId));
        // Switches to the exposure just stored before the query's database name is changed to one
        // that does not exist. The rest of the data module keeps its connection, so counting still
        // works and the query alone fails.
        remarks.ID = storedId;
        remarks.tqRemarks.setDatabaseName(QStringLiteral("NOWHERE"));
    }
    if (operation == QLatin1String("read"))
        QCOMPARE(remarks.ReadRemarks(), QString());
    else if (operation == QLatin1String("remarks"))
        QVERIFY(!remarks.WriteRemarks(QStringLiteral("TEXT")));
    else
        QVERIFY(!remarks.WriteFieldNotes(QStringLiteral("TEXT")));
    // The whole list is compared, so a second message for the same failure would be noticed.
    QCOMPARE(texts(), messages);
    // Holds for all five cases: whether opening or updating failed, the query ends up closed.
    QVERIFY(!remarks.tqRemarks.isOpen());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTNARRATIVE WHERE ID = 777")), 0);
}

void RemarksTest::memosTakeAtMost4096TypedCharacters()
{
    for (const char* name : {"meRemarks", "meFieldNotes"}) {
        TLimitedMemo& target = memo(name);
        // Starts two characters below the limit, so the next keys cross it.
        target.setPlainText(QString(4094, QLatin1Char('a')));
        // From 4094, b and c bring the text to 4096. The d, the Enter and the rest find no room
        // and are dropped, so the text ends in abc. The Enter matters because a line break counts
        // as a character.
        typeInto(target, QStringLiteral("bcd\nef"));
        QCOMPARE(target.toPlainText().size(), 4096);
        QVERIFY(target.toPlainText().endsWith(QStringLiteral("abc")));

        // Over a selection the selected characters make room.
        target.moveCursor(QTextCursor::Start);
        // Selects the first character. At the limit X may replace it, as the length stays 4096,
        // but Y would be one too many, so the text begins with Xa.
        target.moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        QTest::keyClicks(&target, QStringLiteral("XY"));
        QVERIFY(target.toPlainText().startsWith(QStringLiteral("Xa")));
        QCOMPARE(target.toPlainText().size(), 4096);
        // Deleting still works at the limit.
        QTest::keyClick(&target, Qt::Key_Backspace);
        QCOMPARE(target.toPlainText().size(), 4095);
        // A paste takes what fits.
        QGuiApplication::clipboard()->setText(QStringLiteral("PQR"));
        // Backspace removed the X and left the cursor at the start with room for one character. Of
        // PQR only the P goes in, so the text begins with Pa.
        target.paste();
        QCOMPARE(target.toPlainText().size(), 4096);
        QVERIFY(target.toPlainText().startsWith(QStringLiteral("Pa")));
    }
}

void RemarksTest::fullPageEditor_data()
{
    // Each memo is tried with both ways of closing the editor: OK brings the edited text back,
    // Cancel leaves the memo as it was.
    QTest::addColumn<QString>("memoName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("remarks, OK") << "meRemarks"
                                 << "bbOK"
                                 << "FIRST LINE\nEDITED";
    QTest::newRow("remarks, Cancel") << "meRemarks"
                                     << "bbCancel"
                                     << "FIRST LINE";
    QTest::newRow("field notes, OK") << "meFieldNotes"
                                     << "bbOK"
                                     << "FIRST LINE\nEDITED";
    QTest::newRow("field notes, Cancel") << "meFieldNotes"
                                         << "bbCancel"
                                         << "FIRST LINE";
}

void RemarksTest::fullPageEditor()
{
    QFETCH(QString, memoName);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    auto& target = memo(memoName.toLatin1().constData());
    target.setPlainText(QStringLiteral("FIRST LINE"));

    QString title, shownText;
    // The handler must be waiting before the double click, as the editor is modal and nothing here
    // could reach it from outside once it has opened.
    ModalDriver::onNextModal([&](QWidget* w) {
        title = w->windowTitle();
        auto* text = qobject_cast<QPlainTextEdit*>(ModalDriver::child(w, QStringLiteral("meText")));
        shownText = text->toPlainText();
        // The cursor goes to the end first; the new line would otherwise land wherever the editor
        // put the cursor on opening.
        text->moveCursor(QTextCursor::End);
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("EDITED"));
        ModalDriver::click(w, button);
    });
    // Sent to the viewport, since that is the child widget of a Qt text edit that receives the
    // mouse, not the edit itself.
    QTest::mouseDClick(target.viewport(), Qt::LeftButton);
    // Waits with the event loop running, so the test does not depend on whether the editor opens
    // inside the click or a moment later.
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(title, QStringLiteral("Edit Full Page Text Form"));
    QCOMPARE(shownText, QStringLiteral("FIRST LINE"));
    QCOMPARE(target.toPlainText(), expected);
}

void RemarksTest::spellCheckLimit_data()
{
    // Each memo is tried at the limit and one character above it. The expected messages also
    // decide whether the spelling window should open: an empty list means that it should.
    QTest::addColumn<QString>("memoName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("remarks of 4097") << "meRemarks"
                                     << "btnSpellRemarks" << 4097 << QStringList{remarksTooLong};
    QTest::newRow("remarks of 4096") << "meRemarks"
                                     << "btnSpellRemarks" << 4096 << QStringList{};
    QTest::newRow("field notes of 4097")
        << "meFieldNotes"
        << "btnSpellFieldNotes" << 4097 << QStringList{notesTooLong};
    QTest::newRow("field notes of 4096") << "meFieldNotes"
                                         << "btnSpellFieldNotes" << 4096 << QStringList{};
}

void RemarksTest::spellCheckLimit()
{
    QFETCH(QString, memoName);
    QFETCH(QString, button);
    QFETCH(int, length);
    QFETCH(QStringList, messages);
    ScopedAnswerer scoped(answers);
    auto& target = memo(memoName.toLatin1().constData());

    // Typing stops at the limit; the full-page editor takes the rest.
    const QString text = QStringLiteral("teh ") + words(length - 4);
    // Guards the set-up: "teh " is 4 characters and words() adds length - 4, so 4 + 4093 must be
    // 4097. An error here would move the limit being tried.
    QCOMPARE(text.size(), length);
    ModalDriver::onNextModal([&](QWidget* w) {
        auto* page = qobject_cast<QPlainTextEdit*>(ModalDriver::child(w, QStringLiteral("meText")));
        // All but the last character are set at once and the last one is typed. For 4097 this
        // types a character onto 4096, which shows that the full-page editor does not stop where
        // the memos do.
        page->setPlainText(text.left(length - 1));
        page->moveCursor(QTextCursor::End);
        QTest::keyClicks(page, text.right(1));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QTest::mouseDClick(target.viewport(), Qt::LeftButton);
    QTRY_VERIFY(!ModalDriver::pending());
    // The memo has to accept the longer text from the editor uncut, or the case above the limit
    // would never reach the spell check.
    QCOMPARE(target.toPlainText().size(), length);

    // Within the limit the text reaches the spelling window ("teh" is misspelt).
    bool checked = false;
    // The handler is registered only where the spelling window is expected. For a text that is too
    // long it would stay pending, and the wait after the button would fail.
    if (messages.isEmpty())
        ModalDriver::onNextModal([&](QWidget* w) {
            checked = w->windowTitle() == QStringLiteral("Spelling");
            ModalDriver::click(w, QStringLiteral("btnCancel"));
        });
    press(button.toLatin1().constData());
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(texts(), messages);
    // Shows that the window which opened was the spelling window, and that none was seen when the
    // message about the length appeared.
    QCOMPARE(checked, messages.isEmpty());
    // Neither a refused check nor a cancelled one may change the text, and the refused one may not
    // cut it to the limit either.
    QCOMPARE(target.toPlainText(), text);
}

void RemarksTest::spellCheckReplacesTheText()
{
    ScopedAnswerer scoped(answers);
    // Blanks alone count as no text. No handler is registered here, since no window should open.
    memo("meRemarks").setPlainText(QStringLiteral("  "));
    press("btnSpellRemarks"); // blank: nothing happens
    QVERIFY(!ModalDriver::pending());

    memo("meRemarks").setPlainText(QStringLiteral("SMOKE IN teh HALL"));
    // The window is expected to stop at teh, the only misspelt word; the correction is typed and
    // Replace puts it in.
    ModalDriver::onNextModal([](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("edChangeTo"), QStringLiteral("the"));
        ModalDriver::click(w, QStringLiteral("btnReplace"));
    });
    press("btnSpellRemarks");
    QTRY_VERIFY(!ModalDriver::pending());
    // The rest of the line keeps its place and its capitals: only the one word was exchanged.
    QCOMPARE(memo("meRemarks").toPlainText(), QStringLiteral("SMOKE IN the HALL"));
    QCOMPARE(texts(), QStringList());
}

void RemarksTest::viewOnlyLocksBothTexts()
{
    openIncident(storedId);
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTNARRATIVE (ID, INCIDENTREMARKSID, REMARKS) "
                             "VALUES (%1, 10, 'REMARKS')")
                  .arg(storedId));
    frame->Load();
    // Locking comes after Load(), and the text must still be shown afterwards: the user may read
    // it but not change it.
    frame->SetEditable(false);
    // The spelling buttons are locked together with the memos, because a correction made there
    // would change the text too.
    for (const char* name : {"meRemarks", "meFieldNotes", "btnSpellRemarks", "btnSpellFieldNotes"})
        QVERIFY2(!frame->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    QCOMPARE(memo("meRemarks").toPlainText(), QStringLiteral("REMARKS"));
    // Unlocking must work on the same frame, so that it can be used again for an incident that may
    // be edited.
    frame->SetEditable(true);
    QVERIFY(memo("meRemarks").isEnabled());
}

FIRE_TEST_MAIN(RemarksTest)
#include "tst_remarks.moc"
