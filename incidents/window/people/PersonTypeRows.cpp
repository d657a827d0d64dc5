#include "incidents/window/people/PersonTypeRows.h"

#include "incidents/civiliancasualty/CivilianCasualtyRows.h"
#include "incidents/rescue/RescueRows.h"

#include <functional>

namespace fire {

void PersonTypeRows::DeleteFor(const QString& personType, int incidentId, int nameId)
{
    static const struct {
        const char* type;
        std::function<void(int, int)> remove;
    } types[] = {
        {"C", &CivilianCasualtyRows::DeleteOf},
        {"V", &RescueRows::DeleteOf},
    };
    for (const auto& t : types)
        if (personType.trimmed() == QLatin1String(t.type))
            t.remove(incidentId, nameId);
}

} // namespace fire
