/*
 * Lets the user correct the server name and database path and returns both as typed; nothing here
 * tries the connection. The caller fills the boxes with setLocation(), gives the reason with
 * setFailure() and reads the boxes after OK. The helper buttons only change the boxes or open the
 * service console.
 */
#include "core/app/TfmUnknownDb.h"

#include "platform/os/ServiceConsole.h"
#include "platform/ui/FittedLabelText.h"
#include "ui_TfmUnknownDb.h"

#include <QDir>
#include <QHostInfo>

namespace fire {

TfmUnknownDb::TfmUnknownDb(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmUnknownDb>())
{
    ui->setupUi(this);
    // However long the stored path, the window keeps its size.
    status_ = new FittedLabelText(ui->laStatus);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnRestoreDefaults, &QPushButton::clicked, this, &TfmUnknownDb::restoreDefaults);
    connect(ui->btnOpenServices, &QPushButton::clicked, this, &TfmUnknownDb::openServices);
    connect(ui->btnSetLocalMachine, &QPushButton::clicked, this,
            &TfmUnknownDb::setLocalMachineAsServer);
}

TfmUnknownDb::~TfmUnknownDb() = default;

QString TfmUnknownDb::serverName() const
{
    return ui->edServerName->text();
}

QString TfmUnknownDb::databasePath() const
{
    return ui->edDatabasePath->text();
}

void TfmUnknownDb::setLocation(const QString& serverName, const QString& databasePath)
{
    ui->edServerName->setText(serverName);
    ui->edDatabasePath->setText(databasePath);
}

void TfmUnknownDb::setFailure(const QString& reason)
{
    // The text goes through status_ and not straight into the label, so that it is fitted to the
    // window.
    status_->setText(reason);
    ui->laStatus->setVisible(!reason.isEmpty());
}

QString TfmUnknownDb::failure() const
{
    // Asked of status_, because the label itself may hold a shortened text.
    return status_->text();
}

QString TfmUnknownDb::defaultDataFolder()
{
    return QDir::homePath() + QStringLiteral("/Orvane/Tessaly/Data");
}

void TfmUnknownDb::restoreDefaults()
{
    setLocation(QStringLiteral("local"), defaultDataFolder());
}

void TfmUnknownDb::openServices()
{
    ServiceConsole::open();
}

void TfmUnknownDb::setLocalMachineAsServer()
{
    // Only the server name changes; the path stays as typed.
    ui->edServerName->setText(QHostInfo::localHostName());
}

} // namespace fire
