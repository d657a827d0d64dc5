/*
 * Shows a report's pages as one vertical strip of pictures scaled to the viewport's width. The
 * scroll bar's value is a pixel offset into that strip, and the current page and the pages to
 * paint are worked out from it with pitch(). Painting fills a map of pictures keyed by page index
 * alone, which has to be emptied when the pages change. The pages are held by a plain pointer and
 * not owned, so they must stay alive until setPages() replaces them.
 */
#include "platform/report/ReportPageView.h"

#include "platform/report/ReportPages.h"

#include <climits>
#include <cmath>
#include <QPainter>
#include <QScrollBar>

namespace fire {

namespace {

constexpr int gap = 12;

} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The vertical bar always takes its place, so it cannot change the viewport's width, and with
    // it the page size, by coming and going.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { emit currentPageChanged(currentPage()); });
}

// The range is set before the value, which the bar clamps to it. The signal is sent by hand
// because a bar already at 0 reports no change.
void ReportPageView::setPages(const ReportPages* pages)
{
    pages_ = pages;
    pictures_.clear();
    painted_ = 0;
    updateRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(currentPage());
}

int ReportPageView::pageCount() const
{
    return pages_ ? pages_->pageCount() : 0;
}

// With a viewport 624 wide, a page of 595 by 842 points becomes 600 by 849 pixels. The minimum of
// 50 keeps a narrow view from giving an empty or negative size.
QSize ReportPageView::pageSize() const
{
    if (!pages_)
        return {};
    const QSizeF points = pages_->pageLayout.fullRect(QPageLayout::Point).size();
    const int width = std::max(50, viewport()->width() - 2 * gap);
    return QSize(width, int(std::lround(points.height() * width / points.width())));
}

int ReportPageView::pitch() const
{
    return pageSize().height() + gap;
}

void ReportPageView::updateRange()
{
    QScrollBar* bar = verticalScrollBar();
    // Counted in 64 bits, as many tall pages could overflow an int. Three pages at a pitch of 861
    // make 2595 pixels.
    const qint64 total = qint64(pageCount()) * pitch() + gap;
    bar->setRange(0, int(std::clamp<qint64>(total - viewport()->height(), 0, INT_MAX)));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(40);
}

int ReportPageView::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    // At a pitch of 861 a value of 860 is still page 1, and 861 is page 2.
    return std::min(pageCount(), 1 + verticalScrollBar()->value() / std::max(1, pitch()));
}

void ReportPageView::showPage(int page)
{
    if (pageCount() == 0)
        return;
    verticalScrollBar()->setValue((std::clamp(page, 1, pageCount()) - 1) * pitch());
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    // The page stays in sight at its new width.
    const int page = currentPage();
    const int step = std::max(1, pitch());
    const double within = double(verticalScrollBar()->value() % step) / step;
    QAbstractScrollArea::resizeEvent(event);
    pictures_.clear();
    updateRange();
    if (page > 0)
        verticalScrollBar()->setValue((page - 1) * pitch() + int(within * pitch()));
}

QImage ReportPageView::picture(int index, const QSize& size) const
{
    // An image whose dots per inch make the page as wide as the view.
    const QRectF full = pages_->pageLayout.fullRect(QPageLayout::Point);
    const QRectF paint = pages_->pageLayout.paintRect(QPageLayout::Point);
    const double dpi = 72.0 * size.width() / full.width();
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Item positions count from the printable area, so the origin moves in by the margins.
    painter.translate(paint.left() * dpi / 72.0, paint.top() * dpi / 72.0);
    pages_->paintPage(painter, index);
    return image;
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (!pages_ || pageCount() == 0)
        return;
    const QSize size = pageSize();
    const int step = pitch();
    const int top = verticalScrollBar()->value();
    const int first = std::max(0, (top - gap) / step);
    const int last = std::min(pageCount() - 1, (top + viewport()->height()) / step);
    // Pictures of pages gone out of sight go.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->first < first || it->first > last || it->second.size() != size
                 ? pictures_.erase(it)
                 : std::next(it);
    QPainter painter(viewport());
    for (int index = first; index <= last; ++index) {
        auto found = pictures_.find(index);
        if (found == pictures_.end()) {
            found = pictures_.emplace(index, picture(index, size)).first;
            ++painted_;
        }
        const QPoint at(gap, gap + index * step - top);
        // The page picture covers all of the shadow but a 3 pixel edge at the right and bottom.
        painter.fillRect(QRect(at + QPoint(3, 3), size), palette().shadow());
        painter.drawImage(at, found->second);
    }
}

} // namespace fire
