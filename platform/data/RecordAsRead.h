#pragma once

#include "platform/data/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

namespace fire {

class Query;
class RecordKind;

// One record as a window showed it: the rows of its tables (a parent first, then its
// children), each held by its key and its record version (RDB$RECORD_VERSION, the number
// of the transaction that wrote the row as read). A later delete or rewrite of the record
// goes only as read: when a row was changed or deleted since, or the record holds a row that
// was not read (a child another workstation added), it raises "The record was changed or
// deleted by another user." and changes nothing.
//
// Versions rather than values: a version stands for every column, blobs and columns no
// window shows included, costs a key and a number to keep, and a rewrite with the same
// values counts as a change too (never an edit lost). A version written by the caller's own
// transaction counts as read (its own earlier steps of the same action).
class RecordAsRead {
public:
    explicit RecordAsRead(const QString& databaseName = fireDatabase);

    // A table of the record: its rows are those the condition (over the table's columns,
    // with ":NAME" parameters of read()) selects. Parents before their children.
    RecordAsRead& rows(const QString& table, const QStringList& keys, const QString& condition);
    // A table read only to find the children described after it (the permits of an
    // occupancy, for the lines of one of them): its rows are held as read elsewhere, so they
    // are counted (a row added or gone refuses) but neither locked nor deleted.
    RecordAsRead& through(const QString& table, const QStringList& keys, const QString& condition);
    // A child of the table described last: its rows are those whose columns hold the values
    // of the parent's (parentColumns; its keys when none are given) in a row read of it. They
    // are read, locked and counted by those values bound, a few parents at a time, so the
    // cost follows the record's own rows and never the table's.
    RecordAsRead& children(const QString& table, const QStringList& keys,
                           const QStringList& columns, const QStringList& parentColumns = {});
    // The same, of a table described earlier (a second child of one parent).
    RecordAsRead& childrenOf(const QString& parent, const QString& table, const QStringList& keys,
                             const QStringList& columns, const QStringList& parentColumns = {});
    // Narrows the child described last to the rows the condition (over its columns, with
    // ":NAME" parameters of read()) selects among those of its parents.
    RecordAsRead& where(const QString& condition);
    // The rows the table described last points at (a picture its link names): read by the
    // values of its parentColumns as children(), but deleted after every other table.
    RecordAsRead& referenced(const QString& table, const QStringList& keys,
                             const QStringList& columns, const QStringList& parentColumns);
    // Adds, at the first read, every table the database deletes with those given (foreign
    // keys ON DELETE CASCADE, all the way down), keyed by their primary keys: the rows a
    // delete takes that no window showed.
    RecordAsRead& withCascades();

    // Reads the rows the parameters select, before the window reads what it shows, so that
    // what it shows is never older than what was read here.
    void read(const QVariantMap& params);
    // Reads the rows each time before the list opens (reopens, refreshes), with the list's
    // values of the parameters named.
    void readBeforeOpen(Query& list, const QStringList& paramNames);
    void forget();
    bool isRead() const { return read_; }
    // Parameter names compare without regard to case; values as the engine binds them (7,
    // 7L and "7" select the same record, 7 and 8 never do).
    bool isReadWith(const QVariantMap& params) const;
    // Raises "The record was changed or deleted by another user." unless the rows were read
    // with these parameters: what the window showed is not the record about to be written.
    void requireReadWith(const QVariantMap& params) const;
    // Reads the rows unless they were read with these parameters already: a delete goes over
    // what the window showed, or else over the record as it stands when asked about.
    void readUnlessReadWith(const QVariantMap& params);
    // The tables described (with their cascades, once read) and the rows read of one (its
    // index in the order described), each as its key values.
    int tableCount() const { return int(tables_.size()); }
    // How the rows of a table described are found: the table, its key, and for a child (its
    // parent's index, or -1 for a first table) the child's columns that hold the parent's.
    struct Shape {
        QString table;
        QStringList keys;
        int parent = -1;
        QStringList columns;
        QStringList parentColumns;
    };
    Shape shape(int table) const;
    // The kind of record this is: the declared kind it was described by, or whose
    // description it repeats; none for a description no kind declares. Known once read.
    const RecordKind* kind() const { return kind_; }
    // The description as text, the same for two records described alike.
    QString description() const;
    int rowCount(int table) const;
    bool holds(int table, const QVariantList& key) const;

    // Locks every row read in the database's open transaction (or raises as above); what is
    // written after it, until the transaction ends, writes over nothing unseen.
    void lockAsRead();
    // Locks (as above), then deletes every row read, children first, in the database's open
    // transaction or one of its own. Raises, deleting nothing, as above. Forgets the rows.
    void removeAll();
    // One row of the first table among those read: locks it as read and deletes it. The
    // record's other rows are not looked at.
    void removeRow(const QVariantList& key);
    // The same row locked as read in the database's open transaction, and nothing deleted.
    void lockRowAsRead(const QVariantList& key);
    // One record of a list read whole (each table's first key column holds the record's
    // key): its rows among those read, in every table, as removeAll deletes them.
    void removeAllOf(const QVariant& parentKey);
    // Some rows of a record read whole: locks every row read (as lockAsRead, raising and
    // changing nothing the same way), then deletes, or rewrites with the assignments
    // ("COLUMN = value, ..."), those rows read of the table that the condition (over its
    // columns, with ":NAME" parameters of read() and of params) selects, in the database's
    // open transaction or one of its own. The rows left stay as read (the lock wrote them
    // too), but those a deleted row cascaded to are not forgotten: read again before another
    // action after a delete.
    void removeWhere(int table, const QString& condition, const QVariantMap& params = {});
    void rewriteWhere(int table, const QString& assignments, const QString& condition,
                      const QVariantMap& params = {});

private:
    struct Row {
        QVariantList key;
        // The values of the table's carried columns, for its children.
        QVariantList carried;
        qint64 version = 0;
    };
    struct Table {
        QString table;
        QStringList keys;
        // A first table's rows: those this selects; a child's: those of its parents' it
        // also selects (none: all).
        QString condition;
        // A child's rows: those whose columns hold the parentColumns of a row of the parent.
        int parent = -1;
        QStringList columns;
        QStringList parentColumns;
        bool referenced = false;
        bool guide = false;
        // Columns beyond the keys its children are found by.
        QStringList carried;
        std::vector<Row> rows;
    };

    RecordAsRead& addChild(int parent, const QString& table, const QStringList& keys,
                           const QStringList& columns, const QStringList& parentColumns,
                           bool referenced);
    void carry(Table& parent, const QStringList& columns);
    void addCascades();
    void readTable(Table& t);
    // The distinct values of the parent's rows (of those of parentKey, when given) that the
    // child's rows hang from.
    std::vector<QVariantList> parentValues(const Table& child, const QVariant* parentKey) const;
    // The statement selecting what (SQL before FROM) of the child's rows of a batch of
    // parent values, at most places of them; see bindBatch.
    QString childStatement(const Table& child, const QString& what, const QVariant* parentKey,
                           int places) const;
    // Binds the batch from first on, places values (a short batch repeats its last); returns
    // where it ended.
    static std::size_t bindBatch(Query& query, const Table& child,
                                 const std::vector<QVariantList>& values, std::size_t first,
                                 int places);
    // The rows the table holds now of the record as read (of parentKey, when given).
    qint64 countNow(const Table& t, const QVariant* parentKey);
    // Tables in the order their rows are deleted: children before their parents, and the
    // rows the record points at after all of them.
    std::vector<const Table*> deleteOrder() const;
    void lockRow(const Table& t, const Row& row);
    void lockRow(Query& lock, const Table& t, const Row& row);
    static QString lockStatement(const Table& t);
    // Locks the rows read of the table (of the parent only, when one is given) and checks
    // that the table holds no other row of theirs.
    void lockTable(const Table& t, const QVariant* parentKey);
    void removeRows(const Table& t, const QVariant* parentKey);
    [[noreturn]] void changed(const Table& t) const;
    // The rows read of the table the condition selects, each written by the statement
    // (SQL before its WHERE) after the record was locked as read; those written are dropped
    // (a delete) or take the version of the transaction (a rewrite).
    void writeWhere(int table, const QString& statement, const QString& condition,
                    const QVariantMap& params, bool deletes);

    friend class RecordKind;

    QString databaseName_;
    const RecordKind* kind_ = nullptr;
    bool kindSought_ = false;
    std::vector<Table> tables_;
    QVariantMap readWith_;
    bool read_ = false;
    bool cascades_ = false;
};

} // namespace fire
