#include "core/app/TOrvUsersIBAPI.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

namespace fire {

EIBError::EIBError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

EIBError EIBError::fromServer(const DatabaseError& error)
{
    QStringList lines;
    for (const QString& line : error.message().split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && (lines.isEmpty() || lines.last() != text))
            lines << text;
    }
    return EIBError(lines.join(QStringLiteral("\r\n")));
}

void TOrvUsersIBAPI::ListAttachedUsers()
{
    try {
        Users = DatabaseName.attachedUserNames();
    } catch (const DatabaseError& e) {
        throw EIBError::fromServer(e);
    }
}

} // namespace fire
