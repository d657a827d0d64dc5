#pragma once

#include <QString>

namespace fire {

// The form of the training window a "Training Records" action opens: "1" company based, "2"
// center based, "3" all training when the installation keeps them together.
QString TrainingFormType(bool companyBased, bool separateTraining);

} // namespace fire
