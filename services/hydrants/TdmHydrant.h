#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QString>

namespace fire {

// What keeps the shown hydrant from being stored.
enum class HydrantRefusal { None, BlankNumber, TakenNumber, NoLocation };

// The hydrant register's data module: the hydrant shown, its outlets, the read-only lists of
// its outages, maintenance records and flow tests, the code, district and outlet-size lists,
// the number checks and the delete of a hydrant with everything that hangs on it.
class TdmHydrant : public QObject {
    Q_OBJECT

public:
    explicit TdmHydrant(QObject* parent = nullptr);
    ~TdmHydrant() override;

    // The one hydrant shown (cached) and its outlets (cached).
    Query tqHydrants;
    UpdateSql usqlHydrants;
    DataSource dsHydrants;
    Query tqHydrantOutlets;
    UpdateSql usqlHydrantOutlets;
    DataSource dsHydrantOutlets;
    // Read-only lists: outlet sizes are kept by "Hydrant Outlets", districts by the district
    // editor.
    Query tqHydrantOutletTypes;
    Query tqDistrict;
    // The shown hydrant's outages, maintenance records and tests, newest first.
    Query tqVHydrantOutages;
    DataSource dsVHydrantOutages;
    Query tqVHydrantMaintenance;
    DataSource dsVHydrantMaintenance;
    Query tqViewTests;
    DataSource dsViewTests;
    // The tests with their rows, read when a delete of the hydrant or a test is asked for.
    RecordAsRead TestsAsListed;
    // The hydrant row and its outlets, read the same way; outages and maintenance records
    // before each reading of their lists (each deleted as listed).
    RecordAsRead HydrantAsShown;
    RecordAsRead OutletsAsListed;
    RecordAsRead OutagesAsListed;
    RecordAsRead MaintenanceAsListed;
    // Another hydrant that holds a number.
    Query tqHydrantsCheck;
    // Code lists.
    Query tqUnits;
    Query tqOutageProblem;
    Query tqMaintenanceCode;
    Query tqThreadType;

    void OpenAll();
    void CloseAll();
    // Shows the hydrant with the key; true when it was found.
    bool LoadHydrant(int id);
    // The key of the hydrant shown; 0 when none.
    int HydrantId() const;
    // An unapplied change of the hydrant or its outlets, posted or still in its edit buffer.
    bool UpdatesPending() const;
    // The hydrant row is being inserted and nothing that describes it was given: number,
    // location id and description, main size and unit, remarks (district, make and thread
    // type do not count).
    bool IsUntouchedNew();
    // The shown hydrant row is new, not yet stored.
    bool IsNew() const;
    // Another hydrant than the shown one has the number (trailing blanks do not count, as
    // the database compares them).
    bool NumberTaken(const QString& number);
    // NumberTaken, telling the user "Hydrant Number <number> already exists".
    bool CheckNumberTaken(const QString& number);
    // ValidateNumber: the shown hydrant's number is checked by SaveHydrant, through Refusal.
    // What keeps the shown hydrant from being stored: a blank or taken number, an empty
    // location description.
    HydrantRefusal Refusal();
    // A number as the fixed-length column compares it: without trailing blanks.
    static QString ComparedNumber(const QString& typed);
    // The text the user is told for a refusal.
    static QString RefusalText(HydrantRefusal refusal);
    // Stores the hydrant, then its outlets, in one transaction. The blank new hydrant is
    // never written; a refused one (Refusal) is left pending, and nothing is shown. A failure
    // rolls back, keeps every change pending and shows the database's message. True when
    // nothing is left to store. Without outlets only the hydrant row is written.
    bool SaveHydrant(bool withOutlets = true);
    // Asks, then deletes the shown hydrant with its tests, maintenance records, outages and
    // outlets in one transaction; true when it was deleted. A failure leaves every row and
    // shows the database's message.
    bool DeleteHydrant();

private:
    void writeEdits();
    void openChildren();
};

// The program's hydrant data module while the hydrant window is open.
extern TdmHydrant* dmHydrant;

} // namespace fire
