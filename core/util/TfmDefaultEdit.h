#pragma once

#include <memory>
#include <QDialog>

class QPushButton;
class QStatusBar;

namespace Ui {
class TfmDefaultEdit;
}

namespace fire {

// The plain edit window other windows derive from: a menu, a client area for the
// descendant's controls, the button panel (OK, Cancel, Help) and a status bar that shows the
// status tip of the control under the mouse. OK and Cancel close the window unless a
// descendant gives them its own handling.
class TfmDefaultEdit : public QDialog {
    Q_OBJECT

public:
    explicit TfmDefaultEdit(QWidget* parent = nullptr);
    ~TfmDefaultEdit() override;

protected:
    // Where a descendant sets up its own form.
    QWidget* clientArea() const;
    QPushButton* okButton() const;
    QPushButton* helpButton() const;
    QStatusBar* statusBar() const;

    virtual void bbOKClick();
    virtual void bbCancelClick();
    // Nothing here: a descendant with a help topic answers it.
    virtual void bbHelpClick() {}

private:
    std::unique_ptr<Ui::TfmDefaultEdit> ui;
};

} // namespace fire
