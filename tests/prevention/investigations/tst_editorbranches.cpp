// The investigation editor's juvenile, people and personnel branches with their remarks, the
// site log and other agencies' personnel: numbered and named nodes, the new and delete
// commands, OK's walk up from a remark, the rows that store themselves on Cancel (a new
// investigation's people used to close after its row and so lost their parent), and an
// investigation deleted with people rows pending (they used to be written afterwards).
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"
#include "tests/prevention/investigations/InvestigationEditorRig.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace fire;
using Editor = TfrmArsonInvestigation;

namespace {

// Gives the bare class name, without the namespace, so the data rows can hold plain names. A null
// object gives a null QString, which compares equal to the "" that the rows use for "no frame".
QString className(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className())
                        .remove(QStringLiteral("fire::"))
                  : QString();
}

// Finds the action by object name below the menu and fires it. A failed QVERIFY returns from this
// helper only, so the calling test is marked as failed but still runs its next lines.
void trigger(QMenu* menu, const QString& action)
{
    QVERIFY(menu);
    auto* item = menu->findChild<QAction*>(action);
    QVERIFY2(item, qPrintable(action));
    item->trigger();
}

// Per branch: its category, the menus' commands and the rows they make.
struct Branch {
    // An Editor category value kept as an int, in the form that category() is called with.
    int category;
    const char* newItem;
    const char* deleteItem;
    // Compared word for word with the message shown, so a changed prompt in the editor has to be
    // changed here too.
    const char* question;
    const char* table;
};

const Branch juvenileBranch{Editor::JuvenileInformation, "miNewJuvenile", "miDeleteJuvenile",
                            "Delete this juvenile?", "INVJUVENILE"};
const Branch peopleBranch{Editor::PeopleInvolved, "miNewPerson", "miDeletePerson",
                          "Delete this person?", "INVESTIGATIONPEOPLE"};
const Branch personnelBranch{Editor::Personnel, "miNewPersonnel", "miDeletePersonnel",
                             "Delete this personnel member?", "INVPERSONNEL"};

// Every name other than "juvenile" and "person" ends up as personnel, so a new branch needs its
// own test here before that fallback. The result refers to a constant of the namespace, and
// callers may keep the reference.
const Branch& branchNamed(const QString& name)
{
    if (name == "juvenile")
        return juvenileBranch;
    return name == "person" ? peopleBranch : personnelBranch;
}

} // namespace

// QObject has to stay the first base, as moc requires. The rig is a private base that supplies the
// editor, the session and the helpers such as open(), select() and category().
class EditorBranchesTest : public QObject, private test::InvestigationEditorRig {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every data row, not just around every test
    // function, so no row sees the records or the editor of the row before.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row. The two names must be changed together.
    void categoriesInstallTheirMenusAndFrames_data();
    void categoriesInstallTheirMenusAndFrames();
    void newPeopleAreNumberedThenNamed();
    void newPersonnelMemberAsksItsKind_data();
    void newPersonnelMemberAsksItsKind();
    void emptyPersonnelShowsTheLineOnly();
    void newJuvenilesAreNumberedAndOpen();
    void remarksHangBelowTheirPerson_data();
    void remarksHangBelowTheirPerson();
    void deletesActOnKeysAndAskFirst_data();
    void deletesActOnKeysAndAskFirst();
    void okWalksUpFromARemark_data();
    void okWalksUpFromARemark();
    void cancelWritesTheRowsLeftPending_data();
    void cancelWritesTheRowsLeftPending();
    void deletedInvestigationGetsNoPendingRows();

private:
    QTreeWidgetItem* current() const { return editor->InvestigationTree()->currentItem(); }
    // Null while the selected node has no menu, as with the site log. trigger() checks for that; a
    // direct use has to do so itself.
    QMenu* menu() const { return editor->InvestigationMenu(); }
    // One string per row, with the columns joined by '|': a query for two columns gives "7|4" for
    // a row holding 7 and 4.
    QStringList stored(const QString& sql) { return session->select(sql); }
    int count(const char* table) { return session->rows.count(QString::fromLatin1(table)).toInt(); }
    // A member of department 11001; its PERSONNEL.ID.
    int member(const QString& callNo, const QString& last, const QString& first)
    {
        // The id is drawn from the name generator and then serves as NAME_ID, PERSONNEL.ID and
        // PERSONNELNO alike. RDB$DATABASE is Firebird's one-row table, so the select advances the
        // generator exactly once.
        const int id = session->tdb
                           .scalar(QStringLiteral("SELECT GEN_ID(NAME_GEN, 1) FROM "
                                                  "RDB$DATABASE"))
                           .toInt();
        session->tdb.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                                         "VALUES (%1, '%2', '%3')")
                              .arg(id)
                              .arg(last, first));
        // One arg(id) fills all three places of %1, and the next arg fills %2. With id 7 and call
        // number E12 the values are 7, '11001', '7', 'E12', 7, the last pointing at the NAME row
        // just inserted.
        session->tdb.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, CALLNO, "
                                         "NAME_ID) VALUES (%1, '11001', '%1', '%2', %1)")
                              .arg(id)
                              .arg(callNo));
        return id;
    }
    // "New Personnel Member" on the Personnel category, answered Yes (member) or No.
    QTreeWidgetItem* newPersonnel(bool isMember)
    {
        // The category comes first because its selection installs the menu that holds the command.
        select(category(Editor::Personnel));
        // The answer must be queued before the command fires, as the question is asked and
        // answered while trigger() is still running.
        session->answerer.queue(isMember ? QMessageBox::Yes : QMessageBox::No);
        trigger(menu(), QStringLiteral("miNewPersonnel"));
        return current();
    }
    // One new item of the branch, stored and listed again; its node.
    QTreeWidgetItem* storedItem(const Branch& branch)
    {
        QTreeWidgetItem* parent = category(branch.category);
        // The personnel command asks a question first, so it goes through newPersonnel(), which
        // queues the answer. The other two commands ask nothing.
        if (branch.category == Editor::Personnel) {
            newPersonnel(false);
        } else {
            select(parent);
            trigger(menu(), QString::fromLatin1(branch.newItem));
        }
        // Going back to the category is what stores a pending row and lists the branch again. The
        // node is looked up after that, so callers get the listed one. They rely on the branch
        // having been empty, since child 0 is taken.
        select(parent);
        return parent->child(0);
    }
    // A remark of the first person of the branch, made with the branch's command; the
    // remark's node once the remarks are listed again.
    QTreeWidgetItem* newRemarkOf(QTreeWidgetItem* person, const QString& command)
    {
        // child(0) of a person is the "Remarks" node, which has to be selected for the command to
        // know whose remark to add.
        select(person->child(0));
        trigger(menu(), command);
        // The newest remark is the last child: after a second remark the count is 2 and index 1 is
        // returned. The path is walked again from the person instead of keeping a node from before
        // the command.
        return person->child(0)->child(person->child(0)->childCount() - 1);
    }
};

void EditorBranchesTest::init()
{
    startRig(QStringLiteral("24-0200"), 9, QStringLiteral("ASH"));
}

void EditorBranchesTest::cleanup()
{
    endRig();
    // Checked after the rig is down, so a data module that outlives its test is reported here and
    // not by some later row.
    QVERIFY(!dmInvestigation);
}

void EditorBranchesTest::categoriesInstallTheirMenusAndFrames_data()
{
    QTest::addColumn<int>("categoryIndex");
    // -1 stands for the category node itself; other values are the index of a child below it. An
    // empty menu or frame name means that none may be installed.
    QTest::addColumn<int>("childIndex");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("frame");
    QTest::newRow("juveniles") << int(Editor::JuvenileInformation) << -1 << "pmJuvenile"
                               << "";
    QTest::newRow("people") << int(Editor::PeopleInvolved) << -1 << "pmPeople"
                            << "";
    QTest::newRow("personnel") << int(Editor::Personnel) << -1 << "pmPersonnel"
                               << "";
    QTest::newRow("site log") << int(Editor::InitialInformation) << 2 << ""
                              << "TfraEditSiteLog";
    QTest::newRow("other agencies") << int(Editor::OtherAgencyPersonnel) << -1 << ""
                                    << "TFrameOtherAgencyPers";
}

void EditorBranchesTest::categoriesInstallTheirMenusAndFrames()
{
    QFETCH(int, categoryIndex);
    QFETCH(int, childIndex);
    QFETCH(QString, menu);
    QFETCH(QString, frame);
    open();
    // Another category is selected first, so the selection under test is a real change of node
    // whatever the editor opened on.
    select(category(Editor::AgencyReferral));
    select(category(categoryIndex));
    if (childIndex >= 0)
        select(category(categoryIndex)->child(childIndex));
    QCOMPARE(editor->InvestigationMenu() ? editor->InvestigationMenu()->objectName() : QString(),
             menu);
    QCOMPARE(className(editor->Frame()), frame);
    // Both of these frames work on dmInvPersonnel, so the module must carry the editor's
    // investigation id and the query of the frame in question must be open.
    if (frame == "TfraEditSiteLog" || frame == "TFrameOtherAgencyPers") {
        QCOMPARE(dmInvPersonnel->InvestigationId, dm->InvestigationId);
        QVERIFY(frame == "TfraEditSiteLog" ? dmInvPersonnel->tqLogList.isOpen()
                                           : dmInvPersonnel->tqAgencyPersonnel.isOpen());
    }
}

void EditorBranchesTest::newPeopleAreNumberedThenNamed()
{
    open();
    QTreeWidgetItem* people = category(Editor::PeopleInvolved);
    select(people);
    trigger(menu(), QStringLiteral("miNewPerson"));
    QCOMPARE(className(editor->Frame()), QStringLiteral("TframPeopleInvolved"));
    trigger(menu(), QStringLiteral("miNewPerson"));
    // A node just added reads "Unknown Name  # 1", with two spaces and a number sign. The listing
    // after a new selection writes "Unknown Name 1" instead, so the two forms tell which path made
    // a caption.
    QCOMPARE(captions(people), (QStringList{"Unknown Name  # 1", "Unknown Name  # 2"}));
    QCOMPARE(current(), people->child(1));
    QCOMPARE(captions(people->child(1)), QStringList{"Remarks"});
    // The new node's key and the module's current person must agree, or the edits below would go
    // to another person than the one selected.
    QCOMPARE(Editor::NodeKey(people->child(1)), QString::number(dmInvPeople->PersonId));
    // The second is named in its frame; a third stays unnamed.
    setChanged(dmInvPeople->tqPerson, "LAST_NAME", QStringLiteral("Doe"));
    setChanged(dmInvPeople->tqPerson, "FIRST_NAME", QStringLiteral("Jane"));
    setChanged(dmInvPeople->tqPerson, "MIDDLE_NAME", QStringLiteral("Q"));
    // NONAME is cleared along with the name fields, so the listing can show this person by name.
    setChanged(dmInvPeople->tqPerson, "NONAME", 0);
    trigger(menu(), QStringLiteral("miNewPerson"));
    QCOMPARE(captions(people).last(), QStringLiteral("Unknown Name  # 3"));
    // Keys are collected before the list is rebuilt, to show afterwards that the same persons are
    // there in the same order.
    QStringList keys;
    for (int i = 0; i < people->childCount(); ++i)
        keys << Editor::NodeKey(people->child(i));

    select(people);
    // Numbers count only the unnamed here. The third person was "# 3" when added, but with the
    // second now named she is the second unnamed one and becomes "Unknown Name 2".
    QCOMPARE(captions(people), (QStringList{"Unknown Name 1", "Doe, Jane Q", "Unknown Name 2"}));
    QStringList listed;
    for (int i = 0; i < people->childCount(); ++i) {
        listed << Editor::NodeKey(people->child(i));
        QCOMPARE(captions(people->child(i)), QStringList{"Remarks"});
    }
    QCOMPARE(listed, keys);
    QCOMPARE(stored(QStringLiteral("SELECT PERSONID FROM INVESTIGATIONPEOPLE ORDER BY PERSONID")),
             keys);
}

void EditorBranchesTest::newPersonnelMemberAsksItsKind_data()
{
    QTest::addColumn<bool>("isMember");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("listed");
    // The node's kind and the stored PERSONTYPE are separate codes: Yes gives kind 1 and type 1,
    // while No gives kind 2 and type 4.
    QTest::newRow("Yes: a member") << true << "1"
                                   << "TfraPersonnelInvolved"
                                   << "1"
                                   << "E12 Smith, John";
    QTest::newRow("No: another person") << false << "2"
                                        << "TfraOtherAssigned"
                                        << "4"
                                        << "Unknown Name 1";
}

void EditorBranchesTest::newPersonnelMemberAsksItsKind()
{
    QFETCH(bool, isMember);
    QFETCH(QString, kind);
    QFETCH(QString, frame);
    QFETCH(QString, type);
    QFETCH(QString, listed);
    const int smith =
        member(QStringLiteral("E12"), QStringLiteral("Smith"), QStringLiteral("John"));
    open();
    // Emptied after open(), so the count of one below covers the command's own question only.
    session->answerer.clear();
    QTreeWidgetItem* node = newPersonnel(isMember);
    QCOMPARE(session->answerer.shown().size(), 1);
    const MessageRequest& asked = session->answerer.shown().constFirst();
    QCOMPARE(asked.text, QStringLiteral("Is this Person a Member of this Departments Personnel?"));
    QCOMPARE(asked.kind, MessageKind::Information);
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);

    QTreeWidgetItem* personnel = category(Editor::Personnel);
    QCOMPARE(captions(personnel), QStringList{"Unknown Name  # 1"});
    QCOMPARE(node, personnel->child(0));
    QCOMPARE(Editor::NodeKind(node), kind);
    QCOMPARE(captions(node), QStringList{"Remarks"});
    QCOMPARE(className(editor->Frame()), frame);
    const QString key = Editor::NodeKey(node);
    // Unlike a new person of the people branch, a personnel row is in the table as soon as the
    // command returns. For a key of 7 the expected string is "7|1" for a member and "7|4" for
    // another person.
    QCOMPARE(stored(QStringLiteral("SELECT INVPERSNO, PERSONTYPE FROM INVPERSONNEL")),
             QStringList{key + QLatin1Char('|') + type});
    if (isMember)
        dmInvPersonnel->AssignPersonnel(smith); // as the frame's picker does

    select(personnel);
    // A member's caption is built from the linked records, call number first: E12, Smith and John
    // give "E12 Smith, John". Without a link the person is listed as unnamed.
    QCOMPARE(captions(personnel), QStringList{listed});
    QCOMPARE(Editor::NodeKey(personnel->child(0)), key);
    QCOMPARE(Editor::NodeKind(personnel->child(0)), kind);
    if (isMember)
        QCOMPARE(stored(QStringLiteral("SELECT PERSONNELID FROM INVPERSONNEL")),
                 QStringList{QString::number(smith)});
}

void EditorBranchesTest::emptyPersonnelShowsTheLineOnly()
{
    open();
    QTreeWidgetItem* personnel = category(Editor::Personnel);
    select(personnel);
    QCOMPARE(captions(personnel), QStringList{"No assigned investigator"});
    QTreeWidgetItem* line = personnel->child(0);
    QCOMPARE(line->childCount(), 0);
    // The empty key is what sets this line apart from a real person, and the steps below depend on
    // it.
    QVERIFY(Editor::NodeKey(line).isEmpty());
    // Not a row: neither opened nor deleted.
    select(line);
    QVERIFY(!editor->Frame());
    session->answerer.clear();
    // No answer is queued, because the command must not get as far as asking.
    trigger(menu(), QStringLiteral("miDeletePersonnel"));
    QVERIFY(session->texts().isEmpty());
    // The first person assigned takes its place.
    newPersonnel(false);
    QCOMPARE(captions(personnel), QStringList{"Unknown Name  # 1"});
}

void EditorBranchesTest::newJuvenilesAreNumberedAndOpen()
{
    open();
    QTreeWidgetItem* juveniles = category(Editor::JuvenileInformation);
    select(juveniles);
    QStringList keys;
    for (int i = 0; i < 2; ++i) {
        trigger(menu(), QStringLiteral("miNewJuvenile"));
        QCOMPARE(className(editor->Frame()), QStringLiteral("TframJuvenileInformation"));
        QCOMPARE(current(), juveniles->child(i));
        // The row must still be in edit after the command, so the user can type into the frame at
        // once.
        QVERIFY(dmInvJuvenile->JuvenileEditing());
        keys << QString::number(dmInvJuvenile->SubjectNo);
        QCOMPARE(Editor::NodeKey(current()), keys.last());
    }
    QCOMPARE(captions(juveniles), (QStringList{"1", "2"}));
    // The second is stored by the next selection in its category.
    QCOMPARE(stored(QStringLiteral("SELECT SUBJECTNO FROM INVJUVENILE")), QStringList{keys[0]});
    select(juveniles);
    QCOMPARE(stored(QStringLiteral("SELECT SUBJECTNO FROM INVJUVENILE ORDER BY SUBJECTNO")), keys);
    QCOMPARE(captions(juveniles), (QStringList{"1", "2"}));
    // A subject opens with its factors.
    select(juveniles->child(1));
    // Selecting a node moves the module to that subject; the key is text in the tree and a number
    // in the module.
    QCOMPARE(dmInvJuvenile->SubjectNo, keys[1].toInt());
    QVERIFY(dmInvJuvenile->tqJuvenile.isOpen() && dmInvJuvenile->tqRisks.isOpen());
    QCOMPARE(text(dmInvJuvenile->tqJuvenile, "SUBJECTNO"), keys[1]);
}

void EditorBranchesTest::remarksHangBelowTheirPerson_data()
{
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("newRemark");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("sql");
    // The query returns the owner of each remark in the order the remarks were made, so the test
    // can compare owners directly.
    QTest::newRow("a person's") << "person"
                                << "miNewRemark"
                                << "pmPeopleRemark"
                                << "TframPeopleRemarks"
                                << "SELECT PERSONID FROM INVPEOPLEREMARKS ORDER BY PEOPLEREMARKID";
    QTest::newRow("a member's") << "personnel"
                                << "miNewPersRemark"
                                << "pmPersRemark"
                                << "TfraPersonneRemarks"
                                << "SELECT INVPERSNO FROM INVPERSREMARKS ORDER BY PERSREMARKID";
}

// The parent of a new remark is the selected "Remarks" node, or the one of the selected
// remark; elsewhere the command does nothing.
void EditorBranchesTest::remarksHangBelowTheirPerson()
{
    QFETCH(QString, branch);
    QFETCH(QString, newRemark);
    QFETCH(QString, menu);
    QFETCH(QString, frame);
    QFETCH(QString, sql);
    open();
    const Branch& own = branchNamed(branch);
    QTreeWidgetItem* parent = category(own.category);
    // Two persons are needed, so that a remark put below the wrong one shows up. The first is
    // stored here, the second by the selection that follows its command.
    storedItem(own);
    if (own.category == Editor::Personnel)
        newPersonnel(false);
    else
        trigger(this->menu(), QString::fromLatin1(own.newItem));
    select(parent);
    QCOMPARE(parent->childCount(), 2);
    QTreeWidgetItem* second = parent->child(1);
    const QString secondKey = Editor::NodeKey(second);

    select(second->child(0));
    QCOMPARE(editor->InvestigationMenu()->objectName(), menu);
    // The "Remarks" node has a menu of its own but no frame; only a single remark opens one.
    QVERIFY(!editor->Frame());
    trigger(this->menu(), newRemark);
    QCOMPARE(captions(second->child(0)), QStringList{"Remark 1"});
    // From a remark: a sibling.
    select(second->child(0)->child(0));
    QCOMPARE(className(editor->Frame()), frame);
    trigger(this->menu(), newRemark);
    QCOMPARE(captions(second->child(0)), (QStringList{"Remark 1", "Remark 2"}));
    // The command leaves the selection on the "Remarks" node, not on the new remark, so a remark
    // has to be selected before its frame is there.
    QCOMPARE(current(), second->child(0));
    // Both rows carry the second person's key: a remark added from a remark belongs to the person,
    // not to that remark.
    QCOMPARE(stored(sql), (QStringList{secondKey, secondKey}));
    // The other person's remarks are their own.
    select(parent->child(0)->child(0));
    QCOMPARE(parent->child(0)->child(0)->childCount(), 0);
    // On the person's own node the remark command adds nothing.
    select(second);
    // The person's menu need not contain the remark command, so it is looked up here without
    // trigger(), which would fail the test when the action is absent.
    if (auto* command = this->menu()->findChild<QAction*>(newRemark))
        command->trigger();
    QCOMPARE(stored(sql).size(), 2);
}

void EditorBranchesTest::deletesActOnKeysAndAskFirst_data()
{
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("left");
    for (const char* name : {"juvenile", "person", "personnel"}) {
        // Yes is queued although no question may come, so a command that did ask would go on to
        // delete the row and fail both checks.
        QTest::addRow("%s, category selected", name)
            << name << "category" << int(QMessageBox::Yes) << false << 1;
        QTest::addRow("%s, No", name) << name << "item" << int(QMessageBox::No) << true << 1;
        QTest::addRow("%s, Yes", name) << name << "item" << int(QMessageBox::Yes) << true << 0;
    }
    for (const char* name : {"person remark", "personnel remark"}) {
        // For remarks, "category" means the "Remarks" node, the direct parent of the item.
        QTest::addRow("%s, Remarks node selected", name)
            << name << "category" << int(QMessageBox::Yes) << false << 1;
        QTest::addRow("%s, No", name) << name << "item" << int(QMessageBox::No) << true << 1;
        QTest::addRow("%s, Yes", name) << name << "item" << int(QMessageBox::Yes) << true << 0;
    }
}

void EditorBranchesTest::deletesActOnKeysAndAskFirst()
{
    QFETCH(QString, branch);
    QFETCH(QString, selected);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, left);
    open();
    const bool remark = branch.endsWith(QStringLiteral(" remark"));
    // Takes the first word, so "person remark" finds the person branch and "juvenile" stays as it
    // is.
    const Branch& own = branchNamed(branch.section(QLatin1Char(' '), 0, 0));
    QTreeWidgetItem* item = storedItem(own);
    QTreeWidgetItem* parent = item->parent();
    QString command = QString::fromLatin1(own.deleteItem);
    QString question = QString::fromLatin1(own.question);
    QString table = QString::fromLatin1(own.table);
    if (remark) {
        const bool person = own.category == Editor::PeopleInvolved;
        // The person made above stays as the owner; from here on item, parent, command, question
        // and table all describe the remark.
        item = newRemarkOf(item, person ? QStringLiteral("miNewRemark")
                                        : QStringLiteral("miNewPersRemark"));
        parent = item->parent();
        command = person ? QStringLiteral("miDeleteRemark") : QStringLiteral("miDeletePersRemark");
        question = QStringLiteral("Delete this remark?");
        table = person ? QStringLiteral("INVPEOPLEREMARKS") : QStringLiteral("INVPERSREMARKS");
    }
    // Starts from exactly one row, so that the expected 1 or 0 afterwards can only come from this
    // command.
    QCOMPARE(session->rows.count(table).toInt(), 1);
    select(selected == "category" ? parent : item);
    session->answerer.clear();
    session->answerer.queue(QMessageBox::StandardButton(answer));
    trigger(menu(), command);
    QCOMPARE(session->texts(), asked ? QStringList{question} : QStringList());
    QCOMPARE(session->rows.count(table).toInt(), left);
    // Deleting the last personnel member brings back the placeholder line, so the category then
    // has one child while the table has no rows.
    if (own.category == Editor::Personnel && !remark && left == 0)
        QCOMPARE(captions(parent), QStringList{"No assigned investigator"});
    else
        QCOMPARE(parent->childCount(), left);
    // A remark takes two rows, the link in the branch's table and its text in SYSTEMREMARKS, and
    // deleting must remove both.
    if (remark)
        QCOMPARE(session->rows.count(QStringLiteral("SYSTEMREMARKS")).toInt(), left);
}

void EditorBranchesTest::okWalksUpFromARemark_data()
{
    QTest::addColumn<QString>("branch");
    QTest::newRow("a person's remark") << "person";
    QTest::newRow("a member's remark") << "personnel";
}

void EditorBranchesTest::okWalksUpFromARemark()
{
    QFETCH(QString, branch);
    open();
    const Branch& own = branchNamed(branch);
    QTreeWidgetItem* person = storedItem(own);
    QTreeWidgetItem* remark = newRemarkOf(person, own.category == Editor::PeopleInvolved
                                                      ? QStringLiteral("miNewRemark")
                                                      : QStringLiteral("miNewPersRemark"));
    select(remark);
    QVERIFY(editor->Frame());
    // Each OK goes up one node: remark, "Remarks", person, category. The nodes are held across the
    // clicks, so the walk must not rebuild this part of the tree.
    const QList<QTreeWidgetItem*> walk{person->child(0), person, category(own.category)};
    for (QTreeWidgetItem* expected : walk) {
        editor->findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
        QVERIFY(editor->isVisible());
        QCOMPARE(current(), expected);
    }
    // On the category there is nothing further up in the branch, so the fourth OK accepts and
    // closes the dialog.
    editor->findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
}

void EditorBranchesTest::cancelWritesTheRowsLeftPending_data()
{
    QTest::addColumn<bool>("storedInvestigation");
    QTest::addColumn<bool>("withJuvenile");
    QTest::newRow("a stored investigation") << true << true;
    QTest::newRow("a new investigation") << false << true;
    // With no juvenile there is no other child row to store, so the person alone has to bring the
    // investigation's row into the table.
    QTest::newRow("a new investigation, a person only") << false << false;
}

void EditorBranchesTest::cancelWritesTheRowsLeftPending()
{
    QFETCH(bool, storedInvestigation);
    QFETCH(bool, withJuvenile);
    open(storedInvestigation);
    if (withJuvenile) {
        select(category(Editor::JuvenileInformation));
        trigger(menu(), QStringLiteral("miNewJuvenile"));
        setChanged(dmInvJuvenile->tqJuvenile, "AGE", 14);
    }
    select(category(Editor::PeopleInvolved));
    trigger(menu(), QStringLiteral("miNewPerson"));
    setChanged(dmInvPeople->tqPerson, "HEIGHT", QStringLiteral("5'10"));
    // Shows that the person is still unsaved, so the row found later was written by Cancel and not
    // by an earlier step.
    QCOMPARE(count("INVESTIGATIONPEOPLE"), 0);
    session->answerer.clear();
    editor->findChild<QPushButton*>(QStringLiteral("bbCancel"))->click();
    QVERIFY(!editor->isVisible());
    QVERIFY2(session->texts().isEmpty(), qPrintable(session->texts().join('\n')));
    const QString investigation = QString::number(dm->InvestigationId);
    // The investigation must be stored even when it was new, since the child rows carry its id.
    QCOMPARE(stored(QStringLiteral("SELECT INVESTIGATIONID FROM INVESTIGATION")),
             QStringList{investigation});
    // With an id of 7 the rows read "7|14" and, for the person below, "7|5'10". The edited values
    // must arrive, not just the rows.
    QCOMPARE(stored(QStringLiteral("SELECT INVESTIGATIONID, AGE FROM INVJUVENILE")),
             withJuvenile ? QStringList{investigation + "|14"} : QStringList());
    QCOMPARE(stored(QStringLiteral("SELECT INVESTIGATIONID, HEIGHT FROM INVESTIGATIONPEOPLE")),
             QStringList{investigation + "|5'10"});
}

// Rows of every kind left pending: a stored person's remark edited, a new juvenile, a new
// person, another person renamed.
void EditorBranchesTest::deletedInvestigationGetsNoPendingRows()
{
    open();
    QTreeWidgetItem* person = storedItem(peopleBranch);
    select(newRemarkOf(person, QStringLiteral("miNewRemark")));
    // The selection has loaded the remark; putting it in edit first is what allows the field to be
    // set and left pending.
    dmInvPeople->EditPeopleRemark();
    setChanged(dmInvPeople->tqPeopleRemark, "REMARK", QStringLiteral("Seen at the door"));
    // Added through the module and not the menu, so no node is selected for the new row.
    dmInvPeople->AddPerson();
    // The juvenile category is never selected here, so the module is given its investigation by
    // hand before it adds a row.
    dmInvJuvenile->InvestigationId = dm->InvestigationId;
    dmInvJuvenile->AddJuvenile();
    newPersonnel(false);
    // The personnel row itself is already stored, so it is opened for editing again to leave a
    // changed name pending.
    dmInvPersonnel->EditOther();
    setChanged(dmInvPersonnel->tqOther, "LAST_NAME", QStringLiteral("Roe"));
    session->answerer.clear();

    {
        RecordAsRead listed;
        TdmInvestigation::DescribeInvestigations(listed);
        // The record's ID is the incident's id, not the investigation's, and is read into the
        // described record in place of a list selection.
        listed.read({{QStringLiteral("ID"), dm->IncidentId}});
        dm->DeleteInvestigation(listed);
    }
    // Editor and data module are both closed before anything is counted, so a row written while
    // they shut down would be found. The editor goes first because it works on the module.
    editor.reset();
    dm.reset();
    QVERIFY2(session->texts().isEmpty(), qPrintable(session->texts().join('\n')));
    for (const char* table : {"INVESTIGATION", "INVESTIGATIONPEOPLE", "INVPEOPLEREMARKS",
                              "INVJUVENILE", "INVPERSONNEL"})
        QVERIFY2(count(table) == 0, table);
    // The name and the remark text live in tables shared with other records, so they are searched
    // by value instead of expecting empty tables.
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM NAME WHERE LAST_NAME = 'Roe'")),
             QStringList{"0"});
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM SYSTEMREMARKS WHERE REMARK = 'Seen at "
                                   "the door'")),
             QStringList{"0"});
}

// The Q_OBJECT class is defined in a .cpp, so the moc file has to be included at the end, after
// the class is complete.
FIRE_TEST_MAIN(EditorBranchesTest)
#include "tst_editorbranches.moc"
