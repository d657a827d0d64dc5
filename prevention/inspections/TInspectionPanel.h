#pragma once

#include <functional>
#include <memory>
#include <QWidget>

namespace Ui {
class TInspectionPanel;
}

namespace fire {

class DataSource;
class DBGrid;

// The grid of an occupancy's inspections with insert, delete and view buttons, placed on the
// occupancy window's inspection page; the page's owner answers the three events.
class TInspectionPanel : public QWidget {
    Q_OBJECT

public:
    // Fills the owner's client area.
    explicit TInspectionPanel(QWidget* owner);
    ~TInspectionPanel() override;

    std::function<void(TInspectionPanel&)> OnInsert;
    std::function<void(TInspectionPanel&)> OnDelete;
    std::function<void(TInspectionPanel&)> OnView;

    DataSource* dataSource() const { return source_; }
    // Binds the grid and lays out its columns; a failure leaves the panel without a source.
    void setDataSource(DataSource* source);
    DBGrid* grid() const;

private:
    void notify(const std::function<void(TInspectionPanel&)>& handler);

    std::unique_ptr<Ui::TInspectionPanel> ui;
    DataSource* source_ = nullptr;
};

} // namespace fire
