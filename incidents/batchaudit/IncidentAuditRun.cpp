/*
 * Audits the exposures of one department after another while keeping two orders apart. Rows are
 * visited in the order of their IDs, but what was found waits in a vector indexed by query row, so
 * that the report and the lists come out in the query's order. run() takes each department through
 * openDepartment, auditDepartment, nameApprovers and record; all but nameApprovers work on the one
 * cursor of wwtqIncident, which therefore has to stay open until record is done. BeginningDate and
 * EndingDate must be set before countExposures or run. Cancelling takes effect between exposures,
 * and outcomes reached by then are still committed and reported.
 */
#include "incidents/batchaudit/IncidentAuditRun.h"

#include "platform/data/Database.h"
#include "platform/data/IdListParams.h"

#include <algorithm>

namespace fire {

namespace {

// Shared by the row query and the count, so that both select the same exposures and take the same
// three parameters from openIncidents.
const QString incidentsOfRange =
    QStringLiteral("FROM VIEWINCIDENTAUDIT WHERE FDID = :FDID "
                   "AND ALARMDATE >= :BEGINNINGDATE AND ALARMDATE <= :ENDINGDATE");

// Outcomes are written at once but committed in large blocks: each commit waits for the disk,
// which costs more than the audit of many exposures.
constexpr std::size_t exposuresPerCommit = 10000;

// The approvals are read for the exposures with errors, whose report blocks name them, this
// many to a statement.
const IdListParams approvalIds(16);

} // namespace

// The left joins keep an approval whose reporting person or officer has no personnel row; that
// person's columns are then null. The IN list has a fixed number of placeholders, so one prepared
// statement serves every group of IDs.
IncidentAuditRun::IncidentAuditRun(const QString& databaseName, QObject* parent)
    : QObject(parent),
      wwtqIncident(databaseName,
                   QStringLiteral("SELECT FDID, STATE, INCIDENTNO, EXPOSURE, ID, ALARMDATE, "
                                  "INCIDENTTYPE, LOCATIONTYPE ") +
                       incidentsOfRange + QStringLiteral(" ORDER BY FDID, INCIDENTNO, EXPOSURE")),
      tqAppr(databaseName,
             QStringLiteral("SELECT A.ID, A.INCIDENTAPPROVALID, R.PERSONNELNO AS REPT_PERSONNELNO, "
                            "R.LAST_NAME AS REPT_LAST_NAME, "
                            "R.FIRST_NAME AS REPT_FIRST_NAME, R.MIDDLE_NAME AS REPT_MIDDLE_NAME, "
                            "R.RANK AS REPT_RANK, O.PERSONNELNO AS OFF_PERSONNELNO, "
                            "O.LAST_NAME AS OFF_LAST_NAME, O.FIRST_NAME AS OFF_FIRST_NAME, "
                            "O.MIDDLE_NAME AS OFF_MIDDLE_NAME, O.RANK AS OFF_RANK "
                            "FROM INCIDENTAPPR A "
                            "LEFT JOIN VIEWPERSONNEL R ON R.PERSONNELID = A.PERSONNEL_ID "
                            "LEFT JOIN VIEWPERSONNEL O ON O.PERSONNELID = A.OFFICERINCHARGE "
                            "WHERE A.ID IN (") +
                 approvalIds.placeholders() + QStringLiteral(")")),
      databaseName_(databaseName), reporter_(this, databaseName), verified_(databaseName),
      count_(databaseName, QStringLiteral("SELECT COUNT(*) ") + incidentsOfRange)
{
    wwtqIncident.setObjectName(QStringLiteral("wwtqIncident"));
    tqAppr.setObjectName(QStringLiteral("tqAppr"));
}

IncidentAuditRun::~IncidentAuditRun() = default;

QDateTime IncidentAuditRun::beginningBound(const QDate& date)
{
    return QDateTime(date, QTime(0, 0, 0));
}

// With the <= of the query, one date given as both beginning and end selects that whole day:
// 00:00:00 through 23:59:59.
QDateTime IncidentAuditRun::endingBound(const QDate& date)
{
    return QDateTime(date, QTime(23, 59, 59));
}

void IncidentAuditRun::openIncidents(Query& query, const QString& department)
{
    // The query may still be open on another department, left so by a count that was not followed
    // by its run.
    query.close();
    query.paramByName(QStringLiteral("FDID")).setValue(department);
    query.paramByName(QStringLiteral("BEGINNINGDATE")).setValue(beginningBound(BeginningDate));
    query.paramByName(QStringLiteral("ENDINGDATE")).setValue(endingBound(EndingDate));
    query.open();
}

// Opens the real query for the first department and leaves it open for run(); the others cost only
// a COUNT(*). With 40 exposures in the first department and 25 in the second, 40 comes from
// recordCount, 25 from count_, and 65 is returned. An empty list gives 0 and leaves the query
// closed.
int IncidentAuditRun::countExposures(const QStringList& departments)
{
    int total = 0;
    counted_.clear();
    wwtqIncident.close();
    for (const QString& department : departments) {
        // Null only until the first department is open: a key contains separators and so is never
        // null itself.
        if (counted_.isNull()) {
            openIncidents(wwtqIncident, department);
            // Set after the open, so that a failed read leaves no key behind and openDepartment
            // reads afresh.
            counted_ = countedKey(department);
            total += wwtqIncident.recordCount();
            continue;
        }
        openIncidents(count_, department);
        total += count_.field(0).asInteger();
        count_.close();
    }
    return total;
}

// Department 01234 from 1 to 31 March 2024 gives "01234|2024-03-01|2024-03-31". The dates are part
// of the key so that a range changed between the count and the run forces a new read.
QString IncidentAuditRun::countedKey(const QString& department) const
{
    return department + QLatin1Char('|') + BeginningDate.toString(Qt::ISODate) + QLatin1Char('|') +
           EndingDate.toString(Qt::ISODate);
}

void IncidentAuditRun::openDepartment(const QString& department)
{
    const bool counted = counted_ == countedKey(department) && wwtqIncident.isOpen();
    // The counted rows serve once: a later run, or the same department listed again, reads the
    // database anew.
    counted_.clear();
    if (!counted)
        openIncidents(wwtqIncident, department);
}

// Gathers the failures, reads their approvals group by group and copies the names of each
// exposure's lowest INCIDENTAPPROVALID into its block. At 16 to a statement, 40 failures take
// three rounds. Calling it again merely fills the same names in again, which run() relies on after
// an error.
void IncidentAuditRun::nameApprovers(std::vector<Found>& found)
{
    // Both vectors run in step: entry i of each belongs to the same exposure. The pointers lead
    // into found, which must not grow or shrink while they are in use.
    std::vector<Found*> failed;
    std::vector<int> failedIds;
    for (Found& f : found)
        if (f.failed) {
            failed.push_back(&f);
            failedIds.push_back(f.id);
        }
    // Reads from the current row of tqAppr; the prefix picks the person, as in "REPT_" +
    // "LAST_NAME".
    const auto person = [this](const QString& prefix) {
        const auto text = [&](const char* column) {
            return tqAppr.fieldByName(prefix + QString::fromLatin1(column)).asString();
        };
        return AuditErrorReport::personText(text("PERSONNELNO"), text("FIRST_NAME"),
                                            text("MIDDLE_NAME"), text("LAST_NAME"), text("RANK"));
    };
    for (std::size_t at = 0, end = 0; at < failed.size(); at = end) {
        tqAppr.close();
        // bind returns the index after the last ID it took, which is where the next round starts
        // and where the copying below stops.
        end = approvalIds.bind(tqAppr, failedIds, at);
        tqAppr.open();
        // The first approval of each exposure: no order asked, so that the engine reads the
        // approvals of the listed IDs alone rather than walking the whole key in its order.
        QHash<int, std::pair<int, Approvers>> approvers;
        for (tqAppr.first(); !tqAppr.eof(); tqAppr.next()) {
            const int id = tqAppr.fieldByName(QStringLiteral("ID")).asInteger();
            const int approval =
                tqAppr.fieldByName(QStringLiteral("INCIDENTAPPROVALID")).asInteger();
            const auto known = approvers.constFind(id);
            // Rows come in no set order, so the smallest number seen so far is kept: after
            // approval 12, approval 9 replaces it, while 12 after 9 is passed over.
            if (known == approvers.cend() || approval < known->first)
                approvers.insert(
                    id,
                    {approval, {person(QStringLiteral("REPT_")), person(QStringLiteral("OFF_"))}});
        }
        tqAppr.close();
        for (std::size_t i = at; i < end; ++i) {
            const auto named = approvers.constFind(failed[i]->id);
            // Without an approval row both names stay empty, as blockOfCurrent left them.
            if (named == approvers.cend())
                continue;
            failed[i]->block.reportingPerson = named->second.reportingPerson;
            failed[i]->block.officerInCharge = named->second.officerInCharge;
        }
    }
}

// Copies the reporter's state, which the next exposure overwrites, so it has to be called straight
// after the audit. The two persons are left empty for nameApprovers.
AuditErrorReport::Block IncidentAuditRun::blockOfCurrent()
{
    AuditErrorReport::Block block;
    block.fdid = reporter_.FDID;
    block.incidentNo = reporter_.IncidentNo;
    block.exposure = reporter_.Exposure;
    block.messages = reporter_.Messages;
    return block;
}

// Audits the row under the cursor, which the caller has positioned. The fields have to be handed
// to the reporter before Audit() is called, since it takes no arguments.
bool IncidentAuditRun::auditCurrent(Found& found)
{
    const auto text = [this](const char* column) {
        return wwtqIncident.fieldByName(QString::fromLatin1(column)).asString();
    };
    emit status(2, QStringLiteral("Incident #: ") + text("INCIDENTNO").trimmed() +
                       QStringLiteral(" Exp: ") + text("EXPOSURE").trimmed());
    reporter_.IncidentType = text("INCIDENTTYPE");
    // The department as it was bound to the query, not the FDID column of the row.
    reporter_.FDID = wwtqIncident.paramByName(QStringLiteral("FDID")).value().toString();
    reporter_.IncidentNo = text("INCIDENTNO");
    reporter_.Exposure = text("EXPOSURE");
    reporter_.IncidentId = wwtqIncident.fieldByName(QStringLiteral("ID")).asInteger();
    reporter_.LocationType = text("LOCATIONTYPE");
    const bool errorFree = reporter_.Audit();
    // The batch may hold the outcome back; auditDepartment calls write() ahead of each commit to
    // have it stored.
    verified_.add(reporter_.IncidentId, errorFree);
    // Marked only after the audit has returned, so that an exposure whose audit raised an
    // exception is left out of the lists and the report.
    found.audited = true;
    found.id = reporter_.IncidentId;
    if (!errorFree) {
        found.failed = true;
        found.block = blockOfCurrent();
    }
    return errorFree;
}

// Pairs each ID with its row number, counted from 0, then sorts by ID. IDs 30, 10, 20 in the
// query's order become {10, 1}, {20, 2}, {30, 0}. The stable sort leaves equal IDs in the query's
// order.
std::vector<IncidentAuditRun::Row> IncidentAuditRun::rowsById()
{
    std::vector<Row> rows;
    int row = 0;
    for (wwtqIncident.first(); !wwtqIncident.eof(); wwtqIncident.next())
        rows.push_back({wwtqIncident.fieldByName(QStringLiteral("ID")).asInteger(), row++});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.id < b.id; });
    return rows;
}

// Rows not reached because of a cancel or an error are skipped, and found may be empty when the
// error came early. The incident number is read from the query again, which must still be open on
// the same rows.
void IncidentAuditRun::record(const std::vector<Found>& found, AuditErrorReport& report)
{
    for (int row = 0; row < int(found.size()); ++row) {
        if (!found[std::size_t(row)].audited)
            continue;
        wwtqIncident.setRecNo(row);
        const QString number = wwtqIncident.fieldByName(QStringLiteral("INCIDENTNO")).asString();
        Audited << number;
        if (found[std::size_t(row)].failed) {
            report.write(found[std::size_t(row)].block);
            WithErrors << number;
        }
    }
}

void IncidentAuditRun::auditDepartment(Database& db, std::vector<Found>& found)
{
    // In the order of the IDs, which every module table keeps its rows in: each table is
    // read once for the department, its cursor moving on beside the others' from exposure to
    // exposure. The report is put back into the query's order afterwards.
    const std::vector<Row> rows = rowsById();
    // One entry per row, each starting as not audited, and indexed by query row rather than by
    // position in the ID order.
    found.assign(rows.size(), {});
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows)
        ids.push_back(row.id);
    // The stream gets the IDs in exactly the order in which the loop visits them; the two must be
    // changed together.
    const TAuditReporter::Stream stream(reporter_, ids);
    std::size_t at = 0;
    while (at < rows.size()) {
        // One transaction for each block: 25000 exposures are committed as 10000, 10000 and 5000.
        Transaction transaction(db);
        try {
            const std::size_t commitEnd = std::min(at + exposuresPerCommit, rows.size());
            for (; at < commitEnd; ++at) {
                wwtqIncident.setRecNo(rows[at].row);
                auditCurrent(found[std::size_t(rows[at].row)]);
                emit advanced();
                // Read right after advanced(), because a slot that handles events there can
                // deliver the cancel request.
                if (cancelRequested_) {
                    ++at;
                    break;
                }
            }
            verified_.write();
        } catch (...) {
            // The outcomes recorded before the failure stay recorded.
            try {
                verified_.write();
            } catch (...) {
            }
            // Errors of this write and commit are swallowed so that the first exception, rethrown
            // below, is the one that reaches the caller.
            try {
                transaction.commit();
            } catch (...) {
            }
            throw;
        }
        transaction.commit();
        // The block cut short by the cancel is already committed here.
        if (cancelRequested_)
            return;
    }
}

void IncidentAuditRun::run(const QStringList& departments, AuditErrorReport& report)
{
    Audited.clear();
    WithErrors.clear();
    WithoutIncidents.clear();
    cancelRequested_ = false;
    cancelled_ = false;
    Database& db = Database::byName(databaseName_);
    // Each code list is read once for the whole run, and every department's tables in one
    // read-only transaction.
    const TAuditReporter::Batch batch(reporter_);
    for (const QString& department : departments) {
        emit status(1, QStringLiteral("Dept : ") + department);
        openDepartment(department);
        if (wwtqIncident.isEmpty()) {
            emit status(2, QStringLiteral("There are no incidents available for FDID : ") +
                               department);
            WithoutIncidents << department;
            continue;
        }
        emit processing();
        // Declared outside the try so that the handler can still report what was found before the
        // error.
        std::vector<Found> found;
        try {
            auditDepartment(db, found);
            nameApprovers(found);
        } catch (...) {
            // The error may have struck before any approver was read, so the names are tried once
            // more for the failures found so far.
            try {
                nameApprovers(found);
            } catch (...) {
                // The blocks are written without the names rather than not at all.
            }
            record(found, report);
            wwtqIncident.close();
            throw;
        }
        record(found, report);
        // Checked after record, so that a cancelled department still has its audited exposures in
        // the report.
        if (cancelRequested_) {
            cancelled_ = true;
            wwtqIncident.close();
            return;
        }
        wwtqIncident.close();
    }
}

} // namespace fire
