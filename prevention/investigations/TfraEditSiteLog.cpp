/*
 * Lists the log entries of an investigation and runs the insertion, editing and deletion of one
 * entry. The data module holds both the list and the single open entry, and LogId tells which
 * entry that is. Each action opens the entry afresh through openEntry, lets the user act, then
 * saves or cancels it and closes it again. After a saved change the list is read again, since it
 * is a separate query from the entry.
 */
#include "prevention/investigations/TfraEditSiteLog.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfmEditSiteLog.h"
#include "ui_TfraEditSiteLog.h"

#include <QHeaderView>

namespace fire {

TfraEditSiteLog::TfraEditSiteLog(TdmInvPersonnel& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TfraEditSiteLog>()), dm_(dm)
{
    ui->setupUi(this);
    dm_.OpenLogList();
    labelColumns();
    ui->dbgLogList->setReadOnly(true);
    ui->dbgLogList->setDataSource(&dm_.dsLogList,
                                  {QStringLiteral("ACTIVITYDESC"), QStringLiteral("LOGSTAMP")});
    ui->dbgLogList->setColumnWidth(0, 300);
    ui->dbgLogList->horizontalHeader()->setStretchLastSection(true);

    // Turns a member function into a slot run through RunUserAction. The member pointer is
    // captured by value because the click comes long after the constructor has returned.
    const auto act = [this](void (TfraEditSiteLog::*step)()) {
        return [this, step]() { RunUserAction([&]() { (this->*step)(); }); };
    };
    connect(ui->btnInsert, &QPushButton::clicked, this, act(&TfraEditSiteLog::InsertEntry));
    connect(ui->btnDelete, &QPushButton::clicked, this, act(&TfraEditSiteLog::DeleteEntry));
    connect(ui->dbgLogList, &QAbstractItemView::doubleClicked, this,
            act(&TfraEditSiteLog::EditEntry));
}

TfraEditSiteLog::~TfraEditSiteLog()
{
    // Runs while the child widgets still exist; the base class deletes them only after this body.
    QuietChildren(this);
}

void TfraEditSiteLog::labelColumns()
{
    Query& list = dm_.tqLogList;
    // A closed list is left uncaptioned; reopenList calls this again after opening.
    if (!list.isOpen())
        return;
    field(list, "ACTIVITYDESC").displayLabel = QStringLiteral("Activity");
    field(list, "LOGSTAMP").displayLabel = QStringLiteral("Date/Time");
}

void TfraEditSiteLog::openEntry(int logId)
{
    // The old entry is closed before LogId changes, so the open that follows starts from the new
    // number.
    dm_.CloseLogEntry();
    dm_.LogId = logId;
    dm_.OpenLogEntry();
}

void TfraEditSiteLog::InsertEntry()
{
    openEntry(0);
    dm_.NewLogEntry();
    runEntry();
}

void TfraEditSiteLog::EditEntry()
{
    Query& list = dm_.tqLogList;
    if (!onRow(list))
        return;
    // Both keys come from the current list row and are set before the entry is opened.
    dm_.InvPersNo = integer(list, "INVPERSNO");
    openEntry(integer(list, "LOGID"));
    // The entry may no longer be found although the list still shows it; then there is nothing to
    // edit.
    if (!onRow(dm_.tqLogEntry))
        return;
    if (!dm_.LogEntryEditing())
        dm_.EditLogEntry();
    runEntry();
}

void TfraEditSiteLog::runEntry()
{
    // Starts as rejected, so nothing but an accepted dialog leads to a save.
    int result = QDialog::Rejected;
    {
        // The inner block destroys the dialog before the entry under it is saved and closed.
        TfmEditSiteLog dialog(dm_, this);
        result = dialog.exec();
    }
    // Taken after the dialog and before the entry is closed. With LogId 57 and OK, the entry is
    // saved and the new list stands on 57.
    const int logId = dm_.LogId;
    if (result == QDialog::Accepted) {
        dm_.SaveLogEntry();
        dm_.CloseLogEntry();
        reopenList(logId);
    } else {
        dm_.CancelLogEntry();
        dm_.CloseLogEntry();
    }
}

void TfraEditSiteLog::DeleteEntry()
{
    Query& list = dm_.tqLogList;
    if (!onRow(list))
        return;
    // No is the default button, so pressing Enter keeps the entry.
    if (Messages::show(MessageKind::Warning, {},
                       QStringLiteral("Are you sure you wish to Delete\r\nthis Log Entry?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    dm_.InvPersNo = integer(list, "INVPERSNO");
    openEntry(integer(list, "LOGID"));
    if (!onRow(dm_.tqLogEntry))
        return;
    try {
        // The deletion is followed by a save; if either throws, the handler cancels, closes the
        // entry and passes the error on.
        dm_.DeleteLogEntry();
        dm_.SaveLogEntry();
    } catch (...) {
        // The entry stays as it was; the reason reaches the user.
        dm_.CancelLogEntry();
        dm_.CloseLogEntry();
        throw;
    }
    dm_.CloseLogEntry();
    // Zero skips the search in reopenList, as the deleted entry can't be found again.
    reopenList(0);
}

void TfraEditSiteLog::reopenList(int logId)
{
    dm_.CloseLogList();
    dm_.OpenLogList();
    labelColumns();
    if (logId > 0)
        dm_.tqLogList.locate(QStringLiteral("LOGID"), logId);
}

} // namespace fire
