/*
 * Runs a dialog that looks up, adds, changes and deletes one ZIP_CODE row at a time.
 * OpenZipCodeTable loads the row twice: into zipAsRead_, used to lock and delete it as read, and
 * into tqZipCode, whose cached row the boxes edit. addMode_ and editMode_ decide what OK does:
 * CheckWindowMode sends a new row to the stored procedure and a changed one through the cached
 * update. A rename or delete first locks the row and counts its users, writes in the same
 * transaction and commits last.
 */
#include "core/lookups/TfmZipCode.h"

#include "core/hosts/HelpViewer.h"
#include "core/lookups/ZipCodeRule.h"
#include "core/lookups/ZipCodeUse.h"
#include "platform/data/ColumnLength.h"
#include "platform/data/Field.h"
#include "platform/data/RecordKind.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextPrompt.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmZipCode.h"

namespace fire {

namespace {

constexpr int zipCodeHelp = 94;

// The filter's parameter name has to match the name OpenZipCodeTable passes to read().
const RecordKind zipCodeShown("ZIP code", {QStringLiteral("ZIP_CODE")}, [](RecordAsRead& zip) {
    zip.rows(QStringLiteral("ZIP_CODE"), {QStringLiteral("ZIP_CODE")},
             QStringLiteral("ZIP_CODE = :ZIP_CODE"));
});

void setParams(StoredProc& proc, const QString& zip, const QString& city, const QString& state)
{
    proc.paramByName(QStringLiteral("ZIP_CODE")).setValue(zip);
    proc.paramByName(QStringLiteral("CITY")).setValue(city);
    proc.paramByName(QStringLiteral("STATE")).setValue(state);
}

} // namespace

// dsZipCode takes the address of tqZipCode, which the class declares first, so the query is built
// before its data source and destroyed after it.
TfmZipCode::TfmZipCode(QWidget* parent)
    : QDialog(parent), tqZipCode(this), dsZipCode(&tqZipCode), usqlZipCode(this),
      spInsertZipCode(this), ui(std::make_unique<Ui::TfmZipCode>())
{
    ui->setupUi(this);
    tqZipCode.setObjectName(QStringLiteral("tqZipCode"));
    tqZipCode.setSql(QStringLiteral("SELECT ZIP_CODE, ADDRESS_ID, CITY, STATE FROM ZIP_CODE "
                                    "WHERE ZIP_CODE = :ZIP_CODE ORDER BY ZIP_CODE"));
    // A change compares the city and state as read: another workstation's is not written over.
    usqlZipCode.describe({QStringLiteral("ZIP_CODE"),
                          {QStringLiteral("ZIP_CODE")},
                          {QStringLiteral("CITY"), QStringLiteral("STATE")},
                          {},
                          {QStringLiteral("ADDRESS_ID")}});
    tqZipCode.setUpdateObject(&usqlZipCode);
    // A posted row waits in the cache until UpdateZipCode applies it, which keeps the write inside
    // that method's transaction.
    tqZipCode.setCachedUpdates(true);
    spInsertZipCode.setObjectName(QStringLiteral("spInsertZipCode"));
    spInsertZipCode.setStoredProcName(QStringLiteral("INSERT_ZIPCODE"));
    Binder::bind(ui->edZipCode, &dsZipCode, QStringLiteral("ZIP_CODE"));
    Binder::bind(ui->edCity, &dsZipCode, QStringLiteral("CITY"));
    Binder::bind(ui->edState, &dsZipCode, QStringLiteral("STATE"));
    UpperCaseInput::keep(ui->edCity);
    UpperCaseInput::keep(ui->edState);
    // A ZIP code is five digits, as the location picker takes it.
    ZipCodeRule::restrict(ui->edZipCode);
    // Wraps a handler so that an exception from it ends in RunUserAction and not in Qt's event
    // loop. The member pointer is copied into the slot because the argument is gone by the time of
    // a click.
    const auto guarded = [this](void (TfmZipCode::*handler)()) {
        return [this, handler] { RunUserAction([this, handler] { (this->*handler)(); }); };
    };
    connect(ui->sbtZipCodeLookup, &QToolButton::clicked, this,
            guarded(&TfmZipCode::sbtZipCodeLookupClick));
    connect(ui->btAdd, &QPushButton::clicked, this, guarded(&TfmZipCode::BitBtn1Click));
    connect(ui->btDelete, &QPushButton::clicked, this, guarded(&TfmZipCode::BitBtn2Click));
    connect(ui->bbOK, &QPushButton::clicked, this, guarded(&TfmZipCode::bbOKClick));
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbhelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(zipCodeHelp, this); });
}

TfmZipCode::~TfmZipCode() = default;

// Both accept() and reject() end here, so the table is closed however the dialog ends, and the
// next showEvent loads empty boxes.
void TfmZipCode::done(int result)
{
    tqZipCode.close();
    QDialog::done(result);
}

// A show event also comes when a minimised window is restored; the test for an open table keeps
// the row on screen then.
void TfmZipCode::showEvent(QShowEvent* event)
{
    // Empty boxes over no code, taking typing as before a search.
    if (!tqZipCode.isOpen())
        OpenZipCodeTable(QString());
    QDialog::showEvent(event);
}

// oldValue() is the code as read, even after the box was edited. With 12345 loaded and 12346
// typed, this returns 12345 and Typed("ZIP_CODE") returns 12346, which is how UpdateZipCode tells
// a rename.
QString TfmZipCode::LoadedZipCode() const
{
    return tqZipCode.isOpen() && !tqZipCode.isEmpty() &&
                   tqZipCode.updateStatus() != UpdateStatus::Inserted
               ? tqZipCode.fieldByName(QStringLiteral("ZIP_CODE")).oldValue().toString().trimmed()
               : QString();
}

QString TfmZipCode::Typed(const char* column) const
{
    return tqZipCode.isOpen() && !tqZipCode.isEmpty()
               ? tqZipCode.fieldByName(QLatin1String(column)).asString().trimmed()
               : QString();
}

std::unique_ptr<TextPrompt> TfmZipCode::SearchPrompt()
{
    // No longer than a stored code: a longer one is found nowhere, and the engine refuses it.
    return std::make_unique<TextPrompt>(
        QStringLiteral("Zip Code Search"), QStringLiteral("Enter the Zip Code to Find : "),
        QString(),
        ColumnLength::of(DataBaseName, QStringLiteral("ZIP_CODE"), QStringLiteral("ZIP_CODE")),
        this);
}

void TfmZipCode::sbtZipCodeLookupClick()
{
    const std::unique_ptr<TextPrompt> box = SearchPrompt();
    if (box->exec() != QDialog::Accepted)
        return;
    // Kept in a member because a delete reads the table again with the same code.
    searched_ = box->textValue().trimmed();
    InitializeVariables();
    SelectZipCodeTable();
    CheckFileStatus();
}

void TfmZipCode::OpenZipCodeTable(const QString& zipCode)
{
    tqZipCode.close();
    // DataBaseName is a public field that can be set after construction, so the name is taken
    // again at each load.
    tqZipCode.setDatabaseName(DataBaseName);
    tqZipCode.paramByName(QStringLiteral("ZIP_CODE")).setValue(zipCode);
    // Read before it is shown: a change or delete goes only over the code as shown.
    zipAsRead_ = RecordAsRead(DataBaseName);
    zipCodeShown.describe(zipAsRead_);
    zipAsRead_.read({{QStringLiteral("ZIP_CODE"), zipCode}});
    // Opened after the snapshot is taken: if another workstation saves between the two reads, the
    // snapshot is the older one, and lockAsRead() refuses the write. In the other order such a
    // save could be overwritten unseen.
    tqZipCode.open();
}

void TfmZipCode::SelectZipCodeTable()
{
    OpenZipCodeTable(searched_);
}

// A row found starts editing; none found empties the boxes and leaves no mode, so OK then saves
// nothing.
void TfmZipCode::CheckFileStatus()
{
    if (tqZipCode.isEmpty()) {
        InitializeVariables();
        ClearModes();
        ui->edZipCode->setFocus();
        return;
    }
    SetEditMode();
}

// Empty boxes: no code shown, nothing typed kept.
void TfmZipCode::InitializeVariables()
{
    OpenZipCodeTable(QString());
}

// SetEditMode, SetAddMode and ClearModes set both flags together, so that adding and editing are
// never on at once.
void TfmZipCode::SetEditMode()
{
    addMode_ = false;
    editMode_ = true;
    ui->laMode->setText(QStringLiteral("Editing"));
}

void TfmZipCode::SetAddMode()
{
    addMode_ = true;
    editMode_ = false;
    ui->laMode->setText(QStringLiteral("Adding"));
}

void TfmZipCode::ClearModes()
{
    addMode_ = false;
    editMode_ = false;
    ui->laMode->clear();
}

// The table is reopened before append(), as reopening afterwards would drop the new row. The mode
// is set last, so a failed reopen does not leave the window in adding mode.
void TfmZipCode::BitBtn1Click()
{
    ui->edZipCode->setFocus();
    InitializeVariables();
    tqZipCode.append();
    SetAddMode();
}

void TfmZipCode::BitBtn2Click()
{
    // The code as loaded is what counts, not the text in the box. It is empty while a new row is
    // being added, so nothing is deleted then.
    const QString loaded = LoadedZipCode();
    if (!editMode_ || loaded.isEmpty())
        return;
    // Asked before the transaction opens, so no row stays locked while the question waits for an
    // answer.
    if (Messages::show(MessageKind::Warning, {}, QStringLiteral("Delete Record ?"),
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Counted with the code's row locked, in the delete's transaction: an address or a
    // location saved with the code meanwhile locks that row too, so it is counted or it
    // waits and is refused.
    Transaction transaction(Database::byName(DataBaseName));
    if (refusedWhileUsed(loaded))
        return;
    DeleteZipCode();
    transaction.commit();
    // Read again with the searched code; once the row is gone, CheckFileStatus clears the boxes
    // and the mode.
    SelectZipCodeTable();
    CheckFileStatus();
}

// Works on the snapshot and not on tqZipCode, so edits typed but not saved play no part. The
// caller holds the transaction and has locked the row.
void TfmZipCode::DeleteZipCode()
{
    zipAsRead_.removeAll();
}

void TfmZipCode::bbOKClick()
{
    if (CheckWindowMode())
        accept();
}

bool TfmZipCode::CheckWindowMode()
{
    // Brings text still in a box into the row; without it Typed() could miss the last edit.
    if (tqZipCode.isOpen())
        tqZipCode.updateRecord();
    const QString zip = Typed("ZIP_CODE");
    const bool typed = !zip.isEmpty();
    // A code of four digits, such as 1234, is refused here. An empty one passes, saves nothing and
    // lets the window close.
    if (typed && (addMode_ || editMode_) && zip.size() < ZipCodeRule::Digits) {
        Messages::warning(ZipCodeRule::TooShort());
        ui->edZipCode->setFocus();
        return false;
    }
    if (addMode_ && typed) {
        if (!AddZipCode())
            return false;
        // The mode is dropped only after a successful save, so a refused or failed one can be
        // tried again with OK.
        addMode_ = false;
    } else if (editMode_ && typed) {
        if (!UpdateZipCode())
            return false;
        editMode_ = false;
    }
    return true;
}

bool TfmZipCode::AddZipCode()
{
    const QString zip = Typed("ZIP_CODE");
    Query listed(DataBaseName,
                 QStringLiteral("SELECT COUNT(*) FROM ZIP_CODE WHERE ZIP_CODE = :ZIP_CODE"));
    listed.paramByName(QStringLiteral("ZIP_CODE")).setValue(zip);
    listed.open();
    // COUNT(*) gives one row even when no code matches, so the first field can be read without a
    // test for an empty result.
    if (listed.field(0).asInteger() > 0) {
        Messages::warning(QStringLiteral("Zip code %1 is already listed.").arg(zip));
        ui->edZipCode->setFocus();
        return false;
    }
    spInsertZipCode.setDatabaseName(DataBaseName);
    setParams(spInsertZipCode, zip, Typed("CITY"), Typed("STATE"));
    spInsertZipCode.execProc();
    // The procedure stored the row; the row typed is no change of its own.
    tqZipCode.cancel();
    return true;
}

// Returns true when there is nothing to write, so OK closes the window; false means a refused
// rename.
bool TfmZipCode::UpdateZipCode()
{
    const QString loaded = LoadedZipCode();
    // A change refused before stays pending and is tried again.
    if (loaded.isEmpty() || (!tqZipCode.isEditing() && !tqZipCode.updatesPending()))
        return true;
    Transaction transaction(Database::byName(DataBaseName));
    // Only a rename needs the users counted. If 12345 is changed to 12346 while an address holds
    // 12345, the box goes back to 12345 and the window stays open.
    if (Typed("ZIP_CODE") != loaded && refusedWhileUsed(loaded)) {
        tqZipCode.fieldByName(QStringLiteral("ZIP_CODE")).setValue(loaded);
        return false;
    }
    // Writes the trimmed values back before posting, so spaces typed around them are not stored.
    if (tqZipCode.isEditing()) {
        for (const char* column : {"ZIP_CODE", "CITY", "STATE"})
            tqZipCode.fieldByName(QLatin1String(column)).setValue(Typed(column));
        tqZipCode.post();
    }
    // For a change of city or state alone this is the first lock of the row; after a rename it
    // repeats the one taken in refusedWhileUsed.
    zipAsRead_.lockAsRead();
    tqZipCode.applyUpdates();
    transaction.commit();
    // The cache is settled only after the database commit. If applying or committing raises, the
    // update stays pending and updatesPending() lets the next OK retry it.
    tqZipCode.commitUpdates();
    return true;
}

// Needs the caller's open transaction, so that the lock outlasts the count and the write that
// follows. When the lock fails because the row changed, a use found turns the error into a
// refusal; with no use, or on another error, the exception goes on to the caller.
bool TfmZipCode::refusedWhileUsed(const QString& zipCode)
{
    const auto refuse = [&] {
        const QString refusal = ZipCodeUse::Refusal(DataBaseName, zipCode);
        if (!refusal.isEmpty())
            Messages::warning(refusal);
        return !refusal.isEmpty();
    };
    try {
        zipAsRead_.lockAsRead();
    } catch (const std::exception& e) {
        // An address or a location saved with the code meanwhile locked its row too: that
        // use is what refuses the change.
        if (!UpdateSql::isRecordChanged(e) || !refuse())
            throw;
        return true;
    }
    return refuse();
}

} // namespace fire
