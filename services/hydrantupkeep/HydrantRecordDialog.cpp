/*
 * Runs the shared life of an outage or maintenance dialog on top of a HydrantRecordModule. A
 * derived form builds its widgets and passes them to attach, which binds them to the module's
 * record; the first show then opens that record and puts it into insert or edit. Typing goes
 * through the bindings, while the person goes through SetPerson and is shown in two unbound boxes.
 * OK ends in the module's Save, and reject ends in its Discard. AddMode must be set before the
 * dialog is shown, as it is read only then.
 */
#include "services/hydrantupkeep/HydrantRecordDialog.h"

#include "core/app/TUserPref.h"
#include "core/codes/TCodeBrowser.h"
#include "core/hosts/HelpViewer.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "core/util/SpellDictionary.h"
#include "core/util/TextHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "services/hydrants/TdmHydrantComponents.h"
#include "services/hydrantupkeep/HydrantRecordModule.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fire {

namespace {

// Runs the action through RunUserAction, so that a handler such as OkClick can let a database
// failure leave it by exception. Passing the dialog as context object ends the connection with the
// dialog.
template <typename Action>
void onHydrantRecordClick(QDialog* dialog, QPushButton* button, Action action)
{
    QObject::connect(button, &QAbstractButton::clicked, dialog,
                     [action]() { RunUserAction(action); });
}

} // namespace

HydrantRecordDialog::HydrantRecordDialog(HydrantRecordModule& dm, const Texts& texts,
                                         QWidget* parent)
    : QDialog(parent), dm_(dm), texts_(texts), spell_(this)
{
}

HydrantRecordDialog::~HydrantRecordDialog()
{
    // Has to happen in this body, while the dialog's members still exist: the child widgets are
    // deleted later, by QWidget's destructor.
    QuietChildren(this);
}

void HydrantRecordDialog::attach(const Controls& controls)
{
    controls_ = controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", texts_.help);
    const HydrantRecordKind& kind = dm_.kind();
    DataSource* record = &dm_.RecordSource();
    for (const auto& [edit, column] : controls_.dates)
        Binder::bind(edit, record, QString::fromLatin1(column));
    Binder::bind(controls_.code, record, QString::fromLatin1(kind.codeColumn),
                 LookupList{&dm_.Codes(), QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    Binder::bind(controls_.remarks, record, QString::fromLatin1(kind.remarksColumn));
    // These two boxes are not bound to the record. ShowPerson and PickPersonClick fill them, so
    // the picker is the way to change the person.
    controls_.personnelNo->setReadOnly(true);
    controls_.name->setReadOnly(true);

    onHydrantRecordClick(this, controls_.pickPerson, [this] { PickPersonClick(); });
    onHydrantRecordClick(this, controls_.editCodes, [this] { EditCodesClick(); });
    onHydrantRecordClick(this, controls_.ok, [this] { OkClick(); });
    // Goes straight to the reject override, the same way Escape takes, so the changes are dropped
    // in one place.
    connect(controls_.cancel, &QAbstractButton::clicked, this, &HydrantRecordDialog::reject);
    connect(controls_.help, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(texts_.help, this); });
}

void HydrantRecordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void HydrantRecordDialog::FormShow()
{
    // Writes out what the module may still hold from earlier use. OpenRecord then leaves a record
    // that is already open as it is, and otherwise reads the one with the current ids.
    dm_.Save();
    dm_.OpenRecord();
    Query& record = dm_.Record();
    // Appending fires the module's onNewRecord, which fills in the key and the hydrant. In edit
    // mode a query that found no row is left alone, and OkClick then just closes the dialog.
    if (AddMode == 1)
        record.append();
    else if (onRow(record) && !record.isEditing())
        record.edit();
    ShowPerson();
    AttachCustomDictionary(spell_);
}

void HydrantRecordDialog::ShowPerson()
{
    controls_.personnelNo->setText(dm_.PersonnelNo());
    controls_.name->setText(dm_.PersonName());
}

void HydrantRecordDialog::PickPersonClick()
{
    TPersonnelBrowser picker;
    picker.DataBaseName = fireDatabase;
    picker.FDID = TUserPref().DefaultFDID();
    picker.SelectedDate = QDate::currentDate();
    if (!picker.Execute() || picker.Selected.isEmpty())
        return;
    // toInt gives 0 for text that is not a number, so the check below covers that case along with
    // ids that are not positive.
    const int id = picker.Selected.first().toInt();
    if (id <= 0)
        return;
    // Only the id goes into the record; the boxes are filled from the picker's own values.
    dm_.SetPerson(id);
    controls_.personnelNo->setText(picker.PersonnelNo().trimmed());
    controls_.name->setText(FormatPersonName(picker.FirstName(), picker.MI(), picker.LastName()));
}

void HydrantRecordDialog::EditCodesClick()
{
    // The hydrant window's code picker while it is open; the same picker of its own otherwise.
    TCodeBrowser own;
    own.Searchable = true;
    own.AutomaticCode = false;
    // The two settings above apply to the local picker only; a shared one keeps its own. The title
    // is set on whichever is used.
    TCodeBrowser& codes = dmHydrantComponents ? dmHydrantComponents->CodeBrowser : own;
    codes.CodeTitle = QString::fromLatin1(texts_.codeTitle);
    codes.Execute();
    // The dialog's own list, so that a code just added can be chosen here.
    dm_.Codes().close();
    dm_.Codes().open();
}

void HydrantRecordDialog::OkClick()
{
    Query& record = dm_.Record();
    // With no row and no insert under way there is nothing to store, so OK only closes.
    if (!record.isOpen() || (!onRow(record) && !record.isEditing())) {
        accept();
        return;
    }
    // Discard is called here because accept does not pass through reject; without it the appended
    // or edited record would stay pending in the module.
    if (!dm_.HasInformation()) {
        Messages::information(QString::fromLatin1(texts_.nothingToUpdate));
        dm_.Discard();
        accept();
        return;
    }
    const char* remarksColumn = dm_.kind().remarksColumn;
    // Checked before Save so that a correction goes out in the same write. The column is set only
    // when SpellCheckText returns true, and blank remarks skip the check.
    QString remarks = text(record, remarksColumn);
    if (!remarks.trimmed().isEmpty() && SpellCheckText(spell_, remarks))
        setChanged(record, remarksColumn, remarks);
    // A failed save leaves the record pending and the dialog open (the failure is shown).
    dm_.Save();
    accept();
}

void HydrantRecordDialog::reject()
{
    RunUserAction([this] { dm_.Discard(); });
    QDialog::reject();
}

} // namespace fire
