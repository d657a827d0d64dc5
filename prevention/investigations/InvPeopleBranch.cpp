/*
 * Connects the nodes for people and their remarks with the shared dmInvPeople module.
 * InvPersonBranch decides which step a selection needs, and the overrides here carry it out on the
 * module's rows. PersonId and PeopleRemarkId tell the module what to open, so the code here sets
 * them after the old rows close and before the new ones open.
 */
#include "prevention/investigations/InvPeopleBranch.h"

#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TframPeopleInvolved.h"
#include "prevention/investigations/TframPeopleRemarks.h"

#include <QTreeWidgetItem>

namespace fire {

InvPeopleBranch::InvPeopleBranch(InvBranchHost& host, QWidget* owner) : InvPersonBranch(host)
{
    // The menus belong to owner but their commands capture this, so the branch must still exist
    // when one is chosen.
    personMenu_ = InvBranchHost::Menu(
        owner, "pmPeople", {"New Person", "miNewPerson", [this]() { NewPerson(); }},
        {"Delete Person", "miDeletePerson", [this]() { DeletePerson(); }});
    remarkMenu_ = InvBranchHost::Menu(
        owner, "pmPeopleRemark", {"New Remark", "miNewRemark", [this]() { NewRemark(); }},
        {"Delete Remark", "miDeleteRemark", [this]() { DeleteRemark(); }});
}

TdmInvPeople& InvPeopleBranch::dm()
{
    dmInvPeople->InvestigationId = dmInvestigation->InvestigationId;
    return *dmInvPeople;
}

void InvPeopleBranch::closeRows()
{
    // The person closes before the remark, because a pending remark is saved together with the
    // person.
    dmInvPeople->ClosePerson();
    dmInvPeople->ClosePeopleRemark();
    dmInvPeople->CloseAddresses();
    dmInvPeople->ClosePhones();
}

void InvPeopleBranch::rebuild(QTreeWidgetItem* category)
{
    TdmInvPeople& people = dm();
    closeRows();
    people.ClosePeopleList();
    host_.Refill(category, people.BuildPeopleList(), InvTreeNodes::Shape::WithRemarks);
}

void InvPeopleBranch::showPerson(QTreeWidgetItem* node)
{
    TdmInvPeople& people = dm();
    closeRows();
    people.PersonId = InvTreeNodes::KeyNumber(node);
    people.OpenPerson();
    people.OpenAddresses();
    people.OpenPhones();
    host_.ShowFrame(new TframPeopleInvolved(people, host_.DetailsPanel()));
}

void InvPeopleBranch::NewPerson()
{
    QTreeWidgetItem* people = category();
    if (!people)
        return;
    // After three people the new one is captioned "Unknown Name  # 4".
    const int n = people->childCount() + 1;
    QTreeWidgetItem* node = InvTreeNodes::Add(people, QStringLiteral("Unknown Name  # %1").arg(n));
    people->setExpanded(true);
    host_.SelectNode(node);
    // Selecting the node has already closed the former person's rows and run OpenPerson; PersonId
    // can serve as the node's key only once AddPerson has run.
    dm().AddPerson();
    InvTreeNodes::SetKey(node, dmInvPeople->PersonId);
    InvTreeNodes::AddRemarks(node);
}

void InvPeopleBranch::DeletePerson()
{
    QTreeWidgetItem* node = selectedAt(1);
    const int key = InvTreeNodes::KeyNumber(node);
    if (key == 0 || !InvBranchHost::Confirmed("Delete this person?"))
        return;
    host_.FreeFrame();
    TdmInvPeople& people = dm();
    closeRows();
    people.PersonId = key;
    people.OpenPerson();
    people.RemovePerson();
    try {
        people.SavePerson();
    } catch (...) {
        // The removal is dropped when it cannot be saved, and the rethrow skips the rebuild, so
        // the person stays in the tree.
        people.CancelPerson();
        throw;
    }
    people.ClosePerson();
    // The category is read from node before the refill replaces the category's children, node
    // among them.
    rebuild(node->parent());
}

void InvPeopleBranch::usePerson(QTreeWidgetItem* person)
{
    TdmInvPeople& people = dm();
    const int key = InvTreeNodes::KeyNumber(person);
    // For the person already current the rows stay open, so moving among that person's remarks
    // does not close the person.
    if (people.PersonId == key)
        return;
    closeRows();
    people.PersonId = key;
}

const TSafeNamedStringList& InvPeopleBranch::remarkList()
{
    dmInvPeople->ClosePeopleRemark();
    return dmInvPeople->BuildPeopleRemarkList();
}

void InvPeopleBranch::openRemark(int key)
{
    dmInvPeople->ClosePeopleRemark();
    dmInvPeople->PeopleRemarkId = key;
    dmInvPeople->OpenPeopleRemark();
}

QWidget* InvPeopleBranch::remarkFrame()
{
    return new TframPeopleRemarks(*dmInvPeople, host_.DetailsPanel());
}

int InvPeopleBranch::addRemark()
{
    dmInvPeople->AddPeopleRemark();
    dmInvPeople->SavePeopleRemark();
    return dmInvPeople->PeopleRemarkId;
}

void InvPeopleBranch::removeRemark(int key)
{
    openRemark(key);
    dmInvPeople->RemovePeopleRemark();
    dmInvPeople->SavePeopleRemark();
    dmInvPeople->ClosePeopleRemark();
}

} // namespace fire
