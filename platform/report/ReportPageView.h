#pragma once

#include <map>
#include <QAbstractScrollArea>
#include <QImage>

namespace fire {

class ReportPages;

// The pages of a report one below the other at the width of the view. A page is painted
// when it comes into sight, and only the pictures of the pages in sight are kept: a report
// of any length takes no more than its laid-out pages and what the screen shows.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ReportPageView(QWidget* parent = nullptr);

    void setPages(const ReportPages* pages);
    int pageCount() const;
    // The page (from 1) at the top of the view.
    int currentPage() const;
    void showPage(int page);
    // The pictures of pages held now, and how many pages were painted since setPages.
    int heldPictures() const { return int(pictures_.size()); }
    int paintedPages() const { return painted_; }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size of a page on screen and the gap around it, in pixels.
    QSize pageSize() const;
    int pitch() const;
    void updateRange();
    QImage picture(int index, const QSize& size) const;

    const ReportPages* pages_ = nullptr;
    std::map<int, QImage> pictures_;
    int painted_ = 0;
};

} // namespace fire
