#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>
#include <utility>

namespace fire {

// The code book as its editor writes it: every code set, a set's chapters, a chapter's
// codes, one code, and the new code and chapter rows. Nothing is cached: each post and
// delete is written at once, so a database error reaches the user while the row keeps its
// state.
class TdmInspectionViolationCodes_Editor : public QObject {
    Q_OBJECT

public:
    explicit TdmInspectionViolationCodes_Editor(QObject* parent = nullptr);
    ~TdmInspectionViolationCodes_Editor() override;

    // Every code set, also one without a chapter yet, so that a new set can get its first.
    Query tqInspCodeSet;
    Query tqCodeHdg;
    Query tqViolationCodes;
    Query tqDetail;
    Query tqAddDetail;
    Query tqChapter;
    Query tqAddChapter;

    UpdateSql uCodeHdg;
    UpdateSql uViolationCodes;
    UpdateSql uInspCodeSet;

    // Violation codes filed under a chapter of a code set.
    int CodesOfChapter(const QString& codeSet, const QString& chapter);
    // Locks the chapter's row in the open transaction (waiting for a workstation saving a
    // code into it); raises "The record was changed or deleted by another user." when the
    // chapter is gone.
    // Locks the code set's row in the open transaction (a code saved into the set locks it
    // too); raises "The record was changed or deleted by another user." when it is gone.
    void LockCodeSet(const QString& codeSet);
    void LockChapter(const QString& codeSet, const QString& chapter);
    // Rows of any category the code book holds under a code set.
    int RowsOfCodeSet(const QString& codeSet);
    // Sets the code set of every query that reads one; closes them.
    void SetCodeSource(const QString& codeSet);

private:
    int count(const QString& sql, const QList<std::pair<QString, QString>>& values);
};

// The program-wide instance; set while an editor window that made it is open.
extern TdmInspectionViolationCodes_Editor* dmInspectionViolationCodes_Editor;

} // namespace fire
