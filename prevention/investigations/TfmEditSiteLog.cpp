/*
 * Edits the module's site log row, where people are held as ids while the boxes show names. Typing
 * or choosing a suggestion goes through personTyped and the picker button through PickPerson; both
 * write the id column, which OkClick checks before it has the module save. The constructor makes
 * the completers before it calls showPeople, which fills their models.
 */
#include "prevention/investigations/TfmEditSiteLog.h"

#include "core/personnelpicker/TPersonnelBrowser.h"
#include "incidents/modules/CodedFields.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "ui_TfmEditSiteLog.h"

#include <QCompleter>
#include <QStringListModel>

namespace fire {

namespace {

constexpr int editSiteLogHelp = 655;
constexpr int siteLogNoteLength = 256;

// "First M Last" of the person picked, the middle initial only when there is one.
QString siteLogPickedName(const TPersonnelBrowser& picker)
{
    QStringList parts;
    // Empty parts are skipped so that no double space is left: "Ann", "", "Lee" gives "Ann Lee",
    // and "Ann", "Marie", "Lee" gives "Ann M Lee".
    for (const QString& part :
         {picker.FirstName().trimmed(), picker.MI().trimmed().left(1), picker.LastName().trimmed()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QLatin1Char(' '));
}

} // namespace

TfmEditSiteLog::TfmEditSiteLog(TdmInvPersonnel& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditSiteLog>()), dm_(dm)
{
    ui->setupUi(this);
    setProperty("helpContext", editSiteLogHelp);
    openIfClosed(dm_.tqLogActivity);

    DataSource* entry = &dm_.dsLogEntry;
    CodedFields::bind({{ui->dbeActivity, ui->dblcActivity, entry, "ACTIVITY", &dm_.tqLogActivity}});
    // Must stay ahead of the connect below, since Qt runs a signal's slots in the order they were
    // connected.
    InvestigationCodeButtons::connect(this, dm_.tqLogEntry,
                                      {{ui->sbActivity, "INVESTIGATION LOG ACTIVITY", "ACTIVITY"}});
    // After the code is written: the list may hold new codes.
    connect(ui->sbActivity, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { dm_.ReloadCodeLists(); }); });
    ui->dbmRemark->setMaxLength(siteLogNoteLength);
    Binder::bind(ui->dbmRemark, entry, QStringLiteral("REMARK"));

    const struct {
        QLineEdit* box;
        QToolButton* button;
        const char* column;
    } people[] = {{ui->edPersonnel, ui->sbPersonnel, "INVPERSNO"},
                  {ui->edSecurityOfficer, ui->sbSecurityOfficer, "SECURITYOFFICER"}};
    for (const auto& person : people) {
        auto* completer = new QCompleter(new QStringListModel(this), person.box);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        person.box->setCompleter(completer);
        // The column is captured by value because the people array is gone once the constructor
        // returns.
        const auto typed = [this, column = person.column](const QString& name) {
            RunUserAction([&]() { personTyped(name, column); });
        };
        // textEdited, unlike textChanged, is not emitted by setText, so names filled in by the
        // code do not come back here as typed ones. A suggestion chosen from the list therefore
        // needs the completer's own signal.
        connect(person.box, &QLineEdit::textEdited, this, typed);
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this, typed);
        connect(person.button, &QToolButton::clicked, this,
                [this, box = person.box, column = person.column]() {
                    RunUserAction([&]() { PickPerson(box, column); });
                });
    }
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Needs the completers of the loop above, because it casts their models.
    showPeople();
    // A new entry is usually written as it happens.
    Query& row = dm_.tqLogEntry;
    if (onRow(row) && row.state() == DataSetState::Insert && field(row, "LOGSTAMP").isNull()) {
        const QDateTime now = QDateTime::currentDateTime();
        // Rebuilt from whole seconds to drop the milliseconds: 14:05:09.873 becomes 14:05:09. A
        // row that already has a stamp, or is not being inserted, keeps its value.
        setChanged(row, "LOGSTAMP",
                   QDateTime(now.date(),
                             QTime(now.time().hour(), now.time().minute(), now.time().second())));
    }
    new DateTimePairLink(ui->dtpLogDate, ui->dtpLogTime, entry, QStringLiteral("LOGSTAMP"));
}

TfmEditSiteLog::~TfmEditSiteLog()
{
    QuietChildren(this);
}

// The members offered by name, and the names of the entry's people.
void TfmEditSiteLog::showPeople()
{
    ui->edPersonnel->clear();
    ui->edSecurityOfficer->clear();
    // The name look-ups move the module's person number; the frames around keep theirs.
    const int invPersNo = dm_.InvPersNo;
    QStringList names;
    // Each line is cut at its first equals sign, so "Ann Lee=12" offers "Ann Lee".
    for (const QString& line : dm_.BuildLogPersonList().List)
        names << line.section(QLatin1Char('='), 0, 0);
    for (QLineEdit* box : {ui->edPersonnel, ui->edSecurityOfficer})
        static_cast<QStringListModel*>(box->completer()->model())->setStringList(names);

    Query& entry = dm_.tqLogEntry;
    // For a row being inserted both boxes stay empty.
    if (onRow(entry) && entry.state() != DataSetState::Insert) {
        const int logId = integer(entry, "LOGID");
        // The list's names are usable only while it stands on this same entry; otherwise each id
        // is looked up on its own.
        if (onRow(dm_.tqLogList) && integer(dm_.tqLogList, "LOGID") == logId) {
            ui->edPersonnel->setText(dm_.LogPersonName());
            ui->edSecurityOfficer->setText(dm_.LogSecurityOfficerName());
        } else {
            // PersonnelNameById takes no argument, so the id has to be put into InvPersNo before
            // each call.
            dm_.InvPersNo = integer(entry, "INVPERSNO");
            ui->edPersonnel->setText(dm_.PersonnelNameById());
            dm_.InvPersNo = integer(entry, "SECURITYOFFICER");
            ui->edSecurityOfficer->setText(dm_.PersonnelNameById());
        }
    }
    dm_.InvPersNo = invPersNo;
}

void TfmEditSiteLog::personTyped(const QString& name, const char* column)
{
    Query& entry = dm_.tqLogEntry;
    if (!entry.isOpen())
        return;
    if (!entry.isEditing())
        entry.edit();
    const QString typed = name.trimmed();
    const int person = dm_.LoggedPersonnelId(typed);
    // Runs on every keystroke, so the column is null while the text matches no member: "Ann Le"
    // clears it and "Ann Lee" sets that member's id. Text left in the box is thus no proof of a
    // person.
    setChanged(entry, column, typed.isEmpty() || person <= 0 ? QVariant() : QVariant(person));
}

void TfmEditSiteLog::PickPerson(QLineEdit* box, const char* column)
{
    Query& entry = dm_.tqLogEntry;
    if (!entry.isOpen())
        return;
    const TdmInvPersonnel::PickerStart start = dm_.PersonnelPickerStart();
    TPersonnelBrowser picker;
    picker.DataBaseName = fireDatabase;
    picker.FDID = start.fdid;
    picker.SelectedDate = start.date.isValid() ? start.date : QDate::currentDate();
    if (!picker.Execute() || picker.Selected.isEmpty())
        return;
    // Only the first person selected counts. Text that is not a number converts to 0 and is
    // dropped by the check below.
    const int person = picker.Selected.first().toInt();
    if (person <= 0)
        return;
    // setText does not trigger personTyped, so the id is written here directly. That lets a picked
    // person stand even when the name is not among the members.
    box->setText(siteLogPickedName(picker));
    setChanged(entry, column, person);
}

void TfmEditSiteLog::OkClick()
{
    // Both the box and the column are checked for the person; the security officer is not checked
    // and may stay empty.
    Query& entry = dm_.tqLogEntry;
    // A name typed but not one of the members holds no person either.
    if (ui->edPersonnel->text().trimmed().isEmpty() || integer(entry, "INVPERSNO") <= 0) {
        Messages::warning(QStringLiteral("New Site Log entries require a valid Personnel entry"));
        ui->edPersonnel->setFocus();
        return;
    }
    // If the save throws, accept is not reached and the dialog stays open.
    dm_.SaveLogEntry();
    accept();
}

} // namespace fire
