/*
 * Edits the current permit row of dmOccupancy through bound fields and manages the permit's lines
 * from the same window. Showing the window fills a new permit with defaults and the business's
 * details. Adding a line first stores the permit, because the line needs its PERMITID; runLine
 * then handles the line dialog for both new and existing lines and rolls the permit up afterwards.
 * storedForLine_ remembers a permit stored only for that purpose, and reject uses it to remove the
 * permit if no line followed. The datasets are shared through dmOccupancy, so the order of
 * posting, saving and rereading matters.
 */
#include "prevention/permits/TfmEditPermit.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/lookups/ZipCodeRule.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "core/util/PhoneDigitsLink.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/permits/PermitTotals.h"
#include "prevention/permits/TPermitListDlg.h"
#include "ui_TfmEditPermit.h"

#include <optional>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>

// The line buttons show the glyphs of the inspection panel.
static void initPermitRecordGlyphs()
{
    Q_INIT_RESOURCE(InspectionGlyphs);
}

namespace fire {

namespace {

constexpr int editPermitHelp = 115;

// Tells the user about a refusal itself, so callers only have to return. Callers that would write
// check it before their first post or delete.
bool mayChangePermits()
{
    if (CheckAccess(CurrentUserID(), 4, 10))
        return true;
    ShowAccessDenied();
    return false;
}

// The permit holder starts as the occupancy's business: permit column, master column.
constexpr std::pair<const char*, const char*> holderFromBusiness[] = {
    {"NAME_ID", "BUSINESS_ID"},
    {"ADDRESS_ID", "ADDRESS_ID"},
    {"PHONE_ID", "PHONE_NUMBER_ID"},
    {"DBA", "DBA_DBA"},
    {"PREFIX_ID", "DBA_PREFIX_ID"},
    {"SUFFIX_ID", "DBA_SUFFIX_ID"},
    {"BUSINESS_FLAG", "DBA_BUSINESS_FLAG"},
    {"LAST_NAME", "DBA_LAST_NAME"},
    {"FIRST_NAME", "DBA_FIRST_NAME"},
    {"MIDDLE_NAME", "DBA_MIDDLE_NAME"},
    {"PREFIX", "DBA_PREFIX"},
    {"SUFFIX", "DBA_SUFFIX"},
    {"PRIMARY_STREET_NUMBER", "DBA_PRIMARY_STREET_NUMBER"},
    {"PRE_DIRECTIONAL", "DBA_PRE_DIRECTIONAL"},
    {"STREET_NAME", "DBA_STREET_NAME"},
    {"STREET_SUFFIX", "DBA_STREET_SUFFIX"},
    {"POST_DIRECTIONAL", "DBA_POST_DIRECTIONAL"},
    {"UNIT_DESIGNATOR", "DBA_UNIT_DESIGNATOR"},
    {"UNIT_NUMBER", "DBA_UNIT_NUMBER"},
    {"APT_ROOM_NO", "DBA_APT_ROOM_NO"},
    {"CITY", "DBA_CITY"},
    {"STATE", "DBA_STATE"},
    {"ZIP_CODE", "DBA_ZIP_CODE"},
    {"AREA_CODE", "DBA_AREA_CODE"},
    {"PHONE_NUMBER", "DBA_PHONE_NUMBER"},
};

} // namespace

// Binds the controls to the permit row, fills the line grid and connects the handlers. User
// actions go through RunUserAction, while the ZIP code handler is called directly and catches its
// own failures.
TfmEditPermit::TfmEditPermit(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditPermit>())
{
    initPermitRecordGlyphs();
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbebZipCode);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editPermitHelp);
    RunPicker = [](TPersonnelBrowser& picker) { return picker.Execute(); };
    runLineDialog = [](TPermitListDlg& dialog) { return dialog.exec(); };

    DataSource* permit = &dmOccupancy->dsPermits;
    const struct {
        QLineEdit* edit;
        const char* field;
    } edits[] = {
        {ui->dbeDBA, "DBA"},
        {ui->dbeFirstName, "FIRST_NAME"},
        {ui->dbeMI, "MIDDLE_NAME"},
        {ui->dbeLastName, "LAST_NAME"},
        {ui->dbeSuffix, "SUFFIX"},
        {ui->dbeStreetNo, "PRIMARY_STREET_NUMBER"},
        {ui->dbePreDir, "PRE_DIRECTIONAL"},
        {ui->dbeStreetName, "STREET_NAME"},
        {ui->dbeStreetSuffix, "STREET_SUFFIX"},
        {ui->dbePostDir, "POST_DIRECTIONAL"},
        {ui->dbeAptNo, "APT_ROOM_NO"},
        {ui->dbebZipCode, "ZIP_CODE"},
        {ui->dbebFDID, "FDID"},
        {ui->dbePermitNo, "PERMITNO"},
        {ui->dbeInspectorNo, "INSP_PERSONNELNO"},
        {ui->dbeCollectorNo, "COLL_PERSONNELNO"},
        {ui->dbebCollectionAmt, "COLLECTIONAMT"},
        {ui->dbeTotalFees, "PERMITFEE"},
    };
    for (const auto& entry : edits)
        Binder::bind(entry.edit, permit, QLatin1String(entry.field));
    for (QLineEdit* edit : {ui->dbeDBA, ui->dbeFirstName, ui->dbeMI, ui->dbeLastName, ui->dbeSuffix,
                            ui->dbeStreetName, ui->dbePreDir, ui->dbePostDir, ui->dbeStreetSuffix})
        UpperCaseInput::keep(edit);
    new PhoneDigitsLink(ui->dbeAreaCode, permit, QStringLiteral("AREA_CODE"));
    new PhoneDigitsLink(ui->dbePhoneNumber, permit, QStringLiteral("PHONE_NUMBER"));
    Binder::bind(ui->wwdtpDateCollected, permit, QStringLiteral("COLLECTIONDATE"));
    payment_ = new RadioGroupLink(ui->dbrgtypepayment, permit, QStringLiteral("COLLECTIONTYPE"),
                                  {QStringLiteral("1"), QStringLiteral("2")});

    DBGrid* grid = ui->dbgPermitList;
    grid->setDataSource(&dmOccupancy->dsPermitList,
                        {QStringLiteral("PERMITTYPE"), QStringLiteral("PERMITDATE"),
                         QStringLiteral("EXPIRATIONDATE"), QStringLiteral("PERMITFEE")});
    grid->setReadOnly(true);
    // The filter notes the first time the grid gets the focus; sbViewPermitClick and
    // sbDelPermitClick do nothing to a line before that.
    grid->installEventFilter(this);
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { dbgPermitListDblClick(); }); });

    connect(FieldLink::of(ui->dbebFDID), &FieldLink::entered, this,
            [this]() { RunUserAction([this]() { dbebFDIDEnter(); }); });
    // The collection fields: entered in edit, posted when left.
    for (FieldLink* collection :
         {FieldLink::of(ui->dbebCollectionAmt), FieldLink::of(ui->wwdtpDateCollected),
          static_cast<FieldLink*>(payment_)}) {
        // Entering a collection field starts an edit only when there is a row and none is under
        // way, so changes already pending in the row are kept.
        connect(collection, &FieldLink::entered, this, [this]() {
            Query& permits = dmOccupancy->tqPermits;
            if (onRow(permits) && !permits.isEditing())
                RunUserAction([&permits]() { permits.edit(); });
        });
        connect(collection, &FieldLink::left, this,
                [this]() { RunUserAction([this]() { postCollection(); }); });
    }
    connect(ui->dbebZipCode, &QLineEdit::textChanged, this,
            [this](const QString& zip) { dbebZipCodeChange(zip); });

    // Adapts a plain member function to a button click, so that each handler runs inside
    // RunUserAction without a lambda of its own.
    const auto action = [this](QAbstractButton* button, void (TfmEditPermit::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler]() { RunUserAction([this, handler]() { (this->*handler)(); }); });
    };
    const struct {
        QToolButton* button;
        const char* glyph;
        void (TfmEditPermit::*handler)();
    } lineButtons[] = {{ui->sbInsPermit, "ADDBTN", &TfmEditPermit::sbInsPermitClick},
                       {ui->sbDelPermit, "DELBTN", &TfmEditPermit::sbDelPermitClick},
                       {ui->sbViewPermit, "OPENBTN", &TfmEditPermit::sbViewPermitClick}};
    for (const auto& entry : lineButtons) {
        entry.button->setIcon(QIcon(QStringLiteral(":/inspections/") + QLatin1String(entry.glyph)));
        action(entry.button, entry.handler);
    }
    action(ui->sbtInspector, &TfmEditPermit::sbtInspectorClick);
    action(ui->sbtCollector, &TfmEditPermit::sbtCollectorClick);
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() {
        // OK updates the pending row but does not post it; that is left to the caller. If
        // updateRecord throws, accept is not reached and the dialog is not closed as accepted.
        RunUserAction([this]() {
            Query& permits = dmOccupancy->tqPermits;
            if (permits.isEditing())
                permits.updateRecord();
            accept();
        });
    });
    action(ui->bbCancel, &TfmEditPermit::bbCancelClick);
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        // The Help button sends the window an F1 key press, so both ways of asking for help take
        // the same path.
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &help);
    });
}

TfmEditPermit::~TfmEditPermit()
{
    // The QWidget base deletes the child widgets only after this class's members, ui included, are
    // gone. Their events are therefore cut off here, while the window is still whole.
    QuietChildren(this);
    // Focus leaving the fields as the window goes is no user leaving them.
    for (QWidget* watched : findChildren<QWidget*>())
        watched->removeEventFilter(this);
}

void TfmEditPermit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this]() { FormShow(); });
}

bool TfmEditPermit::eventFilter(QObject* watched, QEvent* event)
{
    // Only takes note of the focus; the event is passed on, so the grid behaves as usual.
    if (watched == ui->dbgPermitList && event->type() == QEvent::FocusIn)
        listEntered_ = true;
    return QDialog::eventFilter(watched, event);
}

void TfmEditPermit::FormShow()
{
    // Focus the grid received before this point does not count as the user choosing a line.
    listEntered_ = false;
    // Defaults go only into a permit being inserted; an existing one keeps its stored FDID and
    // holder. The city, state and names are shown afterwards, so that they reflect the copied
    // values.
    if (dmOccupancy->tqPermits.state() == DataSetState::Insert) {
        field(dmOccupancy->tqPermits, "FDID").setValue(TUserPref().DefaultFDID());
        copyHolder();
    }
    dbebZipCodeChange(ui->dbebZipCode->text());
    showPeople();
}

// Copies the pairs of holderFromBusiness in table order, and nothing when the occupancy has no
// row. Only the first DatabaseError is kept: if ZIP_CODE is refused, AREA_CODE and PHONE_NUMBER,
// which follow it, are still copied before the error is raised. Any other exception ends the
// copying at once.
void TfmEditPermit::copyHolder()
{
    Query& permit = dmOccupancy->tqPermits;
    const Query& master = dmOccupancy->tqViewOccupancy;
    if (!onRow(master))
        return;
    // A value the permit refuses (a ZIP code no longer on file) is told once the rest of the
    // holder is copied.
    std::optional<DatabaseError> refused;
    for (const auto& [to, from] : holderFromBusiness) {
        try {
            field(permit, to).setValue(field(master, from).value());
        } catch (const DatabaseError& e) {
            if (!refused)
                refused = e;
        }
    }
    if (refused)
        throw *refused;
}

// Runs on each change of the ZIP text and once from FormShow. When neither city nor state is
// found, as may happen with a half-typed code, the boxes keep their text; if just one is found,
// both boxes are overwritten.
void TfmEditPermit::dbebZipCodeChange(const QString& zip)
{
    try {
        const QPair<QString, QString> place = dmOccupancy->ZipCityState(zip);
        if (place.first.isEmpty() && place.second.isEmpty())
            return;
        ui->ebCity->setText(place.first);
        ui->ebState->setText(place.second);
    } catch (const std::exception&) {
        // Only shown: a failed read leaves the boxes as they are.
    }
}

void TfmEditPermit::dbebFDIDEnter()
{
    Query& permits = dmOccupancy->tqPermits;
    if (!onRow(permits) && permits.state() != DataSetState::Insert)
        return;
    // The default is offered only for an empty box, so entering the field never replaces an FDID
    // already there.
    if (!ui->dbebFDID->text().isEmpty())
        return;
    setChanged(permits, "FDID", TUserPref().DefaultFDID());
}

// Called when any of the three collection fields is left. It posts the whole permit row, so other
// changes pending in the row go with it; a row not being edited is left alone.
void TfmEditPermit::postCollection()
{
    Query& permits = dmOccupancy->tqPermits;
    if (!permits.isEditing())
        return;
    permits.post();
}

void TfmEditPermit::sbtInspectorClick()
{
    choosePerson("INSPECTORNO", QStringLiteral("INSP_"));
}

void TfmEditPermit::sbtCollectorClick()
{
    choosePerson("COLLECTEDBY", QStringLiteral("COLL_"));
}

// Stores the chosen person's id in keyField and copies the person's details into columns named by
// prefix. With the prefix "INSP_", PERSONNELNO goes to INSP_PERSONNELNO, the column the inspector
// number box is bound to. A cancelled or empty choice changes nothing.
void TfmEditPermit::choosePerson(const char* keyField, const QString& prefix)
{
    Query& permits = dmOccupancy->tqPermits;
    TPersonnelBrowser picker;
    picker.DataBaseName = fireDatabase;
    picker.FDID = trimmedText(permits, "FDID");
    picker.ViewAll = false;
    if (!RunPicker(picker) || picker.Selected.isEmpty())
        return;
    const int id = picker.Selected.first().toInt();
    Query person(fireDatabase,
                 QStringLiteral("SELECT * FROM VIEWPERSONNEL \nWHERE PERSONNELID = :PERSONNELID;"));
    person.paramByName(QStringLiteral("PERSONNELID")).setValue(id);
    // The person is read before the permit is put in edit, so a failed read leaves the permit row
    // as it was.
    person.open();
    if (!permits.isEditing())
        permits.edit();
    field(permits, keyField).setValue(id);
    // If the view has no row for the id, the detail columns are cleared rather than left showing
    // the previous person. The temporary from toLatin1() lives until the end of the whole
    // statement, so its pointer stays valid for the setValue call.
    for (const char* name : {"PERSONNELNO", "FIRST_NAME", "MIDDLE_NAME", "LAST_NAME", "RANK"})
        field(permits, (prefix + QLatin1String(name)).toLatin1().constData())
            .setValue(onRow(person) ? field(person, name).value() : QVariant());
    permits.post();
    person.close();
    showPeople();
}

// The two name labels are not bound to the dataset, so this has to be called again whenever the
// people may have changed.
void TfmEditPermit::showPeople()
{
    const Query& permits = dmOccupancy->tqPermits;
    ui->lblInspectorName->setText(text(permits, "INSP_FULLNAME"));
    ui->lblCollectorName->setText(text(permits, "Coll_FullName"));
}

// Stores the permit, finds it again by its id and appends a line that already carries its keys
// before the dialog opens. A refused right, a failed save or a permit no longer found ends it
// without a line.
void TfmEditPermit::sbInsPermitClick()
{
    if (!mayChangePermits())
        return;
    lineMode_ = QStringLiteral("I");
    Query& permits = dmOccupancy->tqPermits;
    // The id and the Insert state are taken before the post below, which ends the Insert state.
    const int permitId = integer(permits, "PERMITID");
    const bool wasNew = permits.state() == DataSetState::Insert;
    if (permits.isEditing()) {
        permits.updateRecord();
        permits.post();
    }
    if (!dmOccupancy->SaveAll())
        return;
    // Set only after SaveAll succeeded, so the later clean-up looks only for a permit that was
    // really stored. A permit that existed before is never marked.
    if (wasNew)
        storedForLine_ = permitId;
    dmOccupancy->PermitIdToLocate = permitId;
    // Reopening the query loses the current row, so the permit is located again before its lines
    // are opened.
    permits.close();
    permits.open();
    if (!permits.locate(QStringLiteral("PERMITID"), permitId))
        return;
    Query& lines = dmOccupancy->tqPermitList;
    dmOccupancy->OpenPermitLines(permitId);
    lines.append();
    field(lines, "PERMITID").setValue(permitId);
    field(lines, "BLANKETPERMITNO")
        .setValue(PermitTotals::BlanketPermitNo(text(permits, "PERMITNO")));
    runLine();
}

void TfmEditPermit::sbViewPermitClick()
{
    if (listEntered_)
        dbgPermitListDblClick();
}

// Opens the current line, or starts a new one when the grid has none. The line id is read first
// because it is needed to find the line again after a possible save; 0 stands for no line.
void TfmEditPermit::dbgPermitListDblClick()
{
    Query& lines = dmOccupancy->tqPermitList;
    const int lineId = onRow(lines) ? integer(lines, "PERMIT_LIST_ID") : 0;
    if (lineId == 0) {
        sbInsPermitClick();
        return;
    }
    lineMode_ = QStringLiteral("E");
    Query& permits = dmOccupancy->tqPermits;
    if (permits.isEditing())
        permits.updateRecord();
    // Opening a line saves the permit on the way, which takes the permit right.
    if (dmOccupancy->UpdatesPending() || (permits.isEditing() && permits.modified())) {
        // With nothing pending this block is skipped and the line opens without a check of the
        // right; runLine still checks it before anything is stored.
        if (!mayChangePermits())
            return;
        if (permits.isEditing())
            permits.post();
        if (!dmOccupancy->SaveAll())
            return;
    }
    // The save may have moved the current row, so the line is located again by the id read at the
    // start.
    lines.locate(QStringLiteral("PERMIT_LIST_ID"), lineId);
    runLine();
}

// Runs the dialog on the current line, then stores the line and the permit's new totals. Cancel or
// a missing right returns false, and Reread discards the pending line.
bool TfmEditPermit::runLine()
{
    Query& permits = dmOccupancy->tqPermits;
    Query& lines = dmOccupancy->tqPermitList;
    const int permitId = integer(permits, "PERMITID");
    // An unposted line is dropped when the dialog is done, whatever happened in it.
    struct Reread {
        Query& lines;
        int permitId;
        // Runs on every way out, exceptions included: it cancels a line still being edited, such
        // as one appended before Cancel, and reads the lines again. Exceptions are caught because
        // one escaping a destructor would end the program.
        ~Reread()
        {
            try {
                if (lines.isEditing())
                    lines.cancel();
                dmOccupancy->OpenPermitLines(permitId);
            } catch (const std::exception&) {
                // Read again with the next step.
            }
        }
    } reread{lines, permitId};
    // Declared after reread, so it is destroyed first: the dialog is gone before the line is
    // cancelled and the lines are reread.
    TPermitListDlg dialog(this);
    if (runLineDialog(dialog) != QDialog::Accepted)
        return false;
    if (!mayChangePermits())
        return false;
    // The line is posted and the lines are reread before the roll-up, so that RollUpPermit comes
    // after the new line is in place.
    if (lines.isEditing()) {
        lines.updateRecord();
        lines.post();
    }
    dmOccupancy->OpenPermitLines(permitId);
    // The permit now holds its first type and stays stored.
    if (onRow(lines))
        storedForLine_ = 0;
    dmOccupancy->RollUpPermit();
    permits.post();
    dmOccupancy->SaveAll();
    return true;
}

void TfmEditPermit::sbDelPermitClick()
{
    if (!mayChangePermits())
        return;
    lineMode_ = QStringLiteral("D");
    // The delete acts on the grid's current row, so it is refused until the grid has had the
    // focus; otherwise a row the user never picked could go.
    if (!listEntered_) {
        Messages::warning(QStringLiteral("A Permit Type has not been selected.\n\rPlease select a "
                                         "Permit Type before proceeding..."));
        return;
    }
    if (Messages::confirm(QStringLiteral("Are you sure you wish to delete this Permit Type?")) !=
        QMessageBox::Yes)
        return;
    Query& lines = dmOccupancy->tqPermitList;
    if (!lines.isOpen())
        dmOccupancy->OpenPermitLines(integer(dmOccupancy->tqPermits, "PERMITID"));
    if (onRow(lines))
        dmOccupancy->DeletePermitLine();
}

void TfmEditPermit::bbCancelClick()
{
    reject();
}

// The Cancel button arrives here too, through bbCancelClick. For a permit still being inserted,
// the lines under its id are deleted; a permit already stored for a first line is handled by
// dropPermitStoredForLine. The dialog is closed after that clean-up.
void TfmEditPermit::reject()
{
    RunUserAction([this]() {
        Query& permits = dmOccupancy->tqPermits;
        if (permits.state() == DataSetState::Insert)
            dmOccupancy->DeletePermitLines(integer(permits, "PERMITID"));
        dropPermitStoredForLine();
    });
    QDialog::reject();
}

// Deletes the permit only if it was stored for a first line, still has no lines and is the current
// row. If permit 57 was stored by "+" and its line dialog cancelled, 57 goes; if its line was
// stored, storedForLine_ is 0 and nothing happens.
void TfmEditPermit::dropPermitStoredForLine()
{
    const int permitId = storedForLine_;
    // Cleared before any database work, so a failure further down does not make a later call try
    // the same permit again.
    storedForLine_ = 0;
    if (permitId == 0)
        return;
    Query& permits = dmOccupancy->tqPermits;
    if (permits.isEditing())
        permits.cancel();
    // Read before the lines are looked at: the permit goes only as found without one.
    dmOccupancy->ReadPermitForDelete();
    dmOccupancy->OpenPermitLines(permitId);
    if (onRow(dmOccupancy->tqPermitList))
        return;
    // Makes sure the row about to be deleted is the remembered permit and not another one the
    // dataset now stands on.
    if (!onRow(permits) || integer(permits, "PERMITID") != permitId)
        return;
    // The permit and what was read of it go in one transaction, compared as read.
    dmOccupancy->DeletePermit();
}

} // namespace fire
