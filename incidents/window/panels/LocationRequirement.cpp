/*
 * Decides whether a module may open, by looking for street, ZIP and incident type in the window's
 * controls or, where a control is absent, in the incident data sets. The check clears old marks,
 * works out three missing flags, marks and focuses by them, and takes the empty message text as
 * its sign of success. The controls are held by reference, so they must outlive the requirement
 * object.
 */
#include "incidents/window/panels/LocationRequirement.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RequiredFields.h"

namespace fire {

namespace {

const QString lineBreak = QStringLiteral("\n\r");

// Empty as the control shows it, or as the data module holds it without a control.
bool missing(QWidget* control, const DataSet& dataSet, const QString& fieldName)
{
    // An existing control decides alone, so typed text counts before it reaches the data set.
    if (control)
        return RequiredFields::isEmpty(control);
    // A closed or empty data set, an unknown field and a value of blanks all count as missing.
    const Field* field =
        dataSet.isOpen() && !dataSet.isEmpty() ? dataSet.findField(fieldName) : nullptr;
    return !field || field->asString().trimmed().isEmpty();
}

void markMissing(QWidget* label, QWidget* control)
{
    RequiredFields::paintLabel(label, Qt::red);
    if (control)
        RequiredFields::showPagesHolding(control);
}

void focus(QWidget* control)
{
    if (control)
        control->setFocus();
}

} // namespace

QString LocationRequirement::message(bool streetMissing, bool zipMissing, bool typeMissing)
{
    if (!streetMissing && !zipMissing && !typeMissing)
        return {};
    QString text = QStringLiteral("A valid location is required to access secondary forms.");
    if (streetMissing)
        text += lineBreak + QStringLiteral("'Street or Highway Name' is a required field.");
    if (zipMissing)
        text += lineBreak + QStringLiteral("'Zip Code' is a required field.");
    if (typeMissing) {
        // The opening sentence speaks of the location, so it stays only if street or ZIP is
        // missing too: (true, false, true) gives opening, street and type lines, (false, false,
        // true) the type sentence alone.
        if (streetMissing || zipMissing)
            text += lineBreak + QStringLiteral("'Incident Type' is a required field.");
        else
            text = QStringLiteral("'Incident Type' is an essential field.");
    }
    return text;
}

bool LocationRequirement::check()
{
    const LocationControls& c = controls_;
    // Back to blue first, so that an entry filled in since the last check loses its red.
    for (QWidget* label : {c.streetLabel.data(), c.zipLabel.data(), c.typeGroup.data()})
        RequiredFields::paintLabel(label, Qt::blue);

    const bool streetMissing = !onWildlandForm_ && missing(c.street, dmNewFireAdmin->tqLocation,
                                                           QStringLiteral("STREET_NAME"));
    const bool zipMissing =
        !onWildlandForm_ && missing(c.zip, dmNewFireAdmin->tqLocation, QStringLiteral("ZIP_CODE"));
    const bool typeMissing =
        missing(c.type, dmNewFireAdmin->tqIncident, QStringLiteral("INCIDENTTYPE"));
    if (streetMissing) {
        markMissing(c.streetLabel, c.street);
        focus(c.street);
    }
    if (zipMissing) {
        markMissing(c.zipLabel, c.zip);
        // Every missing entry is marked, but the focus goes to the first one in the order street,
        // ZIP, type.
        if (!streetMissing)
            focus(c.zip);
    }
    if (typeMissing) {
        markMissing(c.typeGroup, c.type);
        if (!streetMissing && !zipMissing)
            focus(c.type);
    }
    const QString text = message(streetMissing, zipMissing, typeMissing);
    if (text.isEmpty())
        return true;
    Messages::information(text);
    return false;
}

} // namespace fire
