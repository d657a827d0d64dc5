#pragma once

#include "incidents/audit/AuditRow.h"

#include <functional>
#include <map>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <vector>

namespace fire {

// The rows of a block of exposures, each table read with one statement for the whole block
// the first time any exposure of it asks for the table. Rows found by another key than the
// exposure's ID (a patient's lists, an apparatus's actions) are read the same way, for every
// value of that key among the block's rows already read. What the block cannot answer (an
// exposure outside it, a key none of its rows holds) is left to the caller, so an answer
// never depends on the block: it is always the rows a statement for that one key would give.
class AuditBlockRows {
public:
    // The rows of the table whose column holds one of the keys, in the engine's order.
    using SelectIn = std::function<AuditRows(const QString& table, const QString& column,
                                             const QVariantList& keys)>;

    AuditBlockRows(const std::vector<int>& incidentIds, SelectIn selectIn);

    // The rows of the table whose column equals key; null when the block cannot answer.
    const AuditRows* find(const QString& table, const QString& column, const QVariant& key);

private:
    // The rows of one table read by one column, grouped by the key's text.
    struct Keyed {
        QSet<QString> keys;
        QHash<QString, AuditRows> rows;
    };
    Keyed& read(const QString& table, const QString& column, const QVariantList& keys);
    QVariantList keysAmongRows(const QString& column) const;

    QVariantList incidentIds_;
    QSet<QString> incidentKeys_;
    SelectIn selectIn_;
    // By table, then by column; the tables read by ID are the sources of the other keys.
    std::map<QString, std::map<QString, Keyed>> tables_;
};

} // namespace fire
