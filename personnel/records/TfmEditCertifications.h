#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmEditCertifications;
}

namespace fire {

class RadioGroupLink;
// A certification of the member; a new one starts active.
class TfmEditCertifications : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmEditCertifications(QWidget* parent = nullptr);
    ~TfmEditCertifications() override;

protected:
    void startNewRow() override;

private:
    RadioGroupLink* status_ = nullptr;

    std::unique_ptr<Ui::TfmEditCertifications> ui;
};

} // namespace fire
