/*
 * Edits the headings and the codes of the current heading through a TCodeHeadingPair that the
 * caller owns and that must outlive the dialog. The queries open when the dialog is first shown
 * and close in done. Changes stay cached until SavePending or the pending-edits guard writes them,
 * and handlers that move to another heading save first. Import and export run with both queries
 * closed.
 */
#include "core/codes/TfmFireCode.h"

#include "core/codes/CodeAction.h"
#include "core/codes/TCodeHeadingPair.h"
#include "core/codes/TExportFireCodes.h"
#include "core/codes/TfmSelectFireCodes.h"
#include "core/codes/TImportFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmFireCode.h"

#include <QHeaderView>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int fireCodeHelp = 138;
constexpr int descriptionWidth = 410;

} // namespace

TfmFireCode::TfmFireCode(TCodeHeadingPair& codes, QWidget* parent)
    : QDialog(parent), dm_(codes), ui(std::make_unique<Ui::TfmFireCode>()),
      pendingEdits_(new PendingEditsGuard(this))
{
    ui->setupUi(this);
    pendingEdits_->question = QStringLiteral("Updates are pending.  Do you want to commit them?");
    pendingEdits_->updatesPending = [this] { return EditsPending(); };
    pendingEdits_->save = [this] { return dm_.SaveAll(); };
    pendingEdits_->drop = [this] { dm_.CancelAllUpdates(); };
    Binder::bind(ui->dbebTitle, &dm_.dsFireCodeHeading, QStringLiteral("TITLE"));
    ui->DBGrid1->setDataSource(&dm_.dsFireCodes,
                               {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    ui->DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    // The width can be set only while the model has its two columns, so this waits for a model
    // reset and does nothing at any other column count.
    connect(ui->DBGrid1->datasetModel(), &QAbstractItemModel::modelReset, this, [this] {
        if (ui->DBGrid1->horizontalHeader()->count() == 2)
            ui->DBGrid1->setColumnWidth(1, descriptionWidth);
    });
    // Each handler runs inside guarded, so what it throws reaches RunCodeAction before it could
    // leave the slot.
    const auto on = [this](QAbstractButton* button, void (TfmFireCode::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on(ui->sbAdd, &TfmFireCode::sbAddClick);
    on(ui->sbDelete, &TfmFireCode::sbDeleteClick);
    on(ui->btAdd, &TfmFireCode::btAddClick);
    on(ui->btDelete, &TfmFireCode::btDeleteClick);
    on(ui->sbtFindTitle, &TfmFireCode::sbtFindTitleClick);
    on(ui->bbOK, &TfmFireCode::bbOKClick);
    on(ui->bbCancel, &TfmFireCode::bbCancelClick);
    on(ui->sbtImportCodes, &TfmFireCode::sbtImportCodesClick);
    on(ui->sbtExportCodes, &TfmFireCode::sbtExportCodesClick);
    connect(ui->bbhelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(fireCodeHelp, this); });
}

TfmFireCode::~TfmFireCode() = default;

template <typename Action> void TfmFireCode::guarded(Action action)
{
    RunCodeAction(action);
}

// UpdatesPending knows posted changes only, so a row still being typed is checked here as well. A
// row in edit state with nothing changed does not count.
bool TfmFireCode::EditsPending() const
{
    const auto typedInto = [](const Query& query) { return query.isEditing() && query.modified(); };
    return dm_.UpdatesPending() || typedInto(dm_.tqFireCodes) || typedInto(dm_.tqFireCodeHeading);
}

bool TfmFireCode::SavePending()
{
    // Text in an open cell editor is not in the dataset yet; without this step the save would miss
    // it.
    ui->DBGrid1->commitEditor();
    return dm_.SaveAll();
}

void TfmFireCode::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        guarded([this] { FormShow(); });
}

// QDialog's accept and reject both end here, so the queries are closed either way. Nothing is
// written or asked at this point: that has to happen before, as bbCancelClick does.
void TfmFireCode::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfmFireCode::FormShow()
{
    ui->bbOK->setFocus();
    // Setting the name closes every dataset of the module, so a name that is already right is not
    // set again.
    if (dm_.DatabaseName() != DataBaseName)
        dm_.SetDatabaseName(DataBaseName);
    dm_.tqFireCodeHeading.open();
    dm_.tqFireCodes.open();
}

void TfmFireCode::FormClose()
{
    // The reverse of the opening order: the codes close before the headings they depend on.
    dm_.tqFireCodes.close();
    dm_.tqFireCodeHeading.close();
}

void TfmFireCode::sbAddClick()
{
    // The edit pending goes in first: the new heading's row takes the list's cursor.
    if (!SavePending())
        return;
    // The new row stays unposted until a code is added under it or a save posts it.
    dm_.tqFireCodeHeading.append();
    ui->dbebTitle->setFocus();
}

// After a Yes, a heading still being inserted is simply cancelled. For others the typed edits are
// dropped, the remaining changes written and the heading marked deleted. That mark reaches the
// database only with the next save, so dropping the pending changes before then brings the heading
// back.
void TfmFireCode::sbDeleteClick()
{
    Query& headings = dm_.tqFireCodeHeading;
    // An empty list passes while its first heading is still being typed, since that row can be
    // given up too.
    if (!headings.isOpen() || (headings.isEmpty() && !headings.isEditing()))
        return;
    const QString title = headings.fieldByName(QStringLiteral("TITLE")).asString();
    // Read before the question: the delete goes over what the user was asked about.
    dm_.ReadForDelete();
    if (Messages::show(MessageKind::Warning, {},
                       QStringLiteral("Are you sure you wish to Delete All the codes associated "
                                      "to ") +
                           title,
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (headings.state() == DataSetState::Insert) {
        // A heading never saved has nothing written to delete.
        dm_.tqFireCodes.cancel();
        headings.cancel();
        return;
    }
    // What was typed under it goes with it, unwritten: writing it now would make the codes
    // read at the question stale, and reading them again would take in what another
    // workstation saved while the question was up. What else is pending is written first.
    ui->DBGrid1->commitEditor();
    // Comes after commitEditor, so text from an open cell is already in the dataset and is dropped
    // with the rest.
    dm_.DropHeadingEdits();
    // If this save fails, the heading is not marked and stays in the list.
    if (EditsPending() && !SavePending())
        return;
    dm_.RemoveHeading();
}

void TfmFireCode::btAddClick()
{
    Query& headings = dm_.tqFireCodeHeading;
    if (!headings.isOpen() || (headings.isEmpty() && !headings.isEditing()))
        return;
    // The heading must be a posted row before a code goes under it; if the post throws, no code
    // row is made.
    headings.post();
    Query& codes = dm_.tqFireCodes;
    codes.append();
    ui->DBGrid1->setFocus();
    // Puts the grid on the CODE cell of the new row, where the next key pressed starts the editor.
    ui->DBGrid1->setCurrentIndex(ui->DBGrid1->datasetModel()->index(codes.recNo(), 0));
}

// Asks no question because the delete is only cached: a save writes it, and dropping the pending
// changes restores the row.
void TfmFireCode::btDeleteClick()
{
    Query& codes = dm_.tqFireCodes;
    if (codes.isOpen() && (!codes.isEmpty() || codes.isEditing()))
        codes.remove();
}

void TfmFireCode::sbtFindTitleClick()
{
    // Another heading reads its own codes: what is pending is saved before the list moves.
    if (EditsPending() && !SavePending())
        return;
    // An edit in which nothing was changed gets past the check above; posting ends it before the
    // search dialog works on the same heading source.
    if (dm_.tqFireCodeHeading.isEditing())
        dm_.tqFireCodeHeading.post();
    TfmSelectFireCodes select(dm_.dsFireCodeHeading, this);
    select.exec();
}

// Saves without closing the dialog, then reads both lists again to show what the database now
// holds. After a failed save nothing is read again, so the pending edits remain.
void TfmFireCode::bbOKClick()
{
    if (!SavePending())
        return;
    dm_.ReopenCodes();
}

void TfmFireCode::bbCancelClick()
{
    if (!pendingEdits_->mayClose())
        return;
    reject();
}

// A template because the import and export launchers share no base class, only a DataBaseName and
// an Execute. The lists are reopened whether Execute returns or throws, so the window is not left
// without data, and the exception then goes on to guarded. The result of Execute is not used: the
// lists are read again after a cancel too.
template <typename Dialog> void TfmFireCode::RunExchange(Dialog& dialog)
{
    if (!pendingEdits_->mayClose())
        return;
    FormClose();
    dialog.DataBaseName = DataBaseName;
    try {
        dialog.Execute(this);
    } catch (...) {
        dm_.ReopenCodes();
        throw;
    }
    dm_.ReopenCodes();
}

void TfmFireCode::sbtImportCodesClick()
{
    TImportFireCodes import;
    RunExchange(import);
}

void TfmFireCode::sbtExportCodesClick()
{
    TExportFireCodes exportCodes;
    RunExchange(exportCodes);
}

} // namespace fire
