/*
 * Pages through a search by running the same statement again with a higher row limit, not by
 * keeping a cursor open. Run() stores the statement and its parameters, FetchMore() raises wanted_
 * by a page, and both leave the reading to read(). The query is open only while cdsSearch loads
 * from it.
 */
#include "incidents/e911/E911SearchResult.h"
#include "platform/data/Database.h"

namespace fire {

E911SearchResult::E911SearchResult(QObject* parent) : QObject(parent)
{
    qrySearch.setObjectName(QStringLiteral("qrySearch"));
    qrySearch.setDatabaseName(fireDatabase);
    qrySearch.setReadsOnly(true);
    cdsSearch.setObjectName(QStringLiteral("cdsSearch"));
    dsSearch.setDataSet(&cdsSearch);
}

void E911SearchResult::Run(const QString& sql, const QVariantMap& params)
{
    Close();
    sql_ = sql;
    params_ = params;
    wanted_ = PageSize;
    read();
}

bool E911SearchResult::CanFetchMore() const
{
    // With 33 matches the first read fills 20 of 20, the second 33 of 40, which ends the paging.
    // Exactly 40 matches cost one further read that adds nothing.
    return cdsSearch.isOpen() && cdsSearch.recordCount() == wanted_;
}

void E911SearchResult::FetchMore()
{
    if (!CanFetchMore())
        return;
    wanted_ += PageSize;
    read();
}

void E911SearchResult::Close()
{
    cdsSearch.close();
    qrySearch.close();
    wanted_ = 0;
}

void E911SearchResult::read()
{
    // Every read reloads from row 1, so the user's row is noted here and restored below.
    const int row = cdsSearch.isOpen() ? cdsSearch.recNo() : 0;
    qrySearch.setSql(sql_ + QStringLiteral(" ROWS 1 TO :LAST_ROW_WANTED"));
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        qrySearch.paramByName(it.key()).setValue(it.value());
    qrySearch.paramByName(QStringLiteral("LAST_ROW_WANTED")).setValue(wanted_);
    qrySearch.open();
    cdsSearch.loadFrom(qrySearch);
    qrySearch.close();
    if (row > 0 && row < cdsSearch.recordCount())
        cdsSearch.setRecNo(row);
}

} // namespace fire
