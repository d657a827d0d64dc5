#pragma once

#include <memory>
#include <QDialog>

class QFrame;
class QMenuBar;
class QStatusBar;
class QToolButton;

namespace Ui {
class TfmDefaultPersonnelEditGrid;
}

namespace fire {

class DBGrid;

// The frame of the personnel lists: tool buttons Search, Select and Exit with the same
// entries in the File menu, a grid whose rows can be marked, and a status bar showing the
// long part of the hint of the control under the mouse. A descendant gives Search and
// Select their work; Exit closes with Cancel.
class TfmDefaultPersonnelEditGrid : public QDialog {
    Q_OBJECT

public:
    explicit TfmDefaultPersonnelEditGrid(QWidget* parent = nullptr);
    ~TfmDefaultPersonnelEditGrid() override;

    DBGrid* DBGrid1() const;
    QStatusBar* StatusBar() const;
    QToolButton* SearchBtn() const;
    QToolButton* SelectBtn() const;
    QToolButton* ExitBtn() const;

protected:
    virtual void SearchBtnClick() {}
    virtual void SelectBtnClick() { accept(); }
    void ExitBtnClick();

    QMenuBar* menuBar() const;
    QFrame* speedPanel() const;

private:
    std::unique_ptr<Ui::TfmDefaultPersonnelEditGrid> ui;
};

} // namespace fire
