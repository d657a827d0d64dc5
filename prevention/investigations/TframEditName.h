#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TframEditName;
}

namespace fire {

class TdmInvPeople;

// The name of a person involved, below the person's frame: "Unknown Name" or the name's
// parts. OK saves the person (a typed name is found or made in NAME), Cancel drops the
// changes; either hides the frame. A failed save is shown and the frame stays.
class TframEditName : public QFrame {
    Q_OBJECT

public:
    explicit TframEditName(TdmInvPeople& dm, QWidget* parent = nullptr);
    ~TframEditName() override;

signals:
    // After OK or Cancel hid the frame.
    void closed();

private:
    void confirm();
    void cancel();
    // Ticking "Unknown Name" clears the name.
    void unknownNameClicked(bool unknown);

    std::unique_ptr<Ui::TframEditName> ui;
    TdmInvPeople& dm_;
};

} // namespace fire
