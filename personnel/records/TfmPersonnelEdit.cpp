/*
 * Carries one detail row through its editing for the member dialogs. A derived constructor fills
 * the client area, calls setRecord and then binds its controls to the stored source. On first
 * showing, start() opens the query and appends or edits a row; OK saves through the data module,
 * and reject() takes back what is unsaved. The query belongs to the data module and is shared with
 * it, so a row must not be left half edited when the dialog closes.
 */
#include "personnel/records/TfmPersonnelEdit.h"

#include "core/hosts/HelpViewer.h"
#include "personnel/records/CodeListEditor.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/EmptyRecord.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmPersonnelEdit.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

namespace fire {

TfmPersonnelEdit::TfmPersonnelEdit(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmPersonnelEdit>())
{
    ui->setupUi(this);
    // Until a member dialog names its topic, Help shows the contents.
    setProperty("helpContext", 0);
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { bbOKClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmPersonnelEdit::reject);
    // Reads help_ at the click, so the topic that setRecord stores later is the one shown.
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this]() { HelpViewer::showTopic(help_, this); });
}

TfmPersonnelEdit::~TfmPersonnelEdit() = default;

QWidget* TfmPersonnelEdit::clientArea() const
{
    return ui->pnClient;
}

QPushButton* TfmPersonnelEdit::helpButton() const
{
    return ui->bbHelp;
}

QStatusBar* TfmPersonnelEdit::statusBar() const
{
    return ui->StatusBar;
}

// Throws when the module is absent. The member dialogs call this in their constructors, so they
// fail there and not at the first save.
TdmFirePersonnel& TfmPersonnelEdit::dm() const
{
    if (!dmFirePersonnel)
        throw std::logic_error("The personnel data module is not open");
    return *dmFirePersonnel;
}

// Needs setRecord to have run and the source's dataset to be a Query, because neither pointer is
// tested here.
Query& TfmPersonnelEdit::query() const
{
    return *qobject_cast<Query*>(source_->dataSet());
}

// Call it after the form is set up and before any binding: the caption is read from the client
// area, and the bind methods pass on source_ as it is at that moment.
void TfmPersonnelEdit::setRecord(DataSource& source, int helpContext, QWidget* newRowFocus)
{
    source_ = &source;
    help_ = helpContext;
    newRowFocus_ = newRowFocus;
    setProperty("helpContext", helpContext);
    setWindowTitle(clientArea()->windowTitle());
}

// Finds each control by object name anywhere below the dialog and chooses the binding by its type.
// A name that is not found and a control of another type, such as a combo box, both end in the
// exception.
void TfmPersonnelEdit::bindFields(std::initializer_list<FieldBinding> bindings)
{
    for (const FieldBinding& binding : bindings) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(binding.control));
        const QString column = QString::fromLatin1(binding.column);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            Binder::bind(edit, source_, column);
        else if (auto* date = qobject_cast<QDateTimeEdit*>(control))
            Binder::bind(date, source_, column);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            Binder::bind(memo, source_, column);
        else
            throw std::logic_error(std::string("No control ") + binding.control);
    }
}

void TfmPersonnelEdit::bindLookup(QComboBox* box, const char* column, Query& list)
{
    Binder::bind(box, source_, QString::fromLatin1(column),
                 LookupList{&list, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
}

RadioGroupLink* TfmPersonnelEdit::bindRadio(QGroupBox* group, const char* column,
                                            const QStringList& values)
{
    return new RadioGroupLink(group, source_, QString::fromLatin1(column), values);
}

void TfmPersonnelEdit::bindCodeButton(QPushButton* button, const char* title, const char* column,
                                      Query& list)
{
    // Title and column are kept as bare pointers and the list as a reference, so all three must
    // outlive the button; string literals and the module's queries do.
    connect(button, &QPushButton::clicked, this, [this, title, column, &list]() {
        RunUserAction([&]() {
            const QString code = EditCodeList(title, list);
            if (!code.isEmpty())
                setChanged(query(), column, code);
        });
    });
}

// The code chosen in the editor is ignored, so the record stays unchanged.
void TfmPersonnelEdit::bindListButton(QPushButton* button, const char* title, Query& list)
{
    connect(button, &QPushButton::clicked, this,
            [this, title, &list]() { RunUserAction([&]() { EditCodeList(title, list); }); });
}

void TfmPersonnelEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this]() { start(); });
}

void TfmPersonnelEdit::start()
{
    // Without a record there is no query to open, and the dialog just shows its form.
    if (!source_)
        return;
    Query& rows = query();
    if (!rows.isOpen())
        rows.open();
    // A grid without rows has nothing to edit: the dialog starts one, without the new
    // row's defaults.
    if (IsNew || rows.isEmpty())
        rows.append();
    else
        rows.edit();
    // Defaults and focus are for rows asked for through IsNew. Setting the defaults before
    // keepAsStart makes them part of the starting state.
    if (IsNew) {
        startNewRow();
        // Its defaults are no typing: OK on them alone stores nothing.
        rows.keepAsStart();
        if (newRowFocus_)
            newRowFocus_->setFocus();
    }
}

void TfmPersonnelEdit::bbOKClick()
{
    // A new row nobody typed into is given up, as Cancel gives it up.
    if (source_ && query().isOpen() && EmptyRecord::refusesUntyped(query())) {
        reject();
        return;
    }
    // The hook runs first so that its changes are saved too. If SaveDetail throws, accept() is not
    // reached and the dialog stays open with the row.
    beforeSave();
    dm().SaveDetail(query());
    accept();
}

// Works from the narrowest step to the widest: cancel the open edit, revert the current record,
// then cancel all updates of the dataset. The last two run only if something is still pending. OK
// ends in accept() and does not pass through here once the row is saved.
void TfmPersonnelEdit::reject()
{
    if (source_ && query().isOpen()) {
        Query& rows = query();
        if (rows.isEditing())
            rows.cancel();
        if (rows.updatesPending())
            rows.revertRecord();
        if (rows.updatesPending())
            rows.cancelUpdates();
    }
    QDialog::reject();
}

} // namespace fire
