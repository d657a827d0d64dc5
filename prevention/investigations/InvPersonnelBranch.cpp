/*
 * Serves two kinds of people through one module: members of the department and other persons, told
 * apart by the kind text of their nodes and both numbered by InvPersNo. Showing, adding and
 * deleting split on the kind, because each kind has its own rows, frame, save and cancel calls;
 * remarks go one way for both. The rows of the former person close before InvPersNo changes,
 * except where a member row just made must stay open for its frame.
 */
#include "prevention/investigations/InvPersonnelBranch.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfraOtherAssigned.h"
#include "prevention/investigations/TfraPersonnelInvolved.h"
#include "prevention/investigations/TfraPersonneRemarks.h"

#include <QTreeWidgetItem>

namespace fire {

namespace {

// NewMember gives a node one of these texts, and showPerson and DeleteMember choose the rows by
// it; a node with another text is not treated as a person.
const QString memberKind = QStringLiteral("1");
const QString otherPersonKind = QStringLiteral("2");

bool isPersonKind(const QString& kind)
{
    return kind == memberKind || kind == otherPersonKind;
}

// The member row of the number is the one open. A member row is found again by its number
// only once a member is picked for it, so a new one stays open for the picker.
bool memberRowOpen(const TdmInvPersonnel& personnel, int invPersNo)
{
    return onRow(personnel.tqPersonnel) && integer(personnel.tqPersonnel, "INVPERSNO") == invPersNo;
}

} // namespace

InvPersonnelBranch::InvPersonnelBranch(InvBranchHost& host, QWidget* owner) : InvPersonBranch(host)
{
    personMenu_ = InvBranchHost::Menu(
        owner, "pmPersonnel", {"New Personnel Member", "miNewPersonnel", [this]() { NewMember(); }},
        {"Delete This Personnel Member", "miDeletePersonnel", [this]() { DeleteMember(); },
         "Delete this Personnel Member from this Investigation."});
    remarkMenu_ = InvBranchHost::Menu(
        owner, "pmPersRemark",
        {"New Personnel Remark", "miNewPersRemark", [this]() { NewRemark(); }},
        {"Delete Personnel Remark", "miDeletePersRemark", [this]() { DeleteRemark(); }});
}

TdmInvPersonnel& InvPersonnelBranch::dm()
{
    dmInvPersonnel->InvestigationId = dmInvestigation->InvestigationId;
    return *dmInvPersonnel;
}

void InvPersonnelBranch::closeRows()
{
    // The remark closes first, while its person's rows are still open.
    dmInvPersonnel->CloseRemark();
    dmInvPersonnel->ClosePersonnel();
    dmInvPersonnel->CloseOther();
}

void InvPersonnelBranch::rebuild(QTreeWidgetItem* category)
{
    TdmInvPersonnel& personnel = dm();
    closeRows();
    personnel.ClosePersonnelList();
    personnel.CloseOtherList();
    host_.Refill(category, personnel.BuildPersonList(), InvTreeNodes::Shape::Personnel);
}

// The line of an empty list ("No assigned investigator") has no kind and opens nothing.
void InvPersonnelBranch::showPerson(QTreeWidgetItem* node)
{
    const QString kind = InvTreeNodes::Kind(node);
    if (!isPersonKind(kind))
        return;
    TdmInvPersonnel& personnel = dm();
    const int key = InvTreeNodes::KeyNumber(node);
    if (kind == memberKind && memberRowOpen(personnel, key)) {
        // After NewMember has saved member 12, its row is open under that number and is kept;
        // choosing member 9 instead takes the other branch, which closes all rows.
        personnel.CloseRemark();
        personnel.CloseOther();
    } else {
        closeRows();
    }
    personnel.InvPersNo = key;
    if (kind == memberKind) {
        personnel.OpenPersonnel();
        host_.ShowFrame(new TfraPersonnelInvolved(personnel, host_.DetailsPanel()));
    } else {
        // Addresses and phones are opened for an other person only; for a member the personnel row
        // is enough.
        personnel.OpenOther();
        personnel.OpenOtherAddresses();
        personnel.OpenOtherPhones();
        host_.ShowFrame(new TfraOtherAssigned(personnel, host_.DetailsPanel()));
    }
}

void InvPersonnelBranch::NewMember()
{
    QTreeWidgetItem* people = category();
    if (!people)
        return;
    TdmInvPersonnel& personnel = dm();
    // Only Yes makes a member; with any other result an other person is added.
    const bool member =
        Messages::show(MessageKind::Information, {},
                       QStringLiteral("Is this Person a Member of this Departments Personnel?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    // The former person's rows close outside the try block, so a failure in closing them does not
    // lead to a cancel of the new entry.
    closeRows();
    try {
        // A member is saved and left open, as showPerson looks for that open row; an other person
        // is written by closing and is opened again by its number.
        if (member) {
            personnel.OpenPersonnel();
            personnel.NewPersonnel();
            personnel.SavePersonnel();
        } else {
            personnel.OpenOther();
            personnel.NewOther();
            // Closing writes the other person.
            personnel.CloseOther();
        }
    } catch (...) {
        if (member)
            personnel.CancelPersonnel();
        else
            personnel.CancelOther();
        throw;
    }
    // The line of an empty list goes once someone is assigned.
    for (int i = people->childCount() - 1; i >= 0; --i)
        if (!isPersonKind(InvTreeNodes::Kind(people->child(i))))
            delete people->takeChild(i);
    // This is counted after the removal above: where the list held only its empty-list line, the
    // new node is "Unknown Name  # 1".
    const int n = people->childCount() + 1;
    QTreeWidgetItem* node = InvTreeNodes::Add(people, QStringLiteral("Unknown Name  # %1").arg(n),
                                              QString::number(personnel.InvPersNo),
                                              member ? memberKind : otherPersonKind);
    InvTreeNodes::AddRemarks(node);
    people->setExpanded(true);
    // Selecting comes last here: showPerson returns at once for a node without a kind and opens
    // the rows by its key, so both must be set by now.
    host_.SelectNode(node);
}

void InvPersonnelBranch::DeleteMember()
{
    QTreeWidgetItem* node = selectedAt(1);
    const int key = InvTreeNodes::KeyNumber(node);
    const QString kind = InvTreeNodes::Kind(node);
    // The kind is tested as well as the key, so the line of an empty list cannot reach the
    // deletion.
    if (key == 0 || !isPersonKind(kind) ||
        !InvBranchHost::Confirmed("Delete this personnel member?"))
        return;
    host_.FreeFrame();
    TdmInvPersonnel& personnel = dm();
    closeRows();
    personnel.InvPersNo = key;
    if (kind == memberKind) {
        personnel.OpenPersonnel();
        personnel.DeletePersonnel();
        try {
            personnel.SavePersonnel();
        } catch (...) {
            // A failed save is cancelled and passed on; the rebuild is not reached, so the node
            // stays in the tree.
            personnel.CancelPersonnel();
            throw;
        }
        personnel.ClosePersonnel();
    } else {
        personnel.OpenOther();
        // The person goes with every link in one transaction, or nothing goes.
        personnel.DeleteOther();
        try {
            personnel.SaveOther();
        } catch (...) {
            personnel.CancelOther();
            throw;
        }
        personnel.CloseOther();
    }
    rebuild(node->parent());
}

void InvPersonnelBranch::usePerson(QTreeWidgetItem* person)
{
    TdmInvPersonnel& personnel = dm();
    const int key = InvTreeNodes::KeyNumber(person);
    if (personnel.InvPersNo == key)
        return;
    closeRows();
    personnel.InvPersNo = key;
}

const TSafeNamedStringList& InvPersonnelBranch::remarkList()
{
    dmInvPersonnel->CloseRemark();
    dmInvPersonnel->CloseRemarkList();
    return dmInvPersonnel->BuildRemarkList();
}

void InvPersonnelBranch::openRemark(int key)
{
    dmInvPersonnel->CloseRemark();
    dmInvPersonnel->PersRemarkId = key;
    dmInvPersonnel->OpenRemark();
}

QWidget* InvPersonnelBranch::remarkFrame()
{
    return new TfraPersonneRemarks(*dmInvPersonnel, host_.DetailsPanel());
}

int InvPersonnelBranch::addRemark()
{
    // When the person changes, usePerson closes the remark rows, so they are opened before a
    // remark is added to them.
    dmInvPersonnel->OpenRemark();
    dmInvPersonnel->NewRemark();
    dmInvPersonnel->SaveRemark();
    return dmInvPersonnel->PersRemarkId;
}

void InvPersonnelBranch::removeRemark(int key)
{
    // The remark's row must be open to be deleted, and the deletion is saved before the row
    // closes.
    openRemark(key);
    dmInvPersonnel->DeleteRemark();
    dmInvPersonnel->SaveRemark();
    dmInvPersonnel->CloseRemark();
}

} // namespace fire
