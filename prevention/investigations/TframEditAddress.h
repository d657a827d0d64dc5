#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TframEditAddress;
}

namespace fire {

class TdmInvPeople;

// The current address of a person involved, below the person's frame. Entering it puts
// the address in edit. OK saves the addresses (an unknown ZIP code is asked for, the link
// takes the ADDRESS row of the values and type), Cancel drops the changes; either hides
// the frame. A failed save shows its reason and the frame stays with the address pending.
class TframEditAddress : public QFrame {
    Q_OBJECT

public:
    explicit TframEditAddress(TdmInvPeople& dm, QWidget* parent = nullptr);
    ~TframEditAddress() override;

signals:
    // After OK or Cancel hid the frame.
    void closed();

private:
    void confirm();
    void cancel();

    std::unique_ptr<Ui::TframEditAddress> ui;
    TdmInvPeople& dm_;
};

} // namespace fire
