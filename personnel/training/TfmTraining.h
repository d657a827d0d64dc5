#pragma once

#include "personnel/training/TTrainingSearchForm.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

class QShowEvent;

namespace Ui {
class TfmTraining;
}

namespace fire {

class DataSet;
class TdmFireTraining;

// "Fire Training": finds, creates, edits and deletes training courses with their companies,
// outside trainers, details and attendance; every action goes into the training audit trail.
// It runs company based ("1"), center based ("2") or over all training (anything else).
class TfmTraining : public QDialog {
    Q_OBJECT
public:
    explicit TfmTraining(TdmFireTraining& dm, QWidget* parent = nullptr);
    ~TfmTraining() override;

    // The department new companies of a course belong to.
    void SetFDID(const QString& fdid);
    // Sets the caption and the training types offered.
    void SetFormType(const QString& formType);
    const QString& FormType() const { return formType_; }
    const QString& ReportFolder() const { return reportFolder_; }
    // The training types the type list offers, by the form type.
    Query tqTrainingTypes;

    void FindClick();
    void InsertClick();
    void OkClick();
    void CancelClick();
    void ApplyClick();
    void DeleteClick();
    void InsertCompanyClick();
    void DeleteCompanyClick();
    void CompanySearch(int row);
    void InsertTrainerClick();
    void EditTrainerClick();
    void DeleteTrainerClick();
    void InsertDetailClick();
    void EditDetailClick();
    void DeleteDetailClick();
    void InsertAttendanceClick();
    void EditAttendanceClick();
    void DeleteAttendanceClick();
    void RemarksClick();
    void AuditTrailClick();
    // Leaving the company or trainer panel writes the lists, for a user who may change them.
    void ListsPanelLeft();

    // The course and its lists written unless the course is blank, which drops them all.
    void Save();
    // The audit row of an action on the current course, for the window's user.
    void AuditTrailStamp(const QString& action);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool mayChange(bool tellUser = true) const;
    void enablePanels();
    void runCodeBrowser(const QString& title, Query& codes);
    void deleteRow(Query& list, const QString& question, const QString& action);
    template <typename Dialog> void runRowDialog(bool insert, const QString& action);
    void listPanelLeft();
    void FormShow();

    std::unique_ptr<Ui::TfmTraining> ui;
    TdmFireTraining& dm_;
    QString fdid_;
    QString formType_;
    QString reportFolder_;
    int userId_ = 0;
    TTrainingSearchForm search_;
    bool shown_ = false;
    bool closing_ = false;
};

} // namespace fire
