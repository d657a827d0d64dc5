#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fire {
class Database;
}

namespace fire::bench {

// What the engine needs to read one record by its keys: the row of the table, then the rows
// of every table whose foreign key refers to it, level by level, each child table by the
// values of its parent rows' keys, which are read here first. The statements carry those
// values as literals, for isql-fb beside the program's time: each walks the key's index
// whatever the index statistics say.
class KeyedReads {
public:
    enum class Follow { Cascading, Every };
    // Reads the foreign keys of the database once: only those declared ON DELETE CASCADE (the
    // rows a delete takes with it), or every one.
    KeyedReads(Database& db, Follow follow);

    QStringList statements(const QString& table, const QList<QPair<QString, QVariant>>& key) const;
    // The same reads joined into a few statements (a count of each, one row apiece), so that
    // isql-fb times many together rather than each to its whole millisecond.
    QStringList batched(const QString& table, const QList<QPair<QString, QVariant>>& key) const;

private:
    struct Link {
        QString child;
        QStringList childColumns;
        QStringList parentColumns;
    };
    void add(QStringList& out, const QString& table, const QString& where, int depth) const;

    Database& db_;
    QMultiHash<QString, Link> links_;
};

} // namespace fire::bench
