#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TfraPersonneRemarks;
}

namespace fire {

class TdmInvPersonnel;

// One remark on a person working on an investigation, hosted by the investigation editor:
// its type and text. The editor opens the remark before making the frame; entering the
// frame puts the remark in edit.
class TfraPersonneRemarks : public QFrame {
    Q_OBJECT

public:
    explicit TfraPersonneRemarks(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfraPersonneRemarks() override;

    void EditRemark();

private:
    std::unique_ptr<Ui::TfraPersonneRemarks> ui;
    TdmInvPersonnel& dm_;
};

} // namespace fire
