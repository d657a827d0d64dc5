#pragma once

#include "platform/data/DataSet.h"
#include "platform/ui/ShownRow.h"

#include <memory>
#include <QDate>
#include <QDialog>

namespace Ui {
class TfmIndividualDuties;
}

namespace fire {

class TdmStationDuties;

// "Individual Station Duties": the duties of one member on the duty roster the company
// window shows. The member is the one the employee line shows, picked or typed; his list
// stays empty until there is one, and every duty added here is his.
class TfmIndividualDuties : public QDialog {
    Q_OBJECT

public:
    explicit TfmIndividualDuties(TdmStationDuties& dm, QWidget* parent = nullptr);
    ~TfmIndividualDuties() override;

    // The duty roster the window opens on; before it is shown.
    void SetDutyRoster(QDate day, const QString& companyId, const QString& shift,
                       const QString& fdid);
    // The member whose duties are listed, 0 for none.
    int PersonId() const { return personId_; }

    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choosePerson(int personId);
    // No member listed; the employee box keeps the number given.
    void clearPerson(const QString& number);
    void sbEmployeeClick();
    void edEmployeeExit();
    void findOrBuild(bool findOnly);
    void btDeleteClick();
    void closeSaving();
    void editDuty(bool add);
    void deleteDuty();
    void rereadList(int dutyId);

    TdmStationDuties& dm_;
    std::unique_ptr<Ui::TfmIndividualDuties> ui;
    DataSource dsIndividual;
    // The employee line: the member's number, call number and names as shown.
    ShownRow employee_;
    QDate day_;
    QString companyId_;
    QString shift_;
    QString fdid_;
    int personId_ = 0;
    QString personnelNo_;
    bool shown_ = false;
};

} // namespace fire
