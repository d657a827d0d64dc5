#pragma once

#include <functional>
#include <QString>

class QWidget;

namespace fire {

class TfmEditInspection;

// Opens one inspection of one occupancy, new ("I") or existing, in "Inspection Record". The
// data modules it needs are made when absent and freed again, also when an error passes.
class TInspectionForm {
public:
    QString DataBaseName;
    QString ActionCode;
    int OccupancyId = 0;
    // Set back to 0 at the end of every run.
    int InspectionNo = 0;
    QWidget* Owner = nullptr;

    // The window's modal run; replaced by tests.
    std::function<int(TfmEditInspection&)> runWindow;

    // True when the window closed with OK. Raises "Missing DatabaseName" first.
    bool Execute();
};

} // namespace fire
