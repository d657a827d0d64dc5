#pragma once

#include "platform/spell/TVSSpell.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmArsonRemarks;
}

namespace fire {

class TdmArsonInvestigation;

// "Arson Remarks Dialog": the current arson remark, kept in the cache for the arson
// window's OK. OK spell-checks the remark; Cancel drops every remark change not yet written.
class TfmArsonRemarks : public QDialog {
    Q_OBJECT

public:
    explicit TfmArsonRemarks(TdmArsonInvestigation& dm, QWidget* parent = nullptr);
    ~TfmArsonRemarks() override;

    TVSSpell VSSpell;

    void SetReadOnly(bool readOnly);

    void accept() override;
    void reject() override;

private:
    TdmArsonInvestigation& dm_;
    std::unique_ptr<Ui::TfmArsonRemarks> ui;
    bool readOnly_ = false;
};

} // namespace fire
