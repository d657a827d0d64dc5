/*
 * Lists the people of other agencies on an investigation and edits one at a time in a panel shown
 * on demand. The rows belong to the TdmInvPersonnel module, which also saves and deletes them; the
 * frame itself keeps only the mode, which says whether the panel serves a new person, an existing
 * one or nobody. After a save or a cancel the list is closed, opened again and put back on the
 * person concerned.
 */
#include "prevention/investigations/TFrameOtherAgencyPers.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "ui_TFrameOtherAgencyPers.h"

#include <QHeaderView>

namespace fire {

TFrameOtherAgencyPers::TFrameOtherAgencyPers(TdmInvPersonnel& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TFrameOtherAgencyPers>()), dm_(dm)
{
    ui->setupUi(this);
    dm_.OpenAgencyPersonnel();
    labelColumns();
    DataSource* people = &dm_.dsAgencyPersonnel;
    ui->dbgAgencyPersonnel->setReadOnly(true);
    ui->dbgAgencyPersonnel->setDataSource(
        people, {QStringLiteral("OTHERNAME"), QStringLiteral("OTHERAGENCY")});
    ui->dbgAgencyPersonnel->setColumnWidth(0, 260);
    ui->dbgAgencyPersonnel->horizontalHeader()->setStretchLastSection(true);
    Binder::bind(ui->dbeOtherName, people, QStringLiteral("OTHERNAME"));
    Binder::bind(ui->dbeOtherAgency, people, QStringLiteral("OTHERAGENCY"));

    // Makes a slot from a member step, with RunUserAction around it, so that an exception from the
    // module does not escape into Qt's event handling.
    const auto act = [this](void (TFrameOtherAgencyPers::*step)()) {
        return [this, step]() { RunUserAction([&]() { (this->*step)(); }); };
    };
    connect(ui->sbAddPerson, &QToolButton::clicked, this, act(&TFrameOtherAgencyPers::AddPerson));
    connect(ui->sbEditPerson, &QToolButton::clicked, this, act(&TFrameOtherAgencyPers::EditPerson));
    connect(ui->sbDeletePerson, &QToolButton::clicked, this,
            act(&TFrameOtherAgencyPers::DeletePerson));
    connect(ui->dbgAgencyPersonnel, &QAbstractItemView::doubleClicked, this,
            act(&TFrameOtherAgencyPers::EditPerson));
    connect(ui->bbOK, &QPushButton::clicked, this, act(&TFrameOtherAgencyPers::ConfirmPerson));
    connect(ui->bbCancel, &QPushButton::clicked, this, act(&TFrameOtherAgencyPers::CancelPerson));
    showInput(false);
}

TFrameOtherAgencyPers::~TFrameOtherAgencyPers()
{
    QuietChildren(this);
    // A person left without OK is not kept, as with Cancel.
    if (mode_ != Mode::None)
        dm_.CancelAgencyPersonnel();
}

// The labels sit on the query's fields and not on the grid, which is why reopenAt sets them again
// after each reopening. With the query closed there is nothing to label and the call does nothing.
void TFrameOtherAgencyPers::labelColumns()
{
    Query& people = dm_.tqAgencyPersonnel;
    if (!people.isOpen())
        return;
    field(people, "OTHERNAME").displayLabel = QStringLiteral("Name");
    field(people, "OTHERAGENCY").displayLabel = QStringLiteral("Agency");
}

// Grid and input fields are bound to the same source, so an enabled grid would let a click move
// the current row away from the person being typed.
void TFrameOtherAgencyPers::showInput(bool shown)
{
    ui->pnlInput->setVisible(shown);
    ui->pnlOkCancel->setVisible(shown);
    // While a person is typed the list stays where it is.
    for (QWidget* control : std::initializer_list<QWidget*>{ui->dbgAgencyPersonnel, ui->sbAddPerson,
                                                            ui->sbDeletePerson, ui->sbEditPerson})
        control->setEnabled(!shown);
    if (shown)
        ui->dbeOtherName->setFocus();
}

void TFrameOtherAgencyPers::AddPerson()
{
    if (mode_ != Mode::None)
        return;
    // The module call comes first: if it throws, the mode stays None and the panel stays hidden.
    dm_.NewAgencyPerson();
    mode_ = Mode::Adding;
    showInput(true);
}

void TFrameOtherAgencyPers::EditPerson()
{
    // Reached from the double click as well as from the button, which stays enabled when the list
    // is empty.
    if (mode_ != Mode::None || !onRow(dm_.tqAgencyPersonnel))
        return;
    dm_.EditAgencyPerson();
    mode_ = Mode::Editing;
    showInput(true);
}

void TFrameOtherAgencyPers::ConfirmPerson()
{
    if (mode_ == Mode::None)
        return;
    // Taken before the query is closed in reopenAt. A value of 0 only means that no row is looked
    // for afterwards.
    const int person = integer(dm_.tqAgencyPersonnel, "OTHERPERSONNELID");
    // A failed save leaves here by exception with mode and panel unchanged, so the typed person
    // can be corrected and confirmed again, or cancelled.
    dm_.SaveAgencyPersonnel();
    mode_ = Mode::None;
    showInput(false);
    reopenAt(person);
}

void TFrameOtherAgencyPers::CancelPerson()
{
    if (mode_ == Mode::None)
        return;
    // Only an edited person still has a row after the cancel; for one being added, 0 skips the
    // search.
    const int person =
        mode_ == Mode::Editing ? integer(dm_.tqAgencyPersonnel, "OTHERPERSONNELID") : 0;
    mode_ = Mode::None;
    dm_.CancelAgencyPersonnel();
    showInput(false);
    reopenAt(person);
}

void TFrameOtherAgencyPers::DeletePerson()
{
    Query& people = dm_.tqAgencyPersonnel;
    if (mode_ != Mode::None || !onRow(people))
        return;
    const QString question =
        QStringLiteral("Delete ") + text(people, "OTHERNAME") + QStringLiteral("?");
    if (Messages::show(MessageKind::Confirmation, {}, question, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No) != QMessageBox::Yes)
        return;
    // Unlike a save or a cancel, a delete does not read the list again here; the current row is
    // whatever the module leaves.
    dm_.DeleteAgencyPerson();
}

void TFrameOtherAgencyPers::reopenAt(int otherPersonnelId)
{
    // Closing first makes the module read the rows anew. The search must come last, because
    // reopening loses the position.
    dm_.CloseAgencyPersonnel();
    dm_.OpenAgencyPersonnel();
    labelColumns();
    if (otherPersonnelId > 0)
        dm_.tqAgencyPersonnel.locate(QStringLiteral("OTHERPERSONNELID"), otherPersonnelId);
}

} // namespace fire
