#pragma once

#include "core/app/TUserPref.h"
#include "core/codes/TCodeBrowser.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/DataSet.h"
#include "platform/spell/TVSSpell.h"
#include "services/equipment/TEquipmentLocationForm.h"
#include "services/equipmentwindows/EquipmentDetailDialogKind.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEquipmentDetail;
}

namespace fire {

class EquipmentDetailModule;
class Query;

// One detail record of an equipment item (a hose test or move, an apparatus test or
// rebuild, an inventory maintenance), added or edited in a detail module the main window
// has filled with the item. OK stores a record that holds something and closes; when the
// database refuses it the dialog stays open with the record and the error. Cancel writes
// nothing.
class TfmEquipmentDetail : public QDialog {
    Q_OBJECT

public:
    TfmEquipmentDetail(const EquipmentDetailDialogKind& kind, EquipmentDetailModule& module,
                       QWidget* parent = nullptr);
    ~TfmEquipmentDetail() override;

    // True when opened to add a record; false to edit the module's DetailId.
    bool AddNew = false;

    Query& Record() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bbOKClick();
    void PerformerClick();
    void CodeClick();
    void MovedToClick();
    void ShowName();
    void DropRecord();
    void RefreshMainWindow();

    const EquipmentDetailDialogKind& kind_;
    EquipmentDetailModule& module_;
    std::unique_ptr<Ui::TfmEquipmentDetail> ui;
    DataSource source_;
    TVSSpell spell_;
    TCodeBrowser codeBrowser_;
    TUserPref userPref_;
    TPersonnelBrowser personnel_;
    TEquipmentLocationForm locationForm_;
    bool shown_ = false;
};

} // namespace fire
