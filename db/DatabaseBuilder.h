#pragma once

#include "platform/data/firebird/FbTypes.h"

#include <QStringList>

namespace fire {

class Database;

// Makes a new database from the scripts compiled into the program, in manifest order.
class DatabaseBuilder {
public:
    // Creates the file named by params.database and fills it. Raises when it exists.
    static void create(const fb::ConnectionParams& params);
    // Runs every script over an open, empty database.
    static void populate(Database& db);
    static QStringList scriptNames();
    static QString scriptText(const QString& name);
};

} // namespace fire
