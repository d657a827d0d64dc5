#pragma once

#include <functional>
#include <QString>

class QWidget;

namespace fire {

class TfmEditPermit;

// Opens one permit of one occupancy, new ("I"), for editing ("V") or to look at (any other
// code), in "Permit Record". The data modules it needs are made when absent and freed
// again, also when an error passes; a permit confirmed while it made them is written
// under the permit right before they go.
class TPermitForm {
public:
    QString DataBaseName;
    QString ActionCode;
    int OccupancyId = 0;
    // Set back to 0 at the end of every run.
    int PermitId = 0;
    QWidget* Owner = nullptr;

    // The window's modal run; replaced by tests.
    std::function<int(TfmEditPermit&)> runWindow;

    // True when the window closed with OK. Raises "Missing DatabaseName" first.
    bool Execute();

    // What follows the window: a confirmed permit is written when the user holds the permit
    // right, and dropped with the access-denied box otherwise; a cancelled one is dropped.
    // The permits are read again either way.
    static void Conclude(bool confirmed);
};

} // namespace fire
