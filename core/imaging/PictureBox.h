#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

namespace fire {

// Shows one picture, scaled to fit, and holds it for editing.
class PictureBox : public QGraphicsView {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    // Reads any picture format the program knows; false when the data hold none.
    bool loadData(const QByteArray& bytes);
    // The picture as JPEG; empty when there is none. Raises when it cannot be written.
    QByteArray jpeg() const { return jpegOf(image_); }
    static QByteArray jpegOf(const QImage& image);
    // Pictures are stored as JPEG, whose sides hold at most 65500 pixels.
    static constexpr int MaxSide = 65500;
    // Why the picture cannot be stored; empty when it can.
    static QString whyNotStorable(const QImage& image);

    void rotate90();
    void flip();

    // The picture changed since it was loaded.
    bool isModified() const { return modified_; }

signals:
    void imageChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const QImage& image);
    void fit();

    QImage image_;
    QGraphicsPixmapItem* item_;
    bool modified_ = false;
};

} // namespace fire
