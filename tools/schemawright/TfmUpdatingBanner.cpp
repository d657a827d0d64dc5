/*
 * Shows one message in a small dialog that a single-shot timer accepts, or that its owner holds up
 * by leaving the timer stopped.
 */
#include "tools/schemawright/TfmUpdatingBanner.h"

#include "ui_TfmUpdatingBanner.h"

namespace fire {

TfmUpdatingBanner::TfmUpdatingBanner(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TfmUpdatingBanner>())
{
    ui->setupUi(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
}

TfmUpdatingBanner::~TfmUpdatingBanner() = default;

void TfmUpdatingBanner::SetText(const QString& text)
{
    ui->lblMessage->setText(text);
}

QString TfmUpdatingBanner::Text() const
{
    return ui->lblMessage->text();
}

void TfmUpdatingBanner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Paints at once, since the caller may keep the thread busy before the next paint event is
    // handled.
    repaint();
}

} // namespace fire
