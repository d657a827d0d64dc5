/*
 * Moves personnel criteria between a PersonnelCriteria and the boxes of the search form.
 * setCriteria fills the boxes, criteria reads them back, and bbOKClick checks that reading before
 * it accepts. The roster box decides which of shift and roster date is visible. An absent roster
 * date is held as the date box's minimum and turned back into a null date on reading.
 */
#include "core/personnelpicker/TfmPersonnelSearchForm.h"

#include "core/hosts/HelpViewer.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmPersonnelSearchForm.h"

#include <QLineEdit>

namespace fire {

namespace {

constexpr int personnelSearchFormHelp = 59;

} // namespace

TfmPersonnelSearchForm::TfmPersonnelSearchForm(QWidget* parent)
    : TfmDefaultPersonnelEdit(parent), ui(std::make_unique<Ui::TfmPersonnelSearchForm>())
{
    ui->setupUi(clientArea());
    setProperty("helpContext", personnelSearchFormHelp);
    setWindowTitle(QStringLiteral("Personnel Search Form"));
    for (QLineEdit* edit :
         {ui->edLastName, ui->edFirstName, ui->edFDID, ui->edPersonnelNo, ui->edShift})
        UpperCaseInput::keep(edit);
    // The lowest date stands for "no date" and shows blank.
    TypedDateReader::on(ui->dtRosterDate);
    ui->dtRosterDate->setDate(ui->dtRosterDate->minimumDate());
    connect(ui->cbUseRoster, &QCheckBox::toggled, this, [this]() { cbUseRosterClick(); });
    // The toggled signal has not fired yet, so the first layout is set by hand.
    cbUseRosterClick();
}

TfmPersonnelSearchForm::~TfmPersonnelSearchForm() = default;

void TfmPersonnelSearchForm::setCriteria(const PersonnelCriteria& criteria)
{
    ui->edLastName->setText(criteria.LastName);
    ui->edFirstName->setText(criteria.FirstName);
    ui->edFDID->setText(criteria.FDID);
    ui->edPersonnelNo->setText(criteria.PersonnelNo);
    ui->edShift->setText(criteria.Shift);
    ui->edCompany->setText(criteria.Company);
    // A date box cannot hold a null date, so the minimum takes its place.
    ui->dtRosterDate->setDate(criteria.RosterDate.isValid() ? criteria.RosterDate
                                                            : ui->dtRosterDate->minimumDate());
    ui->cbUseRoster->setChecked(criteria.UseRoster);
    ui->cbAllPersonnel->setChecked(criteria.AllPersonnel);
    // setChecked signals only a change, so the layout is also brought up to date here when the box
    // already had this state.
    cbUseRosterClick();
}

PersonnelCriteria TfmPersonnelSearchForm::criteria() const
{
    // Has the date reader apply what was typed before the date is read below.
    TypedDateReader::on(ui->dtRosterDate)->apply();
    PersonnelCriteria result;
    result.LastName = ui->edLastName->text();
    result.FirstName = ui->edFirstName->text();
    result.FDID = ui->edFDID->text();
    result.PersonnelNo = ui->edPersonnelNo->text();
    result.Shift = ui->edShift->text();
    result.Company = ui->edCompany->text();
    result.UseRoster = ui->cbUseRoster->isChecked();
    result.AllPersonnel = ui->cbAllPersonnel->isChecked();
    const QDate date = ui->dtRosterDate->date();
    // The minimum date itself can therefore not be searched for; choosing it counts as giving no
    // date.
    if (date != ui->dtRosterDate->minimumDate())
        result.RosterDate = date;
    return result;
}

void TfmPersonnelSearchForm::bbOKClick()
{
    const PersonnelCriteria typed = criteria();
    if (typed.UseRoster) {
        // The roster statement would leave out its date condition, and with it the test for
        // absence, if the date were null.
        if (!typed.RosterDate.isValid()) {
            Messages::information(
                QStringLiteral("Roster Date must be selected when using Rostering"));
            return;
        }
        if (typed.FDID.isEmpty()) {
            Messages::information(QStringLiteral("FDID must be selected when using Rostering"));
            return;
        }
    }
    accept();
}

void TfmPersonnelSearchForm::bbHelpClick()
{
    HelpViewer::showTopic(personnelSearchFormHelp, this);
}

void TfmPersonnelSearchForm::cbUseRosterClick()
{
    // Hiding a box does not clear it, so criteria still returns its content. That does no harm to
    // the lists: the roster statement ignores Shift and the register statement ignores RosterDate.
    const bool roster = ui->cbUseRoster->isChecked();
    ui->laRosterDate->setVisible(roster);
    ui->dtRosterDate->setVisible(roster);
    ui->laShift->setVisible(!roster);
    ui->edShift->setVisible(!roster);
}

} // namespace fire
