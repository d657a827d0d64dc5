#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditOtherInvPhone;
}

namespace fire {

class TdmInvPersonnel;

// "Edit Phone Number": the current phone of another person assigned to an investigation.
// OK saves the phone (the link takes the PHONE_NUMBER row of the values and type); a
// failed save is shown and the dialog stays. Cancel drops the phone's changes.
class TfmEditOtherInvPhone : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditOtherInvPhone(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfmEditOtherInvPhone() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmEditOtherInvPhone> ui;
    TdmInvPersonnel& dm_;
};

} // namespace fire
