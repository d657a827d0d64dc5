#include "FuzzTarget.h"

#include "core/imaging/PictureBox.h"

#include <QImage>
#include <stdexcept>

// A picture file opened, pasted or scanned: it is either refused with a reason or stored.
int fuzzOneInput(const QByteArray& bytes)
{
    fuzzNeedsApplication();
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return 0;
    if (!fire::PictureBox::whyNotStorable(image).isEmpty())
        return 0;
    try {
        if (fire::PictureBox::jpegOf(image).isEmpty())
            fuzzFault("a storable picture gave no JPEG");
    } catch (const std::exception& e) {
        // Memory the machine lacks is a refusal with its reason, not a lost picture.
        if (!QByteArray(e.what()).contains("memory"))
            fuzzFault(e.what());
    }
    return 0;
}
