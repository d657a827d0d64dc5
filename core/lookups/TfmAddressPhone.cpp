/*
 * Edits the name, addresses and phones held by the TdmAddressPhone module, through boxes and a
 * grid bound to its datasets. FormShow rereads the loaded name, and a click or focus in the
 * address group puts the address row into edit state before the box takes input. Leaving the
 * address or phone group posts the open rows, which then wait in the module until btnOKClick hands
 * them to SaveAll together with relink_. Cancel, Exit, Escape and the close box go through reject,
 * which drops the edits.
 */
#include "core/lookups/TfmAddressPhone.h"

#include "core/codes/TdmBrowseCodes.h"
#include "core/hosts/HelpViewer.h"
#include "core/lookups/TdmAddressPhone.h"
#include "core/lookups/ZipCodeRule.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/LookupComboLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmAddressPhone.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int addressPhoneHelp = 343;

// True for the area itself as well as for widgets at any depth in it, because isAncestorOf is
// false for the area itself. A null widget, as a failed qobject_cast gives, is inside nothing.
bool inside(const QWidget* widget, const QWidget* area)
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

} // namespace

// The module is held by reference and must outlive the dialog. The name to edit has to be loaded
// in it before the dialog is shown, since FormShow asks the module for its NameID.
TfmAddressPhone::TfmAddressPhone(TdmAddressPhone& addressPhone,
                                 std::function<void(int nameId)> relink, QWidget* parent)
    : QDialog(parent), dm_(addressPhone), relink_(std::move(relink)),
      ui(std::make_unique<Ui::TfmAddressPhone>()), menu_(new QMenuBar(this))
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZip);
    layout()->setMenuBar(menu_);
    QMenu* file = menu_->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("&Save and Close")), &QAction::triggered, this,
            [this] { btnOKClick(); });
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
            [this] { btnCancelClick(); });
    QMenu* help = menu_->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Help")), &QAction::triggered, this,
            [this] { HelpViewer::showTopic(addressPhoneHelp, this); });
    // The type lists are kept as the code tables' own; their editors stay out of sight.
    ui->sbtAddressType->hide();
    ui->sbtPhoneType->hide();

    Binder::bind(ui->dbeFirstName, &dm_.dsName, QStringLiteral("FIRST_NAME"));
    Binder::bind(ui->dbeMiddleName, &dm_.dsName, QStringLiteral("MIDDLE_NAME"));
    Binder::bind(ui->dbeLastName, &dm_.dsName, QStringLiteral("LAST_NAME"));
    Binder::bind(ui->dbeEmail, &dm_.dsName, QStringLiteral("E_MAIL_ADDRESS"));
    // The address row holds ADDRESS_TYPE_ID, while the list offers the DESCRIPTION texts of
    // tqAddressType.
    Binder::bind(ui->dblcbAddressType, &dm_.dsAddress, QStringLiteral("ADDRESS_TYPE_ID"),
                 LookupList{&dm_.tqAddressType, QStringLiteral("ADDRESS_TYPE_ID"),
                            QStringLiteral("DESCRIPTION")});
    const struct {
        QLineEdit* edit;
        const char* field;
    } addressBoxes[] = {{ui->dbeStreetNo, "PRIMARY_STREET_NUMBER"},
                        {ui->dbePrefix, "PRE_DIRECTIONAL"},
                        {ui->dbeAddress1, "ADDRESS_ONE"},
                        {ui->dbeAddress2, "ADDRESS_TWO"},
                        {ui->dbeApptNo, "APT_ROOM_NO"},
                        {ui->dbeUnit, "UNIT_NUMBER"},
                        {ui->dbeZip, "ZIP_CODE"},
                        {ui->dbeCity, "CITY"},
                        {ui->dbeState, "STATE"}};
    for (const auto& box : addressBoxes)
        Binder::bind(box.edit, &dm_.dsAddress, QLatin1String(box.field));
    for (QLineEdit* edit :
         {ui->dbePrefix, ui->dbeAddress1, ui->dbeAddress2, ui->dbeApptNo, ui->dbeUnit})
        UpperCaseInput::keep(edit);
    ui->dbgPhone->setDataSource(&dm_.dsPhone,
                                {QStringLiteral("PHONE_TYPE"), QStringLiteral("AREA_CODE"),
                                 QStringLiteral("PHONE_NUMBER")});
    // A single click is not among the triggers, so it selects a phone without opening a cell
    // editor.
    ui->dbgPhone->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                  QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::DoubleClicked);
    ui->dbgPhone->horizontalHeader()->setStretchLastSection(true);
    Binder::bind(ui->dblcbPhoneType, &dm_.dsPhone, QStringLiteral("PHONE_TYPE_ID"),
                 LookupList{&dm_.tqPhoneType, QStringLiteral("PHONE_TYPE_ID"),
                            QStringLiteral("DESCRIPTION")});

    // Wraps an action so that it runs through RunUserAction. Saving does without it, since
    // btnOKClick catches its own errors.
    const auto guarded = [](auto action) { return [action] { RunUserAction(action); }; };
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(addressPhoneHelp, this); });
    connect(ui->sbAddPhone, &QToolButton::clicked, this, guarded([this] {
                dm_.tqPhone.append();
                ui->dbgPhone->setFocus();
                // Column 1 is AREA_CODE in the field list given to the grid, so entry starts there
                // and not on the phone type.
                ui->dbgPhone->setCurrentIndex(ui->dbgPhone->model()->index(dm_.tqPhone.recNo(), 1));
            }));
    connect(ui->sbDeletePhone, &QToolButton::clicked, this, guarded([this] {
                // isEditing lets the very first phone be removed while it is still being entered,
                // when the dataset can still count as empty.
                if (dm_.tqPhone.isOpen() && (!dm_.tqPhone.isEmpty() || dm_.tqPhone.isEditing()))
                    dm_.tqPhone.remove();
            }));
    // A box handles its own mouse press and focus, so a filter on the group alone would miss them.
    // Widgets added to the group later are not covered.
    for (QWidget* child : ui->gbAddress->findChildren<QWidget*>())
        child->installEventFilter(this);
    ui->gbAddress->installEventFilter(this);
    for (QWidget* group :
         {static_cast<QWidget*>(ui->gbAddress), static_cast<QWidget*>(ui->gbPhone)})
        connect(LeaveHook::of(group), &LeaveHook::left, this, [this] { groupLeft(); });
}

TfmAddressPhone::~TfmAddressPhone()
{
    // Cuts the signals of the application object to this dialog before ui is destroyed, so none of
    // them can run a handler on widgets that are gone.
    disconnect(qApp, nullptr, this, nullptr);
}

void TfmAddressPhone::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmAddressPhone::FormShow()
{
    // The code browser's lists come from the same database.
    if (dmBrowseCodes)
        dmBrowseCodes->SetDatabaseName(DataBaseName);
    // NameID is read before LoadName replaces the rows, so the same name comes back as it is
    // stored.
    dm_.LoadName(dm_.NameID());
}

bool TfmAddressPhone::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the widget sees the event, so the address row is already in edit
    // state when the box takes it. The event itself is passed on as usual.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) &&
        inside(qobject_cast<QWidget*>(watched), ui->gbAddress)) {
        RunUserAction([this] { gbAddressClick(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TfmAddressPhone::gbAddressClick()
{
    Query& address = dm_.tqAddress;
    // Runs on each press or focus in the group, so a row already in edit must be left as it is.
    // Without a loaded name there is nothing to file an address under.
    if (!address.isOpen() || address.isEditing() || dm_.NameID() <= 0)
        return;
    // A name without an address gets its first one here.
    if (address.isEmpty())
        address.append();
    else
        address.edit();
}

void TfmAddressPhone::PostOpenEdits()
{
    // Posting ends the edit state of a row; writing to the database is left to SaveAll.
    for (Query* query : {&dm_.tqPhone, &dm_.tqAddress})
        if (query->isEditing())
            query->post();
}

void TfmAddressPhone::groupLeft()
{
    RunUserAction([this] {
        // Text in an open cell editor has to reach the phone row first, or the post would go
        // without it.
        ui->dbgPhone->commitEditor();
        PostOpenEdits();
    });
}

void TfmAddressPhone::btnOKClick()
{
    // When the save fails the dialog stays open with the edits, so the user can correct them and
    // try again; accept is reached only after SaveAll returns.
    try {
        ui->dbgPhone->commitEditor();
        dm_.SaveAll(relink_);
    } catch (const std::exception& e) {
        Messages::warning(QStringLiteral("The address and phone numbers could not be saved.\n") +
                          QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

void TfmAddressPhone::btnCancelClick()
{
    reject();
}

void TfmAddressPhone::reject()
{
    // Escape and the close box drop the edits as Cancel does.
    dm_.CancelAll();
    QDialog::reject();
}

} // namespace fire
