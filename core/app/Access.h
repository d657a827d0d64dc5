#pragma once

#include <QString>

namespace fire {

// The warning of an item set to "Password" that has no password stored.
extern const QString ItemPasswordNotSet;

// Whether a user may use one item of one module, from the user's OVITEMS row on "FIRE":
// access 1 allows, 2 asks for the item's password, anything else or no row denies. The row
// is read at every call. A password item without a stored password is denied with the
// warning above, without asking. A database error passes to the caller.
bool CheckAccess(int userId, int moduleId, int itemId);

// CheckAccess, with the warning box on denial.
bool CheckAccessWithMessage(int userId, int moduleId, int itemId);

// The box a caller shows when CheckAccess answers false.
void ShowAccessDenied();

} // namespace fire
