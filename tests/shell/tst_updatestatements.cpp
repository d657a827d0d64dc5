// Every modify and delete statement of the program looks at the row it changes: a statement
// that finds its row by the key alone writes over (or deletes) what another workstation
// saved meanwhile. Each data module and each window is built, and every update object
// alive is read (a dataset's own and those its handlers run): a modify must compare, as read
// (":OLD_X"), every value it sets, and a delete every value the dataset's modify (or, without one,
// its insert) writes.
//
// The statements a data module runs by hand are swept in the sources: every DELETE and
// UPDATE written there compares what was read (":OLD_X", a row's version) or runs only on
// rows locked as read (RecordAsRead), or is listed below with the reason it cannot lose an
// edit. So are those the database runs itself: every DELETE and UPDATE of its procedures
// and triggers is listed with the reason it cannot lose an edit (none compares a window's
// values: a procedure is called only on a record locked as read, or writes no typed value).
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "ProgramDataModules.h"
#include "ProgramDatasets.h"
#include "ProgramWindows.h"
#include "shell/ProgramBody.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <map>
#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace fire;
using fire::test::dataModules;
using fire::test::ModuleMaker;

namespace {

// The parameters of a statement part that take new values (":X") and values as read
// (":OLD_X", answered as X).
struct StatementParams {
    // Names the statement gives new values to, upper-cased and without the colon; a name used
    // twice counts once, as this is a set.
    QSet<QString> values;
    // Names the statement compares with what was read, held without their OLD_ prefix so that
    // ":OLD_FEE" here and ":FEE" in values are both FEE and the two sets can be subtracted.
    QSet<QString> asRead;
};

// Sorts each parameter of the text into one of the two sets by its prefix alone, wherever it
// stands. Callers therefore cut the statement at its WHERE first: in "SET NAME = :NAME WHERE ID =
// :ID" the whole text would give ID as a written value too.
StatementParams paramsOf(const QString& sqlPart)
{
    // The name runs to the first character that is not a letter, digit or underscore, so the comma
    // or bracket after a parameter is left out.
    static const QRegularExpression param(QStringLiteral(":(\\w+)"));
    StatementParams params;
    for (auto it = param.globalMatch(sqlPart); it.hasNext();) {
        // Upper case lets ":old_POSITION" in a WHERE meet ":POSITION" in a SET; SQL takes them as
        // one name, while the sets compare letter by letter.
        const QString name = it.next().captured(1).toUpper();
        // "OLD_" is four characters, so mid(4) of OLD_FEE leaves FEE.
        if (name.startsWith(QLatin1String("OLD_")))
            params.asRead << name.mid(4);
        else
            params.values << name;
    }
    return params;
}

// The text before and after the statement's WHERE.
std::pair<QString, QString> splitAtWhere(const QString& sql)
{
    // The word boundaries keep a longer name that contains "where" from splitting the statement.
    // The first match is the one that counts: whatever follows, a subquery's WHERE included, stays
    // in the second part.
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = where.match(sql);
    // Without a WHERE the second part is empty, so nothing counts as compared and every value the
    // statement sets is reported.
    if (!match.hasMatch())
        return {sql, QString()};
    // The word WHERE itself goes into neither part.
    return {sql.left(match.capturedStart()), sql.mid(match.capturedEnd())};
}

// A QSet has no fixed order; sorting makes the result comparable with the lists of the test data
// and keeps the failure texts the same from run to run.
QStringList sorted(const QSet<QString>& names)
{
    QStringList list(names.cbegin(), names.cend());
    list.sort();
    return list;
}

// What a modify or delete leaves uncompared: the values it writes (or, for a delete, the
// dataset writes) that its WHERE does not compare as read. Empty for a sound statement.
QStringList uncomparedValues(const UpdateSql& updates, UpdateKind kind)
{
    // Picks the statement under test. Any kind other than Delete is read as a modify.
    const QString& sql = kind == UpdateKind::Delete ? updates.deleteSql : updates.modifySql;
    // A dataset without this kind of statement has nothing to compare, so it is no offender.
    if (sql.trimmed().isEmpty())
        return {};
    // Just the WHERE is read for comparisons: an ":OLD_X" in the SET part would be written, not
    // compared.
    const QSet<QString> compared = paramsOf(splitAtWhere(sql).second).asRead;
    // What the dataset writes is taken from the SET part of its modify for both kinds, so a delete
    // has to compare the same values as the modify beside it. The insert stands in only when the
    // modify is blank, and is read whole, as its values are not split from a condition.
    QSet<QString> written;
    if (!updates.modifySql.trimmed().isEmpty())
        written = paramsOf(splitAtWhere(updates.modifySql).first).values;
    else
        written = paramsOf(updates.insertSql).values;
    // With nothing written the difference below would be empty and a delete by key alone would
    // pass as sound. This text is returned in place of column names so that such a delete is
    // reported.
    if (kind == UpdateKind::Delete && written.isEmpty())
        return {QStringLiteral("(a delete whose dataset writes nothing it could compare)")};
    // Names compared but not written, such as the key, drop out of the difference. Written {NAME,
    // FEE} against compared {ID} leaves FEE, NAME; against compared {ID, NAME} it leaves FEE.
    return sorted(written - compared);
}

// The data module classes the sources define.
QStringList dataModuleClasses(const QDir& sourceRoot)
{
    // The caret with the multiline option matches at the start of a line, so an indented class is
    // passed over, and the colon with "public" leaves out forward declarations. The class name
    // must be followed directly by its base list.
    static const QRegularExpression definition(QStringLiteral("^class (Tdm\\w+)\\s*:\\s*public"),
                                               QRegularExpression::MultilineOption);
    QStringList classes;
    // The same six folders are swept for hand-written statements in uncomparedStatements. A new
    // source folder has to be added in both places, or its modules and statements go unread.
    for (const char* folder :
         {"core", "incidents", "personnel", "prevention", "services", "shell"}) {
        // Headers alone are read, subfolders included; a data module class defined in a .cpp file
        // would not be found.
        QDirIterator it(sourceRoot.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A header that cannot be opened is skipped, but not silently in the end: its classes
            // are then missing from this list and the comparison in everyDataModuleIsBuilt fails.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // One header may define several data modules; each match adds a name.
            for (auto m = definition.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
                classes << m.next().captured(1);
        }
    }
    // The directory walk promises no order, and the caller compares this list item by item with a
    // sorted one.
    classes.sort();
    return classes;
}

// The SQL text of a source file's string literals, adjacent literals joined (as the compiler
// joins them), with its blanks and line breaks made single blanks.
QStringList literalTexts(const QString& source)
{
    // Matches one literal on one line: a backslash takes the next character with it, so an escaped
    // quote does not end the text. The text is captured as it is spelled in the source, with its
    // escapes not decoded.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\n]|\\\\.)*)\""));
    // Since escapes are not decoded, a line break in a literal is still a backslash and an n. The
    // first alternative takes that pair, the second real blanks, and a run of both becomes one
    // space.
    static const QRegularExpression blanks(QStringLiteral("(\\\\n|\\s)+"));
    QStringList texts;
    // The run of adjacent literals gathered so far; it is stored once something other than blanks
    // follows it.
    QString joined;
    // End of the last literal seen, or -1 before the first one. The value also tells whether a run
    // is waiting to be stored.
    qsizetype end = -1;
    for (auto it = literal.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Blanks alone between two literals mean the compiler joins them: "DELETE FROM T "
        // followed on the next line by "WHERE ID = :ID" becomes one statement. A comma, a bracket
        // or a comment between them ends the run.
        if (end >= 0 && source.mid(end, m.capturedStart() - end).trimmed().isEmpty()) {
            joined += m.captured(1);
        } else {
            // This literal starts a new run, so the one before it is complete and is stored. At
            // the first literal there is none yet.
            if (end >= 0)
                texts << joined.replace(blanks, QStringLiteral(" ")).trimmed();
            joined = m.captured(1);
        }
        end = m.capturedEnd();
    }
    // The last run has no literal after it to close it, so it is stored here. A source without
    // literals gives an empty list.
    if (end >= 0)
        texts << joined.replace(blanks, QStringLiteral(" ")).trimmed();
    return texts;
}

// "folder/File.cpp: STATEMENT" for every DELETE or UPDATE the program's sources write by
// hand that does not compare what was read.
QStringList uncomparedStatements(const QDir& sourceRoot)
{
    // The table name may hold % and $, so a statement whose table is filled in later, as in
    // "UPDATE %1 SET", is caught as well. Asking for SET after the name keeps a SELECT's FOR
    // UPDATE out.
    static const QRegularExpression writes(
        QStringLiteral("\\bDELETE\\s+FROM\\b|\\bUPDATE\\s+[\\w%$]+\\s+SET\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const char* folder :
         {"core", "incidents", "personnel", "prevention", "services", "shell"}) {
        // Only .cpp files are swept, so a statement written in a header is not seen here.
        QDirIterator it(sourceRoot.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // An unreadable file adds nothing; if it holds a listed statement, the test then
            // reports that entry as no longer written.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString& sql : literalTexts(QString::fromUtf8(file.readAll()))) {
                const QString upper = sql.toUpper();
                // The test is by text: one ":OLD_" or a record version anywhere in the literal is
                // enough to pass. Whether each value is compared is checked for the update objects
                // only, through uncomparedValues. A comparison that the code joins from a separate
                // literal is not seen, and such a statement needs an entry in the list.
                if (!writes.match(sql).hasMatch() || upper.contains(QLatin1String(":OLD_")) ||
                    upper.contains(QLatin1String("RDB$RECORD_VERSION")))
                    continue;
                // The path is relative to the source root so that the text matches the listed keys
                // on any machine. Both values go in through one arg call, which fills the places
                // in a single pass, so a %1 inside a statement stays as written.
                found << QStringLiteral("%1: %2").arg(sourceRoot.relativeFilePath(path), sql);
            }
        }
    }
    // The walk's order may differ between machines; sorted, the failure text does not.
    found.sort();
    return found;
}

// The statements written by hand that do not compare, each with the reason it cannot lose
// an edit.
const std::map<QString, QString>& runByHandWithoutCompare()
{
    // Keys must equal the text uncomparedStatements builds, letter for letter: path, colon, blank,
    // then the joined literal with single blanks. Placeholders stay unfilled, so "DELETE FROM %1
    // WHERE USERID = :USERID" covers whatever tables the code puts in. One entry also covers the
    // same statement written twice in a file. The reason is for the reader; the test looks at the
    // key alone. Of two entries with the same key the map keeps one without a word.
    static const std::map<QString, QString> listed{
        {"core/organisation/TdmBatallion.cpp: UPDATE DISTRICT SET BATALLION_ID = :BATALLION_ID "
         "WHERE DISTRICT_ID = :DISTRICT_ID",
         "the battalion's member list: writes the link alone, never a value a user typed into "
         "the district"},
        {"core/organisation/TdmBatallion.cpp: UPDATE STATION SET DISTRICT = 0 WHERE FDID = :FDID "
         "AND DISTRICT = :DISTRICT",
         "a district deleted lets go of its stations: only the link to the row that goes"},
        {"core/organisation/TdmBatallion.cpp: UPDATE STATION SET DISTRICT = :DISTRICT WHERE FDID "
         "= :FDID AND COMPANYID = :COMPANYID",
         "the district's member list: writes the link alone"},
        {"core/security/TdmOrvaneSecurity.cpp: DELETE FROM %1 WHERE USERID = :USERID",
         "an account's delete: runs after its departments and modules were compared as read and "
         "its rules checked, in the transaction that deletes its row compared"},
        {"core/security/TdmOrvaneSecurity.cpp: DELETE FROM OVFDID WHERE USERID = :USERID",
         "an account's save rewrites its departments after they were compared as read, the "
         "account row locked by its compared modify"},
        {"core/security/TdmOrvaneSecurity.cpp: DELETE FROM OVMODULES WHERE USERID = :USERID",
         "an account's save rewrites its modules after they were compared as read, the account "
         "row locked by its compared modify"},
        {"core/sysdefaults/SystemUtilities.cpp: DELETE FROM APPARATUSRESPONSE WHERE APPARATUSID "
         "IS NULL OR TRIM(APPARATUSID) = ''",
         "a repair utility run by an administrator on rows no window can show or edit"},
        {"core/sysdefaults/SystemUtilities.cpp: UPDATE FIRE_INCIDENT_MASTER SET INCIDENTNO = "
         ":NEWNO WHERE INCIDENTNO = :OLDNO",
         "a renumbering utility run by an administrator: writes the number alone, every value a "
         "user typed stays"},
        {"core/sysdefaults/SystemUtilities.cpp: UPDATE FIRE_INCIDENT_MASTER SET USERID = 1 WHERE "
         "USERID IS NULL",
         "a repair utility: gives rows without an owner one, no typed value is written"},
        {"core/sysdefaults/TdmSystemDefaults.cpp: UPDATE NFIRSCONTROL SET KEYVALUE = :KEYVALUE "
         "WHERE ID = :ID AND KEYNAME = :KEYNAME",
         "the export control values, kept by the program itself and never typed"},
        {"core/sysdefaults/TdmSystemDefaults.cpp: UPDATE SYSTEM SET DISPLAYLOGO = :DISPLAYLOGO",
         "a setting of the installation's one SYSTEM row, written alone as one click sets it"},
        {"core/sysdefaults/TdmSystemDefaults.cpp: UPDATE SYSTEM SET %1 WHERE %2",
         "the FDID goes over its value as read (the code joins the comparison); the incident "
         "number typed goes over the counter under the counter's lock, as a draw does"},
        {"incidents/apparatus/TdmApparatusResponse.cpp: DELETE FROM APPARATUSACTION WHERE ID = "
         ":ID",
         "runs only within an incident's delete, after the incident with every row it cascades "
         "to was locked as read"},
        {"incidents/apparatus/TdmApparatusResponse.cpp: DELETE FROM APPARATUSRESPONSE WHERE ID = "
         ":ID",
         "runs only within an incident's delete, after the incident was locked as read"},
        {"incidents/apparatus/TdmApparatusResponse.cpp: DELETE FROM PERSONNELRESPONSE WHERE ID = "
         ":ID",
         "runs only within an incident's delete, after the incident was locked as read"},
        {"incidents/audit/IncidentVerified.cpp: DELETE FROM INCIDENTVERIFIED WHERE ID = :ID",
         "the verification mark, written by the auditor and never by a user"},
        {"incidents/audit/IncidentVerifiedBatch.cpp: DELETE FROM INCIDENTVERIFIED WHERE ID IN (%1)",
         "the verification marks of the exposures a batch audit failed, written by the auditor "
         "and never by a user"},
        {"incidents/data/IncidentCounter.cpp: UPDATE SYSTEM SET INCIDENTNO = :INCIDENTNO",
         "the incident counter, advanced in a transaction that holds the row"},
        {"prevention/investigations/TdmInvestigation.cpp: DELETE FROM INVESTIGATION WHERE ID = "
         ":ID AND INVESTIGATIONID = :INVESTIGATIONID",
         "runs after the investigations listed, with every row they cascade to, were locked as "
         "read"},
        {"prevention/investigations/TdmInvPersonnel.cpp: DELETE FROM INVPERSONNEL",
         "the text goes on with the comparison of every value as read (the code joins it)"},
        {"prevention/investigations/TdmInvPersonnel.cpp: UPDATE INVPERSONNEL SET OTHERPERSON = "
         ":POSITIONTITLE, DATEASSIGNED = :DATEASSIGNED, PERSONTYPE = :PERSONTYPE, NAME_ID = "
         ":NAME_ID",
         "the text goes on with the comparison of every value as read (the code joins it)"},
        {"prevention/occupancy/TdmOccupancy.cpp: DELETE FROM PERMITS_LIST WHERE PERMITID = "
         ":PERMITID",
         "the lines of a permit being inserted, dropped by its Cancel: no other workstation "
         "reaches a permit not yet stored"},
        {"services/equipment/EquipmentView.cpp: DELETE FROM %1 WHERE %2",
         "an update object's statement, written with the comparison of every column (the update "
         "objects' sweep reads it)"},
        {"services/equipment/EquipmentView.cpp: UPDATE %1 SET %2 WHERE %3",
         "an update object's statement, written with the comparison of every column"},
        {"services/hydrantupkeep/HydrantMerge.cpp: UPDATE %1 SET HYDRANT_ID = :MAIN_ID WHERE "
         "HYDRANT_ID = :SECONDARY_ID",
         "a merge moves the secondary hydrant's rows to the main one: only the link is written, "
         "every value as another workstation left it"},
        {"core/userdefined/TfmEditLabels.cpp: UPDATE USER_DEF_FIELDS SET %1 WHERE LABEL_ID = "
         ":LABEL_ID",
         "the labels of the user-defined fields, kept by an administrator alone: written "
         "whole by the one window that edits them"},
    };
    return listed;
}

// "PROCEDURE NAME: STATEMENT" or "TRIGGER NAME: STATEMENT" for every DELETE and UPDATE the
// database's own procedures and triggers hold, its blanks made single blanks.
QStringList databaseStatements(Database& db)
{
    // Takes the statement from its verb up to the next semicolon, across line breaks, which is
    // where procedure code ends it. The semicolon itself is not part of the text.
    static const QRegularExpression writes(
        QStringLiteral("\\b(DELETE\\s+FROM\\b|UPDATE\\s+\\w+\\s+SET\\b)[^;]*"),
        QRegularExpression::CaseInsensitiveOption);
    // A block comment may span lines, so the dot matches line breaks too, and the lazy quantifier
    // stops at the first closing mark. The line comment uses [^\n]* because a dot would, under
    // that option, run on to the end of the source.
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Source text keeps its own line breaks and indentation; reducing them to one blank lets the
    // keys of runByTheDatabase be written on one line and survive a change of layout.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList found;
    // Each pair holds the word that opens the result and the query for that kind's names and
    // sources. A system flag of 0 or null marks what the database's own schema defines, so
    // Firebird's system objects are left out.
    for (const auto& [kind, sql] :
         {std::pair{"PROCEDURE", "SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM "
                                 "RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
          std::pair{"TRIGGER", "SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_SOURCE FROM "
                               "RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"}}) {
        // Reads from the database passed in, so the procedures and triggers checked are those the
        // test database was built with.
        Query sources(db.name(), QString::fromLatin1(sql));
        sources.open();
        for (int r = 0; r < sources.recordCount(); ++r) {
            QString source = sources.valueAt(r, 1).toString();
            // Comments go before the search: a statement that is commented out must not be listed,
            // and a semicolon inside a comment would cut a real statement short.
            source.remove(comments);
            // Each round takes one match. A delete broken over two lines in DELETETRAINING comes
            // out as "PROCEDURE DELETETRAINING: DELETE FROM TRAINING WHERE COURSEID = :COURSEID".
            for (auto it = writes.globalMatch(source); it.hasNext();)
                found << QStringLiteral("%1 %2: %3")
                             .arg(QLatin1String(kind), sources.valueAt(r, 0).toString(),
                                  it.next()
                                      .captured(0)
                                      .replace(blanks, QStringLiteral(" "))
                                      .trimmed());
        }
    }
    // Groups the procedures before the triggers and gives failures a steady order.
    found.sort();
    return found;
}

// The statements of the database's procedures and triggers, each with the reason it cannot
// lose an edit.
const std::map<QString, QString>& runByTheDatabase()
{
    // Keys must equal what databaseStatements builds: kind, name, colon and the statement without
    // its semicolon. Identical statements within one procedure share an entry, while the same
    // statement in another procedure needs its own, because the name is part of the key. "NOT
    // COMPARED" at the head of a reason is a mark for the reader; the test treats those entries
    // like the others.
    static const std::map<QString, QString> listed{
        {"PROCEDURE DELETETRAINING: DELETE FROM TRAINING WHERE COURSEID = :COURSEID",
         "called only by a course's delete, after the course with its four lists was locked as "
         "read"},
        {"PROCEDURE DELETETRAINING: DELETE FROM TRAINING_ATTENDANCE WHERE COURSEID = :COURSEID",
         "called only by a course's delete, after the course with its four lists was locked as "
         "read"},
        {"PROCEDURE DELETETRAINING: DELETE FROM TRAINING_COMPANY WHERE COURSEID = :COURSEID",
         "called only by a course's delete, after the course with its four lists was locked as "
         "read"},
        {"PROCEDURE DELETETRAINING: DELETE FROM TRAINING_DETAILS WHERE COURSEID = :COURSEID",
         "called only by a course's delete, after the course with its four lists was locked as "
         "read"},
        {"PROCEDURE DELETETRAINING: DELETE FROM TRAINING_TRAINER WHERE COURSEID = :COURSEID",
         "called only by a course's delete, after the course with its four lists was locked as "
         "read"},
        {"PROCEDURE DELETE_HYDRANT_TESTS: DELETE FROM HYDRANT_TESTS WHERE HYDRANT_ID = :HYDRANT_ID",
         "NOT COMPARED: the flow-test component's delete of every test of a hydrant goes by the "
         "hydrant's key; no window calls it (the hydrant's delete takes its tests as read)"},
        {"PROCEDURE DELETE_HYDRANT_TESTS: DELETE FROM HYDRANT_TEST_DATA WHERE HYDRANT_TEST_ID = "
         ":TEST_ID",
         "NOT COMPARED: the flow-test component's delete of every test of a hydrant goes by the "
         "hydrant's key; no window calls it (the hydrant's delete takes its tests as read)"},
        {"PROCEDURE DELETE_HYDRANT_TESTS: DELETE FROM PSI_FLOW WHERE HYDRANT_TEST_ID = :TEST_ID",
         "NOT COMPARED: the flow-test component's delete of every test of a hydrant goes by the "
         "hydrant's key; no window calls it (the hydrant's delete takes its tests as read)"},
        {"PROCEDURE DELETE_INVESTIGATIONTEXTS: DELETE FROM SYSTEMREMARKS S WHERE S.REMARKID IN "
         "(SELECT R.REMARKID FROM INVPEOPLEREMARKS R WHERE R.INVESTIGATIONID = :INVESTIGATIONID)",
         "called only by an investigation's delete, after the investigations listed were locked as "
         "read"},
        {"PROCEDURE DELETE_INVESTIGATIONTEXTS: DELETE FROM SYSTEMREMARKS S WHERE S.REMARKID IN "
         "(SELECT R.REMARKID FROM INVPERSREMARKS R WHERE R.INVESTIGATIONID = :INVESTIGATIONID)",
         "called only by an investigation's delete, after the investigations listed were locked as "
         "read"},
        {"PROCEDURE DELETE_INVESTIGATIONTEXTS: DELETE FROM SYSTEMREMARKS S WHERE S.REMARKID IN "
         "(SELECT R.REMARKID FROM INVREMARKS R WHERE R.INVESTIGATIONID = :INVESTIGATIONID)",
         "called only by an investigation's delete, after the investigations listed were locked as "
         "read"},
        {"PROCEDURE DELETE_INVPERSONTEXTS: DELETE FROM SYSTEMREMARKS S WHERE S.REMARKID IN (SELECT "
         "R.REMARKID FROM INVPEOPLEREMARKS R WHERE R.INVESTIGATIONID = :INVESTIGATIONID AND "
         "R.PERSONID = :PERSONID)",
         "called only within a person's delete, whose compared statement follows in the same "
         "transaction: a person changed meanwhile fails it and rolls the texts back"},
        {"PROCEDURE DELETE_INVPERSONTEXTS: DELETE FROM SYSTEMREMARKS S WHERE S.REMARKID IN (SELECT "
         "R.REMARKID FROM INVPERSREMARKS R WHERE R.INVESTIGATIONID = :INVESTIGATIONID AND "
         "R.INVPERSNO = :INVPERSNO)",
         "called only within a person's delete, whose compared statement follows in the same "
         "transaction: a person changed meanwhile fails it and rolls the texts back"},
        {"PROCEDURE DELETE_ROSTER: DELETE FROM ROSTER WHERE FDID = TRIM(:FDID) AND ROSTER_DATE >= "
         ":DAY_START AND ROSTER_DATE < DATEADD(1 DAY TO :DAY_START)",
         "NOT COMPARED: a roster build or clear replaces a day's rosters of the department as the "
         "administrator chose, by the day and department alone; members typed into a roster of "
         "that day meanwhile go with it"},
        {"PROCEDURE INCIDENT_SEARCH_MODULES_CHANGED: UPDATE INCIDENT_SEARCH SET HAS_ARSON = :A, "
         "HAS_HAZMAT = :H, HAS_APPARATUS = :AP, HAS_PERSONNEL = :P, HAS_EMS = :E WHERE ID = :ID "
         "AND (HAS_ARSON <> :A OR HAS_HAZMAT <> :H OR HAS_APPARATUS <> :AP OR HAS_PERSONNEL <> :P "
         "OR HAS_EMS <> :E)",
         "the search table, kept by the database itself from the incident rows and never typed"},
        {"PROCEDURE LIBRARY_ORDER_ITEM: DELETE FROM LIBRARY_NAME_ORDER WHERE KIND = :KIND AND "
         "PUBLICATION_ID = :PUBLICATION_ID PLAN (LIBRARY_NAME_ORDER INDEX "
         "(IX_LIBRARY_NAME_ORDER_ITEM))",
         "the library's sort rows, kept by the database itself from the item's authors and "
         "publishers"},
        {"PROCEDURE PROCESS_FIRECODES: UPDATE FIRECODES SET DESCRIPTION = :DESCRIPTION WHERE "
         "TITLE_ID = :ID AND CODE = :CODE",
         "the exchange file's import: a code's description is replaced by the file's, as the "
         "import is asked to do"},
        {"PROCEDURE RENUMBER_INCIDENT_COPIES: UPDATE CIVILIAN_CASUALTY SET INCIDENTNO = :NEWNO "
         "WHERE INCIDENTNO = :OLDNO",
         "a renumbering writes the copy of the incident number alone, in the transaction that "
         "renumbers the master row compared"},
        {"PROCEDURE RENUMBER_INCIDENT_COPIES: UPDATE FIRESPECIFICS SET INCIDENTNO = :NEWNO WHERE "
         "INCIDENTNO = :OLDNO",
         "a renumbering writes the copy of the incident number alone, in the transaction that "
         "renumbers the master row compared"},
        {"PROCEDURE RENUMBER_INCIDENT_COPIES: UPDATE FIRESTRUCTURE SET INCIDENTNO = :NEWNO WHERE "
         "INCIDENTNO = :OLDNO",
         "a renumbering writes the copy of the incident number alone, in the transaction that "
         "renumbers the master row compared"},
        {"PROCEDURE RENUMBER_INCIDENT_COPIES: UPDATE INCIDENT_AUDIT_TRAIL SET INCIDENTNO = :NEWNO "
         "WHERE INCIDENTNO = :OLDNO",
         "a renumbering writes the copy of the incident number alone, in the transaction that "
         "renumbers the master row compared"},
        {"PROCEDURE RENUMBER_INCIDENT_COPIES: UPDATE SERVICE_CASUALTY_INCIDENT SET INCIDENTNO = "
         ":NEWNO WHERE INCIDENTNO = :OLDNO",
         "a renumbering writes the copy of the incident number alone, in the transaction that "
         "renumbers the master row compared"},
        {"PROCEDURE ROSTER_TIME_STAMP: UPDATE ROSTER SET LAST_UPDATED = CURRENT_TIMESTAMP WHERE "
         "ROSTER_ID = :ROSTER_ID",
         "the roster's time of last change, written by the program and never typed"},
        {"TRIGGER EQUIPMENT_LOCATION_TEXT: UPDATE EQUIPMENT SET LOCATION_DESCRIPTION = "
         "TRIM(NEW.LOCATION_DESCRIPTION) WHERE EQUIPMENT_LOCATION_ID = NEW.EQUIPMENT_LOCATION_ID",
         "the equipment's copy of its location's text, which no window types"},
        {"TRIGGER EQUIPMENT_TYPE_TEXT: UPDATE EQUIPMENT SET EQUIPMENT_TYPE_CODE = "
         "EQUIPMENT_TYPE_CODE WHERE EQUIPMENT_TYPE_CODE = :CODE AND TYPE_CODE = :KIND",
         "rewrites the equipment rows of a code so their copy of its text is read anew; no typed "
         "value is written"},
        {"TRIGGER EQUIPMENT_TYPE_TEXT: UPDATE EQUIPMENT SET EQUIPMENT_TYPE_CODE = "
         "EQUIPMENT_TYPE_CODE WHERE EQUIPMENT_TYPE_CODE = OLD.CODE AND TYPE_CODE = :KIND",
         "rewrites the equipment rows of a code so their copy of its text is read anew; no typed "
         "value is written"},
        {"TRIGGER INCIDENT_SEARCH_AT_COMMIT: DELETE FROM INCIDENT_SEARCH_NEW",
         "the search table, kept by the database itself from the incident rows and never typed"},
        {"TRIGGER INCIDENT_SEARCH_FROM_ALARM: UPDATE INCIDENT_SEARCH SET ALARMDATE = NEW.ALARMDATE "
         "WHERE ID = NEW.ID",
         "the search table, kept by the database itself from the incident rows and never typed"},
        {"TRIGGER INCIDENT_SEARCH_FROM_ALARM: UPDATE INCIDENT_SEARCH SET ALARMDATE = NULL WHERE ID "
         "= OLD.ID",
         "the search table, kept by the database itself from the incident rows and never typed"},
        {"TRIGGER INCIDENT_SEARCH_FROM_BASE: UPDATE INCIDENT_SEARCH_NEW SET ID = NEW.ID WHERE ID = "
         "OLD.ID",
         "the search table, kept by the database itself from the incident rows and never typed"},
        {"TRIGGER INCIDENT_SEARCH_FROM_LOCATION: UPDATE INCIDENT_SEARCH SET STREET_NAME = NULL "
         "WHERE LOCATION_ID = OLD.LOCATION_ID",
         "the search table, kept by the database itself from the incident rows and never typed"},
        {"TRIGGER INCIDENT_SEARCH_FROM_LOCATION: UPDATE INCIDENT_SEARCH SET STREET_NAME = "
         "UPPER(NEW.STREET_NAME) WHERE LOCATION_ID = NEW.LOCATION_ID",
         "the search table, kept by the database itself from the incident rows and never typed"},
        {"TRIGGER LIBRARY_PUBLICATIONS_NAMES: DELETE FROM LIBRARY_NAME_ORDER WHERE PUBLICATION_ID "
         "= OLD.PUBLICATION_ID",
         "the library's sort rows, kept by the database itself from the item's authors and "
         "publishers"},
    };
    return listed;
}

// The statements that must find their row by the key alone, each with its reason.
const std::map<QString, QString>& allowedByKey()
{
    // Empty, so every statement noteOffenders collects fails the test. An entry's key would have
    // the form noteOffenders writes, "owner.dataset modify" or "owner.dataset delete", and would
    // have to go again once that statement compares its values, or it is reported as stale.
    static const std::map<QString, QString> allowed{};
    return allowed;
}

} // namespace

// Checks the rule from three sides: the update objects alive in built modules and windows, the
// literals of the sources, and the code stored in the database. Two further tests guard the first
// sweep: one proves uncomparedValues on small statements, the other that no data module is missing
// from the list being built. Qt Test runs the private slots in the order declared and takes a slot
// ending in _data as the rows for the slot it is named after.
class UpdateStatementsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; the settings and the database made here are shared by all
    // the tests.
    void initTestCase();
    void cleanupTestCase();

    void uncomparedValuesAreFound_data();
    void uncomparedValuesAreFound();
    void everyDataModuleIsBuilt();
    void everyModifyAndDeleteComparesTheRowAsRead();
    void everyDescribedModifyAndDeleteReadsEveryColumn();
    void everyStatementRunByHandComparesOrIsListed();
    void everyStatementOfTheDatabaseIsListed();

private:
    // "<module or window>.<dataset> modify|delete: <values>", one line per statement.
    void noteOffenders(const QString& owner, const std::vector<const UpdateSql*>& before);

    // Held by pointer because it may only be made once PrepareApplication has run, and is let go
    // in cleanupTestCase rather than with the test object.
    std::unique_ptr<test::TestSettings> settings;
    // The database the modules and windows are built on; its procedures and triggers are read by
    // everyStatementOfTheDatabaseIsListed.
    std::unique_ptr<test::TestDatabase> tdb;
    // Statement to the values it leaves uncompared, gathered by noteOffenders over all modules and
    // windows and judged once at the end, so that one run shows every offender.
    std::map<QString, QString> offenders;
    // Dataset name joined with SQL text of the offenders already noted. It lives as long as the
    // test object, since the same module can be built again by many windows.
    QSet<QString> reported;
};

void UpdateStatementsTest::initTestCase()
{
    PrepareApplication();
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
}

// Lets go in the reverse of the order initTestCase used: the database first, then the settings it
// was made under.
void UpdateStatementsTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

// Each row gives the three statements of an update object and the values that its modify and its
// delete are expected to leave uncompared.
void UpdateStatementsTest::uncomparedValuesAreFound_data()
{
    QTest::addColumn<QString>("modify");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("modifyLeaves");
    QTest::addColumn<QStringList>("deleteLeaves");

    // Compares the key and nothing else, so every written value other than ID is left over in the
    // rows that use it.
    const QString byKey = QStringLiteral("DELETE FROM T WHERE ID = :OLD_ID");
    // The SET writes NAME and FEE while the WHERE compares ID alone. The delete is measured
    // against the same modify and so leaves the same two, in sorted order.
    QTest::newRow("the key alone")
        << QStringLiteral("UPDATE T SET NAME = :NAME, FEE = :FEE WHERE ID = :OLD_ID") << byKey
        << QString() << QStringList{QStringLiteral("FEE"), QStringLiteral("NAME")}
        << QStringList{QStringLiteral("FEE"), QStringLiteral("NAME")};
    // Here the statements come from UpdateSql itself, described by table, key and columns.
    // Expecting nothing left over ties the check to the text describe really writes: if that text
    // stopped comparing a column, this row would fail.
    UpdateSql written;
    written.describe({QStringLiteral("T"),
                      {QStringLiteral("ID")},
                      {QStringLiteral("NAME"), QStringLiteral("FEE")}});
    QTest::newRow("written from the columns")
        << written.modifySql << written.deleteSql << written.insertSql << QStringList()
        << QStringList();
    // The column is TITLE but its parameter is POSITION: the match goes by parameter name. The row
    // also mixes letter case and breaks the WHERE over two lines. The modify compares POSITION and
    // leaves nothing; the delete compares ID and leaves POSITION.
    QTest::newRow("a value under another name")
        << QStringLiteral("update T set TITLE = :POSITION where ID = :OLD_ID and\n"
                          "TITLE is not distinct from :old_POSITION")
        << QStringLiteral("delete from T where ID = :OLD_ID") << QString() << QStringList()
        << QStringList{QStringLiteral("POSITION")};
    // A blank modify leaves nothing itself, and the delete falls back on the insert: written {ID,
    // NAME} less compared {ID} leaves NAME.
    QTest::newRow("a delete without a modify")
        << QString() << byKey << QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)")
        << QStringList() << QStringList{QStringLiteral("NAME")};
}

// Needs no database row: the statements are put straight into an update object and only their text
// is read.
void UpdateStatementsTest::uncomparedValuesAreFound()
{
    QFETCH(QString, modify);
    QFETCH(QString, remove);
    QFETCH(QString, insert);
    UpdateSql updates;
    updates.modifySql = modify;
    updates.deleteSql = remove;
    updates.insertSql = insert;
    // QTEST compares the result with the current row's column of that name, order included.
    QTEST(uncomparedValues(updates, UpdateKind::Modify), "modifyLeaves");
    QTEST(uncomparedValues(updates, UpdateKind::Delete), "deleteLeaves");
}

// The sweep of update objects reads only what dataModules() builds, so a data module left out of
// that list would go unchecked. This compares the list with the classes found in the headers; no
// module is made here. A class missing on either side, or listed twice, fails it.
void UpdateStatementsTest::everyDataModuleIsBuilt()
{
    QStringList built;
    for (const ModuleMaker& module : dataModules())
        built << QString::fromLatin1(module.name);
    // dataModules() is in building order, whereas the list from the sources is sorted by name.
    built.sort();
    QCOMPARE(built, dataModuleClasses(test::sourceRoot()));
}

// Reads the update objects that came alive since the caller took "before" and notes those that
// leave values uncompared. It has to run while the owner still exists, because freed objects are
// no longer among those alive.
void UpdateStatementsTest::noteOffenders(const QString& owner,
                                         const std::vector<const UpdateSql*>& before)
{
    // Finds the table after the first UPDATE or FROM, which serves both "UPDATE STATION SET" and
    // "DELETE FROM STATION".
    static const QRegularExpression table(QStringLiteral("(?:UPDATE|FROM)\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The dataset that writes through the statements names them; the statements a handler
    // runs (onUpdateRecord) are named by their table.
    QHash<const UpdateSql*, QString> datasets;
    // Looks the link up from the dataset's side, since the update object does not name its dataset
    // here. If several datasets share one update object, the last one met gives the name.
    for (const Query* query : Query::alive())
        if (query->updateObject())
            datasets.insert(query->updateObject(), query->objectName());
    for (const UpdateSql* updates : UpdateSql::alive()) {
        // Alive before this owner was built, so it belongs to an earlier one and must not be
        // reported under this name.
        if (std::find(before.begin(), before.end(), updates) != before.end())
            continue;
        // Inserts are not checked: they change no existing row.
        for (const UpdateKind kind : {UpdateKind::Modify, UpdateKind::Delete}) {
            const QString& sql = updates->sqlFor(kind);
            // Blank for a kind the object does not have; uncomparedValues then returns nothing and
            // the round ends below.
            const QStringList left = uncomparedValues(*updates, kind);
            // An object without a dataset gets its table in brackets, for example "(STATION)".
            const QString name = datasets.value(
                updates, QStringLiteral("(%1)").arg(table.match(sql).captured(1).toUpper()));
            // A module that a window makes is named once, by the first that made it.
            const QString text = name + sql;
            // Sound statements are passed over without being remembered. The SQL is part of the
            // remembered text, so a dataset of the same name with a different statement is still
            // reported.
            if (left.isEmpty() || reported.contains(text))
                continue;
            reported << text;
            const QString statement =
                QStringLiteral("%1.%2 %3")
                    .arg(owner, name,
                         kind == UpdateKind::Delete ? QStringLiteral("delete")
                                                    : QStringLiteral("modify"));
            // emplace keeps the first entry if the same owner, dataset name and kind come up again
            // with other SQL.
            offenders.emplace(statement, left.join(QStringLiteral(", ")));
        }
    }
}

// Modules are built first and windows after them. An offender that lives in a data module is thus
// reported under the module, and the windows that build the same module again add nothing.
void UpdateStatementsTest::everyModifyAndDeleteComparesTheRowAsRead()
{
    // Declared ahead of everything built below, so the answerer stays in place until the last
    // module and window are gone.
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    {
        // Built in order and freed in reverse, as a program run frees them.
        std::vector<std::shared_ptr<void>> keep;
        // A maker is handed the modules built so far, so it can rely only on those that come
        // earlier in dataModules().
        for (const ModuleMaker& module : dataModules()) {
            // Taken anew for each module, because the earlier ones stay alive and their update
            // objects would otherwise be counted to this one.
            const std::vector<const UpdateSql*> before = UpdateSql::alive();
            try {
                keep.push_back(module.make(keep));
            } catch (const std::exception& e) {
                // Ends the test at once: going on would leave this module's statements unread
                // while the rest seemed fine.
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(module.name),
                                                              QString::fromUtf8(e.what()))));
            }
            noteOffenders(QString::fromLatin1(module.name), before);
        }
        // Popped one by one from the back because the order in which a vector destroys its
        // elements is not one to rely on.
        while (!keep.empty())
            keep.pop_back();
    }
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i) {
        // Taken before the window opens, so the data modules it makes on the way count as its own.
        // The window goes at the end of the round, before the next one is opened.
        const std::vector<const UpdateSql*> before = UpdateSql::alive();
        test::OpenedWindow opened = test::openShown(i);
        // Events run until no modal window is pending, so the statements are read after the
        // opening has finished.
        QTRY_VERIFY(!test::ModalDriver::pending());
        noteOffenders(windows.at(i).name, before);
    }

    // Offenders without an entry in allowedByKey, each with the values it leaves, as in "leaves
    // FEE, NAME".
    QStringList unexpected;
    for (const auto& [statement, left] : offenders)
        if (!allowedByKey().count(statement))
            unexpected << QStringLiteral("%1 leaves %2").arg(statement, left);
    // Entries whose statement is no longer an offender. Reporting them keeps the list from
    // silently excusing the same statement if it turns up again.
    QStringList stale;
    for (const auto& [statement, reason] : allowedByKey())
        if (!offenders.count(statement))
            stale << statement;
    // QVERIFY2 returns on failure, so the stale entries are shown only once there is no unexpected
    // statement left.
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("Statements that find their row by the key alone:\n") +
                        unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("Allowed but no longer by key alone:\n") +
                                         stale.join(QLatin1Char('\n'))));
}

// A modify or delete written from a description compares every column of the table as
// read: a dataset that writes through one reads them all, or its statements could not be
// bound.
void UpdateStatementsTest::everyDescribedModifyAndDeleteReadsEveryColumn()
{
    // Kept for the whole visit, as the program's datasets are opened below.
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    QStringList lacking;
    // Counts the statements looked at, so that a visit which met no described update object fails
    // instead of passing with an empty list.
    int checked = 0;
    // The visitor calls back with the name of the current owner, and each call looks at all
    // queries alive at that moment, not just those of the owner.
    QVERIFY(test::visitProgramDatasets([&](const QString& owner) {
        for (const Query* query : Query::alive()) {
            const UpdateSql* updates = query->updateObject();
            // Closed queries are passed over, as are those with no update object and those whose
            // statements were written by hand, which have no description.
            if (!query->isOpen() || !updates || !updates->description())
                continue;
            for (const UpdateKind kind : {UpdateKind::Modify, UpdateKind::Delete}) {
                const QString& sql = updates->sqlFor(kind);
                // A kind the object has no statement for is neither checked nor counted.
                if (sql.trimmed().isEmpty())
                    continue;
                ++checked;
                // A modify's new values (its SET) are no values as read, whatever their name.
                for (const QString& column : sorted(paramsOf(splitAtWhere(sql).second).asRead))
                    if (!query->findField(column)) {
                        // The WHERE asks for a value the dataset did not read: ":OLD_FEE" can be
                        // answered only if the query has a field FEE.
                        const QString line =
                            QStringLiteral("%1.%2 %3 lacks %4")
                                .arg(owner, query->name(),
                                     kind == UpdateKind::Delete ? QStringLiteral("delete")
                                                                : QStringLiteral("modify"),
                                     column);
                        // A dataset can be met more than once under the same owner; the line is
                        // kept once.
                        if (!lacking.contains(line))
                            lacking << line;
                    }
            }
        }
    }));
    // Checked before the result, since an empty "lacking" means nothing if no statement was read.
    QVERIFY(checked > 0);
    QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join(QLatin1Char('\n'))));
}

// Holds the sources and the list equal in both directions. A reworded statement counts twice, as
// an unlisted one in its new wording and as a stale entry in its old, so its key has to be changed
// along with the code and its reason read again.
void UpdateStatementsTest::everyStatementRunByHandComparesOrIsListed()
{
    const QStringList found = uncomparedStatements(test::sourceRoot());
    QVERIFY(!found.isEmpty()); // the sweep reads the sources
    QStringList unexpected;
    for (const QString& statement : found)
        if (!runByHandWithoutCompare().count(statement))
            unexpected << statement;
    // An entry left behind after its statement was removed or given a comparison would excuse the
    // old form if it came back.
    QStringList stale;
    for (const auto& [statement, reason] : runByHandWithoutCompare())
        if (!found.contains(statement))
            stale << statement;
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("Statements that neither compare nor say why:\n") +
                        unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("Listed but no longer written so:\n") +
                                         stale.join(QLatin1Char('\n'))));
}

// Works like the sweep of the sources, with one difference: comparing as read does not exempt a
// statement here, so every DELETE and UPDATE found needs an entry.
void UpdateStatementsTest::everyStatementOfTheDatabaseIsListed()
{
    const QStringList found = databaseStatements(tdb->db());
    // A statement known to exist has to be found first. This shows that the query, the removal of
    // comments and the pattern work, and that keys come out in the form the list uses.
    QVERIFY(found.contains(QStringLiteral(
        "PROCEDURE DELETETRAINING: DELETE FROM TRAINING WHERE COURSEID = :COURSEID")));
    QStringList unexpected;
    for (const QString& statement : found)
        if (!runByTheDatabase().count(statement))
            unexpected << statement;
    // Catches entries whose procedure or trigger was dropped, renamed or reworded in the schema.
    QStringList stale;
    for (const auto& [statement, reason] : runByTheDatabase())
        if (!found.contains(statement))
            stale << statement;
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("Statements of the database that say not why they lose "
                                       "no edit:\n") +
                        unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("Listed but no longer in the database:\n") +
                                         stale.join(QLatin1Char('\n'))));
}

FIRE_TEST_MAIN(UpdateStatementsTest)
#include "tst_updatestatements.moc"
