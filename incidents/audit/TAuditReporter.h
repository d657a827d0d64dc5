#pragma once

#include "incidents/audit/AuditError.h"
#include "incidents/audit/AuditReader.h"
#include "platform/data/Database.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace fire {

// The NFIRS audit of one stored incident exposure. The caller sets the fields and runs
// Audit; the answer is whether the exposure is error free, the texts are in Messages and
// the same errors with their rule and fields in Errors. One reporter runs any number of
// exposures in turn; its prepared statements serve them all.
class TAuditReporter : public QObject {
    Q_OBJECT

public:
    explicit TAuditReporter(QObject* owner = nullptr, const QString& databaseName = fireDatabase);
    ~TAuditReporter() override;

    int IncidentId = 0;
    QString IncidentType;
    QString FDID;         // carried for the caller's report
    QString IncidentNo;   // carried for the caller's report
    QString Exposure;     // carried for the caller's report; the run reads the stored one
    QString LocationType; // carried; the run reads the stored one
    QStringList Messages;
    QList<AuditError> Errors;

    // While it lives, the audits of these exposures, in the order of their IDs, read each
    // table once for all of them; an exposure outside it or out of order is read on its own
    // as always.
    class Stream : public AuditReader::Stream {
    public:
        Stream(TAuditReporter& reporter, const std::vector<int>& incidentIds,
               std::size_t idsPerStatement = AuditReader::idsPerStatement,
               std::size_t idsPerRange = AuditReader::idsPerRange)
            : AuditReader::Stream(reporter.reader_, incidentIds, idsPerStatement, idsPerRange)
        {
        }
    };

    // The streams of one batch read each code list once, in one read-only transaction.
    class Batch : public AuditReader::Batch {
    public:
        explicit Batch(TAuditReporter& reporter) : AuditReader::Batch(reporter.reader_) {}
    };

    // The statements run so far, for the benchmarks.
    long long statementsRun() const { return reader_.statementsRun(); }
    void logStatements(QStringList* log) { reader_.logStatements(log); }

    // Empties the lists and runs every section. False without an incident (no texts then).
    // A database error ends the run and reaches the caller; the lists keep what was found.
    bool Audit();

private:
    AuditReader reader_;
};

} // namespace fire
