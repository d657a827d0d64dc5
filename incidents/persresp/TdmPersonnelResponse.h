#pragma once

#include "core/codes/TdmFireCodes.h"
#include "incidents/modules/ListedRecords.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

// The crew of one apparatus on one incident. IncidentId and ApparatusNo are set before any
// dataset opens and stay for the module's life.
//
// tqViewPersInc lists the crew by name; tqPersonnelResp holds the crew row of the current
// list row and tqPersRespAction that row's actions, each opened for the row current in the
// dataset before it (not followed: a crew row's pending deletions must not be read away by a
// moving list). tqPersInc is every crew member of the incident, on any apparatus. The
// written datasets keep cached updates; windows write them through the module save.
class TdmPersonnelResponse : public QObject {
    Q_OBJECT

    // The actions' descriptions come from the code lists, made here when none are.
    TFireCodesInstance codes_;

public:
    explicit TdmPersonnelResponse(QObject* parent = nullptr);
    ~TdmPersonnelResponse() override;

    int IncidentId = 0;
    int ApparatusNo = 0;

    Query tqViewPersInc;
    DataSource dsViewPersInc;
    Query tqPersonnelResp;
    UpdateSql usqlPersonnelResp;
    DataSource dsPersonnelResp;
    Query tqPersRespAction;
    UpdateSql usqlPersRespAction;
    DataSource dsPersRespAction;
    Query tqPersInc;

    // Reads the crew list again, and with it nothing of the crew row or its actions.
    void ReopenCrew();
    // tqPersonnelResp (and tqPersRespAction after it) for the current list row, read anew.
    void OpenCurrentMember();
    // Deletes the list's current member with his actions, as the list showed them when it
    // opened, and reads the list again. A member of the list another workstation changed,
    // deleted or gave an action since raises "The record was changed or deleted by another
    // user." and nothing is deleted; the list is read again.
    void DeleteCurrentMember();
    void CloseAll();

    // The text shown when a member's crew row, or his actions, cannot be written.
    static const QString ResponseFailure;
    static const QString ActionsFailure;

private:
    // The crew the list shows, with their actions, read each time it opens.
    ListedRecords crewShown_;
};

// The instance of the running crew list.
extern TdmPersonnelResponse* dmPersonnelResponse;

} // namespace fire
