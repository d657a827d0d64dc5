#pragma once

#include <QString>

namespace fire::test {

// One stored incident exposure for the tests, made from a short description such as
// "type=321;aid=3;alarm=;actions=32". Keys left out keep the defaults of a clean call:
//
//   number=  (empty: the exposure's ID in seven digits)
//   type=321  exposure=0  aid=N  detector=U  wildlandflag=  loctype=1  cross=  directions=
//   propertyloss= contentsloss= propertyvalue= contentsvalue=  (empty: null)
//   civdeaths=0 civinjuries=0 fsdeaths=0 fsinjuries=0  casualties=0 (CIVILIAN_CASUALTY rows)
//   alarm=2013-05-01 10:00 arrival=10:05 controlled= cleared=11:00
//       (a time alone lies on the alarm's day; empty: null; alarmrow=no: no alarm row)
//   actions=32  (codes separated by commas, in this order; empty: none)
//   propertyuse=  (PROPERTYUSE of the base row; empty: null)
//   family=  a clean incident the audit finds error free, read before the other keys and
//       rows: structure (111 with fire and structure modules), confined (113), vehicle (131
//       with its mobile property), wildland (142 with the wildland module), ems (321 with a
//       patient), hazmat (411 with a chemical), cancelled (611, cancelled en route) or
//       aidgiven (111, aid given); each but cancelled has one apparatus E1 that arrived at
//       10:05 and cleared at 10:50
//
// A key in capitals names a module table and stores rows of it on the exposure: columns as
// COLUMN:value separated by commas, rows separated by '|'; "WILDLANDINCIDENT=" stores one
// row holding only the key. A module table's row given without its number draws one from
// the table's key procedure, and a child row (a fire list, an apparatus's actions or crew)
// takes the key of the parent row given before it, both as ModuleTables describes them.
// Every value goes into the database as a query parameter.
struct StoredIncident {
    int id = 0;
    QString fdid;
    QString incidentNo;
    QString exposure;
    QString type;
};

class IncidentFixture {
public:
    explicit IncidentFixture(const QString& databaseName = QStringLiteral("FIRE"));

    // Stores the exposure in a committed transaction; raises on an unknown key.
    StoredIncident store(const QString& description);

private:
    QString databaseName_;
};

} // namespace fire::test
