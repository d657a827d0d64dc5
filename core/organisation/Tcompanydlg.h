#pragma once

#include "core/organisation/CompanyCriteria.h"

#include <memory>
#include <QDialog>

namespace Ui {
class Tcompanydlg;
}

namespace fire {

// "Company Search": the criteria of the company browser.
class Tcompanydlg : public QDialog {
    Q_OBJECT

public:
    explicit Tcompanydlg(QWidget* parent = nullptr);
    ~Tcompanydlg() override;

    void SetCriteria(const CompanyCriteria& criteria);
    // What the boxes hold, without surrounding blanks.
    CompanyCriteria GetCriteria() const;

private:
    std::unique_ptr<Ui::Tcompanydlg> ui;
};

} // namespace fire
