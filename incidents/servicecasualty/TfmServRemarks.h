#pragma once

#include "platform/data/DataSet.h"
#include "platform/spell/TVSSpell.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmServRemarks;
}

namespace fire {

class TdmNewFireAdmin;

// "Service Remarks Dialog": the remarks of the casualty shown, in the incident data
// module's cache; the casualty window saves them. OK spell-checks the current remark
// first; Cancel (and Escape or the close box) drops the remark changes.
class TfmServRemarks : public QDialog {
    Q_OBJECT

public:
    explicit TfmServRemarks(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfmServRemarks() override;

    DataSource dsServiceRemarks;
    TVSSpell VSSpell;

    void accept() override;
    void reject() override;

    // What a remark holds at most.
    static constexpr int RemarkLimit = 255;

private:
    void bbAddClick();
    void bbDeleteClick();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmServRemarks> ui;
};

} // namespace fire
