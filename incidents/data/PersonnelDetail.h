#pragma once

#include "incidents/data/PersonnelTables.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <functional>

namespace fire {

// One kind of detail record kept about a personnel member: a read-only list of the member's
// rows, and the rows being edited, which follow the list's current row. The member's
// PERSONNEL.ID is stored as decimal text in PERSONNELNO.
class PersonnelDetail {
public:
    // What the edit rows of a kind are: every row of the member, or the one chosen in the
    // list.
    enum class Rows { AllOfMember, ChosenInList };

    struct Kind {
        const char* name; // the edit set's name; the list adds "List"
        const PersonnelTable* table;
        // The order of the list and of the edit rows; empty for none.
        const char* order;
        Rows rows;
    };

    Query tqList;
    DataSource dsList;
    Query tqEdit;
    UpdateSql usqlEdit;
    DataSource dsEdit;

    // memberId answers the current member's PERSONNEL.ID (null when there is none).
    void setUp(const QString& database, const Kind& kind, std::function<QVariant()> memberId);

    const Kind& kind() const { return kind_; }

private:
    Kind kind_{};
};

} // namespace fire
