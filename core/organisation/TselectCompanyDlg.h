#pragma once

#include "core/organisation/CompanyCriteria.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TselectCompanyDlg;
}

namespace fire {

// "Select Company Dialog": the companies of every department. With more than one it first
// asks "Company Search" for criteria.
class TselectCompanyDlg : public QDialog {
    Q_OBJECT

public:
    explicit TselectCompanyDlg(QWidget* parent = nullptr);
    ~TselectCompanyDlg() override;

    Query quCompany;
    DataSource dsCompany;
    // Presets of the search.
    CompanyCriteria Criteria;
    // The company chosen with OK.
    CompanyCriteria Chosen;

    // The statement of a search: the criteria given, joined by AND, as parameters.
    static QString SearchSql(const CompanyCriteria& criteria);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Search(const CompanyCriteria& criteria);
    void sbOKClick();

    std::unique_ptr<Ui::TselectCompanyDlg> ui;
    bool shown_ = false;
};

} // namespace fire
