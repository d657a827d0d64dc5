#pragma once

#include "platform/data/DataSet.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmEMSBodySiteDlg;
}

namespace fire {

class TdmEMSIncident;

// "Body Site of Injury Dialog": the body sites of the patient with their injury types. OK
// checks that each row pairs a site with a type before anything is written, then writes
// the rows at once (the patient first when it is new); Cancel drops what was typed.
class TfmEMSBodySiteDlg : public QDialog {
    Q_OBJECT

public:
    explicit TfmEMSBodySiteDlg(TdmEMSIncident& dm, QWidget* parent = nullptr);
    ~TfmEMSBodySiteDlg() override;

    // Writes the checked rows; false (shown) when the write failed, everything pending.
    std::function<bool()> WriteRows;

    // The message of the first row that does not pair a site with a type; empty when all do.
    static QString PairingError(const DataSet& sites);

    void done(int result) override;

private:
    void bbOKClick();

    TdmEMSIncident& dm_;
    std::unique_ptr<Ui::TfmEMSBodySiteDlg> ui;
    DataSource dsBodySite;
};

} // namespace fire
