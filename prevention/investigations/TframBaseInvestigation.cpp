/*
 * Edits the main data of an investigation in the row held by the shared investigation module. The
 * constructor binds text boxes, coded fields and check boxes to that one row, and showing the page
 * puts the row in edit. Two buttons go beyond the row's boxes: one opens the note on the fire
 * cause, the other has the module restore the arson data.
 */
#include "prevention/investigations/TframBaseInvestigation.h"

#include "incidents/modules/CodedFields.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TfmFireCauseDetails.h"
#include "ui_TframBaseInvestigation.h"

#include <QPushButton>

namespace fire {

TframBaseInvestigation::TframBaseInvestigation(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TframBaseInvestigation>())
{
    ui->setupUi(this);
    // The shared module must exist before this page is made, because its data source and code
    // tables are used right here.
    TdmInvestigation& dm = *dmInvestigation;
    DataSource* row = &dm.dsInvestigation;
    const std::pair<QLineEdit*, const char*> texts[] = {
        {ui->dbeReportNo, "REPORTNO"},       {ui->dbeOldIdNo, "OLD_ID_NO"},
        {ui->dbeWeather, "WEATHER"},         {ui->dbeWind, "WIND"},
        {ui->dbeTemperature, "TEMPERATURE"}, {ui->dbeBldgType, "BLDGTYPE"},
        {ui->dbeBldgSize, "BLDGSIZE"},       {ui->dbePrimaryCause, "PRIMARYCAUSE"}};
    for (const auto& [edit, column] : texts)
        Binder::bind(edit, row, QString::fromLatin1(column));
    // Each entry joins a code box and a list box to the same column, together with the table that
    // supplies the choices, so code and description stay on one value.
    CodedFields::bind(
        {{ui->dbeCaseDisposition, ui->dblcCaseDisposition, row, "CASEDISPOSITION",
          &dm.tqCaseDisposition},
         {ui->dbeCaseStatus, ui->dblcCaseStatus, row, "CASESTATUS", &dm.tqCaseStatus},
         {ui->dbeEntryMethod, ui->dblcEntryMethod, row, "ENTRYMETHOD", &dm.tqEntryMethod},
         {ui->dbeIgnitionSource, ui->dblcIgnitionSource, row, "IGNITIONSOURCE",
          &dm.tqIgnitionSource},
         {ui->dbeExtent, ui->dblcExtent, row, "EXTENTOFINVOLVEMENT", &dm.tqExtentOfInvolvement},
         {ui->dbeFuel, ui->dblcFuel, row, "FUEL", &dm.tqFuel},
         {ui->dbeContainer, ui->dblcContainer, row, "CONTAINER", &dm.tqContainer},
         {ui->dbeDelayDevice, ui->dblcDelayDevice, row, "DELAYDEVICE", &dm.tqDelayDevice}});
    // Each entry gives the button, the name of its code list and the column the code goes to. List
    // and column names differ, as with METHODS/DEVICES - FUEL TYPE for FUEL, so neither can be
    // derived from the other.
    InvestigationCodeButtons::connect(
        this, dm.tqInvestigation,
        {{ui->sbCaseDisposition, "INVESTIGATION CASE DISPOSITION", "CASEDISPOSITION"},
         {ui->sbCaseStatus, "CASE STATUS", "CASESTATUS"},
         {ui->sbEntryMethod, "ENTRY METHOD", "ENTRYMETHOD"},
         {ui->sbIgnitionSource, "AVAILABILITY OF IGNITION SOURCE", "IGNITIONSOURCE"},
         {ui->sbExtent, "EXTENT OF FIRE INVOLVEMENT ON ARRIVAL AT SCENE", "EXTENTOFINVOLVEMENT"},
         {ui->sbFuel, "METHODS/DEVICES - FUEL TYPE", "FUEL"},
         {ui->sbContainer, "METHODS/DEVICES - CONTAINER", "CONTAINER"},
         {ui->sbDelayDevice, "METHODS/DEVICES - DEVICE TYPE", "DELAYDEVICE"}});
    // This column stores 1 and 0, while the two juvenile flags below store Y and N. Mixing up the
    // pairs would write values the column does not use.
    Binder::bind(ui->dbcbConfession, row, QStringLiteral("CONFESSIONOBTAINED"), 1, 0);
    Binder::bind(ui->dbcbJuvenile, row, QStringLiteral("JUVENILE"), QStringLiteral("Y"),
                 QStringLiteral("N"));
    Binder::bind(ui->dbcbJuvInvestigation, row, QStringLiteral("JUVINVESTIGATION"),
                 QStringLiteral("Y"), QStringLiteral("N"));
    connect(ui->btnDetails, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { DetailsClick(); }); });
    connect(ui->sbDefaultArson, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { DefaultArsonClick(); }); });
}

TframBaseInvestigation::~TframBaseInvestigation()
{
    // Called before the base class deletes the bound child widgets.
    QuietChildren(this);
}

void TframBaseInvestigation::showEvent(QShowEvent* event)
{
    // The row is edited in place: a new investigation's row is not stored yet, so it is not
    // read again here.
    RunUserAction([]() { dmInvestigation->EditInvestigation(); });
    // The base handler comes last, when the row has already been put in edit.
    QWidget::showEvent(event);
}

void TframBaseInvestigation::DetailsClick()
{
    // The note opens in NotePanel when one has been set, otherwise over this page itself.
    TfmFireCauseDetails::RunNote(NotePanel ? NotePanel : this, QStringLiteral("CAUSE"),
                                 QStringLiteral("Fire Cause Details"), true);
}

void TframBaseInvestigation::DefaultArsonClick()
{
    // What is typed but not yet stored goes into the row first, so RestoreArsonData starts from
    // the values on the screen and not from older ones.
    dmInvestigation->tqInvestigation.updateRecord();
    dmInvestigation->RestoreArsonData();
}

} // namespace fire
