#pragma once

#include "prevention/occupancy/OccupancySearchStatement.h"
#include "prevention/occupancy/TfmDefaultLocOccupancyEditGrid.h"

#include <memory>

namespace Ui {
class TfmSelectOccupancyDlg;
}

namespace fire {

// "Select Occupancy Location": the locations and occupancies that match the criteria, from
// which the user opens, starts or deletes an occupancy. The window closes only with Exit or
// its close box.
class TfmSelectOccupancyDlg : public TfmDefaultLocOccupancyEditGrid {
    Q_OBJECT

public:
    explicit TfmSelectOccupancyDlg(QWidget* parent = nullptr);
    ~TfmSelectOccupancyDlg() override;

    // "I" inspections, "P" permits, anything else occupancies.
    void SetBrowseType(const QString& browseType);
    const QString& BrowseType() const { return browseType_; }
    // Stores the criteria, shows the search results and makes the first row current.
    void SetCriteria(const OccupancySearchCriteria& criteria, int order);
    int Order() const { return order_; }
    void RunSearch();

    void SearchBtnClick() override;
    void SelectBtnClick() override;
    void InsertBtnClick() override;
    void DeleteBtnClick() override;
    void TitleClick(int column);

private:
    // Opens the occupancy window on dmOccupancy's master; OK saves, anything else drops.
    void EditOccupancy();
    int currentRow() const;
    bool mayChangeOccupancies() const;

    std::unique_ptr<Ui::TfmSelectOccupancyDlg> ui;
    QString browseType_ = QStringLiteral("O");
    OccupancySearchCriteria criteria_;
    int order_ = 0;
};

} // namespace fire
