#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TframPeopleRemarks;
}

namespace fire {

class TdmInvPeople;

// One remark about a person of an investigation: its type and its text. The editor opens
// the remark before it makes the frame.
class TframPeopleRemarks : public QFrame {
    Q_OBJECT

public:
    explicit TframPeopleRemarks(TdmInvPeople& dm, QWidget* parent = nullptr);
    ~TframPeopleRemarks() override;

private:
    // The code picker of the remark types, for maintaining them; the remark's type is chosen
    // in the list.
    void maintainRemarkTypes();

    std::unique_ptr<Ui::TframPeopleRemarks> ui;
    TdmInvPeople& dm_;
};

} // namespace fire
