#pragma once

#include "platform/data/Query.h"
#include "platform/report/ReportPages.h"

#include <QString>

class QWidget;

namespace fire {

// "FIRE MARSHAL'S SAFETY INSPECTION REPORT" of one inspection: its header data, the
// occupancy's protection data, its contact persons, the violations with their code text, and
// the fixed footer with the legal notice and signatures. Laid out in code on Letter paper.
class TfmFireInspectionReport {
public:
    TfmFireInspectionReport();

    Query tqViewInspections;
    Query tqViewViolations;
    Query tqViewOccupancy;
    Query tqContacts;
    Query tqSprinkler;
    Query tqOccupancyType;

    // The report always goes to the preview: no other device is known by name.
    void PrintInspection(int inspectionNo, const QString& deviceName, QWidget* parent = nullptr);
    // The laid-out pages of the report.
    ReportPages LayOut(int inspectionNo);

    static QString StandpipeText(const QString& standpipe);

private:
    void open(int inspectionNo);
    void closeAll();
};

} // namespace fire
