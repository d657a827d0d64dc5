#include "incidents/audit/TfmAuditIncident.h"

#include "incidents/audit/TfmDisplayError.h"
#include "ui_TfmAuditIncident.h"

#include <QWindow>

namespace fire {

// A dialog of the owner's window, never a window of its own: the window manager keeps it in
// front of the incident window while the user corrects the errors there.
TfmAuditIncident::TfmAuditIncident(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr), ui(std::make_unique<Ui::TfmAuditIncident>())
{
    ui->setupUi(this);
    setModal(false);
    connect(ui->bbok, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->bbViewHiddenForms, &QPushButton::clicked, this, [this]() {
        if (onViewHiddenForms)
            onViewHiddenForms();
    });
    connect(ui->lbErrors, &QListWidget::itemDoubleClicked, this, [this]() { lbErrorsDblClick(); });
}

TfmAuditIncident::~TfmAuditIncident() = default;

void TfmAuditIncident::ShowErrors(const QList<AuditError>& errors)
{
    errors_ = errors;
    ui->lbErrors->clear();
    for (const AuditError& error : errors_)
        ui->lbErrors->addItem(error.text);
}

TfmAuditIncident* TfmAuditIncident::Present(QPointer<TfmAuditIncident>& window, QWidget* owner,
                                            const QList<AuditError>& errors)
{
    TfmAuditIncident* shown = window;
    if (!shown)
        window = shown = new TfmAuditIncident(owner);
    else
        shown->BringToFront();
    shown->ShowErrors(errors);
    shown->show();
    // The question that follows and the clicks into the incident window leave it in front.
    if (QWidget* parent = shown->parentWidget())
        shown->windowHandle()->setTransientParent(parent->windowHandle());
    shown->raise();
    return shown;
}

void TfmAuditIncident::BringToFront()
{
    showNormal();
    raise();
    activateWindow();
}

void TfmAuditIncident::lbErrorsDblClick()
{
    const int row = ui->lbErrors->currentRow();
    if (row < 0 || row >= errors_.size())
        return;
    TfmDisplayError dialog(errors_.at(row), this);
    dialog.exec();
}

} // namespace fire
