/*
 * Edits and deletes rows of a detail list, writing through cached updates: a change is first made
 * in the dataset, then sent to the database inside a transaction or by IncidentSave. Edit hands
 * the dialog a writeRow callback that lives only while the dialog runs. DeleteAtOnce writes its
 * one deletion directly, while DeleteAsked compares the stored row with what was read before the
 * question and then saves the whole occupancy. The remaining functions wire up a detail dialog's
 * buttons, help and code lists.
 */
#include "prevention/preplan/OccupancyDetailRows.h"

#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/RecordKind.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QStatusBar>
#include <QToolButton>
#include <stdexcept>

namespace fire {

bool OccupancyDetailRows::Edit(QDialog& dialog, std::function<bool()>& writeRow, Query& rows,
                               Start start, const QString& failure,
                               const std::function<bool()>& worthPosting)
{
    if (!rows.isOpen())
        rows.open();
    // With Start::Edit and no current row the dialog is never shown and the result is false.
    if (start == Start::Insert)
        rows.append();
    else if (!onRow(rows))
        return false;
    else if (!rows.isEditing())
        rows.edit();
    // The captures are references to Edit's own parameters, so this callback must not be called
    // once Edit has returned. False tells the dialog that the write failed; true lets it close.
    writeRow = [&rows, &failure, &worthPosting]() {
        // What the row's post finds or makes (a contact's name and address) is written with
        // the row: a refused write leaves none of it stored.
        Transaction write(rows.database());
        rows.updateRecord();
        // A row not worth keeping still returns true, so Edit also reports true when nothing was
        // written. worthPosting may itself have ended the edit, hence the test before cancel.
        if (worthPosting && !worthPosting()) {
            if (rows.isEditing())
                rows.cancel();
            rows.cancelUpdates();
            return true;
        }
        // Leaving here skips the commit, and the row stays pending so that the user can correct it
        // and press OK again.
        if (!IncidentSave::WriteGroups({{{&rows}, failure}}))
            return false;
        write.commit();
        return true;
    };
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Emptied at once after the dialog ends, because what it captured goes away with this call.
    writeRow = {};
    if (!ok) {
        // After a failed write the row may be posted but still pending. Then there is no edit to
        // cancel, and cancelUpdates is what drops it.
        if (rows.isEditing())
            rows.cancel();
        rows.cancelUpdates();
    }
    rows.close();
    rows.open();
    return ok;
}

bool OccupancyDetailRows::DeleteAtOnce(Query& rows, const QString& failure)
{
    if (!rows.isOpen())
        rows.open();
    if (!onRow(rows))
        return false;
    rows.remove();
    const bool written = IncidentSave::WriteGroups({{{&rows}, failure}});
    // The row has already left the dataset, so the pending deletion is dropped and the list read
    // again to bring it back. False thus means either no current row or a refused deletion.
    if (!written) {
        rows.cancelUpdates();
        rows.close();
        rows.open();
    }
    return written;
}

namespace {

// The rows of the lists DeleteAsked serves, each with every row its delete takes.
struct AskedRow {
    const char* table;
    const char* key;
    RecordKind kind;
};

const AskedRow askedRows[] = {
    {"OCCUPANCYCONTACTS",
     "CONTACT_ID",
     {"contact person of an occupancy",
      {QStringLiteral("CONTACT_ID")},
      RecordKind::rowWithCascades("OCCUPANCYCONTACTS", "CONTACT_ID", "CONTACT_ID")}},
    {"OCCUPANCYEQUIPMENT",
     "EQUIP_ID",
     {"equipment item of an occupancy",
      {QStringLiteral("EQUIP_ID")},
      RecordKind::rowWithCascades("OCCUPANCYEQUIPMENT", "EQUIP_ID", "EQUIP_ID")}},
    {"OCCUPANCYCHEMCAT",
     "CHEMCAT_ID",
     {"chemical category of an occupancy",
      {QStringLiteral("CHEMCAT_ID")},
      RecordKind::rowWithCascades("OCCUPANCYCHEMCAT", "CHEMCAT_ID", "CHEMCAT_ID")}},
};

// Matches on the table that the dataset's update object writes to, ignoring case. A new list
// passed to DeleteAsked needs an entry in askedRows, or a stored row in it throws here before the
// question appears.
const AskedRow& askedRowOf(const Query& rows)
{
    const EditedTable* table = rows.updateObject() ? rows.updateObject()->description() : nullptr;
    for (const AskedRow& asked : askedRows)
        if (table && table->table.compare(QLatin1String(asked.table), Qt::CaseInsensitive) == 0)
            return asked;
    // A list not declared here would be deleted by its view's row alone.
    throw std::logic_error(qPrintable(rows.objectName() + QStringLiteral(" has no declared row")));
}

} // namespace

bool OccupancyDetailRows::DeleteAsked(Query& rows, const QString& question)
{
    // The row as it stands when asked about: the delete goes only as it was read here.
    RecordAsRead asked;
    // A row still being inserted, or inserted but not yet written, has nothing in the database to
    // compare with. asked then stays unread and the lock below is skipped.
    const bool stored = rows.isOpen() && onRow(rows) && rows.state() != DataSetState::Insert &&
                        rows.updateStatus() != UpdateStatus::Inserted;
    if (stored) {
        const AskedRow& row = askedRowOf(rows);
        row.kind.describe(asked);
        const QString key = QLatin1String(row.key);
        asked.read({{key, rows.fieldByName(key).value()}});
    }
    if (Messages::confirm(question, {}, QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (!rows.isOpen())
        rows.open();
    // Opened before lockAsRead so that the check, the deletion and the save belong to one
    // transaction. Any return or exception before commit leaves it uncommitted.
    Transaction transaction(rows.database());
    // Changed, deleted or added to by another workstation since: refused, nothing deleted.
    if (asked.isRead())
        asked.lockAsRead();
    if (onRow(rows))
        rows.remove();
    if (!dmOccupancy->SaveAll())
        return false;
    transaction.commit();
    return true;
}

void OccupancyDetailRows::ShowHelp(QWidget* window)
{
    // sendEvent delivers before it returns and does not take the event over, so an event on the
    // stack is enough.
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &help);
}

void OccupancyDetailRows::ConnectButtons(QDialog* dialog, QAbstractButton* ok,
                                         QAbstractButton* cancel, QAbstractButton* help,
                                         QStatusBar* bar)
{
    StatusHints::showIn(dialog, bar);
    // accept and reject are virtual, so a dialog's own override runs when the button is clicked.
    QObject::connect(ok, &QAbstractButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    QObject::connect(help, &QAbstractButton::clicked, dialog, [dialog]() { ShowHelp(dialog); });
}

void OccupancyDetailRows::BindCodeList(QComboBox* combo, DataSource* row, const char* field,
                                       Query& list, QAbstractButton* editor, const char* title,
                                       const OccupancyCodeEditor& editCodes)
{
    if (!list.isOpen())
        list.open();
    Binder::bind(combo, row, QLatin1String(field),
                 LookupList{&list, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    // editCodes and list are held by reference and heading is only a view of title's characters,
    // so all three must outlive the connection; a string literal suits title. An empty editCodes
    // makes the button do nothing.
    QObject::connect(editor, &QAbstractButton::clicked, combo,
                     [&editCodes, &list, heading = QLatin1String(title)]() {
                         RunUserAction([&]() {
                             if (editCodes)
                                 editCodes(heading, list);
                         });
                     });
}

} // namespace fire
