/*
 * Builds the shared frame of a grid window: a table, a status bar, five tool buttons and a client
 * panel for a descendant's own widgets. The constructor gives the buttons icons and hints and
 * routes their clicks, exit to the dialog's reject and the other four to handler methods. The
 * accessors then let other code reach the widgets, which stay private in the generated form.
 */
#include "prevention/occupancy/TfmDefaultLocOccupancyEditGrid.h"

#include "core/util/TfmDefaultEditGrid.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfmDefaultLocOccupancyEditGrid.h"

#include <QStyle>

namespace fire {

TfmDefaultLocOccupancyEditGrid::TfmDefaultLocOccupancyEditGrid(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmDefaultLocOccupancyEditGrid>())
{
    ui->setupUi(this);
    // Has to follow setupUi, which creates the status bar passed here.
    StatusHints::showIn(this, ui->StatusBar);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Icons come from the style in force at construction; a later style change does not replace
    // them here.
    ui->ExitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui->SearchBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->SelectBtn->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ui->InsertBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->DeleteBtn->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    TfmDefaultEditGrid::SetHint(ui->ExitBtn, QStringLiteral("Exit|Exit this form"));
    TfmDefaultEditGrid::SetHint(ui->SearchBtn, QStringLiteral("Search|Search for a Record"));
    TfmDefaultEditGrid::SetHint(ui->SelectBtn, QStringLiteral("Select|Select the Marked Records"));
    TfmDefaultEditGrid::SetHint(ui->InsertBtn, QStringLiteral("Insert|Insert a New Record"));
    TfmDefaultEditGrid::SetHint(ui->DeleteBtn,
                                QStringLiteral("Delete|Delete the Currently Selected Record"));
    // Alt+X works wherever the focus is in the window.
    addAction(ui->Exit1);

    // The button and the Exit1 action share one way out, so a descendant that overrides reject
    // catches both.
    connect(ui->ExitBtn, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->Exit1, &QAction::triggered, this, &QDialog::reject);
    // These four go through the class's own handler methods, unlike exit, which needs no handler
    // here.
    connect(ui->SearchBtn, &QToolButton::clicked, this, [this]() { SearchBtnClick(); });
    connect(ui->SelectBtn, &QToolButton::clicked, this, [this]() { SelectBtnClick(); });
    connect(ui->InsertBtn, &QToolButton::clicked, this, [this]() { InsertBtnClick(); });
    connect(ui->DeleteBtn, &QToolButton::clicked, this, [this]() { DeleteBtnClick(); });
}

// Defined here because the unique_ptr can only delete the form class where its generated header is
// included.
TfmDefaultLocOccupancyEditGrid::~TfmDefaultLocOccupancyEditGrid() = default;

// The dialog owns the widgets handed out by these accessors, so a caller must not delete them or
// keep the pointers after the window is gone.
QTableView* TfmDefaultLocOccupancyEditGrid::DBGrid1() const
{
    return ui->DBGrid1;
}

QStatusBar* TfmDefaultLocOccupancyEditGrid::StatusBar() const
{
    return ui->StatusBar;
}

QToolButton* TfmDefaultLocOccupancyEditGrid::ExitBtn() const
{
    return ui->ExitBtn;
}

QToolButton* TfmDefaultLocOccupancyEditGrid::SearchBtn() const
{
    return ui->SearchBtn;
}

QToolButton* TfmDefaultLocOccupancyEditGrid::SelectBtn() const
{
    return ui->SelectBtn;
}

QToolButton* TfmDefaultLocOccupancyEditGrid::InsertBtn() const
{
    return ui->InsertBtn;
}

QToolButton* TfmDefaultLocOccupancyEditGrid::DeleteBtn() const
{
    return ui->DeleteBtn;
}

QWidget* TfmDefaultLocOccupancyEditGrid::clientArea() const
{
    return ui->pnClient;
}

// The constructor connects nothing to this action or to the one below, so code that wants them to
// act can connect through these accessors.
QAction* TfmDefaultLocOccupancyEditGrid::searchItem() const
{
    return ui->Search1;
}

QAction* TfmDefaultLocOccupancyEditGrid::returnSelectedItem() const
{
    return ui->ReturnSelected1;
}

} // namespace fire
