/*
 * Stores the chosen search ordering in an ini file and falls back to memory when the write fails.
 * Read looks at the kept value first, and a later successful write to the same file drops it.
 * Numbers pass through IncidentSearchOrdering::Valid on the way in and out of the file.
 */
#include "incidents/search/IncidentSearchOrderSetting.h"

#include "core/app/ProgramInfo.h"
#include "incidents/search/IncidentSearchOrdering.h"
#include "platform/os/IniFile.h"
#include "platform/os/LogCategories.h"

#include <optional>
#include <stdexcept>

namespace fire {

namespace {

const QString section = QStringLiteral("IncidentSearch");
const QString key = QStringLiteral("OrderBy");

// The ordering of a run whose folder refused the file, with the file it belongs to.
struct Kept {
    QString fileName;
    int ordering = 0;
};
// Shared by every instance, so an ordering kept by one object is found by another made for the
// same file name.
std::optional<Kept> kept;

} // namespace

IncidentSearchOrderSetting::IncidentSearchOrderSetting()
    : IncidentSearchOrderSetting(ProgramFolder() + QStringLiteral("Reports.ini"))
{
}

IncidentSearchOrderSetting::IncidentSearchOrderSetting(const QString& fileName)
    : fileName_(fileName)
{
}

int IncidentSearchOrderSetting::Read() const
{
    if (kept && kept->fileName == fileName_)
        return kept->ordering;
    // A file that cannot be opened reads as empty.
    return IncidentSearchOrdering::Valid(IniFile(fileName_).readInteger(section, key, 0));
}

void IncidentSearchOrderSetting::Write(int ordering)
{
    // Checked before the try, so the value kept after a failure is valid too: 12 is kept as 0.
    ordering = IncidentSearchOrdering::Valid(ordering);
    try {
        IniFile(fileName_).writeInteger(section, key, ordering);
        if (kept && kept->fileName == fileName_)
            kept.reset();
    } catch (const std::runtime_error& e) {
        qCWarning(lcSettings) << "the search ordering stays in memory:" << e.what();
        kept = Kept{fileName_, ordering};
    }
}

void IncidentSearchOrderSetting::ForgetKept()
{
    kept.reset();
}

} // namespace fire
