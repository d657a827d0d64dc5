#include "platform/report/ReportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace fire {

const QString ReportProgress::objectName = QStringLiteral("pdReportProgress");

ReportProgress::ReportProgress(const QString& title, int total, int shownFrom, Cancel cancel,
                               QWidget* parent)
{
    if (total < shownFrom)
        return;
    dialog_ = std::make_unique<QProgressDialog>(
        QString(), cancel == Cancel::Offered ? QStringLiteral("Cancel") : QString(), 0, total,
        parent);
    if (cancel == Cancel::NotOffered)
        dialog_->setCancelButton(nullptr);
    dialog_->setObjectName(objectName);
    dialog_->setWindowTitle(title);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    dialog_->setValue(0);
}

ReportProgress::~ReportProgress() = default;

bool ReportProgress::step(int done, const QString& text)
{
    if (!dialog_)
        return true;
    dialog_->setLabelText(text);
    dialog_->setValue(done);
    // The events go through as the bar moves: windows paint, Cancel is pressed.
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

} // namespace fire
