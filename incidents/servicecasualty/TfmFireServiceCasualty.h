#pragma once

#include "core/personnelpicker/TPersonnelBrowser.h"
#include "incidents/modules/ModuleRecord.h"
#include "platform/data/DataSet.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmFireServiceCasualty;
}

namespace fire {

class Query;
class TdmNewFireAdmin;

// "Fire Service Casualty": one member of the department injured or killed at the current
// exposure, over the service casualty datasets of the incident data module: the casualty
// current in the list, or, with Mode "I", a new one for the member picked when the window
// is first shown. OK requires a severity; every way out saves what is pending in one
// transaction, and a failed save keeps the window open with everything pending.
class TfmFireServiceCasualty : public QDialog {
    Q_OBJECT

public:
    explicit TfmFireServiceCasualty(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfmFireServiceCasualty() override;

    // "I": start a new casualty when first shown; empty: show the list's current one.
    QString Mode;
    TPersonnelBrowser PersonnelBrowser1;
    // Runs the picker; true on OK. The picker's own Execute unless replaced (tests answer
    // the picker here).
    std::function<bool(TPersonnelBrowser&)> RunPicker;
    DataSource dsServPersonnel;

    // Saves what is pending, picks a member and starts a casualty for him.
    void Add();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bind();
    void connectButtons();
    void showCasualty();
    void updateEquipmentButton();
    // Starts a casualty for the member of the personnel key; false when he is not found.
    bool startCasualty(const QString& personnelKey);

    void bbOKClick();
    void bbCancelClick();
    void bbDeleteClick();
    void bbCasualtyRemarksClick();
    void bbEquipmentFailureClick();
    // Posts and writes what is pending; false (its failure shown) when the save failed.
    bool SaveCasualty();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmFireServiceCasualty> ui;
    ModuleRecord record_;
    // The code lists this window opened, closed again when it closes.
    QList<Query*> openedCodes_;
    bool shown_ = false;
};

} // namespace fire
