#pragma once

#include <memory>
#include <QWidget>

namespace Ui {
class TframInvestigationRemark;
}

namespace fire {

// One remark of the investigation's "Remarks and Documentation".
class TframInvestigationRemark : public QWidget {
    Q_OBJECT

public:
    explicit TframInvestigationRemark(QWidget* parent = nullptr);
    ~TframInvestigationRemark() override;

private:
    std::unique_ptr<Ui::TframInvestigationRemark> ui;
};

} // namespace fire
