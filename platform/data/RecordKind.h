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
    void describe(RecordAsRead& record) const { describe_(record); }

    // One row of the table by its key column, bound as the parameter param, with every row a
    // delete of it cascades to.
    static Describe rowWithCascades(const char* table, const char* keyColumn, const char* param);

    // Every kind declared in the program, in no particular order.
    static const std::vector<const RecordKind*>& all();

private:
    QString name_;
    QStringList params_;
    Describe describe_;
};

} // namespace fire
