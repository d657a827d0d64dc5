#pragma once

#include <optional>
#include <QString>
#include <QVariant>

namespace fire {

// How the audit's reads compare the keys they are asked for with stored values.
class AuditKey {
public:
    // The column of every module table that holds the exposure's ID.
    static inline const QString exposureColumn = QStringLiteral("ID");

    // An integer key, which the batch's stream can answer; any other is read on its own.
    static bool isInteger(const QVariant& key);
    // The key a stored value matches: an integer's own value, or a text that is wholly one
    // ("5" matches the key 5, as its text would). None for null and any other text.
    static std::optional<qint64> of(const QVariant& value);
    // Two keys asked for are the same when their texts are.
    static bool same(const QVariant& a, const QVariant& b);
};

} // namespace fire
