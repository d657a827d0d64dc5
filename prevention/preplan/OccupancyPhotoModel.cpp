/*
 * Serves the rows of a photo dataset to a Qt view, with the description as text and the photo as
 * decoration. Nothing is copied from the dataset except decoded pictures, which pictures_ keeps by
 * PHOTO_ID. Signals from the dataset reset the list, and the cache then spares unchanged photos a
 * second decoding.
 */
#include "prevention/preplan/OccupancyPhotoModel.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QBuffer>
#include <QImageReader>

namespace fire {

OccupancyPhotoModel::OccupancyPhotoModel(DataSet* photos, QObject* parent)
    : QAbstractListModel(parent), photos_(photos)
{
    // A full reset makes views drop their indexes and ask again for every row they show. pictures_
    // is left alone, since pictureAt notices changed bytes by itself.
    const auto reset = [this]() {
        beginResetModel();
        endResetModel();
    };
    connect(photos, &DataSet::layoutChanged, this, reset);
    connect(photos, &DataSet::rowChanged, this, reset);
}

void OccupancyPhotoModel::setPictureSize(const QSize& size)
{
    if (size == size_ || size.isEmpty())
        return;
    size_ = size;
    // The cache does not record the size a picture was decoded at, so it must be emptied before
    // views are told to repaint.
    pictures_.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

int OccupancyPhotoModel::rowCount(const QModelIndex& parent) const
{
    const DataSet* photos = photos_;
    // The list is flat, so a valid parent has no children. photos_ turns null when the dataset is
    // destroyed, which leaves an empty list.
    if (parent.isValid() || !photos || !photos->isOpen())
        return 0;
    return photos->recordCount();
}

QPixmap OccupancyPhotoModel::pictureAt(const DataSet& photos, int row) const
{
    const Field* key = photos.findField(QStringLiteral("PHOTO_ID"));
    const Field* picture = photos.findField(QStringLiteral("DIAGRAM"));
    if (!key || !picture)
        return {};
    const int id = photos.valueAt(row, key->index()).toInt();
    const QByteArray data = photos.valueAt(row, picture->index()).toByteArray();
    const size_t hash = qHash(data);
    // A new entry has bytes -1, which no data size equals, so even an empty photo passes through
    // the decoding once. Data that cannot be decoded keep a null pixmap and are not tried again
    // until they change.
    Picture& kept = pictures_[id];
    if (kept.bytes == data.size() && kept.hash == hash)
        return kept.pixmap;
    kept.bytes = data.size();
    kept.hash = hash;
    kept.pixmap = QPixmap();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // The size comes from the image header, before any pixels are read. At 160 by 120, a stored
    // 3000 by 4000 picture is decoded to 90 by 120; smaller ones are enlarged to fit.
    const QSize stored = reader.size();
    // Decoded at the shown size: a JPEG is then read at a fraction of its pixels.
    if (stored.isValid())
        reader.setScaledSize(stored.scaled(size_, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (!image.isNull())
        kept.pixmap = QPixmap::fromImage(image);
    return kept.pixmap;
}

QVariant OccupancyPhotoModel::data(const QModelIndex& index, int role) const
{
    // No row is there without the photos.
    const DataSet* photos = photos_;
    if (!photos || !index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const Field* description = photos->findField(QStringLiteral("DESCRIPTION"));
        return description ? photos->valueAt(index.row(), description->index()).toString()
                           : QString();
    }
    if (role == Qt::DecorationRole)
        return pictureAt(*photos, index.row());
    return {};
}

} // namespace fire
