#pragma once

#include "prevention/investigations/InvBranchHost.h"

class QMenu;
class QTreeWidgetItem;
class QWidget;

namespace fire {

class TSafeNamedStringList;

// A category of people (level 1), each with one "Remarks" node (level 2) over that person's
// remarks (level 3). The person's own rows and remarks come from the subclass's module.
class InvPersonBranch : public InvTreeBranch {
public:
    using InvTreeBranch::InvTreeBranch;

    void Selected(QTreeWidgetItem* node, int level) override;

    // A new remark of the person of the selected "Remarks" node or remark, stored at once.
    void NewRemark();
    // The selected remark, after a question.
    void DeleteRemark();

protected:
    // Closes the people's rows, which save themselves, and rebuilds the category.
    virtual void rebuild(QTreeWidgetItem* category) = 0;
    // Opens the person of a node of level 1 and shows its frame.
    virtual void showPerson(QTreeWidgetItem* node) = 0;
    // Makes the person of a level-1 node the module's current one; the rows of another
    // person close first (they save themselves).
    virtual void usePerson(QTreeWidgetItem* person) = 0;
    // The current person's remarks, read again once the open remark closed.
    virtual const TSafeNamedStringList& remarkList() = 0;
    virtual void openRemark(int key) = 0;
    virtual QWidget* remarkFrame() = 0;
    // A new remark of the current person, stored; its number.
    virtual int addRemark() = 0;
    virtual void removeRemark(int key) = 0;

    QMenu* personMenu_ = nullptr;
    QMenu* remarkMenu_ = nullptr;

private:
    // The "Remarks" node of the selection: the node itself at level 2, its parent below.
    QTreeWidgetItem* selectedRemarks() const;
    void refillRemarks(QTreeWidgetItem* remarks);
};

} // namespace fire
