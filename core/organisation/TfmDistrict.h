#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmDistrict;
}

namespace fire {

class PendingEditsGuard;

// "District Maintenace": the districts of every department in one editable grid, with the
// department and the chief picked from their cells. Changes wait for OK; Cancel drops them,
// and any other way out asks.
class TfmDistrict : public QDialog {
    Q_OBJECT

public:
    explicit TfmDistrict(QWidget* parent = nullptr);
    ~TfmDistrict() override;

    Query tqDistrict;
    UpdateSql usqlDistrict;
    DataSource dsDistrict;
    Query tqFD;
    Query tqPersonnel;

    const QString& ChosenFDID() const { return fdid_; }
    int ChosenDistrictID() const { return districtId_; }
    const QString& ChosenDistrict() const { return district_; }

    // The cell buttons: the department picker for the FDID, the personnel picker for the
    // chief, on the row given.
    void FDIDButtonClick(int row);
    void ChiefButtonClick(int row);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bbAddDistrictClick();
    void bbDeleteDistrictClick();
    void bbOKClick();
    void bbCancelClick();
    // Writes every pending change in one transaction; false when it failed (shown).
    bool Save();
    void Drop();
    // Entering the FDID cell of a row without a department fills it.
    void EnterFDIDCell();
    QString PickedDepartment();

    std::unique_ptr<Ui::TfmDistrict> ui;
    PendingEditsGuard* guard_;
    QString fdid_;
    int districtId_ = 0;
    QString district_;
    bool shown_ = false;
};

} // namespace fire
