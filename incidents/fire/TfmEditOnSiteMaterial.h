#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditOnSiteMaterial;
}

namespace fire {

class TdmNewFireAdmin;

// "Edit On Site Material": the material and its four uses on the current ONSITEMATERIALS
// row. What was typed stays in the row whichever button closes it.
class TfmEditOnSiteMaterial : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditOnSiteMaterial(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfmEditOnSiteMaterial() override;

    DataSource dsOnSiteMat;

    void done(int result) override;

private:
    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmEditOnSiteMaterial> ui;
};

} // namespace fire
