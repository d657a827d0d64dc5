/*
 * Drives the investigation editor: selecting a node opens its row in a data module and builds the
 * matching frame in the details panel. The node's level and top-level category decide the path;
 * juvenile, people and personnel nodes go to their branches, which call back through
 * InvBranchHost. Rows are found by the key kept on the node, so moving to another referral, remark
 * or warrant writes pending edits, closes the old row, sets the key and opens the new one. quiet_
 * holds back the selection handling while lists are refilled, and closed_ records that the modules
 * have been closed.
 */
#include "prevention/investigations/TfrmArsonInvestigation.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvJuvenileBranch.h"
#include "prevention/investigations/InvPeopleBranch.h"
#include "prevention/investigations/InvPersonnelBranch.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvEvidence.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TdmInvWarrants.h"
#include "prevention/investigations/TfmFireCauseDetails.h"
#include "prevention/investigations/TfraEditSiteLog.h"
#include "prevention/investigations/TframAgencyReferral.h"
#include "prevention/investigations/TframBaseInvestigation.h"
#include "prevention/investigations/TframEditWarrant.h"
#include "prevention/investigations/TFrameEvidence.h"
#include "prevention/investigations/TFrameOtherAgencyPers.h"
#include "prevention/investigations/TframIncidentInformation.h"
#include "prevention/investigations/TframInvestigationRemark.h"
#include "ui_TfrmArsonInvestigation.h"

#include <QMenu>
#include <QTreeWidget>

namespace fire {

namespace {

constexpr int investigationEditorHelp = 631;
// The order must match the Category enum, because a top-level node's index is compared with the
// enum values: "Agency Referral" stands at index 4, which is AgencyReferral. A new category needs
// an entry at the same place in both.
const char* const investigationCategories[] = {"Initial Information", "Juvenile Information",
                                               "People Involved",     "Personnel",
                                               "Agency Referral",     "Remarks and Documentation",
                                               "Additional Remarks",  "Other Agency Personnel"};
// investigationNode picks the frame by a node's position here, 0, 1 or 2, so reordering the
// captions also means changing the tests there.
const char* const initialInformationNodes[] = {"Incident Information", "Base Investigation",
                                               "Site Log"};

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& caption, int key)
{
    return InvTreeNodes::Add(parent, caption, QString::number(key));
}

// The node's key as a row number when it is below a category; 0 otherwise.
int rowKey(const QTreeWidgetItem* node)
{
    return node && node->parent() ? InvTreeNodes::KeyNumber(node) : 0;
}

// Walks up from the node's parent, so a node does not count as below itself, and a null node is
// below nothing.
bool isBelow(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor)
{
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        if (up == ancestor)
            return true;
    return false;
}

} // namespace

TfrmArsonInvestigation::TfrmArsonInvestigation(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmArsonInvestigation>())
{
    ui->setupUi(this);
    setProperty("helpContext", investigationEditorHelp);
    ui->spMain->setStretchFactor(1, 1);
    ui->spMain->setSizes({240, 900});
    // InvBranchHost is a private base, so the conversion to it has to be made inside this class;
    // make_unique could not do it from a plain reference to the form.
    InvBranchHost& host = *this;
    juveniles_ = std::make_unique<InvJuvenileBranch>(host, this);
    people_ = std::make_unique<InvPeopleBranch>(host, this);
    personnel_ = std::make_unique<InvPersonnelBranch>(host, this);
    buildMenus();
    buildTrees();
    ui->tbOutlook->setCurrentWidget(ui->pgInvestigation);

    // The selection signals are connected after the trees are built. The node is null when the
    // tree loses its current item, and quiet_ is set while a rebuild moves the selection; neither
    // may open a row.
    connect(ui->tvInvestigation, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) {
                if (!quiet_ && node)
                    RunUserAction([this, node]() { investigationNode(node); });
            });
    connect(ui->tvWarrants, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (!quiet_ && node)
            RunUserAction([this, node]() { warrantNode(node); });
    });
    connect(ui->tvEvidence, &QTreeWidget::itemClicked, this,
            [this]() { RunUserAction([this]() { evidenceClicked(); }); });
    // Right-clicking a node selects it, then shows what its selection installed.
    for (QTreeWidget* tree : {ui->tvInvestigation, ui->tvWarrants})
        connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
            // Changing the current item runs its selection handling before the menu is read below,
            // so the menu belongs to the node under the pointer. A right-click on empty space
            // keeps the selection and shows the menu already installed.
            if (QTreeWidgetItem* node = tree->itemAt(at))
                tree->setCurrentItem(node);
            QMenu* menu = tree == ui->tvInvestigation ? InvestigationMenu() : WarrantMenu();
            if (menu)
                menu->popup(tree->viewport()->mapToGlobal(at));
        });
    connect(ui->tbOutlook, &QToolBox::currentChanged, this, [this]() { FreeFrame(); });
    connect(ui->btnImport, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { ImportClick(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmArsonInvestigation::~TfrmArsonInvestigation()
{
    QuietChildren(this);
    quiet_ = true;
    // done() has normally closed the modules by now. A form destroyed without passing through it
    // closes them here, and closed_ keeps the work from being repeated.
    if (!closed_)
        RunUserAction([this]() { closeModules(); });
}

QTreeWidget* TfrmArsonInvestigation::InvestigationTree() const
{
    return ui->tvInvestigation;
}

QTreeWidget* TfrmArsonInvestigation::WarrantTree() const
{
    return ui->tvWarrants;
}

QTreeWidget* TfrmArsonInvestigation::EvidenceTree() const
{
    return ui->tvEvidence;
}

QString TfrmArsonInvestigation::NodeKey(const QTreeWidgetItem* node)
{
    return InvTreeNodes::Key(node);
}

QString TfrmArsonInvestigation::NodeKind(const QTreeWidgetItem* node)
{
    return InvTreeNodes::Kind(node);
}

QTreeWidgetItem* TfrmArsonInvestigation::CurrentNode() const
{
    return ui->tvInvestigation->currentItem();
}

void TfrmArsonInvestigation::SelectNode(QTreeWidgetItem* node)
{
    select(ui->tvInvestigation, node);
}

QWidget* TfrmArsonInvestigation::DetailsPanel() const
{
    return ui->pnDetails;
}

InvTreeBranch* TfrmArsonInvestigation::branch(int category) const
{
    switch (category) {
    case JuvenileInformation:
        return juveniles_.get();
    case PeopleInvolved:
        return people_.get();
    case Personnel:
        return personnel_.get();
    default:
        return nullptr;
    }
}

void TfrmArsonInvestigation::buildMenus()
{
    referralMenu_ =
        Menu(this, "pmReferral", {"New Referral", "miNewReferral", [this]() { NewReferral(); }},
             {"Delete Referral", "miDeleteReferral", [this]() { DeleteReferral(); }});
    remarkMenu_ =
        Menu(this, "pmInvRemark",
             {"New Investigation Remark", "miNewInvRemark", [this]() { NewInvRemark(); }},
             {"Delete Investigation Remark", "miDeleteInvRemark", [this]() { DeleteInvRemark(); }});
    warrantMenu_ =
        Menu(this, "pmWarrant", {"New Warrant", "miNewWarrant", [this]() { NewWarrant(); }},
             {"Remove Warrant", "miRemoveWarrant", [this]() { RemoveWarrant(); }});
}

void TfrmArsonInvestigation::buildTrees()
{
    // Constructing an item with the tree as its parent appends it, so the captions' order becomes
    // the top-level index that investigationNode reads.
    for (const char* caption : investigationCategories)
        new QTreeWidgetItem(ui->tvInvestigation, QStringList{QString::fromLatin1(caption)});
    QTreeWidgetItem* initial = ui->tvInvestigation->topLevelItem(InitialInformation);
    for (const char* caption : initialInformationNodes)
        InvTreeNodes::Add(initial, QString::fromLatin1(caption));
    initial->setExpanded(true);
    new QTreeWidgetItem(ui->tvWarrants, QStringList{QStringLiteral("Warrant Information")});
    new QTreeWidgetItem(ui->tvEvidence, QStringList{QStringLiteral("Evidence List")});
}

// ---- frames -----------------------------------------------------------------------------

void TfrmArsonInvestigation::writeEdits()
{
    if (!dmInvestigation)
        return;
    // Rows that are closed or not in edit are passed over, so this can be called at any point of a
    // switch. Warrants are not in either list, as their pending changes are written when the row
    // is closed.
    for (Query* row : {&dmInvestigation->tqInvestigation, &dmInvestigation->tqReferral,
                       &dmInvestigation->tqRemark})
        if (row->isOpen() && row->isEditing())
            row->updateRecord();
    for (Query* row :
         {&dmInvJuvenile->tqJuvenile, &dmInvPeople->tqPerson, &dmInvPeople->tqPeopleRemark,
          &dmInvPersonnel->tqPersonnel, &dmInvPersonnel->tqOther, &dmInvPersonnel->tqRemark,
          &dmInvPersonnel->tqLogEntry, &dmInvPersonnel->tqAgencyPersonnel})
        if (row->isOpen() && row->isEditing())
            row->updateRecord();
}

// Edits are written while the frame and its rows are still there, then the children are quieted so
// that their destruction sets off no handlers. frame_ is a QPointer and turns null with the
// delete, which makes a second call return at once. With no frame shown, writeEdits is not called
// either.
void TfrmArsonInvestigation::FreeFrame()
{
    if (!frame_)
        return;
    writeEdits();
    QuietChildren(frame_);
    delete frame_;
}

// Callers build the new frame in the argument, so it already exists, bound to its rows, when the
// old one is freed here. That is why the referral and remark cases call writeEdits before they
// change the row, and do not rely on this call.
void TfrmArsonInvestigation::showFrame(QWidget* frame)
{
    FreeFrame();
    frame_ = frame;
    ui->layDetails->addWidget(frame);
    frame->show();
}

// ---- the investigation tree -------------------------------------------------------------

void TfrmArsonInvestigation::investigationNode(QTreeWidgetItem* node)
{
    TdmInvestigation& dm = *dmInvestigation;
    const int level = InvTreeNodes::Level(node);
    const int category = ui->tvInvestigation->indexOfTopLevelItem(InvTreeNodes::Top(node));
    if (level == 0) {
        FreeFrame();
        // Cleared before the switch, so that a category which installs no menu shows none, while a
        // branch or a case below can still set its own.
        investigationMenu_ = nullptr;
        switch (category) {
        case JuvenileInformation:
        case PeopleInvolved:
        case Personnel:
            branch(category)->Selected(node, 0);
            break;
        case AgencyReferral:
            investigationMenu_ = referralMenu_;
            rebuildReferrals(node);
            break;
        case RemarksAndDocumentation:
            investigationMenu_ = remarkMenu_;
            rebuildRemarks(node);
            break;
        case AdditionalRemarks:
            TfmFireCauseDetails::RunNote(ui->pnDetails, QStringLiteral("NOTES"),
                                         QStringLiteral("Notes and Remarks"), false);
            break;
        case OtherAgencyPersonnel: {
            TdmInvPersonnel& personnel = *dmInvPersonnel;
            personnel.CloseAgencyPersonnel();
            // The id is set between closing and opening, so the list opened for the frame is that
            // of the current investigation.
            personnel.InvestigationId = dm.InvestigationId;
            personnel.OpenAgencyPersonnel();
            showFrame(new TFrameOtherAgencyPers(personnel, ui->pnDetails));
            // Returns past the FreeFrame below, which would delete the frame just shown.
            return;
        }
        default:
            break;
        }
        FreeFrame();
        return;
    }
    // Nodes at every lower level of these three categories belong to the branch, which also sees
    // to their menu and frame. What remains below handles first-level nodes only.
    if (InvTreeBranch* own = branch(category)) {
        own->Selected(node, level);
        return;
    }
    if (level != 1)
        return;
    switch (category) {
    case InitialInformation: {
        const int child = node->parent()->indexOfChild(node);
        if (child == 0) {
            // Closed and opened on each visit, so the frame starts from freshly read incident
            // data.
            dm.CloseFullIncident();
            dm.OpenFullIncident();
            showFrame(new TframIncidentInformation(ui->pnDetails));
        } else if (child == 1) {
            if (onRow(dm.tqInvestigation)) {
                auto* base = new TframBaseInvestigation(ui->pnDetails);
                base->NotePanel = ui->pnDetails;
                showFrame(base);
            }
        } else if (child == 2) {
            TdmInvPersonnel& personnel = *dmInvPersonnel;
            personnel.InvestigationId = dm.InvestigationId;
            personnel.CloseLogList();
            personnel.OpenLogList();
            showFrame(new TfraEditSiteLog(personnel, ui->pnDetails));
        } else {
            FreeFrame();
        }
        break;
    }
    case AgencyReferral:
        // The frame of the previous referral may still be on screen, so its edits go into the row
        // before that row is closed. The key must be set before the open: for a node with key 12,
        // AgencyId becomes 12 and that referral is opened.
        writeEdits();
        dm.CloseReferral();
        investigationMenu_ = referralMenu_;
        dm.AgencyId = InvTreeNodes::KeyNumber(node);
        dm.OpenReferral();
        showFrame(new TframAgencyReferral(ui->pnDetails));
        break;
    case RemarksAndDocumentation:
        // The same order as for a referral: write the edits, close the old remark, set the key,
        // open the new one.
        writeEdits();
        dm.CloseRemark();
        investigationMenu_ = remarkMenu_;
        dm.InvRemarkId = InvTreeNodes::KeyNumber(node);
        dm.OpenRemark();
        showFrame(new TframInvestigationRemark(ui->pnDetails));
        break;
    default:
        FreeFrame();
        break;
    }
}

void TfrmArsonInvestigation::Refill(QTreeWidgetItem* parent, const TSafeNamedStringList& list,
                                    InvTreeNodes::Shape shape)
{
    // A current node below the parent could be removed by the refill, and the tree would then pick
    // another and open its row. The selection is moved to the parent first, without its handling;
    // a selection elsewhere in the tree stays where it is.
    if (isBelow(parent->treeWidget()->currentItem(), parent))
        selectQuietly(parent->treeWidget(), parent);
    InvTreeNodes::Fill(parent, list, shape);
}

void TfrmArsonInvestigation::rebuildReferrals(QTreeWidgetItem* category)
{
    // Edits are written before the row closes, and the list is closed so that building it reads
    // the rows again, without those deleted and with those added.
    writeEdits();
    dmInvestigation->CloseReferral();
    dmInvestigation->CloseReferralList();
    Refill(category, dmInvestigation->BuildReferralList(), InvTreeNodes::Shape::Plain);
}

void TfrmArsonInvestigation::rebuildRemarks(QTreeWidgetItem* category)
{
    writeEdits();
    dmInvestigation->CloseRemark();
    dmInvestigation->CloseRemarkList();
    Refill(category, dmInvestigation->BuildRemarkList(), InvTreeNodes::Shape::Plain);
}

QTreeWidgetItem* TfrmArsonInvestigation::commandParent(QTreeWidgetItem* node)
{
    return node && node->parent() ? node->parent() : node;
}

void TfrmArsonInvestigation::selectQuietly(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // The former value is put back rather than false, so a call made while quiet_ is already set
    // does not end the outer quiet period.
    const bool was = quiet_;
    quiet_ = true;
    tree->setCurrentItem(node);
    quiet_ = was;
}

void TfrmArsonInvestigation::select(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // Qt sends no change signal when the current item is set again, so the handling is called
    // directly to open the node afresh. Only the investigation and warrant trees may be passed: a
    // tree other than the first is treated as the warrant tree.
    if (tree->currentItem() == node)
        RunUserAction(
            [&]() { tree == ui->tvInvestigation ? investigationNode(node) : warrantNode(node); });
    else
        tree->setCurrentItem(node);
}

// New rows are stored at once under a node of their own, which then opens them.
void TfrmArsonInvestigation::NewReferral()
{
    QTreeWidgetItem* category = commandParent(ui->tvInvestigation->currentItem());
    if (!category)
        return;
    // The number serves the caption only: with three referrals listed the new one reads "New
    // Agency 4". It can repeat after a deletion, which does no harm because the row is found by
    // its key.
    const int n = category->childCount() + 1;
    FreeFrame();
    dmInvestigation->CloseReferral();
    dmInvestigation->NewReferral();
    // Saved before the node is added, since selecting the node closes the referral and opens it
    // again by the AgencyId stored as its key.
    dmInvestigation->SaveReferral();
    QTreeWidgetItem* node =
        addNode(category, QStringLiteral("New Agency %1").arg(n), dmInvestigation->AgencyId);
    category->setExpanded(true);
    select(ui->tvInvestigation, node);
}

void TfrmArsonInvestigation::NewInvRemark()
{
    QTreeWidgetItem* category = commandParent(ui->tvInvestigation->currentItem());
    if (!category)
        return;
    const int n = category->childCount() + 1;
    FreeFrame();
    dmInvestigation->CloseRemark();
    dmInvestigation->NewInvRemark();
    // The remark has to be stored before its node is selected, as the selection opens it again by
    // InvRemarkId.
    dmInvestigation->SaveInvRemark();
    QTreeWidgetItem* node =
        addNode(category, QStringLiteral("Remark  %1").arg(n), dmInvestigation->InvRemarkId);
    category->setExpanded(true);
    select(ui->tvInvestigation, node);
}

void TfrmArsonInvestigation::DeleteReferral()
{
    QTreeWidgetItem* node = ui->tvInvestigation->currentItem();
    const int key = rowKey(node);
    // A key of 0 means that a category or nothing is selected, so the command ends without asking.
    if (key == 0 || !Confirmed("Delete this referral?"))
        return;
    FreeFrame();
    TdmInvestigation& dm = *dmInvestigation;
    // The row is opened afresh by the node's key, so the deletion acts on the selected referral
    // whatever row was open before.
    dm.CloseReferral();
    dm.AgencyId = key;
    dm.OpenReferral();
    dm.DeleteReferral();
    dm.CloseReferral();
    // The node is still current here, so the refill first moves the selection to the category and
    // then drops the node. The pointer must not be used after this call.
    rebuildReferrals(node->parent());
}

void TfrmArsonInvestigation::DeleteInvRemark()
{
    QTreeWidgetItem* node = ui->tvInvestigation->currentItem();
    const int key = rowKey(node);
    if (key == 0 || !Confirmed("Delete this remark?"))
        return;
    FreeFrame();
    TdmInvestigation& dm = *dmInvestigation;
    dm.CloseRemark();
    dm.InvRemarkId = key;
    dm.OpenRemark();
    dm.DeleteInvRemark();
    dm.CloseRemark();
    // As with referrals, the refill may delete the node, so it is used here for the last time.
    rebuildRemarks(node->parent());
}

// ---- warrants and evidence --------------------------------------------------------------

void TfrmArsonInvestigation::warrantNode(QTreeWidgetItem* node)
{
    const int level = InvTreeNodes::Level(node);
    if (level == 0) {
        // Nothing in the form sets this back to false, so the warrant menu stays available once
        // the root node has been selected.
        warrantMenuInstalled_ = true;
        rebuildWarrants(node);
        FreeFrame();
    } else if (level == 1) {
        FreeFrame();
        // Closing the row writes what the last warrant left pending.
        dmInvWarrants->CloseWarrant();
        dmInvWarrants->WarrantId = InvTreeNodes::KeyNumber(node);
        dmInvWarrants->OpenWarrant();
        showFrame(new TframEditWarrant(*dmInvWarrants, ui->pnDetails));
    }
}

void TfrmArsonInvestigation::rebuildWarrants(QTreeWidgetItem* category)
{
    // The investigation's id is handed over first, because the list built below is the one of that
    // investigation.
    dmInvWarrants->InvestigationId = dmInvestigation->InvestigationId;
    dmInvWarrants->CloseWarrant();
    dmInvWarrants->CloseWarrantList();
    Refill(category, dmInvWarrants->BuildWarrantList(), InvTreeNodes::Shape::Plain);
}

void TfrmArsonInvestigation::NewWarrant()
{
    QTreeWidgetItem* category = commandParent(ui->tvWarrants->currentItem());
    if (!category)
        return;
    const int n = category->childCount() + 1;
    FreeFrame();
    dmInvWarrants->InvestigationId = dmInvestigation->InvestigationId;
    dmInvWarrants->CloseWarrant();
    dmInvWarrants->AddWarrant();
    // The key is taken from WarrantId after AddWarrant, and the selection below uses it to open
    // the warrant again.
    QTreeWidgetItem* node =
        addNode(category, QStringLiteral("New Warrant %1").arg(n), dmInvWarrants->WarrantId);
    category->setExpanded(true);
    select(ui->tvWarrants, node);
}

void TfrmArsonInvestigation::RemoveWarrant()
{
    QTreeWidgetItem* node = ui->tvWarrants->currentItem();
    const int key = rowKey(node);
    if (key == 0 || !Confirmed("Delete this warrant?"))
        return;
    FreeFrame();
    // Closing, setting the key and opening make the selected warrant the current row before it is
    // removed.
    dmInvWarrants->CloseWarrant();
    dmInvWarrants->WarrantId = key;
    dmInvWarrants->OpenWarrant();
    dmInvWarrants->RemoveWarrant();
    rebuildWarrants(node->parent());
}

void TfrmArsonInvestigation::evidenceClicked()
{
    // This runs on a click and not on a change of selection, so clicking the same node again
    // builds a new frame. The old one goes first, while its evidence rows are still open.
    FreeFrame();
    dmInvEvidence->CloseEvidence();
    dmInvEvidence->InvestigationId = dmInvestigation->InvestigationId;
    showFrame(new TFrameEvidence(*dmInvEvidence, ui->pnDetails));
}

// ---- commands ---------------------------------------------------------------------------

void TfrmArsonInvestigation::ImportClick()
{
    // The frame is removed before the import, so its edits are already written and no widgets are
    // bound to rows while the import works on them.
    FreeFrame();
    dmInvestigation->ImportIncidentData();
}

void TfrmArsonInvestigation::OkClick()
{
    writeEdits();
    dmInvestigation->SaveInvestigation();
    dmInvJuvenile->SaveJuvenile();
    dmInvPeople->SavePerson();
    dmInvPersonnel->SavePersonnel();
    dmInvWarrants->SaveWarrant();
    FreeFrame();
    // The investigation tree is looked at first and only one tree moves per press. With a remark
    // and a warrant both selected, the first press goes to the remarks category, the second to the
    // warrant root, and the third closes the form.
    for (QTreeWidget* tree : {ui->tvInvestigation, ui->tvWarrants}) {
        QTreeWidgetItem* node = tree->currentItem();
        if (node && node->parent()) {
            select(tree, node->parent());
            return;
        }
    }
    accept();
}

void TfrmArsonInvestigation::closeModules()
{
    // Set before the work starts, so the destructor does not try again even if a step fails. The
    // frame goes before the queries are closed, because freeing it still writes edits into open
    // rows.
    closed_ = true;
    FreeFrame();
    if (dmInvestigation)
        dmInvestigation->CloseQueries();
}

void TfrmArsonInvestigation::done(int result)
{
    // Both accept and reject end in done(), so OK and Cancel close the modules here, before the
    // dialog is hidden.
    RunUserAction([this]() { closeModules(); });
    QDialog::done(result);
}

} // namespace fire
