#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// One error found by an audit run: the rule that found it, the fields it concerns
// ("TABLE.COLUMN") and the text the user reads.
struct AuditError {
    QString rule;
    QStringList fields;
    QString text;

    friend bool operator==(const AuditError&, const AuditError&) = default;
};

} // namespace fire
