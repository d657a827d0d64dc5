#pragma once

#include "platform/data/Query.h"

#include <memory>
#include <QDialog>
#include <QStandardItemModel>
#include <QStringList>

class QHeaderView;

namespace Ui {
class TfmSearchCompany;
}

namespace fire {

// The company pop-up: a header "FDID" / "Company Name" over the department box and the
// list of its companies; sizing a header section moves and sizes the box and the list.
class TfmSearchCompany : public QDialog {
    Q_OBJECT

public:
    explicit TfmSearchCompany(QWidget* parent = nullptr);
    ~TfmSearchCompany() override;

    // COMPANY rows of one department.
    Query quCompany;
    // FD, to tell a known department.
    Query quFD;

    void SetFDID(const QString& fdid) { fdid_ = fdid; }
    const QString& ChosenFDID() const { return fdid_; }
    const QString& ChosenCompanyID() const { return companyId_; }
    QHeaderView* Header() const { return header_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FillList();
    // A department FD lacks is asked for through the department picker.
    void ValidateFDID();
    void LeaveFDID();
    void EnterInFDID();
    void Choose();
    void ArrangeToSections();

    std::unique_ptr<Ui::TfmSearchCompany> ui;
    QStandardItemModel headerModel_;
    QHeaderView* header_;
    QStringList companyIds_;
    QString fdid_;
    QString companyId_;
    bool shown_ = false;
    bool picking_ = false;
    bool choosing_ = false;
};

} // namespace fire
