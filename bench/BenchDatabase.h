#pragma once

#include "platform/data/Database.h"

#include <memory>
#include <QString>

namespace fire::bench {

// The connection to a benchmark's database file: user ISC_USER (SYSDBA when unset) with
// the password from ISC_PASSWORD, as the Firebird tools take them.
fb::ConnectionParams benchParams(const QString& file);

// The file opened as the program's "FIRE" database, for the data modules and queries.
std::unique_ptr<Database> openBenchDatabase(const QString& file);

} // namespace fire::bench
