#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditSecurityItems;
}

namespace fire {

class TdmOrvaneSecurity;

// "Edit Security Items": the permissions of one account for the items of one module. OK
// stores them (the window stays open when that fails); Cancel drops the edits.
class TfmEditSecurityItems : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditSecurityItems(TdmOrvaneSecurity& dm, QWidget* parent = nullptr);
    ~TfmEditSecurityItems() override;

    void reject() override;

private:
    void bbOKClick();

    TdmOrvaneSecurity& dm_;
    std::unique_ptr<Ui::TfmEditSecurityItems> ui;
};

} // namespace fire
