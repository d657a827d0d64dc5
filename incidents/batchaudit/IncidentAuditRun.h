#pragma once

#include "incidents/audit/IncidentVerifiedBatch.h"
#include "incidents/audit/TAuditReporter.h"
#include "incidents/batchaudit/AuditErrorReport.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <vector>

namespace fire {

// The audit of every exposure of some departments whose alarm falls in a date range: each
// outcome recorded in INCIDENTVERIFIED, each failure's block written to the report. One
// reporter and one set of prepared statements serve the whole run. It shows nothing itself;
// the window follows it through the signals.
class IncidentAuditRun : public QObject {
    Q_OBJECT

public:
    explicit IncidentAuditRun(const QString& databaseName = fireDatabase,
                              QObject* parent = nullptr);
    ~IncidentAuditRun() override;

    // The range covers the first day from 00:00:00 and the last one to 23:59:59.
    static QDateTime beginningBound(const QDate& date);
    static QDateTime endingBound(const QDate& date);

    QDate BeginningDate;
    QDate EndingDate;

    // The exposures of the departments in the range, for the progress of a run. The first
    // department is counted by the read its run then audits.
    int countExposures(const QStringList& departments);
    // Audits the departments in turn. A database error ends the run and reaches the caller;
    // what was recorded before it stays recorded.
    void run(const QStringList& departments, AuditErrorReport& report);
    // Stops the run after the exposure it is auditing.
    void cancel() { cancelRequested_ = true; }
    bool cancelled() const { return cancelled_; }

    // The incident numbers audited and those that had errors, one entry per exposure.
    QStringList Audited;
    QStringList WithErrors;
    // The departments that had no incident in the range.
    QStringList WithoutIncidents;

    Query wwtqIncident;
    Query tqAppr;

signals:
    // Panel 1 names the department, panel 2 the exposure or the lack of incidents.
    void status(int panel, const QString& text);
    // A department's exposures are being audited.
    void processing();
    // One exposure was audited.
    void advanced();

private:
    void openIncidents(Query& query, const QString& department);
    // Opens the department's exposures unless the count left them open.
    void openDepartment(const QString& department);
    QString countedKey(const QString& department) const;
    struct Approvers {
        QString reportingPerson;
        QString officerInCharge;
    };
    // The rows of the open incident query with their exposure IDs, in the order of the IDs,
    // which is the order the module tables keep their rows in.
    struct Row {
        int id = 0;
        int row = 0;
    };
    std::vector<Row> rowsById();
    // What the run found for each row of a department, in the query's order once it ends.
    struct Found {
        int id = 0;
        bool audited = false;
        bool failed = false;
        AuditErrorReport::Block block;
    };
    bool auditCurrent(Found& found);
    // The reporting person and officer in charge of each exposure with errors that has an
    // approval, written into its block.
    void nameApprovers(std::vector<Found>& found);
    // The department's outcomes in the query's order: the lists and the report's blocks.
    void record(const std::vector<Found>& found, AuditErrorReport& report);
    void auditDepartment(Database& db, std::vector<Found>& found);
    AuditErrorReport::Block blockOfCurrent();

    QString databaseName_;
    TAuditReporter reporter_;
    IncidentVerifiedBatch verified_;
    Query count_;
    // The department and range whose exposures the incident query holds since it counted them.
    QString counted_;
    bool cancelRequested_ = false;
    bool cancelled_ = false;
};

} // namespace fire
