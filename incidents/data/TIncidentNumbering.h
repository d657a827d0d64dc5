#pragma once

#include <functional>
#include <QString>

namespace fire {

class TdmNewFireAdmin;

// Numbers a new incident: the department, the next number from the counter, and for a
// number already in use a further exposure copied from the incident's last one.
class TIncidentNumbering {
public:
    // Offers the next number and lets the user accept it or type another; the answer has
    // seven digits at least ("42" is "0000042"), empty when the user cancelled. The counter
    // has moved either way, once the box is answered (in the caller's transaction when one
    // is open).
    static QString NextIncidentNumber(TdmNewFireAdmin& dm);

    // The step the incident handler runs on inserting the master row (the master is put
    // into insert when it is not). Afterwards the master's INCIDENTNO is empty when no
    // incident was started; otherwise INCIDENTNO, EXPOSURE, FDID and COMPANY_ID are set.
    // A new incident stays in insert, unwritten. A further exposure is written at once with
    // its base row and the copy of the last exposure, in one transaction, and the master is
    // open on it in edit; a failure writes none of it and raises. started runs once an
    // incident or exposure is started, in the transaction that takes a new incident's
    // number or writes the exposure, so that the caller's writes of the start (its
    // audit-trail row) wait for the same commit.
    static void MasterNewRecord(TdmNewFireAdmin& dm, const std::function<void()>& started = {});

    // The user's text as an incident number: at most seven characters, all digits, padded
    // to seven. Empty when it is not one.
    static QString AsIncidentNumber(const QString& typed);
};

} // namespace fire
