#pragma once

#include "core/codes/TCodeBrowser.h"
#include "core/util/TSafeNamedStringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

#include <functional>
#include <QObject>
#include <QString>

namespace fire {

class Database;

// The investigation being worked on: its row, agency referrals, remarks and the two notes,
// the originating incident and its approval, the key draw of every investigation number,
// the copy of the incident's arson case fields, and the sub-modules of an investigation.
// The windows set the key state, then close, open, change and save the datasets.
class TdmInvestigation : public QObject {
    Q_OBJECT

public:
    explicit TdmInvestigation(QObject* parent = nullptr);
    ~TdmInvestigation() override;

    // Key state.
    int IncidentId = 0;
    int InvestigationId = 0;
    int AgencyId = 0;
    int InvRemarkId = 0;

    // Originating incident and its approval (read only).
    Query tqFullIncident;
    DataSource dsFullIncident;
    Query tqIncidentAppr;

    // The investigation row (cached).
    Query tqInvestigation;
    UpdateSql usqlInvestigation;
    DataSource dsInvestigation;

    // Code lists of the investigation row.
    Query tqCaseStatus;
    Query tqCaseDisposition;
    Query tqIgnitionSource;
    Query tqContainer;
    Query tqDelayDevice;
    Query tqEntryMethod;
    Query tqExtentOfInvolvement;
    Query tqFuel;
    Query tqPropertyOwnership;

    // Agency referrals: the list and the one edited (cached, saves itself on close).
    Query tqReferralList;
    Query tqReferral;
    UpdateSql usqlReferral;
    DataSource dsReferral;

    // Remarks: the list and the one edited (cached, saves itself on close); each change
    // writes INVREMARKS, then SYSTEMREMARKS.
    Query tqRemarkList;
    Query tqRemark;
    UpdateSql usqlInvRemarks;
    UpdateSql usqlSystemRemarks;
    DataSource dsRemark;

    // The note of one type ("CAUSE", "NOTES") of the investigation (cached).
    Query tqNote;
    UpdateSql usqlNote;
    DataSource dsNote;

    StoredProc spTransArsonToInv;

    TSafeNamedStringList ReferralList;
    TSafeNamedStringList RemarksList;

    // The code picker every investigation frame uses; tests replace how it runs.
    TCodeBrowser CodeBrowser;
    std::function<bool(TCodeBrowser&)> runCodeBrowser;

    // A new number of an investigation or any of its sub-rows. A failed draw raises the
    // database's message, so that no row is started with a number that is no key.
    int NextInvestigationId();

    void OpenFullIncident();
    void CloseFullIncident();
    void OpenInvestigation();
    void CloseInvestigation();
    // A new investigation row of IncidentId with a new number, which becomes InvestigationId.
    void NewInvestigation();
    void EditInvestigation();
    // Posts and writes the investigation row.
    void SaveInvestigation();
    // Deletes the investigation row with every sub-row and its remark texts, in one
    // transaction.
    // The investigations of an incident (parameter ID) with every row their delete cascades
    // to.
    static void DescribeInvestigations(RecordAsRead& listed);
    // listed: the incident's investigations as the list read them, with every row their
    // delete cascades to. The investigation goes only when none of them was changed, deleted
    // or added to since; otherwise it raises "The record was changed or deleted by another
    // user." and deletes nothing.
    void DeleteInvestigation(RecordAsRead& listed);
    bool InvestigationEditing() const;
    // The investigation row is new and not stored yet.
    bool InvestigationIsNew() const;
    // Drops the pending edits of the investigation row.
    void CancelInvestigation();

    // Writes a sub-row query (post and apply) in one transaction; a new investigation's row
    // is stored first in it, with only its key, so that the sub-row has its parent. The
    // investigation's own edits stay pending.
    void SaveWithInvestigation(Query& subRows);
    // In the caller's transaction: stores a new investigation's key row. Call inside a
    // Transaction; the dataset is reshaped once that commits.
    void StoreNewInvestigation(Database& db);

    void CloseReferralList();
    void OpenReferral();
    void CloseReferral();
    void NewReferral();
    void SaveReferral();
    void DeleteReferral();
    // ReferralEditing: TfrmArsonInvestigation::writeEdits finds an edited referral row itself.

    void OpenRemarkList();
    void CloseRemarkList();
    void OpenRemark();
    void CloseRemark();
    void NewInvRemark();
    void SaveInvRemark();
    void DeleteInvRemark();

    // "AGENCYNAME n" = AGENCYID, n from 1 in key order.
    TSafeNamedStringList& BuildReferralList();
    // "Remark n" = INVREMARKID, n from 1 in key order; InvRemarkId ends at the last one.
    TSafeNamedStringList& BuildRemarkList();

    // The note of a type: opened, a new row started when there is none, else put in edit.
    void OpenNote(const QString& type);
    void SaveNote();
    void CancelNote();
    void DeleteNote();
    void CloseNote();

    bool HasIncidentApproval();
    // The code picked in the code picker of the title; empty when none was picked.
    QString BrowseCode(const QString& title);

    // Asks, then copies the incident's arson case fields into the investigation; the row
    // is reopened in edit either way.
    void RestoreArsonData();

    void CloseQueries();

private:
    void saveQuery(Query& query);
    void reopenInvestigationWith(const QVariantList& values);
    bool reshapePending_ = false;

    // ---- import of the incident's data ----------------------------------------------------
public:
    // Asks whether to restore, then runs the five import steps in order, each on its own.
    void ImportIncidentData();
    // Each step asks its question and on Yes saves the investigation row, then copies its
    // part of the incident, only the rows no earlier import copied. A failing step is
    // rolled back and its message shown; its closing action runs however it ends.
    void RestoreAgencies();
    void RestoreJuveniles();
    void RestorePeople();
    // The approval's officer in charge as a member of type "1" with a number of its own,
    // unless the investigation has that member already; nothing without an approval.
    void RestoreInvestigator();

private:
    void runImportStep(const char* question, const QString& part, const std::function<void()>& copy,
                       const std::function<void()>& closing);
};

// The investigation module while the main investigation window is open.
extern TdmInvestigation* dmInvestigation;

} // namespace fire
