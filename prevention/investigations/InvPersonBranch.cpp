/*
 * Carries a selection in a people category to the subclass's hooks, and adds and deletes remarks
 * the same way for each subclass. Level 0 rebuilds, level 1 shows a person, level 2 refills the
 * remarks and level 3 opens one remark. Before remark rows are touched, usePerson makes the owner
 * of the remarks current, since the remark hooks work on the current person.
 */
#include "prevention/investigations/InvPersonBranch.h"

#include <QTreeWidgetItem>

namespace fire {

namespace {

// A person's node has one child, its "Remarks" node.
bool isRemarksNode(QTreeWidgetItem* node)
{
    return node && node->parent() && node->parent()->indexOfChild(node) == 0;
}

} // namespace

void InvPersonBranch::Selected(QTreeWidgetItem* node, int level)
{
    switch (level) {
    case 0:
        host_.InstallMenu(personMenu_);
        rebuild(node);
        break;
    case 1:
        host_.InstallMenu(personMenu_);
        showPerson(node);
        break;
    case 2:
        if (isRemarksNode(node)) {
            host_.InstallMenu(remarkMenu_);
            usePerson(node->parent());
            refillRemarks(node);
        }
        // Level 2 has no frame of its own, so one left from a person or remark is freed for either
        // kind of node.
        host_.FreeFrame();
        break;
    case 3:
        if (!isRemarksNode(node->parent())) {
            host_.FreeFrame();
            break;
        }
        usePerson(node->parent()->parent());
        openRemark(InvTreeNodes::KeyNumber(node));
        host_.ShowFrame(remarkFrame());
        break;
    default:
        break;
    }
}

QTreeWidgetItem* InvPersonBranch::selectedRemarks() const
{
    QTreeWidgetItem* node = host_.CurrentNode();
    if (!node)
        return nullptr;
    const int level = InvTreeNodes::Level(node);
    QTreeWidgetItem* remarks = level == 2 ? node : level == 3 ? node->parent() : nullptr;
    return isRemarksNode(remarks) ? remarks : nullptr;
}

void InvPersonBranch::refillRemarks(QTreeWidgetItem* remarks)
{
    host_.Refill(remarks, remarkList(), InvTreeNodes::Shape::Plain);
}

// The new remark's node opens it first; the remark is then stored with its own number.
void InvPersonBranch::NewRemark()
{
    QTreeWidgetItem* remarks = selectedRemarks();
    if (!remarks)
        return;
    const int n = remarks->childCount() + 1;
    QTreeWidgetItem* node = InvTreeNodes::Add(remarks, QStringLiteral("Remark  %1").arg(n));
    remarks->setExpanded(true);
    host_.SelectNode(node);
    // Selecting the node showed a frame for it; that frame goes before addRemark changes the
    // remark rows it uses.
    host_.FreeFrame();
    usePerson(remarks->parent());
    InvTreeNodes::SetKey(node, addRemark());
    // The refill replaces the node added above, so node must not be used after it.
    refillRemarks(remarks);
}

void InvPersonBranch::DeleteRemark()
{
    QTreeWidgetItem* node = selectedAt(3);
    const int key = InvTreeNodes::KeyNumber(node);
    // The key is tested first because node can be null here, and node->parent() is read only after
    // that test.
    if (key == 0 || !isRemarksNode(node->parent()) ||
        !InvBranchHost::Confirmed("Delete this remark?"))
        return;
    QTreeWidgetItem* remarks = node->parent();
    host_.FreeFrame();
    usePerson(remarks->parent());
    removeRemark(key);
    refillRemarks(remarks);
}

} // namespace fire
