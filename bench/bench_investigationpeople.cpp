// The people of one investigation with 200 people involved (2 addresses, 2 phones and 3
// remarks each), 20 juveniles, 50 personnel and 500 site-log entries: the People Involved
// rebuild (target under 100 ms), a person's frame shown over the person's rows (50 ms),
// the Personnel rebuild (100 ms) and the site-log frame shown over its list (100 ms); and
// the import of an arson
// module with 10 juveniles and 50 people into a new investigation (500 ms).
// Run by hand: ninja -C build bench_investigationpeople &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_investigationpeople /tmp/invpeople.fdb
#include "bench/BenchDatabase.h"
#include "bench/RowInsert.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfraEditSiteLog.h"
#include "prevention/investigations/TframPeopleInvolved.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDateTime>

using namespace fire;
using fire::bench::Timings;

namespace {

// Fills a bench database in one transaction, then times list rebuilds, frames and an import on it.
// fill creates two incidents: one with a ready investigation that lists reads, and one with an
// arson record that imports brings into new investigations. lists works through the shared
// dmInvPeople and dmInvPersonnel, which need the investigation's key before they build or open
// anything, while imports makes its own TdmInvestigation for each run. Both rely on the keys and
// row counts that fill lays down, so fill has to be committed first.
constexpr int investigation = 1;
constexpr int caseIncident = 1;
constexpr int arsonIncident = 2;
constexpr int people = 200;
constexpr int juveniles = 20;
constexpr int personnel = 50;
constexpr int logEntries = 500;
constexpr int arsonJuveniles = 10;
constexpr int incidentPeople = 50;
// Keys of the filled rows start here, far from those the generators give later.
constexpr int firstKey = 1000;

// The first two rows share number, exposure '0' and FDID '11001', while id ties the base
// information to the alarm statistics. The number goes into the SQL text between quotes, so it
// must not contain a quote itself.
void incident(Database& db, int id, const QString& number)
{
    Query(db.name(), QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, "
                                    "FDID, USERID) VALUES ('%1', '0', '11001', 1)")
                         .arg(number))
        .execSql();
    Query(db.name(), QStringLiteral("INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, "
                                    "EXPOSURE, FDID, INCIDENTTYPE) VALUES (%1, '%2', '0', "
                                    "'11001', '111')")
                         .arg(id)
                         .arg(number))
        .execSql();
    Query(db.name(), QStringLiteral("INSERT INTO ALARM_STATISTICS (ID, ALARMDATE) VALUES (%1, "
                                    "'2024-03-01 10:00:00')")
                         .arg(id))
        .execSql();
}

void fill(Database& db)
{
    // One transaction spans all the inserts below, and nothing is kept unless the commit at the
    // end is reached.
    Transaction transaction(db);
    incident(db, caseIncident, QStringLiteral("24-0001"));
    incident(db, arsonIncident, QStringLiteral("24-0002"));
    Query(db.name(), QStringLiteral("INSERT INTO INVESTIGATION (ID, INVESTIGATIONID) VALUES (%1, "
                                    "%2)")
                         .arg(caseIncident)
                         .arg(investigation))
        .execSql();
    // The values of a row() call fill :P0, :P1 and so on in order. The name insert is used again
    // for personnel and witnesses, and the address and phone inserts for witnesses, so they are
    // declared outside the loops.
    bench::RowInsert name(db, "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (:P0, "
                              ":P1, :P2)");
    bench::RowInsert address(db, "INSERT INTO ADDRESS (ADDRESS_ID, ADDRESS_TYPE_ID, NAME_ID, "
                                 "PRIMARY_STREET_NUMBER, STREET_NAME, ZIP_CODE) VALUES (:P0, 1, "
                                 ":P1, :P2, 'MAIN', '27513')");
    bench::RowInsert phone(db, "INSERT INTO PHONE_NUMBER (PHONE_NUMBER_ID, NAME_ID, AREA_CODE, "
                               "PHONE_NUMBER, PHONE_TYPE_ID) VALUES (:P0, :P1, '919', :P2, 1)");
    bench::RowInsert person(db, "INSERT INTO INVESTIGATIONPEOPLE (INVESTIGATIONID, PERSONID, "
                                "PERSONTYPE, NONAME, NAME_ID) VALUES (:P0, :P1, 'I', 0, :P2)");
    bench::RowInsert addressLink(db, "INSERT INTO INVPEOPLEADDRESS (INVESTIGATIONID, PERSONID, "
                                     "ADDRESS_ID) VALUES (:P0, :P1, :P2)");
    bench::RowInsert phoneLink(db, "INSERT INTO INVPEOPLEPHONE (INVESTIGATIONID, PERSONID, "
                                   "PHONE_NUMBER_ID) VALUES (:P0, :P1, :P2)");
    bench::RowInsert remarkText(db, "INSERT INTO SYSTEMREMARKS (REMARKID, REMARK) VALUES (:P0, "
                                    ":P1)");
    bench::RowInsert remark(db, "INSERT INTO INVPEOPLEREMARKS (INVESTIGATIONID, PERSONID, "
                                "PEOPLEREMARKID, REMARKID, REMARKTYPE) VALUES (:P0, :P1, :P2, "
                                ":P3, '1')");
    // One counter supplies the keys of every table filled from here on, so a key is never repeated
    // even between tables. Each ++key below both takes a key and leaves it in key for the link row
    // that follows.
    int key = firstKey;
    for (int p = 0; p < people; ++p) {
        // A person uses 12 keys. The first gets name 1001, person 1002, addresses 1003 and 1005,
        // phones 1004 and 1006, and 1007 to 1012 for three remarks; the second starts at 1013.
        const int nameId = ++key;
        name.row({nameId, QStringLiteral("PERSON%1").arg(p), QStringLiteral("ANN")});
        const int personId = ++key;
        person.row({investigation, personId, nameId});
        for (int i = 0; i < 2; ++i) {
            address.row({++key, nameId, 100 + i});
            // key still holds the address just inserted. Taking another key between the two calls
            // would link the person to a row that does not exist.
            addressLink.row({investigation, personId, key});
            phone.row({++key, nameId, QStringLiteral("555%1").arg(1000 + i)});
            phoneLink.row({investigation, personId, key});
        }
        for (int r = 0; r < 3; ++r) {
            remarkText.row({++key, QStringLiteral("remark %1 of person %2").arg(r).arg(p)});
            // The link row takes two keys: key is the text just stored and key + 1 is the link's
            // own number. The increment after it marks that number as used, so for the first
            // remark the text is 1007 and the link 1008.
            remark.row({investigation, personId, key + 1, key});
            ++key;
        }
    }
    bench::RowInsert juvenile(db, "INSERT INTO INVJUVENILE (INVESTIGATIONID, SUBJECTNO, AGE, "
                                  "GENDER) VALUES (:P0, :P1, :P2, '1')");
    // Ages run from 8 to 16 and then start again: j = 8 gives 16 and j = 9 gives 8.
    for (int j = 0; j < juveniles; ++j)
        juvenile.row({investigation, ++key, 8 + j % 9});
    bench::RowInsert member(db, "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, CALLNO, NAME_ID) "
                                "VALUES (:P0, '11001', :P1, :P2, :P3)");
    bench::RowInsert assigned(db, "INSERT INTO INVPERSONNEL (INVESTIGATIONID, INVPERSNO, "
                                  "PERSONNELID, PERSONTYPE) VALUES (:P0, :P1, :P2, '1')");
    // Keeps the PERSONNEL keys for the log entries and the officer in charge below, so the
    // personnel loop has to run before both.
    QList<int> members;
    for (int m = 0; m < personnel; ++m) {
        const int nameId = ++key;
        name.row({nameId, QStringLiteral("MEMBER%1").arg(m), QStringLiteral("SAM")});
        const int id = ++key;
        // The key doubles as the personnel number, which keeps that number different for each
        // member. The first member has name 3421, ID 3422 and assignment 3423.
        member.row({id, QString::number(id), QStringLiteral("E%1").arg(m), nameId});
        assigned.row({investigation, ++key, id});
        members << id;
    }
    bench::RowInsert log(db, "INSERT INTO INVLOG (INVESTIGATIONID, LOGID, INVPERSNO, ACTIVITY, "
                             "LOGSTAMP, REMARK) VALUES (:P0, :P1, :P2, '1', :P3, 'on scene')");
    // Entries go round the 50 members, ten for each. Stamps fall as LOGID rises, from 16:20 for
    // the first entry (500 minutes after 8:00) to 08:01 for the last, so key order is the reverse
    // of time order.
    for (int l = 0; l < logEntries; ++l)
        log.row({investigation, ++key, members.at(l % personnel),
                 QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(60 * (logEntries - l))});

    Query(db.name(),
          QStringLiteral("INSERT INTO ARSON (ID, CASESTATUS) VALUES (%1, '1')").arg(arsonIncident))
        .execSql();
    bench::RowInsert arsonJuvenile(db, "INSERT INTO ARSONJUVENILE (ID, SUBJECTNO, AGE, GENDER) "
                                       "VALUES (:P0, :P1, 12, '2')");
    bench::RowInsert arsonRisk(db, "INSERT INTO ARSONJUVENILERISK (ID, SUBJECTNO, RISKID, CODE) "
                                   "VALUES (:P0, :P1, :P2, :P3)");
    // Subject numbers count from 1 within the incident instead of using the shared counter. Each
    // juvenile gets two risk rows, so an import has 10 juveniles and 20 risks to read.
    for (int j = 1; j <= arsonJuveniles; ++j) {
        arsonJuvenile.row({arsonIncident, j});
        for (int r = 1; r <= 2; ++r)
            arsonRisk.row({arsonIncident, j, r, QString::number(r)});
    }
    bench::RowInsert incidentPerson(db, "INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, "
                                        "NAME_ID, ADDRESS_ID, PHONE_NUMBER_ID) VALUES (:P0, :P1, "
                                        "'W', :P2, :P3, :P4)");
    for (int p = 1; p <= incidentPeople; ++p) {
        const int nameId = ++key;
        name.row({nameId, QStringLiteral("WITNESS%1").arg(p), QStringLiteral("LEE")});
        address.row({++key, nameId, p});
        phone.row({++key, nameId, QStringLiteral("555%1").arg(2000 + p)});
        // The address and the phone were the last two keys taken, in that order, so key - 1 is the
        // address and key the phone. The first witness has name 4071, address 4072 and phone 4073.
        incidentPerson.row({arsonIncident, p, nameId, key - 1, key});
    }
    Query(db.name(), QStringLiteral("INSERT INTO INCIDENTAPPR (ID, INCIDENTAPPROVALID, "
                                    "OFFICERINCHARGE, DATEREPORTED) VALUES (%1, 1, %2, "
                                    "'2024-03-02')")
                         .arg(arsonIncident)
                         .arg(members.first()))
        .execSql();
    // Moves the generators beyond every key used above, so rows added during the timings do not
    // collide with the filled ones. The counter ends at 4220, which sets each generator to 4221.
    for (const char* generator : {"INVESTIGATION_GEN", "NAME_GEN", "ADDRESS_GEN",
                                  "PHONE_NUMBER_GEN", "PERSONNEL_GEN", "INCIDENT_GEN"})
        Query(db.name(),
              QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(generator)).arg(key + 1))
            .execSql();
    transaction.commit();
}

// Shows the frame as the editor does, lays it out and paints it, then frees it.
void shown(std::unique_ptr<QWidget> frame)
{
    // A fixed size gives every run the same area to lay out and paint.
    frame->resize(900, 700);
    frame->show();
    // show() leaves painting to the event loop, so the pending events are handled here; otherwise
    // the measured time would end before the frame was drawn.
    QApplication::processEvents();
}

void lists()
{
    TdmInvestigation module;
    module.IncidentId = caseIncident;
    module.InvestigationId = investigation;
    dmInvPeople->InvestigationId = investigation;
    dmInvPersonnel->InvestigationId = investigation;
    // The frames are shown inside the editor, which the user opens first.
    dmInvestigation = &module;
    // Shown once outside any measurement, so its cost is in none of the four figures.
    shown(std::make_unique<TfrmArsonInvestigation>());
    Timings peopleList;
    Timings personShown;
    Timings personnelList;
    Timings siteLog;
    for (int run = 0; run < 10; ++run) {
        peopleList.add(Timings::measure([] { dmInvPeople->BuildPeopleList(); }));
        // Steps of 17 reach ten different entries, 0, 17, 34 up to 153, so no run shows the same
        // person again. The list was rebuilt just above, and the entry is picked before the clock
        // starts.
        const QString entry = dmInvPeople->PeopleList.List.at(run * 17 % people);
        personShown.add(Timings::measure([&entry] {
            // The old person's rows are closed before PersonId changes, and the new ones are
            // opened after it. An entry holds the person's key after its '=' sign. The frame comes
            // last because it is handed the module with its rows already open.
            dmInvPeople->ClosePerson();
            dmInvPeople->CloseAddresses();
            dmInvPeople->ClosePhones();
            dmInvPeople->PersonId = entry.section(QLatin1Char('='), 1).toInt();
            dmInvPeople->OpenPerson();
            dmInvPeople->OpenAddresses();
            dmInvPeople->OpenPhones();
            dmInvPeople->BuildPeopleRemarkList();
            shown(std::make_unique<TframPeopleInvolved>(*dmInvPeople));
        }));
        personnelList.add(Timings::measure([] { dmInvPersonnel->BuildPersonList(); }));
        siteLog.add(Timings::measure([] {
            // Closing and reopening makes each run read the log entries again, so the figure
            // covers the query as well as the frame.
            dmInvPersonnel->CloseLogList();
            dmInvPersonnel->OpenLogList();
            shown(std::make_unique<TfraEditSiteLog>(*dmInvPersonnel));
        }));
    }
    report("People Involved rebuild", peopleList, 100);
    report("a person's frame shown", personShown, 50);
    report("Personnel rebuild", personnelList, 100);
    report("site-log frame shown", siteLog, 100);
}

void imports(Database& db)
{
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    Timings timings;
    for (int run = 0; run < 5; ++run) {
        // Every run imports into an investigation of its own, so no run meets the rows of an
        // earlier one. The five investigations all belong to the arson incident.
        const int target = nextKey(db.name(), "GET_INVESTIGATIONID");
        Query(db.name(), QStringLiteral("INSERT INTO INVESTIGATION (ID, INVESTIGATIONID) VALUES "
                                        "(%1, %2)")
                             .arg(arsonIncident)
                             .arg(target))
            .execSql();
        TdmInvestigation module;
        module.IncidentId = arsonIncident;
        module.InvestigationId = target;
        // Opening the investigation and putting it into edit happen before the clock starts, so
        // only the import is timed.
        module.OpenInvestigation();
        module.EditInvestigation();
        for (int i = 0; i < 6; ++i)
            answerer.queue(QMessageBox::Yes);
        timings.add(Timings::measure([&module] { module.ImportIncidentData(); }));
    }
    report("import of 10 juveniles and 50 people", timings, 500);
}

} // namespace

int main(int argc, char** argv)
{
    // The first callback builds the schema and the rows in the given file, and the second takes
    // the measurements on an open database. lists runs before imports, so its figures are taken
    // before any investigation is added.
    return bench::runOnBenchDatabase(
        argc, argv,
        [](const QString& file) {
            DatabaseBuilder::create(bench::benchParams(file));
            fill(*bench::openBenchDatabase(file));
            std::printf("%d people, %d juveniles, %d personnel, %d log entries\n", people,
                        juveniles, personnel, logEntries);
        },
        [](Database& db) {
            lists();
            imports(db);
        });
}
