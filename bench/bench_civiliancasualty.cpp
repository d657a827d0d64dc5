// The civilian casualty window on a database of generated incidents: opening it on a stored
// casualty with a row in each of its lists (target: under 150 ms). Exposures sampled for the
// run that have no casualty get one, with a person of type "C"; the file is made and filled
// on first use, later runs reuse it.
// Run by hand:
//   ninja -C build bench_civiliancasualty
//   QT_QPA_PLATFORM=offscreen build/bench/bench_civiliancasualty /tmp/civcas.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/civiliancasualty/TfrmCivilianCasualty.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <vector>

using namespace fire;

namespace {

const QString fireDb = QStringLiteral("FIRE");

// The values go to the parameters :P0, :P1, ... in order.
void run(const QString& sql, const QVariantList& values)
{
    Query statement(fireDb, sql);
    for (int i = 0; i < values.size(); ++i)
        statement.paramByName(QStringLiteral("P%1").arg(i)).setValue(values.at(i));
    statement.execSql();
}

// A casualty person with a casualty and one row in each list on the exposure, unless it has
// one already.
void addCasualty(const bench::Exposure& e)
{
    Query existing(fireDb, QStringLiteral("SELECT COUNT(*) FROM INCIDENTPEOPLE "
                                          "WHERE ID = :ID AND PERSONTYPE = 'C'"));
    existing.paramByName(QStringLiteral("ID")).setValue(e.id);
    existing.open();
    const bool has = existing.field(0).asInteger() > 0;
    existing.close();
    if (has)
        return;
    const int nameId = nextKey(fireDb, "GET_NAMEID");
    const int casualtyNo = nextKey(fireDb, "GET_CIVCAS_CASUALTYNO");
    run(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (:P0, :P1, :P2)"),
        {nameId, QStringLiteral("CASUALTY"), QString::number(e.id)});
    run(QStringLiteral("INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, NAME_ID) "
                       "VALUES (:P0, :P1, 'C', :P2)"),
        {e.id, nextKey(fireDb, "GET_INCPEOPLESEQ"), nameId});
    run(QStringLiteral("INSERT INTO CIVILIAN_CASUALTY (ID, CASUALTYNO, NAME_ID, GENDER, AGE, "
                       "SEVERITY, CAUSEOFINJURY, DISPOSITION) VALUES (:P0, :P1, :P2, '1', 40, '2', "
                       "'1', '1')"),
        {e.id, casualtyNo, nameId});
    const struct {
        const char* table;
        const char* number;
        const char* procedure;
        const char* column;
        const char* value;
    } lists[] = {
        {"HUMANFACTORSINVINCASUALTY", "HUMANFACTORID", "GET_CIVCAS_HUMANFACTORID", "CODE", "1"},
        {"FACTORSCONTRIBUTINGTOINJURY", "FACTORID", "GET_CIVCAS_FACTORID", "CODE", "NN"},
        {"CIVILIANCASUALTYREMARKS", "REMARKID", "GET_CIVCAS_REMARKID", "REMARKS",
         "BURNS TO THE HANDS"},
        {"LOCATIONATTIMEOFINCIDENT", "LOCATIONID", "GET_CIVCAS_LOCATIONID", "CODE", "1"},
    };
    for (const auto& l : lists)
        run(QStringLiteral("INSERT INTO %1 (ID, CASUALTYNO, %2, %3) VALUES (:P0, :P1, :P2, :P3)")
                .arg(QLatin1String(l.table), QLatin1String(l.number), QLatin1String(l.column)),
            {e.id, casualtyNo, nextKey(fireDb, l.procedure), QString::fromLatin1(l.value)});
}

// Milliseconds from making the window to its first paint, on the exposure's first casualty.
double openCasualtyWindow(TdmNewFireAdmin& dm, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(dm, e.fdid, e.number, e.exposure, [&dm]() {
        dm.tqCivCasView.close();
        dm.tqCivCasView.open();
        return std::make_unique<TfrmCivilianCasualty>(dm);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{"bench_civiliancasualty", 10'000, 20260316u, {}};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        const std::vector<bench::Exposure> sampled = bench::readExposures(
            QStringLiteral("SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, "
                           "B.EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION B "
                           "WHERE MOD(B.ID, 61) = 0 ORDER BY B.ID"));
        {
            Transaction transaction(Database::byName(fireDb));
            for (const bench::Exposure& e : sampled)
                addCasualty(e);
            transaction.commit();
        }
        return bench::BenchIncidentData::printWindowOpenings(
            "casualty window", sampled,
            [&dm](const bench::Exposure& e) { return openCasualtyWindow(dm, e); });
    });
}
