#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmDutyCode;
}

namespace fire {

class TdmStationDuties;

// "Duty Codes Maintenance": the duty codes with their start days and frequencies, edited in
// a grid whose every change of row, Apply and OK write at once; also the code picker of the
// duty dialogs, answering the current row's code on OK.
class TfmDutyCode : public QDialog {
    Q_OBJECT

public:
    explicit TfmDutyCode(TdmStationDuties& dm, QWidget* parent = nullptr);
    ~TfmDutyCode() override;

    // The code of the row current when OK was pressed; empty when there was none.
    QString SelectedCode;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sbAddClick();
    void sbDeleteClick();
    void bbOKClick();
    // Posts an open edit and writes the pending codes.
    void saveCodes();
    void closeData();

    TdmStationDuties& dm_;
    std::unique_ptr<Ui::TfmDutyCode> ui;
    DataSource dsDutyCodes;
    bool shown_ = false;
    bool saving_ = false;
};

} // namespace fire
