#pragma once

#include <memory>
#include <QDialog>

class QAction;
class QStatusBar;
class QTableView;
class QToolButton;

namespace Ui {
class TfmDefaultLocOccupancyEditGrid;
}

namespace fire {

// "Available Occupancies": the frame of the occupancy lists. Tool buttons Exit, Search,
// Select, Insert and Delete with hints, the File menu, a grid whose rows can be marked
// (Shift marks several) and a status bar showing the long part of the hint under the mouse.
// Exit and "E&xit" close with Cancel; a descendant gives the other buttons their work.
class TfmDefaultLocOccupancyEditGrid : public QDialog {
    Q_OBJECT

public:
    explicit TfmDefaultLocOccupancyEditGrid(QWidget* parent = nullptr);
    ~TfmDefaultLocOccupancyEditGrid() override;

    QTableView* DBGrid1() const;
    QStatusBar* StatusBar() const;
    QToolButton* ExitBtn() const;
    QToolButton* SearchBtn() const;
    QToolButton* SelectBtn() const;
    QToolButton* InsertBtn() const;
    QToolButton* DeleteBtn() const;

protected:
    virtual void SearchBtnClick() {}
    virtual void SelectBtnClick() {}
    virtual void InsertBtnClick() {}
    virtual void DeleteBtnClick() {}

    QWidget* clientArea() const;
    QAction* searchItem() const;
    QAction* returnSelectedItem() const;

private:
    std::unique_ptr<Ui::TfmDefaultLocOccupancyEditGrid> ui;
};

} // namespace fire
