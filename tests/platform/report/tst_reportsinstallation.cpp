// The installation step: ProgramDir names the program folder, and its Reports.ini gets only
// what it lacks (sections, the shipped reports of a section); what the department and the
// incident search keep there stays.
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/report/ReportsIni.h"
#include "platform/report/ReportsInstallation.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fire;

class ReportsInstallationTest : public QObject {
    Q_OBJECT

private slots:
    void addsOnlyWhatIsMissing_data();
    void addsOnlyWhatIsMissing();
};

void ReportsInstallationTest::addsOnlyWhatIsMissing_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("reportFolder"); // empty: the folder beside the program
    QTest::addColumn<QStringList>("systemReports");
    QTest::newRow("only the search ordering")
        << QByteArray("[IncidentSearch]\nOrderBy=3\n") << QString()
        << QStringList{"CodeLists.rpt=Code Lists", "UserAccounts.rpt=User Accounts"};
    QTest::newRow("own folder and system section")
        << QByteArray("[IncidentSearch]\nOrderBy=3\n[default]\nPATH=/srv/reports\n"
                      "[ System ]\nmine.rpt=Mine\n")
        << "/srv/reports"
        << QStringList{"mine.rpt=Mine", "CodeLists.rpt=Code Lists",
                       "UserAccounts.rpt=User Accounts"};
    QTest::newRow("a shipped report under the department's own title")
        << QByteArray("[IncidentSearch]\nOrderBy=3\n[System]\nuseraccounts.rpt=Who May Log On\n")
        << QString() << QStringList{"useraccounts.rpt=Who May Log On", "CodeLists.rpt=Code Lists"};
}

void ReportsInstallationTest::addsOnlyWhatIsMissing()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, reportFolder);
    QFETCH(QStringList, systemReports);
    test::TestSettings settings;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Reports.ini"));
    test::TestFiles::write(file, before);

    ReportsInstallation::install(folder.path());
    ReportsInstallation::install(folder.path()); // a second run changes nothing
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), false));
    QCOMPARE(registry.readString(QStringLiteral("ProgramDir")), folder.path());
    QCOMPARE(ReportsIni::path(QStringLiteral("Tessaly")), file);

    const IniFile ini(file);
    QCOMPARE(ini.readInteger(QStringLiteral("IncidentSearch"), QStringLiteral("OrderBy"), 0), 3);
    QCOMPARE(ini.readString(QStringLiteral("Default"), QStringLiteral("PATH")),
             reportFolder.isEmpty() ? folder.filePath(QStringLiteral("Reports")) : reportFolder);
    QCOMPARE(ini.readString(QStringLiteral("PDF Location"), QStringLiteral("PATH")),
             folder.filePath(QStringLiteral("Pdf")));
    for (const QString& section : ReportsIni::catalogueSections())
        QVERIFY2(ini.sectionExists(section), qPrintable(section));
    QCOMPARE(ini.readSectionValues(QStringLiteral("System")), systemReports);
    QCOMPARE(ini.readSectionValues(QStringLiteral("NFIRS")),
             QStringList{QStringLiteral("IncidentsByType.rpt=Incidents by Type")});
    QCOMPARE(ini.readSectionValues(QStringLiteral("Training")), QStringList{});
    QCOMPARE(ini.readSections().size(), 12);
}

FIRE_TEST_GUILESS_MAIN(ReportsInstallationTest)
#include "tst_reportsinstallation.moc"
