#pragma once

#include <QString>

namespace fire {

// Whether a personnel number is already used in a department.
class TPersonTest {
public:
    QString FDID;
    QString PersonnelNo;
    // The ID of the first member found; 0 when none.
    int PersonnelId = 0;

    // True when a member of FDID has PersonnelNo. Database errors pass to the caller.
    bool Exists();
};

} // namespace fire
