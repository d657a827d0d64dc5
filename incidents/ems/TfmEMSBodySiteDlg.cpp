/*
 * Edits the patient's body sites in a grid where each row pairs a site with an injury type.
 * Changes collect in tqEMSBodySite; OK posts the row being edited, checks the pairs and leaves the
 * writing to WriteRows, while any other way out takes the changes back in done().
 */
#include "incidents/ems/TfmEMSBodySiteDlg.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/window/CodeComboDelegate.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEMSBodySiteDlg.h"

#include <QHeaderView>

namespace fire {

TfmEMSBodySiteDlg::TfmEMSBodySiteDlg(TdmEMSIncident& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEMSBodySiteDlg>()),
      dsBodySite(&dm.tqEMSBodySite)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmEMSBodySiteDlg"));
    // Described with the patient list's page.
    setProperty("helpContext", 39);
    Query& sites = dm_.tqEMSBodySite;
    // The patient window may have opened the query already, and its rows are then used as they
    // stand.
    if (!sites.isOpen())
        sites.open();
    field(sites, "BODYSITE").displayLabel = QStringLiteral("Body Site");
    field(sites, "INJURYTYPE").displayLabel = QStringLiteral("Injury Type");
    ui->dbgBodySite->setDataSource(&dsBodySite,
                                   {QStringLiteral("BODYSITE"), QStringLiteral("INJURYTYPE")});
    ui->dbgBodySite->setItemDelegateForColumn(
        0, new CodeComboDelegate(dmFireCodes->tqFCBodySite, ui->dbgBodySite));
    ui->dbgBodySite->setItemDelegateForColumn(
        1, new CodeComboDelegate(dmFireCodes->tqFCInjType, ui->dbgBodySite));
    ui->dbgBodySite->horizontalHeader()->setStretchLastSection(true);
    ui->bbOK->setDefault(true);
    connect(ui->btInsert, &QPushButton::clicked, this,
            [this]() { RunUserAction([this] { dm_.tqEMSBodySite.append(); }); });
    connect(ui->btDelete, &QPushButton::clicked, this, [this]() {
        if (!dm_.tqEMSBodySite.isEmpty())
            dm_.tqEMSBodySite.remove();
    });
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmEMSBodySiteDlg::~TfmEMSBodySiteDlg()
{
    // The grid is a child widget and is deleted after this class's own members, so it has to let
    // go of dsBodySite while that still exists.
    ui->dbgBodySite->setDataSource(nullptr);
}

// Null, empty and blank codes count alike as missing. A row with neither code passes, and the
// first row with only one decides the message.
QString TfmEMSBodySiteDlg::PairingError(const DataSet& sites)
{
    const int siteColumn = field(sites, "BODYSITE").index();
    const int typeColumn = field(sites, "INJURYTYPE").index();
    for (int row = 0; row < sites.recordCount(); ++row) {
        const bool site = !sites.valueAt(row, siteColumn).toString().trimmed().isEmpty();
        const bool type = !sites.valueAt(row, typeColumn).toString().trimmed().isEmpty();
        if (type && !site)
            return QStringLiteral("If Injury Type is Specified, then Body Site is Required");
        if (site && !type)
            return QStringLiteral("If Body Site is Specified, then Injury Type is Required");
    }
    return {};
}

void TfmEMSBodySiteDlg::bbOKClick()
{
    Query& sites = dm_.tqEMSBodySite;
    // A value still in the cell's editor has to reach the row before the post, or the check would
    // read the old one.
    ui->dbgBodySite->commitEditor();
    if (sites.isEditing())
        sites.post();
    // Checked before anything is written: a refused row stays in the dialog only.
    const QString error = PairingError(sites);
    if (!error.isEmpty()) {
        Messages::information(error);
        return;
    }
    // An unset WriteRows counts as success; a false answer keeps the dialog open.
    if (WriteRows && !WriteRows())
        return;
    accept();
}

void TfmEMSBodySiteDlg::done(int result)
{
    if (result != QDialog::Accepted) {
        Query& sites = dm_.tqEMSBodySite;
        // The row being edited is dropped first, then the posted changes that were not written.
        if (sites.isEditing())
            sites.cancel();
        sites.cancelUpdates();
    }
    QDialog::done(result);
}

} // namespace fire
