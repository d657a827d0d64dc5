/*
 * Runs the common life of the equipment windows around the one item dataset that kind_.items picks
 * from the module. Buttons and focus moves go through RunUserAction to the module, which saves,
 * cancels, locates and closes. A subclass builds its form in DataArea() and calls SetUpForm in its
 * constructor, because FormShow uses the boxes named there. Text still being typed is written to
 * the record before a save, and the units are mirrored only after one. Accepting and rejecting
 * both end in done(), which closes the datasets and releases the mirror.
 */
#include "services/equipmentwindows/TfmEquipment.h"

#include "core/hosts/HelpViewer.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StatusHints.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TfmEquipmentSearch.h"
#include "services/equipment/TUnitInterface.h"
#include "services/equipmentwindows/EquipmentWindowKind.h"
#include "ui_TfmEquipment.h"

#include <QApplication>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace fire {

namespace {

const QString savePriorQuestion = QStringLiteral("Save changes to prior record? ");

} // namespace

TfmEquipment::TfmEquipment(TdmEquipment& dm, const EquipmentWindowKind& kind, QWidget* parent)
    : QDialog(parent), dm_(dm), kind_(kind), ui(std::make_unique<Ui::TfmEquipment>())
{
    ui->setupUi(this);
    content_ = new QWidget(ui->Panel1);
    // Panel1 already has a layout and a widget can hold just one, so subclasses get a widget of
    // their own to lay out.
    ui->Panel1->layout()->addWidget(content_);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setWindowTitle(kind.caption);
    setProperty("helpContext", kind.helpTopic);
    // CustomizeWindowHint turns off the default title bar buttons, so only the title remains;
    // Escape still reaches reject().
    if (kind.closeBox)
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->bbHelp->setVisible(kind.helpButton != 0);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(kind_.helpButton, this); });

    codeBrowsermain.ReadOnly = false;
    codeBrowsermain.Searchable = true;
    codeBrowsermain.AutomaticCode = false;

    // The window starts with no item; the launcher's ShowItem opens the datasets after
    // construction.
    dm_.CloseAll();
    mirror_ = std::make_unique<TUnitInterface>();
    mirror_->SetUnitSource(kind.unitSource);

    OnClick(ui->bbOK, [this] { bbOKClick(); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &TfmEquipment::reject);
    OnClick(ui->bbFind, [this] { bbFindClick(); });
    OnClick(ui->bbInsert, [this] { bbInsertClick(); });
    OnClick(ui->bbDelete, [this] { bbDeleteClick(); });
    OnClick(ui->bbApply, [this] { bbApplyClick(); });
    OnClick(ui->nvPrior, [this] { Navigate(false); });
    OnClick(ui->nvNext, [this] { Navigate(true); });
    connect(LeaveHook::of(this), &LeaveHook::moved, this, &TfmEquipment::FocusChanged);
    UpdateButtons();
}

TfmEquipment::~TfmEquipment()
{
    // Taking down the children can move the focus, so signals are stopped first, lest a handler
    // run on a window partly destroyed.
    QuietChildren(this);
    LeaveHook::of(this)->blockSignals(true);
    // Null when done() has run; this covers a window destroyed without having been closed.
    if (mirror_)
        mirror_->ReleaseDataModule();
}

Query& TfmEquipment::Items() const
{
    return dm_.*kind_.items;
}

void TfmEquipment::SetUpForm(QWidget* partNumber, QLineEdit* location,
                             QAbstractButton* locationButton, bool locksLocation)
{
    setWindowTitle(kind_.caption);
    partNumber_ = partNumber;
    location_ = location;
    locksLocation_ = locksLocation;
    OnClick(locationButton, [this] { LocationButtonClick(); });
}

void TfmEquipment::CheckPartNumberOnEntering(const QList<QWidget*>& widgets)
{
    partChecks_ = widgets;
}

void TfmEquipment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // bbFindClick hides the window and shows it again, so show events repeat; shown_ keeps
    // FormShow to the first.
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmEquipment::FormShow()
{
    StatusHints::showIn(this, ui->sbStatus);
    if (locksLocation_)
        LockLocation(true);
    // The launcher sets ItemId before exec(). A window opened on one item loses Insert, Delete and
    // Find but keeps Prior and Next; with ItemId 0 it starts empty.
    const bool single = ItemId != 0 && onRow(Items()) && integer(Items(), "ID") == ItemId;
    if (single)
        for (QWidget* button : {ui->bbInsert, ui->bbDelete, ui->bbFind})
            button->hide();
    ShowFound(single);
}

void TfmEquipment::ShowFound(bool found)
{
    if (found) {
        // Must precede setFocus, since a disabled box cannot take the focus.
        EnablePanels();
        if (partNumber_)
            partNumber_->setFocus();
    } else {
        dm_.CloseAll();
        DisablePanels();
    }
    UpdateButtons();
}

bool TfmEquipment::ShowItem(int id)
{
    if (id == 0)
        return false;
    if (!Locate(id)) {
        Messages::information(kind_.notFound);
        return false;
    }
    return true;
}

bool TfmEquipment::Locate(int id)
{
    // The lists the item's lookups read are open before its row is read.
    dm_.OpenAll();
    if (!dm_.LocateId(Items(), id))
        return false;
    dm_.OpenAll();
    return true;
}

void TfmEquipment::EnablePanels()
{
    ui->Panel1->setEnabled(true);
}

void TfmEquipment::DisablePanels()
{
    // The bottom bar (tag 1) stays usable.
    for (QFrame* panel : findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (panel->property("tag").toInt() == 0)
            panel->setEnabled(false);
}

// While inserting_ is set, Insert, Find and Delete are off; Apply or a step to another item clears
// it.
void TfmEquipment::UpdateButtons()
{
    for (QWidget* button : {ui->bbInsert, ui->bbFind, ui->bbDelete})
        button->setEnabled(!inserting_);
    const bool onItem = onRow(Items());
    ui->nvPrior->setEnabled(onItem);
    ui->nvNext->setEnabled(onItem);
}

// Keeps the state and shades the box; the location button itself stays enabled.
void TfmEquipment::LockLocation(bool locked)
{
    locationLocked_ = locked;
    if (!location_)
        return;
    QPalette shade = location_->palette();
    shade.setColor(QPalette::Base,
                   locked ? this->palette().color(QPalette::Window) : QColor(Qt::white));
    location_->setPalette(shade);
}

// A box writes its text when it loses the focus, which does not happen when a button is triggered
// without taking the focus.
void TfmEquipment::WritePendingEdit()
{
    if (FieldLink* link = FieldLink::of(focusWidget()))
        link->updateRecord();
}

bool TfmEquipment::ChangesPending() const
{
    const Query& items = Items();
    return items.isOpen() && (items.isEditing() || items.updatesPending());
}

void TfmEquipment::SaveAll()
{
    WritePendingEdit();
    dm_.SaveAll();
}

void TfmEquipment::bbInsertClick()
{
    SaveAll();
    dm_.AppendTo(Items());
    dm_.OpenAll();
    EnablePanels();
    field(Items(), "FDID").setValue(UserPref.DefaultFDID());
    if (locksLocation_)
        LockLocation(false);
    if (partNumber_)
        partNumber_->setFocus();
    // Set only after the append has worked: an exception above leaves Insert, Find and Delete
    // enabled.
    inserting_ = true;
    UpdateButtons();
}

void TfmEquipment::bbFindClick()
{
    if (locksLocation_)
        LockLocation(true);
    if (Items().isOpen() && ChangesPending())
        SaveAll();
    int id = 0;
    {
        // Hidden without leaving the window's own modal loop.
        QWidget::setVisible(false);
        // Parented to the owner, because this window is hidden during the search.
        TfmEquipmentSearch search(kind_.search(), parentWidget());
        search.exec();
        id = search.SelectedId;
        setVisible(true);
    }
    // When the ID is not located, the datasets are closed and the data area is disabled, without a
    // message.
    ShowFound(Locate(id));
}

void TfmEquipment::Navigate(bool forward)
{
    if (!onRow(Items()))
        return;
    // Written first so that ChangesPending() sees text still being typed.
    WritePendingEdit();
    // Asked while the current row is still in place. At the last item, going forward gives 0, so
    // nothing moves and no question is put.
    const int id = dm_.NeighbourId(Items(), forward);
    if (id == 0)
        return;
    if (ChangesPending()) {
        // Any answer but Yes drops the changes, and the move goes on either way.
        if (Messages::confirm(savePriorQuestion) == QMessageBox::Yes)
            dm_.SaveAll();
        else
            dm_.CancelAll();
    }
    Locate(id);
    ItemShownAfterMove();
}

void TfmEquipment::ItemShownAfterMove()
{
    // Another item's original location is not chosen again through the box.
    if (locksLocation_)
        LockLocation(true);
    inserting_ = false;
    UpdateButtons();
}

void TfmEquipment::bbApplyClick()
{
    // If storing throws, the rest is skipped: the units are not mirrored and a new item still
    // counts as being inserted.
    SaveAll();
    // A stored item keeps its original location: the box records moves from now on.
    if (locksLocation_)
        LockLocation(true);
    mirror_->MirrorToUnits();
    inserting_ = false;
    UpdateButtons();
}

void TfmEquipment::bbOKClick()
{
    if (Items().isOpen()) {
        // An exception here skips accept(), so the window stays open with its changes.
        SaveAll();
        mirror_->MirrorToUnits();
    }
    accept();
}

void TfmEquipment::reject()
{
    // A failure to cancel is shown by RunUserAction and does not keep the window from closing.
    RunUserAction([this] {
        if (Items().isOpen())
            dm_.CancelAll();
    });
    QDialog::reject();
}

void TfmEquipment::done(int result)
{
    // Runs while the window is still open, before the base ends the modal loop. Resetting the
    // mirror keeps the destructor from releasing it twice.
    RunUserAction([this] { dm_.CloseAll(); });
    if (mirror_) {
        mirror_->ReleaseDataModule();
        mirror_.reset();
    }
    QDialog::done(result);
}

void TfmEquipment::bbDeleteClick()
{
    if (!onRow(Items()))
        return;
    if (Messages::confirm(kind_.deleteQuestion) != QMessageBox::Yes)
        return;
    // No neighbour is shown after a delete; the window stays empty until Find or Insert.
    dm_.DeleteItem(Items());
    dm_.CloseAll();
    DisablePanels();
    UpdateButtons();
}

void TfmEquipment::LocationButtonClick()
{
    PickLocation();
}

bool TfmEquipment::PickLocation()
{
    Query& items = Items();
    EquipmentLocationForm.LocationID = integer(items, "EQUIPMENT_LOCATION_ID");
    if (!EquipmentLocationForm.Execute(this))
        return false;
    if (!items.isOpen())
        items.open();
    // A row that is only browsed must enter edit state before its field can be set; one being
    // edited or inserted already accepts the value.
    if (items.state() == DataSetState::Browse && !items.isEmpty())
        items.edit();
    field(items, "EQUIPMENT_LOCATION_ID").setValue(EquipmentLocationForm.LocationID);
    return true;
}

void TfmEquipment::EditCodes(const QString& title, Query& list)
{
    // Closed while the editor runs and opened afterwards to read the changed codes; a list that
    // was closed before stays closed.
    const bool wasOpen = list.isOpen();
    list.close();
    codeBrowsermain.CodeTitle = title;
    codeBrowsermain.Execute();
    if (wasOpen)
        list.open();
}

// Tests the text in the box, not the stored field. With no open item, or a part number widget that
// is not a QLineEdit, there is nothing to test and the answer is true.
bool TfmEquipment::CheckPartNumber()
{
    Query& items = Items();
    if (!partNumber_ || !items.isOpen() || (!onRow(items) && !items.isEditing()))
        return true;
    const auto* box = qobject_cast<QLineEdit*>(partNumber_);
    if (!box || dm_.PartIdFree(box->text(), items))
        return true;
    // Back into the box once the focus has gone where it was going.
    QTimer::singleShot(0, this, [this]() { partNumber_->setFocus(); });
    return false;
}

// A null widget or area gives false, so a focus that has gone nowhere is inside no group.
bool TfmEquipment::Inside(const QWidget* widget, const QWidget* area)
{
    return widget && area && (widget == area || area->isAncestorOf(widget));
}

void TfmEquipment::FocusChanged(QWidget* old, QWidget* now)
{
    if (!Items().isOpen())
        return;
    // The box left has written its text already (its link sees the focus leave first); a
    // text it refused stays pending and is not refused a second time here.
    RunUserAction([this, old, now] { FocusMoved(old, now); });
}

void TfmEquipment::FocusMoved(QWidget* old, QWidget* now)
{
    // Moving between boxes of the same watched group is no entry. The first match ends the loop,
    // since one check per move is enough.
    for (QWidget* watched : partChecks_)
        if (Inside(now, watched) && !Inside(old, watched)) {
            CheckPartNumber();
            return;
        }
}

} // namespace fire
