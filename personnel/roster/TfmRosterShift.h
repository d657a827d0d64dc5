#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmRosterShift;
}

namespace fire {

class TdmRosterMethod;

// "Roster Shift Codes": the shift patterns in one grid. OK saves them, Cancel (and every
// other way out) drops the changes. A pattern a method follows is not deleted.
class TfmRosterShift : public QDialog {
    Q_OBJECT

public:
    explicit TfmRosterShift(TdmRosterMethod& dm, QWidget* parent = nullptr);
    ~TfmRosterShift() override;

    void bbAddClick();
    void bbDeleteClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bbOKClick();

    TdmRosterMethod& dm_;
    std::unique_ptr<Ui::TfmRosterShift> ui;
    bool shown_ = false;
};

} // namespace fire
