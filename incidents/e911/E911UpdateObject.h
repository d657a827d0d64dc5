#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace fire {

class ClientDataSet;

// One table's insert, modify and delete queries for the changes of a client dataset: the
// change the dataset stands on fills the query's parameters (SetQueryParamsFromDelta) and
// the query runs in the caller's transaction. A modify or delete that finds other than one
// row fails as a change of another user.
class E911UpdateObject : public QObject {
    Q_OBJECT

public:
    explicit E911UpdateObject(QObject* parent = nullptr);

    // Statements written from the table's description (UpdateSql::describe).
    void describe(const EditedTable& table);
    // Statements written by hand, for tables with a blob column.
    void setStatements(const QString& insertSql, const QString& modifySql,
                       const QString& deleteSql);

    Query& query(UpdateKind kind);
    void apply(ClientDataSet& delta, UpdateKind kind);

private:
    Query insert_;
    Query modify_;
    Query delete_;
    UpdateSql written_;
};

} // namespace fire
