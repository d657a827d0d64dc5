#pragma once

class QVariant;

namespace fire {

class Query;
class RecordAsRead;

// Removes a member for the incident side: every row of the nine text-keyed detail tables
// and the member row, in one transaction. The member's allergies, accidents and shared name
// row stay. They go only as the window read them: a member or detail row another
// workstation changed, deleted or added meanwhile fails the removal with "The record was
// changed or deleted by another user.", and nothing is removed. Database errors pass to the
// caller, with nothing removed.
class PersonnelRemoval {
public:
    // The member row and his detail rows, as DeleteMember takes them.
    static void DescribeMember(RecordAsRead& member);
    // Reads them for the member with the PERSONNEL.ID.
    static void ReadMember(RecordAsRead& member, const QVariant& personnelId);
    // member: the personnel dataset on the member's row; shown: his rows as the window read
    // them (described and read as above).
    static void DeleteMember(const Query& member, RecordAsRead& shown);
};

} // namespace fire
