#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmCompanyduties;
}

namespace fire {

class TdmStationDuties;

// "Company Station Duties": one duty roster of a company with its header, its crew ("On
// Duty") and its duties ("Duty Performed"); finds and builds duty rosters, and opens the
// crew and duty dialogs, the duty codes, the daily duties and the individual window. It
// has no close box: it closes through OK, Cancel or Escape (as Cancel).
class TfmCompanyduties : public QDialog {
    Q_OBJECT

public:
    explicit TfmCompanyduties(TdmStationDuties& dm, QWidget* parent = nullptr);
    ~TfmCompanyduties() override;

    // Shows the window modally until it closes; unlike exec() it may be hidden meanwhile.
    int run();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void findOrBuild(bool findOnly);
    void enablePanels();
    void rereadLists();
    void bbOKClick();
    void btIndividClick();
    void btDeleteClick();
    void editCrew(bool add);
    void removeCrew();
    void editDuty(bool add);
    void removeDuty();

    TdmStationDuties& dm_;
    std::unique_ptr<Ui::TfmCompanyduties> ui;
    DataSource dsCrew;
    DataSource dsDuties;
    bool shown_ = false;
    bool closing_ = false;
};

} // namespace fire
