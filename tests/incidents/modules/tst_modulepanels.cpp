// The incident window's module buttons: each opens its module's window over the stored
// exposure with its caption, the window's own way out closes it without storing a module row,
// the audit trail records what the opening started, and no window of it stays behind.
#include "incidents/window/panels/ModuleButtons.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QTest>

using namespace fire;
using test::ModalDriver;

class ModulePanelsTest : public QObject, test::ModuleWindowHarness {
    Q_OBJECT

private slots:
    void init() { startIncidentData(); }
    void cleanup() { stopIncidentData(); }

    void panelButtonsOpenTheWindow_data();
    void panelButtonsOpenTheWindow();
};

void ModulePanelsTest::panelButtonsOpenTheWindow_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("exposure");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("closeButton");
    QTest::addColumn<QStringList>("auditTrail");
    QTest::addColumn<QString>("noRowIn"); // the module's table, which Cancel leaves empty

    const QString fire = QStringLiteral("type=111");
    const QStringList fireTrail{QStringLiteral("Created Fire Form")};
    const QStringList structureTrail{QStringLiteral("Created Structure Fire Form")};
    QTest::newRow("Fire Form Required")
        << int(ModulePanel::Fire) << fire << "Fire Specific Information"
        << "bbCancel" << fireTrail << "FIRESPECIFICS";
    QTest::newRow("Fire Form Optional")
        << int(ModulePanel::FireOptional) << fire << "Fire Specific Information"
        << "bbCancel" << fireTrail << "FIRESPECIFICS";
    QTest::newRow("Structure Fire Form Required")
        << int(ModulePanel::StructureFire) << fire << "Structure Fire Form"
        << "bbCancel" << structureTrail << "FIRESTRUCTURE";
    QTest::newRow("Structure Fire Form Optional")
        << int(ModulePanel::StructureFireOptional) << fire << "Structure Fire Form"
        << "bbCancel" << structureTrail << "FIRESTRUCTURE";
    QTest::newRow("Fire Service Casualty")
        << int(ModulePanel::ServiceCasualty) << QStringLiteral("type=111;fsinjuries=1")
        << "Service Casualty Selection Form"
        << "ExitBtn" << QStringList() << QString();
    QTest::newRow("Arson") << int(ModulePanel::Arson)
                           << QStringLiteral("type=111;ARSON=CASESTATUS:1") << "Arson Investigation"
                           << "bbCancel" << QStringList() << QString();
}

void ModulePanelsTest::panelButtonsOpenTheWindow()
{
    QFETCH(int, panel);
    QFETCH(QString, exposure);
    QFETCH(QString, caption);
    QFETCH(QString, closeButton);
    QFETCH(QStringList, auditTrail);
    QFETCH(QString, noRowIn);
    const test::StoredIncident stored = openExposure(exposure);
    QString shown;
    QVERIFY(openThroughPanel(static_cast<ModulePanel>(panel), [&](QWidget* window) {
        shown = window->windowTitle();
        ModalDriver::click(window, closeButton);
    }));
    QCOMPARE(shown, caption);
    if (!auditTrail.isEmpty())
        QCOMPARE(auditTrailOf(stored.incidentNo), auditTrail);
    if (!noRowIn.isEmpty())
        QCOMPARE(rowsOf(noRowIn, stored.id), 0);
    // The launcher freed what it made: no window of the module is left behind.
    QApplication::processEvents();
    for (const QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(window->windowTitle() != caption, qPrintable(caption));
}

#include "tst_modulepanels.moc"
FIRE_TEST_MAIN(ModulePanelsTest)
