#include "core/lookups/ZipCodeRule.h"

namespace fire {

QString ZipCodeRule::TooShort()
{
    return QStringLiteral("Zip code must be 5 Digit");
}

} // namespace fire
