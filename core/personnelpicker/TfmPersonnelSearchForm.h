#pragma once

#include "core/personnelpicker/PersonnelCriteria.h"
#include "core/personnelpicker/TfmDefaultPersonnelEdit.h"

#include <memory>

namespace Ui {
class TfmPersonnelSearchForm;
}

namespace fire {

// "Personnel Search Form": the criteria of a personnel list. With "Use Rostering" the
// roster date is asked for instead of the shift; OK refuses a roster search without date or
// department and then keeps the window open.
class TfmPersonnelSearchForm : public TfmDefaultPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmPersonnelSearchForm(QWidget* parent = nullptr);
    ~TfmPersonnelSearchForm() override;

    void setCriteria(const PersonnelCriteria& criteria);
    PersonnelCriteria criteria() const;

protected:
    void bbOKClick() override;
    void bbHelpClick() override;

private:
    void cbUseRosterClick();

    std::unique_ptr<Ui::TfmPersonnelSearchForm> ui;
};

} // namespace fire
