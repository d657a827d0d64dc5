#pragma once

#include <array>
#include <functional>
#include <memory>
#include <QFrame>

class QTimeEdit;

namespace Ui {
class TfraPersonnelInvolved;
}

namespace fire {

class TdmInvPersonnel;
class TPersonnelBrowser;

// A member of the department working on an investigation, hosted by the investigation
// editor: the person type, the member picked from the personnel register with rank and
// call number, the date assigned, and for a member at the scene (type "2") the arrival and
// departure times and the minutes spent. The editor opens the member row before making the frame;
// showing or entering the frame puts the row in edit.
class TfraPersonnelInvolved : public QFrame {
    Q_OBJECT

public:
    explicit TfraPersonnelInvolved(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfraPersonnelInvolved() override;

    // How the personnel picker runs; tests replace it.
    std::function<bool(TPersonnelBrowser&)> RunPicker;

    // The picker, started on the incident's department and alarm date; the member picked
    // is stored and shown.
    void FindPersonnel();
    // Name, call number and rank of the member row, which is put in edit.
    void ShowMember();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Arrival, departure and duration are for a member at the scene only.
    void followPersonType(const QString& type);
    struct TimeBox {
        QTimeEdit* picker;
        const char* column;
    };
    std::array<TimeBox, 2> timeBoxes() const;
    // The time pickers show the time of day of ARRIVETIME and DEPARTTIME.
    void showTimes();
    // A time typed is stored on the day the member arrived or departed: the day already
    // stored, else the date assigned, else the incident's alarm date.
    void writeTime(QTimeEdit* picker, const char* column);

    std::unique_ptr<Ui::TfraPersonnelInvolved> ui;
    TdmInvPersonnel& dm_;
};

} // namespace fire
