/*
 * Lets the user find, add, edit and delete one library item, working on the queries of the
 * TdmLibrary it is given. The constructor binds the controls to those queries and sends user
 * actions through RunUserAction. btnAddClick and btnfindClick store pending work, bring in an item
 * and enable the panels, which are otherwise disabled. Entering certain controls runs
 * CheckReference, which can already store the item, and leaving a name grid stores it when that is
 * possible without a message; checking_ keeps these focus handlers from setting each other off.
 * Check-out and hold share one set of handlers, each working on a Loan that names its controls and
 * fields.
 */
#include "prevention/library/TfmLibraryMain.h"

#include "core/hosts/HelpViewer.h"
#include "core/util/SpellDictionary.h"
#include "incidents/window/CodeComboDelegate.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/library/TfmLibrarySearch.h"
#include "ui_TfmLibraryMain.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <stdexcept>

namespace fire {

namespace {

constexpr int libraryMainHelp = 132;
constexpr int libraryGridColumnWidth = 130;

const char* const libraryDeleteQuestion = "Are you Sure that you wish to Delete this item ?";
const char* const libraryTakenNumber = "Reference Number Already Exists";
const char* const libraryFreeQuestion = "Is this item a free acquisition ?";

} // namespace

// The module is held by reference and has to outlive the window; TLibraryManager::Execute creates
// it first.
TfmLibraryMain::TfmLibraryMain(TdmLibrary& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmLibraryMain>()), spell_(this)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The handlers connected below keep pointers to these two members, so both are filled first
    // and must stay where they are.
    checkedOut_ = {ui->cbCheckedOut, ui->dbcCheckedOut,  ui->datePickCheckedout, ui->btnCheckedOut,
                   "CHECKED_OUT_TO", "NAME_CHECKED_OUT", "DATE_CHECKED_OUT"};
    onHold_ = {ui->cbOnHold,  ui->dbcOnHold,  ui->datePickOnhold, ui->btnOnHold,
               "ON_HOLD_FOR", "NAME_ON_HOLD", "DATE_ON_HOLD"};

    DataSource* item = &dm_.dsLibraryPublications;
    Binder::bind(ui->dbeReference, item, QStringLiteral("REFERENCE_NO"));
    Binder::bind(ui->dbeDewey, item, QStringLiteral("DEWEY_DECIMAL"));
    Binder::bind(
        ui->dbcCategory, item, QStringLiteral("CATEGORY_NO"),
        LookupList{&dm_.tqCategory, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    Binder::bind(ui->dbeISBN, item, QStringLiteral("ISBN"));
    Binder::bind(ui->dbeTitle, item, QStringLiteral("TITLE"));
    Binder::bind(ui->dbeJournal, item, QStringLiteral("JOURNAL"));
    Binder::bind(ui->dbeYear, item, QStringLiteral("PUBLISH_YEAR"));
    Binder::bind(ui->dbeVolume, item, QStringLiteral("VOLUME"));
    Binder::bind(ui->dbePages, item, QStringLiteral("NUMBER_OF_PAGES"));
    // Plain text is stored; an RTF text of older data shows as the text it carries.
    Binder::bind(ui->dbreSummary, item, QStringLiteral("SUMMARY"), Qt::PlainText);
    Binder::bind(ui->dbcbDonated, item, QStringLiteral("BOOK_DONATED"), QStringLiteral("Y"),
                 QStringLiteral("N"));
    Binder::bind(ui->dbePrice, item, QStringLiteral("PURCHASE_PRICE"));
    Binder::bind(ui->dtpPurchase, item, QStringLiteral("DATE_OF_PURCHASE"));
    for (const Loan* loan : {&checkedOut_, &onHold_}) {
        Binder::bind(loan->name, item, QString::fromLatin1(loan->nameField));
        Binder::bind(loan->date, item, QString::fromLatin1(loan->dateField));
    }
    for (QLineEdit* number : {ui->dbeYear, ui->dbeVolume, ui->dbePages})
        NumberKeys::keep(number, NumberKeys::Rule::digits(999999));

    ui->dbgAuthor->setDataSource(&dm_.dsLibAuthor, {QStringLiteral("AUTHOR_CODE")});
    // The column holds the code; the delegate shows the matching description from the list.
    ui->dbgAuthor->setItemDelegateForColumn(
        0, new CodeComboDelegate(dm_.tqAuthor, ui->dbgAuthor,
                                 CodeComboDelegate::Labels::Descriptions));
    ui->dbgPublisher->setDataSource(&dm_.dsLibPublisher, {QStringLiteral("PUBLISHER_CODE")});
    ui->dbgPublisher->setItemDelegateForColumn(
        0, new CodeComboDelegate(dm_.tqPublisher, ui->dbgPublisher,
                                 CodeComboDelegate::Labels::Descriptions));
    for (DBGrid* grid : {ui->dbgAuthor, ui->dbgPublisher})
        grid->setColumnWidth(0, libraryGridColumnWidth);

    onClick(ui->btnOk, [this] { btnOkClick(); });
    // Connected directly, because reject wraps its own work in RunUserAction.
    connect(ui->btnCancel, &QAbstractButton::clicked, this, &TfmLibraryMain::reject);
    onClick(ui->btnfind, [this] { btnfindClick(); });
    onClick(ui->btnAdd, [this] { btnAddClick(); });
    onClick(ui->btnDelete, [this] { btnDeleteClick(); });
    connect(ui->btnHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(libraryMainHelp, this); });
    onClick(ui->btnAddAuthor, [this] { btnAddAuthorClick(); });
    onClick(ui->btnDeleteAuthor, [this] { btnDeleteAuthorClick(); });
    onClick(ui->btnAddPublisher, [this] { btnAddPublisherClick(); });
    onClick(ui->btnDeletePublisher, [this] { btnDeletePublisherClick(); });
    onClick(ui->btnAuthor, [this] { EditCodes(QStringLiteral("LIBRARY AUTHORS"), dm_.tqAuthor); });
    onClick(ui->btnPublisher,
            [this] { EditCodes(QStringLiteral("LIBRARY PUBLISHERS"), dm_.tqPublisher); });
    onClick(ui->btnCategory,
            [this] { EditCodes(QStringLiteral("LIBRARY CATEGORY"), dm_.tqCategory); });
    // The clicked signal comes only from the user; a box set by the program does not send it, so
    // showing a donated item asks nothing.
    connect(ui->dbcbDonated, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { dbcbDonatedClick(); }); });
    for (const Loan* loan : {&checkedOut_, &onHold_}) {
        connect(loan->box, &QAbstractButton::clicked, this,
                [this, loan]() { RunUserAction([this, loan] { LoanBoxClick(*loan); }); });
        onClick(loan->pick, [this, loan] { PickMember(*loan); });
        // The box follows what is typed, not only what is written.
        connect(loan->name, &QLineEdit::textEdited, this, [this, loan]() {
            RunUserAction([this, loan] {
                // FollowLoan reads the field and not the control, so the typed text has to be
                // written first.
                FieldLink::of(loan->name)->updateRecord();
                FollowLoan(*loan);
            });
        });
        connect(loan->date, &QDateTimeEdit::dateTimeChanged, this, [this, loan]() {
            RunUserAction([this, loan] {
                // The signal also comes when the program sets the date while showing an item; only
                // a change made in the control is written back.
                if (FieldLink* link = FieldLink::of(loan->date); link && link->isModified())
                    link->updateRecord();
                FollowLoan(*loan);
            });
        });
    }
    // Catches changes made in code as well as typed ones. FollowLoan may itself set the date,
    // which can lead back here; the second pass finds a date and changes nothing. A null field
    // gives an empty name, which matches no loan field.
    connect(&dm_.tqLibraryPublications, &DataSet::fieldChanged, this, [this](Field* changed) {
        for (const Loan* loan : {&checkedOut_, &onHold_}) {
            const QString name = changed ? changed->fieldName() : QString();
            if (name == QLatin1String(loan->idField) || name == QLatin1String(loan->nameField) ||
                name == QLatin1String(loan->dateField))
                RunUserAction([this, loan] { FollowLoan(*loan); });
        }
    });
    // Remembers the number as it was before editing, for RestoreReference to put back.
    connect(LeaveHook::of(ui->dbeReference), &LeaveHook::entered, this,
            [this] { enteredReference_ = ui->dbeReference->text(); });
    for (DBGrid* grid : {ui->dbgAuthor, ui->dbgPublisher})
        connect(LeaveHook::of(grid), &LeaveHook::left, this, [this, grid] { NameListLeft(*grid); });
    // Entering one of these means the user has moved on from the reference number, so it is
    // checked now. The casts give the list a single element type, since the controls are of
    // different classes.
    for (QWidget* checked :
         {static_cast<QWidget*>(ui->dbeDewey), static_cast<QWidget*>(ui->dbeTitle),
          static_cast<QWidget*>(ui->dbeJournal), static_cast<QWidget*>(ui->dbcCategory),
          static_cast<QWidget*>(ui->paActions), static_cast<QWidget*>(ui->dbgAuthor),
          static_cast<QWidget*>(ui->dbgPublisher)})
        connect(LeaveHook::of(checked), &LeaveHook::entered, this,
                [this] { RunUserAction([this] { CheckReference(); }); });
}

TfmLibraryMain::~TfmLibraryMain()
{
    // The child widgets are deleted by the base class, after ui and the loans are gone, so this
    // has to happen while those members still exist.
    QuietChildren(this);
}

// The action is copied into the connection, so the temporary lambdas passed by the constructor
// need not outlive the call.
template <typename Action> void TfmLibraryMain::onClick(QPushButton* button, Action action)
{
    connect(button, &QAbstractButton::clicked, this, [action]() { RunUserAction(action); });
}

// The set-up runs once; repeating it at a later show would disable the panels of an item being
// edited.
void TfmLibraryMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    StatusHints::showIn(this, ui->sbStatus);
    SetPanelsEnabled(false);
    AttachCustomDictionary(spell_);
}

// The loan boxes are worked out again from the data each time, which unticks them when no item is
// open.
void TfmLibraryMain::SetPanelsEnabled(bool enabled)
{
    ui->paCatalogue->setEnabled(enabled);
    ui->paActions->setEnabled(enabled);
    FollowLoans();
}

// With no item open the window simply closes. Otherwise the summary is spell-checked before the
// save, so that corrections are stored with it.
void TfmLibraryMain::btnOkClick()
{
    if (dm_.tqLibraryPublications.isOpen()) {
        // Text still in a control reaches the record before the summary is corrected and saved.
        dm_.tqLibraryPublications.updateRecord();
        QString summary = ui->dbreSummary->toPlainText();
        // SpellCheckText works on the local copy; the field is written only when it answers true.
        if (!summary.trimmed().isEmpty() && SpellCheckText(spell_, summary))
            setChanged(dm_.tqLibraryPublications, "SUMMARY", summary);
        // What cannot be stored stays in the window, with the user told why.
        if (!dm_.Save())
            return;
    }
    accept();
}

// Cancel, Esc and the close button in the title bar all arrive here, so leaving the window by any
// of them drops unsaved changes.
void TfmLibraryMain::reject()
{
    RunUserAction([this] { dm_.CancelAll(); });
    QDialog::reject();
}

void TfmLibraryMain::btnAddClick()
{
    // A refused save stops the action with the item still shown, since NewPublication would drop
    // its changes.
    if (dm_.UpdatesPending() && !dm_.Save())
        return;
    SetPanelsEnabled(true);
    dm_.NewPublication();
    // A number refused on the new item must go back to blank, not to the number of the item shown
    // before.
    enteredReference_.clear();
    // SetPanelsEnabled worked the boxes out before the new item was there, so they are set again.
    FollowLoans();
    ui->dbeReference->setFocus();
}

void TfmLibraryMain::btnDeleteClick()
{
    if (!dm_.tqLibraryPublications.isOpen())
        return;
    if (Messages::confirm(QString::fromLatin1(libraryDeleteQuestion), QString(), QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    // After a failure the module has brought the item back, so the panels stay enabled for it.
    if (!dm_.DeletePublication())
        return;
    // The lookup lists are closed too; OpenAll opens them again with the next item.
    dm_.CloseAll();
    SetPanelsEnabled(false);
}

void TfmLibraryMain::btnfindClick()
{
    if (dm_.UpdatesPending() && !dm_.Save())
        return;
    // Only the item is read again: the lookup lists stay as the window read them.
    dm_.ClosePublication();
    // Stays so when the search is cancelled or the item cannot be found: the window then shows no
    // item.
    SetPanelsEnabled(false);
    TfmLibrarySearch search(this);
    if (search.exec() != QDialog::Accepted || search.PublicationID() <= 0)
        return;
    if (!dm_.LocatePublication(search.PublicationID()))
        return;
    SetPanelsEnabled(true);
    // The stored number is what a refused change returns to.
    enteredReference_ = text(dm_.tqLibraryPublications, "REFERENCE_NO");
    ui->dbeReference->setFocus();
}

// CheckReference comes first and may store the item, so a line is started only for an item whose
// number was accepted or that is still empty.
void TfmLibraryMain::btnAddAuthorClick()
{
    if (!CheckReference())
        return;
    // Moving the focus into the grid runs CheckReference, and a save from there would throw out
    // the new line because it has no author code yet. With checking_ set, the focus handlers
    // return at once.
    const QScopedValueRollback<bool> quiet(checking_, true);
    dm_.OpenAll();
    dm_.tqLibAuthor.append();
    ui->dbgAuthor->setFocus();
}

// Removes the current line from the cache only; the next save carries it to the database. The open
// cell editor is committed first, and a line still being typed can be removed as well.
void TfmLibraryMain::btnDeleteAuthorClick()
{
    ui->dbgAuthor->commitEditor();
    if (onRow(dm_.tqLibAuthor) || dm_.tqLibAuthor.isEditing())
        dm_.tqLibAuthor.remove();
}

void TfmLibraryMain::btnAddPublisherClick()
{
    if (!CheckReference())
        return;
    // Protects the new publisher line, still without its code, from a save set off by the focus
    // change.
    const QScopedValueRollback<bool> quiet(checking_, true);
    dm_.OpenAll();
    dm_.tqLibPublisher.append();
    ui->dbgPublisher->setFocus();
}

void TfmLibraryMain::btnDeletePublisherClick()
{
    ui->dbgPublisher->commitEditor();
    if (onRow(dm_.tqLibPublisher) || dm_.tqLibPublisher.isEditing())
        dm_.tqLibPublisher.remove();
}

// One code browser serves all three lists, so its title and database are set before each use. The
// list is reopened however the browser was left.
void TfmLibraryMain::EditCodes(const QString& title, Query& list)
{
    codeBrowser_.CodeTitle = title;
    codeBrowser_.DataBaseName = fireDatabase;
    codeBrowser_.Execute();
    // Codes may have been added or changed.
    list.close();
    list.open();
}

// Keeps the donated mark and the price in agreement. With a price of 12.50, ticking the box asks
// the question: Yes sets the price to 0, another answer puts the mark back to "N". Unticking asks
// nothing.
void TfmLibraryMain::dbcbDonatedClick()
{
    Query& item = dm_.tqLibraryPublications;
    if (!item.isOpen() || !item.isEditing() || !ui->dbcbDonated->isChecked())
        return;
    // A price typed but not yet written has to be part of the comparison.
    FieldLink::of(ui->dbePrice)->updateRecord();
    const QVariant price = field(item, "PURCHASE_PRICE").value();
    // A price of nothing needs no question.
    if (price.isNull() || Decimal::fromVariant(price, 4) == Decimal(0, 4))
        return;
    if (Messages::confirm(QString::fromLatin1(libraryFreeQuestion)) == QMessageBox::Yes) {
        setChanged(item, "PURCHASE_PRICE", QVariant::fromValue(Decimal(0, 4)));
    } else {
        setChanged(item, "BOOK_DONATED", QStringLiteral("N"));
    }
}

// Ticking only supplies today's date, and only if there is none; unticking clears member, name and
// date.
void TfmLibraryMain::LoanBoxClick(const Loan& loan)
{
    Query& item = dm_.tqLibraryPublications;
    if (!onRow(item) && item.state() != DataSetState::Insert)
        return;
    if (loan.box->isChecked()) {
        if (TdmLibrary::DateEmpty(field(item, loan.dateField).value()))
            setChanged(item, loan.dateField, QDate::currentDate());
        return;
    }
    // The date is cleared last. Each change can run FollowLoan, which gives today's date to a loan
    // that still has a member or a name but no date, so clearing the date earlier would bring it
    // straight back.
    setChanged(item, loan.idField, 0);
    setChanged(item, loan.nameField, QVariant());
    setChanged(item, loan.dateField, QVariant());
}

// Puts the first member chosen in the browser on the loan; a cancelled or empty choice changes
// nothing.
void TfmLibraryMain::PickMember(const Loan& loan)
{
    personnelBrowser_.DataBaseName = fireDatabase;
    personnelBrowser_.FDID = userPref_.DefaultFDID();
    personnelBrowser_.SelectedDate = QDate::currentDate();
    personnelBrowser_.ViewAll = false;
    if (!personnelBrowser_.Execute() || personnelBrowser_.Selected.isEmpty())
        return;
    const QString picked = personnelBrowser_.Selected.first();
    bool whole = false;
    const int id = picked.trimmed().toInt(&whole);
    // The selection is text: " 42 " gives 42, while "A42" ends here, before a field is touched.
    if (!whole)
        throw std::runtime_error(
            QStringLiteral("'%1' is not a valid integer value").arg(picked).toStdString());
    if (id <= 0)
        return;
    Query& item = dm_.tqLibraryPublications;
    if (!item.isOpen())
        dm_.OpenAll();
    // A pick starts the loan anew, so today's date replaces an earlier one.
    setChanged(item, loan.idField, id);
    setChanged(item, loan.dateField, QDate::currentDate());
    setChanged(item, loan.nameField, dm_.PersonName(id));
    FollowLoan(loan);
}

// Ticks the box when at least one of name, member or date is present. A typed name such as "Lee"
// without a member ID ticks it and gets today's date; with all three empty it is unticked. The
// date is added only while the item is being edited, so merely showing a stored item does not
// change it.
void TfmLibraryMain::FollowLoan(const Loan& loan)
{
    const Query& item = dm_.tqLibraryPublications;
    const bool shown = onRow(item) || item.state() == DataSetState::Insert;
    const bool lent =
        shown && (!trimmedText(item, loan.nameField).isEmpty() || integer(item, loan.idField) > 0 ||
                  !TdmLibrary::DateEmpty(field(item, loan.dateField).value()));
    {
        // The box is following the data here, so it sends no signal that could pass for a change
        // by the user.
        const QSignalBlocker quiet(loan.box);
        loan.box->setChecked(lent);
    }
    // Ticked by the data, the box's rule gives the loan a date.
    if (lent && item.isEditing() && TdmLibrary::DateEmpty(field(item, loan.dateField).value()))
        setChanged(dm_.tqLibraryPublications, loan.dateField, QDate::currentDate());
}

void TfmLibraryMain::FollowLoans()
{
    for (const Loan* loan : {&checkedOut_, &onHold_})
        FollowLoan(*loan);
}

// True lets the user go on, false means the focus has gone back to the reference number. An
// accepted number with changes pending is stored at once, so moving on to the title can already
// write a new item.
bool TfmLibraryMain::CheckReference()
{
    Query& item = dm_.tqLibraryPublications;
    if (checking_ || !item.isOpen())
        return true;
    // The messages and the focus changes below can enter the checked controls again; the flag
    // turns those calls away until this one returns.
    const QScopedValueRollback<bool> busy(checking_, true);
    // A new item with nothing entered may be left freely, without a demand for a number.
    if (!dm_.HasContent())
        return true;
    if (!dm_.ReferenceGiven()) {
        RestoreReference();
        return false;
    }
    if (!dm_.UpdatesPending())
        return true;
    // Save makes the same test but would leave the refused number in the box; tested here, the
    // earlier number can be put back.
    if (dm_.ReferenceExists(text(item, "REFERENCE_NO"))) {
        Messages::information(QString::fromLatin1(libraryTakenNumber));
        RestoreReference();
        return false;
    }
    return dm_.Save();
}

// The field is reset before the focus moves, because entering the box copies its text to
// enteredReference_. An empty earlier number is stored as NULL, not as empty text.
void TfmLibraryMain::RestoreReference()
{
    setChanged(dm_.tqLibraryPublications, "REFERENCE_NO",
               enteredReference_.isEmpty() ? QVariant() : QVariant(enteredReference_));
    ui->dbeReference->setFocus();
}

void TfmLibraryMain::NameListLeft(DBGrid& grid)
{
    // The focus left because a check or an add button moved it, which is no reason to save.
    if (checking_)
        return;
    RunUserAction([this, &grid] {
        // A code still open in the cell editor has to reach the line before the save, which drops
        // lines without a code.
        grid.commitEditor();
        if (dm_.Storable())
            dm_.Save();
    });
}

} // namespace fire
