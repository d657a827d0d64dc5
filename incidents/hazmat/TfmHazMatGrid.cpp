/*
 * Runs a list window over tqViewHazMat, a query that belongs to the data module passed in. Showing
 * the window opens the query and binds the grid; closing it unbinds the grid and closes the query,
 * so the next showing reads the rows afresh. Insert, Delete and a double click all end in
 * editChemical, which runs the chemical window modally on the same data module, passes the header
 * and the read-only flag along, and then decides whether the list is read again.
 */
#include "incidents/hazmat/TfmHazMatGrid.h"

#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/hazmat/TfmHazMat.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>

namespace fire {

namespace {

constexpr int HelpContext = 40;

} // namespace

TfmHazMatGrid::TfmHazMatGrid(TdmHazMatIncident& dm, QWidget* parent)
    : TfmDefaultEditGrid(parent), dm_(dm)
{
    setObjectName(QStringLiteral("fmHazMatGrid"));
    setWindowTitle(QStringLiteral("Hazardous Material Chemical Incident"));
    setProperty("helpContext", HelpContext);
    DBGrid1()->setReadOnly(true);
    DBGrid1()->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1()->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this, [this]() { DBGrid1DblClick(); });
}

TfmHazMatGrid::~TfmHazMatGrid()
{
    // The data source belongs to dm_, not to this window, so the grid lets go of it while both
    // still exist.
    DBGrid1()->setDataSource(nullptr);
}

void TfmHazMatGrid::SetReadOnly(bool readOnly)
{
    // The flag is kept as well as the buttons disabled, because a double click passes through
    // neither button and the chemical window needs it too.
    readOnly_ = readOnly;
    InsertBtn()->setEnabled(!readOnly);
    DeleteBtn()->setEnabled(!readOnly);
    for (const char* item : {"InsertItem", "DeleteItem"})
        if (auto* action = findChild<QAction*>(QLatin1String(item)))
            action->setEnabled(!readOnly);
}

void TfmHazMatGrid::showEvent(QShowEvent* event)
{
    TfmDefaultEditGrid::showEvent(event);
    showList();
}

void TfmHazMatGrid::showList()
{
    Query& view = dm_.tqViewHazMat;
    if (!view.isOpen())
        view.open();
    const struct {
        const char* column;
        const char* heading;
        int width;
    } columns[] = {{"CHEMICALNAME", "Chemical Name", 248},
                   {"CHEMICALID", "Chemical ID", 0},
                   {"CASNO", "CAS No", 0},
                   {"UNNO", "UN No", 68}};
    QStringList names;
    for (const auto& c : columns) {
        field(view, c.column).displayLabel = QString::fromLatin1(c.heading);
        names << QString::fromLatin1(c.column);
    }
    // A grid that is still bound keeps its binding when the window is shown again; reopenList and
    // done clear it first, so that this line binds anew.
    if (!DBGrid1()->dataSource())
        DBGrid1()->setDataSource(&dm_.dsViewHazMat, names);
    DBGrid1()->setColumnWidth(0, columns[0].width);
}

void TfmHazMatGrid::done(int result)
{
    DBGrid1()->setDataSource(nullptr);
    dm_.tqViewHazMat.close();
    TfmDefaultEditGrid::done(result);
}

void TfmHazMatGrid::reopenList()
{
    DBGrid1()->setDataSource(nullptr);
    dm_.tqViewHazMat.close();
    dm_.tqViewHazMat.open();
    showList();
}

void TfmHazMatGrid::record(const QString& text)
{
    if (IncidentData)
        ModuleAuditTrail::Record(*IncidentData, text);
}

void TfmHazMatGrid::editChemical(const QString& mode)
{
    TfmHazMat chemical(dm_, this);
    chemical.Mode = mode;
    chemical.SetHeader(Header);
    chemical.SetReadOnly(readOnly_);
    const bool ok = chemical.exec() == QDialog::Accepted;
    // Only a deletion the user confirmed and the window saved is one.
    if (chemical.DeletionSaved())
        record(QStringLiteral("Deleted HazMat Form"));
    // A saved deletion counts by itself, whatever result the window closed with; otherwise,
    // without OK, the list stays as it is.
    if (ok || chemical.DeletionSaved())
        reopenList();
}

void TfmHazMatGrid::InsertBtnClick()
{
    if (readOnly_)
        return;
    record(QStringLiteral("Created HazMat Form"));
    editChemical(QStringLiteral("I"));
}

void TfmHazMatGrid::DeleteBtnClick()
{
    if (readOnly_)
        return;
    editChemical(QStringLiteral("D"));
}

void TfmHazMatGrid::DBGrid1DblClick()
{
    const Query& view = dm_.tqViewHazMat;
    const bool empty = !view.isOpen() || view.isEmpty();
    if (empty && readOnly_)
        return;
    record(QStringLiteral("View/Edit HazMat Form"));
    // With rows, the null mode edits the current chemical, read-only or not; with none, "I" starts
    // the first one.
    editChemical(empty ? QStringLiteral("I") : QString());
}

} // namespace fire
