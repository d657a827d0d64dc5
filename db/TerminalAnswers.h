#pragma once

#include "db/FirstAdministrator.h"

#include <QString>

namespace fire {

// What the tools that make a database ask at the terminal when the environment does not
// say it.
class TerminalAnswers {
public:
    // One line from the terminal, of any length. A hidden answer (a password) is taken as
    // typed, blanks included, and not shown; other answers are trimmed. Raises DatabaseError
    // when no answer can be read (no terminal, the input at its end).
    static QString ask(const QString& prompt, bool hidden = false);

    // The first administrator from FIRE_ADMIN_FDID, FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD
    // (FIRE_ADMIN_DEPARTMENT optional), or asked for at the terminal, the password twice.
    // A department given is the administrator's: FIRE_ADMIN_FDID is then neither read nor
    // asked for.
    static FirstAdministrator administrator(const QString& fdid = {},
                                            const QString& departmentName = {});
};

} // namespace fire
