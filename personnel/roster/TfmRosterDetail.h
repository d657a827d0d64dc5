#pragma once

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmRosterDetail;
}

namespace fire {

class TdmRoster;

// "Edit Roster Detail": the current member of the open roster, absent with a reason,
// transferred out to another company of the day, with notes; "&Clear Transfers" undoes the
// member's transfers. OK saves the roster; every other way out drops its changes.
class TfmRosterDetail : public QDialog {
    Q_OBJECT

public:
    explicit TfmRosterDetail(TdmRoster& dm, QWidget* parent = nullptr);
    ~TfmRosterDetail() override;

    void done(int result) override;

    // Where the company search opens: the field's screen position, 7 pixels right and 63
    // down.
    QPoint CompanySearchPosition() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillFromMember();
    void showClearTransfers();
    void openReasons(const QString& selected);
    void closeReasons();
    void cbAbsentClick(bool checked);
    void edTransferToExit();
    void sbTransferToClick();
    void prepareTransferOut(const QString& fdid, const QString& company);
    void dblcReasonChange();
    void bbOKClick();
    void bbClearTransfersClick();

    TdmRoster& dm_;
    std::unique_ptr<Ui::TfmRosterDetail> ui;
    int employeeId_ = 0;
    QString reason_;
    // What OK writes as "Transfer To": the member's, or the target of a prepared transfer.
    QString transferTo_;
    bool cancelled_ = false;
    bool shown_ = false;
};

} // namespace fire
