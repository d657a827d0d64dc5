#pragma once

#include "core/lookups/TLocation.h"
#include "core/lookups/TPersonAddress.h"
#include "core/lookups/TPersonAddressType.h"
#include "core/lookups/TPersonName.h"
#include "core/lookups/TPersonPhone.h"
#include "core/lookups/TPersonPhoneType.h"
#include "core/lookups/TZipCode.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"
#include "prevention/occupancy/OccupancySearchResult.h"

#include <functional>
#include <optional>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>

namespace fire {

class TdmOccupancyCodes;

// One occupancy being worked on: the master row over VIEWOCCUPANCY written to OCCUPANCY,
// the picture-folder row, the search results, and the find-or-create lookups that turn the
// typed business, address and phones into keys before the master is written. Detail rows
// (pre-plan lists, inspections, permits) join the save, cancel and delete orders below.
class TdmOccupancy : public QObject {
    Q_OBJECT

public:
    explicit TdmOccupancy(TdmOccupancyCodes& codes, QObject* parent = nullptr);
    ~TdmOccupancy() override;

    int OccupancyId = 0;
    int InspectionNoToLocate = 0;
    int PermitIdToLocate = 0;

    TLocation Location;
    TPersonName PersonName;
    TPersonAddress PersonAddress;
    TPersonPhone PersonPhone;
    TPersonPhoneType PersonPhoneType;
    TPersonAddressType PersonAddressType;
    TZipCode ZipCode1;

    Query tqViewOccupancy;
    DataSource dsViewOccupancy;
    UpdateSql UOccupancy;
    Query tqPath;
    UpdateSql UPath;
    OccupancySearchResult tqLocOccup;

    // --- Inspections and their violations ---
    // The occupancy's inspections, newest first, positioned on InspectionNoToLocate.
    Query tqInspections;
    DataSource dsInspections;
    UpdateSql UInspections;
    // The violations of the current inspection.
    Query tqViolations;
    DataSource dsViolations;
    UpdateSql UViolations;
    // The code-book row of the current violation.
    Query tqInspectionCodes;
    // Reads the violations of the current inspection as its delete takes them: when the
    // delete is asked for, before its question.
    void ReadInspectionForDelete();
    // Deletes the current inspection and its violations in one transaction; a failure rolls
    // back, keeps the row, shows the database's message and answers false. Violations
    // another workstation changed or added since ReadInspectionForDelete refuse it.
    bool DeleteInspection();
    // --- end of inspections ---
    // ---- Permits and their lines ----
    // The occupancy's permits, positioned on PermitIdToLocate; written with the details.
    Query tqPermits;
    DataSource dsPermits;
    UpdateSql UPermits;
    // The lines of one permit (the PermitID parameter), lowest key first. Not cached: each
    // post and delete is written at once.
    Query tqPermitList;
    DataSource dsPermitList;
    UpdateSql uPermitList;
    // The permit type of a CODE.
    Query tqViewPermits;
    // Reads the lines of a permit again.
    void OpenPermitLines(int permitId);
    // Puts the current permit into edit and writes into it the totals of the lines read:
    // the line count as text, the sum of their fees, the first line's issue date.
    void RollUpPermit();
    // Deletes every line of a permit, written at once.
    void DeletePermitLines(int permitId);
    // Deletes the current line and writes the permit's new totals in the same transaction.
    // A failure rolls back, keeps the line, shows the database's message and answers false.
    bool DeletePermitLine();
    // Reads the lines of the occupancy's permits as the delete of the current one takes
    // them: when the delete is asked for, before its question.
    void ReadPermitForDelete();
    // Deletes the current permit and its lines in one transaction; a failure rolls back,
    // keeps the row, shows the database's message and answers false.
    bool DeletePermit();
    // ---- end of permits ----
    // ---- Pre-plan details: the coded lists, hazards, stored chemicals, equipment, chemical
    // categories, photographs and the drawing link. Each joins the save, cancel and delete
    // orders through AddDetailDataSet.
    Query tqEntryPoints;
    UpdateSql UEntryPoints;
    DataSource dsEntryPoints;
    Query tqFireWalls;
    UpdateSql UFireWalls;
    DataSource dsFireWalls;
    Query tqVentilation;
    UpdateSql UVentilation;
    DataSource dsVentilation;
    Query tqHydrants;
    UpdateSql UHydrants;
    DataSource dsHydrants;
    Query tqHazards;
    UpdateSql UHazards;
    DataSource dsHazards;
    Query tqHazMat;
    UpdateSql UHazMat;
    DataSource dsHazMat;
    Query tqOccEquip;
    UpdateSql UOccEquip;
    DataSource dsOccEquip;
    Query tqOccChemCat;
    UpdateSql UOccChemCat;
    DataSource dsOccChemCat;
    // A photograph writes its picture row (UPhotos) before its link (UOPhotos) and removes
    // the link first.
    Query tqPhotos;
    UpdateSql UPhotos;
    UpdateSql UOPhotos;
    DataSource dsPhotos;
    Query tqDiagrams;
    UpdateSql UODiagrams;
    DataSource dsDiagrams;

    // The pre-plan datasets in the order they are opened and written.
    QList<Query*> PrePlanDataSets();
    // Opens the pre-plan datasets (and the code lists they look up in) where closed.
    void OpenPrePlan();
    // Finds or makes the NAME row of a row's <prefix>PREFIX_ID, SUFFIX_ID, LAST_NAME,
    // FIRST_NAME, MIDDLE_NAME and DBA columns (PersonName.ID); true when found.
    bool FindName(const DataSet& row, const QString& prefix);
    // Finds or makes an address of a name, of the address type named (PersonAddress.ID).
    bool FindAddress(int nameId, const QString& type, const StreetParts& street,
                     const QString& zip);
    // Finds or makes the phone row of a name; no number typed: no row (0), found.
    int FindPhone(int nameId, const QString& areaCode, const QString& number, const QString& type,
                  bool& found);
    // ---- end of the pre-plan details

    // The detail datasets in the order they are posted and written; empty until the
    // pre-plan, inspection and permit pages add theirs.
    QList<Query*> DetailDataSets() const { return details_; }
    void AddDetailDataSet(Query* detail) { details_.append(detail); }
    void RemoveDetailDataSet(Query* detail) { details_.removeAll(detail); }

    // The story factor of the dataset's STORIES; none for fewer than one story.
    static std::optional<double> StoriesFactor(const DataSet& dataSet);
    // CODE of the first row of the code list whose DESCRIPTION is the text; empty for none.
    static QString CodeFromDescription(const QString& description, Query& codeList);

    bool UpdatesPending() const;
    // Posts and writes the master, then the details, in one transaction. A failure rolls
    // back, keeps every change pending, shows the failing part's text with the database's
    // message and answers false.
    bool SaveAll();
    // Drops everything pending and closes the details; the master stays open.
    void CancelAllUpdates();
    // DeleteAllRows: an occupancy's details go with it through DeleteOccupancy.

    // Starts a new occupancy, stored at once under a new key (at the location when one is
    // given), and reopens the master on it in edit. Until ConfirmNewOccupancy it counts as
    // unconfirmed: DropUnconfirmedOccupancy takes it away again.
    void StartOccupancy(int locationId = 0);
    void ConfirmNewOccupancy()
    {
        unconfirmed_ = 0;
        unconfirmedWork_ = false;
    }
    int UnconfirmedOccupancy() const { return unconfirmed_; }
    // Something was saved into the unconfirmed occupancy after it was started (its record,
    // an inspection, a permit): dropping it would lose that work.
    bool HoldsUnconfirmedWork() const { return unconfirmed_ != 0 && unconfirmedWork_; }
    void DropUnconfirmedOccupancy();
    // Reads the occupancy and everything that hangs on it, as its delete takes them: before
    // the user is asked to delete it.
    void ReadForDelete(int occupId);
    // The occupancy with every row its delete takes, read with OCCUP_ID.
    static void DescribeOccupancy(RecordAsRead& occupancy);
    // The lines of every permit of an occupancy, read with OCCUP_ID.
    static void DescribePermitLines(RecordAsRead& lines);
    // Deletes the occupancy and everything that hangs on it in one transaction, only as
    // ReadForDelete read them (unread, as they stand now); a failure (a row another
    // workstation changed, deleted or added since) rolls back, shows the database's message
    // and answers false.
    bool DeleteOccupancy(int occupId);

    // City and state of a listed ZIP code, read without asking anything; empty when the
    // code is not 5 characters or not listed.
    QPair<QString, QString> ZipCityState(const QString& zip);
    // A ZIP_CODE row holds the code.
    bool knownZip(const QString& zip);
    // The asking ZIP lookup: an unknown 5-character code is added after the user gives its
    // state and city. Answers the code as confirmed, empty when unknown.
    QString ConfirmZip(const QString& zip);

private:
    void definePrePlan();
    void beforeMasterPost(DataSet& master);
    void calcMaster(DataSet& master);
    void defineInspections();
    void definePermits();
    void beforePermitPost(DataSet& permit);
    // The key a find-or-create procedure gives a prefix or suffix text; 0 for none.
    static int textKey(const char* procedure, const char* input, const QString& value);
    // Deletes the current row of a cached dataset and runs the statement deleting what hangs
    // on it, in one transaction; a failure rolls back, keeps the row, shows the database's
    // message and answers false.
    static bool deleteCurrentWith(Query& rows, const std::function<void()>& dependants);
    // Writes a dataset's pending rows in a transaction of their own.
    static void applyAtOnce(Query& query);

    TdmOccupancyCodes& codes_;
    // What hangs on the inspections and permits as the pages read it: the violations of
    // the inspection and the lines of every permit of the occupancy, each read when a delete
    // is asked for, and the lines the permit window shows.
    RecordAsRead violationsShown_;
    RecordAsRead permitLinesAsRead_;
    RecordAsRead linesShown_;
    RecordAsRead occupancyAsRead_;
    QList<Query*> details_;
    QHash<QString, QPair<QString, QString>> zips_;
    int unconfirmed_ = 0;
    bool unconfirmedWork_ = false;
};

// The program-wide instance; set while a launcher that made it runs.
extern TdmOccupancy* dmOccupancy;

} // namespace fire
