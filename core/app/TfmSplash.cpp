/*
 * Shows the contact details from InstallationContent in a frameless window of fixed size and
 * accepts itself when a single-shot timer runs out.
 */
#include "core/app/TfmSplash.h"

#include "core/app/InstallationContent.h"
#include "ui_TfmSplash.h"

namespace fire {

TfmSplash::TfmSplash(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), ui(std::make_unique<Ui::TfmSplash>())
{
    ui->setupUi(this);
    setFixedSize(438, 360);
    const InstallationContent c = InstallationContent::load();
    ui->laTelephone->setText(c.telephone);
    ui->laSupport->setText(c.supportMail);
    ui->laSales->setText(c.salesMail);
    ui->laWeb->setText(c.webAddress);
    ui->laCompany->setText(c.companyName);
    tiSplashDelayTimer.setObjectName(QStringLiteral("tiSplashDelayTimer"));
    tiSplashDelayTimer.setSingleShot(true);
    tiSplashDelayTimer.setInterval(4000);
    connect(&tiSplashDelayTimer, &QTimer::timeout, this, &QDialog::accept);
    // The four seconds count from construction, not from the show, and need a running event loop
    // to end.
    tiSplashDelayTimer.start();
}

TfmSplash::~TfmSplash() = default;

} // namespace fire
