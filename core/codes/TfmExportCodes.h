#pragma once

#include "core/codes/TfmFireCodeTransfer.h"

namespace fire {

// "Export Fire Codes Dialog": every code of every heading into the exchange file.
class TfmExportCodes : public TfmFireCodeTransfer {
    Q_OBJECT

public:
    explicit TfmExportCodes(QWidget* parent = nullptr);

protected:
    QString ChooseFile() override;
    bool Transfer(const QString& fileName) override;
};

} // namespace fire
