/*
 * Shows the juvenile subjects below their category and keeps the rows of the shared dmInvJuvenile
 * in step with the selection. Selecting the category reads the list again; selecting a subject
 * closes the former rows, sets SubjectNo, opens the new rows and shows their frame. Adding and
 * deleting use the same module, so their steps depend on which rows are open and on SubjectNo.
 */
#include "prevention/investigations/InvJuvenileBranch.h"

#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "prevention/investigations/TframJuvenileInformation.h"

#include <QTreeWidgetItem>

namespace fire {

InvJuvenileBranch::InvJuvenileBranch(InvBranchHost& host, QWidget* owner) : InvTreeBranch(host)
{
    menu_ = InvBranchHost::Menu(
        owner, "pmJuvenile", {"New Juvenile", "miNewJuvenile", [this]() { NewJuvenile(); }},
        {"Delete Juvenile", "miDeleteJuvenile", [this]() { DeleteJuvenile(); }});
}

TdmInvJuvenile& InvJuvenileBranch::dm()
{
    // The investigation number is copied again on each call, so the module follows a change in
    // dmInvestigation.
    dmInvJuvenile->InvestigationId = dmInvestigation->InvestigationId;
    return *dmInvJuvenile;
}

void InvJuvenileBranch::closeRows()
{
    dmInvJuvenile->CloseJuvenile();
    dmInvJuvenile->CloseRisks();
}

void InvJuvenileBranch::Selected(QTreeWidgetItem* node, int level)
{
    if (level == 0) {
        host_.InstallMenu(menu_);
        rebuild(node);
    } else if (level == 1) {
        TdmInvJuvenile& juveniles = dm();
        closeRows();
        juveniles.SubjectNo = InvTreeNodes::KeyNumber(node);
        juveniles.OpenJuvenile();
        juveniles.OpenRisks();
        host_.ShowFrame(new TframJuvenileInformation(juveniles, host_.DetailsPanel()));
    }
}

void InvJuvenileBranch::rebuild(QTreeWidgetItem* category)
{
    TdmInvJuvenile& juveniles = dm();
    closeRows();
    juveniles.CloseJuvenileList();
    juveniles.OpenJuvenileList();
    host_.Refill(category, juveniles.JuvenileList, InvTreeNodes::Shape::Plain);
}

void InvJuvenileBranch::NewJuvenile()
{
    QTreeWidgetItem* juveniles = category();
    if (!juveniles)
        return;
    const int n = juveniles->childCount() + 1;
    QTreeWidgetItem* node = InvTreeNodes::Add(juveniles, QString::number(n));
    juveniles->setExpanded(true);
    // Selecting comes first, as it closes the former subject's rows and opens rows for the new
    // node; the node gets its key only after AddJuvenile, when SubjectNo is read.
    host_.SelectNode(node);
    dm().AddJuvenile();
    InvTreeNodes::SetKey(node, dmInvJuvenile->SubjectNo);
}

// The frame goes first: it would show a subject that is no more.
void InvJuvenileBranch::DeleteJuvenile()
{
    QTreeWidgetItem* node = selectedAt(1);
    const int key = InvTreeNodes::KeyNumber(node);
    if (key == 0 || !InvBranchHost::Confirmed("Delete this juvenile?"))
        return;
    host_.FreeFrame();
    TdmInvJuvenile& juveniles = dm();
    closeRows();
    juveniles.SubjectNo = key;
    juveniles.OpenJuvenile();
    try {
        juveniles.RemoveJuvenile();
    } catch (...) {
        // A failed removal is cancelled and passed on, so the rebuild is skipped and the node
        // stays.
        juveniles.CancelJuvenile();
        throw;
    }
    juveniles.CloseJuvenile();
    rebuild(node->parent());
}

} // namespace fire
