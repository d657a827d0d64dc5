/*
 * Asks for company, department, date and shift, then finds the matching duty roster or builds it.
 * The caller sets the public fields before showing the dialog, showEvent copies them into the
 * boxes, and done copies the boxes back. The shift can be typed or taken from the module's roster
 * for that company and day. OK runs locateOrBuild, offering to build when nothing is found.
 */
#include "personnel/duties/Tstationdutylocator.h"

#include "core/hosts/HelpViewer.h"
#include "core/organisation/TCompanyBrowser.h"
#include "personnel/duties/DutyText.h"
#include "personnel/duties/TdmStationDuties.h"
#include "platform/data/Database.h"
#include "platform/ui/BlankDate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_Tstationdutylocator.h"

#include <QShowEvent>

namespace fire {

namespace {

constexpr int dutyLocatorHelp = 125;

} // namespace

Tstationdutylocator::Tstationdutylocator(TdmStationDuties& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::Tstationdutylocator>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BlankDate::prepare(ui->dtpDutyDate);
    connect(ui->cbUseRoster, &QCheckBox::toggled, this,
            [this](bool checked) { RunUserAction([&] { useRosterToggled(checked); }); });
    connect(ui->sbCompany, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbCompanyClick(); }); });
    connect(ui->edCompany, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { rosterTest(); }); });
    connect(ui->edFDID, &QLineEdit::editingFinished, this,
            [this] { FDID = Unpadded(ui->edFDID->text().trimmed()); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(dutyLocatorHelp, this); });
}

Tstationdutylocator::~Tstationdutylocator()
{
    // The boxes are deleted by the QWidget base, after ui is gone, so they are quieted while it
    // still exists.
    QuietChildren(this);
}

void Tstationdutylocator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    (findonly ? ui->rbLocate : ui->rbBuild)->setChecked(true);
    // Without a date from the caller the window opens on today.
    if (!dutydate.isValid())
        dutydate = QDate::currentDate();
    BlankDate::show(ui->dtpDutyDate, dutydate);
    ui->edCompany->setText(Unpadded(companyid));
    ui->edFDID->setText(Unpadded(FDID));
    RunUserAction([this] {
        // The shift lookup uses the caller's fields, which by now include the date filled in
        // above. The boxes have to be filled before the check box is set, because its handler
        // reads them.
        if (Unpadded(shift).isEmpty())
            shift = dm_.RosterShift(companyid, FDID, dutydate);
        ui->edShift->setText(Unpadded(shift));
        if (!Unpadded(shift).isEmpty())
            userostering = true;
        // Checking it puts in the day's roster shift, also over a shift the caller gave.
        ui->cbUseRoster->setChecked(userostering);
    });
}

QString Tstationdutylocator::rosterShift()
{
    return dm_.RosterShift(ui->edCompany->text().trimmed(), ui->edFDID->text().trimmed(),
                           BlankDate::read(ui->dtpDutyDate));
}

void Tstationdutylocator::useRosterToggled(bool checked)
{
    if (checked)
        ui->edShift->setText(rosterShift());
}

void Tstationdutylocator::rosterTest()
{
    const QString rostered = rosterShift();
    // With no rostered shift for the day, a typed shift and the check box stay as they are.
    if (rostered.isEmpty())
        return;
    // A box already checked sends no toggled signal when checked again, so the shift is set
    // directly. Otherwise checking it runs useRosterToggled, which fills the shift in.
    if (ui->cbUseRoster->isChecked())
        ui->edShift->setText(rostered);
    else
        ui->cbUseRoster->setChecked(true);
}

void Tstationdutylocator::sbCompanyClick()
{
    TCompanyBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.FDID = ui->edFDID->text().trimmed();
    if (!browser.Execute(this))
        return;
    ui->edCompany->setText(Unpadded(browser.Companyid));
    ui->edFDID->setText(Unpadded(browser.FDID));
    // setText does not raise editingFinished, so the department field and the roster shift are
    // brought up to date by hand.
    FDID = Unpadded(browser.FDID);
    rosterTest();
}

bool Tstationdutylocator::locateOrBuild(bool build)
{
    const QString company = ui->edCompany->text().trimmed();
    const QString fdid = ui->edFDID->text().trimmed();
    const QDate day = BlankDate::read(ui->dtpDutyDate);
    if (build) {
        // The date may have changed since the shift was filled in, and no handler here follows the
        // date box, so the rostered shift is fetched again before building.
        if (ui->cbUseRoster->isChecked())
            ui->edShift->setText(rosterShift());
        dm_.BuildDutyRoster(company, fdid, ui->edShift->text().trimmed(), day);
    }
    // Also run after a build, so the key comes from the row actually found. The shift box is read
    // afresh because the build step may have replaced its text.
    if (!dm_.FindDutyRoster(company, fdid, ui->edShift->text().trimmed(), day))
        return false;
    dutyrosterid = dm_.DutyRosterKey();
    return true;
}

void Tstationdutylocator::bbOKClick()
{
    // A return in here ends just this action; accept() below follows on those paths as well.
    // dutyrosterid is assigned only when a duty roster was found.
    RunUserAction([this] {
        if (ui->edCompany->text().trimmed().isEmpty() ||
            !BlankDate::read(ui->dtpDutyDate).isValid()) {
            Messages::information(QStringLiteral("Required Fields not Set"));
            return;
        }
        if (ui->rbBuild->isChecked()) {
            locateOrBuild(true);
            return;
        }
        if (locateOrBuild(false))
            return;
        if (Messages::confirm(QStringLiteral("Station Duties not Set. Would you like to Build "
                                             "Station duties automatically ?")) != QMessageBox::Yes)
            return;
        // The choice is switched as well, so done hands back findonly according to what was
        // carried out.
        ui->rbBuild->setChecked(true);
        locateOrBuild(true);
    });
    accept();
}

void Tstationdutylocator::done(int result)
{
    // Runs for OK and Cancel alike, so the caller's fields take on the boxes' contents even when
    // the dialog is cancelled.
    dutydate = BlankDate::read(ui->dtpDutyDate);
    companyid = ui->edCompany->text().trimmed();
    FDID = ui->edFDID->text().trimmed();
    shift = ui->edShift->text().trimmed();
    findonly = ui->rbLocate->isChecked();
    userostering = ui->cbUseRoster->isChecked();
    QDialog::done(result);
}

} // namespace fire
