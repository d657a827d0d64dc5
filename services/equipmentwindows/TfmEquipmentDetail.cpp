/*
 * Runs one dialog for several sorts of equipment detail record, with the kind object supplying the
 * captions, columns, code list and record query. The constructor binds the controls to that query,
 * the first show opens the lookups and puts the record into insert or edit, and the buttons change
 * its fields. OK moves the last typed text into the record, checks it, saves it and refreshes the
 * main window. The record lives in the module passed in, not in the dialog, so leaving without a
 * save has to undo its pending changes there.
 */
#include "services/equipmentwindows/TfmEquipmentDetail.h"

#include "core/hosts/HelpViewer.h"
#include "core/util/SpellDictionary.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/EmptyRecord.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "services/equipment/EquipmentDetailKind.h"
#include "services/equipment/EquipmentDetailModule.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmHoseBreathe.h"
#include "ui_TfmEquipmentDetail.h"

#include <QShowEvent>

namespace fire {

// The kind and the module are held by reference, so both must outlive the dialog.
TfmEquipmentDetail::TfmEquipmentDetail(const EquipmentDetailDialogKind& kind,
                                       EquipmentDetailModule& module, QWidget* parent)
    : QDialog(parent), kind_(kind), module_(module), ui(std::make_unique<Ui::TfmEquipmentDetail>()),
      source_(&kind.record(module)), spell_(this)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(kind.caption);
    setProperty("helpContext", kind.helpTopic);
    ui->laDate->setText(kind.dateLabel);
    ui->lacCode->setText(kind.codeLabel);
    ui->laPerformer->setText(kind.performerLabel);
    ui->sbEditCodes->setToolTip(QStringLiteral("Edit Maintenance Codes"));
    ui->sbEditCodes->setStatusTip(QStringLiteral("Edit Maintenance Codes"));

    const EquipmentDetailKind& detail = kind.detail;
    Binder::bind(ui->dtpDate, &source_, detail.dateColumn);
    Binder::bind(
        ui->dblcCode, &source_, QLatin1String(detail.codeColumn),
        LookupList{&kind.codeList(module), QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    Binder::bind(ui->dbePerformer, &source_, QStringLiteral("PERSONNELNO"));
    Binder::bind(ui->dbmRemarks, &source_, QStringLiteral("COMMENTS"));
    struct Extra {
        EquipmentDetailDialogKind::Extra extra;
        QWidget* label;
        QLineEdit* box;
        const char* column;
    };
    // Locations stands in two rows, so a kind that shows it gets both the from and the to box. A
    // box the kind does not show is hidden and left unbound, so its column is not asked for here.
    for (const Extra& e :
         {Extra{EquipmentDetailDialogKind::Pressure, ui->laPressure, ui->dbePressure, "PRESSURE"},
          Extra{EquipmentDetailDialogKind::PartNumber, ui->laPartNumber, ui->dbePartNumber,
                "PART_NUMBER"},
          Extra{EquipmentDetailDialogKind::Cost, ui->laCost, ui->dbeCost, "COST"},
          Extra{EquipmentDetailDialogKind::Locations, ui->laMovedFrom, ui->dbeMovedFrom,
                "MOVED_FROM"},
          Extra{EquipmentDetailDialogKind::Locations, ui->laMovedTo, ui->dbeMovedTo, "MOVED_TO"}}) {
        if (kind.shows(e.extra)) {
            Binder::bind(e.box, &source_, QLatin1String(e.column));
        } else {
            e.label->hide();
            e.box->hide();
        }
    }
    ui->sbMovedTo->setVisible(kind.isHoseMove());

    codeBrowser_.ReadOnly = false;
    personnel_.DataBaseName = fireDatabase;

    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &TfmEquipmentDetail::reject);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(kind_.helpButton, this); });
    connect(ui->sbPerformer, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { PerformerClick(); }); });
    connect(ui->sbEditCodes, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { CodeClick(); }); });
    connect(ui->sbMovedTo, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { MovedToClick(); }); });
}

TfmEquipmentDetail::~TfmEquipmentDetail()
{
    // Runs in the destructor body because the members the controls depend on, such as source_ and
    // ui, are destroyed right after it.
    QuietChildren(this);
}

Query& TfmEquipmentDetail::Record() const
{
    return kind_.record(module_);
}

void TfmEquipmentDetail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Preparing the record twice would append a second one when AddNew is set, so a repeated show
    // stops here.
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmEquipmentDetail::FormShow()
{
    for (Query* list : {&module_.tqPersonnel, &kind_.codeList(module_)})
        if (!list->isOpen())
            list->open();
    if (kind_.isHoseMove()) {
        // The cast is not checked at run time: a hose move kind must come with a TdmHoseBreathe
        // module.
        Query& locations = static_cast<TdmHoseBreathe&>(module_).tqEquipmentLocation;
        if (!locations.isOpen())
            locations.open();
    }
    // Leaves the record ready for typing. With AddNew false, a row in Browse goes into edit, while
    // a record already being inserted or edited is left as it is.
    Query& record = Record();
    if (!record.isOpen())
        record.open();
    // A list without rows opens on a new record, as an add does.
    if (AddNew || record.isEmpty())
        record.append();
    else if (record.state() == DataSetState::Browse)
        record.edit();
    ShowName();
    AttachCustomDictionary(spell_);
}

// The name box is filled by hand from the record, so this runs again after a performer is picked.
// Trimming covers a missing half: an empty first name and "Smith" join to " Smith" and show as
// "Smith".
void TfmEquipmentDetail::ShowName()
{
    const Query& record = Record();
    ui->edName->setText(QStringList{text(record, "FIRST_NAME"), text(record, "LAST_NAME")}
                            .join(QLatin1Char(' '))
                            .trimmed());
}

void TfmEquipmentDetail::bbOKClick()
{
    // The focused control may still hold text the record has not received. It is pushed first so
    // that the emptiness check, the spelling check and the save all see it.
    if (FieldLink* link = FieldLink::of(focusWidget()))
        link->updateRecord();
    Query& record = Record();
    if (record.isEditing())
        record.updateRecord();
    // An empty record is dropped rather than stored. The base reject is called directly because
    // the override would run DropRecord a second time.
    if (EmptyRecord::refusesEmpty(record, kind_.contentColumns)) {
        DropRecord();
        QDialog::reject();
        return;
    }
    // The spelling check works on a local copy, which goes back into the record only when
    // SpellCheckText returns true.
    if (!trimmedText(record, "COMMENTS").isEmpty()) {
        QString remarks = text(record, "COMMENTS");
        if (SpellCheckText(spell_, remarks))
            setChanged(record, "COMMENTS", remarks);
    }
    // A refusal leaves the record here, pending, with the error shown.
    module_.SaveDetail(record);
    // Follows the save because the main window's lists must read the stored row.
    RunUserAction([this] { RefreshMainWindow(); });
    accept();
}

// A hose move is handled wholly by its own module. For the other kinds, codes and list are member
// pointers that choose which queries of dmEquipment to renew, and queries that are closed stay
// closed.
void TfmEquipmentDetail::RefreshMainWindow()
{
    if (kind_.isHoseMove()) {
        static_cast<TdmHoseBreathe&>(module_).ResaveHose();
        return;
    }
    if (!dmEquipment)
        return;
    Query& codes = dmEquipment->*kind_.codes;
    if (codes.isOpen()) {
        codes.close();
        codes.open();
    }
    Query& list = dmEquipment->*kind_.list;
    if (list.isOpen())
        list.refresh();
}

// Works in two steps: cancel() ends an edit still in progress, then cancelUpdates() discards
// changes that were posted but not stored, as after a refused save.
void TfmEquipmentDetail::DropRecord()
{
    Query& record = Record();
    if (!record.isOpen())
        return;
    if (record.isEditing())
        record.cancel();
    if (record.updatesPending())
        record.cancelUpdates();
}

// Qt also calls this for Escape and the window's close button, so those drop the record just as
// Cancel does.
void TfmEquipmentDetail::reject()
{
    RunUserAction([this] { DropRecord(); });
    QDialog::reject();
}

void TfmEquipmentDetail::PerformerClick()
{
    personnel_.FDID = userPref_.DefaultFDID();
    personnel_.SelectedDate = QDate::currentDate();
    if (!personnel_.Execute() || personnel_.Selected.isEmpty())
        return;
    // Only the first person selected counts. Text that is not a number converts to 0 and so leaves
    // the performer unchanged.
    const int id = personnel_.Selected.first().toInt();
    if (id > 0)
        setChanged(Record(), kind_.detail.performerColumn, id);
    ShowName();
}

void TfmEquipmentDetail::CodeClick()
{
    Query& codes = kind_.codeList(module_);
    codeBrowser_.CodeTitle = kind_.codeTitle;
    // The list is closed while the browser runs and opened again even if no code was chosen, so
    // that the combo box offers codes edited there.
    codes.close();
    codeBrowser_.Execute();
    codes.open();
    Query& record = Record();
    if (record.isEditing() && !codeBrowser_.Code.isEmpty())
        field(record, kind_.detail.codeColumn).setValue(codeBrowser_.Code);
}

void TfmEquipmentDetail::MovedToClick()
{
    // LocationID works both ways: it gives the picker its starting location and afterwards holds
    // the chosen one.
    locationForm_.LocationID = integer(Record(), "LOCATION_MOVED_TO");
    // A cancelled picker leaves the destination as it was.
    if (!locationForm_.Execute(this))
        return;
    Query& locations = static_cast<TdmHoseBreathe&>(module_).tqEquipmentLocation;
    // Reopened so that a location added in the picker is among the rows.
    locations.close();
    locations.open();
    Query& record = Record();
    if (!record.isOpen())
        record.open();
    // A field can be set only while the record is being edited, so a row still in Browse is
    // switched first.
    if (record.state() == DataSetState::Browse && !record.isEmpty())
        record.edit();
    field(record, "LOCATION_MOVED_TO").setValue(locationForm_.LocationID);
}

} // namespace fire
