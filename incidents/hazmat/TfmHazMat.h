#pragma once

#include "incidents/modules/ModuleRecord.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmHazMat;
}

namespace fire {

class RadioGroupLink;
class TdmHazMatIncident;
struct IncidentHeader;

// "Hazardous Materials Incident": one chemical of the incident with its actions taken,
// release factors and mitigation factors. Mode "I" starts a new chemical and "D" offers to
// delete the current one, once, when the window is first shown; an empty mode edits it.
// OK gives empty lists their default codes; every way of closing saves what is pending and
// a failed save keeps the window open; Cancel drops it first.
class TfmHazMat : public QDialog {
    Q_OBJECT

public:
    explicit TfmHazMat(TdmHazMatIncident& dm, QWidget* parent = nullptr);
    ~TfmHazMat() override;

    QString Mode;

    void SetHeader(const IncidentHeader& header);
    // Shows the chemical and saves nothing.
    void SetReadOnly(bool readOnly);
    // The user confirmed the deletion of the chemical and it was saved.
    bool DeletionSaved() const { return deletionSaved_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormActivate();
    void bind();
    void connectButtons();
    void setDataOpen(bool open);

    // "Inside/On Structure" and "Outside of Structure" share one column.
    void releasedFromClick(bool inside);
    void showReleasedFrom();
    void cbBldgsNoneClick();
    void bldgsEvacuatedChange();

    void bbOKClick();
    void bbCancelClick();
    // Posts and writes what is pending; false (its failure shown) when the save failed.
    bool Save();

    TdmHazMatIncident& dm_;
    std::unique_ptr<Ui::TfmHazMat> ui;
    ModuleRecord record_;
    bool shown_ = false;
    bool readOnly_ = false;
    bool deletionSaved_ = false;
};

} // namespace fire
