#pragma once

#include <QString>

class QWidget;

namespace fire {

// Shows the "Equipment Location Editor" and hands back the location picked with OK.
class TEquipmentLocationForm {
public:
    int LocationID = 0;
    QString LocationDescription;

    // True after OK, with the results set; false after Cancel, with the results as they were.
    // The equipment module's location list is closed meanwhile and read again afterwards,
    // so that locations added in the editor appear at once.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
