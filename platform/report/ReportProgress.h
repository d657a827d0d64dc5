#pragma once

#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QString>

class QEventLoop;
class QProgressDialog;
class QWidget;

namespace fire {

// The window a report runs under, from before its statement starts until its pages are done:
// a bar and a Cancel, while the program's other windows keep painting and take no input.
// Cancel answers in every phase: it stops the statement in the engine, the layout at its next
// page, the printing at its next sheet.
class ReportProgress {
public:
    static const QString objectName;

    ReportProgress(const QString& title, QWidget* parent);
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // The bar counts to total from here on; 0 shows only that the work goes on.
    void setTotal(int total);
    // So much of the total is done; false once Cancel was pressed. The window shows it, and
    // the events go through, when it was last told a moment ago or more.
    bool step(int done, const QString& text);
    bool cancelled() const { return cancelled_; }

    // Runs work on a thread of its own while the windows paint, the text of what it did so
    // far shown as it goes. When Cancel is pressed, cancel runs here, once, while the work
    // still runs, and then the work is waited for with no input taken. False when cancelled;
    // otherwise the work's failure is raised here.
    bool whileRunning(const std::function<void()>& work, const std::function<void()>& cancel,
                      const std::function<QString()>& text);

private:
    void cancelPressed();

    std::unique_ptr<QProgressDialog> dialog_;
    bool cancelled_ = false;
    // Since the window was last told how far the work is.
    QElapsedTimer told_;
    std::function<void()> onCancel_;
    QEventLoop* loop_ = nullptr;
};

} // namespace fire
