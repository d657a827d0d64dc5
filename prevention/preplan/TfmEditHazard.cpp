/*
 * Builds the dialog that edits the current row of dmOccupancy's dsHazards. The constructor ties
 * both edits straight to that data source, so dmOccupancy must exist first, and then hands the
 * buttons and the status bar to OccupancyDetailRows.
 */
#include "prevention/preplan/TfmEditHazard.h"

#include "platform/ui/Binder.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/preplan/OccupancyDetailRows.h"
#include "ui_TfmEditHazard.h"

namespace fire {

namespace {

constexpr int editHazardHelp = 522;

} // namespace

TfmEditHazard::TfmEditHazard(QWidget* parent)
    : DetailRowDialog<QDialog>(parent), ui(std::make_unique<Ui::TfmEditHazard>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editHazardHelp);
    Binder::bind(ui->dbeHazard, &dmOccupancy->dsHazards, QStringLiteral("HAZARD"));
    Binder::bind(ui->dbeLocation, &dmOccupancy->dsHazards, QStringLiteral("LOCATION"));
    OccupancyDetailRows::ConnectButtons(this, ui->bbOK, ui->bbCancel, ui->bbHelp, ui->StatusBar);
}

TfmEditHazard::~TfmEditHazard() = default;

void TfmEditHazard::showEvent(QShowEvent* event)
{
    DetailRowDialog<QDialog>::showEvent(event);
    // Done on every show event, so a dialog shown a second time starts in this edit again.
    ui->dbeHazard->setFocus();
}

} // namespace fire
