#include "platform/report/ReportProgress.h"

#include <atomic>
#include <exception>
#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <thread>

namespace fire {

namespace {

constexpr qint64 tellingMs = 25;

} // namespace

const QString ReportProgress::objectName = QStringLiteral("pdReportProgress");

ReportProgress::ReportProgress(const QString& title, QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancel"), 0, 0, parent))
{
    dialog_->setObjectName(objectName);
    // It closes by itself; nobody answers it.
    dialog_->setProperty("passesByItself", true);
    dialog_->setWindowTitle(title);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(),
                     [this] { cancelPressed(); });
    dialog_->show();
    dialog_->setValue(0);
}

ReportProgress::~ReportProgress() = default;

void ReportProgress::cancelPressed()
{
    if (cancelled_)
        return;
    cancelled_ = true;
    if (onCancel_)
        onCancel_();
    // The wait goes on taking no input.
    if (loop_)
        loop_->quit();
}

void ReportProgress::setTotal(int total)
{
    dialog_->setRange(0, std::max(0, total));
    dialog_->setValue(0);
}

bool ReportProgress::step(int done, const QString& text)
{
    if (cancelled_)
        return false;
    // The window is told a few dozen times a second, however fast the steps come: each
    // telling paints it and lets the events through.
    if (told_.isValid() && told_.elapsed() < tellingMs)
        return true;
    told_.start();
    dialog_->setLabelText(text);
    if (dialog_->maximum() > 0)
        dialog_->setValue(std::min(done, dialog_->maximum()));
    // The events go through as the bar moves: windows paint, Cancel is pressed.
    QApplication::processEvents();
    return !cancelled_;
}

bool ReportProgress::whileRunning(const std::function<void()>& work,
                                  const std::function<void()>& cancel,
                                  const std::function<QString()>& text)
{
    if (cancelled_)
        return false;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    QEventLoop loop;
    QTimer tick;
    const auto check = [&] {
        if (done) {
            loop.quit();
            return;
        }
        if (!cancelled_)
            dialog_->setLabelText(text());
    };
    QObject::connect(&tick, &QTimer::timeout, &loop, check);
    tick.start(50);
    onCancel_ = cancel;
    loop_ = &loop;
    dialog_->setLabelText(text());
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Quits at once rather than at the next tick.
        QMetaObject::invokeMethod(&tick, check, Qt::QueuedConnection);
    });
    // At least once, so the window paints what it is doing even for work that ends before
    // the loop would start (the worker's quit is queued after it is done).
    do {
        // Once cancelled the window is gone: the work is waited for with the other
        // windows painting but taking no input.
        loop.exec(cancelled_ ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    } while (!done);
    worker.join();
    onCancel_ = nullptr;
    loop_ = nullptr;
    if (cancelled_)
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

} // namespace fire
