#pragma once

#include "incidents/modules/ModuleRecord.h"

#include <memory>
#include <QDialog>

class QLineEdit;
class QWidget;

namespace Ui {
class TfmWildLand;
}

namespace fire {

class RadioGroupLink;
class TdmNewFireAdmin;
class TdmWildLand;
class WildlandPropertyPanels;

// "WildLand Fire Incident": the wildland fire module of the current exposure on the wildland
// data module. OK saves only when its checks pass; the close box saves without them; Cancel
// drops what is pending; Delete removes the record at once. Picked lists are stored when the
// picker closes.
class TfmWildLand : public QDialog {
    Q_OBJECT

public:
    explicit TfmWildLand(TdmWildLand& wildland, QWidget* parent = nullptr);
    ~TfmWildLand() override;

    // Opens the window modally over owner for the incident current in the data modules.
    static void Show(TdmWildLand& wildland, QWidget* owner);

    // The location is given by latitude and longitude, or by the whole township set.
    bool LocationGiven() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void bind();
    void bindLists();
    void connectButtons();
    void setCodeLists(bool open);

    // Date of birth left: the age on the alarm's day, and the age edit locked while the date
    // gives one.
    void dobExit();
    void showAgeLock();
    // Person responsible left: only a known person ("1") has a gender, age and birth date.
    void responsiblePersonExit();
    void showPersonLock(bool known);
    // The federal agency is open to a federal owner among the property rows; emptying a
    // code is left to the user's own changes, never to an opening.
    void federalAgencyRule(bool mayEmpty);

    // The checks of OK in order; the first failure is shown and ends them.
    bool checksPassed();
    void bbOKClick();
    void bbCancelClick();
    void bbDeleteClick();
    // Posts and writes what is pending in one transaction; false (shown) when it failed.
    bool SaveWildland();

    TdmWildLand& wl_;
    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmWildLand> ui;
    ModuleRecord record_;
    WildlandPropertyPanels* property_ = nullptr;
    RadioGroupLink* genderLink_ = nullptr;
    RadioGroupLink* northSouthLink_ = nullptr;
    RadioGroupLink* eastWestLink_ = nullptr;
    bool shown_ = false;
    bool closeBox_ = false;
    bool finished_ = false;
};

} // namespace fire
