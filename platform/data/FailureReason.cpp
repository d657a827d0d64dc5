/*
 * Words a failure for the user as a fixed first line plus the cause's own reason, and wraps that
 * text in a new DatabaseError for the caller to throw.
 */
#include "platform/data/FailureReason.h"

namespace fire {

DatabaseError FailureReason::because(const QString& failure, const std::exception& cause)
{
    const QString message = text(failure, cause);
    // Codes exist only on a DatabaseError, so a cause of another type yields an error with text
    // alone.
    if (const auto* database = dynamic_cast<const DatabaseError*>(&cause))
        return DatabaseError(message, database->sqlCode(), database->gdsCodes());
    return DatabaseError(message);
}

QString FailureReason::text(const QString& failure, const std::exception& cause)
{
    const QString reason = of(cause).trimmed();
    // A blank reason adds no empty second line.
    if (reason.isEmpty())
        return failure;
    // A cause already worded as this failure (raised again on its way up) is not repeated.
    if (reason == failure || reason.startsWith(failure + QLatin1Char('\n')))
        return reason;
    return failure + QLatin1Char('\n') + reason;
}

QString FailureReason::of(const std::exception& cause)
{
    if (const auto* database = dynamic_cast<const DatabaseError*>(&cause))
        return database->message();
    return QString::fromUtf8(cause.what());
}

} // namespace fire
