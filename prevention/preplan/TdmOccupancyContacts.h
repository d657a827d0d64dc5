#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

class TdmOccupancy;
class TdmOccupancyCodes;

// The contact persons of the occupancy being worked on: each row names its person, home
// address, phone and fax by key, and the typed name, address and numbers are turned into
// those keys before the row is posted. Made before the occupancy module and attached to it
// once that exists, so the contacts follow its master row and join its save.
class TdmOccupancyContacts : public QObject {
    Q_OBJECT

public:
    explicit TdmOccupancyContacts(TdmOccupancyCodes& codes, QObject* parent = nullptr);
    ~TdmOccupancyContacts() override;

    Query tqViewOccupancyContacts;
    UpdateSql UOccupancyContacts;
    DataSource dsViewOccupancyContacts;
    Query tqPrefix;
    Query tqSuffix;

    // Follows the occupancy's master row and joins its save and cancel; Detach undoes it.
    void Attach(TdmOccupancy& occupancy);
    void Detach();

    // City and state of the current contact's ZIP when it has 5 characters: a listed code
    // fills them at once, an unknown one is asked for and added.
    void GetCitySt();

private:
    void beforePost(DataSet& contact);

    TdmOccupancyCodes& codes_;
    TdmOccupancy* occupancy_ = nullptr;
    bool askingZip_ = false;
};

// The program-wide instance; set while a launcher that made it runs.
extern TdmOccupancyContacts* dmOccupancyContacts;

} // namespace fire
