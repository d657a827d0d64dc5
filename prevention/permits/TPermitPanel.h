#pragma once

#include <functional>
#include <memory>
#include <QWidget>

namespace Ui {
class TPermitPanel;
}

namespace fire {

class DataSource;
class DBGrid;

// "Current and Prior Permits": the grid of an occupancy's permits with insert, delete and
// view buttons, placed on the occupancy window's permit page, whose owner answers them.
class TPermitPanel : public QWidget {
    Q_OBJECT

public:
    // Fills the owner's client area.
    explicit TPermitPanel(QWidget* owner);
    ~TPermitPanel() override;

    std::function<void()> OnInsert;
    std::function<void()> OnDelete;
    std::function<void()> OnView;

    // Binds the grid and lays out its columns; a failure leaves the panel without a source.
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DBGrid* grid() const;

private:
    std::unique_ptr<Ui::TPermitPanel> ui;
    DataSource* source_ = nullptr;
};

} // namespace fire
