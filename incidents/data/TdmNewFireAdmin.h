#pragma once

#include "core/codes/TdmFireCodes.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QObject>
#include <QString>

namespace fire {

// The tables of one incident exposure: the master row, the base row and its detail rows,
// with their key draws, new-row defaults and lookups, the current incident key, and the
// organisation, settings and audit-trail datasets other windows share. Windows post into
// these datasets; nothing here writes the database except the key draws, the location
// find-or-create and the datasets that write at once (tqSystem, tqIncidentAuditTrail).
//
// Chain: tqFireIncidentMaster -> tqIncident (master key) -> every detail (base ID);
// tqLocation follows the base row's LOCATION_ID, tqLocZC the location's ZIP code,
// tqReportingPersonnel and tqOfficerInCharge the approval's two persons.
class TAuditReporter;

class TdmNewFireAdmin : public QObject {
    Q_OBJECT

    // First of all: the lookups of the datasets below read the code lists, which this makes
    // when the module runs without them (a temporary instance), and frees last.
    TFireCodesInstance codes_;
    std::unique_ptr<TAuditReporter> auditReporter_;

public:
    explicit TdmNewFireAdmin(QObject* parent = nullptr);
    ~TdmNewFireAdmin() override;

    // The audit of the window's OK: one reporter for every window over this module, so its
    // prepared statements serve every incident after the first.
    TAuditReporter& AuditReporter();

    // The current incident key: set them, then open tqFireIncidentMaster.
    QString CurrentFDID;
    QString CurrentIncidentNo;
    QString CurrentExposure;

    // Core datasets of the exposure.
    Query tqFireIncidentMaster;
    UpdateSql usqlFireIncidentMaster;
    DataSource dsFireIncidentMaster;
    Query tqIncident;
    UpdateSql usqlIncident;
    DataSource dsIncident;
    // An entry buffer: its rows are never written; the base row's post links the location
    // that matches what was typed (ResolveLocationId).
    Query tqLocation;
    DataSource dsLocation;
    Query tqLocZC;
    UpdateSql usqlLocZC;
    Query tqIncidentAddress;
    UpdateSql usqlIncidentAddress;
    Query tqIncidentAid;
    UpdateSql usqlIncidentAid;
    Query tqCallSummary;
    UpdateSql usqlCallSummary;
    Query tqAlarms;
    UpdateSql usqlAlarms;
    Query tqSpecialStudies;
    UpdateSql usqlSpecialStudies;
    Query tqActionsTaken;
    UpdateSql usqlActionsTaken;
    Query tqApproval;
    UpdateSql usqlApproval;
    DataSource dsApproval;
    Query tqReportingPersonnel;
    Query tqOfficerInCharge;
    Query tqIncidentVer;
    UpdateSql usqlIncidentVer;
    Query tqPeople;
    Query tqIncidentPeople;
    UpdateSql usqlIncidentPeople;
    Query tqViewSpecialStudies;
    // Every user's name and level, for the master's creator lookups (no password hashes).
    Query tqUsers;
    StoredProc spCountExposures;

    // The fire module: its row on the base row and its six lists. The lists follow the base
    // row, whose ID the fire row carries, so that a fire row deleted or started in the cache
    // does not make them reread and lose their own pending changes.
    Query tqFireSpecifics;
    UpdateSql usqlFireSpecifics;
    DataSource dsFireSpecifics;
    Query tqSuppression;
    UpdateSql usqlSuppression;
    Query tqHumanFactors;
    UpdateSql usqlHumanFactors;
    Query tqFactContIgn;
    UpdateSql usqlFactContIgn;
    Query tqEquipInv;
    UpdateSql usqlEquipInv;
    Query tqMobile;
    UpdateSql usqlMobile;
    Query tqOnSiteMat;
    UpdateSql usqlOnSiteMat;
    // The fire module's lists in the order they are saved.
    QList<Query*> FireDetailDataSets();
    // The structure fire module: its one row on the base row.
    Query tqFireStructure;
    UpdateSql usqlFireStructure;
    DataSource dsFireStructure;

    // The fire service casualty module: the incident's casualties by name, the one shown,
    // its equipment failures and remarks (keyed by its CASUALTYNO) and the member injured.
    Query tqViewService;
    DataSource dsViewService;
    Query tqService;
    UpdateSql usqlService;
    DataSource dsService;
    Query tqServiceEquip;
    UpdateSql usqlServiceEquip;
    Query tqServiceRemarks;
    UpdateSql usqlServiceRemarks;
    Query tqServPersonnel;
    // The casualty's lists in the order they are saved.
    QList<Query*> ServiceCasualtyDetailDataSets();

    // The civilian casualty module: the exposure's people of type "C", the casualty row of
    // the chosen person, its four lists (keyed by the casualty, read for the casualty row
    // current when they open) and the person's name; tqtmpCivilian every casualty of the
    // exposure.
    Query tqCivCasView;
    DataSource dsCivCasView;
    Query tqCivilian;
    UpdateSql usqlCivilian;
    DataSource dsCivilian;
    Query tqCasHumFact;
    UpdateSql usqlCasHumFact;
    Query tqCasFactors;
    UpdateSql usqlCasFactors;
    Query tqCasRemarks;
    UpdateSql usqlCasRemarks;
    Query tqCasLocation;
    UpdateSql usqlCasLocation;
    Query tqCivCasName;
    Query tqtmpCivilian;
    // The casualty's lists in the order they are saved.
    QList<Query*> CivilianDetailDataSets();

    // Served to the organisation, settings, audit-trail and main windows.
    Query tqFDID;
    UpdateSql usqlFDID;
    DataSource dsFDID;
    Query tqCompany;
    Query tqCompanyInfo;
    UpdateSql usqlCompanyInfo;
    Query tqVCompany;
    Query tqSystem;
    UpdateSql usqlSystem;
    Query tqIncidentAuditTrail;
    UpdateSql usqlIncidentAuditTrail;
    Query tqE911ToIncident;
    Query tqCurrentUser;
    Query tqViewIncident;

    // Opens the base row, its details, the approval persons, the people, the study list
    // and the code lists the incident window shows. The master is open on the current key.
    void OpenIncidentDataSets();
    // Closes every dataset a window may have opened, the master and the location last.
    void CloseIncidentDataSets();
    // The CODE of the first row of codes whose DESCRIPTION is exactly the text; empty when
    // none is.
    static QString CodeFromDescription(const QString& description, DataSet& codes);
    static void RevertDeletedRecords(DataSet& dataSet);
    // The LOCATION_ID of the shared row that matches the street parts in tqLocation, made
    // when none does; 0 for a location without a key text. Raises when the lookup fails.
    int ResolveLocationId();
    // The incident number the user accepted (seven digits at least), or empty on Cancel.
    QString NextIncidentNumber();

    // --- saving: master, base row and details are written together or not at all.
    // True when the master, the base row or a detail of the save groups holds cached changes.
    bool UpdatesPending() const;
    // Each posts its datasets that are in edit or insert (details in the save order).
    void PostDetails();
    void PostMaster();
    // The base row is posted and written with the rest by SaveIncident (IncidentSave).
    // Posts and writes master, base row and details, parents first, in one transaction.
    // A failure rolls back, keeps every change pending, shows the failing group's text with
    // the database's message and answers false. With nothing pending nothing is written.
    bool SaveIncident();
    // The master alone (while an exposure is created), then the master reopened.
    bool SaveMaster();
    // Saves the incident when its master or base row is not yet in the database, so that
    // rows written at once (people, remarks, code lists) find their parents; true when
    // both are stored afterwards.
    bool EnsureIncidentStored();
    // Closing a viewed incident: asks "Updates are pending.  Do you want to commit them?"
    // when anything is pending; Yes saves the whole incident, No closes the save groups'
    // datasets. False only when a post or the save failed.
    bool AskToCommitPending();
    // Closes the save groups' datasets; whatever they held pending is dropped.
    void CloseCoreDataSets();
    void ReopenMaster();
    // Deletes the current exposure and every row keyed by it (not the shared names,
    // addresses and locations, nor the audit trail) in one transaction. A failure deletes
    // nothing, clears Deleting and raises the database's error.
    void DeleteIncident();

    // True while the master row is being deleted: the base row then neither edits itself
    // when it becomes current nor resolves its location when posted.
    bool Deleting() const { return deleting_; }
    void SetDeleting(bool deleting) { deleting_ = deleting; }

    // The datasets of the exposure itself, in the order they open.
    QList<Query*> IncidentDataSets();

private:
    void setUpMaster();
    void setUpBase();
    void setUpLocation();
    void setUpDetails();
    void setUpServed();
    // Each module's datasets are set up and closed by its own file (FireDataSets.cpp,
    // CivilianCasualtyDataSets.cpp, ServiceCasualtyDataSets.cpp, StructureDataSets.cpp).
    void setUpFire();
    void closeFire();
    void setUpServiceCasualty();
    void closeServiceCasualty();
    void setUpStructure();
    void closeStructure();
    void setUpCivilianCasualty();
    void closeCivilianCasualty();
    void tqIncidentAfterScroll();
    void tqIncidentBeforePost();
    // Keeps tqLocation on the base row's location unless it holds typed values.
    void followLocation();
    QVariant baseId() const;
    // Before the master leaves edit or insert by a cancel: every dependent change goes too.
    void discardPendingDetails();

    bool deleting_ = false;
};

// The program-wide instance, made after the code lists and freed before them.
extern TdmNewFireAdmin* dmNewFireAdmin;

} // namespace fire
