#pragma once

#include "core/util/TfmDefaultEdit.h"
#include "prevention/preplan/DetailRowDialog.h"

#include <memory>

namespace Ui {
class TfmEditOccupancyContacts;
}

namespace fire {

// "Edit Contact Person": the current contact of dmOccupancyContacts, its name, home address,
// phone and fax. City and state follow the ZIP as soon as the edit is left.
class TfmEditOccupancyContacts : public DetailRowDialog<TfmDefaultEdit> {
    Q_OBJECT

public:
    explicit TfmEditOccupancyContacts(QWidget* parent = nullptr);
    ~TfmEditOccupancyContacts() override;

protected:
    void showEvent(QShowEvent* event) override;
    void bbHelpClick() override;

private:
    std::unique_ptr<Ui::TfmEditOccupancyContacts> ui;
    bool shown_ = false;
};

} // namespace fire
