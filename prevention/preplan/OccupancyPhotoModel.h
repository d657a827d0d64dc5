#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSize>

namespace fire {

class DataSet;

// The photographs of a photo dataset as a list of pictures with their descriptions: each
// picture decoded once, at the size it is shown, and again only when its data change.
class OccupancyPhotoModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit OccupancyPhotoModel(DataSet* photos, QObject* parent = nullptr);

    // The size the pictures are shown at; a new size decodes them again.
    void setPictureSize(const QSize& size);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Picture {
        qsizetype bytes = -1;
        size_t hash = 0;
        QPixmap pixmap;
    };
    QPixmap pictureAt(const DataSet& photos, int row) const;

    QPointer<DataSet> photos_;
    QSize size_{160, 120};
    mutable QHash<int, Picture> pictures_;
};

} // namespace fire
