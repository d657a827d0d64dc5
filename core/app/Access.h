#pragma once

namespace fire {

// Whether a user may use one item of one module, from the user's OVITEMS row on "FIRE":
// access 1 allows, 2 asks for the item's password, anything else or no row denies. The row
// is read at every call. A database error passes to the caller.
bool CheckAccess(int userId, int moduleId, int itemId);

// CheckAccess, with the warning box on denial.
bool CheckAccessWithMessage(int userId, int moduleId, int itemId);

// The box a caller shows when CheckAccess answers false.
void ShowAccessDenied();

} // namespace fire
