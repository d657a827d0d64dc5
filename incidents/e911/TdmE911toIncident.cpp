/*
 * Looks up the incident tied to the current E911 record and, when there is none, builds one from
 * that record. HasE911Link fills a client dataset that the link getters read, so they answer for
 * the id current at that call, not for one set later. LinkE911ToIncident draws the keys and the
 * number and works out the roster day first, then inserts parents and children in one transaction.
 * The values come from the data module's datasets in memory. One incident id joins the base,
 * alarm, address, apparatus, crew and owner rows; the master and link rows are tied by FDID,
 * incident number and exposure instead.
 */
#include "incidents/e911/TdmE911toIncident.h"

#include "incidents/data/IncidentCounter.h"
#include "incidents/data/RosterDay.h"
#include "incidents/e911/TdmE911.h"
#include "platform/data/Database.h"
#include "platform/data/StoredProc.h"

#include <QStringList>

namespace fire {

TdmE911toIncident* dmE911toIncident = nullptr;

namespace {

// Shared by the master, base and link rows, which have to agree on it for the three to name the
// same incident.
const QString newExposure = QStringLiteral("0");

// A moment the record does not have is written as NULL, never as a zero date.
QVariant moment(const QDateTime& value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

} // namespace

// Keeps only a reference to the data module, which must outlive this object. Nothing is read yet,
// so the link getters answer empty until HasE911Link has run.
TdmE911toIncident::TdmE911toIncident(TdmE911& e911, QObject* parent, const QString& databaseName)
    : QObject(parent), e911_(e911), databaseName_(databaseName)
{
    qryE911Incident.setObjectName(QStringLiteral("qryE911Incident"));
    qryE911Incident.setDatabaseName(databaseName_);
    qryE911Incident.setSql(QStringLiteral("SELECT * FROM E911TOINCIDENT WHERE ID = :ID"));
    cdsE911Incident.setObjectName(QStringLiteral("cdsE911Incident"));
}

bool TdmE911toIncident::HasE911Link()
{
    // Closed before the read, so that a failing open leaves the getters empty instead of answering
    // with an earlier record's link.
    cdsE911Incident.close();
    qryE911Incident.close();
    qryE911Incident.paramByName(QStringLiteral("ID")).setValue(e911_.CurrentE911Id());
    qryE911Incident.open();
    cdsE911Incident.loadFrom(qryE911Incident);
    qryE911Incident.close();
    return !cdsE911Incident.isEmpty();
}

QString TdmE911toIncident::linkValue(const char* column) const
{
    // Covers both a link never read and a record without one; the getters don't tell these two
    // apart.
    if (!cdsE911Incident.isOpen() || cdsE911Incident.isEmpty())
        return QString();
    return cdsE911Incident.fieldByName(QString::fromLatin1(column)).asString().trimmed();
}

QString TdmE911toIncident::FDID() const
{
    return linkValue("FDID");
}

QString TdmE911toIncident::IncidentNo() const
{
    return linkValue("INCIDENTNO");
}

QString TdmE911toIncident::Exposure() const
{
    return linkValue("EXPOSURE");
}

QString TdmE911toIncident::NextIncidentNumber()
{
    // Seven is the least width, not a limit: 12345678 keeps its eight digits.
    return QStringLiteral("%1").arg(IncidentCounter::Advance(databaseName_), 7, 10,
                                    QLatin1Char('0'));
}

// The same id comes back whether an incident was made, one was linked already or no record is
// shown, so the result alone doesn't tell a caller which happened.
int TdmE911toIncident::LinkE911ToIncident()
{
    const int e911Id = e911_.CurrentE911Id();
    if (!e911_.HasRecord() || HasE911Link())
        return e911Id;
    // The incident is filed under the preferred FDID; the FDID column of the E911 record isn't
    // consulted.
    const QString fdid = e911_.PreferredFDID();
    // The id before the number: a refused key procedure then uses no number up.
    const int incidentId = StoredProc::nextId(databaseName_, QStringLiteral("GET_INCIDENTID"));
    const QString incidentNo = NextIncidentNumber();
    const QDateTime alarm = recordValue("DATEOFALARM").toDateTime();
    // Without an alarm there is no duty day, and so no crew.
    const QDate rosterDay = alarm.isValid()
                                ? RosterDay::Of(alarm, RosterDay::ShiftStart(databaseName_, fdid))
                                : QDate();
    {
        // Parents before children: the keys are checked at once.
        Transaction transaction(Database::byName(databaseName_));
        // The record again, locked: made only of what is stored, as it was shown.
        e911_.RecordShown().requireReadWith({{QStringLiteral("ID"), e911Id}});
        // The inserts below use values already in memory, so this has to come before them: without
        // it an incident could be built from a call another workstation has since changed.
        e911_.RecordShown().lockAsRead();
        writeIncident(incidentId, fdid, incidentNo);
        writeApparatus(incidentId, fdid, rosterDay);
        writeOwner(incidentId);
        // ID is the E911 record's id here, unlike in the other rows, where it is the incident's.
        insertRow(QStringLiteral("E911TOINCIDENT"), {{QStringLiteral("ID"), e911Id},
                                                     {QStringLiteral("FDID"), fdid},
                                                     {QStringLiteral("INCIDENTNO"), incidentNo},
                                                     {QStringLiteral("EXPOSURE"), newExposure}});
        // An exception from the hook skips the commit, so the new incident and its link are undone
        // with it.
        if (onWritten)
            onWritten();
        transaction.commit();
    }
    // The check at the start left the link dataset empty; reading again lets FDID, IncidentNo and
    // Exposure tell the new incident.
    HasE911Link();
    return e911Id;
}

// A null column comes back as an invalid QVariant, which callers then see as empty text, 0 or an
// invalid date-time.
QVariant TdmE911toIncident::recordValue(const char* column) const
{
    const Field& f = e911_.cdsE911.fieldByName(QString::fromLatin1(column));
    return f.isNull() ? QVariant() : f.value();
}

void TdmE911toIncident::insertRow(const QString& table, const QVariantMap& values)
{
    // A QVariantMap hands out its keys sorted, so ID and FDID give "(FDID, ID) VALUES (:FDID,
    // :ID)". Binding by name keeps the order harmless. Table and column names go straight into the
    // SQL text and must stay fixed literals; only values are bound.
    const QStringList columns = values.keys();
    QStringList params;
    for (const QString& column : columns)
        params << QLatin1Char(':') + column;
    Query insert(databaseName_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, columns.join(QStringLiteral(", ")),
                                         params.join(QStringLiteral(", "))));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        insert.paramByName(it.key()).setValue(it.value());
    insert.execSql();
}

void TdmE911toIncident::writeIncident(int incidentId, const QString& fdid,
                                      const QString& incidentNo)
{
    const QString crossStreet = recordValue("CROSS_STREET").toString().trimmed();
    insertRow(QStringLiteral("FIRE_INCIDENT_MASTER"),
              {{QStringLiteral("INCIDENTNO"), incidentNo},
               {QStringLiteral("EXPOSURE"), newExposure},
               {QStringLiteral("FDID"), fdid},
               {QStringLiteral("COMPANY_ID"),
                recordValue("PRIMARY_UNIT").toString().trimmed().left(10)}});
    // Pairs the incident id with number, exposure and FDID; the alarm and address rows that follow
    // carry the id alone.
    insertRow(QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"),
              {{QStringLiteral("ID"), incidentId},
               {QStringLiteral("INCIDENTNO"), incidentNo},
               {QStringLiteral("EXPOSURE"), newExposure},
               {QStringLiteral("FDID"), fdid},
               {QStringLiteral("LOCATION_ID"), recordValue("LOCATION_ID")},
               {QStringLiteral("HAZARDOUSMATERIALSRELEASED"), QStringLiteral("N")},
               {QStringLiteral("MIXEDPROPERTYUSE"), QStringLiteral("NN")}});
    // Arrival is the primary unit's first "A" detail, while clearing is the last "C" detail of
    // whichever unit. Last means row order, not time: final "C" rows of 14:10 and then 14:05 store
    // 14:05.
    insertRow(
        QStringLiteral("ALARM_STATISTICS"),
        {{QStringLiteral("ID"), incidentId},
         {QStringLiteral("ALARMDATE"), recordValue("DATEOFALARM")},
         {QStringLiteral("ARRIVALDATE"), moment(e911_.PrimaryUnitMoment(QStringLiteral("A")))},
         {QStringLiteral("CLEAREDDATE"), moment(e911_.LastClearMoment())}});
    // A cross street makes the address an intersection.
    insertRow(QStringLiteral("INCIDENTADDRESS"),
              {{QStringLiteral("ID"), incidentId},
               {QStringLiteral("LOCATIONTYPE"),
                crossStreet.isEmpty() ? QStringLiteral("1") : QStringLiteral("2")},
               {QStringLiteral("CROSSSTREET"),
                crossStreet.isEmpty() ? QVariant() : QVariant(crossStreet.left(30))}});
}

void TdmE911toIncident::writeApparatus(int incidentId, const QString& fdid, const QDate& rosterDay)
{
    // UnitList drops blanks and repeats regardless of case: details for "E1", "e1 " and "L2" make
    // two apparatus rows, E1 and L2.
    for (const QString& unit : e911_.UnitList()) {
        const int apparatusNo =
            StoredProc::nextId(databaseName_, QStringLiteral("GET_APPARATUSNO"));
        // Read before the apparatus row is inserted because NUMBERPEOPLE needs its size, which
        // then equals the number of personnel rows written below.
        const QList<int> crew = crewOf(fdid, rosterDay, unit);
        insertRow(
            QStringLiteral("APPARATUSRESPONSE"),
            {{QStringLiteral("ID"), incidentId},
             {QStringLiteral("APPARATUSNO"), apparatusNo},
             {QStringLiteral("FDID"), fdid},
             {QStringLiteral("APPARATUSID"), unit},
             {QStringLiteral("APPARATUSUSE"), QStringLiteral("1")},
             {QStringLiteral("SENTFLAG"), 1},
             {QStringLiteral("ARRIVALDATE"), moment(e911_.UnitMoment(unit, QStringLiteral("A")))},
             {QStringLiteral("CLEARDATE"), moment(e911_.UnitMoment(unit, QStringLiteral("C")))},
             {QStringLiteral("INSERVICEDATE"), moment(e911_.UnitMoment(unit, QStringLiteral("D")))},
             {QStringLiteral("NUMBERPEOPLE"), crew.size()}});
        for (const int personnelId : crew)
            insertRow(QStringLiteral("PERSONNELRESPONSE"),
                      {{QStringLiteral("ID"), incidentId},
                       {QStringLiteral("APPARATUSNO"), apparatusNo},
                       {QStringLiteral("PERSRESPNO"),
                        StoredProc::nextId(databaseName_, QStringLiteral("GET_PERSRESPNO"))},
                       {QStringLiteral("PERSONNELID"), personnelId},
                       {QStringLiteral("ATTENDFLAG"), 1}});
    }
}

// DISTINCT counts an employee with several matching roster rows once. The test for a null ABSENT
// is needed because ABSENT <> 'Y' alone isn't true for NULL and would drop those people.
QList<int> TdmE911toIncident::crewOf(const QString& fdid, const QDate& rosterDay,
                                     const QString& unit)
{
    QList<int> crew;
    // The apparatus is still written then, with NUMBERPEOPLE 0 and no personnel rows.
    if (!rosterDay.isValid())
        return crew;
    // The unit is the roster's company; units are compared without regard to case.
    Query roster(databaseName_, QStringLiteral("SELECT DISTINCT EMPLOYEE_ID FROM ROSTER_FULL_VIEW "
                                               "WHERE FDID = :FDID AND ROSTER_DATE >= :DAYSTART "
                                               "AND ROSTER_DATE < :NEXTDAY "
                                               "AND (ABSENT IS NULL OR ABSENT <> 'Y') "
                                               "AND UPPER(TRIM(COMPANY_ID)) = UPPER(:COMPANYID) "
                                               "AND EMPLOYEE_ID IS NOT NULL ORDER BY EMPLOYEE_ID"));
    roster.paramByName(QStringLiteral("FDID")).setValue(fdid);
    // A half-open range: for 5 March it runs from 5 March 00:00 up to, but not including, 6 March
    // 00:00, so a ROSTER_DATE with a time of day still matches.
    roster.paramByName(QStringLiteral("DAYSTART")).setValue(QDateTime(rosterDay, QTime(0, 0)));
    roster.paramByName(QStringLiteral("NEXTDAY"))
        .setValue(QDateTime(rosterDay.addDays(1), QTime(0, 0)));
    // Trimmed here because the query trims only the roster's side of the comparison.
    roster.paramByName(QStringLiteral("COMPANYID")).setValue(unit.trimmed());
    roster.open();
    for (roster.first(); !roster.eof(); roster.next())
        crew << roster.field(0).asInteger();
    return crew;
}

void TdmE911toIncident::writeOwner(int incidentId)
{
    // A null BUSINESS_ID converts to 0, so both mean no owner and the incident is made without an
    // INCIDENTPEOPLE row.
    const int businessId = recordValue("BUSINESS_ID").toInt();
    if (businessId == 0)
        return;
    insertRow(QStringLiteral("INCIDENTPEOPLE"),
              {{QStringLiteral("ID"), incidentId},
               {QStringLiteral("SEQUENCE"),
                StoredProc::nextId(databaseName_, QStringLiteral("GET_INCPEOPLESEQ"))},
               {QStringLiteral("PERSONTYPE"), QStringLiteral("O")},
               {QStringLiteral("NAME_ID"), businessId}});
}

} // namespace fire
