#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace fire {

// A scanner the system can reach.
struct ScannerDevice {
    QString name;
    QString description;
};

// Where scanned pictures come from: the scanners attached to this computer (SANE), or, in
// tests, a stand-in.
class ImageScanner {
public:
    virtual ~ImageScanner() = default;
    virtual QList<ScannerDevice> devices() = 0;
    // One page from the named device; raises with the scanner's reason when it fails.
    virtual QImage scan(const QString& device) = 0;

    // The scanner the image editor uses.
    static ImageScanner& active();
    // Installs another (nullptr: the attached scanners again); returns the one replaced.
    static ImageScanner* setActive(ImageScanner* scanner);
};

} // namespace fire
