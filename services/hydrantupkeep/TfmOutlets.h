#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmOutlets;
}

namespace fire {

class PendingEditsGuard;

// "Hydrant Outlets": the list of outlet sizes in one editable grid. Changes wait for OK (or a
// double click on the grid); Cancel drops them, and any other way out asks. A size that
// outlets use cannot be deleted.
class TfmOutlets : public QDialog {
    Q_OBJECT

public:
    explicit TfmOutlets(QWidget* parent = nullptr);
    ~TfmOutlets() override;

    Query tqOutletTypes;
    UpdateSql usqlOutletTypes;
    DataSource dsOutletTypes;
    Query tqUnits;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bbAddSizeClick();
    void bbDeleteSizeClick();
    void bbOKClick();
    // Writes every pending change in one transaction; false when it failed (shown).
    bool Save();
    void Drop();
    bool Pending() const;
    // Outlets of some hydrant use the size.
    static bool SizeInUse(int outletTypeId);

    std::unique_ptr<Ui::TfmOutlets> ui;
    PendingEditsGuard* guard_;
    bool shown_ = false;
};

} // namespace fire
