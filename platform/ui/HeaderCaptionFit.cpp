/*
 * Widens header sections that are narrower than their caption and never shrinks one. A child
 * object of the header listens to the header's resizes and count changes and to the model's
 * resets, caption changes and new columns. Each of these ends in widen(), which measures the
 * caption and resizes the section if needed. The model is followed separately, because the header
 * can be given another one.
 */
#include "platform/ui/HeaderCaptionFit.h"

#include <algorithm>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>

namespace fire {

void HeaderCaptionFit::keep(QHeaderView* header)
{
    // A second call for the same header finds the first watcher and adds nothing.
    if (!header->findChild<HeaderCaptionFit*>(QString(), Qt::FindDirectChildrenOnly))
        new HeaderCaptionFit(header);
}

int HeaderCaptionFit::widthFor(const QHeaderView& header, const QString& caption)
{
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics plainMetrics = header.fontMetrics();
    const QFontMetrics boldMetrics(bold);
    int widest = 0;
    for (const QString& line : caption.split(QLatin1Char('\n')))
        widest = std::max(
            {widest, plainMetrics.horizontalAdvance(line), boldMetrics.horizontalAdvance(line)});
    // Without a caption no margin is added either, so the section may take any width.
    if (widest == 0)
        return 0;
    return widest + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

HeaderCaptionFit::HeaderCaptionFit(QHeaderView* header) : QObject(header), header_(header)
{
    // Resizing in widen() comes back here once more; the section is then wide enough, and it ends.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int section, int, int) { widen(section); });
    // A new model with another column count; a reset keeps the count but not the widths.
    connect(header, &QHeaderView::sectionCountChanged, this, [this] {
        follow(header_->model());
        widenAll();
    });
    follow(header->model());
    widenAll();
}

void HeaderCaptionFit::follow(QAbstractItemModel* model)
{
    // Following the same model again would connect its signals twice.
    if (model == model_)
        return;
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (!model)
        return;
    // After the header has laid out the new sections; and once more when the code that read
    // the rows has given its captions.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        widenAll();
        widenSoon();
    });
    connect(model, &QAbstractItemModel::headerDataChanged, this, &HeaderCaptionFit::widenAll);
    connect(model, &QAbstractItemModel::columnsInserted, this, &HeaderCaptionFit::widenAll);
}

void HeaderCaptionFit::widenSoon()
{
    // Several resets before the event loop runs again share one queued pass.
    if (widenQueued_)
        return;
    widenQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        widenQueued_ = false;
        widenAll();
    });
}

void HeaderCaptionFit::widenAll()
{
    for (int section = 0; section < header_->count(); ++section)
        widen(section);
}

void HeaderCaptionFit::widen(int section)
{
    if (!header_->model() || section < 0 || section >= header_->count() ||
        header_->isSectionHidden(section))
        return;
    // Stretched and content-sized sections are sized by the header itself.
    const QHeaderView::ResizeMode mode = header_->sectionResizeMode(section);
    if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed)
        return;
    const QString caption =
        header_->model()->headerData(section, header_->orientation()).toString();
    const int needed = widthFor(*header_, caption);
    if (header_->sectionSize(section) < needed)
        header_->resizeSection(section, needed);
}

} // namespace fire
