#pragma once

#include "incidents/modules/ModuleRecord.h"
#include "platform/spell/TVSSpell.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmRescue;
}

namespace fire {

class TdmRescue;

// "Rescue Form": the rescue record of the victim current in the victim list, started when
// the victim has none. The five pickers store their codes at once (the record first when it
// is new). OK checks the remarks' spelling and saves the record with its lists; a failed
// save keeps the window open with every change pending. Cancel and every other way of
// closing drop what OK did not save.
class TfmRescue : public QDialog {
    Q_OBJECT

public:
    explicit TfmRescue(TdmRescue& dm, QWidget* parent = nullptr);
    ~TfmRescue() override;

    // Opens the window modally over owner.
    static void Show(TdmRescue& dm, QWidget* owner);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bind();
    void connectButtons();
    void setCodeLists(bool open);
    void showVictim();
    // Leaving the date of birth: the age in whole years at the incident, the age edit locked
    // while the date gives one.
    void dtpDOBExit();
    void spellCheckRemarks();
    bool Save();
    void bbOKClick();

    TdmRescue& dm_;
    std::unique_ptr<Ui::TfmRescue> ui;
    ModuleRecord record_;
    TVSSpell spell_;
    bool shown_ = false;
};

} // namespace fire
