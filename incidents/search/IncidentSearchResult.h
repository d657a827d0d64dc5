#pragma once

#include "incidents/search/IncidentSearchStatement.h"
#include "platform/data/PagedQueryResult.h"

namespace fire {

// The rows of one incident search under the search grid's seven columns, a page at a time.
class IncidentSearchResult : public PagedQueryResult {
    Q_OBJECT

public:
    explicit IncidentSearchResult(QObject* parent = nullptr);

    void open(Database& db, const IncidentSearchStatement& statement)
    {
        PagedQueryResult::open(db, statement.runnable(), statement.params);
    }
    // Reads on until the row of the incident ID has been read; its row number, or -1.
    int rowOfId(int id) { return rowOf(QStringLiteral("ID"), id); }
};

} // namespace fire
