#pragma once

#include <functional>
#include <QString>
#include <QStringList>
#include <vector>

namespace fire {

class RecordAsRead;

// A kind of record the program reads, locks and deletes as read, declared at namespace scope
// beside the code that describes it: the list of every kind is how a test holds each one to
// the cost of its own rows, however many kinds there come to be.
class RecordKind {
public:
    using Describe = std::function<void(RecordAsRead&)>;

    // params: the names read() of one record takes.
    RecordKind(const char* name, const QStringList& params, Describe describe);
    RecordKind(const RecordKind&) = delete;
    RecordKind& operator=(const RecordKind&) = delete;

    const QString& name() const { return name_; }
    const QStringList& params() const { return params_; }
    // Describes the record as this kind (and so the record is one of it).
    void describe(RecordAsRead& record) const;

    // One row of the table by its key column, bound as the parameter param, with every row a
    // delete of it cascades to.
    static Describe rowWithCascades(const char* table, const char* keyColumn, const char* param);

    // Every kind declared in the program, in no particular order.
    static const std::vector<const RecordKind*>& all();

    // The kind whose description the record (not described by a kind) repeats. For one no
    // kind declares: none, and the description is kept among undeclared() (and logged): a
    // description not declared is one no test holds to the cost of its own rows.
    static const RecordKind* described(const RecordAsRead& record);
    // The descriptions read in this process that no kind declares, each once.
    static QStringList undeclared();

private:
    QString name_;
    QStringList params_;
    Describe describe_;
};

} // namespace fire
