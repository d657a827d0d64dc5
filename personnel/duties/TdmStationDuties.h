#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QDate>
#include <QObject>
#include <QStringList>

namespace fire {

// The station duty data: the current duty roster with its duties and crew, the duty codes,
// the daily default duties, and the build that makes a company's duty roster of a day from
// them and from that day's personnel roster.
class TdmStationDuties : public QObject {
    Q_OBJECT

public:
    explicit TdmStationDuties(QObject* parent = nullptr);
    ~TdmStationDuties() override;

    // The current duty roster (parameter DUTY_ROSTER_ID); COMPANY_NAME, DAILYDEFAULTDUTYDAY
    // and the officer's PERSONNELNO are computed.
    Query tqDutyroster;
    UpdateSql usqlDutyroster;
    DataSource dsDutyroster;
    // Duties and crew of the current duty roster; DESCRIPTION of each duty's code.
    Query wwtqDutyPerformed;
    UpdateSql usqlDutyPerformed;
    Query wwtqduty_Crew;
    UpdateSql usqlDutyCrew;
    // Duties of one person on the current duty roster (see SetIndividual).
    Query wwtqIndividualDuty;
    Query wwtqDutyCodes;
    UpdateSql usqlDutyCodes;
    Query tqDailyDuties;
    UpdateSql usqlDailyDuties;
    // Duty roster by its natural key.
    Query tqdutyrosterLK;
    // The personnel roster of a company and day, and its members.
    Query tqRoster;
    Query tqRosterEmployee;
    Query tqPersonnel;
    Query tqPersonnelLK;
    Query tqCompany;

    void OpenQueries();
    void CloseDataSets();

    bool FindDutyRoster(const QString& companyId, const QString& fdid, const QString& shift,
                        QDate day);
    void CreateDutyRoster(const QString& companyId, const QString& fdid, const QString& shift,
                          QDate day);
    // Finds or creates the duty roster and adds what is missing of its duties and crew, all
    // or nothing.
    void BuildDutyRoster(const QString& companyId, const QString& fdid, const QString& shift,
                         QDate day);
    // The personnel roster of the company and day, 0 when there is none.
    int FindRosterId(const QString& companyId, const QString& fdid, QDate day);
    // SHIFTCDE of that personnel roster, empty when there is none.
    QString RosterShift(const QString& companyId, const QString& fdid, QDate day);
    // The key of the current duty roster, 0 when none is current.
    int DutyRosterKey() const;
    bool FindPersonByNumber(const QString& personnelNo, const QString& fdid);
    bool FindPersonById(int personId);
    // The individual duties show the person's rows; -1 shows none.
    void SetIndividual(int employeeId);

    void PostDutyRoster();
    bool HasPendingUpdates() const;
    void SaveDutyRoster();
    void SaveChanges();
    void CancelChanges();
    // The current duty roster goes with its duties and crew, all or nothing, and only as
    // the windows read them: a duty, crew row or the roster row another workstation
    // changed, deleted or added since refuses the delete, and nothing is deleted.
    void DeleteDutyRoster();
    // The duties of the current duty roster as its lists last read them.
    RecordAsRead& DutiesAsShown() { return dutiesAsRead_; }

    bool DutyCodeExists(const QString& code);
    QString DescriptionOfCode(const QString& code);
    // CodeOfDescription: the daily duty lists carry each code with its description
    // (Tdailydutiesdlg::fill).
    bool DailyDefaultExists(const QString& code, const QString& weekday, const QString& companyId,
                            const QString& fdid);
    // The codes of the daily defaults of a weekday, company and department, in view order.
    QStringList DailyDefaultCodes(const QString& weekday, const QString& companyId,
                                  const QString& fdid);
    void AddDailyDefault(const QString& code, const QString& weekday, const QString& companyId,
                         const QString& fdid);
    void DeleteDailyDefaults(const QString& weekday, const QString& companyId, const QString& fdid);
    // The weekday's defaults become exactly the codes given, in one transaction; a failure
    // leaves the stored ones and raises. This is how the daily defaults are saved.
    void ReplaceDailyDefaults(const QString& weekday, const QString& companyId, const QString& fdid,
                              const QStringList& codes);

private:
    // Read before each list reads what it shows.
    RecordAsRead rosterAsRead_;
    RecordAsRead dutiesAsRead_;
    RecordAsRead crewAsRead_;

    void buildDutyRoster(const QString& companyId, const QString& fdid, const QString& shift,
                         QDate day);
    int dutyRosterId() const;
    void calcDutyRoster(DataSet& roster);
};

// The program's station duty data while a station duty window is open.
extern TdmStationDuties* dmStationDuties;

} // namespace fire
