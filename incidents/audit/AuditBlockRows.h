#pragma once

#include "incidents/audit/AuditRow.h"

#include <functional>
#include <map>
#include <QHash>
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
    // The rows stay where they are while the block lives.
    const AuditRows* find(const QString& table, const QString& column, const QVariant& key);

private:
    // The rows of one table read by one column, by key; every key read is there, with no
    // rows when none holds it. Never changed once read, so its rows do not move.
    using Keyed = QHash<qint64, AuditRows>;
    const Keyed& read(const QString& table, const QString& column, const QVariantList& keys);
    const QVariantList& keysAmongRows(const QString& column);

    QVariantList incidentIds_;
    QHash<qint64, bool> incidentKeys_;
    SelectIn selectIn_;
    // By table, then by column; the tables read by ID are the sources of the other keys.
    QHash<QString, std::map<QString, Keyed>> tables_;
    int tablesById_ = 0;
    // The keys among the rows by column, and how many tables read by ID they come from: the
    // patient's lists share the keys found once.
    struct Keys {
        int tablesById = -1;
        QVariantList keys;
    };
    QHash<QString, Keys> keysAmongRows_;
};

} // namespace fire
