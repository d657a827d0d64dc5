/*
 * Shows evidence items in a grid and lets one at a time be typed into a panel that is otherwise
 * hidden. The mode drives it: AddItem and EditItem leave None and show the panel, while
 * ConfirmItem and CancelItem return to None, hide it and read the list again. Grid, input fields
 * and module all work on the same query and so share one current row.
 */
#include "prevention/investigations/TFrameEvidence.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvEvidence.h"
#include "ui_TFrameEvidence.h"

#include <QHeaderView>

namespace fire {

TFrameEvidence::TFrameEvidence(TdmInvEvidence& evidence, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFrameEvidence>()), evidence_(evidence)
{
    ui->setupUi(this);
    evidence_.OpenEvidence();
    DataSource* items = &evidence_.dsEvidence;
    ui->dbgEvidence->setReadOnly(true);
    ui->dbgEvidence->setDataSource(items,
                                   {QStringLiteral("SEQUENCEID"), QStringLiteral("EVIDENCEITEM"),
                                    QStringLiteral("STORAGELOCATION")});
    ui->dbgEvidence->horizontalHeader()->setStretchLastSection(true);
    ui->dbgEvidence->setColumnWidth(0, 60);
    ui->dbgEvidence->setColumnWidth(1, 300);
    Binder::bind(ui->dbeItemNo, items, QStringLiteral("SEQUENCEID"));
    Binder::bind(ui->dbeEvidenceItem, items, QStringLiteral("EVIDENCEITEM"));
    Binder::bind(ui->dbmNarrative, items, QStringLiteral("EVIDENCENARRATIVE"));
    Binder::bind(ui->dbeStorageLocation, items, QStringLiteral("STORAGELOCATION"));

    // The photo fields are bound to the investigation's row and not to the current item, so moving
    // in the grid does not change them.
    DataSource* investigation = &evidence_.investigation().dsInvestigation;
    Binder::bind(ui->dbcbPhotosTaken, investigation, QStringLiteral("PHOTOSTAKEN"),
                 QStringLiteral("Y"), QStringLiteral("N"));
    Binder::bind(ui->dbePhotos, investigation, QStringLiteral("PHOTOS"));

    // Wraps a step in RunUserAction, so that a failing step is handled there and not thrown
    // through Qt's signal code. The member pointer is captured by value because the connections
    // outlive the constructor.
    const auto act = [this](void (TFrameEvidence::*step)()) {
        return [this, step]() { RunUserAction([&]() { (this->*step)(); }); };
    };
    connect(ui->sbAddEvidence, &QToolButton::clicked, this, act(&TFrameEvidence::AddItem));
    connect(ui->sbEditEvidence, &QToolButton::clicked, this, act(&TFrameEvidence::EditItem));
    connect(ui->sbDeleteEvidence, &QToolButton::clicked, this, act(&TFrameEvidence::DeleteItem));
    connect(ui->dbgEvidence, &QAbstractItemView::doubleClicked, this,
            act(&TFrameEvidence::EditItem));
    connect(ui->bbOK, &QPushButton::clicked, this, act(&TFrameEvidence::ConfirmItem));
    connect(ui->bbCancel, &QPushButton::clicked, this, act(&TFrameEvidence::CancelItem));
    showInput(false);
}

TFrameEvidence::~TFrameEvidence()
{
    QuietChildren(this);
    // An item left without OK is not kept, as with Cancel.
    if (mode_ == Mode::Adding || mode_ == Mode::Editing)
        evidence_.CancelEvidence();
}

void TFrameEvidence::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RunUserAction([this]() { evidence_.OpenEvidence(); });
}

// The grid is disabled because it shares its current row with the input fields: a click on another
// line would move the fields away from the item being typed.
void TFrameEvidence::showInput(bool shown)
{
    ui->pnlInput->setVisible(shown);
    ui->pnlOkCancel->setVisible(shown);
    // While an item is typed the list stays where it is.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->dbgEvidence, ui->sbAddEvidence, ui->sbDeleteEvidence, ui->sbEditEvidence})
        control->setEnabled(!shown);
    if (shown)
        ui->dbeEvidenceItem->setFocus();
}

void TFrameEvidence::AddItem()
{
    if (mode_ != Mode::None)
        return;
    evidence_.AddEvidence();
    // Set only after AddEvidence returns, so a failed add leaves the mode at None and the list
    // usable.
    mode_ = Mode::Adding;
    showInput(true);
}

void TFrameEvidence::EditItem()
{
    // The edit button stays enabled on an empty list, so a missing row has to be caught here.
    if (mode_ != Mode::None || !onRow(evidence_.tqEvidence))
        return;
    evidence_.EditEvidence();
    mode_ = Mode::Editing;
    showInput(true);
}

void TFrameEvidence::ConfirmItem()
{
    if (mode_ != Mode::Adding && mode_ != Mode::Editing)
        return;
    // The key is read now because reopenAt closes the query and the current row is lost with it.
    const int item = integer(evidence_.tqEvidence, "EVIDENCEID");
    // If this throws, the lines below are skipped: mode and panel stay as they are, and the user
    // can correct the item and press OK again, or cancel.
    evidence_.SaveEvidence();
    mode_ = Mode::None;
    showInput(false);
    reopenAt(item);
}

void TFrameEvidence::CancelItem()
{
    if (mode_ != Mode::Adding && mode_ != Mode::Editing)
        return;
    // An item being added has no stored row to return to, so 0 tells reopenAt not to look for one.
    const int item = mode_ == Mode::Editing ? integer(evidence_.tqEvidence, "EVIDENCEID") : 0;
    mode_ = Mode::None;
    evidence_.CancelEvidence();
    showInput(false);
    reopenAt(item);
}

void TFrameEvidence::DeleteItem()
{
    if (mode_ != Mode::None || !onRow(evidence_.tqEvidence))
        return;
    const QString question = QStringLiteral("Delete evidence item number %1?")
                                 .arg(text(evidence_.tqEvidence, "SEQUENCEID"));
    if (Messages::show(MessageKind::Confirmation, {}, question, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No) != QMessageBox::Yes)
        return;
    // While RemoveEvidence runs, mode() reports Deleting and the add, edit and delete steps refuse
    // to start. Both ways out restore None; the failing one rethrows, so the error still reaches
    // RunUserAction.
    mode_ = Mode::Deleting;
    try {
        evidence_.RemoveEvidence();
    } catch (...) {
        mode_ = Mode::None;
        throw;
    }
    mode_ = Mode::None;
}

// Reads the items again, standing on the item of the key when it is still there.
void TFrameEvidence::reopenAt(int evidenceId)
{
    Query& items = evidence_.tqEvidence;
    items.close();
    items.open();
    // With a key of 0 the query stays where open() put it.
    if (evidenceId > 0)
        items.locate(QStringLiteral("EVIDENCEID"), evidenceId);
}

} // namespace fire
