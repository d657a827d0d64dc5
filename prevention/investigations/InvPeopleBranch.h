#pragma once

#include "prevention/investigations/InvPersonBranch.h"

namespace fire {

class TdmInvPeople;

// "People Involved": the people of the investigation with their remarks, and the people
// and people-remark menus.
class InvPeopleBranch : public InvPersonBranch {
public:
    InvPeopleBranch(InvBranchHost& host, QWidget* owner);

    QMenu* PeopleMenu() const { return personMenu_; }
    QMenu* RemarkMenu() const { return remarkMenu_; }

    // A new unnamed person under its own node, which opens it; stored as it is left.
    void NewPerson();
    // The selected person with its links and remarks, after a question, stored at once.
    void DeletePerson();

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
    static TdmInvPeople& dm();
    // Closes the person, who saves with the pending remark, and the person's links.
    static void closeRows();
};

} // namespace fire
