#pragma once

#include <memory>
#include <QDate>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmRosterMethod;
}

namespace fire {

class TdmRosterMethod;

// "Rostering Method": a department's shift pattern, the day and daily start time it counts
// from, and its default transfer reasons. The caller sets FDID, shows the window and reads
// the results, which are filled however it closes.
class TfmRosterMethod : public QDialog {
    Q_OBJECT

public:
    explicit TfmRosterMethod(TdmRosterMethod& dm, QWidget* parent = nullptr);
    ~TfmRosterMethod() override;

    QString FDID;
    QString ShiftDescription;
    QString ShiftCodes;
    QDate StartDate;

    // Leaving the time: an invalid time is refused and cleared.
    void meStartTimeExit();
    // Leaving the date: an invalid or empty time becomes midnight.
    void dtpStartDateExit();
    void bbEditShiftClick();
    void bbEditTransferClick();
    void bbOKClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void CheckDepartment();
    void ShowShiftCodes();
    void FillResults();

    TdmRosterMethod& dm_;
    std::unique_ptr<Ui::TfmRosterMethod> ui;
    bool shown_ = false;
    bool leaving_ = false;
};

} // namespace fire
