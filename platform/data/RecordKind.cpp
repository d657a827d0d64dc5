#include "platform/data/RecordKind.h"

namespace fire {

namespace {

std::vector<const RecordKind*>& declaredKinds()
{
    // Built on first use: kinds are declared while the program's statics are made.
    static std::vector<const RecordKind*> kinds;
    return kinds;
}

} // namespace

RecordKind::RecordKind(const char* name, const QStringList& params, Describe describe)
    : name_(QString::fromLatin1(name)), params_(params), describe_(std::move(describe))
{
    declaredKinds().push_back(this);
}

const std::vector<const RecordKind*>& RecordKind::all()
{
    return declaredKinds();
}

} // namespace fire
