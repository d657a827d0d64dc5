#pragma once

#include "platform/spell/TVSSpell.h"
#include "prevention/permits/TPermitTypeBrowser.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TPermitListDlg;
}

namespace fire {

// "Edit/View Permit Type": the current line of dmOccupancy's permit lines. The dialog edits
// the line and leaves posting it to its caller; the fee is typed, never taken from the type.
class TPermitListDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPermitListDlg(QWidget* parent = nullptr);
    ~TPermitListDlg() override;

    TPermitTypeBrowser PermitTypes;
    // Replaced by tests: the type picker's run and the spell check of the purpose.
    std::function<bool(TPermitTypeBrowser&)> runPicker;
    std::function<QString(const QString&)> spellCheck;

    void sbtPermitTypeClick();
    // Fills an empty description from the type typed.
    void dbebPermitTypeExit();
    void bbOKClick();

private:
    std::unique_ptr<Ui::TPermitListDlg> ui;
    TVSSpell spell_;
};

} // namespace fire
