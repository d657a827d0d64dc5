/*
 * Lets the user move duty codes between the list of remaining codes and the list a company gets on
 * a weekday. showEvent sets the starting weekday and company, and fill loads both lists and
 * records what it loaded in shownDay_, shownCompany_ and shownFdid_. Changing the weekday,
 * changing the company and OK go through SaveDay, which stores under those recorded values, so a
 * save has to come before the next fill. The defaults are read and written by the TdmStationDuties
 * passed in, which must outlive the dialog.
 */
#include "personnel/duties/Tdailydutiesdlg.h"

#include "core/hosts/HelpViewer.h"
#include "core/organisation/PickLists.h"
#include "core/organisation/TCompanyBrowser.h"
#include "core/util/TextHelpers.h"
#include "personnel/duties/DutyText.h"
#include "personnel/duties/TdmStationDuties.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/ListedValue.h"
#include "platform/data/Query.h"
#include "platform/ui/ControlCaption.h"
#include "platform/ui/LeaveRefusal.h"
#include "platform/ui/UserAction.h"
#include "ui_Tdailydutiesdlg.h"

#include <QShowEvent>
#include <QSignalBlocker>

namespace fire {

namespace {

constexpr int dailyDutiesHelp = 126;

} // namespace

Tdailydutiesdlg::Tdailydutiesdlg(TdmStationDuties& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::Tdailydutiesdlg>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Entries 0 to 6 take the names numbered 1 to 7. They are added before the change signal is
    // connected, so dayChanged does not run yet.
    for (int day = 1; day <= 7; ++day)
        ui->cbDayOfWeek->addItem(DayName(day));
    // Each entry carries its code, so two codes of one description stay apart.
    lists_ = new PickLists(ui->lbDutyCodes, ui->lbDailyDuties, ui->sbRight, ui->sbAllRight,
                           ui->sbLeft, ui->sbAllLeft, this);
    lists_->chooseSeveral();
    connect(ui->cbDayOfWeek, &QComboBox::currentIndexChanged, this, [this] { dayChanged(); });
    connect(ui->sbCompany, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbCompanyClick(); }); });
    connect(ui->edCompany, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { edCompanyExit(); }); });
    // A typed company is one the picker could have chosen: refused as soon as it is left.
    LeaveRefusal::watch(ui->edCompany, [this] {
        QString refusal;
        RunUserAction([&] { refusal = CompanyRefusal(); });
        return refusal;
    });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(dailyDutiesHelp, this); });
}

Tdailydutiesdlg::~Tdailydutiesdlg()
{
    QuietChildren(this);
}

void Tdailydutiesdlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    const QDate day = DutyDate.isValid() ? DutyDate : QDate::currentDate();
    {
        // Setting the index would otherwise run dayChanged, which would fill the lists before the
        // company and department are known.
        const QSignalBlocker blocker(ui->cbDayOfWeek);
        // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 = 0, the first entry, and
        // Wednesday gives entry 3.
        ui->cbDayOfWeek->setCurrentIndex(day.dayOfWeek() % 7);
    }
    ui->edCompany->setText(Unpadded(CompanyId));
    ui->edFDID->setText(Unpadded(FDID));
    RunUserAction(
        [this] { fill(ui->cbDayOfWeek->currentText(), Unpadded(CompanyId), Unpadded(FDID)); });
}

// The chosen codes go in first as assigned; the code list is then walked and a code not among them
// goes in as unassigned, so no code of the list ends up on both sides.
void Tdailydutiesdlg::fill(const QString& weekday, const QString& companyId, const QString& fdid)
{
    lists_->clear();
    if (!dm_.wwtqDutyCodes.isOpen())
        dm_.wwtqDutyCodes.open();
    shownDay_ = weekday;
    shownCompany_ = companyId;
    shownFdid_ = fdid;
    ui->lbDutyCodes->setUpdatesEnabled(false);
    const QStringList chosen = dm_.DailyDefaultCodes(weekday, companyId, fdid);
    for (const QString& code : chosen)
        lists_->add(dm_.DescriptionOfCode(code), code, true);
    Query& codes = dm_.wwtqDutyCodes;
    const int code = field(codes, "DUTY_CODE").index();
    const int description = field(codes, "DESCRIPTION").index();
    for (int row = 0; row < codes.recordCount(); ++row) {
        const QString each = Unpadded(codes.valueAt(row, code).toString());
        if (!chosen.contains(each))
            lists_->add(codes.valueAt(row, description).toString().trimmed(), each, false);
    }
    ui->lbDutyCodes->setUpdatesEnabled(true);
    lists_->enableButtons();
}

void Tdailydutiesdlg::SaveDay(const QString& weekday)
{
    // Only codes still in the code list are kept: a deleted code drops out here.
    QStringList codes;
    for (const QVariant& code : lists_->assignedKeys())
        if (dm_.DutyCodeExists(code.toString()))
            codes << code.toString();
    dm_.ReplaceDailyDefaults(weekday, shownCompany_, shownFdid_, codes);
    // Not reached when the store fails, since ReplaceDailyDefaults throws; the lists then still
    // hold the user's choice.
    lists_->clear();
}

void Tdailydutiesdlg::dayChanged()
{
    const QString wanted = ui->cbDayOfWeek->currentText();
    const auto save = [this] {
        // Before the first fill there is no weekday to store under.
        if (!shownDay_.isEmpty())
            SaveDay(shownDay_);
    };
    // The weekday left stays on show with what it holds.
    const auto stay = [this] {
        const QSignalBlocker blocker(ui->cbDayOfWeek);
        ui->cbDayOfWeek->setCurrentText(shownDay_);
    };
    // The new lists use the company recorded by fill, not the text of the edit, which may hold a
    // company not yet taken.
    if (RunUserAction(save, stay))
        RunUserAction([&] { fill(wanted, shownCompany_, shownFdid_); });
}

void Tdailydutiesdlg::switchCompany(const QString& companyId, const QString& fdid)
{
    // Must come before fill, which overwrites the company and department SaveDay stores under.
    // When it throws, nothing below runs and the lists stay with the old company.
    SaveDay(shownDay_);
    ui->edCompany->setText(companyId);
    ui->edFDID->setText(fdid);
    fill(ui->cbDayOfWeek->currentText(), companyId, fdid);
}

void Tdailydutiesdlg::sbCompanyClick()
{
    TCompanyBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.FDID = ui->edFDID->text();
    if (!browser.Execute(this))
        return;
    switchCompany(Unpadded(browser.Companyid), Unpadded(browser.FDID));
}

QString Tdailydutiesdlg::CompanyRefusal() const
{
    const QString typed = Unpadded(ui->edCompany->text().trimmed());
    if (typed.isEmpty() || typed == shownCompany_)
        return {};
    // Without a department, a company of any department.
    QString sql = QStringLiteral("SELECT COMPANYID FROM COMPANY WHERE COMPANYID = :COMPANYID");
    if (!shownFdid_.isEmpty())
        sql += QStringLiteral(" AND FDID = :FDID");
    Query companies(fireDatabase, sql);
    companies.paramByName(QStringLiteral("COMPANYID")).setValue(typed);
    if (!shownFdid_.isEmpty())
        companies.paramByName(QStringLiteral("FDID")).setValue(shownFdid_);
    companies.open();
    if (!companies.isEmpty())
        return {};
    return ListedValue::refusal(typed, ControlCaption::of(ui->edCompany),
                                QStringLiteral("company"));
}

void Tdailydutiesdlg::edCompanyExit()
{
    const QString typed = Unpadded(ui->edCompany->text().trimmed());
    // A company that is not on file is told of by its box; the lists stay those shown.
    if (typed == shownCompany_ || !CompanyRefusal().isEmpty())
        return;
    // Emptying the field is not refused: the lists then change to the defaults stored under a
    // blank company.
    switchCompany(typed, shownFdid_);
}

void Tdailydutiesdlg::bbOKClick()
{
    if (!LeaveRefusal::takes(ui->edCompany))
        return;
    // A failed store throws past accept, so the dialog stays open with its lists.
    SaveDay(shownDay_);
    accept();
}

} // namespace fire
