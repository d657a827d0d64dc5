/*
 * Builds the common frame of the personnel lists and wires its controls. Each tool button and its
 * File menu entry lead to the same handler, so a descendant overrides SearchBtnClick or
 * SelectBtnClick once and serves both. The accessors give descendants and callers the widgets of
 * the private form, which stay owned by the window.
 */
#include "core/personnelpicker/TfmDefaultPersonnelEditGrid.h"

#include "core/util/TfmDefaultEditGrid.h"
#include "platform/data/DataSet.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfmDefaultPersonnelEditGrid.h"

#include <QStyle>

namespace fire {

TfmDefaultPersonnelEditGrid::TfmDefaultPersonnelEditGrid(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmDefaultPersonnelEditGrid>())
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->StatusBar);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->SearchBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->SelectBtn->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ui->ExitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    TfmDefaultEditGrid::SetHint(ui->SearchBtn, QStringLiteral("Search|Search for a Record"));
    // The text before the bar is the short hint, the text after it the long one for the status
    // bar.
    TfmDefaultEditGrid::SetHint(ui->SelectBtn, QStringLiteral("Select|Select the Marked Records"));
    TfmDefaultEditGrid::SetHint(ui->ExitBtn, QStringLiteral("Exit|Exit this form"));
    // Alt+X works wherever the focus is in the window.
    addAction(ui->ExitItem);

    // The lambdas call the virtual handlers at click time, when the object is fully built, so a
    // descendant's override runs although the connection is made in this constructor.
    connect(ui->SearchBtn, &QToolButton::clicked, this, [this]() { SearchBtnClick(); });
    connect(ui->SearchItem, &QAction::triggered, this, [this]() { SearchBtnClick(); });
    connect(ui->SelectBtn, &QToolButton::clicked, this, [this]() { SelectBtnClick(); });
    connect(ui->SelectItem, &QAction::triggered, this, [this]() { SelectBtnClick(); });
    connect(ui->ExitBtn, &QToolButton::clicked, this, [this]() { ExitBtnClick(); });
    connect(ui->ExitItem, &QAction::triggered, this, [this]() { ExitBtnClick(); });
    // A double click on a row acts as Select, including a descendant's override.
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this]() { SelectBtnClick(); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfmDefaultPersonnelEditGrid::~TfmDefaultPersonnelEditGrid() = default;

DBGrid* TfmDefaultPersonnelEditGrid::DBGrid1() const
{
    return ui->DBGrid1;
}

QStatusBar* TfmDefaultPersonnelEditGrid::StatusBar() const
{
    return ui->StatusBar;
}

QToolButton* TfmDefaultPersonnelEditGrid::SearchBtn() const
{
    return ui->SearchBtn;
}

QToolButton* TfmDefaultPersonnelEditGrid::SelectBtn() const
{
    return ui->SelectBtn;
}

QToolButton* TfmDefaultPersonnelEditGrid::ExitBtn() const
{
    return ui->ExitBtn;
}

void TfmDefaultPersonnelEditGrid::ExitBtnClick()
{
    reject();
}

QMenuBar* TfmDefaultPersonnelEditGrid::menuBar() const
{
    return ui->SDIAppMenu;
}

QFrame* TfmDefaultPersonnelEditGrid::speedPanel() const
{
    return ui->SpeedPanel;
}

} // namespace fire
