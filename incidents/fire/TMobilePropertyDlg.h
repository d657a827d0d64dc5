#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TMobilePropertyDlg;
}

namespace fire {

class TCodeHandler;
class TdmNewFireAdmin;

// "H2 - Mobile Property Type & Make": the vehicle of the fire, on the current
// MOBILEPROPERTY row. OK and Cancel only close it; what was typed stays in the row and is
// saved with the fire window.
class TMobilePropertyDlg : public QDialog {
    Q_OBJECT

public:
    TMobilePropertyDlg(TdmNewFireAdmin& dm, TCodeHandler& codes, QWidget* parent = nullptr);
    ~TMobilePropertyDlg() override;

    DataSource dsMobile;

    void done(int result) override;

private:
    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TMobilePropertyDlg> ui;
};

} // namespace fire
