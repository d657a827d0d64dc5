/*
 * Sets up the database and the data module a window test works on, opens windows under test and
 * reads back the rows they wrote. startIncidentData comes first, since the other methods that use
 * the database or the data module take them from there. openExposure then puts the module on one
 * incident, and openThroughPanel and pickThenCancel arm ModalDriver before the press that opens a
 * window. The row readers query the same test database.
 */
#include "tests/support/ModuleWindowHarness.h"

#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractItemView>
#include <QDialog>

namespace fire::test {

void ModuleWindowHarness::startIncidentData()
{
    tdb = std::make_unique<TestDatabase>();
    addDepartment(*tdb, QStringLiteral("12345"), QStringLiteral("Quellin Fire"),
                  {QStringLiteral("E1")});
    dm = std::make_unique<TdmNewFireAdmin>();
    dmNewFireAdmin = dm.get();
    answers.clear();
}

void ModuleWindowHarness::stopIncidentData()
{
    // The data module goes before the database it was working on.
    dm.reset();
    tdb.reset();
}

StoredIncident ModuleWindowHarness::openExposure(const QString& description, bool withDataSets)
{
    const StoredIncident stored = IncidentFixture().store(description);
    openExposure(stored, withDataSets);
    return stored;
}

void ModuleWindowHarness::openExposure(const StoredIncident& incident, bool withDataSets)
{
    // Datasets still open from an earlier exposure are closed before the key changes; the master
    // is opened once all three key parts are set.
    dm->CloseIncidentDataSets();
    dm->CurrentFDID = incident.fdid;
    dm->CurrentIncidentNo = incident.incidentNo;
    dm->CurrentExposure = incident.exposure;
    dm->tqFireIncidentMaster.open();
    if (withDataSets)
        dm->OpenIncidentDataSets();
}

bool ModuleWindowHarness::openThroughPanel(ModulePanel panel, const ModalDriver::Action& inWindow)
{
    const Launcher& launcher = ModuleButtons::of(panel).launcher;
    // Returning before the driver is armed leaves no action waiting for some later window.
    if (!launcher)
        return false;
    // Armed before the launch, because the launcher comes back only after its modal window has
    // closed.
    ModalDriver::onNextModal(inWindow);
    launcher(nullptr);
    return !ModalDriver::pending();
}

void ModuleWindowHarness::click(QWidget* window, const char* name)
{
    ModalDriver::click(window, QLatin1String(name));
}

QString ModuleWindowHarness::pickThenCancel(QWidget* window, const char* button,
                                            const QStringList& codes)
{
    QString caption;
    // The caption can be captured by reference because the picker opens and closes within the
    // click below.
    ModalDriver::onNextModal([&caption, codes](QWidget* picker) {
        caption = picker->windowTitle();
        includeCodes(picker, codes);
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
        ModalDriver::click(picker, QStringLiteral("CancelBtn"));
    });
    click(window, button);
    return caption;
}

QStringList ModuleWindowHarness::texts() const
{
    return WindowTestFixture::texts(answers);
}

void ModuleWindowHarness::chooseCode(QWidget* browser, const QString& code)
{
    auto* grid =
        qobject_cast<QAbstractItemView*>(ModalDriver::child(browser, QStringLiteral("dbgCodes")));
    QAbstractItemModel* model = grid->model();
    // Column 0 holds the code to compare, while the current cell is set in column 1. Without a
    // match the current row stays as it was.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == code)
            grid->setCurrentIndex(model->index(r, 1));
    ModalDriver::click(browser, QStringLiteral("bbOK"));
    // A browser still open after OK is rejected, so that the code waiting on it can go on.
    if (browser->isVisible())
        qobject_cast<QDialog*>(browser)->reject();
}

int ModuleWindowHarness::rowsOf(const QString& table, int id, const QString& condition) const
{
    // Table and condition are pasted in as SQL text: id 7 with condition "SEQ = 2" ends in "WHERE
    // ID = 7 AND SEQ = 2".
    return tdb
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2%3")
                     .arg(table)
                     .arg(id)
                     .arg(condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition))
        .toInt();
}

QString ModuleWindowHarness::valuesOf(const QString& table, const QString& column, int id) const
{
    return tdb
        ->scalar(QStringLiteral("SELECT LIST(TRIM(%1), ',') FROM %2 WHERE ID = %3")
                     .arg(column, table)
                     .arg(id))
        .toString();
}

QStringList ModuleWindowHarness::auditTrailOf(const QString& incidentNo) const
{
    return rowsAsText(tdb->db(),
                      QStringLiteral("SELECT FORMNAME FROM INCIDENT_AUDIT_TRAIL WHERE "
                                     "INCIDENTNO = :INCIDENTNO ORDER BY AUDIT_TRAIL_ID"),
                      {{QStringLiteral("INCIDENTNO"), incidentNo}});
}

void ModuleWindowHarness::addThreeNames() const
{
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME) "
                             "VALUES (9001, 'VARGA', 'ILONA', 'M')"));
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                             "VALUES (9002, 'OKAFOR', 'BEN')"));
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                             "VALUES (9003, 'LINDQVIST', 'ARNE')"));
}

} // namespace fire::test
