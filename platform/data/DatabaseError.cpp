/*
 * An exception that carries a message, an SQL code and a list of Firebird status codes, with tests
 * that sort a failure by those codes rather than by its text.
 */
#include "platform/data/DatabaseError.h"

#include <algorithm>
#include <ibase.h>

namespace fire {

// A gdsCode of 0 means none and leaves the list empty, so hasGdsCode(0) is false here.
DatabaseError::DatabaseError(const QString& message, int sqlCode, long gdsCode)
    : DatabaseError(message, sqlCode, gdsCode ? std::vector<long>{gdsCode} : std::vector<long>{})
{
}

DatabaseError::DatabaseError(const QString& message, int sqlCode, std::vector<long> gdsCodes)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode),
      gdsCodes_(std::move(gdsCodes))
{
}

DatabaseError DatabaseError::arithmeticOverflow(const QString& detail)
{
    // Both factories use -802, so only the status code tells overflow from truncation.
    return DatabaseError(QStringLiteral("Arithmetic overflow: %1").arg(detail), -802,
                         isc_arith_except);
}

DatabaseError DatabaseError::stringTruncation(const QString& detail)
{
    return DatabaseError(QStringLiteral("String truncation: %1").arg(detail), -802,
                         isc_string_truncation);
}

bool DatabaseError::hasGdsCode(long code) const
{
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), code) != gdsCodes_.end();
}

bool DatabaseError::isLockConflict() const
{
    // By the codes alone: -901 and -913 also stand for failures that are no conflict.
    return hasGdsCode(isc_lock_conflict) || hasGdsCode(isc_deadlock) ||
           hasGdsCode(isc_update_conflict) || hasGdsCode(isc_lock_timeout);
}

bool DatabaseError::isUniqueViolation() const
{
    // The SQL code also counts: an error built with -803 and no status code is still a unique
    // violation.
    return hasGdsCode(isc_unique_key_violation) || hasGdsCode(isc_no_dup) || sqlCode_ == -803;
}

bool DatabaseError::isForeignKeyViolation() const
{
    return hasGdsCode(isc_foreign_key);
}

} // namespace fire
