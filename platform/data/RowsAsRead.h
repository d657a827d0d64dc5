#pragma once

#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QVariantMap>

namespace fire {

class UpdateSql;

// The rows of one table as a window read them, for a delete that comes later (after a
// question): each row is deleted only as read (the statements' comparison of every value),
// and a row of the same selection that another workstation added meanwhile fails the
// delete as well, with the datasets' "The record was changed or deleted by another user."
class RowsAsRead {
public:
    // select: the rows, with ":NAME" parameters; statements: the table's (UpdateSql::describe).
    RowsAsRead(const QString& name, const QString& select, UpdateSql& statements,
               const QString& databaseName = fireDatabase);

    // Reads the rows the parameters select.
    void read(const QVariantMap& params);
    // True when the rows of exactly these parameters were read and not deleted since.
    bool isReadWith(const QVariantMap& params) const;
    // Deletes every row read, in the database's open transaction (or one of its own);
    // raises, deleting nothing, when one was changed or deleted since or the selection
    // holds a row that was not read. Either way the rows are read anew the next time.
    void removeAll();

private:
    Query rows_;
    Query left_;
    QVariantMap readWith_;
    bool read_ = false;
};

} // namespace fire
