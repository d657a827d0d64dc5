#pragma once

#include "core/codes/TCodeHeadingPair.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QStringList>

namespace fire {

// The code editor's own data module: the heading/code pair (codes by description), the ZIP
// codes, the code lookup of automatic numbering and the codes no one may change. It lives
// only while the editor runs.
class TdmBrowseCodes : public TCodeHeadingPair {
    Q_OBJECT

public:
    explicit TdmBrowseCodes(QObject* parent = nullptr);
    ~TdmBrowseCodes() override;

    Query tqZipCode;
    UpdateSql usqlZipCode;
    DataSource dsZipCode;
    Query tqCodesLK;
    // "code-TITLE" of the codes that may be neither edited nor deleted.
    QStringList LockedCodes;
    // New codes are numbered here instead of typed.
    bool AutomaticCode = false;
    // The most characters a code may have, where the columns keeping the codes hold fewer
    // than the code list's own (0: the code list's own column).
    int LongestCode = 0;

    // Closes the queries that are open and opens them again (ZIP codes, headings, codes).
    void ReopenAll();
    // True when the current heading holds no code of that text in the database.
    bool CodeIsFree(const QString& code);
    // False for a locked code of the current heading.
    bool CodeChangeable();
    // Gives the new code row the first free number from the row count on; raises
    // "CODEBROWSER-Count exceeds the MaximumAcceptable Number" past 9999.
    void AssignNextCode();

protected:
    QList<Query*> codeQueries() override { return {&tqZipCode, &tqFireCodes}; }
    void tqFireCodesNewRecord() override;
    // The editor's user sees the database's own message.
    void applyFailed(const std::exception& error) override;

private:
    void tqFireCodesBeforeInsert();
    void tqFireCodesBeforeEdit();
    void tqFireCodesBeforeDelete();
};

// The instance while a code editor runs.
extern TdmBrowseCodes* dmBrowseCodes;

} // namespace fire
