/*
 * Runs the stop from a button click, shows its outcome in the status bar and closes the dialog
 * when Timer1 fires once, whether the stop succeeded or failed.
 */
#include "tools/enginehalt/TfmHalt.h"

#include "ui_TfmHalt.h"

#include <QLabel>

namespace fire {

TfmHalt::TfmHalt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfmHalt>())
{
    ui->setupUi(this);
    status_ = new QLabel(ui->StatusBar1);
    status_->setObjectName(QStringLiteral("StatusPanel0"));
    ui->StatusBar1->addWidget(status_, 1);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
    connect(ui->bbShutdown, &QPushButton::clicked, this, &TfmHalt::ShutdownClick);
}

// Defined here because unique_ptr needs the complete Ui::TfmHalt to delete it.
TfmHalt::~TfmHalt() = default;

QString TfmHalt::StatusText() const
{
    return status_->text();
}

void TfmHalt::ShutdownClick()
{
    status_->setText(QStringLiteral("Firebird server will be Shutdown in 5 secs."));
    // stop() processes events while it waits, so an enabled button could start a second stop
    // inside the first.
    ui->bbShutdown->setEnabled(false);
    // Paints at once, since stop() begins with a blocking wait.
    status_->repaint();
    const ServerStopOutcome outcome = Stopper.stop();
    status_->setText(outcome.text());
    Timer1.start();
}

} // namespace fire
