#pragma once

#include "core/lookups/LocationCriteria.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmHydrantLocateOptions;
}

namespace fire {

// "Locate Options": the criteria of the location search.
class TfmHydrantLocateOptions : public QDialog {
    Q_OBJECT

public:
    explicit TfmHydrantLocateOptions(QWidget* parent = nullptr);
    ~TfmHydrantLocateOptions() override;

    // The boxes show the criteria; the street number only when it is not 0.
    void SetCriteria(const LocationCriteria& criteria);
    // The boxes as criteria; a street number that is no number counts as 0.
    LocationCriteria Criteria() const;

private:
    std::unique_ptr<Ui::TfmHydrantLocateOptions> ui;
};

} // namespace fire
