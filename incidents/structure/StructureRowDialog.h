#pragma once

#include <QDialog>

class QPushButton;

namespace fire {

class TdmNewFireAdmin;

// A dialog of the structure window on the structure row: OK and Cancel only close it, and
// what was typed stays in the row, saved with the structure window. Its border is fixed and
// follows the groups it shows; its operation rule runs whenever it is shown.
class StructureRowDialog : public QDialog {
    Q_OBJECT

public:
    void done(int result) override;

protected:
    StructureRowDialog(TdmNewFireAdmin& dm, QWidget* parent);
    // Once the form is set up.
    void finishSetUp(QPushButton* ok, QPushButton* cancel);
    void showEvent(QShowEvent* event) override;
    virtual void operationRule() = 0;

    TdmNewFireAdmin& dm_;
};

} // namespace fire
