/*
 * Lets the user name a department and pick one of its companies in a pop-up that closes on a click
 * elsewhere. The department box and the list feed each other: leaving the box or pressing Enter
 * checks the typed FDID against FD, offers a picker when it is unknown, and refills the list from
 * COMPANY. Choosing a row stores the department and company ids and accepts; rejecting empties
 * both. SetFDID has to come before the first showing to preset a department. Two flags, picking_
 * and choosing_, keep the focus changes made along the way from starting the check again.
 */
#include "core/organisation/TfmSearchCompany.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include "core/organisation/TFDIDForm.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/LeaveHook.h"
#include "ui_TfmSearchCompany.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShowEvent>

namespace fire {

TfmSearchCompany::TfmSearchCompany(QWidget* parent)
    : QDialog(parent, Qt::Popup),
      quCompany(
          fireDatabase,
          QStringLiteral("SELECT COMPANYID, NAME FROM COMPANY WHERE FDID = :FDID ORDER BY NAME")),
      quFD(fireDatabase, QStringLiteral("SELECT FDID FROM FD WHERE FDID = :FDID")),
      ui(std::make_unique<Ui::TfmSearchCompany>()), headerModel_(0, 2), header_(nullptr)
{
    ui->setupUi(this);
    quCompany.setObjectName(QStringLiteral("quCompany"));
    quFD.setObjectName(QStringLiteral("quFD"));
    ui->layMain->setContentsMargins(0, 0, 0, 0);
    ui->layMain->setSpacing(0);
    headerModel_.setHorizontalHeaderLabels(
        {QStringLiteral("FDID"), QStringLiteral("Company Name")});
    header_ = new QHeaderView(Qt::Horizontal, ui->pnHeader);
    header_->setObjectName(QStringLiteral("hcCompany"));
    header_->setModel(&headerModel_);
    header_->setSectionsMovable(false);
    // A stretched last section would be resized by setGeometry in ArrangeToSections, which would
    // emit sectionResized and call it again.
    header_->setStretchLastSection(false);
    // The starting widths come from the form and are set before the signal is connected, so the
    // one call at the end of the constructor does the first layout.
    header_->resizeSection(0, ui->edFDID->width());
    header_->resizeSection(1, ui->lbCompany->width());
    connect(header_, &QHeaderView::sectionResized, this, [this]() { ArrangeToSections(); });
    ui->edFDID->installEventFilter(this);
    connect(LeaveHook::of(ui->edFDID), &LeaveHook::left, this, [this] {
        if (picking_ || choosing_)
            return;
        // Held during the check because the picker and FillList both move the focus, which could
        // report the box as left again.
        const QScopedValueRollback leaving(choosing_, true);
        RunUserAction([this] { LeaveFDID(); });
    });
    ui->lbCompany->installEventFilter(this);
    connect(ui->lbCompany, &QListWidget::itemDoubleClicked, this, [this]() { Choose(); });
    ArrangeToSections();
}

TfmSearchCompany::~TfmSearchCompany()
{
    // The child widgets are deleted by the base destructor, after this class's members are gone,
    // so the filter is taken off while it can still run.
    ui->edFDID->removeEventFilter(this);
    ui->lbCompany->removeEventFilter(this);
}

// Follows the header's sections: with widths 80 and 200 the list starts at x 80 and the window
// becomes 280 wide.
void TfmSearchCompany::ArrangeToSections()
{
    const int fdidWidth = header_->sectionSize(0);
    const int listWidth = header_->sectionSize(1);
    const int height = ui->pnBody->height();
    header_->setGeometry(0, 0, fdidWidth + listWidth, ui->pnHeader->height());
    ui->edFDID->setGeometry(header_->sectionPosition(0), 0, fdidWidth, ui->edFDID->height());
    ui->lbCompany->setGeometry(header_->sectionPosition(1), 0, listWidth, height);
    resize(fdidWidth + listWidth, this->height());
}

void TfmSearchCompany::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    FormShow();
}

void TfmSearchCompany::FormShow()
{
    if (fdid_.isEmpty()) {
        ui->edFDID->setFocus();
        return;
    }
    ui->edFDID->setText(fdid_);
    FillList();
    if (ui->lbCompany->count() == 0)
        ui->edFDID->setFocus();
}

// Rows and companyIds_ are filled in step, so a row number in the list is also the index of its
// id. A list with entries takes the focus with its first row current, ready for Enter; an empty
// one leaves the focus alone.
void TfmSearchCompany::FillList()
{
    ui->lbCompany->clear();
    companyIds_.clear();
    if (!fdid_.isEmpty()) {
        quCompany.close();
        quCompany.paramByName(QStringLiteral("FDID")).setValue(fdid_);
        quCompany.open();
        for (quCompany.first(); !quCompany.eof(); quCompany.next()) {
            ui->lbCompany->addItem(text(quCompany, "NAME"));
            companyIds_ << text(quCompany, "COMPANYID");
        }
        quCompany.close();
    }
    if (ui->lbCompany->count() > 0) {
        ui->lbCompany->setCurrentRow(0);
        ui->lbCompany->setFocus();
    }
}

void TfmSearchCompany::ValidateFDID()
{
    const QString typed = ui->edFDID->text().trimmed();
    quFD.close();
    quFD.paramByName(QStringLiteral("FDID")).setValue(typed);
    quFD.open();
    // A blank box counts as unknown whatever the query returns, so it leads to the picker too.
    const bool known = !typed.isEmpty() && !quFD.isEmpty();
    quFD.close();
    if (known)
        return;
    // The picker's window must not close the pop-up under it.
    const QScopedValueRollback picking(picking_, true);
    TFDIDForm picker;
    // A cancelled picker leaves the typed text standing, and the list is then filled for that
    // text.
    if (picker.Execute() && !picker.FDID.isEmpty())
        ui->edFDID->setText(picker.FDID);
}

void TfmSearchCompany::LeaveFDID()
{
    ValidateFDID();
    fdid_ = ui->edFDID->text();
    FillList();
}

void TfmSearchCompany::EnterInFDID()
{
    if (ui->edFDID->text().isEmpty()) {
        ValidateFDID();
        // Validated here already: leaving the box does not ask a second time.
        fdid_ = ui->edFDID->text();
        const QScopedValueRollback quiet(choosing_, true);
        FillList();
        ui->lbCompany->setFocus();
        return;
    }
    fdid_ = ui->edFDID->text();
    // Moving the focus makes the box report that it was left, and LeaveFDID then checks the text
    // and fills the list.
    ui->lbCompany->setFocus();
}

void TfmSearchCompany::Choose()
{
    fdid_ = ui->edFDID->text();
    const int row = ui->lbCompany->currentRow();
    // Without a current row the pop-up stays open and companyId_ is unchanged.
    if (ui->lbCompany->count() == 0 || row < 0)
        return;
    companyId_ = companyIds_.value(row);
    accept();
}

void TfmSearchCompany::reject()
{
    fdid_.clear();
    companyId_.clear();
    QDialog::reject();
}

void TfmSearchCompany::closeEvent(QCloseEvent* event)
{
    // A click into the department picker's window is not a click away from the pop-up.
    if (picking_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TfmSearchCompany::eventFilter(QObject* watched, QEvent* event)
{
    // Handled keys are swallowed here, so the dialog does not act on Enter or Escape a second
    // time.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == ui->edFDID) {
            RunUserAction([this] { EnterInFDID(); });
            return true;
        }
        if (enter && watched == ui->lbCompany) {
            Choose();
            return true;
        }
    }
    if (watched == ui->edFDID && event->type() == QEvent::MouseButtonPress &&
        ui->lbCompany->count() > 0) {
        Choose();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace fire
