/*
 * Builds the common window around a record grid and wires its tool buttons and menu entries in
 * pairs to shared handlers. Insert and Delete are virtual and do nothing until a derived window
 * overrides them, while Exit closes the window. The window also watches the grid losing focus, so
 * that an untouched new row is cancelled. Derived windows reach the grid, buttons and
 * pending-edits guard through the accessors.
 */
#include "core/util/TfmDefaultEditGrid.h"

#include "core/app/TAboutBox.h"
#include "platform/data/DataSet.h"
#include "platform/ui/HintText.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfmDefaultEditGrid.h"

#include <QApplication>
#include <QStyle>

namespace fire {

namespace {

// Works for controls and menu entries alike.
template <class Target> void applyHint(Target* target, const QString& hint)
{
    // The hint is split once here, so "Insert|Insert a New Record" gives the tool tip "Insert" and
    // the status text "Insert a New Record".
    target->setToolTip(HintText::shortPart(hint));
    target->setStatusTip(HintText::longPart(hint));
}

} // namespace

// The guard is created with this window as its parent, and pendingEdits_ is a plain pointer that
// the destructor does not delete.
TfmDefaultEditGrid::TfmDefaultEditGrid(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmDefaultEditGrid>()),
      pendingEdits_(new PendingEditsGuard(this))
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->StatusBar);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->InsertBtn->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui->DeleteBtn->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ui->ExitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    SetHint(ui->InsertBtn, QStringLiteral("Insert|Insert a New Record"));
    SetHint(ui->DeleteBtn, QStringLiteral("Delete|Delete the Selected Record"));
    SetHint(ui->ExitBtn, QStringLiteral("Exit|Exit this form"));
    SetHint(ui->InsertItem, QStringLiteral("Insert|Insert a New Item"));
    SetHint(ui->DeleteItem, QStringLiteral("Delete|Delete the Selected Item"));
    SetHint(ui->ExitItem, QStringLiteral("Exit application"));
    // Alt+X works wherever the focus is in the window.
    addAction(ui->ExitItem);

    // The lambda calls the virtual handler when the click happens, by which time the derived
    // window is fully built, so its override runs.
    connect(ui->InsertBtn, &QToolButton::clicked, this, [this]() { InsertBtnClick(); });
    connect(ui->InsertItem, &QAction::triggered, this, [this]() { InsertBtnClick(); });
    connect(ui->DeleteBtn, &QToolButton::clicked, this, [this]() { DeleteBtnClick(); });
    connect(ui->DeleteItem, &QAction::triggered, this, [this]() { DeleteBtnClick(); });
    connect(ui->ExitBtn, &QToolButton::clicked, this, [this]() { ExitItemClick(); });
    connect(ui->ExitItem, &QAction::triggered, this, [this]() { ExitItemClick(); });
    connect(ui->About1, &QAction::triggered, this, [this]() { About1Click(); });
    connect(LeaveHook::of(ui->DBGrid1), &LeaveHook::left, this, [this]() { CancelEmptyInsert(); });
}

// Defined here, where the generated Ui class is complete, as unique_ptr needs for deleting it.
TfmDefaultEditGrid::~TfmDefaultEditGrid() = default;

void TfmDefaultEditGrid::SetHint(QWidget* control, const QString& hint)
{
    applyHint(control, hint);
}

void TfmDefaultEditGrid::SetHint(QAction* action, const QString& hint)
{
    applyHint(action, hint);
}

DBGrid* TfmDefaultEditGrid::DBGrid1() const
{
    return ui->DBGrid1;
}

QStatusBar* TfmDefaultEditGrid::StatusBar() const
{
    return ui->StatusBar;
}

QToolButton* TfmDefaultEditGrid::InsertBtn() const
{
    return ui->InsertBtn;
}

QToolButton* TfmDefaultEditGrid::DeleteBtn() const
{
    return ui->DeleteBtn;
}

void TfmDefaultEditGrid::ExitItemClick()
{
    // Closing, rather than hiding or accepting, sends a close event, the same route as the
    // window's close box.
    close();
}

void TfmDefaultEditGrid::About1Click()
{
    TAboutBox box(this);
    box.exec();
}

void TfmDefaultEditGrid::CancelEmptyInsert()
{
    // The dataset is looked up at each leave, since a derived window attaches its data source
    // after this constructor has run.
    DataSet* shown = DataSource::dataSetOf(ui->DBGrid1->dataSource());
    // Only an insert with no changes is cancelled. A row with something entered stays in insert
    // state, and an edit of an existing row is not touched.
    if (shown && shown->state() == DataSetState::Insert && !shown->modified())
        shown->cancel();
}

} // namespace fire
