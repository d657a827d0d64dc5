#pragma once

#include <QString>

namespace fire::test {

// Answers the next login window as a user does: the department typed into its box, the
// login name and password, then Login.
void answerLogin(const QString& fdid, const QString& name, const QString& password);

} // namespace fire::test
