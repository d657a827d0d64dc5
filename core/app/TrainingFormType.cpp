/*
 * Chooses the form code; without separate training, companyBased has no effect.
 */
#include "core/app/TrainingFormType.h"

namespace fire {

QString TrainingFormType(bool companyBased, bool separateTraining)
{
    if (!separateTraining)
        return QStringLiteral("3");
    return companyBased ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace fire
