/*
 * Runs the list window from which an incident's patients are added, opened and deleted. Showing
 * the window opens the code lists and the view query and then binds the grid; closing takes this
 * apart again, the grid first. Insert and double click both end in editPatient, which runs the
 * patient window modally on the same data module and reloads the list afterwards. The read-only
 * flag is tested in the handlers too, so the rule does not rest on disabled buttons alone.
 */
#include "incidents/ems/TfmSelectEMSGrid.h"

#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/ems/TfmEMS.h"
#include "incidents/modules/IncidentAge.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QAction>
#include <QToolButton>

namespace fire {

namespace {

constexpr int HelpContext = 39;

} // namespace

TfmSelectEMSGrid::TfmSelectEMSGrid(TdmEMSIncident& dm, TdmNewFireAdmin& incident, QWidget* parent)
    : TfmDefaultEditGrid(parent), dm_(dm), incident_(incident)
{
    setObjectName(QStringLiteral("fmSelectEMSGrid"));
    setWindowTitle(QStringLiteral("Select EMS Incident"));
    setProperty("helpContext", HelpContext);
    DBGrid1()->setReadOnly(true);
    DBGrid1()->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this, [this]() { DBGrid1DblClick(); });
}

TfmSelectEMSGrid::~TfmSelectEMSGrid()
{
    // Covers a window destroyed without passing through done(); after done() the grid is already
    // unbound.
    DBGrid1()->setDataSource(nullptr);
    dm_.CloseCodeLists();
}

void TfmSelectEMSGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    InsertBtn()->setEnabled(!readOnly);
    DeleteBtn()->setEnabled(!readOnly);
    for (const char* item : {"InsertItem", "DeleteItem"})
        if (auto* action = findChild<QAction*>(QLatin1String(item)))
            action->setEnabled(!readOnly);
}

void TfmSelectEMSGrid::showEvent(QShowEvent* event)
{
    TfmDefaultEditGrid::showEvent(event);
    // The list's descriptions read code lists, and each patient window all of them.
    dm_.OpenCodeLists();
    Query& view = dm_.tqViewEMS;
    if (!view.isOpen())
        view.open();
    // A show event can come again while the window is in use, and a bound grid then keeps its
    // columns. done() unbinds the grid, so the next opening sets it up anew.
    if (DBGrid1()->dataSource())
        return;
    const struct {
        const char* column;
        const char* heading;
        int width;
    } columns[] = {{"AGE", "Age", 40},
                   {"RaceDesc", "Race", 125},
                   {"ProviderAssessmentDesc", "Provider Assessment", 288}};
    QStringList names;
    for (const auto& c : columns) {
        field(view, c.column).displayLabel = QString::fromLatin1(c.heading);
        names << QString::fromLatin1(c.column);
    }
    DBGrid1()->setDataSource(&dm_.dsViewEMS, names);
    // names was filled in the order of columns, so index i means the same column in both.
    for (int i = 0; i < names.size(); ++i)
        DBGrid1()->setColumnWidth(i, columns[i].width);
}

void TfmSelectEMSGrid::done(int result)
{
    // The grid lets go of the view before the view closes under it.
    DBGrid1()->setDataSource(nullptr);
    dm_.tqViewEMS.close();
    dm_.CloseCodeLists();
    TfmDefaultEditGrid::done(result);
}

void TfmSelectEMSGrid::editPatient(const QString& mode)
{
    // "I" asks for a new patient; another mode, such as the empty one from a double click, opens
    // the current one.
    const bool newPatient = mode == QLatin1String("I");
    if (readOnly_ && newPatient)
        return;
    RunUserAction([&] {
        // Written before the window opens, so viewing a patient is recorded even when the user
        // then cancels.
        if (!newPatient)
            ModuleAuditTrail::Record(incident_, QStringLiteral("View/Edit EMS Form"));
        TfmEMS patient(dm_, this);
        patient.Header = Header;
        patient.Mode = mode;
        patient.ReadOnly = readOnly_;
        patient.AgeDay = IncidentAge::Day(incident_);
        const bool saved = patient.exec() == QDialog::Accepted;
        dm_.OpenList();
        // A new patient is created by its save, not by a window the user cancelled.
        if (saved && newPatient)
            ModuleAuditTrail::Record(incident_, QStringLiteral("Created EMS Form"));
    });
}

void TfmSelectEMSGrid::InsertBtnClick()
{
    if (readOnly_)
        return;
    editPatient(QStringLiteral("I"));
}

void TfmSelectEMSGrid::DBGrid1DblClick()
{
    // A closed or empty view has no current row to open, so the double click counts as an insert.
    // On a read-only list editPatient turns that insert away and nothing opens.
    const Query& view = dm_.tqViewEMS;
    editPatient(!view.isOpen() || view.isEmpty() ? QStringLiteral("I") : QString());
}

void TfmSelectEMSGrid::DeleteBtnClick()
{
    if (readOnly_)
        return;
    if (Messages::confirm(QStringLiteral("Are you sure you wish to delete this EMS Record?")) !=
        QMessageBox::Yes)
        return;
    RunUserAction([this] {
        // The audit row depends on a true result, so a deletion that was not carried out is not
        // recorded.
        if (!dm_.DeleteCurrentPatient())
            return;
        ModuleAuditTrail::Record(incident_, QStringLiteral("Deleted EMS Form"));
    });
}

} // namespace fire
