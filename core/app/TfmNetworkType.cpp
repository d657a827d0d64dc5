/*
 * Offers three network types as radio buttons and gives the choice to the caller as a number
 * through itemIndex(), storing nothing itself.
 */
#include "core/app/TfmNetworkType.h"

#include "core/app/ProgramInfo.h"
#include "core/hosts/HelpViewer.h"
#include "ui_TfmNetworkType.h"

namespace fire {

TfmNetworkType::TfmNetworkType(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmNetworkType>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this]() { HelpViewer::showTopic(helpContext, this); });
}

TfmNetworkType::~TfmNetworkType() = default;

// Reads the buttons themselves, so no separate field has to be kept in step with them.
int TfmNetworkType::itemIndex() const
{
    if (ui->rbTcpIp->isChecked())
        return 0;
    if (ui->rbNetBeui->isChecked())
        return 1;
    if (ui->rbNovell->isChecked())
        return 2;
    return -1;
}

void TfmNetworkType::setItemIndex(int index)
{
    ui->rbTcpIp->setChecked(index == 0);
    ui->rbNetBeui->setChecked(index == 1);
    ui->rbNovell->setChecked(index == 2);
}

void TfmNetworkType::showEvent(QShowEvent* event)
{
    SetApplicationHelpFile(ProgramFolder() + QStringLiteral("Help/orvanefire.Hlp"));
    // A choice set before the show is kept; otherwise TCP/IP is preselected, so that OK has
    // something to return.
    if (itemIndex() < 0)
        setItemIndex(0);
    QDialog::showEvent(event);
}

} // namespace fire
