#pragma once

#include <memory>
#include <QDate>
#include <QDialog>

namespace Ui {
class Tstationdutylocator;
}

namespace fire {

class TdmStationDuties;

// "Duty Build and Locate": finds a company's duty roster of a day and shift, or builds it.
// The caller sets the properties, shows the dialog and reads them back, with dutyrosterid
// naming the duty roster found or built (0 for none).
class Tstationdutylocator : public QDialog {
    Q_OBJECT

public:
    explicit Tstationdutylocator(TdmStationDuties& dm, QWidget* parent = nullptr);
    ~Tstationdutylocator() override;

    // Null: today.
    QDate dutydate;
    QString companyid;
    QString FDID;
    QString shift;
    bool findonly = false;
    bool userostering = false;
    int dutyrosterid = 0;

    // What the controls hold goes back into the properties, however the dialog closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString rosterShift();
    void useRosterToggled(bool checked);
    // Checks "Use Roster" when the company has a personnel roster with a shift that day.
    void rosterTest();
    void sbCompanyClick();
    void bbOKClick();
    // Finds, or builds, the duty roster of the controls; false when nothing was found.
    bool locateOrBuild(bool build);

    TdmStationDuties& dm_;
    std::unique_ptr<Ui::Tstationdutylocator> ui;
    bool shown_ = false;
};

} // namespace fire
