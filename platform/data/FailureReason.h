#pragma once

#include "platform/data/DatabaseError.h"

#include <exception>
#include <QString>

namespace fire {

// A window's fixed failure text ("Failed to Update Personnel") followed, on the next line, by
// the reason its cause gives (a text too long, a word in a number box, the database's
// refusal), so that the user learns what to mend.
class FailureReason {
public:
    // The failure to raise; a database cause keeps its codes, so a caller can still tell a
    // conflict with another user from other failures.
    static DatabaseError because(const QString& failure, const std::exception& cause);
    // The failure's text with the reason.
    static QString text(const QString& failure, const std::exception& cause);
    // The text an exception gives the user: the database's own message where there is one.
    static QString of(const std::exception& cause);
};

} // namespace fire
