// "All" of "Print Fire Incident Forms" to one PDF file for an exposure holding every module,
// on a database of 100,000 incidents: from OK to the file written (target: under 1 s). The
// module rows the exposure lacks are stored here first. The file is made and filled on first
// use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_printincident
//   QT_QPA_PLATFORM=offscreen build/bench/bench_printincident /tmp/print.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/GeneratedBench.h"
#include "incidents/print/TfmPrintIncidentDlg.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/os/Registry.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <cstdio>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <vector>

using namespace fire;

namespace {

// Every module's rows on the exposure, where it has none; keys past the generated ones.
void storeEveryModule(int id)
{
    // Each statement matches on its key columns, so a later run on the kept file updates the rows
    // the first run stored instead of adding more. A row already there under the same key has its
    // listed columns overwritten. Numbers are derived from the exposure: ID 20018 gives 900020018.
    // The equipment failure and the personnel row reuse the number given to the service casualty
    // and the apparatus, so those offsets must stay equal. In RESCUE the match is on a null
    // NAME_ID, which works because Firebird's MATCHING treats two nulls as equal.
    const char* const statements[] = {
        "UPDATE OR INSERT INTO FIRESPECIFICS (ID, CAUSEOFIGNITION) VALUES (:ID, '1') MATCHING (ID)",
        "UPDATE OR INSERT INTO FIRESTRUCTURE (ID, STRUCTURETYPE) VALUES (:ID, '1') MATCHING (ID)",
        "UPDATE OR INSERT INTO CIVILIAN_CASUALTY (ID, CASUALTYNO, AGE) VALUES (:ID, 1, 40) "
        "MATCHING (ID, CASUALTYNO)",
        "UPDATE OR INSERT INTO SERVICE_CASUALTY_INCIDENT (ID, CASUALTYNO) VALUES "
        "(:ID, :ID + 900000000) MATCHING (ID, CASUALTYNO)",
        "UPDATE OR INSERT INTO SERVICE_EQUIPMENT_FAILURE (EQUIPMENTFAILUREID, ID, ITEM) VALUES "
        "(:ID + 900000000, :ID + 900000000, '1') MATCHING (EQUIPMENTFAILUREID)",
        "UPDATE OR INSERT INTO EMS (ID, PATIENTNUMBER, AGE) VALUES (:ID, :ID + 900000000, 30) "
        "MATCHING (ID, PATIENTNUMBER)",
        "UPDATE OR INSERT INTO HAZMATINCIDENT (ID, HAZMATNO) VALUES (:ID, :ID + 900000000) "
        "MATCHING (ID, HAZMATNO)",
        "UPDATE OR INSERT INTO WILDLANDINCIDENT (ID, TOTALACRESBURNED) VALUES (:ID, 2) "
        "MATCHING (ID)",
        "UPDATE OR INSERT INTO ARSON (ID, CASESTATUS) VALUES (:ID, '1') MATCHING (ID)",
        "UPDATE OR INSERT INTO ARSONJUVENILE (ID, SUBJECTNO, AGE) VALUES (:ID, 1, 14) "
        "MATCHING (ID, SUBJECTNO)",
        "UPDATE OR INSERT INTO RESCUE (ID, PATIENTNUMBER, AGE, NAME_ID) VALUES (:ID, :ID + "
        "900000000, 50, NULL) "
        "MATCHING (ID, NAME_ID)",
        "UPDATE OR INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, APPARATUSID) VALUES "
        "(:ID, :ID + 900000000, 'E1') MATCHING (ID, APPARATUSNO)",
        "UPDATE OR INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) VALUES "
        "(:ID, :ID + 900000000, 1) MATCHING (ID, APPARATUSNO, PERSRESPNO)",
        "UPDATE OR INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS) VALUES "
        "(0, 0, 9, 1) MATCHING (USERID, MODULEID, ITEMID)",
    };
    // The commit comes after the last statement, so an exception on the way leaves before anything
    // is committed here.
    Transaction transaction(Database::byName(fireDatabase));
    for (const char* sql : statements) {
        Query statement(fireDatabase, QString::fromLatin1(sql));
        // The OVITEMS statement has no :ID. It stores the same row whichever exposure is being
        // prepared, so it runs without a parameter.
        if (statement.params().count() > 0)
            statement.paramByName(QStringLiteral("ID")).setValue(id);
        statement.execSql();
    }
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // The folder holds the settings, Reports.ini and the PDF files. It is declared ahead of the
    // run because the lambda keeps a reference to it, and FIRE_CONFIG is set before the run opens
    // the registry.
    QTemporaryDir settings;
    qputenv("FIRE_CONFIG", settings.filePath(QStringLiteral("config")).toUtf8());
    const bench::GeneratedBench frame{"bench_printincident", 100'000, 20261216u, {}};
    return frame.run(argc, argv, [&settings](const QStringList&) {
        QFile ini(settings.filePath(QStringLiteral("Reports.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        ini.write(
            QStringLiteral("[Default]\nPATH=%1\n").arg(QStringLiteral(FIRE_REPORTS_DIR)).toUtf8());
        // Closing writes out the buffered text before other code opens the file by its path.
        ini.close();
        Registry registry(Registry::LocalMachine);
        registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
        // ProgramDir is pointed at the folder that received Reports.ini above, so the two must
        // keep using the same path.
        registry.writeString(QStringLiteral("ProgramDir"), settings.path());

        // The remainder test spreads the picks over the file: 7, 20018, 40029, 60040 and 80051 are
        // the first five IDs it accepts. A smaller file may yield fewer of them, or none.
        const std::vector<bench::Exposure> picks = bench::readExposures(
            QStringLiteral("SELECT FIRST 5 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, "
                           "B.EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE "
                           "MOD(B.ID, 20011) = 7 ORDER BY B.ID"));
        // Message boxes are answered from here and kept, so the click on OK does not wait for a
        // user. They are printed and counted after the loop.
        ScriptedAnswerer answers;
        ScopedAnswerer answering(answers);
        std::vector<double> times;
        for (const bench::Exposure& e : picks) {
            storeEveryModule(e.id);
            const QString pdf = settings.filePath(QStringLiteral("forms-%1.pdf").arg(e.id));
            // The file dialog is answered with this exposure's path. The lambda refers to pdf,
            // which is declared first and so outlives it.
            ScopedFileAnswerer files([&pdf](const FileRequest&) { return pdf; });
            TfmPrintIncidentDlg window;
            window.SetIncident({e.fdid, e.number, e.exposure, e.id});
            window.show();
            // click() toggles the box and emits clicked as a user's click does, so the box must
            // start unchecked. setChecked() on the radio button emits only toggled.
            window.findChild<QCheckBox*>(QStringLiteral("cbAll"))->click();
            window.findChild<QRadioButton*>(QStringLiteral("rbFile"))->setChecked(true);
            // Storing the rows, showing the window and making the choices stay outside the clock.
            // click() returns once the directly connected handlers have finished, so their work is
            // what gets timed.
            QElapsedTimer timer;
            timer.start();
            window.findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            std::printf("incident %d: %.1f ms, %lld bytes\n", e.id, times.back(),
                        static_cast<long long>(QFile(pdf).size()));
        }
        for (const MessageRequest& shown : answers.shown())
            std::printf("message: %s\n", qPrintable(shown.text));
        // With no exposure picked there is no median or worst to read, and the run counts as
        // failed.
        if (times.empty())
            return 1;
        // Sorting puts the median in the middle and the worst last. Five times give index 2, the
        // third; four also give index 2, the upper of the middle two.
        std::sort(times.begin(), times.end());
        std::printf("All to PDF: median %.1f ms, worst %.1f ms (target under 1000 ms)\n",
                    times[times.size() / 2], times.back());
        // A message shown during the run makes the exit code 1. A missed time target does not
        // change it.
        return answers.shown().isEmpty() ? 0 : 1;
    });
}
