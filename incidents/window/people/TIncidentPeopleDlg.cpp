/*
 * Edits one person of an incident in memory and writes the result on OK. The first show opens the
 * name, address and phone buffers on the keys of the current tqIncidentPeople row and binds the
 * controls to them. OK moves the typed text into the buffers, runs the checks, has the incident
 * stored, then turns the buffers into shared row keys through Lookups and applies the person row.
 * tqIncidentPeople belongs to the data module and outlives the dialog, so a cancelled dialog must
 * leave no edit or pending change in it.
 */
#include "incidents/window/people/TIncidentPeopleDlg.h"
#include "core/lookups/ZipCodeRule.h"
#include "platform/ui/UserAction.h"

#include "core/codes/TdmFireCodes.h"
#include "core/lookups/TZipCode.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "ui_TIncidentPeopleDlg.h"

#include <QTimer>

namespace fire {

namespace {

// Edited in memory only: nothing applies these rows.
void buffer(Query& query, const char* name, const char* sql)
{
    define(query, fireDatabase, name, QString::fromLatin1(sql), true);
}

// Opens a buffer on the row of key; an empty buffer starts an empty row to type into.
void openBuffer(Query& buffer, const char* key, const QVariant& value)
{
    // Closed first so that the query runs again with the new key. A null key equals no row in SQL,
    // so a person without an address or phone gets a blank row to type into.
    buffer.close();
    buffer.paramByName(QString::fromLatin1(key)).setValue(value);
    buffer.open();
    if (buffer.isEmpty())
        buffer.append();
    else
        buffer.edit();
}

void paint(QWidget* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(label->foregroundRole(), color);
    label->setPalette(palette);
}

void resetToWindowText(QWidget* label)
{
    // The color comes from the parent because the label's own palette may still hold the red of a
    // failed check.
    paint(label, label->parentWidget()
                     ? label->parentWidget()->palette().color(QPalette::WindowText)
                     : QPalette().color(QPalette::WindowText));
}

// Opens the code table as a side effect, so its rows are there when the control is bound. The list
// keeps only a pointer to the table, which must therefore outlive the binding.
LookupList codeList(DataSet& codes)
{
    codes.open();
    return LookupList{&codes, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};
}

// Like codeList, but for tables keyed by their own ID column instead of CODE.
LookupList typeList(Query& types, const char* key)
{
    types.open();
    return LookupList{&types, QString::fromLatin1(key), QStringLiteral("DESCRIPTION")};
}

} // namespace

TIncidentPeopleDlg::TIncidentPeopleDlg(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TIncidentPeopleDlg>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZipCode);
    // The name, address, ZIP and phone queries fetch by a key that is set just before they open;
    // the two type tables take no key and only fill choice lists.
    buffer(tqname, "tqname", "SELECT * FROM NAME WHERE NAME_ID = :NAME_ID");
    buffer(tqAddress, "tqAddress", "SELECT * FROM ADDRESS WHERE ADDRESS_ID = :ADDRESS_ID");
    buffer(tqAddrZip, "tqAddrZip", "SELECT * FROM ZIP_CODE WHERE ZIP_CODE = :ZIP_CODE");
    buffer(tqPhoneNumber, "tqPhoneNumber",
           "SELECT * FROM PHONE_NUMBER WHERE PHONE_NUMBER_ID = :PHONE_NUMBER_ID");
    buffer(tqAddressType, "tqAddressType", "SELECT * FROM ADDRESS_TYPE ORDER BY DESCRIPTION");
    buffer(tqPhoneType, "tqPhoneType", "SELECT * FROM PHONE_TYPE ORDER BY DESCRIPTION");
    dsIncidentPeople.setDataSet(&dm_.tqIncidentPeople);
    dsname.setDataSet(&tqname);
    dsAddress.setDataSet(&tqAddress);
    dsAddrZip.setDataSet(&tqAddrZip);
    dsPhoneNumber.setDataSet(&tqPhoneNumber);

    // The address lookup reads the street number as an integer and the phone lookup keeps digits
    // only, so other characters are held back while typing.
    for (QLineEdit* digits : {ui->dbeAreaCode, ui->dbePhoneNumber, ui->dbeStreetNumber})
        NumberKeys::keep(digits, NumberKeys::Rule::digits());
    // Blue marks the labels of required fields; checksPassed turns them red on failure and blue
    // again once the check passes.
    for (QWidget* required : {ui->laPersonType, ui->laLastName, ui->laBusinessName})
        paint(required, Qt::blue);

    connect(ui->sbPersonType, &QToolButton::clicked, this, [this]() { sbPersonTypeClick(); });
    connect(ui->cbSameAsIncident, &QCheckBox::clicked, this, [this]() { cbSameAsIncidentClick(); });
    // OK is not wired to accept(): the dialog has to stay open when a check or the write fails.
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TIncidentPeopleDlg::~TIncidentPeopleDlg()
{
    // Covers a dialog destroyed without being closed through done(), such as one that was built
    // but never run.
    FormClose();
}

void TIncidentPeopleDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The form is set up once per dialog; reopening the buffers on a later show event would throw
    // away what was typed.
    if (!FirstShown(event, shown_))
        return;
    FormShow();
}

void TIncidentPeopleDlg::done(int result)
{
    Query& people = dm_.tqIncidentPeople;
    // Cancel, Escape and the window's close box all arrive here through reject().
    if (result != QDialog::Accepted && people.isOpen()) {
        // Cancelling ends only an open edit. A row that an unsuccessful OK had already posted is
        // still a cached change afterwards, which is why its update status is looked at next.
        if (people.isEditing())
            people.cancel();
        // A row whose write failed stays no pending change for the next person's write.
        if (!people.isEmpty() && people.updateStatus() != UpdateStatus::Unmodified)
            people.revertRecord();
    }
    FormClose();
    QDialog::done(result);
}

// The order matters: the buffers must be open before bind() attaches controls to them, and
// showZip() reads the ZIP from the address row opened here.
void TIncidentPeopleDlg::FormShow()
{
    codeHandler_ = std::make_unique<TCodeHandler>();
    Query& people = dm_.tqIncidentPeople;
    people.open();
    // With no person row the key is null, so the three buffers start blank.
    const auto key = [&people](const char* name) {
        return people.isEmpty() ? QVariant() : field(people, name).value();
    };
    openBuffer(tqname, "NAME_ID", key("NAME_ID"));
    openBuffer(tqAddress, "ADDRESS_ID", key("ADDRESS_ID"));
    openBuffer(tqPhoneNumber, "PHONE_NUMBER_ID", key("PHONE_NUMBER_ID"));
    // A row the caller has already started keeps its state; one reached from the list is put into
    // edit here.
    if (!people.isEditing())
        people.edit();
    bind();
    showZip();
}

void TIncidentPeopleDlg::FormClose()
{
    codeHandler_.reset();
    // tqIncidentPeople is left out on purpose: it is the data module's, and done() settles its
    // state.
    for (Query* buffer :
         {&tqname, &tqAddress, &tqAddrZip, &tqPhoneNumber, &tqAddressType, &tqPhoneType}) {
        // Typed values still in a buffer are simply dropped, since whatever is to be kept has gone
        // through Lookups by then.
        if (buffer->isEditing())
            buffer->cancel();
        buffer->close();
    }
}

void TIncidentPeopleDlg::bind()
{
    // The person type is the only control bound to the person's own row; the others work on the
    // buffers.
    Binder::bind(ui->dblcPersonType, &dsIncidentPeople, QStringLiteral("PERSONTYPE"),
                 codeList(dmFireCodes->tqFCPeopleType));
    Binder::bind(ui->dbeLastName, &dsname, QStringLiteral("LAST_NAME"));
    Binder::bind(ui->dbeFirstName, &dsname, QStringLiteral("FIRST_NAME"));
    Binder::bind(ui->dbeMI, &dsname, QStringLiteral("MIDDLE_NAME"));
    Binder::bind(ui->dbeBusinessName, &dsname, QStringLiteral("DBA"));
    Binder::bind(ui->dbeStreetNumber, &dsAddress, QStringLiteral("PRIMARY_STREET_NUMBER"));
    Binder::bind(ui->dblcPreDirectional, &dsAddress, QStringLiteral("PRE_DIRECTIONAL"),
                 codeList(dmFireCodes->tqFCStreetPrefix));
    Binder::bind(ui->dbeStreetName, &dsAddress, QStringLiteral("STREET_NAME"));
    Binder::bind(ui->dblcStreetType, &dsAddress, QStringLiteral("STREET_SUFFIX"),
                 codeList(dmFireCodes->tqFCStreetType));
    Binder::bind(ui->dblcPostDirectional, &dsAddress, QStringLiteral("POST_DIRECTIONAL"),
                 codeList(dmFireCodes->tqFCStreetPrefix));
    Binder::bind(ui->dbeAptRoomNo, &dsAddress, QStringLiteral("APT_ROOM_NO"));
    // Leaving the ZIP field runs the check. Its result is not needed here, because a refused ZIP
    // brings the focus back by itself.
    connect(Binder::bind(ui->dbeZipCode, &dsAddress, QStringLiteral("ZIP_CODE")), &FieldLink::left,
            this, [this]() { ZipCheck(); });
    Binder::bind(ui->dblcAddressType, &dsAddress, QStringLiteral("ADDRESS_TYPE_ID"),
                 typeList(tqAddressType, "ADDRESS_TYPE_ID"));
    Binder::bind(ui->dbeAreaCode, &dsPhoneNumber, QStringLiteral("AREA_CODE"));
    Binder::bind(ui->dbePhoneNumber, &dsPhoneNumber, QStringLiteral("PHONE_NUMBER"));
    Binder::bind(ui->dblcPhoneType, &dsPhoneNumber, QStringLiteral("PHONE_TYPE_ID"),
                 typeList(tqPhoneType, "PHONE_TYPE_ID"));
    // City and state belong to the ZIP_CODE row and follow the ZIP, so they cannot be typed.
    Binder::bind(ui->dbeCity, &dsAddrZip, QStringLiteral("CITY"))->setReadOnly(true);
    Binder::bind(ui->dbeState, &dsAddrZip, QStringLiteral("STATE"))->setReadOnly(true);
}

void TIncidentPeopleDlg::sbPersonTypeClick()
{
    codeHandler_->Browse(QStringLiteral("PEOPLE TYPE"));
    // An empty code means nothing was chosen; the type already set stays.
    if (codeHandler_->Code.isEmpty())
        return;
    Query& people = dm_.tqIncidentPeople;
    if (!people.isEditing())
        people.edit();
    field(people, "PERSONTYPE").setAsString(codeHandler_->Code);
}

// Unticking the box copies nothing and leaves the address as it stands.
void TIncidentPeopleDlg::cbSameAsIncidentClick()
{
    if (ui->cbSameAsIncident->isChecked() && dm_.tqLocation.isOpen() && !dm_.tqLocation.isEmpty()) {
        // Text still waiting in the controls goes into both records first: the location's so that
        // its latest typing is copied, the address's so that it cannot overwrite the copied values
        // later.
        dm_.tqLocation.updateRecord();
        tqAddress.updateRecord();
        for (const char* name : {"PRIMARY_STREET_NUMBER", "PRE_DIRECTIONAL", "STREET_NAME",
                                 "STREET_SUFFIX", "POST_DIRECTIONAL", "APT_ROOM_NO", "ZIP_CODE"})
            field(tqAddress, name).setValue(field(dm_.tqLocation, name).value());
    }
    // Run whether ticked or not, so that city and state match the ZIP now in the buffer.
    ZipCheck();
}

bool TIncidentPeopleDlg::ZipCheck()
{
    tqAddress.updateRecord();
    const QString zip = field(tqAddress, "ZIP_CODE").asString().trimmed();
    // No ZIP is no address to check: the edit can be passed over.
    if (zip.isEmpty()) {
        showZip();
        return true;
    }
    // Counted after trimming: "1234" is refused, " 12345" passes.
    if (zip.size() != 5) {
        Messages::information(QStringLiteral("Zip Code must be 5 characters..... Please re-enter"));
        // Deferred to the next turn of the event loop, because this can run while the field is
        // losing focus and a direct setFocus could be undone by that change. The edit is the
        // timer's context, so the call is dropped if the edit is destroyed first.
        QTimer::singleShot(0, ui->dbeZipCode, [edit = ui->dbeZipCode]() { edit->setFocus(); });
        return false;
    }
    TZipCode lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.StateCaption = QStringLiteral("State");
    lookup.Zip = zip;
    lookup.Execute();
    // Read again after the lookup, which may just have added the ZIP's row.
    showZip();
    return true;
}

// Points the city and state query at the ZIP in the address buffer. A blank ZIP becomes a null
// parameter, which matches no row and so empties both fields.
void TIncidentPeopleDlg::showZip()
{
    tqAddrZip.close();
    const QString zip = field(tqAddress, "ZIP_CODE").asString().trimmed();
    tqAddrZip.paramByName(QStringLiteral("ZIP_CODE"))
        .setValue(zip.isEmpty() ? QVariant() : QVariant(zip));
    tqAddrZip.open();
}

// A failure does not end the checks: with neither type nor name entered, the user gets two
// messages and the focus ends on the last name, the later of the two.
bool TIncidentPeopleDlg::checksPassed()
{
    bool passed = true;
    const auto fail = [&passed](std::initializer_list<QWidget*> labels, QWidget* control,
                                const QString& text) {
        for (QWidget* label : labels)
            paint(label, Qt::red);
        Messages::information(text);
        control->setFocus();
        passed = false;
    };

    Query& people = dm_.tqIncidentPeople;
    DataSet& types = dmFireCodes->tqFCPeopleType;
    types.open();
    const QString type = field(people, "PERSONTYPE").asString();
    // The type counts as given only if the code table has a description for it, so an unlisted
    // code fails just like a blank one.
    const QString typeDesc =
        type.isEmpty() ? QString()
                       : types.lookup(QStringLiteral("CODE"), {type}, QStringLiteral("DESCRIPTION"))
                             .toString();
    if (typeDesc.isEmpty())
        fail({ui->laPersonType}, ui->dblcPersonType,
             QStringLiteral("Person Type is a required field."));
    else
        paint(ui->laPersonType, Qt::blue);

    // One of the two names is enough; when both are blank, both labels turn red.
    if (field(tqname, "LAST_NAME").asString().trimmed().isEmpty() &&
        field(tqname, "DBA").asString().trimmed().isEmpty()) {
        fail({ui->laLastName, ui->laBusinessName}, ui->dbeLastName,
             QStringLiteral("Last Name or Business Name is a required Field."));
    } else {
        paint(ui->laLastName, Qt::blue);
        paint(ui->laBusinessName, Qt::blue);
    }

    // Taken from the control, which shows the ZIP row's state. A blank state passes; for an
    // unlisted one the focus goes to the ZIP, as the state itself is read-only.
    const QString state = ui->dbeState->text().trimmed();
    DataSet& states = dmFireCodes->tqFCState;
    states.open();
    if (!state.isEmpty() &&
        states.lookup(QStringLiteral("CODE"), {state}, QStringLiteral("CODE")).isNull())
        fail({ui->laState}, ui->dbeZipCode,
             QStringLiteral("Entered State is not a valid 2-letter state code."));
    else
        resetToWindowText(ui->laState);
    return passed;
}

void TIncidentPeopleDlg::bbOKClick()
{
    Query& people = dm_.tqIncidentPeople;
    // Pressing Enter can trigger OK while a field still has the focus, so the typed text is moved
    // into the records before anything is checked.
    for (DataSet* buffer :
         std::initializer_list<DataSet*>{&people, &tqname, &tqAddress, &tqPhoneNumber})
        buffer->updateRecord();
    if (!checksPassed())
        return;
    // The person's row is keyed by the base row: never written before the incident is.
    if (!dm_.EnsureIncidentStored())
        return;
    // Accepting only after a successful write keeps the dialog and its typed text on screen for
    // another try.
    if (RunUserAction([this] { writePerson(); }))
        accept();
}

void TIncidentPeopleDlg::writePerson()
{
    Query& people = dm_.tqIncidentPeople;
    Database& db = people.database();
    // Begun before the lookups, so that name, address or phone rows they add belong to the same
    // transaction as the person.
    Transaction transaction(db);
    if (!people.isEditing())
        people.edit();
    // Must come before the address and phone, which are looked up under the name key this call
    // stores.
    field(people, "NAME_ID").setValue(Lookups.FindOrCreateName(tqname));
    // The street name decides: with only a ZIP typed, no address is linked. Clearing the key
    // unlinks an earlier address but deletes no shared row.
    if (field(tqAddress, "STREET_NAME").asString().trimmed().isEmpty())
        field(people, "ADDRESS_ID").clear();
    else
        field(people, "ADDRESS_ID").setValue(Lookups.FindOrCreateAddress(tqAddress));
    // Likewise an area code without a number links no phone.
    if (field(tqPhoneNumber, "PHONE_NUMBER").asString().trimmed().isEmpty())
        field(people, "PHONE_NUMBER_ID").clear();
    else
        field(people, "PHONE_NUMBER_ID").setValue(Lookups.FindOrCreatePhone(tqPhoneNumber));
    people.post();
    try {
        // The cache is told to forget the change only after the database has committed it; the
        // other way round, a failed commit would leave nothing to retry.
        people.applyUpdates();
        transaction.commit();
        people.commitUpdates();
    } catch (...) {
        // Typed again and retried with the next OK; the cache keeps the change pending.
        people.edit();
        // Passed on so that bbOKClick sees the failure and does not accept.
        throw;
    }
}

} // namespace fire
