// Rows written from the database's own keys: a row of a child table under each row of its
// parent, holding the parent's values, its own key past the table's highest and a value in
// every other column that must have one. Under every parent of every foreign key, parents
// before their children, they are the stored data a department would have: each incident
// with every module and list row, each hydrant with its tests, each occupancy with its
// pre-plan rows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fire {
class Database;
class RecordAsRead;
} // namespace fire

namespace fire::test {

class RowsUnderParents {
public:
    // A foreign key: the child's columns and those of the parent table they name.
    struct Reference {
        QString child;
        QString parent;
        QStringList columns;
        QStringList parentColumns;
        bool cascades = false; // ON DELETE CASCADE: a delete of the parent takes the rows
    };
    // The child's foreign keys, to the parents named (every parent when none are).
    static QList<Reference> referencesOf(Database& db, const QString& child,
                                         const QStringList& parents = {});
    // Every foreign key of the database, parents' keys before their children's.
    static QList<Reference> everyReference(Database& db);

    enum class Rows {
        UnderEachWithout, // a row under each parent row holding none
        OneMoreUnderEach, // another row under each parent row, with a key of its own
    };
    // Writes the rows under the parent's rows; false when the child holds one row a parent
    // at most (its key is the parent's), so none more can be written. Raises the engine's
    // refusal with the statement.
    static bool write(Database& db, const Reference& under, Rows rows);
    // Deletes one of the child's rows under each parent row holding any.
    static void deleteOneUnderEach(Database& db, const Reference& under);

    // Every table the description reaches (its cascades too) holds rows of every record
    // read: a row under each parent row that has none.
    static void fillReached(Database& db, const RecordAsRead& described);
    // A row under each parent row that has none, for every foreign key of the database;
    // the keys whose rows the engine refuses (a check, a trigger) are left.
    static void fillEveryParent(Database& db);
};

} // namespace fire::test
