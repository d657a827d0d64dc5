#pragma once

#include <QMap>
#include <QString>

namespace fire {
class Database;
}

namespace fire::test {

// Puts one row into every table of a database that has none, so that an update script meets
// rows wherever it changes a table: every column written (a number 1, a text "A", a date,
// ...), a foreign key taking the key of a row its table already has, a nullable one left
// NULL when that table is still empty. Tables are tried again while another one could be
// filled. Each row in a transaction of its own.
class EmptyTableFiller {
public:
    // The tables still empty afterwards, each with the database's reason.
    static QMap<QString, QString> fill(Database& db);
};

} // namespace fire::test
