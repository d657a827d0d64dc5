/*
 * Shows the incident by binding a set of line edits to columns of one data source in the global
 * investigation module. All the work is done in the constructor; afterwards the bindings alone
 * connect the edits with the row.
 */
#include "prevention/investigations/TframIncidentInformation.h"

#include "platform/ui/Binder.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "ui_TframIncidentInformation.h"

namespace fire {

TframIncidentInformation::TframIncidentInformation(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TframIncidentInformation>())
{
    ui->setupUi(this);
    // The global module is dereferenced here, so it has to exist before the frame is made.
    DataSource* incident = &dmInvestigation->dsFullIncident;
    // Each pair names an edit and its column, and the loop below binds them all alike. To show
    // another column, add a pair here and the edit to the form.
    const std::pair<QLineEdit*, const char*> fields[] = {{ui->dbeIncidentNo, "INCIDENTNO"},
                                                         {ui->dbeExposure, "EXPOSURE"},
                                                         {ui->dbeFDID, "FDID"},
                                                         {ui->dbeIncidentType, "INCIDENTTYPEDESC"},
                                                         {ui->dbeAlarmDate, "ALARMDATE"},
                                                         {ui->dbeArrivalDate, "ARRIVALDATE"},
                                                         {ui->dbeControlledDate, "CONTROLLEDDATE"},
                                                         {ui->dbeClearedDate, "CLEAREDDATE"},
                                                         {ui->dbePropertyLoss, "PROPERTYLOSS"},
                                                         {ui->dbeContentsLoss, "CONTENTSLOSS"},
                                                         {ui->dbePropertyValue, "PROPERTYVALUE"},
                                                         {ui->dbeContentsValue, "CONTENTSVALUE"},
                                                         {ui->dbeFullAddress, "FULLADDRESS"},
                                                         {ui->dbePropertyUse, "PROPERTYUSEDESC"},
                                                         {ui->dbeMixedUse, "MIXEDPROPERTYUSEDESC"}};
    for (const auto& [edit, column] : fields)
        Binder::bind(edit, incident, QString::fromLatin1(column));
}

// Defaulted here and not in the header, where the Ui class is only declared: unique_ptr needs the
// complete type to delete it.
TframIncidentInformation::~TframIncidentInformation() = default;

} // namespace fire
