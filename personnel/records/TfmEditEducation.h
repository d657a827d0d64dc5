#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmEditEducation;
}

namespace fire {

// A degree or course of the member.
class TfmEditEducation : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmEditEducation(QWidget* parent = nullptr);
    ~TfmEditEducation() override;

private:
    std::unique_ptr<Ui::TfmEditEducation> ui;
};

} // namespace fire
