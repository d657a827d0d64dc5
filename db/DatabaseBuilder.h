#pragma once

#include "platform/data/firebird/FbTypes.h"

#include <functional>
#include <QStringList>

namespace fire {

class Database;

// Makes a new database from the scripts compiled into the program, in manifest order.
class DatabaseBuilder {
public:
    // Told before each script runs: its name, its place (from 1) and the number of scripts.
    using Progress = std::function<void(const QString& script, int number, int count)>;

    // Creates the file named by params.database and fills it. Raises when it exists.
    static void create(const fb::ConnectionParams& params, const Progress& progress = {});
    // Runs every script over an open, empty database.
    static void populate(Database& db, const Progress& progress = {});
    static QStringList scriptNames();
    static QString scriptText(const QString& name);
};

} // namespace fire
