#pragma once

#include "core/codes/TfmFireCodeTransfer.h"

namespace fire {

// "Import Fire Codes Dialog": files every line of an exchange file under its heading.
class TfmImportCodes : public TfmFireCodeTransfer {
    Q_OBJECT

public:
    explicit TfmImportCodes(QWidget* parent = nullptr);

protected:
    QString ChooseFile() override;
    bool Transfer(const QString& fileName) override;
};

} // namespace fire
