/*
 * Sets up the queries through which the code book windows read and write code sets, chapters and
 * violation codes. Chapters and codes are rows of one table: a chapter is a row whose CLASS is
 * '0', and a code carries its chapter's CODE in CLASS. The constructor defines the queries and
 * makes them editable; the windows set parameters, open them and post. The counts and row locks
 * serve the deletes, which count what a chapter or set holds, lock its row and count again before
 * removing it.
 */
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"

#include "core/util/MoneyColumns.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/RowLock.h"
#include "prevention/codebook/InspectionCodeTable.h"

namespace fire {

TdmInspectionViolationCodes_Editor* dmInspectionViolationCodes_Editor = nullptr;

namespace {

// CLASS is text everywhere: a chapter such as "1A" must not be read as a number.
const QString chapterRows =
    QStringLiteral("SELECT * FROM INSPECTIONCODES\nWHERE (CATEGORY = 'VIOLATION')  AND \n"
                   "(CLASS = '0' ) AND (CODESOURCEID = :CODESOURCEID)\nORDER BY CODE;");
// CLASS is not part of the table's key, so it narrows the search: a code of the same set filed
// under another chapter gives no row.
const QString oneCodeRow = QStringLiteral("SELECT * FROM INSPECTIONCODES\n"
                                          "WHERE ( CATEGORY = :CATEGORY ) AND\n"
                                          "               ( CLASS = :CLASS )  AND\n"
                                          "               ( CODE = :CODE) AND\n"
                                          "               ( CODESOURCEID = :CODESOURCEID );");

// A code book row is found by its key as read, so a row keeps its place when edited, and
// by every other value as read, so a change another workstation saved is not written over.
void codeBookStatements(UpdateSql& updates)
{
    updates.describe(InspectionCodeTable::Edited());
}

} // namespace

TdmInspectionViolationCodes_Editor::TdmInspectionViolationCodes_Editor(QObject* parent)
    : QObject(parent)
{
    define(tqInspCodeSet, fireDatabase, "tqInspCodeSet",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM INSPECTIONCODESET ORDER BY CODE"));
    define(tqCodeHdg, fireDatabase, "tqCodeHdg", chapterRows);
    // The parameter named CODE is compared with CLASS, so it takes a chapter's code, not a
    // violation code: 9 reads the rows filed under chapter 9.
    define(tqViolationCodes, fireDatabase, "tqViolationCodes",
           QStringLiteral("SELECT * FROM INSPECTIONCODES\nWHERE (CATEGORY = 'VIOLATION') AND \n"
                          "( CLASS = :CODE ) AND (CODESOURCEID = :CODESOURCEID)\nORDER BY CODE;"));
    define(tqDetail, fireDatabase, "tqDetail", oneCodeRow);
    define(tqAddDetail, fireDatabase, "tqAddDetail", oneCodeRow);
    // The same rows as tqCodeHdg in a query of their own, so the chapter dialog can move and edit
    // without shifting the cursor that the code editor's chapter lookup uses.
    define(tqChapter, fireDatabase, "tqChapter", chapterRows);
    define(tqAddChapter, fireDatabase, "tqAddChapter", chapterRows);

    codeBookStatements(uCodeHdg);
    codeBookStatements(uViolationCodes);
    for (Query* chapters : {&tqCodeHdg, &tqChapter, &tqAddChapter})
        editable(*chapters, uCodeHdg);
    for (Query* codes : {&tqViolationCodes, &tqDetail, &tqAddDetail})
        editable(*codes, uViolationCodes);
    // The marking hangs on the opening because the windows close and reopen these queries whenever
    // the set, chapter or code changes.
    for (Query* rows :
         {&tqCodeHdg, &tqChapter, &tqAddChapter, &tqViolationCodes, &tqDetail, &tqAddDetail})
        rows->afterOpen = [](DataSet& opened) { MoneyColumns::mark(opened); };

    uInspCodeSet.describe({QStringLiteral("INSPECTIONCODESET"),
                           {QStringLiteral("CODE")},
                           {QStringLiteral("DESCRIPTION")}});
    editable(tqInspCodeSet, uInspCodeSet);
    tqInspCodeSet.setDisplayLabels({{"CODE", "Code"}, {"DESCRIPTION", "Description"}});

    for (Query* headings : {&tqCodeHdg, &tqChapter})
        headings->setDisplayLabels(
            {{"CODE", "Chapter"}, {"DESCRIPT", "Title"}, {"CODESOURCEID", "Code Source"}});
    tqViolationCodes.setDisplayLabels({{"CODE", "Code"}, {"DESCRIPT", "Details of Code"}});
}

TdmInspectionViolationCodes_Editor::~TdmInspectionViolationCodes_Editor()
{
    // An instance that is not the program-wide one leaves the pointer alone; the one it points to
    // clears it, so the next editor window makes a new module instead of using a destroyed one.
    if (dmInspectionViolationCodes_Editor == this)
        dmInspectionViolationCodes_Editor = nullptr;
}

// The statement must name its result N. A COUNT without GROUP BY gives one row even when nothing
// matches, so the answer is then 0 and needs no check for an empty result.
int TdmInspectionViolationCodes_Editor::count(const QString& sql,
                                              const QList<std::pair<QString, QString>>& values)
{
    Query rows(fireDatabase, sql);
    for (const auto& [name, value] : values)
        rows.paramByName(name).setAsString(value);
    rows.open();
    return integer(rows, "N");
}

// The chapter's own row has CLASS '0' and is therefore not counted, so a chapter without codes
// gives 0.
int TdmInspectionViolationCodes_Editor::CodesOfChapter(const QString& codeSet,
                                                       const QString& chapter)
{
    return count(QStringLiteral("SELECT COUNT(*) AS N FROM INSPECTIONCODES WHERE CATEGORY = "
                                "'VIOLATION' AND CLASS = :CLASS AND CODESOURCEID = :CODESOURCEID"),
                 {{QStringLiteral("CLASS"), chapter}, {QStringLiteral("CODESOURCEID"), codeSet}});
}

// The values follow the order of the columns: the chapter's code goes into CODE, while CLASS is
// '0' as for every chapter. Without a transaction around it the lock would not last until the
// delete.
void TdmInspectionViolationCodes_Editor::LockChapter(const QString& codeSet, const QString& chapter)
{
    RowLock::lockParent(fireDatabase, QStringLiteral("INSPECTIONCODES"),
                        {QStringLiteral("CATEGORY"), QStringLiteral("CLASS"),
                         QStringLiteral("CODE"), QStringLiteral("CODESOURCEID")},
                        {QStringLiteral("VIOLATION"), QStringLiteral("0"), chapter, codeSet});
}

void TdmInspectionViolationCodes_Editor::LockCodeSet(const QString& codeSet)
{
    RowLock::lockParent(fireDatabase, QStringLiteral("INSPECTIONCODESET"), {QStringLiteral("CODE")},
                        {codeSet});
}

// There is no condition on CATEGORY, so chapters and permit codes keep a set from being deleted
// just as violation codes do.
int TdmInspectionViolationCodes_Editor::RowsOfCodeSet(const QString& codeSet)
{
    return count(QStringLiteral("SELECT COUNT(*) AS N FROM INSPECTIONCODES WHERE CODESOURCEID = "
                                ":CODESOURCEID"),
                 {{QStringLiteral("CODESOURCEID"), codeSet}});
}

// The queries are left closed, and the caller opens those it needs. The two add queries are left
// out because the windows write CODESOURCEID into each new row themselves.
void TdmInspectionViolationCodes_Editor::SetCodeSource(const QString& codeSet)
{
    for (Query* query : {&tqDetail, &tqViolationCodes, &tqCodeHdg, &tqChapter}) {
        query->close();
        query->paramByName(QStringLiteral("CODESOURCEID")).setAsString(codeSet);
    }
}

} // namespace fire
