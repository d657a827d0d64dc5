/*
 * Drives the hydrant window, turning clicks, page changes and focus moves into loads, saves and
 * deletes on TdmHydrant. Data and controls go together: EnableEditing opens the queries and
 * unlocks the panels, DisableEditing closes and locks them. Actions that move to another hydrant
 * or add to this one go through StoreHydrant first and stop when it returns false, while focus
 * moves save quietly. page_ holds the page shown and decides whether the outage and maintenance
 * lists are open. Dialogs for tests, outages and maintenance work on objects of their own, so the
 * lists are reopened after them.
 */
#include "services/hydrants/TfmMainHydrant.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/hosts/HelpViewer.h"
#include "core/util/SpellDictionary.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "services/hydrants/OutletSizeDelegate.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrants/TdmHydrantComponents.h"
#include "services/hydranttests/THydrantTestComp.h"
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"
#include "services/hydrantupkeep/TfmHydrantMaintenance.h"
#include "services/hydrantupkeep/TfmHydrantOutage.h"
#include "services/hydrantupkeep/TfmMergeHydrant.h"
#include "services/hydrantupkeep/TfmOutlets.h"
#include "ui_TfmMainHydrant.h"

#include <QApplication>
#include <QShowEvent>
#include <QTimer>
#include <stdexcept>

namespace fire {

namespace {

constexpr int hydrantFirstPageHelp = 147;
constexpr int hydrantSecondPageHelp = 148;

// The districts module and item whose right the district editor asks.
constexpr int hydrantDistrictModule = 2;
constexpr int hydrantDistrictItem = 6;

// isAncestorOf does not count the area itself, hence the separate comparison. A null widget is
// outside every area.
bool hydrantWidgetInside(const QWidget* widget, const QWidget* area)
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

} // namespace

TfmMainHydrant::TfmMainHydrant(TdmHydrant& dm, TdmHydrantComponents& components, QWidget* parent)
    : QDialog(parent), dm_(dm), components_(components), ui(std::make_unique<Ui::TfmMainHydrant>()),
      spell_(this)
{
    ui->setupUi(this);
    // Centred, no border icons: the window is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    DataSource* hydrant = &dm_.dsHydrants;
    Binder::bind(ui->dbeLocationDescription, hydrant, QStringLiteral("LOCATION_DESCRIPTION"));
    Binder::bind(ui->dbeFDID, hydrant, QStringLiteral("FDID"));
    Binder::bind(ui->dbeHydrantNo, hydrant, QStringLiteral("HYDRANT_NO"));
    Binder::bind(
        ui->dblcDistrict, hydrant, QStringLiteral("DISTRICT_ID"),
        LookupList{&dm_.tqDistrict, QStringLiteral("DISTRICT_ID"), QStringLiteral("DISTRICT")});
    Binder::bind(ui->dbeMainSize, hydrant, QStringLiteral("MAIN_SIZE"));
    Binder::bind(ui->dblcUnit, hydrant, QStringLiteral("MAIN_UNIT_CODE"),
                 LookupList{&dm_.tqUnits, QStringLiteral("CODE"), QStringLiteral("CODE")});
    Binder::bind(ui->dbmRemarks, hydrant, QStringLiteral("HYDRANT_REMARKS"));
    Binder::bind(ui->dbeLocationID, hydrant, QStringLiteral("ADDRESS_ID"));
    Binder::bind(ui->dbeMake, hydrant, QStringLiteral("MAKE"));
    Binder::bind(
        ui->dblcThreadType, hydrant, QStringLiteral("THREAD_TYPE_CODE"),
        LookupList{&dm_.tqThreadType, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});

    ui->dbgOutlets->setDataSource(
        &dm_.dsHydrantOutlets,
        {QStringLiteral("QUANTITY"), QStringLiteral("HYDRANT_OUTLET_TYPE_ID")});
    ui->dbgOutages->setDataSource(&dm_.dsVHydrantOutages,
                                  {QStringLiteral("OUTAGE_DATE"), QStringLiteral("PROBLEM"),
                                   QStringLiteral("NOTIFIEDWATER"), QStringLiteral("DATEINSERVICE"),
                                   QStringLiteral("PERSONNELNO")});
    ui->dbgMaintenance->setDataSource(&dm_.dsVHydrantMaintenance,
                                      {QStringLiteral("MAINTENANCE_DATE"),
                                       QStringLiteral("MAINTENANCE_PERFORMED"),
                                       QStringLiteral("PERSONNELNO")});
    ui->dbgTests->setDataSource(
        &dm_.dsViewTests, {QStringLiteral("HYDRANT_TEST_ID"), QStringLiteral("TEST_DATE_TIME"),
                           QStringLiteral("TEST_GAUGE"), QStringLiteral("STATIC_PRESSURE"),
                           QStringLiteral("RESIDUAL_PRESSURE"), QStringLiteral("TOTAL_TEST_FLOW")});
    // Column 1 is HYDRANT_OUTLET_TYPE_ID in the column list given to dbgOutlets above, counting
    // from 0, so a change in that order must be followed here. The view does not take ownership of
    // the delegate; this window does, as its parent.
    ui->dbgOutlets->setItemDelegateForColumn(
        1, new OutletSizeDelegate(dm_.tqHydrantOutletTypes, this));
    // The outlets grid is left out on purpose of this loop: its cells are edited in place, whereas
    // these three lists change only through their dialogs and delete buttons.
    for (DBGrid* list : {ui->dbgOutages, ui->dbgMaintenance, ui->dbgTests})
        list->setReadOnly(true);
    ui->tsHydrants->setProperty("helpContext", hydrantFirstPageHelp);
    ui->tsTesting->setProperty("helpContext", hydrantSecondPageHelp);

    onClick(ui->bbOK, [this] { bbOKClick(); });
    onClick(ui->bbApply, [this] { bbApplyClick(); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &TfmMainHydrant::reject);
    onClick(ui->bbInsert, [this] { bbInsertClick(); });
    onClick(ui->bbDelete, [this] { bbDeleteClick(); });
    onClick(ui->bbFind, [this] { bbFindClick(); });
    onClick(ui->bbMerge, [this] { bbMergeClick(); });
    connect(ui->bbHelp, &QAbstractButton::clicked, this, [this]() {
        HelpViewer::showTopic(page_ == 0 ? hydrantFirstPageHelp : hydrantSecondPageHelp, this);
    });
    onClick(ui->sbAddOutlet, [this] { AddOutletClick(); });
    onClick(ui->sbDeleteOutlet, [this] { DeleteOutletClick(); });
    onClick(ui->sbFindLocation, [this] { FindLocationClick(); });
    onClick(ui->sbEditDistricts, [this] { EditDistrictsClick(); });
    onClick(ui->sbEditUnits,
            [this] { EditCodes(QStringLiteral("UNITS OF MEASURE"), dm_.tqUnits); });
    onClick(ui->sbEditThreadTypes,
            [this] { EditCodes(QStringLiteral("THREAD TYPE"), dm_.tqThreadType); });
    ConnectUpkeep();
    onClick(ui->sbAddTest, [this] { AddTestClick(); });
    onClick(ui->sbDeleteTest, [this] { DeleteTestClick(); });
    connect(ui->dbgTests, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { EditTestClick(); }); });
    connect(ui->pcHydrant, &QTabWidget::currentChanged, this,
            [this](int page) { RunUserAction([this, page] { PageChanged(page); }); });

    FieldLink* number = FieldLink::of(ui->dbeHydrantNo);
    // The number is noted on entry so that LeaveHydrantNo can tell a changed number from a mere
    // pass through the box.
    connect(number, &FieldLink::entered, this,
            [this]() { enteredNumber_ = TdmHydrant::ComparedNumber(ui->dbeHydrantNo->text()); });
    connect(number, &FieldLink::left, this,
            [this]() { RunUserAction([this] { LeaveHydrantNo(); }); });
    connect(FieldLink::of(ui->dbeMainSize), &FieldLink::left, this,
            [this]() { RunUserAction([this] { LeaveMainSize(); }); });
    connect(LeaveHook::of(this), &LeaveHook::moved, this, &TfmMainHydrant::FocusChanged);
}

TfmMainHydrant::~TfmMainHydrant()
{
    // Its controls going first move the focus; the window hears of it no more.
    LeaveHook::of(this)->blockSignals(true);
}

template <typename Action> void TfmMainHydrant::onClick(QWidget* button, Action action)
{
    // The cast is unchecked, so the widget passed must really be a button. Going through
    // RunUserAction here gives every click handler connected this way the same treatment.
    connect(static_cast<QAbstractButton*>(button), &QAbstractButton::clicked, this,
            [action]() { RunUserAction(action); });
}

void TfmMainHydrant::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmMainHydrant::FormShow()
{
    StatusHints::showIn(this, ui->sbStatus);
    {
        // Without the block, changing the page would run PageChanged and its save. page_ and the
        // help context are therefore set by hand below.
        const QSignalBlocker quiet(ui->pcHydrant);
        ui->pcHydrant->setCurrentIndex(0);
    }
    page_ = 0;
    setProperty("helpContext", hydrantFirstPageHelp);
    // Editing starts only when the module really holds the requested hydrant, which
    // THydrantform::Execute has loaded beforehand. In every other case the window opens locked,
    // with its queries closed.
    if (StartHydrantId != 0 && StartHydrantId == dm_.HydrantId()) {
        EnableEditing();
        ui->dbeHydrantNo->setFocus();
    } else {
        DisableEditing();
    }
    AttachCustomDictionary(spell_);
}

// The hydrant row must already be loaded or appended, because OpenAll opens the children by its
// key.
void TfmMainHydrant::EnableEditing()
{
    dm_.OpenAll();
    // OpenAll also opens the outage and maintenance lists; on page 1 this closes them again.
    RefreshPageLists(page_);
    ui->pnlHeader->setEnabled(true);
    ui->pcHydrant->setEnabled(true);
}

void TfmMainHydrant::DisableEditing()
{
    // Drops unapplied edits, so callers store or delete the hydrant before they come here.
    dm_.CloseAll();
    // The bottom panel (tag -1) stays usable.
    for (QFrame* panel : findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (panel->property("tag").isValid() && panel->property("tag").toInt() >= 0)
            panel->setEnabled(false);
    ui->pcHydrant->setEnabled(false);
}

// The outage and maintenance lists are open on page 0 and closed on page 1. Returning to page 0
// therefore reads them afresh, together with the snapshots their deletes rely on. A list already
// open is not reread, and without an open hydrant none is opened.
void TfmMainHydrant::RefreshPageLists(int page)
{
    for (Query* list : {&dm_.tqVHydrantOutages, &dm_.tqVHydrantMaintenance}) {
        if (page == 0 && !list->isOpen() && dm_.tqHydrants.isOpen()) {
            list->paramByName(QStringLiteral("HYDRANT_ID")).setValue(dm_.HydrantId());
            list->open();
        } else if (page == 1) {
            list->close();
        }
    }
}

// Asks Refusal again instead of taking its result, and stays silent on None, as after a failed
// write whose message was already shown. The focus goes to the field that needs correcting.
void TfmMainHydrant::ShowRefusal()
{
    const HydrantRefusal refusal = dm_.Refusal();
    if (refusal == HydrantRefusal::None)
        return;
    if (refusal == HydrantRefusal::NoLocation) {
        Messages::error(TdmHydrant::RefusalText(refusal));
        ui->dbeLocationDescription->setFocus();
    } else {
        Messages::warning(TdmHydrant::RefusalText(refusal));
        ui->dbeHydrantNo->setFocus();
    }
}

// The save that talks to the user. True means the caller may go on, either because the changes
// were written or because there was nothing to write; false means it must stop, with the edits
// still pending.
bool TfmMainHydrant::StoreHydrant(bool spellCheck)
{
    if (!dm_.tqHydrants.isOpen())
        return true;
    // An outlet's text its cell refuses stays to be corrected: nothing is stored over it.
    if (!ui->dbgOutlets->commitEditor())
        return false;
    // Comes before the spelling and refusal steps, so a new hydrant with nothing entered does not
    // hold the user up over a blank number. The row stays unwritten.
    if (dm_.IsUntouchedNew())
        return true;
    // Only OK and Apply ask for the spelling check; saves made on the way to another action go
    // without it.
    if (spellCheck && !trimmedText(dm_.tqHydrants, "HYDRANT_REMARKS").isEmpty()) {
        QString remarks = text(dm_.tqHydrants, "HYDRANT_REMARKS");
        if (SpellCheckText(spell_, remarks))
            setChanged(dm_.tqHydrants, "HYDRANT_REMARKS", remarks);
    }
    // Tested after the spelling check, because a corrected remark can be the only change.
    if (!dm_.UpdatesPending())
        return true;
    if (dm_.Refusal() != HydrantRefusal::None) {
        ShowRefusal();
        return false;
    }
    return dm_.SaveHydrant();
}

void TfmMainHydrant::bbOKClick()
{
    if (StoreHydrant(true))
        accept();
}

void TfmMainHydrant::bbApplyClick()
{
    // The result needs no look: the window stays open either way, and a refusal has shown its own
    // message.
    StoreHydrant(true);
}

// Cancelling drops only what is still pending. Changes already written by Apply, by a page change
// or by a focus move stay in the database.
void TfmMainHydrant::reject()
{
    // Whatever is not yet stored goes with the datasets.
    RunUserAction([this] { dm_.CloseAll(); });
    QDialog::reject();
}

void TfmMainHydrant::bbInsertClick()
{
    if (!StoreHydrant(false))
        return;
    // StoreHydrant has just returned true, so what is dropped here is at most a new hydrant with
    // nothing entered, along with its outlets.
    dm_.CloseAll();
    TLocationBrowser& location = components_.LocationBrowser;
    // The picker is shared and keeps its fields between uses, so the location of the previous
    // hydrant is cleared before a new one is entered.
    location.LocationID = 0;
    location.StreetNumber = 0;
    location.Streetname.clear();
    location.LegalDescription.clear();
    location.ZipCode.clear();
    // Key 0 gives an open, empty dataset. The append then draws the new key, which EnableEditing
    // needs to open the children, so these three steps cannot change places.
    dm_.LoadHydrant(0);
    dm_.tqHydrants.append();
    EnableEditing();
    {
        const QSignalBlocker quiet(ui->pcHydrant);
        ui->pcHydrant->setCurrentIndex(0);
    }
    page_ = 0;
    setProperty("helpContext", hydrantFirstPageHelp);
    // EnableEditing ran with the former page_. Coming from page 1 it closed the outage and
    // maintenance lists, and this call opens them for page 0.
    RefreshPageLists(page_);
    ui->dbeHydrantNo->setFocus();
}

void TfmMainHydrant::bbDeleteClick()
{
    if (!dm_.tqHydrants.isOpen())
        return;
    if (dm_.DeleteHydrant())
        DisableEditing();
}

void TfmMainHydrant::bbFindClick()
{
    // Taken before anything is closed, so that the same hydrant can be shown again when the search
    // ends without a choice. A new hydrant with nothing entered gives 0, as it has no stored row
    // to return to.
    int remembered = dm_.tqHydrants.isOpen() && !dm_.IsUntouchedNew() ? dm_.HydrantId() : 0;
    if (!StoreHydrant(false))
        return;
    DisableEditing();
    THydrantLocator& locator = components_.HydrantLocator;
    locator.Execute(this);
    // With hydrant 12 shown and 30 chosen, 30 is loaded; with no choice, 12 is loaded again. When
    // both are 0 the window stays locked.
    const int id = locator.HydrantID != 0 ? locator.HydrantID : remembered;
    if (id != 0) {
        // Editing was disabled above, so a hydrant that can no longer be loaded leaves the window
        // locked.
        if (!dm_.LoadHydrant(id))
            throw std::runtime_error("Failed to Find Hydrant");
        EnableEditing();
    }
    RefreshPageLists(page_);
}

void TfmMainHydrant::bbMergeClick()
{
    if (!StoreHydrant(false))
        return;
    // Read after the store and before CloseAll, since the key is gone once the query is closed.
    const int shown = onRow(dm_.tqHydrants) ? dm_.HydrantId() : 0;
    dm_.CloseAll();
    TfmMergeHydrant merge(this);
    if (shown != 0)
        merge.SetMainHydrant(shown);
    merge.exec();
    // The main hydrant is asked of the merge window instead of reusing the key from before, as it
    // need not be the one shown earlier. With 0, or a key that no longer loads, the window is
    // locked.
    const int main = merge.MainHydrantId();
    if (main != 0 && dm_.LoadHydrant(main))
        EnableEditing();
    else
        DisableEditing();
}

void TfmMainHydrant::PageChanged(int page)
{
    // Putting the page back below sends this same signal again; the flag keeps that second call
    // from storing once more.
    if (changingPage_)
        return;
    if (dm_.tqHydrants.isOpen() && !StoreHydrant(false)) {
        // The page stays until the hydrant can be stored.
        changingPage_ = true;
        // The tab widget has already switched when this handler runs, while page_ still names the
        // page being left, so it tells where to return.
        ui->pcHydrant->setCurrentIndex(page_);
        changingPage_ = false;
        ShowRefusal();
        return;
    }
    // Set only once the store has succeeded; until then the old value is needed for the way back.
    page_ = page;
    setProperty("helpContext", page == 0 ? hydrantFirstPageHelp : hydrantSecondPageHelp);
    RefreshPageLists(page);
}

void TfmMainHydrant::AddOutletClick()
{
    // An outlet refers to the hydrant's row, so pending changes are stored before one is added. A
    // new hydrant with nothing entered passes too, and its outlet then waits in the cache with it.
    if (!StoreHydrant(false))
        return;
    if (!dm_.tqHydrantOutlets.isOpen())
        dm_.OpenAll();
    dm_.tqHydrantOutlets.append();
    ui->dbgOutlets->setFocus();
}

void TfmMainHydrant::DeleteOutletClick()
{
    ui->dbgOutlets->commitEditor();
    if (!dm_.tqHydrantOutlets.isOpen())
        dm_.OpenAll();
    // The second test also admits a row still being added or edited. The removal is a cached
    // change and reaches the table with the next save that includes the outlets.
    if (onRow(dm_.tqHydrantOutlets) || dm_.tqHydrantOutlets.isEditing())
        dm_.tqHydrantOutlets.remove();
}

void TfmMainHydrant::FindLocationClick()
{
    if (dm_.UpdatesPending() && !StoreHydrant(false))
        return;
    TLocationBrowser& location = components_.LocationBrowser;
    if (!location.Execute(this))
        return;
    Query& hydrant = dm_.tqHydrants;
    if (!hydrant.isOpen())
        hydrant.open();
    // Both values come from the picker, so a description typed earlier is replaced. They are
    // written with the next save.
    setChanged(hydrant, "ADDRESS_ID", location.LocationID);
    setChanged(hydrant, "LOCATION_DESCRIPTION", location.LegalDescription);
}

void TfmMainHydrant::EditDistrictsClick()
{
    if (!CheckAccess(CurrentUserID(), hydrantDistrictModule, hydrantDistrictItem)) {
        ShowAccessDenied();
        return;
    }
    TDistrictForm& districts = components_.DistrictForm;
    districts.FDID = components_.userPref.DefaultFDID();
    districts.Execute(this);
    // Reopened whatever happened in the editor, since its outcome is not examined; the district
    // box lists the rows of this query.
    dm_.tqDistrict.close();
    dm_.tqDistrict.open();
}

// The code browser is shared by all the code buttons, so its title is set on each call to name the
// list being edited. The query is then reopened so that the drop-downs and dialogs reading it see
// the edited codes.
void TfmMainHydrant::EditCodes(const QString& title, Query& list)
{
    TCodeBrowser& codes = components_.CodeBrowser;
    codes.CodeTitle = title;
    codes.Execute();
    list.close();
    list.open();
}

void TfmMainHydrant::LeaveHydrantNo()
{
    Query& hydrant = dm_.tqHydrants;
    if (!hydrant.isOpen())
        return;
    const QString typed = ui->dbeHydrantNo->text();
    // Trailing blanks do not count as a change: a number entered as "H12" and left as "H12 " is
    // not looked up again.
    if (TdmHydrant::ComparedNumber(typed) == enteredNumber_)
        return;
    if (!dm_.CheckNumberTaken(typed))
        return;
    // A new hydrant loses the number; a stored one gets its own back.
    const QVariant restored =
        dm_.IsNew() ? QVariant(QString()) : field(hydrant, "HYDRANT_NO").oldValue();
    setChanged(hydrant, "HYDRANT_NO", restored);
    if (FieldLink* link = FieldLink::of(ui->dbeHydrantNo))
        link->reset();
    // The restored number becomes the one to compare with, so leaving the box again without typing
    // gives no second warning.
    enteredNumber_ = TdmHydrant::ComparedNumber(restored.toString());
    // Back into the box once the focus has gone where it was going.
    QTimer::singleShot(0, this, [this]() { ui->dbeHydrantNo->setFocus(); });
}

void TfmMainHydrant::LeaveMainSize()
{
    Query& hydrant = dm_.tqHydrants;
    if (!hydrant.isOpen() || (!onRow(hydrant) && !hydrant.isEditing()))
        return;
    // Only an empty unit is filled, so a chosen one is kept. The unit is among the fields
    // IsUntouchedNew tests, so on a new hydrant this makes the row count as touched.
    if (trimmedText(hydrant, "MAIN_UNIT_CODE").isEmpty())
        setChanged(hydrant, "MAIN_UNIT_CODE", QStringLiteral("IN"));
}

void TfmMainHydrant::FocusChanged(QWidget* old, QWidget* now)
{
    if (!dm_.tqHydrants.isOpen())
        return;
    // Only crossing a border counts. Moving between two boxes of the header has both ends inside
    // it and saves nothing.
    const bool leftHeader =
        hydrantWidgetInside(old, ui->pnlHeader) && !hydrantWidgetInside(now, ui->pnlHeader);
    const bool enteredOutlets =
        !hydrantWidgetInside(old, ui->dbgOutlets) && hydrantWidgetInside(now, ui->dbgOutlets);
    const bool leftOutlets =
        hydrantWidgetInside(old, ui->dbgOutlets) && !hydrantWidgetInside(now, ui->dbgOutlets);
    // Entering the outlets stores the hydrant row alone, so that outlets have a stored row to
    // refer to; leaving the header or the outlets stores both. A move from the header straight
    // into the outlets counts as entering, so outlet changes wait.
    if (!leftHeader && !enteredOutlets && !leftOutlets)
        return;
    // Quietly: a hydrant that cannot be stored yet stays pending.
    RunUserAction([this, enteredOutlets] { dm_.SaveHydrant(!enteredOutlets); });
}

// The Testing page: each action works through a test component of its own.

int TfmMainHydrant::CurrentTestId() const
{
    // 0 stands for no test selected, and DeleteTestClick checks for it.
    return onRow(dm_.tqViewTests) ? integer(dm_.tqViewTests, "HYDRANT_TEST_ID") : 0;
}

// Closes and opens by force, because openChildren would skip a list that is already open on the
// same hydrant.
void TfmMainHydrant::ReopenTests()
{
    dm_.tqViewTests.close();
    dm_.tqViewTests.paramByName(QStringLiteral("HYDRANT_ID")).setValue(dm_.HydrantId());
    dm_.tqViewTests.open();
}

void TfmMainHydrant::AddTestClick()
{
    THydrantTestComp tests;
    tests.HydrantId = dm_.HydrantId();
    if (tests.AddTest(this))
        ReopenTests();
}

void TfmMainHydrant::EditTestClick()
{
    THydrantTestComp tests;
    tests.HydrantId = dm_.HydrantId();
    tests.TestId = CurrentTestId();
    if (tests.EditTest(this))
        ReopenTests();
}

void TfmMainHydrant::DeleteTestClick()
{
    THydrantTestComp tests;
    tests.HydrantId = dm_.HydrantId();
    tests.TestId = CurrentTestId();
    // The component gets a pointer to the module's snapshot, so the read below fills the very rows
    // that DeleteTest works with.
    tests.TestsShown = &dm_.TestsAsListed;
    // Read before the question: the delete goes over what the user was asked about.
    if (tests.HydrantId > 0 && tests.TestId > 0)
        dm_.TestsAsListed.read({{QStringLiteral("HYDRANT_ID"), tests.HydrantId}});
    // Without a hydrant or a selected test the question is skipped, as there is nothing to ask
    // about. DeleteTest is still called, and its result alone decides whether the list is reread.
    if (tests.HydrantId > 0 && tests.TestId > 0 &&
        Messages::confirm(QStringLiteral("Are you sure you wish to delete this test?"), {},
                          QMessageBox::No) != QMessageBox::Yes)
        return;
    if (tests.DeleteTest())
        ReopenTests();
}

void TfmMainHydrant::ConnectUpkeep()
{
    onClick(ui->sbEditOutletSizes, [this] { EditOutletSizesClick(); });
    onClick(ui->sbEditOutageCodes,
            [this] { EditCodes(QStringLiteral("HYDRANT OUTAGE PROBLEM"), dm_.tqOutageProblem); });
    onClick(ui->sbEditMaintenanceCodes,
            [this] { EditCodes(QStringLiteral("HYDRANT MAINTENANCE"), dm_.tqMaintenanceCode); });
    onClick(ui->sbAddOutage, [this] { OutageDialog(true); });
    onClick(ui->sbAddMaintenance, [this] { MaintenanceDialog(true); });
    connect(ui->dbgOutages, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { OutageDialog(false); }); });
    connect(ui->dbgMaintenance, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { MaintenanceDialog(false); }); });
    // The record module lives only for this click and is gone when the handler ends.
    // DeleteListedRecord gives it the hydrant's key and the rows read with the list.
    onClick(ui->sbDeleteOutage, [this] {
        TdmHydrantOutages outage;
        DeleteListedRecord(outage, dm_.OutagesAsListed, dm_.tqVHydrantOutages, "HYDRANT_OUTAGE_ID");
    });
    onClick(ui->sbDeleteMaintenance, [this] {
        TdmHydrantMaintenance maintenance;
        DeleteListedRecord(maintenance, dm_.MaintenanceAsListed, dm_.tqVHydrantMaintenance,
                           "HYDRANT_MAINTENANCE_ID");
    });
}

void TfmMainHydrant::EditOutletSizesClick()
{
    // Outlets not yet stored could name a size deleted meanwhile.
    dm_.SaveHydrant();
    {
        // The inner scope destroys the sizes window before the list is read again.
        TfmOutlets sizes(this);
        sizes.exec();
    }
    Query& list = dm_.tqHydrantOutletTypes;
    // Reopened only if it was open: with no hydrant shown the list stays closed until OpenAll
    // needs it.
    if (list.isOpen()) {
        list.close();
        list.open();
    }
}

void TfmMainHydrant::OutageDialog(bool add)
{
    // Declared before the dialog, which keeps working on it, so the dialog is destroyed first.
    TdmHydrantOutages outage;
    TfmHydrantOutage dialog(outage, this);
    RunRecordDialog(outage, dialog, dm_.tqVHydrantOutages, "HYDRANT_OUTAGE_ID", add);
}

void TfmMainHydrant::MaintenanceDialog(bool add)
{
    TdmHydrantMaintenance maintenance;
    TfmHydrantMaintenance dialog(maintenance, this);
    RunRecordDialog(maintenance, dialog, dm_.tqVHydrantMaintenance, "HYDRANT_MAINTENANCE_ID", add);
}

void TfmMainHydrant::RunRecordDialog(HydrantRecordModule& module, HydrantRecordDialog& dialog,
                                     Query& list, const char* keyColumn, bool add)
{
    // The record hangs on the hydrant, which must be stored first.
    if (!dm_.tqHydrants.isOpen() || !StoreHydrant(false) || dm_.IsNew())
        return;
    // IsNew is tested besides StoreHydrant because that returns true for a new hydrant with
    // nothing entered, and such a hydrant has no stored row for a record to refer to.
    module.HydrantId = dm_.HydrantId();
    // The selected row's key is passed even when a record is being added; AddMode is what tells
    // the dialog which of the two it is doing.
    module.SetRecordId(onRow(list) ? integer(list, keyColumn) : 0);
    dialog.AddMode = add ? 1 : 0;
    if (dialog.exec() == QDialog::Accepted) {
        module.Save();
        ReopenList(list);
    }
    // Reached after a cancelled dialog as well, so the record is not left open with abandoned
    // input.
    module.Record().close();
}

void TfmMainHydrant::DeleteListedRecord(HydrantRecordModule& module, RecordAsRead& listed,
                                        Query& list, const char* keyColumn)
{
    if (!onRow(list))
        return;
    module.HydrantId = dm_.HydrantId();
    try {
        // The delete goes by the rows read when the list was opened, which are those the user saw.
        module.DeleteRecord(integer(list, keyColumn), listed);
    } catch (...) {
        // After a failure the list is reread too, so it shows what the table now holds. The
        // exception then travels on to the RunUserAction around the click.
        ReopenList(list);
        throw;
    }
    ReopenList(list);
}

// Reopening also renews the snapshot tied to the list through readBeforeOpen, so the next delete
// works from the rows now shown.
void TfmMainHydrant::ReopenList(Query& list)
{
    list.close();
    list.paramByName(QStringLiteral("HYDRANT_ID")).setValue(dm_.HydrantId());
    list.open();
}

} // namespace fire
