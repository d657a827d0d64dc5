/*
 * Shows a countdown driven by a one-second timer and closes the window when it reaches zero.
 */
#include "tools/shutclock/TfmTerminateApplication.h"

#include "ui_TfmTerminateApplication.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace fire {

TfmTerminateApplication::TfmTerminateApplication(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfmTerminateApplication>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfmTerminateApplication::Timer1Timer);
}

TfmTerminateApplication::~TfmTerminateApplication() = default;

void TfmTerminateApplication::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window, and
    // must not restart the count.
    if (event->spontaneous())
        return;
    // One above the first number shown, because each tick subtracts before displaying: 6 becomes
    // 5.
    Counter = 6;
    Timer1.start();
}

void TfmTerminateApplication::closeEvent(QCloseEvent* event)
{
    // The close box ends the countdown as well.
    Timer1.stop();
    QWidget::closeEvent(event);
}

void TfmTerminateApplication::Timer1Timer()
{
    // Restarted below only while the count is above zero, so no tick follows the closing one.
    Timer1.stop();
    const QString shown = QString::number(Counter - 1);
    ui->lblCountdown->setText(shown);
    Counter = shown.toInt();
    if (shown == QLatin1String("0"))
        close();
    else
        Timer1.start();
}

} // namespace fire
