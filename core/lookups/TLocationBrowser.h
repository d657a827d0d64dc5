#pragma once

#include <QString>

class QWidget;

namespace fire {

// Lets the user find a location by street number, street name, legal description and ZIP
// code, or describe a new one, and hands back its LOCATION row.
class TLocationBrowser {
public:
    QString DataBaseName;
    // Criteria in; the chosen location out (LegalDescription: its one-line address).
    QString ZipCode;
    int StreetNumber = 0;
    QString Streetname;
    QString LegalDescription;
    // The chosen LOCATION_ID.
    int LocationID = 0;

    // Raises "Missing DatabaseName" when DataBaseName is empty. True when the window closed
    // with OK; otherwise every property is as it was.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
