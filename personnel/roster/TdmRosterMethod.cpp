/*
 * Opens the roster methods with the lists they look up, and saves or drops the cached changes to
 * methods and to shift patterns independently of each other. Both saves and both cancels go
 * through one pair of helpers that take the query to work on. Methods refer to patterns and
 * transfer reasons by key, so those lists are opened before the methods and closed after them.
 */
#include "personnel/roster/TdmRosterMethod.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"

namespace fire {

TdmRosterMethod* dmRosterMethod = nullptr;

namespace {

// True also when the query is closed or has nothing to write. A failure leaves as an exception, so
// false is never returned.
bool save(Query& query)
{
    if (!query.isOpen())
        return true;
    // A row still being edited is not among the pending updates until it is posted, so this has to
    // come before the check below.
    if (query.isEditing())
        query.post();
    if (!query.updatesPending())
        return true;
    {
        Transaction transaction(query.database());
        query.applyUpdates();
        transaction.commit();
    }
    // The cache is settled only after the commit. If applying or committing throws, this line is
    // not reached and the changes stay pending for another try.
    query.commitUpdates();
    return true;
}

void drop(Query& query)
{
    if (!query.isOpen())
        return;
    // The unposted edit is cancelled first, then the changes already posted to the cache are
    // dropped.
    if (query.isEditing())
        query.cancel();
    query.cancelUpdates();
}

} // namespace

TdmRosterMethod::TdmRosterMethod(QObject* parent)
    : QObject(parent), dsRosterMethod(&tqRosterMethod), dsShift(&tqShift),
      dsTransferReason(&tqTransferReason),
      spShift(fireDatabase, QStringLiteral("GET_ROSTER_SHIFT_ID"))
{
    setObjectName(QStringLiteral("dmRosterMethod"));
    define(tqShift, fireDatabase, "tqShift", QStringLiteral("SELECT * FROM ROSTER_SHIFTS_VIEW"),
           true);
    usqlShift.describe({QStringLiteral("ROSTER_SHIFTS"),
                        {QStringLiteral("SHIFT_ID")},
                        {QStringLiteral("SHIFT_DESCRIPTION"), QStringLiteral("SHIFT_CODE")}});
    editable(tqShift, usqlShift);
    // The key is fetched when the row is created, not when it is saved, so a new pattern can be
    // told apart by SHIFT_ID while it is still in the cache.
    tqShift.onNewRecord = [this](DataSet& shifts) {
        spShift.paramByName(QStringLiteral("STEP")).setValue(1);
        spShift.execProc();
        field(shifts, "SHIFT_ID").setValue(spShift.paramByName(QStringLiteral("ID")).value());
    };
    tqShift.setDisplayLabels(
        {{"SHIFT_DESCRIPTION", "Shift Method"}, {"SHIFT_CODE", "Shift Codes"}});

    define(tqTransferReason, fireDatabase, "tqTransferReason",
           QStringLiteral("SELECT * FROM FCTRANSFERREASON"));

    define(tqRosterMethod, fireDatabase, "tqRosterMethod",
           QStringLiteral("SELECT * FROM ROSTER_METHOD_VIEW"), true);
    // Rows are read from the view but written to the ROSTER_METHOD table, found by FDID. The
    // lookup texts defined below are not among the written columns; a method changes its pattern
    // through SHIFT_ID alone.
    usqlRosterMethod.describe(
        {QStringLiteral("ROSTER_METHOD"),
         {QStringLiteral("FDID")},
         {QStringLiteral("SHIFT_ID"), QStringLiteral("SHIFT_START_DATE"),
          QStringLiteral("DEF_DET_IN_CODE"), QStringLiteral("DEF_DET_OUT_CODE")}});
    editable(tqRosterMethod, usqlRosterMethod);
    lookup(tqRosterMethod, "SHIFT_DESCRIPTION", "SHIFT_ID", tqShift, "SHIFT_ID",
           "SHIFT_DESCRIPTION");
    lookup(tqRosterMethod, "SHIFT_CODE", "SHIFT_ID", tqShift, "SHIFT_ID", "SHIFT_CODE");
    codeLookups(tqRosterMethod, {{"REASON_IN", "DEF_DET_IN_CODE", &tqTransferReason},
                                 {"REASON_OUT", "DEF_DET_OUT_CODE", &tqTransferReason}});
}

TdmRosterMethod::~TdmRosterMethod()
{
    CloseAll();
    if (dmRosterMethod == this)
        dmRosterMethod = nullptr;
}

void TdmRosterMethod::OpenAll()
{
    for (Query* query : {&tqShift, &tqTransferReason, &tqRosterMethod})
        if (!query->isOpen())
            query->open();
}

void TdmRosterMethod::CloseAll()
{
    for (Query* query : {&tqRosterMethod, &tqTransferReason, &tqShift})
        query->close();
}

// Moves the cursor of the shared dataset, and callers read the method's fields from that row
// afterwards. On false the current row must not be taken for the department's method.
bool TdmRosterMethod::FindMethod(const QString& fdid)
{
    OpenAll();
    return tqRosterMethod.locate(QStringLiteral("FDID"), fdid.trimmed());
}

bool TdmRosterMethod::SaveMethods()
{
    return save(tqRosterMethod);
}

void TdmRosterMethod::CancelMethods()
{
    drop(tqRosterMethod);
}

bool TdmRosterMethod::SaveShifts()
{
    return save(tqShift);
}

void TdmRosterMethod::CancelShifts()
{
    drop(tqShift);
}

bool TdmRosterMethod::CanDeleteShift()
{
    // With no current pattern there is nothing a method could be using, so the answer is yes.
    if (!onRow(tqShift))
        return true;
    const QVariant shift = field(tqShift, "SHIFT_ID").value();
    // Sorted by FDID, so when several departments follow the pattern the message names the first
    // of them.
    Query users(fireDatabase, QStringLiteral("SELECT FDID FROM ROSTER_METHOD WHERE SHIFT_ID = "
                                             ":SHIFT_ID ORDER BY FDID"));
    users.paramByName(QStringLiteral("SHIFT_ID")).setValue(shift);
    users.open();
    QString user = users.isEmpty() ? QString() : text(users, "FDID");
    // A method being edited that already follows the pattern holds it as well.
    if (user.isEmpty() && onRow(tqRosterMethod) && tqRosterMethod.isEditing() &&
        field(tqRosterMethod, "SHIFT_ID").value() == shift)
        user = text(tqRosterMethod, "FDID");
    if (user.isEmpty())
        return true;
    Messages::information(QStringLiteral("This Method is in use by ") + user +
                          QStringLiteral(" You Cannot Delete"));
    return false;
}

} // namespace fire
