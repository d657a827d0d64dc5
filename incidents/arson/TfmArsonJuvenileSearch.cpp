/*
 * Lists the juveniles of an arson investigation in a grid and opens the chosen one in a dialog of
 * its own. The constructor opens the juvenile query of the shared data module, labels its columns
 * and hands the grid, the buttons and an open callback to ArsonListWindow. That callback runs the
 * detail dialog on the same query and passes on the read-only state and the age day.
 */
#include "incidents/arson/TfmArsonJuvenileSearch.h"

#include "incidents/arson/ArsonListWindow.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmJuvenileInformation.h"
#include "platform/data/DataSetHelpers.h"
#include "ui_TfmArsonJuvenileSearch.h"

namespace fire {

namespace {

ArsonListWindow controls(Ui::TfmArsonJuvenileSearch& ui)
{
    return {ui.dbgJuveniles, ui.bbInsert, ui.bbDeleteItem, ui.bbOK, ui.bbCancel};
}

} // namespace

TfmArsonJuvenileSearch::TfmArsonJuvenileSearch(TdmArsonInvestigation& dm, ModuleRecord& record,
                                               QWidget* parent)
    : QDialog(parent), codes_(CodeListsOpen::Juvenile()), dm_(dm), record_(record),
      ui(std::make_unique<Ui::TfmArsonJuvenileSearch>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmArsonJuvenileSearch"));
    Query& juveniles = dm_.tqJuvenile;
    juveniles.open();
    for (const auto& [name, label] :
         {std::pair{"AGE", "Age"}, std::pair{"DOB", "DOB"}, std::pair{"GENDERDESC", "Gender"},
          std::pair{"RACEDESC", "Race"}, std::pair{"DISPOSITIONDESC", "Disposition"}})
        field(juveniles, name).displayLabel = QString::fromLatin1(label);
    controls(*ui).Wire(this, dm_.dsJuvenile,
                       {QStringLiteral("AGE"), QStringLiteral("DOB"), QStringLiteral("GENDERDESC"),
                        QStringLiteral("RACEDESC"), QStringLiteral("DISPOSITIONDESC")},
                       [this]() { openJuvenile(); });
}

TfmArsonJuvenileSearch::~TfmArsonJuvenileSearch()
{
    // The data source belongs to the data module, which outlives this dialog, so the grid lets go
    // of it before the widgets are destroyed.
    ui->dbgJuveniles->setDataSource(nullptr);
}

void TfmArsonJuvenileSearch::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    controls(*ui).SetReadOnly(readOnly);
}

void TfmArsonJuvenileSearch::openJuvenile()
{
    TfmJuvenileInformation juvenile(dm_, record_, this);
    // Both settings must be in place before exec(), which returns only once the dialog has closed.
    juvenile.SetReadOnly(readOnly_);
    juvenile.AgeDay = AgeDay;
    juvenile.exec();
}

} // namespace fire
