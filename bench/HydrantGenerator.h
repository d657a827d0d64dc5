#pragma once

#include <QString>

namespace fire {
class Database;
}

namespace fire::bench {

// Fills a new database with a hydrant register: hydrants spread over districts, each with
// 2 outlets, 3 outages, 3 maintenance records and 2 flow tests of 4 data rows, numbered
// H1, H2, ... on streets "STREET 1" ... so that every search option finds a few.
class HydrantGenerator {
public:
    static void fill(Database& db, int hydrants, int districts);
    // Makes the file from the program's scripts with the installation's login and fills it.
    static void fillNewDatabase(const QString& file, int hydrants, int districts);
};

} // namespace fire::bench
