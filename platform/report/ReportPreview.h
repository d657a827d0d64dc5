#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class ReportPreview;
}

namespace fire {

class ReportPages;
class ReportPageView;

// The maximised preview of a report's pages at page width, page one shown as soon as the
// window opens and every other page painted when it is looked at; its Print chooses a
// printer and prints from the same pages.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    ReportPreview(const ReportPages& pages, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;
    ReportPageView* pageView() const;

private:
    void showPageNumber(int page);
    void print();

    std::unique_ptr<Ui::ReportPreview> ui;
    const ReportPages& pages_;
};

} // namespace fire
