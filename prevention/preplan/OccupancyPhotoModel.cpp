#include "prevention/preplan/OccupancyPhotoModel.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QBuffer>
#include <QImageReader>

namespace fire {

OccupancyPhotoModel::OccupancyPhotoModel(DataSet* photos, QObject* parent)
    : QAbstractListModel(parent), photos_(photos)
{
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
    pictures_.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

int OccupancyPhotoModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !photos_ || !photos_->isOpen())
        return 0;
    return photos_->recordCount();
}

QPixmap OccupancyPhotoModel::pictureAt(int row) const
{
    const Field* key = photos_->findField(QStringLiteral("PHOTO_ID"));
    const Field* picture = photos_->findField(QStringLiteral("DIAGRAM"));
    if (!key || !picture)
        return {};
    const int id = photos_->valueAt(row, key->index()).toInt();
    const QByteArray data = photos_->valueAt(row, picture->index()).toByteArray();
    const uint hash = qHash(data);
    Picture& kept = pictures_[id];
    if (kept.bytes == data.size() && kept.hash == hash)
        return kept.pixmap;
    kept.bytes = data.size();
    kept.hash = hash;
    kept.pixmap = QPixmap();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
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
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const Field* description = photos_->findField(QStringLiteral("DESCRIPTION"));
        return description ? photos_->valueAt(index.row(), description->index()).toString()
                           : QString();
    }
    if (role == Qt::DecorationRole)
        return pictureAt(index.row());
    return {};
}

} // namespace fire
