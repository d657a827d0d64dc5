#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

class TdmInvestigation;

// The numbered evidence items of one investigation. Made and freed by the investigation
// module, which draws the keys and stores a new investigation before its first item.
class TdmInvEvidence : public QObject {
    Q_OBJECT

public:
    explicit TdmInvEvidence(TdmInvestigation& investigation);
    ~TdmInvEvidence() override;

    // Key state: the investigation, and the key of the item last created.
    int InvestigationId = 0;
    int EvidenceId = 0;

    // The items of InvestigationId by item number (cached).
    Query tqEvidence;
    UpdateSql usqlEvidence;
    DataSource dsEvidence;

    TdmInvestigation& investigation() const { return investigation_; }

    void OpenEvidence();
    void CloseEvidence();

    // A new item with a new key (EvidenceId) and the next item number. A failed key draw
    // raises the database's message and starts no row.
    void AddEvidence();
    void EditEvidence();
    // Posts and writes the items; a new investigation is stored with them.
    void SaveEvidence();
    // Drops what was not saved.
    void CancelEvidence();
    // Deletes the current item and writes the delete at once.
    void RemoveEvidence();

    // One above the highest item number of the investigation, stored or not: a number is
    // never given twice while its item exists, nor after a later item's.
    int NextSequenceId();

    void CloseQueries();

private:
    TdmInvestigation& investigation_;
};

// The evidence module of the investigation module.
extern TdmInvEvidence* dmInvEvidence;

} // namespace fire
