#pragma once

#include "core/util/TSafeNamedStringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

// The people involved in an investigation: each person with a shared name, links to shared
// addresses and phones, physical details and remarks; and the read-only legacy people of
// the investigation. The windows set the key state, then open, change and save.
class TdmInvPeople : public QObject {
    Q_OBJECT

public:
    explicit TdmInvPeople(QObject* parent = nullptr);
    ~TdmInvPeople() override;

    // Key state.
    int InvestigationId = 0;
    int PersonId = 0;
    int PeopleRemarkId = 0;

    Query tqPeopleList;

    // The person (cached; saves itself before it closes).
    Query tqPerson;
    UpdateSql usqlPerson;
    DataSource dsPerson;

    // The person's address and phone links (cached), with the shared rows' columns.
    Query tqAddresses;
    UpdateSql usqlAddresses;
    DataSource dsAddresses;
    Query tqPhones;
    UpdateSql usqlPhones;
    DataSource dsPhones;

    // The person's remarks: the list and the one edited (cached; saves itself before it
    // closes); each change writes INVPEOPLEREMARKS, then SYSTEMREMARKS.
    Query tqRemarkList;
    Query tqPeopleRemark;
    UpdateSql usqlPeopleRemarks;
    UpdateSql usqlSystemRemarks;
    DataSource dsPeopleRemark;

    // The legacy people of the investigation (read only), open after ShowsOtherPeople.
    Query tqOtherPeople;
    DataSource dsOtherPeople;

    // Code lists.
    Query tqPersonType;
    Query tqEthnicity;
    Query tqRace;
    Query tqHair;
    Query tqEyes;
    Query tqRemarkType;
    Query tqCitizenship;
    Query tqAddressType;
    Query tqPhoneType;
    Query tqPrefix;
    Query tqSuffix;

    TSafeNamedStringList PeopleList;
    TSafeNamedStringList RemarksList;

    // "Doe, Jane Q" = PERSONID per person; an unnamed one "Unknown Name n".
    TSafeNamedStringList& BuildPeopleList();
    // "Remark n" = PEOPLEREMARKID per remark of the person.
    TSafeNamedStringList& BuildPeopleRemarkList();

    void ClosePeopleList();

    void OpenPerson();
    void ClosePerson();
    void EditPerson();
    // A new unnamed person of type "I", whose number becomes PersonId.
    void AddPerson();
    // Saves the remark, then the person; "Unknown Name" clears the name, a typed name is
    // found or made in NAME.
    void SavePerson();
    void CancelPerson();
    // Deletes the person (cached); saving takes its links and remarks with it.
    void RemovePerson();
    bool PersonEditing() const;
    // The formatted name of the person shown.
    QString PersonName() const;

    void OpenAddresses();
    void CloseAddresses();
    void AddAddress();
    void EditAddress();
    // Posts and writes the address links; a link's ADDRESS_ID is the ADDRESS row of its
    // values and type. A failed lookup raises its reason and the row stays pending.
    void SaveAddresses();
    void CancelAddresses();
    void RemoveAddress();
    bool AddressEditing() const;

    void OpenPhones();
    void ClosePhones();
    void AddPhone();
    void EditPhone();
    void SavePhones();
    void RemovePhone();
    // Leaving a phone field: a complete phone row with a change is saved; true when saved.
    bool LeavePhoneField();

    void OpenRemarkList();
    void CloseRemarkList();
    void OpenPeopleRemark();
    void ClosePeopleRemark();
    void EditPeopleRemark();
    void AddPeopleRemark();
    void SavePeopleRemark();
    void RemovePeopleRemark();

    // Closes the open code lists and opens the closed ones, so new codes appear.
    void ReloadCodeLists();
    // True when the investigation has legacy people; tqOtherPeople then lists them.
    bool ShowsOtherPeople();
    void CloseQueries();

private:
    void openCodeLists();
};

// The people module while an investigation is open.
extern TdmInvPeople* dmInvPeople;

} // namespace fire
