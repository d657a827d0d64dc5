/*
 * Lists scanners and reads pages through the SANE C library. devices() and scan() each open their
 * own SaneSession, so SANE is started and ended within the call. A scan opens the device, starts
 * it, asks for the picture's parameters, reads bytes until the end and cancels; toImage then turns
 * the raw lines into a QImage. A failed scan leaves as std::runtime_error, while a failed listing
 * gives an empty list.
 */
#include "core/imaging/SaneScanner.h"

#include <cstring>
#include <sane/sane.h>
#include <stdexcept>
#include <vector>

namespace fire {

namespace {

// sane_init and sane_exit around one use, so no backend stays loaded between scans.
class SaneSession {
public:
    SaneSession() { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession()
    {
        // sane_exit may follow only a sane_init that succeeded.
        if (ok_)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

[[noreturn]] void fail(const char* what, SANE_Status status)
{
    throw std::runtime_error(std::string(what) + ": " + sane_strstatus(status));
}

QImage toImage(const SANE_Parameters& p, const std::vector<unsigned char>& data)
{
    // SANE reports -1 lines when the height is not known beforehand; it then follows from the
    // data: 250000 bytes at 2500 a line make 100 lines, and an incomplete last line is dropped.
    const int lines = p.lines > 0 ? p.lines : int(data.size() / size_t(p.bytes_per_line));
    if (p.pixels_per_line <= 0 || lines <= 0)
        throw std::runtime_error("The scanner sent no picture.");
    if (p.depth == 8 && (p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB)) {
        const QImage::Format format =
            p.format == SANE_FRAME_RGB ? QImage::Format_RGB888 : QImage::Format_Grayscale8;
        QImage image(p.pixels_per_line, lines, format);
        const int bytes = p.format == SANE_FRAME_RGB ? p.pixels_per_line * 3 : p.pixels_per_line;
        // Copied row by row because the two sides pad their rows differently: QImage aligns to 4
        // bytes, so 101 RGB pixels are 303 bytes in a row of 304.
        for (int y = 0; y < lines; ++y)
            std::memcpy(image.scanLine(y), data.data() + size_t(y) * size_t(p.bytes_per_line),
                        size_t(bytes));
        return image;
    }
    if (p.depth == 1 && p.format == SANE_FRAME_GRAY) {
        // SANE's black and white: a set bit is black.
        QImage image(p.pixels_per_line, lines, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // With white at index 0 and black at 1 the bits are copied as they are. Eight pixels share
        // a byte, rounded up: 101 pixels take 13 bytes.
        for (int y = 0; y < lines; ++y)
            std::memcpy(image.scanLine(y), data.data() + size_t(y) * size_t(p.bytes_per_line),
                        size_t((p.pixels_per_line + 7) / 8));
        return image;
    }
    throw std::runtime_error("The scanner sends its pictures in a form this editor cannot read.");
}

} // namespace

QList<ScannerDevice> SaneScanner::devices()
{
    SaneSession session;
    QList<ScannerDevice> found;
    const SANE_Device** list = nullptr;
    if (!session.ok() || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
        return found;
    // The list ends with a null pointer and belongs to SANE, so its strings are copied before the
    // session ends.
    for (int i = 0; list[i]; ++i)
        found.append({QString::fromLocal8Bit(list[i]->name),
                      QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(list[i]->vendor),
                                                  QString::fromLocal8Bit(list[i]->model))});
    return found;
}

QImage SaneScanner::scan(const QString& device)
{
    // Declared before closer, so that on every way out the device is closed first and SANE ended
    // after it.
    SaneSession session;
    if (!session.ok())
        throw std::runtime_error("The scanner software could not be started.");
    SANE_Handle handle = nullptr;
    const QByteArray name = device.toLocal8Bit();
    if (SANE_Status status = sane_open(name.constData(), &handle); status != SANE_STATUS_GOOD)
        fail("The scanner could not be opened", status);
    struct Closer {
        SANE_Handle handle;
        ~Closer() { sane_close(handle); }
    } closer{handle};

    if (SANE_Status status = sane_start(handle); status != SANE_STATUS_GOOD)
        fail("The scan could not be started", status);
    SANE_Parameters parameters{};
    // Asked after sane_start, when the values are exact; before it they are an estimate.
    if (SANE_Status status = sane_get_parameters(handle, &parameters); status != SANE_STATUS_GOOD)
        fail("The scanner did not describe its picture", status);
    // More frames to come mean a picture sent in parts, such as one pass per colour; the loop
    // below reads a single frame.
    if (!parameters.last_frame) {
        sane_cancel(handle);
        throw std::runtime_error(
            "The scanner sends its pictures in a form this editor cannot read.");
    }
    std::vector<unsigned char> data;
    std::vector<unsigned char> chunk(64 * 1024);
    for (;;) {
        SANE_Int read = 0;
        const SANE_Status status = sane_read(handle, chunk.data(), SANE_Int(chunk.size()), &read);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD) {
            sane_cancel(handle);
            fail("The scan failed", status);
        }
        // A read may deliver less than the chunk holds; what lies beyond its count is left from
        // earlier reads.
        data.insert(data.end(), chunk.begin(), chunk.begin() + read);
    }
    // SANE wants this after a complete scan too, not just to break one off.
    sane_cancel(handle);
    return toImage(parameters, data);
}

} // namespace fire
