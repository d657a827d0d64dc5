#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/EditedTable.h"
#include "platform/data/firebird/Firebird.h"

#include <exception>
#include <memory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace fire {

class Database;

// The insert, modify and delete statements of an editable dataset. ":FIELD" takes the
// row's new value, ":OLD_FIELD" its value as read, so a key changed in the row still finds
// the stored row.
//
// A modify or delete must change exactly one row: any other count means another
// workstation changed, re-keyed or deleted the row since it was read, and the write raises
// "The record was changed or deleted by another user." so that the caller's apply fails
// and every change stays pending.
class UpdateSql : public QObject {
    Q_OBJECT

public:
    explicit UpdateSql(QObject* parent = nullptr);
    ~UpdateSql() override;
    // Every update object alive in this process, in the order they were made.
    static std::vector<const UpdateSql*> alive();

    QString insertSql;
    QString modifySql;
    QString deleteSql;

    // Writes the three statements from the table's description. Modify and delete find the
    // row by its keys as read AND by the value as read of every other column of the table but
    // those the database derives ("COL IS NOT DISTINCT FROM :OLD_COL"; the dataset reads them
    // all), the read-only ones included: a row another workstation or another window changed
    // meanwhile is neither written over nor deleted with that change. Blobs are compared too
    // (the server compares their contents), so a change to a remark alone is not lost.
    UpdateSql& describe(const EditedTable& table);
    // The description the statements were written from; null for statements written by hand.
    const EditedTable* description() const;

    const QString& sqlFor(UpdateKind kind) const;
    // Runs the statement for kind in the transaction; values/original follow the dataset's
    // fields. Fields are found by name, without regard to case. Answers the rows changed;
    // raises when a modify or delete changes other than one row.
    int apply(Database& db, fb::TransactionHandle& transaction, UpdateKind kind,
              const DataSet& dataSet, const QVariantList& values, const QVariantList& original);
    // Writes the change a dataset stands on while it applies (a client dataset's
    // onApplyRecord, an onUpdateRecord handler): new values from the fields, the values as
    // read from their old values; in the database's transaction or one of its own.
    void applyCurrent(Database& db, UpdateKind kind, const DataSet& delta);

    // The text of a lost update of the dataset.
    static QString recordChangedMessage(const DataSet& dataSet);
    // The text of a lost update, without the dataset's name.
    static const QString& recordChangedText();
    // True when the failure is a lost update (a row changed or deleted meanwhile).
    static bool isRecordChanged(const std::exception& failure);
    // Raises the lost update when a modify or delete changed other than one row; for
    // handlers that run their own statements.
    static void checkRowsChanged(const DataSet& dataSet, UpdateKind kind, int rows);

private:
    struct Prepared {
        std::unique_ptr<fb::Statement> statement;
        int generation = -1;
        Database* db = nullptr;
        QString sql;
    };

    QString written(UpdateKind kind) const;

    EditedTable table_; // empty table: statements written by hand
    Prepared prepared_[3];
};

} // namespace fire
