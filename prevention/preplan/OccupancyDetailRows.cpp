#include "prevention/preplan/OccupancyDetailRows.h"

#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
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

namespace fire {

bool OccupancyDetailRows::Edit(QDialog& dialog, std::function<bool()>& writeRow, Query& rows,
                               Start start, const QString& failure,
                               const std::function<bool()>& worthPosting)
{
    if (!rows.isOpen())
        rows.open();
    if (start == Start::Insert)
        rows.append();
    else if (!onRow(rows))
        return false;
    else if (!rows.isEditing())
        rows.edit();
    writeRow = [&rows, &failure, &worthPosting]() {
        // What the row's post finds or makes (a contact's name and address) is written with
        // the row: a refused write leaves none of it stored.
        Transaction write(rows.database());
        rows.updateRecord();
        if (worthPosting && !worthPosting()) {
            if (rows.isEditing())
                rows.cancel();
            rows.cancelUpdates();
            return true;
        }
        if (!IncidentSave::WriteGroups({{{&rows}, failure}}))
            return false;
        write.commit();
        return true;
    };
    const bool ok = dialog.exec() == QDialog::Accepted;
    writeRow = {};
    if (!ok) {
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
    if (!written) {
        rows.cancelUpdates();
        rows.close();
        rows.open();
    }
    return written;
}

bool OccupancyDetailRows::DeleteAsked(Query& rows, const QString& question)
{
    if (Messages::confirm(question, {}, QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (!rows.isOpen())
        rows.open();
    if (onRow(rows))
        rows.remove();
    return dmOccupancy->SaveAll();
}

void OccupancyDetailRows::ShowHelp(QWidget* window)
{
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &help);
}

void OccupancyDetailRows::ConnectButtons(QDialog* dialog, QAbstractButton* ok,
                                         QAbstractButton* cancel, QAbstractButton* help,
                                         QStatusBar* bar)
{
    StatusHints::showIn(dialog, bar);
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
    QObject::connect(editor, &QAbstractButton::clicked, combo,
                     [&editCodes, &list, heading = QLatin1String(title)]() {
                         RunUserAction([&]() {
                             if (editCodes)
                                 editCodes(heading, list);
                         });
                     });
}

} // namespace fire
