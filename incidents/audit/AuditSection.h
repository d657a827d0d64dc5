#pragma once

#include "incidents/audit/AuditRule.h"

#include <QString>
#include <vector>

namespace fire {

class TAuditor;

// One section of the audit: its name, the table whose rows it needs to run at all (empty:
// it always runs) and its rules, run in the order of the table.
struct AuditSection {
    QString name;
    QString gateTable;
    std::vector<AuditRule> rules;

    void run(TAuditor& auditor) const;
};

} // namespace fire
