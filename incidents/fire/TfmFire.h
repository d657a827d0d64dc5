#pragma once

#include "core/codes/TCodeHandler.h"
#include "incidents/fire/FireRecord.h"
#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace Ui {
class TfmFire;
}

namespace fire {

class Query;
class RadioGroupLink;
class TdmNewFireAdmin;
class TSelectMultiCodes;

// "Fire Specific Information": the fire module of the current exposure (sections B to H)
// over the fire datasets of the incident data module. OK checks the ignition and property
// entries and saves in every case; it closes only when the checks passed. Every way of
// closing saves what is pending; Cancel drops it first.
class TfmFire : public QDialog {
    Q_OBJECT

public:
    explicit TfmFire(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfmFire() override;

    // Opens the window modally over owner for the incident current in the data module.
    static void Show(TdmNewFireAdmin& dm, QWidget* owner);

    DataSource dsEquipInv;
    DataSource dsMobile;
    DataSource dsOnSiteMat;
    DataSource dsSuppression;
    DataSource dsHumanFactors;
    DataSource dsFactContIgn;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void bind();
    void bindLists();
    // A size that shows the pages whole where the screen allows, scrolling them otherwise.
    void fitToScreen();
    void connectButtons();
    // Opens or closes the code lists the window and its dialogs read.
    void setCodeLists(bool open);

    // Property details: each writes only while the fire row is edited or inserted.
    void cbNoResidentialClick();
    void residentialChange();
    void cbNoBuildingsClick();
    void buildingsChange();
    void cbNoAcresClick();
    void acresChange();
    void cbBelowOneAcreClick();
    void applyPropertyRules();
    // "No Residential" and "No Buildings": ticked, the count is 0 and the flag 1.
    void noneBoxClick(QCheckBox* box, const char* count, const char* flag);
    // A count of exactly "0" ticks its box, anything else unticks it.
    void countChange(QLineEdit* count, QCheckBox* box);

    void cbConfinedClick();
    void bbClearAgeSexClick();
    void updateClearAgeSex();
    bool checkEquipmentYear();
    void updateMobileButton();
    void bbMobilePropertyClick();
    void editOnSiteMaterial();

    // The six checks of OK in order; the first failure is shown and ends them.
    bool checksPassed();
    void bbOKClick();
    void bbCancelClick();
    void bbDeleteClick();
    // Posts and writes what is pending; false (its failure shown) when the save failed.
    bool SaveFire();
    void editRecord(DataSet& dataSet);

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmFire> ui;
    FireRecord record_;
    std::unique_ptr<TCodeHandler> codeHandler_;
    RadioGroupLink* sexLink_ = nullptr;
    RadioGroupLink* mobileLink_ = nullptr;
    bool shown_ = false;
    bool closing_ = false;
};

} // namespace fire
