#pragma once

#include "core/util/TSafeNamedStringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace fire {

// The people working on an investigation: members of the department (a PERSONNEL row) and
// other people (a shared NAME row with address and phone links), each with remarks; the
// site log, whose person numbers are PERSONNEL.ID values; and the personnel of other
// agencies. The windows set the key state, then open, change and save.
class TdmInvPersonnel : public QObject {
    Q_OBJECT

public:
    explicit TdmInvPersonnel(QObject* parent = nullptr);
    ~TdmInvPersonnel() override;

    // Key state.
    int InvestigationId = 0;
    int InvPersNo = 0;
    int PersRemarkId = 0;
    int LogId = 0;

    // Members: the list and the row edited (cached; saves itself before it closes).
    Query tqPersonnelList;
    Query tqPersonnel;
    UpdateSql usqlPersonnel;
    DataSource dsPersonnel;

    // Other people: the list and the row edited (cached; saves itself before it closes),
    // with their address and phone links (cached).
    Query tqOtherList;
    Query tqOther;
    UpdateSql usqlOther;
    DataSource dsOther;
    Query tqOtherAddresses;
    UpdateSql usqlOtherAddresses;
    DataSource dsOtherAddresses;
    Query tqOtherPhones;
    UpdateSql usqlOtherPhones;
    DataSource dsOtherPhones;

    // Remarks of the current person: the list and the one edited (cached; saves itself
    // before it closes); each change writes INVPERSREMARKS, then SYSTEMREMARKS.
    Query tqRemarkList;
    Query tqRemark;
    UpdateSql usqlPersRemarks;
    UpdateSql usqlSystemRemarks;
    DataSource dsRemark;

    // The site log: the list by LOGSTAMP and the entry edited (cached; saves itself before
    // it closes).
    Query tqLogList;
    DataSource dsLogList;
    Query tqLogEntry;
    UpdateSql usqlLogEntry;
    DataSource dsLogEntry;

    // Personnel of other agencies (cached).
    Query tqAgencyPersonnel;
    UpdateSql usqlAgencyPersonnel;
    DataSource dsAgencyPersonnel;

    Query tqPersonnelName;

    // Code lists.
    Query tqPersonType;
    Query tqRemarkType;
    Query tqLogActivity;
    Query tqPrefix;
    Query tqSuffix;
    Query tqAddressType;
    Query tqPhoneType;

    // "CALLNO NAME" = "INVPERSNO,1" per member, then "NAME" = "INVPERSNO,2" per other person.
    TSafeNamedStringList PersRespList;
    // "NAME" = PERSONNELID per member, for the site log's typed person boxes.
    TSafeNamedStringList InvPersList;
    // "Remark n" = PERSREMARKID per remark of the current person.
    TSafeNamedStringList RemarksList;

    // A new number of the investigation's rows; a failed draw raises.
    int NextInvestigationId();

    // OpenPersonnelList: reached through BuildPersonList, which reads the personnel list itself.
    void ClosePersonnelList();
    void OpenPersonnel();
    void ClosePersonnel();
    void EditPersonnel();
    // A new member of type "1", whose number becomes InvPersNo.
    void NewPersonnel();
    void SavePersonnel();
    void CancelPersonnel();
    void DeletePersonnel();
    bool PersonnelEditing() const;
    // The member picked for the row: stored, and the row read again with its name.
    void AssignPersonnel(int personnelId);

    void CloseOtherList();
    void OpenOther();
    // Closes the addresses, the phones, then the person.
    void CloseOther();
    void EditOther();
    // A new other person of type "4", whose number becomes InvPersNo.
    void NewOther();
    // Writes the person with its links in one transaction; the name is found or made in NAME.
    void SaveOther();
    // Drops the pending changes of the person and its links, a pending delete included.
    void CancelOther();
    // Deletes the person with every address and phone link (cached): SaveOther writes them
    // all in one transaction, CancelOther brings them all back.
    void DeleteOther();
    bool OtherEditing() const;

    void OpenOtherAddresses();
    void CloseOtherAddresses();
    void EditOtherAddress();
    void NewOtherAddress();
    // A link's ADDRESS_ID is the ADDRESS row of its values and type; a failed lookup raises
    // its reason and the row stays pending.
    void SaveOtherAddress();
    void CancelOtherAddress();
    void DeleteOtherAddress();
    // OtherAddressEditing: reached through TfmEditAddress, whose OK saves the row and whose Cancel
    // drops it.

    void OpenOtherPhones();
    void CloseOtherPhones();
    void EditOtherPhone();
    void NewOtherPhone();
    void SaveOtherPhone();
    void CancelOtherPhone();
    void DeleteOtherPhone();
    // OtherPhoneEditing: reached through TfmEditOtherInvPhone, whose OK saves the row and whose
    // Cancel drops it.

    void OpenRemarkList();
    void CloseRemarkList();
    void OpenRemark();
    void CloseRemark();
    void EditRemark();
    // A new remark of type "0" with a new remark text number.
    void NewRemark();
    void SaveRemark();
    void DeleteRemark();
    bool RemarkEditing() const;

    void OpenLogList();
    void CloseLogList();
    void OpenLogEntry();
    void CloseLogEntry();
    void EditLogEntry();
    // A new entry with activity "1" and an empty remark; its person is set by the window.
    void NewLogEntry();
    void SaveLogEntry();
    void CancelLogEntry();
    void DeleteLogEntry();
    bool LogEntryEditing() const;

    void OpenAgencyPersonnel();
    void CloseAgencyPersonnel();
    // A new row with its own OTHERPERSONNELID.
    void NewAgencyPerson();
    void EditAgencyPerson();
    void SaveAgencyPersonnel();
    void CancelAgencyPersonnel();
    // Deletes the current row, written at once.
    void DeleteAgencyPerson();

    // Texts of the current rows; empty when missing.
    QString PersonnelName() const;
    QString PersonnelCallNo() const;
    QString PersonnelRank() const;
    QString ListedPersonnelName() const;
    // ListedCallNo: the tree shows each member's call number through BuildPersonList.
    QString OtherName() const;
    // ListedOtherName: the tree shows each other person's name through BuildPersonList.
    // The name of the member whose PERSONNEL.ID is InvPersNo; empty when none.
    QString PersonnelNameById();
    // The names of the members of the current site-log row's INVPERSNO and SECURITYOFFICER.
    QString LogPersonName();
    QString LogSecurityOfficerName();
    // The PERSONNELID InvPersList registers under the typed name; 0 when none.
    int LoggedPersonnelId(const QString& typedName) const;

    TSafeNamedStringList& BuildPersonList();
    TSafeNamedStringList& BuildLogPersonList();
    TSafeNamedStringList& BuildRemarkList();

    // The department and date the personnel picker starts from: the originating
    // incident's FDID and alarm date.
    struct PickerStart {
        QString fdid;
        QDate date;
    };
    PickerStart PersonnelPickerStart();

    void ReloadCodeLists();
    void CloseQueries();

private:
    QString memberName(int personnelId);
    bool otherDeletePending_ = false;
};

// The investigation personnel module while an investigation is open.
extern TdmInvPersonnel* dmInvPersonnel;

} // namespace fire
