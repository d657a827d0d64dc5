#include "platform/data/DatabaseError.h"

#include <ibase.h>

namespace fire {

DatabaseError::DatabaseError(const QString& message, int sqlCode, long gdsCode)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode),
      gdsCode_(gdsCode)
{
}

bool DatabaseError::isLockConflict() const
{
    return gdsCode_ == isc_lock_conflict || gdsCode_ == isc_deadlock ||
           gdsCode_ == isc_update_conflict || sqlCode_ == -913 || sqlCode_ == -901;
}

bool DatabaseError::isUniqueViolation() const
{
    return gdsCode_ == isc_unique_key_violation || sqlCode_ == -803;
}

} // namespace fire
