/*
 * Keeps one image together with the pixmap item that draws it, and turns images into JPEG bytes
 * for storage. Loading and editing both go through show(), which replaces image and pixmap
 * together; loadData then clears the modified mark, while setImage sets it and emits imageChanged.
 * Rotating and flipping use setImage and so count as edits.
 */
#include "core/imaging/PictureBox.h"

#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QTransform>
#include <stdexcept>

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
    // Left to itself a scene grows with its items but does not shrink, so a smaller picture after
    // a larger one would sit off centre.
    scene()->setSceneRect(item_->boundingRect());
    fit();
}

void PictureBox::setImage(const QImage& image)
{
    show(image);
    modified_ = true;
    emit imageChanged();
}

bool PictureBox::loadData(const QByteArray& bytes)
{
    const QImage read = QImage::fromData(bytes);
    show(read);
    modified_ = false;
    // No bytes mean no picture and are fine; bytes that cannot be decoded answer false, and the
    // box is then empty too.
    return !read.isNull() || bytes.isEmpty();
}

QString PictureBox::whyNotStorable(const QImage& image)
{
    if (image.width() <= MaxSide && image.height() <= MaxSide)
        return {};
    return QStringLiteral("The picture is %1 x %2 pixels; a stored picture is at most %3 pixels "
                          "wide and %3 pixels high.")
        .arg(image.width())
        .arg(image.height())
        .arg(MaxSide);
}

QByteArray PictureBox::jpegOf(const QImage& image)
{
    if (image.isNull())
        return {};
    if (const QString why = whyNotStorable(image); !why.isEmpty())
        throw std::runtime_error(why.toStdString());
    // JPEG has no transparency: what is transparent becomes white.
    QImage opaque(image.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        throw std::runtime_error("There is not enough memory to write the picture as JPEG.");
    opaque.fill(Qt::white);
    // The painter is a temporary and ends with this statement, before save() reads the image.
    QPainter(&opaque).drawImage(0, 0, image);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!opaque.save(&buffer, "JPG", jpegQuality) || data.isEmpty())
        throw std::runtime_error("The picture could not be written as JPEG.");
    return data;
}

void PictureBox::rotate90()
{
    // Without this check an empty box would be marked as modified.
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
    // A 2000 x 1000 picture in an 800 x 600 viewport gives min(1, 0.4, 0.6) = 0.4 and is drawn 800
    // x 400. The null check above keeps the divisors from being 0.
    const qreal scale =
        std::min({1.0, viewport()->width() / shown.width(), viewport()->height() / shown.height()});
    setTransform(QTransform::fromScale(scale, scale));
}

} // namespace fire
