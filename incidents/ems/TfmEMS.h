#pragma once

#include "incidents/modules/IncidentHeader.h"
#include "incidents/modules/ModuleRecord.h"
#include "platform/data/DataSet.h"
#include "platform/spell/TVSSpell.h"

#include <memory>
#include <QDate>
#include <QDialog>
#include <QList>

namespace Ui {
class TfmEMS;
}

namespace fire {

class ArrestControls;
class Query;
class TdmEMSIncident;

// "EMS Report": one EMS patient of the incident, a new one in Mode "I", else the current
// one of the patient list. OK requires a rhythm with a cardiac arrest, then saves the
// patient with its lists in one transaction, each empty required list taking its none
// code; Cancel and every other way out drop what OK did not save. The pickers and the
// body sites store their rows when their dialogs close with OK.
class TfmEMS : public QDialog {
    Q_OBJECT

public:
    explicit TfmEMS(TdmEMSIncident& dm, QWidget* parent = nullptr);
    ~TfmEMS() override;

    IncidentHeader Header;
    // "I" to start a new patient; empty to edit the current one.
    QString Mode;
    // Shows the patient and changes nothing.
    bool ReadOnly = false;
    // The day the age is counted on: the alarm's (IncidentAge::Day), null (today) when the
    // incident has none.
    QDate AgeDay;

    DataSource dsEMSHF;
    DataSource dsEMSOF;
    DataSource dsEMSProcUsed;
    DataSource dsEMSSafety;

    void done(int result) override;

    static const QString RhythmRequired;
    static const QString RemarksTooLong;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bind();
    void connectButtons();
    void showHeader();
    void showPatientName();
    void dtpDOBExit();
    void openBodySites();
    void spellCheckRemarks();
    // The arrest controls and the name into the row, as OK copies them.
    void writeShownValues();
    void bbOKClick();

    TdmEMSIncident& dm_;
    std::unique_ptr<Ui::TfmEMS> ui;
    ModuleRecord record_;
    ArrestControls* arrest_ = nullptr;
    TVSSpell spell_;
    QList<Query*> openedCodes_;
    bool shown_ = false;
};

} // namespace fire
