#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QHeaderView;

namespace fire {

// Keeps every section of a grid's column header at least as wide as its caption, however
// the columns come (a reset when the rows are read, captions given later, widths set by the
// window or dragged by the user), so that no heading is cut.
class HeaderCaptionFit : public QObject {
    Q_OBJECT

public:
    // Watches the header from now on; the watch belongs to the header.
    static void keep(QHeaderView* header);
    // The least width that shows the caption whole in the header, also in the bold face the
    // header gives a selected column.
    static int widthFor(const QHeaderView& header, const QString& caption);

private:
    explicit HeaderCaptionFit(QHeaderView* header);
    void follow(QAbstractItemModel* model);
    void widenAll();
    void widenSoon();
    void widen(int section);

    QHeaderView* header_;
    QPointer<QAbstractItemModel> model_;
    bool widenQueued_ = false;
};

} // namespace fire
