#pragma once

#include <memory>
#include <QDialog>

class QPushButton;

namespace Ui {
class TfmSelectDefaultPersList;
}

namespace fire {

class DBGrid;

// The frame of a module's record list: a read-only grid above the buttons Insert, Delete,
// OK and Cancel. Insert, Delete and a double click on a row do nothing here; a descendant
// gives them their work. OK and Cancel close the window with their answer.
class TfmSelectDefaultPersList : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectDefaultPersList(QWidget* parent = nullptr);
    ~TfmSelectDefaultPersList() override;

    DBGrid* dbgData() const;
    QPushButton* bkAdd() const;
    QPushButton* bkDelete() const;
    QPushButton* btOK() const;
    QPushButton* btCancel() const;

protected:
    virtual void bkAddClick() {}
    virtual void bkDeleteClick() {}
    virtual void dbgDataDblClick() {}

private:
    std::unique_ptr<Ui::TfmSelectDefaultPersList> ui;
};

} // namespace fire
