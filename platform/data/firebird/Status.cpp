#include "platform/data/firebird/Status.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"

#include <algorithm>
#include <ibase.h>
#include <vector>

using namespace Firebird;

namespace fire::fb {

IMaster* master()
{
    static IMaster* instance = fb_get_master_interface();
    return instance;
}

Status::Status() : wrapper_(master()->getStatus()) {}

Status::~Status()
{
    wrapper_.dispose();
}

bool Status::failed() const
{
    return (const_cast<CheckStatusWrapper&>(wrapper_).getState() & IStatus::STATE_ERRORS) != 0;
}

QString Status::text()
{
    if (!failed())
        return QString();
    char buffer[4096];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, &wrapper_);
    return QString::fromUtf8(buffer).trimmed();
}

void Status::check()
{
    if (!failed())
        return;
    const QString message = text();
    const intptr_t* errors = wrapper_.getErrors();
    const int sqlCode = static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(errors)));
    // Every code of the vector: a lock timeout names the conflict only in a later entry.
    std::vector<long> codes;
    for (const intptr_t* p = errors; *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(static_cast<long>(*p));
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    wrapper_.init();
    // The database's own refusal of a row another workstation changed or deleted (its
    // exception RECORD_CHANGED) reads as the program's.
    const QString& changed = UpdateSql::recordChangedText();
    if (std::find(codes.begin(), codes.end(), long(isc_except)) != codes.end() &&
        message.contains(changed))
        throw DatabaseError(changed, sqlCode, std::move(codes));
    throw DatabaseError(message, sqlCode, std::move(codes));
}

} // namespace fire::fb
