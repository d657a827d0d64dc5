#pragma once

#include "core/imaging/ImageScanner.h"

namespace fire {

// The scanners of this computer through SANE: local devices only, one grey, black and
// white or colour page per scan.
class SaneScanner : public ImageScanner {
public:
    QList<ScannerDevice> devices() override;
    QImage scan(const QString& device) override;
};

} // namespace fire
