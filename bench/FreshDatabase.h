#pragma once

#include "platform/data/Database.h"

#include <memory>
#include <QString>

namespace fire::bench {

// A new database made from db/ in the folder, as the installation's login, opened as the
// program's "FIRE".
std::unique_ptr<Database> openFreshDatabase(const QString& folder);

} // namespace fire::bench
