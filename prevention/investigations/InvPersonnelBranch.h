#pragma once

#include "prevention/investigations/InvPersonBranch.h"

namespace fire {

class TdmInvPersonnel;

// "Personnel": the members of the department and the other people working on the
// investigation, each node keyed by INVPERSNO with its kind ("1" member, "2" other), with
// their remarks, and the personnel and personnel-remark menus.
class InvPersonnelBranch : public InvPersonBranch {
public:
    InvPersonnelBranch(InvBranchHost& host, QWidget* owner);

    QMenu* PersonnelMenu() const { return personMenu_; }
    QMenu* RemarkMenu() const { return remarkMenu_; }

    // Asks whether the person is a member of the department, stores a new member or other
    // person, then selects its node.
    void NewMember();
    // The selected member or other person (by the node's kind), after a question.
    void DeleteMember();

protected:
    void rebuild(QTreeWidgetItem* category) override;
    void showPerson(QTreeWidgetItem* node) override;
    void usePerson(QTreeWidgetItem* person) override;
    const TSafeNamedStringList& remarkList() override;
    void openRemark(int key) override;
    QWidget* remarkFrame() override;
    int addRemark() override;
    void removeRemark(int key) override;

private:
    static TdmInvPersonnel& dm();
    // Closes the remark, the member and the other person; each saves itself.
    static void closeRows();
};

} // namespace fire
