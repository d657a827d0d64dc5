#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmYearlyPhysical;
}

namespace fire {

// A yearly physical of the member.
class TfmYearlyPhysical : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmYearlyPhysical(QWidget* parent = nullptr);
    ~TfmYearlyPhysical() override;

private:
    std::unique_ptr<Ui::TfmYearlyPhysical> ui;
};

} // namespace fire
