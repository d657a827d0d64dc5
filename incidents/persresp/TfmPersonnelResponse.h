#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmPersonnelResponse;
}

namespace fire {

class TdmPersonnelResponse;

// One crew member: his number, names and rank (greyed), whether he attended, and his
// actions, which the actions picker stores at once. OK writes the attendance and any pending
// action in one transaction; when that fails the window stays open with the changes
// pending. Cancel drops whatever is pending.
class TfmPersonnelResponse : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpContext = 28;

    // Opens the current list row's crew row, its actions and the code lists it shows.
    explicit TfmPersonnelResponse(TdmPersonnelResponse& dm, QWidget* parent = nullptr);
    ~TfmPersonnelResponse() override;

    void accept() override;
    void reject() override;

    // The actions picker, run by the button beside the actions.
    void ActionsClick();

private:
    void bind();

    TdmPersonnelResponse& dm_;
    std::unique_ptr<Ui::TfmPersonnelResponse> ui;
};

} // namespace fire
