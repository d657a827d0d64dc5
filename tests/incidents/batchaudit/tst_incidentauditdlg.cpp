// The batch audit as a user runs it: departments and dates chosen, Create, the report's
// bytes, the INCIDENTVERIFIED record of every outcome, the no-activity file of each
// department without incidents, the refusals that leave everything as it was, Cancel in the
// middle of a run, the report opened with the desktop's program for text files (also when
// it is empty because every incident passed; when nothing opens it the message names the
// file), and the main window's command that opens the dialog.
#include "core/app/TUserPref.h"
#include "incidents/batchaudit/TextFileViewer.h"
#include "incidents/batchaudit/TfmIncidentAuditDlg.h"
#include "platform/os/Registry.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/incidents/audit/AuditTexts.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace fire;
using namespace fire::test::texts;

namespace {

// Each report block closes with this line of 86 dashes followed by an empty line. The cancel test
// looks for it at the very end of the report to show that the last block was written whole.
const QString separator = QString(86, QLatin1Char('-'));
// The department number follows the trailing blank directly, so the text for department 11001 ends
// in "FDID : 11001".
const QString noIncidents = QStringLiteral("There are no incidents available for FDID : ");

// The message breaks its line with \n\r, not the \r\n of the report, and only the first line is
// indented by four blanks. The tests compare the text whole, so totals(3, 1) has to match to the
// last blank.
QString totals(int checked, int withErrors)
{
    return QStringLiteral("    Total incidents checked: %1\n\rTotal incidents with errors: %2")
        .arg(checked)
        .arg(withErrors);
}

} // namespace

// Fixture for the dialog's tests. A test stores incidents, presses Create through create(), and
// then reads what the run left behind: the messages kept by answers, the files under dataHome, the
// INCIDENTVERIFIED rows and the paths in opened. Qt Test uses one object for all test functions,
// so whatever init() does not set again or cleanup() does not remove carries over into the next
// test.
class IncidentAuditDlgTest : public QObject {
    Q_OBJECT

public slots:
    // QDesktopServices calls this by the name given as a string in init(), so it has to stay a
    // slot and be renamed in both places. toLocalFile() turns the URL back into a plain path that
    // can be compared with reportPath().
    void openUrl(const QUrl& url) { opened << url.toLocalFile(); }

private slots:
    // Qt Test runs this pair around every test function and around each data row, so rows do not
    // see one another's database or reports.
    void init();
    void cleanup();

    void reportOfThreeIncidentsOneFailing();
    void personsOfTheReportHeader_data();
    void personsOfTheReportHeader();
    void everyFailingExposureNamesItsOwnApprover();
    void outcomesRecorded();
    void noActivityFiles_data();
    void noActivityFiles();
    void dateBoundsAreWholeDays_data();
    void dateBoundsAreWholeDays();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void cancelStopsAfterCurrentExposure();
    void aFailedReadIsShownAndCreateComesBack();
    void reportKeepsTheIncidentOrder();
    void theReportOpensForTheUser_data();
    void theReportOpensForTheUser();
    void desktopEntryCommands_data();
    void desktopEntryCommands();
    void commandOpensTheDialog();

private:
    // Stores one incident from the fixture's description text. Without an fdid it stays in the
    // fixture's own department, 12345. Otherwise the master row is found by incident number alone,
    // so every master row with that number would move to the new department.
    test::StoredIncident store(const QString& description, const QString& fdid = {})
    {
        test::StoredIncident stored = test::IncidentFixture().store(description);
        if (!fdid.isEmpty()) {
            // The base row follows its master's key.
            tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET FDID = '%1' "
                                     "WHERE INCIDENTNO = '%2'")
                          .arg(fdid, stored.incidentNo));
            // The update changed only the database; the copy handed to the caller has to be
            // brought in line by hand.
            stored.fdid = fdid;
        }
        return stored;
    }
    // Chooses departments and dates in the open dialog and presses Create.
    void create(TfmIncidentAuditDlg& dialog, const QStringList& departments, QDate from, QDate to)
    {
        // The controls are found by object name. A renamed control gives a null pointer here and
        // ends the whole test program, not just one check.
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbFDID"));
        // The dialog opens with the user's default department already selected. The loop sets
        // every row on or off, so exactly the named departments are chosen; a name that is not in
        // the list is passed over without notice.
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setSelected(departments.contains(list->item(row)->text()));
        dialog.findChild<QDateEdit*>(QStringLiteral("dtpBeginningDate"))->setDate(from);
        dialog.findChild<QDateEdit*>(QStringLiteral("dtpEndDate"))->setDate(to);
        // The tests read files, rows and messages straight after create(), so they depend on the
        // run being over when this click returns.
        test::ModalDriver::click(&dialog, QStringLiteral("bbCreate"));
    }
    // The texts of the messages in the order they were shown. Tests compare the whole list, so one
    // message too many fails them just as a missing one does.
    QStringList texts() const
    {
        QStringList shown;
        for (const MessageRequest& request : answers.shown())
            shown << request.text;
        return shown;
    }
    // The IDs come back as text but in the order the database sorts them, so expected lists have
    // to be written by rising ID.
    QStringList verifiedIds()
    {
        return test::rowsAsText(tdb->db(),
                                QStringLiteral("SELECT ID FROM INCIDENTVERIFIED ORDER BY ID"));
    }
    // "Fire" lies directly below XDG_DATA_HOME, which init() points at the temporary directory.
    QString folder(const QString& name) const
    {
        return dataHome.path() + QStringLiteral("/Fire/") + name;
    }
    // The name joins the user's default department 12345 and the beginning date 20130501. It
    // therefore fits only runs that begin on 1 May 2013, whichever departments were chosen;
    // noActivityFiles begins on 2 April and builds its own name.
    QString reportPath() const
    {
        return folder(QStringLiteral("IncidentErrors")) +
               QStringLiteral("/IncidentErrors1234520130501.TXT");
    }
    // The report's lines that begin with one of the texts, in their order.
    QStringList reportLines(const QStringList& beginnings) const
    {
        // Splitting at \r\n leaves the blank that ends the header lines in place, so expected
        // lines need it too, as in "Reporting Person : [Q0  RANK :] ".
        QStringList lines;
        for (const QString& line :
             QString::fromUtf8(test::TestFiles::read(reportPath())).split(QStringLiteral("\r\n")))
            if (std::any_of(beginnings.begin(), beginnings.end(),
                            [&](const QString& b) { return line.startsWith(b); }))
                lines << line;
        return lines;
    }

    // Held by pointer so that init() can build a new one for each test and cleanup() can choose
    // the order in which they go.
    std::unique_ptr<test::TestSettings> settings;
    QTemporaryDir dataHome;
    std::unique_ptr<test::TestDatabase> tdb;
    ScriptedAnswerer answers;
    std::unique_ptr<ScopedAnswerer> answering;
    std::unique_ptr<ScopedFileAnswerer> fileAnswering;
    // Every save dialog the run asked for, in order. The report's request comes first, and those
    // for the no-activity files follow.
    QList<SaveFileRequest> fileRequests;
    QStringList fileAnswers; // queued; the proposed path when empty
    // Filled only by openUrl(), that is, when the desktop is asked. A report handed to the program
    // for text files leaves it empty.
    QStringList opened;
    // The desktop as the tests see it: an xdg-mime that names the entry in textProgram
    // (none while it is empty), ahead of the real one on the path.
    QTemporaryDir desktop;
    // PATH as it was before init() put the test's own directory in front.
    QByteArray path;
    // The entry goes into a file that the xdg-mime script reads each time it is called, so a test
    // can change the program after init() has run.
    void setTextProgram(const QString& entry)
    {
        test::TestFiles::write(desktop.path() + QStringLiteral("/textProgram"), entry.toUtf8());
    }
};

void IncidentAuditDlgTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    // Reports, no-activity files and the desktop entries under "applications" are all looked for
    // below this directory, so it has to be set before a dialog is opened.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    tdb = std::make_unique<test::TestDatabase>();
    // These three rows are what the department list shows. One arg() call fills both places marked
    // %1, so the first row becomes '11001', 'Dept 11001'.
    for (const char* fdid : {"11001", "11002", "12345"})
        tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME, STATE) VALUES ('%1', 'Dept %1', "
                                 "'NC')")
                      .arg(QString::fromLatin1(fdid)));
    TUserPref::Values prefs;
    // This department is preselected in the dialog and becomes part of the report's file name,
    // even when the run covers other departments.
    prefs.defaultFDID = QStringLiteral("12345");
    TUserPref::Write(TUserPref::Compose(prefs));
    answers.clear();
    answering = std::make_unique<ScopedAnswerer>(answers);
    fileRequests.clear();
    fileAnswers.clear();
    // Each request is recorded before it is answered. With nothing queued the proposed path is
    // accepted; a queued empty string acts as a cancelled save dialog.
    fileAnswering = std::make_unique<ScopedFileAnswerer>([this](const SaveFileRequest& request) {
        fileRequests << request;
        return fileAnswers.isEmpty() ? request.proposedPath : fileAnswers.takeFirst();
    });
    opened.clear();
    // Registered again for every test, because theReportOpensForTheUser replaces it with a slot
    // that does not exist.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    const QString bin = desktop.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString xdgMime = bin + QStringLiteral("/xdg-mime");
    // The script ignores its arguments. With an empty textProgram file it ends with code 4 and
    // prints nothing; otherwise it prints the entry's name.
    test::TestFiles::write(xdgMime, QStringLiteral("#!/bin/sh\n"
                                                   "entry=$(cat '%1/textProgram')\n"
                                                   "[ -n \"$entry\" ] || exit 4\n"
                                                   "echo \"$entry\"\n")
                                        .arg(desktop.path())
                                        .toUtf8());
    // The script can be found and run through PATH only once the owner may execute it.
    QFile::setPermissions(xdgMime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The desktop directory lives as long as the test object, so the program named by an earlier
    // data row has to be wiped here.
    setTextProgram({});
    path = qgetenv("PATH");
    // The test's directory comes first so that its xdg-mime is found before a real one. The old
    // path stays behind it because the script itself needs cat.
    qputenv("PATH", bin.toUtf8() + ':' + path);
}

void IncidentAuditDlgTest::cleanup()
{
    // Without this, each init() would put the directory in front of an already extended path.
    qputenv("PATH", path);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Taken down in the reverse of the order in init(): first the answerers, then the database,
    // then the settings.
    fileAnswering.reset();
    answering.reset();
    tdb.reset();
    settings.reset();
    // This removes the temporary directory itself as well, so it is made again under the same
    // path. A report left behind would make the next test's run ask whether to overwrite it.
    QDir(dataHome.path()).removeRecursively();
    QDir().mkpath(dataHome.path());
}

void IncidentAuditDlgTest::reportOfThreeIncidentsOneFailing()
{
    // The two people differ on purpose of the format: Ann has a middle name and a rank and appears
    // as "Baker, Ann M." with "RANK : Captain", while Dan has neither and ends in a bare "RANK :".
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME) "
                             "VALUES (1, 'Baker', 'Ann', 'Marie')"));
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                             "VALUES (2, 'Cole', 'Dan')"));
    // The rank's TITLE_ID is looked up through its heading, so the test does not depend on the
    // number the database gave it.
    tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT TITLE_ID, "
                             "'ZQ', 'Captain' FROM FIRECODEHEADING WHERE TITLE = 'RANK'"));
    tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, RANKCDE) "
                             "VALUES (501, '12345', 'P17', 1, 'ZQ')"));
    tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) "
                             "VALUES (502, '12345', 'P18', 2)"));
    // "actions=32" makes an incident that passes and "actions=" one that fails with the single
    // error B3. The failing one lies between two that pass, which must leave no trace in the
    // report.
    store(QStringLiteral("actions=32"));
    const auto failing = store(QStringLiteral(
        "actions=;INCIDENTAPPR=INCIDENTAPPROVALID:1,PERSONNEL_ID:501,OFFICERINCHARGE:502"));
    store(QStringLiteral("actions=32"));

    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 31));

    // The first three lines end in a blank before the line break, while the count and the error
    // text do not. The comparison covers the whole file, so these blanks and the empty line at the
    // end count.
    const QString expected =
        QStringLiteral("FDID# : [12345] Incident# : [%1] Exposure  : [0] \r\n")
            .arg(failing.incidentNo) +
        QStringLiteral("Reporting Person : [P17 Baker, Ann M. RANK : Captain] \r\n") +
        QStringLiteral("Officer In Charge: [P18 Cole, Dan RANK :] \r\n") +
        QStringLiteral("Listing 1 validation errors:\r\n") + B3 + QStringLiteral("\r\n") +
        separator + QStringLiteral("\r\n\r\n");
    QCOMPARE(QString::fromUtf8(test::TestFiles::read(reportPath())), expected);
    QCOMPARE(texts(), QStringList{totals(3, 1)});
    QCOMPARE(answers.shown().first().kind, MessageKind::Information);
    QCOMPARE(opened, QStringList{reportPath()});
    QCOMPARE(fileRequests.size(), 1);
    QCOMPARE(fileRequests.first().filter, QStringLiteral("Output Files (*.txt)|*.txt"));
    QCOMPARE(dialog.statusText(1), QStringLiteral("Dept : 12345"));
    // The panel keeps the last exposure checked, whether it passed or not. Here that is the third
    // incident, which has the highest number.
    QCOMPARE(
        dialog.statusText(2),
        QStringLiteral("Incident #: %1 Exp: 0")
            .arg(test::rowsAsText(
                     tdb->db(), QStringLiteral("SELECT MAX(INCIDENTNO) FROM FIRE_INCIDENT_MASTER"))
                     .first()));
    // A run that reaches its end closes the dialog by itself, and with the result Rejected. A
    // cancelled or refused run leaves it open.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void IncidentAuditDlgTest::personsOfTheReportHeader_data()
{
    // The approval text is added to the incident's description: a bar separates approval rows and
    // commas separate the columns of one row.
    QTest::addColumn<QString>("approval");
    QTest::addColumn<QString>("reporting");
    QTest::addColumn<QString>("officer");

    // Number, name and rank are joined by blanks whether or not they are empty, then
    // trimmed: a member without rank still ends in the rank label.
    QTest::newRow("no approval row") << ""
                                     << ""
                                     << "";
    // The row with INCIDENTAPPROVALID 2 is given first, yet the one with 1 must win: the approval
    // number decides, not the order of storing. Member 502 must therefore not appear.
    QTest::newRow("first approval row of two")
        << "INCIDENTAPPR=INCIDENTAPPROVALID:2,PERSONNEL_ID:502|INCIDENTAPPROVALID:1,PERSONNEL_ID:"
           "501,OFFICERINCHARGE:501"
        << "P17 Baker, Ann M. RANK :"
        << "P17 Baker, Ann M. RANK :";
    // Member 503 points at name 77, which does not exist. Number, empty name and rank label joined
    // by blanks give "P19  RANK :" with two blanks. Without an officer only the label is left,
    // whereas an incident without an approval row gets empty brackets.
    QTest::newRow("member without name row, no officer")
        << "INCIDENTAPPR=INCIDENTAPPROVALID:1,PERSONNEL_ID:503"
        << "P19  RANK :"
        << "RANK :";
}

void IncidentAuditDlgTest::personsOfTheReportHeader()
{
    QFETCH(QString, approval);
    QFETCH(QString, reporting);
    QFETCH(QString, officer);
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME) "
                             "VALUES (1, 'Baker', 'Ann', 'Marie')"));
    // One member with a name, one with no name key and one whose key leads nowhere. None has a
    // rank.
    for (const char* row : {"501, 'P17', 1", "502, 'P18', NULL", "503, 'P19', 77"})
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, PERSONNELNO, NAME_ID) VALUES (%1)")
                      .arg(QString::fromLatin1(row)));
    // The empty actions make the incident fail. Had it passed, the report would have no header to
    // look at.
    store(QStringLiteral("actions=;") + approval);

    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 1));

    const QStringList lines =
        QString::fromUtf8(test::TestFiles::read(reportPath())).split(QStringLiteral("\r\n"));
    // at() may not be called past the end of the list, so a report that is too short has to stop
    // the test here.
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.at(1), QStringLiteral("Reporting Person : [%1] ").arg(reporting));
    QCOMPARE(lines.at(2), QStringLiteral("Officer In Charge: [%1] ").arg(officer));
}

// The approvals are read for the failing exposures only, many to a read: each block still
// names its own exposure's people, past the first read's and with passing ones between.
void IncidentAuditDlgTest::everyFailingExposureNamesItsOwnApprover()
{
    QStringList expected;
    // Of the 21 incidents, those with i = 4, 9, 14 and 19 pass, which leaves 17 blocks. Each
    // reporting person is Q followed by i and each officer Q followed by 20 - i, so an approval
    // matched to the wrong exposure shows in the names.
    for (int i = 0; i < 21; ++i) {
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, PERSONNELNO) VALUES (%1, 'Q%2')")
                      .arg(700 + i)
                      .arg(i));
        if (i % 5 == 4) {
            // The passing incident has an approval too; its member must not slip into the block of
            // a neighbour.
            store(QStringLiteral("actions=32;INCIDENTAPPR=INCIDENTAPPROVALID:1,PERSONNEL_ID:%1")
                      .arg(700 + i));
            continue;
        }
        // The officers run backwards: the incident with i = 0 names ID 720, whose PERSONNEL row is
        // only inserted when i reaches 20. All the rows exist by the time Create is pressed.
        store(QStringLiteral("actions=;INCIDENTAPPR=INCIDENTAPPROVALID:1,PERSONNEL_ID:%1,"
                             "OFFICERINCHARGE:%2")
                  .arg(700 + i)
                  .arg(720 - i));
        // The two blanks after the number surround the empty name, since these members have no
        // NAME row.
        expected << QStringLiteral("Reporting Person : [Q%1  RANK :] ").arg(i)
                 << QStringLiteral("Officer In Charge: [Q%1  RANK :] ").arg(20 - i);
    }

    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 1));

    QCOMPARE(reportLines({QStringLiteral("Reporting Person"), QStringLiteral("Officer In Charge")}),
             expected);
}

void IncidentAuditDlgTest::outcomesRecorded()
{
    // Three outcomes in one run: a pass that already has its INCIDENTVERIFIED row, a failure that
    // still has one from before, and a pass without one.
    const auto passedBefore = store(QStringLiteral("actions=32"));
    const auto failsNow = store(QStringLiteral("actions="));
    const auto passedNow = store(QStringLiteral("actions=32"));
    const QString old = QStringLiteral("2001-02-03 04:05:06");
    for (int id : {passedBefore.id, failsNow.id})
        tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, '%2')")
                      .arg(id)
                      .arg(old));

    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 1));

    // The failing incident's row is gone and the new pass has gained one. The expected order rests
    // on the IDs rising in the order the incidents were stored.
    QCOMPARE(verifiedIds(),
             (QStringList{QString::number(passedBefore.id), QString::number(passedNow.id)}));
    // An existing row keeps its stamp; a new one is stamped now.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT DATE_STAMP FROM INCIDENTVERIFIED WHERE ID = %1")
                             .arg(passedBefore.id))
                 .toDateTime(),
             QDateTime::fromString(old, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The time of the run cannot be known beforehand, so only the day is compared.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT DATE_STAMP FROM INCIDENTVERIFIED WHERE ID = %1")
                             .arg(passedNow.id))
                 .toDateTime()
                 .date(),
             QDate::currentDate());
    QCOMPARE(texts(), QStringList{totals(3, 1)});
}

void IncidentAuditDlgTest::noActivityFiles_data()
{
    // "selected" is what the user marks, "withIncidents" gets incidents stored, and "withoutFiles"
    // names the rest, for each of which a no-activity file is expected.
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("withIncidents");
    QTest::addColumn<QStringList>("withoutFiles");

    QTest::newRow("only the second with incidents")
        << QStringList{"11001", "12345"} << QStringList{"12345"} << QStringList{"11001"};
    QTest::newRow("none with incidents")
        << QStringList{"11001", "11002"} << QStringList{} << QStringList{"11001", "11002"};
    QTest::newRow("the middle one without")
        << QStringList{"11001", "11002", "12345"} << QStringList{"11001", "12345"}
        << QStringList{"11002"};
    QTest::newRow("all with incidents")
        << QStringList{"12345"} << QStringList{"12345"} << QStringList{};
}

void IncidentAuditDlgTest::noActivityFiles()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, withIncidents);
    QFETCH(QStringList, withoutFiles);
    tdb->exec(QStringLiteral("UPDATE NFIRSCONTROL SET KEYVALUE = 'NC' WHERE ID = 102"));
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true));
    // This text must come back unchanged as the first line of every no-activity file.
    registry.writeString(QStringLiteral("NoActivityHeader"), QStringLiteral("ABCDEFGHIJKLMNOP^"));
    QStringList failingNumbers;
    // Each department gets one passing and one failing incident, so n departments give 2n checked
    // and n with errors. failingNumbers keeps the order of withIncidents, and the expected headers
    // pair the two by index.
    for (const QString& fdid : withIncidents) {
        store(QStringLiteral("actions=32"), fdid);
        failingNumbers << store(QStringLiteral("actions="), fdid).incidentNo;
    }

    TfmIncidentAuditDlg dialog;
    QStringList panel2;
    // Every text shown in the panel is collected, since a later one takes its place. The
    // connection has to be made before Create is pressed.
    connect(&dialog, &TfmIncidentAuditDlg::statusShown, this, [&](int panel, const QString& text) {
        if (panel == 2)
            panel2 << text;
    });
    dialog.show();
    // The two dates end up in different places: the report's name takes the beginning, 20130402,
    // and the no-activity file's name the end, 20130531.
    create(dialog, selected, QDate(2013, 4, 2), QDate(2013, 5, 31));

    // The report holds the failing exposures of the departments with incidents, in order.
    const QString report = QString::fromUtf8(
        test::TestFiles::read(folder(QStringLiteral("IncidentErrors")) +
                              QStringLiteral("/IncidentErrors1234520130402.TXT")));
    QStringList headers;
    for (const QString& line : report.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("FDID# : ")))
            headers << line;
    QStringList expectedHeaders;
    for (int i = 0; i < withIncidents.size(); ++i)
        expectedHeaders << QStringLiteral("FDID# : [%1] Incident# : [%2] Exposure  : [0] ")
                               .arg(withIncidents.at(i), failingNumbers.at(i));
    QCOMPARE(headers, expectedHeaders);
    // With no incidents at all the totals still appear, as 0 and 0, but no report is opened.
    QCOMPARE(texts(),
             QStringList{totals(2 * int(withIncidents.size()), int(withIncidents.size()))});
    QCOMPARE(opened.size(), withIncidents.isEmpty() ? 0 : 1);

    QStringList proposed;
    for (const QString& fdid : withoutFiles) {
        QVERIFY(panel2.contains(noIncidents + fdid));
        const QString noActivityFile = folder(QStringLiteral("NoActivity")) +
                                       QStringLiteral("/NoActivity%1%2.TXT").arg(fdid, "20130531");
        proposed << noActivityFile;
        // Although the file is named after the end date, the date in its second line is the
        // beginning date.
        QCOMPARE(QString::fromUtf8(test::TestFiles::read(noActivityFile)),
                 QStringLiteral("ABCDEFGHIJKLMNOP^\r\n%1^NC^20130402^0000001^000^1000^^^5.0^\r\n")
                     .arg(fdid));
    }
    QStringList asked;
    // The first request is for the report itself; after it comes one for each no-activity file, in
    // the order of the departments.
    for (const SaveFileRequest& request : fileRequests.mid(1))
        asked << request.proposedPath;
    QCOMPARE(asked, proposed);
    // Nothing beyond the expected files may be there. A folder that was never made also counts as
    // zero entries, which suits the row where all departments have incidents.
    QCOMPARE(QDir(folder(QStringLiteral("NoActivity"))).entryList(QDir::Files).size(),
             withoutFiles.size());
}

void IncidentAuditDlgTest::dateBoundsAreWholeDays_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<int>("checked");

    // Both ends of the range belong to it: 31 May counts up to 23:59, and 00:00 on 1 June is
    // already outside.
    QTest::newRow("first moment of the first day") << "2013-05-01 00:00" << 1;
    QTest::newRow("last minute of the last day") << "2013-05-31 23:59" << 1;
    QTest::newRow("day before") << "2013-04-30 23:59" << 0;
    QTest::newRow("day after") << "2013-06-01 00:00" << 0;
}

void IncidentAuditDlgTest::dateBoundsAreWholeDays()
{
    QFETCH(QString, alarm);
    QFETCH(int, checked);
    // Day-month order and dots: the bounds must not depend on how dates are written.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    store(QStringLiteral("alarm=%1;arrival=;cleared=").arg(alarm));

    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 31));
    // Reset before the checks, because a failing check returns from the function at once and would
    // leave the German locale to the tests that follow.
    QLocale::setDefault(QLocale::c());

    // The line break is part of the comparison, so an expected 1 does not also accept 10. The
    // number of errors is left open.
    QVERIFY(texts().first().startsWith(
        QStringLiteral("    Total incidents checked: %1\n\r").arg(checked)));
    // One incident checked means one report opened; none checked means nothing is opened.
    QCOMPARE(opened.size(), checked);
}

void IncidentAuditDlgTest::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("shown");

    // The first column is a keyword that the test turns into the matching input; the second lists
    // all messages expected, with %REPORT% standing for the report's path.
    QTest::newRow("no department") << "nofdid" << QStringList{"Please choose an FDID. "};
    QTest::newRow("overwrite declined")
        << "decline" << QStringList{"Cannot open %REPORT%File Exists. Would you like to Overwrite"};
    QTest::newRow("save dialog cancelled") << "cancel" << QStringList{};
    QTest::newRow("empty beginning date")
        << "emptydate" << QStringList{"Please enter both a Beginning Date and an Ending Date."};
    QTest::newRow("beginning after end")
        << "reversed" << QStringList{"The Beginning Date must not be later than the Ending Date."};
}

void IncidentAuditDlgTest::refusalsChangeNothing()
{
    QFETCH(QString, refusal);
    QFETCH(QStringList, shown);
    // The starting state would show even a partial run: this failing incident would lose its row
    // and the passing one after it would gain one.
    const auto verified = store(QStringLiteral("actions="));
    store(QStringLiteral("actions=32"));
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                             "'2001-02-03 04:05:06')")
                  .arg(verified.id));
    QDir().mkpath(folder(QStringLiteral("IncidentErrors")));
    // The existing report brings up the overwrite question. That question follows the save dialog,
    // so the row that cancels the save dialog expects no message at all.
    test::TestFiles::write(reportPath(), "earlier report");

    QStringList departments{QStringLiteral("12345")};
    QDate from(2013, 5, 1);
    QDate to(2013, 5, 31);
    TfmIncidentAuditDlg dialog;
    dialog.show();
    if (refusal == QLatin1String("nofdid"))
        departments.clear();
    if (refusal == QLatin1String("decline"))
        answers.queue(QMessageBox::No);
    if (refusal == QLatin1String("cancel"))
        fileAnswers << QString();
    // The dialog treats the date field's minimum as no date entered.
    if (refusal == QLatin1String("emptydate"))
        from = dialog.findChild<QDateEdit*>(QStringLiteral("dtpBeginningDate"))->minimumDate();
    if (refusal == QLatin1String("reversed"))
        std::swap(from, to);
    create(dialog, departments, from, to);

    shown.replaceInStrings(QStringLiteral("%REPORT%"), reportPath());
    QCOMPARE(texts(), shown);
    if (refusal == QLatin1String("nofdid"))
        QCOMPARE(answers.shown().first().kind, MessageKind::Plain);
    // These refusals come before the save dialog is shown. The ending "date" picks out the
    // "emptydate" row.
    if (refusal == QLatin1String("nofdid") || refusal.endsWith(QLatin1String("date")) ||
        refusal == QLatin1String("reversed"))
        QVERIFY(fileRequests.isEmpty());
    QCOMPARE(verifiedIds(), QStringList{QString::number(verified.id)});
    QCOMPARE(test::TestFiles::read(reportPath()), QByteArray("earlier report"));
    QVERIFY(opened.isEmpty());
    QVERIFY(dialog.isVisible());
}

void IncidentAuditDlgTest::aFailedReadIsShownAndCreateComesBack()
{
    store(QStringLiteral("actions=32"));
    // The exposures of the range cannot be read.
    tdb->exec(QStringLiteral(
        "ALTER VIEW VIEWINCIDENTAUDIT (FDID, STATE, INCIDENTNO, EXPOSURE, ID, ALARMDATE, "
        "INCIDENTTYPE, LOCATIONTYPE) AS SELECT B.FDID, F.STATE, B.INCIDENTNO, B.EXPOSURE, "
        "B.ID / (B.ID - B.ID), A.ALARMDATE, B.INCIDENTTYPE, D.LOCATIONTYPE "
        "FROM FIRE_INCIDENT_BASE_INFORMATION B JOIN ALARM_STATISTICS A ON A.ID = B.ID "
        "LEFT JOIN INCIDENTADDRESS D ON D.ID = B.ID LEFT JOIN FDID F ON F.FDID = B.FDID"));

    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 1));

    const QStringList shown = texts();
    QCOMPARE(shown.size(), 1);
    // Only part of the text is looked for, in any case, since the wording around it comes from the
    // database. The failure must reach the user as one message and nothing more.
    QVERIFY2(shown.first().contains(QLatin1String("divide by zero"), Qt::CaseInsensitive),
             qPrintable(shown.first()));
    QVERIFY(verifiedIds().isEmpty());
    QVERIFY(opened.isEmpty());
    QVERIFY(dialog.isVisible());
    // The window has to be usable again after the failure, so the button, the list, the check box
    // and the date field must all be enabled.
    for (const char* control : {"bbCreate", "lbFDID", "ckAllFDIDs", "dtpBeginningDate"})
        QVERIFY2(dialog.findChild<QWidget*>(QString::fromLatin1(control))->isEnabled(), control);
}

void IncidentAuditDlgTest::cancelStopsAfterCurrentExposure()
{
    QStringList failingIds;
    for (int i = 1; i <= 500; ++i) {
        // Every fifth incident fails; the others use the fixture's plain incident, which passes.
        const auto stored = store(i % 5 == 0 ? QStringLiteral("actions=") : QString());
        if (i % 5 == 0 && i <= 50)
            failingIds << QString::number(stored.id);
    }

    TfmIncidentAuditDlg dialog;
    dialog.show();
    auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("pbProgress"));
    // The slot runs inside the run itself, at the moment the bar reaches 50, so Cancel is pressed
    // while the run is still busy.
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
        if (value == 50)
            test::ModalDriver::click(&dialog, QStringLiteral("bbCancel"));
    });
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 31));

    // The bar spans all 500 exposures in the range, not just the ones reached.
    QCOMPARE(progress->maximum(), 500);
    // The exposure that was being counted is still finished: 50 checked, of which numbers 5, 10
    // and so on up to 50 failed, which makes 10.
    QCOMPARE(texts(), QStringList{totals(50, 10)});
    const QStringList verified = verifiedIds();
    QCOMPARE(verified.size(), 40);
    // In a new database the IDs start at 1, so no ID above 50 means that nothing was recorded past
    // the point of cancelling.
    QVERIFY(verified.last().toInt() <= 50);
    const QString report = QString::fromUtf8(test::TestFiles::read(reportPath()));
    QCOMPARE(report.count(QStringLiteral("Listing 1 validation errors:")), 10);
    QVERIFY(report.endsWith(separator + QStringLiteral("\r\n\r\n")));
    // Stopped, not closed: the window takes the next Create at once.
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.running());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("bbCreate"))->isEnabled());
    // The partial report is kept on disk but not opened for the user.
    QVERIFY(opened.isEmpty());
    QCOMPARE(fileRequests.size(), 1);
}

void IncidentAuditDlgTest::theReportOpensForTheUser_data()
{
    QTest::addColumn<QString>("opener");

    // The program for text files takes the report; without one, the desktop; with neither
    // the message says where the report is.
    QTest::newRow("program for text files") << "text program";
    QTest::newRow("desktop") << "desktop";
    QTest::newRow("nothing answers") << "none";
}

void IncidentAuditDlgTest::theReportOpensForTheUser()
{
    QFETCH(QString, opener);
    const QString shown = desktop.path() + QStringLiteral("/shown");
    if (opener == QLatin1String("text program")) {
        const QString viewer = desktop.path() + QStringLiteral("/viewer");
        // The script writes its two arguments to a ".part" file and then renames it, so the final
        // file is complete from the moment it exists. The test waits for nothing more than its
        // existence.
        test::TestFiles::write(viewer,
                               QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > '%1.part' "
                                              "&& mv '%1.part' '%1'\n")
                                   .arg(shown)
                                   .toUtf8());
        QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(dataHome.path() + QStringLiteral("/applications"));
        // The action group comes first and has an Exec of its own. Only the one under [Desktop
        // Entry] counts; picking the first would start /bin/false and the viewer's file would
        // never appear. arg() leaves %f alone, and the report's path takes its place later.
        test::TestFiles::write(dataHome.path() + QStringLiteral("/applications/fireview.desktop"),
                               QStringLiteral("[Desktop Action New]\nExec=/bin/false\n"
                                              "[Desktop Entry]\nName=View\nExec=%1 --view %f\n")
                                   .arg(viewer)
                                   .toUtf8());
        setTextProgram(QStringLiteral("fireview.desktop"));
    } else if (opener == QLatin1String("none")) {
        // A handler that cannot be called: the desktop answers that nothing opened the file.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "noSuchViewer");
    }
    // Every incident passes: the report is empty and still opened.
    store(QStringLiteral("actions=32"));
    store(QStringLiteral("actions=32"));

    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 31));

    QCOMPARE(test::TestFiles::read(reportPath()), QByteArray());
    // The totals come first in each case; the message naming the file is added only when nothing
    // could open it.
    QStringList expected{totals(2, 0)};
    if (opener == QLatin1String("none"))
        expected << QStringLiteral("No program on this computer opens text files.\n\r"
                                   "The file is ") +
                        reportPath();
    QCOMPARE(texts(), expected);
    QCOMPARE(opened,
             opener == QLatin1String("desktop") ? QStringList{reportPath()} : QStringList());
    if (opener == QLatin1String("text program")) {
        // The viewer is a process of its own and may still be working when Create returns, so the
        // check is repeated until the file exists or the time runs out.
        QTRY_VERIFY(QFileInfo::exists(shown));
        QCOMPARE(QString::fromUtf8(test::TestFiles::read(shown)),
                 QStringLiteral("--view|") + reportPath());
    }
}

void IncidentAuditDlgTest::desktopEntryCommands_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("command");

    // The blank in the path must not split it: the file has to stay one argument in every row.
    const QString file = QStringLiteral("/data/My Reports/E.TXT");
    QTest::newRow("file code") << "gedit %F" << QStringList{"gedit", file};
    QTest::newRow("url code") << "kate -b %U"
                              << QStringList{"kate", "-b", "file:///data/My Reports/E.TXT"};
    // A command without a place for the file gets it added at the end.
    QTest::newRow("no code") << "mousepad" << QStringList{"mousepad", file};
    // Quotes hold the program's path together, %i and %c vanish without leaving empty arguments,
    // and %% becomes a single percent sign, so "--x=%%" turns into "--x=%".
    QTest::newRow("other codes dropped") << "\"/opt/my editor/run\" %i %c --x=%% %f"
                                         << QStringList{"/opt/my editor/run", "--x=%", file};
    // An empty Exec gives an empty command, not one made of the file alone.
    QTest::newRow("nothing") << "" << QStringList();
}

void IncidentAuditDlgTest::desktopEntryCommands()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, command);
    QCOMPARE(TextFileViewer::commandFor(exec, QStringLiteral("/data/My Reports/E.TXT")), command);
}

void IncidentAuditDlgTest::commandOpensTheDialog()
{
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("aiAuditNFIRS"));
    // Has to come before the first use of the pointer, which is null when the command is not in
    // the table.
    QVERIFY(command);
    QCOMPARE(command->access, (QList<AccessPair>{{0, 8}}));
    QVERIFY(command->launcher);

    // The values are gathered while the dialog is open and checked after it has closed. A failing
    // check inside the handler would only leave the handler, and the modal dialog would stay open.
    QString title;
    QStringList defaultSelection;
    QStringList allSelection;
    int allCurrentRow = -1;
    QStringList clearedSelection;
    // The handler has to be in place before the launcher runs, because the launcher does not
    // return until the dialog is closed.
    test::ModalDriver::onNextModal([&](QWidget* window) {
        title = window->windowTitle();
        auto* list = window->findChild<QListWidget*>(QStringLiteral("lbFDID"));
        const auto selection = [list]() {
            QStringList texts;
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->isSelected())
                    texts << list->item(row)->text();
            return texts;
        };
        defaultSelection = selection();
        auto* all = window->findChild<QCheckBox*>(QStringLiteral("ckAllFDIDs"));
        all->click();
        allSelection = selection();
        allCurrentRow = list->currentRow();
        // Clearing the check box empties the selection; the default department does not come back.
        all->click();
        clearedSelection = selection();
        // With no run under way this closes the dialog, which lets the launcher return.
        test::ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    command->launcher(nullptr);

    // Shows that the handler was used, so a dialog really opened.
    QVERIFY(!test::ModalDriver::pending());
    QCOMPARE(title, QStringLiteral("Audit Existing Incidents for Errors"));
    QCOMPARE(defaultSelection, QStringList{"12345"});
    QCOMPARE(allSelection, (QStringList{"11001", "11002", "12345"}));
    QCOMPARE(allCurrentRow, 0);
    QCOMPARE(clearedSelection, QStringList{});
    QVERIFY(answers.shown().isEmpty());
}

void IncidentAuditDlgTest::reportKeepsTheIncidentOrder()
{
    // Stored so that their IDs run against their numbers: the run reads them by ID, the
    // report lists them by incident number and exposure.
    for (const char* number : {"0000030", "0000010", "0000020"})
        store(QStringLiteral("actions=;number=") + QLatin1String(number));
    // Stored last, yet expected second: exposure 1 follows exposure 0 of the same incident and
    // comes before 0000020.
    store(QStringLiteral("actions=;number=0000010;exposure=1"));
    TfmIncidentAuditDlg dialog;
    dialog.show();
    create(dialog, {QStringLiteral("12345")}, QDate(2013, 5, 1), QDate(2013, 5, 31));
    const QStringList headers = reportLines({QStringLiteral("FDID# : ")});
    const auto header = [](const char* number, const char* exposure) {
        return QStringLiteral("FDID# : [12345] Incident# : [%1] Exposure  : [%2] ")
            .arg(QLatin1String(number), QLatin1String(exposure));
    };
    QCOMPARE(headers, (QStringList{header("0000010", "0"), header("0000010", "1"),
                                   header("0000020", "0"), header("0000030", "0")}));
    QCOMPARE(texts(), QStringList{totals(4, 4)});
}

// The class with Q_OBJECT is defined in a source file, so the moc output is included after it
// here; without that include its meta-object code would be missing at link time.
FIRE_TEST_MAIN(IncidentAuditDlgTest)
#include "tst_incidentauditdlg.moc"
