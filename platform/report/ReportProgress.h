#pragma once

#include <memory>
#include <QString>

class QProgressDialog;
class QWidget;

namespace fire {

// What a long report shows while its pages are laid out or painted for the preview: a bar
// with, for the layout, a Cancel. Each step lets the program's windows paint and the user
// press Cancel. A short report shows nothing: it is done before a bar could be read.
class ReportProgress {
public:
    enum class Cancel { Offered, NotOffered };
    // Reports of fewer rows lay out without a bar, and fewer pages paint without one.
    static constexpr int layoutFromRows = 500;
    static constexpr int previewFromPages = 20;
    static const QString objectName;

    // Shown when the total is at least shownFrom.
    ReportProgress(const QString& title, int total, int shownFrom, Cancel cancel, QWidget* parent);
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // So much of the total is done; false once Cancel was pressed.
    bool step(int done, const QString& text);

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace fire
