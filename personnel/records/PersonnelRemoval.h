#pragma once

namespace fire {

// Removes a member for the incident side: every row of the nine text-keyed detail tables
// and the member row, in one transaction. The member's allergies, accidents and shared name
// row stay. Database errors pass to the caller, with nothing removed.
class PersonnelRemoval {
public:
    static void DeleteMember(int personnelId);
};

} // namespace fire
