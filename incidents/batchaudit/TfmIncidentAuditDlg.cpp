/*
 * Takes departments and a date range from the user, audits them in the window's own thread and
 * then opens the report and offers a no-activity file for each department without incidents.
 * bbCreateClick checks the input and runAudit does the work. While an audit is going on run_
 * points to it, which turns closing the dialog into a request to stop and refuses a second start.
 * The audit's signals reach advance(), which lets events through now and then; without that a
 * click on Cancel would not be noticed until the end.
 */
#include "incidents/batchaudit/TfmIncidentAuditDlg.h"

#include "core/hosts/HelpViewer.h"
#include "core/util/NoProgramOpensText.h"
#include "incidents/batchaudit/AuditErrorReport.h"
#include "incidents/batchaudit/IncidentAuditRun.h"
#include "incidents/batchaudit/NoActivityFile.h"
#include "incidents/batchaudit/OutputFileChooser.h"
#include "incidents/batchaudit/TextFileViewer.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmIncidentAuditDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace fire {

namespace {

// Events are let through this often during a run, so the window answers and Cancel is
// heard without costing every exposure a pass of the event loop.
constexpr int eventIntervalMs = 15;

QString yyyymmdd(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

TfmIncidentAuditDlg::TfmIncidentAuditDlg(QWidget* parent, const QString& databaseName)
    : QDialog(parent),
      tqluFDID(databaseName, QStringLiteral("select FDID, NAME from FD order by FDID;")),
      tqSetDefState(databaseName, QStringLiteral("SELECT KEYVALUE FROM NFIRSCONTROL "
                                                 "WHERE ID = 102 AND KEYNAME = 'CONSTANT'")),
      ui(std::make_unique<Ui::TfmIncidentAuditDlg>()), databaseName_(databaseName)
{
    ui->setupUi(this);
    tqluFDID.setObjectName(QStringLiteral("tqluFDID"));
    tqSetDefState.setObjectName(QStringLiteral("tqSetDefState"));
    panel1_ = new QLabel(ui->StatusBar1);
    panel1_->setObjectName(QStringLiteral("StatusPanel1"));
    panel1_->setMinimumWidth(80);
    panel2_ = new QLabel(ui->StatusBar1);
    panel2_->setObjectName(QStringLiteral("StatusPanel2"));
    panel2_->setMinimumWidth(50);
    ui->StatusBar1->addWidget(panel1_);
    ui->StatusBar1->addWidget(panel2_, 1);

    for (QDateEdit* picker : {ui->dtpBeginningDate, ui->dtpEndDate}) {
        TypedDateReader::on(picker);
        picker->setDate(QDate::currentDate());
    }
    connect(ui->ckAllFDIDs, &QCheckBox::clicked, this, [this]() { ckAllFDIDsClick(); });
    connect(ui->bbCreate, &QPushButton::clicked, this, [this]() { bbCreateClick(); });
    // Goes through reject(), as the Escape key does, so both stop a running audit in the same way.
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { reject(); });
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this]() { HelpViewer::showTopic(helpContext, this); });
}

TfmIncidentAuditDlg::~TfmIncidentAuditDlg() = default;

QString TfmIncidentAuditDlg::statusText(int panel) const
{
    return (panel == 1 ? panel1_ : panel2_)->text();
}

void TfmIncidentAuditDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The event comes at every showing; filling the list again would lose the user's selection.
    if (shownBefore_)
        return;
    shownBefore_ = true;
    fillDepartments();
}

void TfmIncidentAuditDlg::reject()
{
    // The dialog must outlive the run, which sits on the stack of runAudit and sends its signals
    // here, so closing only asks it to stop. The window then stays open, and a second Cancel
    // closes it.
    if (run_) {
        run_->cancel();
        return;
    }
    QDialog::reject();
}

void TfmIncidentAuditDlg::fillDepartments()
{
    ui->lbFDID->clear();
    tqluFDID.close();
    tqluFDID.open();
    for (tqluFDID.first(); !tqluFDID.eof(); tqluFDID.next())
        ui->lbFDID->addItem(tqluFDID.fieldByName(QStringLiteral("FDID")).asString());
    tqluFDID.close();
    const QString defaultFDID = UserPref.DefaultFDID();
    if (defaultFDID.isEmpty())
        return;
    // Only an exact match is preselected; a default that is not in the list leaves nothing
    // selected.
    const QList<QListWidgetItem*> found = ui->lbFDID->findItems(defaultFDID, Qt::MatchExactly);
    if (!found.isEmpty()) {
        found.first()->setSelected(true);
        ui->lbFDID->setCurrentItem(found.first(), QItemSelectionModel::NoUpdate);
    }
}

void TfmIncidentAuditDlg::ckAllFDIDsClick()
{
    if (ui->ckAllFDIDs->isChecked())
        ui->lbFDID->selectAll();
    else
        ui->lbFDID->clearSelection();
    // NoUpdate moves the current row without touching the selection just made.
    if (ui->lbFDID->count() > 0)
        ui->lbFDID->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

QStringList TfmIncidentAuditDlg::selectedDepartments() const
{
    QStringList departments;
    // Walks the rows so that the departments come in the order of the list, which is that of the
    // FDIDs, and not in the order they were clicked.
    for (int row = 0; row < ui->lbFDID->count(); ++row)
        if (ui->lbFDID->item(row)->isSelected())
            departments << ui->lbFDID->item(row)->text();
    return departments;
}

bool TfmIncidentAuditDlg::datesAreValid()
{
    // An emptied picker stands at its minimum and shows blank.
    const auto empty = [](const QDateEdit* picker) {
        return picker->date() == picker->minimumDate();
    };
    // Typed text is applied first, so that the checks below and the later reads of the pickers see
    // the same dates.
    for (QDateEdit* picker : {ui->dtpBeginningDate, ui->dtpEndDate})
        TypedDateReader::on(picker)->apply();
    if (empty(ui->dtpBeginningDate) || empty(ui->dtpEndDate)) {
        Messages::warning(QStringLiteral("Please enter both a Beginning Date and an Ending Date."));
        return false;
    }
    // Equal dates pass and mean a single day.
    if (ui->dtpBeginningDate->date() > ui->dtpEndDate->date()) {
        Messages::warning(
            QStringLiteral("The Beginning Date must not be later than the Ending Date."));
        return false;
    }
    return true;
}

void TfmIncidentAuditDlg::bbCreateClick()
{
    // Events are handled during a run, so a start can arrive here while one is going on.
    if (run_)
        return;
    const QStringList departments = selectedDepartments();
    if (departments.isEmpty()) {
        Messages::show(MessageKind::Plain, {}, QStringLiteral("Please choose an FDID. "),
                       QMessageBox::Ok);
        return;
    }
    if (!datesAreValid())
        return;
    // Default FDID 01234 and a beginning of 1 March 2024 propose
    // "IncidentErrors0123420240301.TXT". The name holds the user's default department, whichever
    // ones are selected.
    const QString reportFile = OutputFileChooser::choose(
        this, QStringLiteral("IncidentErrors"),
        QStringLiteral("IncidentErrors") + UserPref.DefaultFDID() +
            yyyymmdd(ui->dtpBeginningDate->date()) + QStringLiteral(".TXT"));
    if (reportFile.isEmpty())
        return;
    runAudit(departments, reportFile);
}

// The report is created before anything is audited, so a file that cannot be written is noticed
// before time is spent and outcomes are recorded.
void TfmIncidentAuditDlg::runAudit(const QStringList& departments, const QString& reportFile)
{
    AuditErrorReport report(reportFile);
    QString reason;
    if (!report.create(&reason)) {
        Messages::error(QStringLiteral("Cannot create file \"%1\". %2").arg(reportFile, reason));
        return;
    }
    IncidentAuditRun run(databaseName_);
    run.BeginningDate = ui->dtpBeginningDate->date();
    run.EndingDate = ui->dtpEndDate->date();
    // Sender and window share a thread, so these slots run inside the audit, between its steps.
    connect(&run, &IncidentAuditRun::status, this, &TfmIncidentAuditDlg::setStatus);
    connect(&run, &IncidentAuditRun::processing, this,
            [this]() { ui->laStatus->setText(QStringLiteral("Processing Incidents for Errors")); });
    connect(&run, &IncidentAuditRun::advanced, this, &TfmIncidentAuditDlg::advance);

    run_ = &run;
    setControlsEnabled(false);
    // Closes the report before the viewer opens it, and clears run_ so that Cancel closes the
    // dialog again. It is handed to RunUserAction as well, because the path of a failed run
    // returns without calling it.
    const auto finish = [&]() {
        report.close();
        run_ = nullptr;
        setControlsEnabled(true);
    };
    const bool ran = RunUserAction(
        [&]() {
            const int total = run.countExposures(departments);
            // At least 1, since a progress bar with the range 0 to 0 shows a busy indicator
            // instead of a value.
            ui->pbProgress->setRange(0, qMax(total, 1));
            ui->pbProgress->setValue(0);
            // Has to run before the first advance(), which reads the elapsed time.
            sinceEvents_.start();
            run.run(departments, report);
        },
        finish);
    if (!ran)
        return;
    Messages::information(QStringLiteral("    Total incidents checked: ") +
                          QString::number(run.Audited.size()) + QStringLiteral("\n\r") +
                          QStringLiteral("Total incidents with errors: ") +
                          QString::number(run.WithErrors.size()));
    finish();
    // A cancelled run opens no report and writes no no-activity files, and the dialog stays for
    // another try.
    if (run.cancelled())
        return;
    // Opened also when every incident passed: the empty report says so.
    if (!run.Audited.isEmpty() && !TextFileViewer::open(reportFile))
        Messages::warning(NoProgramOpensText(reportFile, QStringLiteral("text files")));
    // Without any exposure no advance() came, and the bar would stand at 0 of 1.
    ui->pbProgress->setValue(ui->pbProgress->maximum());
    writeNoActivityFiles(run.WithoutIncidents);
    QDialog::reject();
}

// Counts every exposure but handles events only once 15 ms have passed: at 4 ms an exposure, that
// is at every fourth. A Cancel delivered here sets the run's flag, which the run reads as soon as
// this slot returns.
void TfmIncidentAuditDlg::advance()
{
    ui->pbProgress->setValue(ui->pbProgress->value() + 1);
    if (sinceEvents_.elapsed() >= eventIntervalMs) {
        QCoreApplication::processEvents();
        // Restarted after the events, so that the time spent on them does not count towards the
        // next interval.
        sinceEvents_.restart();
    }
}

// Gives an empty string when the control table has no such row.
QString TfmIncidentAuditDlg::reportingState()
{
    tqSetDefState.close();
    tqSetDefState.open();
    const QString state = tqSetDefState.isEmpty()
                              ? QString()
                              : tqSetDefState.fieldByName(QStringLiteral("KEYVALUE")).asString();
    tqSetDefState.close();
    return state;
}

void TfmIncidentAuditDlg::writeNoActivityFiles(const QStringList& departments)
{
    if (departments.isEmpty())
        return;
    const QString state = reportingState();
    for (const QString& department : departments) {
        // The proposed name holds the ending date, while the line inside the file holds the
        // beginning: for March 2024 and department 01234, "NoActivity0123420240331.TXT".
        const QString fileName = OutputFileChooser::choose(
            this, QStringLiteral("NoActivity"),
            QStringLiteral("NoActivity") + department + yyyymmdd(ui->dtpEndDate->date()) +
                QStringLiteral(".TXT"));
        // Declining a file skips this department alone; a failed write below likewise goes on to
        // the next.
        if (fileName.isEmpty())
            continue;
        QString reason;
        if (!NoActivityFile::write(fileName, department, state, ui->dtpBeginningDate->date(),
                                   &reason))
            Messages::error(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
    }
}

void TfmIncidentAuditDlg::setStatus(int panel, const QString& text)
{
    (panel == 1 ? panel1_ : panel2_)->setText(text);
    // Sent after the label is set, so a listener that calls statusText finds the new text.
    emit statusShown(panel, text);
}

// Cancel is left out on purpose, as it has to work during a run.
void TfmIncidentAuditDlg::setControlsEnabled(bool enabled)
{
    ui->bbCreate->setEnabled(enabled);
    ui->lbFDID->setEnabled(enabled);
    ui->ckAllFDIDs->setEnabled(enabled);
    ui->dtpBeginningDate->setEnabled(enabled);
    ui->dtpEndDate->setEnabled(enabled);
}

} // namespace fire
