#include "prevention/investigations/TfrmArsonInvestigation.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvEvidence.h"
#include "prevention/investigations/TdmInvWarrants.h"
#include "prevention/investigations/TfmFireCauseDetails.h"
#include "prevention/investigations/TframAgencyReferral.h"
#include "prevention/investigations/TframBaseInvestigation.h"
#include "prevention/investigations/TframEditWarrant.h"
#include "prevention/investigations/TFrameEvidence.h"
#include "prevention/investigations/TframIncidentInformation.h"
#include "prevention/investigations/TframInvestigationRemark.h"
#include "ui_TfrmArsonInvestigation.h"

#include <QMenu>
#include <QTreeWidget>

namespace fire {

namespace {

constexpr int investigationEditorHelp = 631;
constexpr int nodeKindRole = Qt::UserRole + 1;

const char* const investigationCategories[] = {"Initial Information", "Juvenile Information",
                                               "People Involved",     "Personnel",
                                               "Agency Referral",     "Remarks and Documentation",
                                               "Additional Remarks",  "Other Agency Personnel"};
const char* const initialInformationNodes[] = {"Incident Information", "Base Investigation",
                                               "Site Log"};

int nodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

const QTreeWidgetItem* topNode(const QTreeWidgetItem* node)
{
    while (node->parent())
        node = node->parent();
    return node;
}

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& caption, const QString& key = {})
{
    auto* node = new QTreeWidgetItem(parent, QStringList{caption});
    node->setData(0, Qt::UserRole, key);
    return node;
}

// The node's key as a row number; 0 when it is none.
int keyNumber(const QTreeWidgetItem* node)
{
    bool ok = false;
    const int key = TfrmArsonInvestigation::NodeKey(node).toInt(&ok);
    return ok && key > 0 ? key : 0;
}

bool confirmed(const char* question)
{
    return Messages::confirm(QString::fromLatin1(question)) == QMessageBox::Yes;
}

} // namespace

TfrmArsonInvestigation::TfrmArsonInvestigation(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmArsonInvestigation>())
{
    ui->setupUi(this);
    setProperty("helpContext", investigationEditorHelp);
    ui->spMain->setStretchFactor(1, 1);
    ui->spMain->setSizes({240, 900});
    buildMenus();
    buildTrees();
    ui->tbOutlook->setCurrentWidget(ui->pgInvestigation);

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
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

QString TfrmArsonInvestigation::NodeKind(const QTreeWidgetItem* node)
{
    return node ? node->data(0, nodeKindRole).toString() : QString();
}

void TfrmArsonInvestigation::buildMenus()
{
    const auto menu = [this](const char* name, const char* newText, const char* newName,
                             void (TfrmArsonInvestigation::*create)(), const char* deleteText,
                             const char* deleteName, void (TfrmArsonInvestigation::*remove)()) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        QAction* add = m->addAction(QString::fromLatin1(newText));
        add->setObjectName(QLatin1String(newName));
        connect(add, &QAction::triggered, this,
                [this, create]() { RunUserAction([this, create]() { (this->*create)(); }); });
        QAction* del = m->addAction(QString::fromLatin1(deleteText));
        del->setObjectName(QLatin1String(deleteName));
        connect(del, &QAction::triggered, this,
                [this, remove]() { RunUserAction([this, remove]() { (this->*remove)(); }); });
        return m;
    };
    referralMenu_ =
        menu("pmReferral", "New Referral", "miNewReferral", &TfrmArsonInvestigation::NewReferral,
             "Delete Referral", "miDeleteReferral", &TfrmArsonInvestigation::DeleteReferral);
    remarkMenu_ = menu("pmInvRemark", "New Investigation Remark", "miNewInvRemark",
                       &TfrmArsonInvestigation::NewInvRemark, "Delete Investigation Remark",
                       "miDeleteInvRemark", &TfrmArsonInvestigation::DeleteInvRemark);
    warrantMenu_ =
        menu("pmWarrant", "New Warrant", "miNewWarrant", &TfrmArsonInvestigation::NewWarrant,
             "Remove Warrant", "miRemoveWarrant", &TfrmArsonInvestigation::RemoveWarrant);
}

void TfrmArsonInvestigation::buildTrees()
{
    for (const char* caption : investigationCategories)
        new QTreeWidgetItem(ui->tvInvestigation, QStringList{QString::fromLatin1(caption)});
    QTreeWidgetItem* initial = ui->tvInvestigation->topLevelItem(InitialInformation);
    for (const char* caption : initialInformationNodes)
        addNode(initial, QString::fromLatin1(caption));
    initial->setExpanded(true);
    new QTreeWidgetItem(ui->tvWarrants, QStringList{QStringLiteral("Warrant Information")});
    new QTreeWidgetItem(ui->tvEvidence, QStringList{QStringLiteral("Evidence List")});
}

// ---- frames -----------------------------------------------------------------------------

void TfrmArsonInvestigation::writeEdits()
{
    if (!dmInvestigation)
        return;
    for (Query* row : {&dmInvestigation->tqInvestigation, &dmInvestigation->tqReferral,
                       &dmInvestigation->tqRemark})
        if (row->isOpen() && row->isEditing())
            row->updateRecord();
}

void TfrmArsonInvestigation::FreeFrame()
{
    if (!frame_)
        return;
    writeEdits();
    QuietChildren(frame_);
    delete frame_;
}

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
    const int level = nodeLevel(node);
    if (level == 0) {
        FreeFrame();
        investigationMenu_ = nullptr;
        switch (ui->tvInvestigation->indexOfTopLevelItem(node)) {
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
        default:
            // Juveniles, people, personnel and other agencies' personnel: their modules
            // attach here.
            break;
        }
        FreeFrame();
        return;
    }
    if (level != 1)
        return;
    const int category = ui->tvInvestigation->indexOfTopLevelItem(node->parent());
    switch (category) {
    case InitialInformation: {
        const int child = node->parent()->indexOfChild(node);
        if (child == 0) {
            dm.CloseFullIncident();
            dm.OpenFullIncident();
            showFrame(new TframIncidentInformation(ui->pnDetails));
        } else if (child == 1) {
            if (onRow(dm.tqInvestigation)) {
                auto* base = new TframBaseInvestigation(ui->pnDetails);
                base->NotePanel = ui->pnDetails;
                showFrame(base);
            }
        } else {
            // The site log attaches here.
            FreeFrame();
        }
        break;
    }
    case AgencyReferral:
        writeEdits();
        dm.CloseReferral();
        investigationMenu_ = referralMenu_;
        dm.AgencyId = keyNumber(node);
        dm.OpenReferral();
        showFrame(new TframAgencyReferral(ui->pnDetails));
        break;
    case RemarksAndDocumentation:
        writeEdits();
        dm.CloseRemark();
        investigationMenu_ = remarkMenu_;
        dm.InvRemarkId = keyNumber(node);
        dm.OpenRemark();
        showFrame(new TframInvestigationRemark(ui->pnDetails));
        break;
    default:
        FreeFrame();
        break;
    }
}

void TfrmArsonInvestigation::fillChildren(QTreeWidgetItem* parent, const TSafeNamedStringList& list)
{
    if (parent->treeWidget()->currentItem() && parent->treeWidget()->currentItem() != parent &&
        topNode(parent->treeWidget()->currentItem()) == parent)
        selectQuietly(parent->treeWidget(), parent);
    qDeleteAll(parent->takeChildren());
    for (const QString& entry : list.List) {
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        addNode(parent, entry.left(equals), entry.mid(equals + 1));
    }
    parent->setExpanded(true);
}

void TfrmArsonInvestigation::rebuildReferrals(QTreeWidgetItem* category)
{
    writeEdits();
    dmInvestigation->CloseReferral();
    dmInvestigation->CloseReferralList();
    fillChildren(category, dmInvestigation->BuildReferralList());
}

void TfrmArsonInvestigation::rebuildRemarks(QTreeWidgetItem* category)
{
    writeEdits();
    dmInvestigation->CloseRemark();
    dmInvestigation->CloseRemarkList();
    fillChildren(category, dmInvestigation->BuildRemarkList());
}

QTreeWidgetItem* TfrmArsonInvestigation::commandParent(QTreeWidgetItem* node)
{
    return node && node->parent() ? node->parent() : node;
}

void TfrmArsonInvestigation::selectQuietly(QTreeWidget* tree, QTreeWidgetItem* node)
{
    const bool was = quiet_;
    quiet_ = true;
    tree->setCurrentItem(node);
    quiet_ = was;
}

void TfrmArsonInvestigation::select(QTreeWidget* tree, QTreeWidgetItem* node)
{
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
    const int n = category->childCount() + 1;
    FreeFrame();
    dmInvestigation->CloseReferral();
    dmInvestigation->NewReferral();
    dmInvestigation->SaveReferral();
    QTreeWidgetItem* node = addNode(category, QStringLiteral("New Agency %1").arg(n),
                                    QString::number(dmInvestigation->AgencyId));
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
    dmInvestigation->SaveInvRemark();
    QTreeWidgetItem* node = addNode(category, QStringLiteral("Remark  %1").arg(n),
                                    QString::number(dmInvestigation->InvRemarkId));
    category->setExpanded(true);
    select(ui->tvInvestigation, node);
}

void TfrmArsonInvestigation::DeleteReferral()
{
    QTreeWidgetItem* node = ui->tvInvestigation->currentItem();
    const int key = node && node->parent() ? keyNumber(node) : 0;
    if (key == 0 || !confirmed("Delete this referral?"))
        return;
    FreeFrame();
    TdmInvestigation& dm = *dmInvestigation;
    dm.CloseReferral();
    dm.AgencyId = key;
    dm.OpenReferral();
    dm.DeleteReferral();
    dm.CloseReferral();
    rebuildReferrals(node->parent());
}

void TfrmArsonInvestigation::DeleteInvRemark()
{
    QTreeWidgetItem* node = ui->tvInvestigation->currentItem();
    const int key = node && node->parent() ? keyNumber(node) : 0;
    if (key == 0 || !confirmed("Delete this remark?"))
        return;
    FreeFrame();
    TdmInvestigation& dm = *dmInvestigation;
    dm.CloseRemark();
    dm.InvRemarkId = key;
    dm.OpenRemark();
    dm.DeleteInvRemark();
    dm.CloseRemark();
    rebuildRemarks(node->parent());
}

// ---- warrants and evidence --------------------------------------------------------------

void TfrmArsonInvestigation::warrantNode(QTreeWidgetItem* node)
{
    const int level = nodeLevel(node);
    if (level == 0) {
        warrantMenuInstalled_ = true;
        rebuildWarrants(node);
        FreeFrame();
    } else if (level == 1) {
        FreeFrame();
        // Closing the row writes what the last warrant left pending.
        dmInvWarrants->CloseWarrant();
        dmInvWarrants->WarrantId = keyNumber(node);
        dmInvWarrants->OpenWarrant();
        showFrame(new TframEditWarrant(*dmInvWarrants, ui->pnDetails));
    }
}

void TfrmArsonInvestigation::rebuildWarrants(QTreeWidgetItem* category)
{
    dmInvWarrants->InvestigationId = dmInvestigation->InvestigationId;
    dmInvWarrants->CloseWarrant();
    dmInvWarrants->CloseWarrantList();
    fillChildren(category, dmInvWarrants->BuildWarrantList());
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
    QTreeWidgetItem* node = addNode(category, QStringLiteral("New Warrant %1").arg(n),
                                    QString::number(dmInvWarrants->WarrantId));
    category->setExpanded(true);
    select(ui->tvWarrants, node);
}

void TfrmArsonInvestigation::RemoveWarrant()
{
    QTreeWidgetItem* node = ui->tvWarrants->currentItem();
    const int key = node && node->parent() ? keyNumber(node) : 0;
    if (key == 0 || !confirmed("Delete this warrant?"))
        return;
    FreeFrame();
    dmInvWarrants->CloseWarrant();
    dmInvWarrants->WarrantId = key;
    dmInvWarrants->OpenWarrant();
    dmInvWarrants->RemoveWarrant();
    rebuildWarrants(node->parent());
}

void TfrmArsonInvestigation::evidenceClicked()
{
    FreeFrame();
    dmInvEvidence->CloseEvidence();
    dmInvEvidence->InvestigationId = dmInvestigation->InvestigationId;
    showFrame(new TFrameEvidence(*dmInvEvidence, ui->pnDetails));
}

// ---- commands ---------------------------------------------------------------------------

void TfrmArsonInvestigation::ImportClick()
{
    FreeFrame();
    dmInvestigation->ImportIncidentData();
}

void TfrmArsonInvestigation::OkClick()
{
    writeEdits();
    dmInvestigation->SaveInvestigation();
    dmInvWarrants->SaveWarrant();
    FreeFrame();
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
    closed_ = true;
    FreeFrame();
    if (dmInvestigation)
        dmInvestigation->CloseQueries();
}

void TfrmArsonInvestigation::done(int result)
{
    RunUserAction([this]() { closeModules(); });
    QDialog::done(result);
}

} // namespace fire
