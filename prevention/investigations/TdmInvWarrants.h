#pragma once

#include "core/util/TSafeNamedStringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QString>

namespace fire {

class TdmInvestigation;

// The warrants of one investigation: the list by date served, the warrant being edited,
// the people a warrant can be served on and the two code lists. Made and freed by the
// investigation module, which draws the numbers and stores a new investigation before its
// first warrant.
class TdmInvWarrants : public QObject {
    Q_OBJECT

public:
    explicit TdmInvWarrants(TdmInvestigation& investigation);
    ~TdmInvWarrants() override;

    // Key state.
    int InvestigationId = 0;
    int WarrantId = 0;

    TdmInvestigation& investigation() const { return investigation_; }

    // The warrants of the investigation, by date served.
    Query tqWarrantList;
    DataSource dsWarrantList;

    // The warrant edited (cached, saves itself before it closes).
    Query tqWarrant;
    UpdateSql usqlWarrant;
    DataSource dsWarrant;

    // The people of the investigation, by name.
    Query tqPeople;
    DataSource dsPeople;

    Query tqWarrantType;
    Query tqWarrantReason;

    // "Warrant n" = WARRANTID, n from 1 in the order of the list.
    TSafeNamedStringList WarrantsList;

    void CloseWarrantList();
    void OpenWarrant();
    void CloseWarrant();
    void OpenPeople();
    void ClosePeople();

    // A new warrant of InvestigationId, of type "1", whose number becomes WarrantId. A
    // failed draw raises the database's message and starts no row.
    void AddWarrant();
    // Posts and writes the warrant; a new investigation is stored with it.
    void SaveWarrant();
    // Deletes the current warrant and writes the delete.
    void RemoveWarrant();

    // Reads the list again and numbers it; WarrantId ends at the last warrant.
    TSafeNamedStringList& BuildWarrantList();
    // "Last, First Middle" of the current person, each part only when not empty.
    QString ServedPersonName() const;
    // Reads again the code lists that are open, after their codes were maintained.
    void ReloadCodeLists();
    void CloseQueries();
    // Closes every query, dropping what was not saved (the investigation is gone).
    void DropQueries();

private:
    TdmInvestigation& investigation_;
};

// The warrant module of the investigation module.
extern TdmInvWarrants* dmInvWarrants;

} // namespace fire
