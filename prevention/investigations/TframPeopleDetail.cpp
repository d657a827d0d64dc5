/*
 * Binds the physical details of a person to the row held by the shared people module. Plain fields
 * are linked directly, coded ones through an edit and a picker that share a column. A code button
 * first writes its choice to the person and then has the module reload its lists. The earlier
 * people open in a modal window that works on the same module.
 */
#include "prevention/investigations/TframPeopleDetail.h"

#include "incidents/modules/CodedFields.h"
#include "platform/ui/Binder.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TfmInvOtherPeople.h"
#include "ui_TframPeopleDetail.h"

namespace fire {

TframPeopleDetail::TframPeopleDetail(TdmInvPeople& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TframPeopleDetail>()), dm_(dm)
{
    ui->setupUi(this);
    DataSource* person = &dm_.dsPerson;
    Binder::bind(ui->dbeHeight, person, QStringLiteral("HEIGHT"));
    NumberKeys::keep(ui->dbeWeight, NumberKeys::Rule::digits(9999));
    Binder::bind(ui->dbeWeight, person, QStringLiteral("WEIGHT"));
    Binder::bind(ui->dbeScars, person, QStringLiteral("SCARSMARKSTATTOOS"));
    // GENDER holds "0" or "1" for a person, unlike the juvenile frame with its "1" and "2".
    new RadioGroupLink(ui->rgGender, person, QStringLiteral("GENDER"),
                       {QStringLiteral("0"), QStringLiteral("1")});
    CodedFields::bind(
        {{ui->dbeHair, ui->dblcHair, person, "HAIR", &dm_.tqHair},
         {ui->dbeEye, ui->dblcEye, person, "EYE", &dm_.tqEyes},
         {ui->dbeRace, ui->dblcRace, person, "RACE", &dm_.tqRace},
         {ui->dbeEthnicity, ui->dblcEthnicity, person, "ETHNICITY", &dm_.tqEthnicity},
         {ui->dbeCitizenship, ui->dblcCitizenship, person, "CITIZENSHIP", &dm_.tqCitizenship}});
    Binder::bind(ui->dbeSSN, person, QStringLiteral("SSN"));
    Binder::bind(ui->dtpDOB, person, QStringLiteral("DOB"));

    // This call must stay above the loop below: Qt runs the slots of one signal in the order they
    // were connected, and the lists are to be reloaded last.
    InvestigationCodeButtons::connect(this, dm_.tqPerson,
                                      {{ui->sbHair, "HAIR COLOR", "HAIR"},
                                       {ui->sbEye, "EYE COLOR", "EYE"},
                                       {ui->sbRace, "RACE", "RACE"},
                                       {ui->sbEthnicity, "ETHNICITY", "ETHNICITY"},
                                       {ui->sbCitizenship, "CITIZENSHIP", "CITIZENSHIP"}});
    // Connected after the code is written: codes added in the picker then show in the lists.
    for (QToolButton* button :
         {ui->sbHair, ui->sbEye, ui->sbRace, ui->sbEthnicity, ui->sbCitizenship})
        connect(button, &QToolButton::clicked, this,
                [this]() { RunUserAction([this]() { dm_.ReloadCodeLists(); }); });
    connect(ui->btnOtherPeople, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { OpenOtherPeople(); }); });
}

TframPeopleDetail::~TframPeopleDetail()
{
    QuietChildren(this);
}

void TframPeopleDetail::ShowOtherPeopleButton(bool shown)
{
    // The constructor does not set this. The person frame asks the module and calls here each time
    // it is shown.
    ui->btnOtherPeople->setVisible(shown);
}

void TframPeopleDetail::OpenOtherPeople()
{
    // The window lives on the stack and is destroyed when this method returns, before its parent
    // frame can delete it. Nothing may keep a pointer to it.
    TfmInvOtherPeople window(dm_, this);
    TfmInvOtherPeople::Run(window);
}

} // namespace fire
