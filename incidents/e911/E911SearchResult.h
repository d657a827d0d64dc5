#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/data/Query.h"

#include <QObject>
#include <QVariantMap>

namespace fire {

// The rows of a search statement, read a page at a time as the grid needs them: the first
// page when it runs, the next one each time FetchMore is called.
class E911SearchResult : public QObject {
    Q_OBJECT

public:
    static constexpr int PageSize = 20;

    explicit E911SearchResult(QObject* parent = nullptr);

    Query qrySearch;
    ClientDataSet cdsSearch;
    DataSource dsSearch;

    void Run(const QString& sql, const QVariantMap& params);
    // A full last page may have more behind it.
    bool CanFetchMore() const;
    void FetchMore();
    void Close();

private:
    void read();

    QString sql_;
    QVariantMap params_;
    int wanted_ = 0;
};

} // namespace fire
