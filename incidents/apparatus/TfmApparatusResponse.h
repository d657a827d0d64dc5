#pragma once

#include "incidents/persresp/TPersRespForm.h"

#include <memory>
#include <QDate>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmApparatusResponse;
}

namespace fire {

class DateTimePairLink;
class Query;
class TdmApparatusResponse;

// "Apparatus Response": one apparatus of the incident with its use, its five times, its
// actions, its remarks and its crew count. Works on the data module's current apparatus row;
// OK checks the times against the incident's and each other, then writes the row and its
// actions in one transaction.
class TfmApparatusResponse : public QDialog {
    Q_OBJECT

public:
    TfmApparatusResponse(TdmApparatusResponse& dm, QWidget* parent = nullptr);
    ~TfmApparatusResponse() override;

    QString FDID;
    QString Shift;
    QDate SelectedDate;
    // Shows the row and changes nothing.
    bool ReadOnly = false;

    // The reference date-time of the shift date: the incident's dispatch, else its alarm.
    const QDateTime& ReferenceDate() const { return reference_; }
    void reject() override;
    // The duty day the personnel picker lists, from the dispatch time shown (else the
    // alarm's).
    QDateTime ShiftDate() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bbOKClick();
    void bbCancelClick();
    void sbActionsClick();
    void btPersonnelResponseClick();

    // The eight checks of the times; false after the first failure was shown.
    bool CheckTimes();
    // The typed times and the use group into the row, in edit only where they differ.
    void WriteControls();
    // Posts and writes the row and its actions in one transaction; false when it failed
    // (shown), every change pending.
    bool SavePending();
    void ShowRow();
    // Hands the crew launcher the current apparatus and the shift date.
    void PrepareCrew();
    void RecountCrew();
    void CancelPending();
    void SetRowField(const char* name, const QVariant& value);

    std::unique_ptr<Ui::TfmApparatusResponse> ui;
    TdmApparatusResponse& dm_;
    // Made once the form is set up; children of their date pickers.
    DateTimePairLink* alarm_ = nullptr;
    DateTimePairLink* dispatch_ = nullptr;
    DateTimePairLink* enroute_ = nullptr;
    DateTimePairLink* arrival_ = nullptr;
    DateTimePairLink* clear_ = nullptr;
    QList<Query*> openedCodes_;
    TPersRespForm PersRespForm;
    QDateTime reference_;
    bool shown_ = false;
};

} // namespace fire
