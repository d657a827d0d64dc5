#pragma once

#include "platform/data/Database.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmAddressPhone;
}

class QMenuBar;

namespace fire {

class TdmAddressPhone;

// "Address and Phone Number": the address, phone numbers and e-mail address of the name
// loaded in the module. OK writes them (the record relinked through relink), Cancel drops
// every edit.
class TfmAddressPhone : public QDialog {
    Q_OBJECT

public:
    TfmAddressPhone(TdmAddressPhone& addressPhone, std::function<void(int nameId)> relink,
                    QWidget* parent = nullptr);
    ~TfmAddressPhone() override;

    QString DataBaseName = fireDatabase;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void btnOKClick();
    void btnCancelClick();
    void gbAddressClick();
    void PostOpenEdits();
    void groupLeft();

    TdmAddressPhone& dm_;
    std::function<void(int nameId)> relink_;
    std::unique_ptr<Ui::TfmAddressPhone> ui;
    QMenuBar* menu_;
    bool shown_ = false;
};

} // namespace fire
