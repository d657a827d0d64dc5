#include "core/imaging/PictureBox.h"

#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QTransform>

namespace fire {

namespace {

constexpr int jpegQuality = 90;

} // namespace

PictureBox::PictureBox(QWidget* parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    item_ = scene()->addPixmap(QPixmap());
    item_->setTransformationMode(Qt::SmoothTransformation);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
}

void PictureBox::show(const QImage& image)
{
    image_ = image;
    item_->setPixmap(QPixmap::fromImage(image));
    scene()->setSceneRect(item_->boundingRect());
    fit();
}

void PictureBox::setImage(const QImage& image)
{
    show(image);
    modified_ = true;
    emit imageChanged();
}

bool PictureBox::loadData(const QByteArray& data)
{
    const QImage read = QImage::fromData(data);
    show(read);
    modified_ = false;
    return !read.isNull() || data.isEmpty();
}

QByteArray PictureBox::jpeg() const
{
    if (image_.isNull())
        return {};
    // JPEG has no transparency: what is transparent becomes white.
    QImage opaque(image_.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image_);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    opaque.save(&buffer, "JPG", jpegQuality);
    return data;
}

void PictureBox::rotate90()
{
    if (!image_.isNull())
        setImage(image_.transformed(QTransform().rotate(90)));
}

void PictureBox::flip()
{
    if (!image_.isNull())
        setImage(image_.mirrored(true, false));
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void PictureBox::fit()
{
    resetTransform();
    if (image_.isNull())
        return;
    // Larger pictures shrink to the view; smaller ones keep their size.
    const QRectF shown = item_->boundingRect();
    const qreal scale =
        std::min({1.0, viewport()->width() / shown.width(), viewport()->height() / shown.height()});
    setTransform(QTransform::fromScale(scale, scale));
}

} // namespace fire
