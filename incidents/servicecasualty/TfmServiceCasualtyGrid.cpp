/*
 * Lists the current exposure's casualties and opens a casualty window for inserting or editing.
 * Each opening through openList() first reads the full records into casualtiesShown_ and then the
 * visible names, so that a delete can work from what the user saw. After an accepted edit or a
 * delete the list is closed and read again, and an audit row follows. Closing the window detaches
 * the grid and closes the view.
 */
#include "incidents/servicecasualty/TfmServiceCasualtyGrid.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/IncidentModuleRows.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/servicecasualty/TfmFireServiceCasualty.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QHeaderView>

namespace fire {

TfmServiceCasualtyGrid* fmServiceCasualtyGrid = nullptr;

namespace {

constexpr int HelpContext = 37;

} // namespace

TfmServiceCasualtyGrid::TfmServiceCasualtyGrid(TdmNewFireAdmin& dm, QWidget* parent)
    : TfmDefaultEditGrid(parent), dm_(dm),
      casualtiesShown_(IncidentModuleRows::KindOf(QStringLiteral("SERVICE_CASUALTY_INCIDENT")))
{
    setObjectName(QStringLiteral("fmServiceCasualtyGrid"));
    setWindowTitle(QStringLiteral("Service Casualty Selection Form"));
    setProperty("helpContext", HelpContext);
    DBGrid1()->setReadOnly(true);
    DBGrid1()->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1()->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this, [this]() { DBGrid1DblClick(); });
}

TfmServiceCasualtyGrid::~TfmServiceCasualtyGrid()
{
    DBGrid1()->setDataSource(nullptr);
    // Only Show() sets the global pointer, so a window created in another way must not clear one
    // that belongs to a different list.
    if (fmServiceCasualtyGrid == this)
        fmServiceCasualtyGrid = nullptr;
}

void TfmServiceCasualtyGrid::Show(TdmNewFireAdmin& dm, QWidget* owner)
{
    TfmServiceCasualtyGrid list(dm, owner);
    // The pointer refers to a local object. exec() returns only when the list has closed, and the
    // destructor then resets the pointer.
    fmServiceCasualtyGrid = &list;
    list.exec();
}

void TfmServiceCasualtyGrid::showEvent(QShowEvent* event)
{
    TfmDefaultEditGrid::showEvent(event);
    Query& view = dm_.tqViewService;
    if (!view.isOpen())
        openList();
    // The headings are set on the view's fields, so the view must be open by now; they are in
    // place before the grid is attached below.
    const auto headed = [&view](const char* column, const char* heading) {
        field(view, column).displayLabel = QString::fromLatin1(heading);
    };
    headed("LAST_NAME", "Last Name");
    headed("FIRST_NAME", "First Name");
    headed("MIDDLE_NAME", "MI");
    // done() detaches the grid, so showing the window again attaches it anew, while a repeated
    // show event leaves it alone.
    if (!DBGrid1()->dataSource())
        DBGrid1()->setDataSource(&dm_.dsViewService,
                                 {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"),
                                  QStringLiteral("MIDDLE_NAME")});
}

void TfmServiceCasualtyGrid::done(int result)
{
    DBGrid1()->setDataSource(nullptr);
    dm_.tqViewService.close();
    TfmDefaultEditGrid::done(result);
}

int TfmServiceCasualtyGrid::exposureId() const
{
    // The exposure's key is the ID of the current incident row, read afresh on each call.
    return dm_.tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
}

void TfmServiceCasualtyGrid::openList()
{
    // Before the list: what it shows is never older than what was read.
    casualtiesShown_.Read({{QStringLiteral("ID"), exposureId()}});
    dm_.tqViewService.open();
}

void TfmServiceCasualtyGrid::reopenList()
{
    // The view is closed first so that opening it runs its query again and picks up the saved
    // changes.
    dm_.tqViewService.close();
    openList();
}

void TfmServiceCasualtyGrid::editCasualty(const QString& mode, const QString& auditText)
{
    TfmFireServiceCasualty casualty(dm_, this);
    casualty.Mode = mode;
    // An empty RunPicker must not be handed on, as it would overwrite the casualty window's own
    // default.
    if (RunPicker)
        casualty.RunPicker = RunPicker;
    if (casualty.exec() != QDialog::Accepted)
        return;
    reopenList();
    ModuleAuditTrail::Record(dm_, auditText);
}

void TfmServiceCasualtyGrid::InsertBtnClick()
{
    editCasualty(QStringLiteral("I"), QStringLiteral("Created Service Casualty"));
}

void TfmServiceCasualtyGrid::DBGrid1DblClick()
{
    const Query& view = dm_.tqViewService;
    // An empty mode edits the current casualty; with no row to edit, "I" starts a new one. The
    // audit text is the same in both cases.
    editCasualty(view.isOpen() && !view.isEmpty() ? QString() : QStringLiteral("I"),
                 QStringLiteral("View/Edit Service Casualty"));
}

void TfmServiceCasualtyGrid::DeleteBtnClick()
{
    if (Messages::confirm(QStringLiteral(
            "Are you sure you wish to delete this Service Casualty Record?")) != QMessageBox::Yes)
        return;
    const Query& view = dm_.tqViewService;
    if (view.isOpen() && !view.isEmpty()) {
        // Its equipment failures and remarks go with it (their keys cascade), each only as
        // the list showed it: nothing is read again after the question.
        const QVariant casualty = field(view, "CASUALTYNO").value();
        // The exposure and the casualty number together name the record: for exposure 120 and
        // casualty 3, the scope is ID 120 and the condition CASUALTYNO = 3, so the exposure's
        // other casualties stay.
        const bool deleted = RunUserAction([&] {
            casualtiesShown_.Delete({{QStringLiteral("ID"), exposureId()}}, exposureId(),
                                    QStringLiteral("CASUALTYNO = :CASUALTYNO"),
                                    {{QStringLiteral("CASUALTYNO"), casualty}});
        });
        // The list is read again after a failed delete too, so the next attempt starts from
        // current rows; the audit row is written only after success.
        reopenList();
        if (!deleted)
            return;
    } else {
        reopenList();
    }
    ModuleAuditTrail::Record(dm_, QStringLiteral("Deleted Service Casualty"));
}

} // namespace fire
