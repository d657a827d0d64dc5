/*
 * Edits one violation of the current inspection through controls bound to dmOccupancy's
 * violations. On first showing, FormShow reads the contacts and puts the row in edit state, then
 * FormActivate settles the code set. A code reaches the row in two ways, typed and checked on
 * leaving the box or taken from the picker; both post the code with its set and have showCode read
 * the matching text. The flags picked_, checked_ and codeAtEntry_ decide whether leaving the box
 * needs a check at all. OK leaves the changes for the caller to save, and any other way out drops
 * them in done().
 */
#include "prevention/inspections/TfmEditViolation.h"

#include "core/util/SpellDictionary.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/spell/TVSSpell.h"
#include "platform/text/RtfText.h"
#include "platform/ui/Binder.h"
#include "platform/ui/CalendarDrop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/inspections/ContactDisplayName.h"
#include "prevention/inspections/TdmInspectionViolationCodes.h"
#include "prevention/inspections/TViolationCodeBrowser.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "ui_TfmEditViolation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPalette>

namespace fire {

namespace {

Q_LOGGING_CATEGORY(violationLog, "fire.prevention")

constexpr int editViolationHelp = 71;

} // namespace

TfmEditViolation::TfmEditViolation(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditViolation>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editViolationHelp);
    RunCodePicker = [this](TViolationCodeBrowser& picker) {
        picker.Owner = this;
        return picker.Execute();
    };
    runCodeEditor = [](TCodeBrowser& browser) { browser.Execute(); };
    // Each check uses a speller of its own, and the custom dictionary is attached before the text
    // is checked so that its words count.
    spellCheck = [](const QString& text) {
        TVSSpell spell;
        AttachCustomDictionary(spell);
        spell.CheckText(text);
        return spell.Text();
    };
    define(tqContacts, fireDatabase, "tqContacts",
           QStringLiteral(
               "SELECT VIEWOCCUPANCYCONTACTS.OCCUP_ID , \n VIEWOCCUPANCYCONTACTS.CONTACT_ID , \n"
               " VIEWOCCUPANCYCONTACTS.LAST_NAME , \n VIEWOCCUPANCYCONTACTS.FIRST_NAME , \n"
               " VIEWOCCUPANCYCONTACTS.MIDDLE_NAME , \n VIEWOCCUPANCYCONTACTS.AREA_CODE , \n"
               " VIEWOCCUPANCYCONTACTS.PHONE_NUMBER , \n VIEWOCCUPANCYCONTACTS.FAX_AREA_CODE , \n"
               " VIEWOCCUPANCYCONTACTS.FAX_NUMBER\nFROM VIEWOCCUPANCYCONTACTS "
               "VIEWOCCUPANCYCONTACTS\nWHERE OCCUP_ID = :OCCUP_ID;"));
    // The parameter is set anew at each opening, so the contacts are those of the occupancy of
    // whichever inspection is current then. The cast holds because the hook sits on tqContacts,
    // which is a Query.
    tqContacts.beforeOpen = [](DataSet& contacts) {
        static_cast<Query&>(contacts)
            .paramByName(QStringLiteral("OCCUP_ID"))
            .setValue(integer(dmOccupancy->tqInspections, "OCCUP_ID"));
    };

    DataSource* violation = &dmOccupancy->dsViolations;
    Binder::bind(ui->dbeViolationType, violation, QStringLiteral("VIOLATIONTYPE"));
    Query& types = dmOccupancyCodes->tqVType;
    if (!types.isOpen())
        types.open();
    Binder::bind(ui->dblcViolationType, violation, QStringLiteral("VIOLATIONTYPE"),
                 LookupList{&types, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    Binder::bind(ui->wwDBDTPCorrectionDue, violation, QStringLiteral("CORRECTIONDUE"));
    Binder::bind(ui->dbmCorrectionDesc, violation, QStringLiteral("CORRECTIONDESC"));
    Binder::bind(ui->wwDBDTPFollowupDate, violation, QStringLiteral("FOLLOWUPDATE"));
    Binder::bind(ui->wwDBDTPCorrectedDate, violation, QStringLiteral("CORRECTEDDATE"));
    Binder::bind(ui->dbcbCorrected, violation, QStringLiteral("CORRECTED"), 1, 0);
    // The data source outlives the window. With this as the context object, Qt ends the connection
    // when the window is destroyed.
    connect(&dmOccupancy->dsViolations, &DataSource::masterMoved, this, [this]() { showCode(); });

    ui->dbebInspCodeSet->setReadOnly(true);
    // CodeSet follows the box only once FormActivate has set tracking_. Before that the box may be
    // given a stand-by set that must not replace the one handed in.
    connect(ui->dbebInspCodeSet, &QLineEdit::textChanged, this, [this](const QString& code) {
        if (tracking_)
            CodeSet = code;
    });
    connect(ui->dblcInspCodeSet, &QComboBox::activated, this,
            [this](int index) { codeSetChosen(index); });
    // textChanged also fires when the program sets the text, unlike textEdited below. Code that
    // fills the box with an accepted value therefore has to set checked_ back to true afterwards.
    connect(ui->dbebCode, &QLineEdit::textChanged, this, [this]() { checked_ = false; });
    // A code typed after a pick is checked like any other.
    connect(ui->dbebCode, &QLineEdit::textEdited, this, [this]() { picked_ = false; });
    connect(ui->dbebCode, &QLineEdit::editingFinished, this,
            [this]() { RunUserAction([this]() { dbebCodeExit(); }); });
    ui->dbebCode->installEventFilter(this);
    ui->dblcViolationType->installEventFilter(this);
    // An empty date drops its calendar when it is entered.
    for (QDateTimeEdit* picker :
         {ui->wwDBDTPCorrectionDue, ui->wwDBDTPFollowupDate, ui->wwDBDTPCorrectedDate})
        CalendarDrop::whenEnteredBlank(picker);
    // activated comes only from a choice by the user, so filling the list in FormShow does not
    // write CONTACT. The name itself is stored, not the contact's ID.
    connect(ui->dblcContact, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            setChanged(dmOccupancy->tqViolations, "CONTACT", ui->dblcContact->itemText(index));
    });
    connect(ui->sbtSearchforViolationCode, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this]() { sbtSearchforViolationCodeClick(); }); });
    connect(ui->sbtViolationType, &QAbstractButton::clicked, this, [this]() {
        RunUserAction([this]() {
            TCodeBrowser browser;
            browser.DataBaseName = fireDatabase;
            browser.CodeTitle = QStringLiteral("INSPECTION VIOLATION TYPE");
            runCodeEditor(browser);
            // Reopened so that the type list offers the codes as they stand after the editor.
            dmOccupancyCodes->tqVType.close();
            dmOccupancyCodes->tqVType.open();
        });
    });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { bbOKClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { bbCancelClick(); }); });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &help);
    });
}

TfmEditViolation::~TfmEditViolation()
{
    QuietChildren(this);
    // done() closes the contacts too; this covers a window destroyed without having been closed
    // through it.
    tqContacts.close();
}

void TfmEditViolation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow goes first, so the violation is loaded before the code set is settled. A later
    // activation calls FormActivate again, where activated_ turns it into a no-op.
    if (FirstShown(event, shown_)) {
        RunUserAction([this]() { FormShow(); });
        RunUserAction([this]() { FormActivate(); });
    }
}

bool TfmEditViolation::event(QEvent* event)
{
    // An activation that arrives before the first showing is left to showEvent, which runs the two
    // steps in their order.
    if (event->type() == QEvent::WindowActivate && shown_)
        RunUserAction([this]() { FormActivate(); });
    return QDialog::event(event);
}

// Notes the code on entry for the comparison in dbebCodeExit. The type list is opened through a
// queued call, so that the popup appears after the focus change has been dealt with and not in the
// middle of it.
bool TfmEditViolation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->dbebCode && event->type() == QEvent::FocusIn)
        codeAtEntry_ = ui->dbebCode->text().trimmed();
    // Without a type the list drops down when the box is entered.
    if (watched == ui->dblcViolationType && event->type() == QEvent::FocusIn &&
        ui->dbeViolationType->text().trimmed().isEmpty() && isVisible())
        QMetaObject::invokeMethod(ui->dblcViolationType, &QComboBox::showPopup,
                                  Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void TfmEditViolation::done(int result)
{
    if (result != QDialog::Accepted) {
        Query& violations = dmOccupancy->tqViolations;
        // Two layers are taken back: cancel drops the edit still open, cancelUpdates the changes
        // already posted but not saved. The second is needed because an accepted code is posted at
        // once, long before OK.
        if (violations.isEditing())
            violations.cancel();
        if (violations.isOpen())
            violations.cancelUpdates();
    }
    tqContacts.close();
    // The code book exists only while a launcher that made it runs, hence the check.
    if (dmInspectionViolationCodes)
        dmInspectionViolationCodes->tqValidCode.close();
    QDialog::done(result);
}

void TfmEditViolation::FormShow()
{
    picked_ = false;
    ui->dblcContact->clear();
    try {
        tqContacts.close();
        tqContacts.open();
        for (tqContacts.first(); !tqContacts.eof(); tqContacts.next())
            ui->dblcContact->addItem(ContactDisplayName(text(tqContacts, "LAST_NAME"),
                                                        text(tqContacts, "FIRST_NAME"),
                                                        text(tqContacts, "MIDDLE_NAME"))
                                         .toUpper());
    } catch (const DatabaseError& error) {
        // The list only offers names; the violation can be recorded without it.
        qCWarning(violationLog) << "contact persons not read:" << error.message();
    }
    Query& violations = dmOccupancy->tqViolations;
    if (!violations.isOpen())
        violations.open();
    // A row the caller has just appended is already in edit state and is used as it is; appending
    // here as well would leave an extra blank violation.
    if (!violations.isEditing()) {
        if (Existing)
            violations.edit();
        else
            violations.append();
    }
    // A stored name no longer among the contacts is still shown.
    const QString contact = text(violations, "CONTACT");
    // findText minds upper and lower case. The contacts were added in capitals, so a stored name
    // in mixed case does not match its own entry and is added beside it.
    if (!contact.isEmpty() && ui->dblcContact->findText(contact) < 0)
        ui->dblcContact->addItem(contact);
    // With no stored contact the search gives -1, which leaves the box without a selection.
    ui->dblcContact->setCurrentIndex(ui->dblcContact->findText(contact));
    ui->dbebCode->setText(trimmedText(violations, "VIOLATIONNO"));
    // Must come after setText, whose change signal has just cleared the flag. The stored code then
    // counts as checked until its text changes.
    checked_ = true;
    showCode();
}

void TfmEditViolation::FormActivate()
{
    // The code book must exist by the time the window is shown, as it is used here without a
    // check.
    TdmInspectionViolationCodes& book = *dmInspectionViolationCodes;
    // The default and the list are set up once; a return from a dialog keeps the chosen set.
    if (activated_)
        return;
    activated_ = true;
    book.tqInspCodeSet.close();
    book.tqInspCodeSet.open();
    // Without a set handed in: the one the box shows, else the first that holds codes, else
    // the first named.
    if (CodeSet.trimmed().isEmpty()) {
        CodeSet = ui->dbebInspCodeSet->text().trimmed();
        if (CodeSet.isEmpty() && !book.tqInspCodeSet.isEmpty())
            CodeSet = trimmedText(book.tqInspCodeSet, "CODE");
        // tqInspCodeSet lists only sets that hold codes. When it gives none, the view is asked
        // directly for the first set by code.
        if (CodeSet.isEmpty()) {
            Query sets(fireDatabase, QStringLiteral("SELECT CODE FROM VIEWINSPECTIONCODESET "
                                                    "ORDER BY CODE"));
            sets.open();
            if (!sets.isEmpty())
                CodeSet = trimmedText(sets, "CODE");
        }
    }
    ui->dblcInspCodeSet->clear();
    // The list shows the descriptions and carries the codes as item data, by which findData looks
    // up CodeSet below.
    for (book.tqInspCodeSet.first(); !book.tqInspCodeSet.eof(); book.tqInspCodeSet.next())
        ui->dblcInspCodeSet->addItem(trimmedText(book.tqInspCodeSet, "DESCRIPTION"),
                                     trimmedText(book.tqInspCodeSet, "CODE"));
    int index = ui->dblcInspCodeSet->findData(CodeSet);
    // A set without codes is not listed: the boxes show the first, the checks keep the set.
    if (index < 0 && ui->dblcInspCodeSet->count() > 0)
        index = 0;
    ui->dblcInspCodeSet->setCurrentIndex(index);
    // With sets A and B listed and C handed in, findData gives -1, the index becomes 0 and the box
    // shows A. CodeSet stays C, because tracking_ is still false when the text changes.
    ui->dbebInspCodeSet->setText(index >= 0 ? ui->dblcInspCodeSet->itemData(index).toString()
                                            : CodeSet);
    tracking_ = true;
}

void TfmEditViolation::codeSetChosen(int index)
{
    if (index < 0)
        return;
    const QString code = ui->dblcInspCodeSet->itemData(index).toString();
    // Setting a text the box already holds sends no textChanged. With A shown and C in CodeSet,
    // choosing A would leave C in force, so the code is also assigned directly below.
    ui->dbebInspCodeSet->setText(code);
    // Choosing the set the box already shows makes it the set too.
    if (tracking_)
        CodeSet = code;
}

// The OK button and the label's colour change together. After a refused code OK stays off until a
// code is accepted by the check or taken from the picker.
void TfmEditViolation::markCode(bool valid)
{
    ui->bbOK->setEnabled(valid);
    QPalette palette = ui->lblViolationCode->palette();
    palette.setColor(QPalette::WindowText, valid ? QColor(Qt::black) : QColor(Qt::red));
    ui->lblViolationCode->setPalette(palette);
}

void TfmEditViolation::dbebCodeExit()
{
    // editingFinished comes on Enter and again when the box loses the focus. The flag lets the
    // same text be checked once, so the second signal does nothing.
    if (checked_)
        return;
    checked_ = true;
    const QString code = ui->dbebCode->text().trimmed();
    // Nothing is looked up or written for a code that is the same as on entry, or that the picker
    // has already stored.
    if (code == codeAtEntry_ || picked_)
        return;
    // Emptied before the check, so that a refused code does not stand beside the category and text
    // of the former one.
    ui->dbeCategory->clear();
    ui->dbeCodeShown->clear();
    ui->dbmDescript->clear();
    if (dmInspectionViolationCodes->IsViolationCode(CodeSet, code)) {
        markCode(true);
        Query& violations = dmOccupancy->tqViolations;
        if (!violations.isEditing())
            violations.edit();
        // Code and set are written together because showCode looks the text up by both. A new code
        // with the old set would find another entry or none.
        field(violations, "VIOLATIONNO").setValue(code);
        field(violations, "CODESOURCEID").setValue(CodeSet);
        violations.post();
        // The accepted code becomes the new starting point, so typing something else and then
        // restoring it counts as no change.
        codeAtEntry_ = code;
        showCode();
    } else {
        // The row is not touched: it keeps its former code while the box shows the refused one.
        markCode(false);
        ui->dbebCode->setFocus();
    }
}

// Reads the text for the row's code and set, not for what stands in the box, so the row must be
// written before this is called. It also runs whenever the data source reports a move.
void TfmEditViolation::showCode()
{
    Query& codes = dmOccupancy->tqInspectionCodes;
    Query& violations = dmOccupancy->tqViolations;
    if (!onRow(violations))
        return;
    // The query is closed first so that the new parameter values take effect when it opens.
    codes.close();
    codes.paramByName(QStringLiteral("VIOLATIONNO")).setAsString(text(violations, "VIOLATIONNO"));
    codes.paramByName(QStringLiteral("CODESOURCEID")).setAsString(text(violations, "CODESOURCEID"));
    codes.open();
    // A pair with no entry is not an error; it just leaves the three displays empty.
    const bool found = onRow(codes);
    ui->dbeCategory->setText(found ? text(codes, "CATEGORY") : QString());
    ui->dbeCodeShown->setText(found ? text(codes, "CODE") : QString());
    const QString descript = found ? text(codes, "DESCRIPT") : QString();
    // DESCRIPT can hold rich text, which is turned into plain text before it is shown.
    ui->dbmDescript->setPlainText(RtfText::plainText(descript));
}

void TfmEditViolation::sbtSearchforViolationCodeClick()
{
    // Set before the picker opens, so that the box losing its focus to the picker does not start a
    // check of the code about to be replaced. Typing in the box clears it again.
    picked_ = true;
    TViolationCodeBrowser picker;
    picker.DataBaseName = fireDatabase;
    picker.CodeSourceID = CodeSet;
    if (!RunCodePicker(picker) || picker.Selected.isEmpty())
        return;
    Query& violations = dmOccupancy->tqViolations;
    if (!violations.isEditing())
        violations.edit();
    // Only the first selected code is used. Its set is read back from the picker and not from
    // CodeSet, so the pair stored is the one the picker ended with.
    field(violations, "VIOLATIONNO").setValue(picker.Selected.first());
    field(violations, "CODESOURCEID").setValue(picker.CodeSourceID);
    violations.post();
    ui->dbebCode->setText(picker.Selected.first());
    codeAtEntry_ = picker.Selected.first();
    // setText above has cleared the flag through textChanged, so it is set afterwards. picked_ is
    // unaffected, because textEdited is not sent for text set by the program.
    checked_ = true;
    markCode(true);
    showCode();
}

void TfmEditViolation::bbOKClick()
{
    // Only an empty box is caught here. A code that failed its check has already switched the
    // button off through markCode.
    if (ui->dbebCode->text().trimmed().isEmpty()) {
        Messages::information(QStringLiteral("A Valid Code must be selected."));
        return;
    }
    if (ui->dbeViolationType->text().trimmed().isEmpty()) {
        Messages::information(QStringLiteral("A Valid Type Code must be selected."));
        return;
    }
    Query& violations = dmOccupancy->tqViolations;
    // The spell check works on the text in the row and runs only when there is some. Its result
    // goes back into the row before accept, so the caller saves the corrected text.
    const QString correction = trimmedText(violations, "CORRECTIONDESC");
    if (!correction.isEmpty())
        setChanged(violations, "CORRECTIONDESC", spellCheck(correction));
    accept();
}

void TfmEditViolation::bbCancelClick()
{
    // Leads to done(), where the edits are dropped, the same as closing the window by any other
    // means than OK.
    reject();
}

} // namespace fire
