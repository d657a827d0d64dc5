#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditAddress;
}

namespace fire {

class TdmInvPersonnel;

// "Edit Address": the current address of another person assigned to an investigation;
// city and state follow the ZIP code. OK saves the address (an unknown ZIP code is asked
// for, the link takes the ADDRESS row of the values and type); a failed save is shown and
// the dialog stays. Cancel drops the address's changes.
class TfmEditAddress : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditAddress(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfmEditAddress() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmEditAddress> ui;
    TdmInvPersonnel& dm_;
};

} // namespace fire
