#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/firebird/Firebird.h"

#include <map>
#include <memory>
#include <QObject>
#include <QString>

namespace fire {

class Database;

// The insert, modify and delete statements of an editable dataset. ":FIELD" takes the
// row's new value, ":OLD_FIELD" its value as read, so a key changed in the row still finds
// the stored row.
class UpdateSql : public QObject {
    Q_OBJECT

public:
    explicit UpdateSql(QObject* parent = nullptr) : QObject(parent) {}
    ~UpdateSql() override;

    QString insertSql;
    QString modifySql;
    QString deleteSql;

    const QString& sqlFor(UpdateKind kind) const;
    // Runs the statement for kind in the transaction; values/original follow the dataset's
    // fields. Fields are found by name, without regard to case. Answers the rows changed.
    int apply(Database& db, fb::TransactionHandle& transaction, UpdateKind kind,
              const DataSet& dataSet, const QVariantList& values, const QVariantList& original);

private:
    struct Prepared {
        std::unique_ptr<fb::Statement> statement;
        int generation = -1;
        Database* db = nullptr;
        QString sql;
    };
    Prepared prepared_[3];
};

} // namespace fire
