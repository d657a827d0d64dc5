/*
 * Lets the user tick forms of one exposure and sends them to a preview, a printer or a PDF file.
 * The module rows are read into rows_, and each record check answers from them through a
 * ModuleRowsQuery made by the handler. The same checks serve twice: to enable the boxes, and again
 * during a run to skip forms without a row. bbOKClick builds the run, runForms picks the forms,
 * and PrintForm hands each to the run through run_. The audit trail takes a separate path and does
 * not use the run.
 */
#include "incidents/print/TfmPrintIncidentDlg.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/hosts/ReportsSettings.h"
#include "incidents/print/FormPrintRun.h"
#include "incidents/window/panels/ModuleRows.h"
#include "platform/report/ReportRunner.h"
#include "platform/report/ReportsIni.h"
#include "platform/report/ReportsInstallation.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TfmPrintIncidentDlg.h"

#include <optional>
#include <QDir>
#include <QStandardPaths>

namespace fire {

namespace {

// The module rows of the exposure, read in one statement, as the checks' queries.
class ModuleRowsQuery : public RecordCheckQuery {
public:
    // The rows are held by reference, so they must outlive the query. Here they are the dialog's
    // own rows_ member.
    ModuleRowsQuery(const ModuleRows& rows, const QString& dataSetName)
        : rows_(rows), dataSet_(dataSetName)
    {
    }
    bool hasRows() const override
    {
        // Maps a check's dataset name to what was read for that module. The civilian casualties
        // come as a count, so 0 means no row. A name that is not in this table counts as having no
        // row, which keeps its form from being offered.
        const std::pair<const char*, bool> held[] = {
            {"tqincident", rows_.base},
            {"tqfirespecifics", rows_.fire},
            {"tqstructure", rows_.structure},
            {"tqcivilian", rows_.civilianCasualties > 0},
            {"tqservice", rows_.serviceCasualty},
            {"tqems", rows_.ems},
            {"tqhazmat", rows_.hazMat},
            {"tqwildland", rows_.wildland},
            {"tqarson", rows_.arson},
            {"tqrescueview", rows_.rescue},
            {"tqViewAppInc", rows_.apparatus},
        };
        for (const auto& [name, has] : held)
            if (dataSet_ == QLatin1String(name))
                return has;
        return false;
    }
    // The dialog registers its checks with the compare text "N", so CheckRecord goes by hasRows()
    // and does not read this text.
    QString fieldText(const QString&) const override { return {}; }

private:
    const ModuleRows& rows_;
    QString dataSet_;
};

} // namespace

TfmPrintIncidentDlg::TfmPrintIncidentDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmPrintIncidentDlg>())
{
    ui->setupUi(this);
    ui->cbAll->setEnabled(true);
    // The module boxes stay disabled until enableBoxes has read the rows, when the window is shown
    // or activated.
    for (QCheckBox* box : moduleBoxes())
        box->setEnabled(false);
    // The clicked signal comes from the user's action and not from setChecked, so boxClicked can
    // clear other boxes without being called again for them.
    connect(ui->cbAll, &QCheckBox::clicked, this, [this] { boxClicked(ui->cbAll); });
    for (QCheckBox* box : moduleBoxes())
        connect(box, &QCheckBox::clicked, this, [this, box] { boxClicked(box); });
    connect(ui->bbOK, &QPushButton::clicked, this, &TfmPrintIncidentDlg::bbOKClick);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbAuditTrail, &QPushButton::clicked, this, &TfmPrintIncidentDlg::bbAuditTrailClick);

    // Every check answers from the module rows as last read, all read in one statement.
    checks_.OnRecordCheck = [this](TRecordChecks&, const TRecordCheck& check,
                                   const RecordCheckQuery*& query) {
        // answer_ owns the query while CheckRecord reads it through the plain pointer. The next
        // check replaces it, so the pointer must not be kept beyond one check.
        answer_ = std::make_unique<ModuleRowsQuery>(rows_, check.DataSetName);
        query = answer_.get();
    };

    ReportsSettings settings(QString::fromLatin1(ReportsInstallation::applicationName));
    reportFolder_ = settings.folder(ReportsIni::reportFolderSection());
    ui->rbWindow->setChecked(true);
    updateOK();
}

TfmPrintIncidentDlg::~TfmPrintIncidentDlg() = default;

QList<QCheckBox*> TfmPrintIncidentDlg::moduleBoxes() const
{
    return {ui->cbBasic,   ui->cbFire,   ui->cbStructure, ui->cbCivilian,
            ui->cbService, ui->cbEMS,    ui->cbHazMat,    ui->cbWildland,
            ui->cbArson,   ui->cbRescue, ui->cbApparatus, ui->cbPersonnel};
}

QCheckBox* TfmPrintIncidentDlg::box(const IncidentForm& form) const
{
    // Callers use the result without a null test, so form.box must match the object name of a
    // check box in this window.
    return findChild<QCheckBox*>(QLatin1String(form.box));
}

QString TfmPrintIncidentDlg::reportPath(const QString& file) const
{
    return ReportsIni::join(reportFolder_, file);
}

void TfmPrintIncidentDlg::registerChecks()
{
    // enableBoxes comes here on each activation; without this test the checks would be added again
    // each time.
    if (checks_.count() > 0)
        return;
    for (const IncidentForms::Check& check : IncidentForms::Checks())
        checks_.AddRecordCheck(QLatin1String(check.key), QLatin1String(check.dataSetName), {}, {},
                               QStringLiteral("N"));
}

bool TfmPrintIncidentDlg::event(QEvent* event)
{
    // The rows are read again whenever the window becomes active, so modules filled or emptied in
    // another window meanwhile are reflected in the boxes.
    if (event->type() == QEvent::WindowActivate)
        enableBoxes();
    return QDialog::event(event);
}

void TfmPrintIncidentDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    enableBoxes();
}

void TfmPrintIncidentDlg::enableBoxes()
{
    registerChecks();
    RunUserAction([this] { rows_ = ModuleRows::read(key_.id); }, [this] { rows_ = {}; });
    // Only the enabled state changes here. A box that was ticked and has lost its row stays
    // ticked, and printIfOffered skips its form.
    for (const IncidentForm& form : IncidentForms::All())
        box(form)->setEnabled(checks_.CheckRecord(QLatin1String(form.check), nullptr));
    ui->cbAll->setEnabled(true);
}

// Keeps "All" and the single boxes exclusive: ticking "All" clears the others, and ticking one of
// the others clears "All". Unticking changes no other box, but may leave none ticked, so OK is
// updated in either case.
void TfmPrintIncidentDlg::boxClicked(QCheckBox* clicked)
{
    if (clicked->isChecked()) {
        if (clicked == ui->cbAll) {
            for (QCheckBox* box : moduleBoxes())
                box->setChecked(false);
        } else {
            ui->cbAll->setChecked(false);
        }
    }
    updateOK();
}

void TfmPrintIncidentDlg::updateOK()
{
    bool ticked = ui->cbAll->isChecked();
    for (QCheckBox* box : moduleBoxes())
        ticked = ticked || box->isChecked();
    ui->bbOK->setEnabled(ticked);
}

QString TfmPrintIncidentDlg::ProposedPdfFile() const
{
    // The parts are trimmed so that padding in the stored keys does not get into the name: "
    // 01234", "17 " and "0" give "01234-17-0.pdf".
    const QString name = key_.fdid.trimmed() + QLatin1Char('-') + key_.incidentNo.trimmed() +
                         QLatin1Char('-') + key_.exposure.trimmed() + QStringLiteral(".pdf");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

bool TfmPrintIncidentDlg::arsonRight() const
{
    return CheckAccess(CurrentUserID(), IncidentForms::arsonModule, IncidentForms::arsonItem);
}

void TfmPrintIncidentDlg::bbOKClick()
{
    using Destination = FormPrintRun::Destination;
    // The preview is the fallback when neither the printer nor the file button is checked.
    const Destination destination = ui->rbPrinter->isChecked() ? Destination::Printer
                                    : ui->rbFile->isChecked()  ? Destination::File
                                                               : Destination::Window;
    QString pdfFile;
    if (destination == Destination::File) {
        FileRequest request;
        request.caption = windowTitle();
        request.proposedPath = ProposedPdfFile();
        request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
        pdfFile = FileDialogs::saveFileName(this, request);
        // Nothing is written: the user may choose again.
        if (pdfFile.isEmpty())
            return;
    }
    FormPrintRun run(destination, this);
    run.setPdfFile(pdfFile);
    run.connectionTest = ConnectionTest;
    // run_ points at a local object, so it is set just for the time runForms needs it and cleared
    // before that object goes out of scope.
    run_ = &run;
    RunUserAction([this] { runForms(); });
    run_ = nullptr;
    ui->StatusBar1->clearMessage();
    // This is reached after a run that ended early too, so the forms gathered or left out up to
    // then are still dealt with before the window closes.
    run.finish();
    accept();
}

// A form that is skipped, for want of a row or of the arson right, returns true so that the next
// form gets its turn. False comes only from PrintForm and ends the whole run.
bool TfmPrintIncidentDlg::printIfOffered(const IncidentForm& form, bool rightGranted)
{
    if (!checks_.CheckRecord(QLatin1String(form.check), nullptr))
        return true;
    if (form.needsArsonRight() && !rightGranted)
        return true;
    return PrintForm(reportPath(QLatin1String(form.file)), QLatin1String(form.title),
                     form.selectionFor(key_));
}

void TfmPrintIncidentDlg::runForms()
{
    // The checks answer from the rows as they are now.
    rows_ = ModuleRows::read(key_.id);
    const std::vector<IncidentForm>& forms = IncidentForms::All();
    // The arson right is asked once for both arson forms of the box.
    std::optional<bool> boxRight;
    for (const IncidentForm& form : forms) {
        if (!box(form)->isChecked())
            continue;
        bool granted = true;
        // The row is checked before the right, so the right is not asked for when there is no
        // arson record to print.
        if (form.needsArsonRight() && checks_.CheckRecord(QLatin1String(form.check), nullptr)) {
            if (!boxRight)
                boxRight = arsonRight();
            granted = *boxRight;
        }
        if (!printIfOffered(form, granted))
            return;
    }
    // boxClicked keeps "All" apart from the single boxes, so with "All" ticked the loop above
    // found nothing to print.
    if (!ui->cbAll->isChecked())
        return;
    // Under "All" the right is asked for each arson form.
    for (const IncidentForm& form : forms) {
        // Granted is also true when there is no arson row; that spares the question, and
        // printIfOffered then drops the form by its own check.
        const bool granted = !form.needsArsonRight() ||
                             !checks_.CheckRecord(QLatin1String(form.check), nullptr) ||
                             arsonRight();
        if (!printIfOffered(form, granted))
            return;
    }
}

bool TfmPrintIncidentDlg::PrintForm(const QString& reportFile, const QString& title,
                                    const ReportSelection& selection)
{
    ui->StatusBar1->showMessage(QStringLiteral("Preparing ") + title + QStringLiteral(" ......."));
    WaitCursor wait;
    // Repaints at once, since the event loop does not get to draw the message while this method is
    // busy with the form.
    repaint();
    // Outside a run there is nothing to print to, and the caller is told to stop.
    if (!run_)
        return false;
    return run_->print(reportFile, title, selection);
}

// Goes straight to a preview whatever destination is chosen, and leaves the window open. The
// connection is tested first, so that a dead one gives a short message instead of a failed report.
void TfmPrintIncidentDlg::bbAuditTrailClick()
{
    ReportRunner runner;
    const bool connected = ConnectionTest ? ConnectionTest() : runner.testConnection();
    if (!connected) {
        Messages::show(MessageKind::Plain, {}, QStringLiteral("Error Connecting"), QMessageBox::Ok);
        return;
    }
    runner.setParameterValues(
        {{QStringLiteral("INCIDENTNO"), key_.incidentNo}, {QStringLiteral("FDID"), key_.fdid}});
    RunUserAction(
        [&] { runner.toPreview(reportPath(QLatin1String(IncidentForms::auditTrailFile)), this); });
}

} // namespace fire
