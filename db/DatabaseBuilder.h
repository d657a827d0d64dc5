#pragma once

#include "platform/data/firebird/FbTypes.h"

#include <functional>
#include <QStringList>

namespace fire {

class Database;

// Makes a new database from the scripts compiled into the program, in manifest order.
// A set of scripts is a resource folder holding its manifest.txt; the programs carry the
// current one, the tests also the sets of earlier versions.
class DatabaseBuilder {
public:
    static inline const QString currentScripts = QStringLiteral(":/db/");
    // Told before each script runs: its name, its place (from 1) and the number of scripts.
    using Progress = std::function<void(const QString& script, int number, int count)>;

    // Creates the file named by params.database and fills it. Raises when it exists; a
    // create that fails once the file is made removes it again (on a server too), so
    // nothing is left of it.
    static void create(const fb::ConnectionParams& params, const Progress& progress = {},
                       const QString& scripts = currentScripts);
    // Removes a database made in part, on a server through the server; nothing is raised.
    static void removeHalfMade(const fb::ConnectionParams& params);
    // Runs every script over an open, empty database.
    static void populate(Database& db, const Progress& progress = {},
                         const QString& scripts = currentScripts);
    static QStringList scriptNames(const QString& scripts = currentScripts);
    static QString scriptText(const QString& name, const QString& scripts = currentScripts);
};

} // namespace fire
