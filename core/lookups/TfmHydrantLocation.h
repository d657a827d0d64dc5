#pragma once

#include "core/lookups/LocationCriteria.h"
#include "core/lookups/TLocation.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmHydrantLocation;
}

namespace fire {

// "Location": finds LOCATION rows by the criteria of "Locate Options", steps through them,
// or takes a new location; OK finds or makes the location's row and hands its key back.
class TfmHydrantLocation : public QDialog {
    Q_OBJECT

public:
    explicit TfmHydrantLocation(QWidget* parent = nullptr);
    ~TfmHydrantLocation() override;

    // In: what to search for. Out with OK: the chosen location (its one-line address as
    // the legal description).
    LocationCriteria Criteria;
    int LocationID = 0;

    Query tqLocation;
    Query tqZipCode;
    DataSource dsLocation;
    DataSource dsZipCode;
    TLocation Location;

    // The search with the current criteria; the window stands on the first match.
    void Search();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void sbFindClick();
    void sbAddClick();
    void btnOkClick();
    void btnPrevClick();
    void btnNextClick();
    void tqLocationAfterScroll();
    // Asks "Locate Options"; OK there takes its boxes as the criteria.
    void AskCriteria();
    // The ZIP code file's row of the code; none for an empty code.
    void OpenZipCode(const QString& zip);
    // The ZIP check on leaving Zip or Unit; false when the focus went back to Zip.
    bool CheckZip();
    void zipOrUnitLeft();
    // What a box of the location shows, trimmed; empty while there is no row.
    QString Typed(const char* column) const;
    QString TypedZip() const;

    std::unique_ptr<Ui::TfmHydrantLocation> ui;
    bool shown_ = false;
    bool checking_ = false;
    bool adding_ = false; // Add is making the new location's row
};

} // namespace fire
