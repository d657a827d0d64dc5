#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TframPeopleDetail;
}

namespace fire {

class TdmInvPeople;

// The physical details of a person of an investigation, inside the person frame: height,
// weight, marks, gender, the coded descriptions with their code buttons, social security
// number and date of birth, and the button to the people recorded for the investigation
// before, shown only when there are such people.
class TframPeopleDetail : public QFrame {
    Q_OBJECT

public:
    explicit TframPeopleDetail(TdmInvPeople& dm, QWidget* parent = nullptr);
    ~TframPeopleDetail() override;

    void ShowOtherPeopleButton(bool shown);
    // The window of the investigation's earlier people, run modally.
    void OpenOtherPeople();

private:
    std::unique_ptr<Ui::TframPeopleDetail> ui;
    TdmInvPeople& dm_;
};

} // namespace fire
