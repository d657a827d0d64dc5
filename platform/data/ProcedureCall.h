#pragma once

#include "platform/data/firebird/Firebird.h"

#include <memory>
#include <QString>
#include <QStringList>

namespace fire {

class Database;

// What running one stored procedure takes, read from the database once per connection
// and shared by every StoredProc of the procedure: its input and output parameter names
// and the prepared EXECUTE PROCEDURE statement (a key draw makes a StoredProc for every
// key). A change of the schema through the program reads them again.
struct ProcedureCall {
    QStringList inputs;
    QStringList outputs;
    std::shared_ptr<fb::Statement> statement;

    // Raises "Stored procedure NAME not found" when the database has none of that name.
    static ProcedureCall of(Database& db, const QString& procedure);
};

} // namespace fire
