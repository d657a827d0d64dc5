#pragma once

#include <memory>
#include <QDialog>

class QAction;
class QStatusBar;
class QToolButton;

namespace Ui {
class TfmDefaultEditGrid;
}

namespace fire {

class DBGrid;
class PendingEditsGuard;

// The frame of the record-list windows: a tool bar with Insert, Delete and Exit, a menu with
// the same entries and the About box, a grid and a status bar that shows the hint of the
// control under the mouse. A descendant attaches its data to the grid and gives Insert and
// Delete their work; button and menu entry run the same handler.
class TfmDefaultEditGrid : public QDialog {
    Q_OBJECT

public:
    explicit TfmDefaultEditGrid(QWidget* parent = nullptr);
    ~TfmDefaultEditGrid() override;

    // A hint "short|long" shows its first part as the tool tip and its second part in the
    // status bar; a hint without a bar shows the whole text in both.
    static void SetHint(QWidget* control, const QString& hint);
    static void SetHint(QAction* action, const QString& hint);

    // ShowHint: hints reach the status bar through StatusHints::showIn, set up by the constructor.

    DBGrid* DBGrid1() const;
    QStatusBar* StatusBar() const;
    QToolButton* InsertBtn() const;
    QToolButton* DeleteBtn() const;
    // Asks before Exit, Escape or the close box drop pending edits; a descendant with data
    // gives it its question and its save and cancel. Without them it never asks.
    PendingEditsGuard* PendingEdits() const { return pendingEdits_; }

protected:
    // Nothing in the base window.
    virtual void InsertBtnClick() {}
    virtual void DeleteBtnClick() {}
    void ExitItemClick();
    void About1Click();

private:
    // Leaving the grid drops a new row nothing was typed into.
    void CancelEmptyInsert();

    std::unique_ptr<Ui::TfmDefaultEditGrid> ui;
    PendingEditsGuard* pendingEdits_;
};

} // namespace fire
