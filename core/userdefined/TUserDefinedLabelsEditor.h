#pragma once

#include "core/userdefined/DatabaseLocation.h"

#include <QString>

class QWidget;

namespace fire {

// Opens "Edit User Defined Fields" on a database.
class TUserDefinedLabelsEditor {
public:
    // Required: "Missing DatabaseName" otherwise.
    QString DataBaseName;
    DatabaseLocation Location;
    QString User;
    QString Password;

    void Execute(QWidget* owner = nullptr);
};

} // namespace fire
