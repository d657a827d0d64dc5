#pragma once

namespace fire {

class Query;

// Removes a member for the incident side: every row of the nine text-keyed detail tables
// and the member row, in one transaction. The member's allergies, accidents and shared name
// row stay. The member row goes only as the window read it (its update object's delete):
// a member another workstation changed or deleted meanwhile fails the removal. Database
// errors pass to the caller, with nothing removed.
class PersonnelRemoval {
public:
    // member: the personnel dataset on the member's row.
    static void DeleteMember(const Query& member);
};

} // namespace fire
