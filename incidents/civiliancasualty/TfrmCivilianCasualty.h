#pragma once

#include "core/codes/TCodeHandler.h"
#include "incidents/civiliancasualty/CivilianCasualtyRecord.h"
#include "platform/data/DataSet.h"
#include "platform/spell/TVSSpell.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfrmCivilianCasualty;
}

namespace fire {

class RadioGroupLink;
class TdmNewFireAdmin;

// "Civilian Casualty Information": the casualty of the person current in the incident data
// module's casualty list, started when the person has none. OK checks the injury time, the
// gender and the severity; a failed check saves what was typed and keeps the window open.
// Cancel and every other way of closing drop what OK did not save.
class TfrmCivilianCasualty : public QDialog {
    Q_OBJECT

public:
    explicit TfrmCivilianCasualty(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfrmCivilianCasualty() override;

    // Opens the window modally over owner.
    static void Show(TdmNewFireAdmin& dm, QWidget* owner);

    DataSource dsCasHumFact;
    DataSource dsCasFactors;
    DataSource dsCasRemarks;
    DataSource dsCasLocation;
    DataSource dsCivCasName;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bind();
    void connectButtons();
    void setCodeLists(bool open);
    void showPerson();
    // Leaving the date of birth: the age on the alarm's day, the age edit locked while the
    // date gives one.
    void dtpDOBExit();
    // What the boxes show into the row; the gender shown but never chosen once the user
    // keeps it.
    void writeShownValues();
    // The checks of OK in order; the first failure is shown and ends them.
    bool checksPassed();
    void spellCheckRemarks();
    void bbOKClick();
    void bbCancelClick();
    bool Save();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfrmCivilianCasualty> ui;
    CivilianCasualtyRecord record_;
    std::unique_ptr<TCodeHandler> codeHandler_;
    TVSSpell spell_;
    RadioGroupLink* genderLink_ = nullptr;
    bool shown_ = false;
    // The gender check failed: "Male" is shown for the next try.
    bool offerMale_ = false;
};

} // namespace fire
