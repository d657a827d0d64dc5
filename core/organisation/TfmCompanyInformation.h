#pragma once

#include "platform/ui/RequiredFields.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmCompanyInformation;
}

namespace fire {

class TdmDepartments;

// "Station Information": the current station of the department window. OK writes it, once
// it has its Station Id; Cancel, Escape and the close box drop its change (a new station
// goes away).
class TfmCompanyInformation : public QDialog {
    Q_OBJECT

public:
    explicit TfmCompanyInformation(TdmDepartments& dm, QWidget* parent = nullptr);
    ~TfmCompanyInformation() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bbOKClick();

    TdmDepartments& dm_;
    std::unique_ptr<Ui::TfmCompanyInformation> ui;
    RequiredFields required_;
};

} // namespace fire
