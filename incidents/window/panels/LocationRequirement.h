#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace fire {

// The incident window's controls that the module buttons require: street name and ZIP on
// the "Location" page, and the "Incident Type" group with its code. Any may be missing
// (a host without the window); their values then come from the incident data module.
struct LocationControls {
    QPointer<QWidget> streetLabel;
    QPointer<QWidget> street;
    QPointer<QWidget> zipLabel;
    QPointer<QWidget> zip;
    QPointer<QWidget> typeGroup;
    QPointer<QWidget> type;
};

// "A valid location is required to access secondary forms.": street name, ZIP and incident
// type must be given before any module opens. One message names every missing entry. A
// location given on the wildland form needs no street or ZIP, as the incident itself does
// not: only the type is required then.
class LocationRequirement {
public:
    explicit LocationRequirement(const LocationControls& controls, bool onWildlandForm = false)
        : controls_(controls), onWildlandForm_(onWildlandForm)
    {
    }

    // True when all three are given. Otherwise marks the missing ones red, brings the
    // location page forward, places the focus and shows the message.
    bool check();

    // The message for the missing entries; empty when nothing is missing.
    static QString message(bool streetMissing, bool zipMissing, bool typeMissing);

private:
    const LocationControls& controls_;
    bool onWildlandForm_;
};

} // namespace fire
